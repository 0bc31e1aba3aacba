#pragma once
// The engine's entry for a scan: from an .ipa/.zip archive or an .xcarchive
// folder to one ScanResult. ComplianceScanner::scan is the one way in; its
// options say what it reads besides the result (the app's facts, the icon).
//
// A scan prepares the artifact (an archive is unpacked into a private UUID
// folder that the scan owns and removes on every exit path), then analyses
// the .app folder in six stages, running the inspectors and checkers as
// concurrent child tasks, and reports progress with fixed English step
// texts (ScanProgressReporter.hpp: typed reports, never two at once). It
// stops only at its cancellation points (in the unpacking and after it, six
// in the analysis, one after the app facts and icon) and then fails with
// std::errc::operation_canceled, after every child it started has been
// stopped and joined.
//
// A scanner copies the criteria it needs when it is built, all from one
// snapshot, and never changes afterwards, so one scanner may run several
// scans at once. A scan runs under the scanner's criteria and the interface
// language of the moment it starts (ScanContext.hpp): the analysis builds
// the bundle model once and hands it, with the criteria, the language and
// the stop token, to every detector and checker as arguments, so a criteria
// install or a language change during a scan reaches the next scanner or the
// next scan. To scan with newly installed criteria, build a new scanner.

#include "QuorvaneCore/Checkers/AppStoreReadinessChecker.hpp"
#include "QuorvaneCore/Checkers/ManifestChecker.hpp"
#include "QuorvaneCore/Checkers/RequiredReasonAPIValidator.hpp"
#include "QuorvaneCore/Criteria/FrameworkDetector.hpp"
#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Criteria/ScanContext.hpp"
#include "QuorvaneCore/Criteria/SensitiveAPIScanner.hpp"
#include "QuorvaneCore/Criteria/ThirdPartySDKDetector.hpp"
#include "QuorvaneCore/Infrastructure/SearchedText.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/DetectedSensitiveAPI.hpp"
#include "QuorvaneCore/Model/ScanOptions.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"
#include "QuorvaneCore/Pipeline/ScanProgressReporter.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <vector>

namespace quorvane {

// The error of a scan stopped at a cancellation point.
std::error_code scanCancelledError();
bool isScanCancelled(const IntakeFailure& failure);

class ComplianceScanner {
public:
    // What preparation hands to the analysis: the .app folder and, for an
    // archive, the temporary folder that holds it (the .app lies inside it).
    struct PreparedArtifact {
        std::filesystem::path appPath;
        std::optional<std::filesystem::path> temporaryFolder;
    };

    // What a scan gives: the result with its issue list (derived once by
    // the scan), and what options asked for besides: the app's facts (empty
    // when not asked) and its icon as a PNG image.
    struct Scan {
        ScanResult result;
        AppInfo appInfo;
        std::optional<std::string> iconBase64;
        std::vector<AppIssue> issues;

        // The result with its issues and verdict (moves them out).
        EvaluatedScan evaluated() && { return EvaluatedScan::evaluate(std::move(result), std::move(issues)); }
    };

    // Reads the criteria the scanner carries: one snapshot, taken under the
    // policy lock, which is never held during a scan.
    ComplianceScanner();
    // A scanner over the given criteria (the current ones when null).
    explicit ComplianceScanner(std::shared_ptr<const PolicyLoader::Snapshot> criteria);

    // The criteria of this scanner and the interface language of the moment
    // (no bundle yet): what a scan started now runs under.
    ScanContext scanContext(std::stop_token stop = {}) const;
    // Every fixed pattern the checks look for in the main executable's text:
    // the scan makes one pass over the text for all of them.
    const std::shared_ptr<const TextPatterns>& mainTextPatterns() const { return textPatterns_; }

    // The one way to scan a build: prepares it (unpacks an archive), builds
    // the bundle model once, runs the analysis over it and reads the app's
    // facts and icon when the options ask for them. Logs the start and the
    // end of the scan (path private).
    IntakeResult<Scan> scan(const std::filesystem::path& chosenPath, const ScanOptions& options = {},
                            const ScanProgressHandler& progress = {}, std::stop_token stop = {}) const;

    // An .xcarchive (exact, case-sensitive suffix of the path text) is read in
    // place; anything else is unpacked as a ZIP archive, reporting the bytes
    // unpacked as the amount of the "Extracting archive" step while it runs.
    // A stop ends the unpacking within moments. On failure no folder of this
    // scan remains.
    static IntakeResult<PreparedArtifact> prepareArtifact(const std::filesystem::path& chosenPath,
                                                          const ScanProgressHandler& progress = {},
                                                          std::stop_token stop = {});

    // The most a scan's result may take as JSON (its compact toJSON text).
    // The real builds of the test fixtures make results of a few tens of
    // kilobytes; a scan whose result would be larger fails with
    // IPAScannerError::resultTooLarge instead of handing it on, so no
    // report, history entry or view is made of a crafted build's hundreds of
    // megabytes. (The history keeps up to 100 entries in a file of at most
    // 512 MB: an entry's share is a little more than this.)
    static constexpr std::size_t maxResultBytes = std::size_t{4} << 20;

    // The failure of a scan whose result takes more than maxBytes as JSON
    // (resultTooLarge; the detail gives both sizes); nothing when it fits.
    static std::optional<IntakeFailure> refuseOversizedResult(const ScanResult& result,
                                                              std::size_t maxBytes = maxResultBytes);

    // Stages 1 to 6 over an .app folder, whose bundle model it builds. Fails
    // only with the cancellation error, and with resultTooLarge.
    IntakeResult<ScanResult> analyze(const std::filesystem::path& appPath, const ScanOptions& options,
                                     const ScanProgressHandler& progress = {}, std::stop_token stop = {}) const;
    // The same over a bundle model already built (of the app folder it reads).
    IntakeResult<ScanResult> analyze(std::shared_ptr<const BundleModel> bundle, const ScanOptions& options,
                                     const ScanProgressHandler& progress = {}, std::stop_token stop = {}) const;

    // The text of each binary read (the main executable only), keyed by path.
    static std::map<std::filesystem::path, std::string> readBinaryTexts(const BundleModel& bundle,
                                                                        const ScanProgressHandler& progress = {},
                                                                        std::stop_token stop = {});

    // Folds the detections found in embedded frameworks into those of the main
    // binary: a name new to the main scan is added as is; a main detection that
    // is only heuristic takes a framework's confirmed or likely confidence,
    // keeping its own in mainBinaryConfidence and its evidence first. Sorted
    // by name (code point order).
    static std::vector<DetectedSensitiveAPI> mergeDetections(const std::vector<DetectedSensitiveAPI>& mainDetections,
                                                             const std::vector<DetectedSensitiveAPI>& frameworkDetections);

    const PolicyLoader::SensitiveAPIMap& sensitiveAPIPolicies() const { return sensitiveAPIScanner_.policies(); }
    const PolicyLoader::RiskScoringConfig& riskScoringConfig() const { return riskScoringConfig_; }

private:
    static IntakeResult<PreparedArtifact> prepare(const std::filesystem::path& chosenPath,
                                                  const ScanProgressReporter& progress, std::stop_token stop,
                                                  const std::string& folderPrefix = {});
    // The analysis of scan.bundle (never null here) under the rest of scan.
    IntakeResult<EvaluatedScan> analyzeEvaluated(const ScanContext& scan, const ScanOptions& options,
                                                 const ScanProgressReporter& progress) const;
    static std::map<std::filesystem::path, std::string> readTexts(const BundleModel& bundle,
                                                                  const ScanProgressReporter& progress,
                                                                  std::stop_token stop);

    // The criteria every service below was built from; in the context of each scan.
    std::shared_ptr<const PolicyLoader::Snapshot> criteria_;
    ManifestChecker manifestChecker_;
    SensitiveAPIScanner sensitiveAPIScanner_;
    PolicyLoader::RiskScoringConfig riskScoringConfig_;
    ThirdPartySDKDetector sdkDetector_;
    RequiredReasonAPIValidator requiredReasonAPIValidator_;
    AppStoreReadinessChecker readinessChecker_;  // every sub-check wired, over the two checkers above
    // Every pattern the checks look for in the main executable's text, searched in one pass.
    std::shared_ptr<const TextPatterns> textPatterns_;
};

}  // namespace quorvane
