#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"

#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Checkers/AppStoreReadinessChecker.hpp"
#include "QuorvaneCore/Checkers/CheckerWiring.hpp"
#include "QuorvaneCore/Checkers/ManifestChecker.hpp"
#include "QuorvaneCore/Checkers/RequiredReasonAPIValidator.hpp"
#include "QuorvaneCore/Criteria/AppIconExtractor.hpp"
#include "QuorvaneCore/Criteria/AppStoreBundleExtractor.hpp"
#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Criteria/TargetPlatformInferrer.hpp"
#include "QuorvaneCore/Criteria/AppInfoExtractor.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/ChildTask.hpp"
#include "QuorvaneCore/Pipeline/RiskScorer.hpp"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <set>
#include <utility>

namespace quorvane {

namespace {

constexpr std::string_view logCategory = "Scanner";

IntakeFailure cancelledFailure() { return IntakeFailure{scanCancelledError(), {}}; }

// The temporary folder of a scan: removed when the scan says so, and in any
// case when the scan is left another way (an exception from a progress
// handler or from a service), so no unpacked build outlives its scan.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { remove(); }

    void remove()
    {
        if (folder_) {
            IPAScanner::removeTemporaryDirectory(*folder_);
            folder_.reset();
        }
    }
    // Hands the folder on to a caller that becomes responsible for it.
    std::filesystem::path release()
    {
        auto folder = std::move(*folder_);
        folder_.reset();
        return folder;
    }

private:
    std::optional<std::filesystem::path> folder_;
};

// The required-reason declarations: the app's own manifest against the
// main executable's detections, and each framework's against its own. The
// messages (the app's first) and the frameworks' detections.
struct RequiredReasonFindings {
    std::vector<std::string> messages;
    std::vector<DetectedSensitiveAPI> frameworkDetections;
};

RequiredReasonFindings checkRequiredReasons(const RequiredReasonAPIValidator& validator, const ScanContext& scan,
                                            const std::vector<std::string>& nonHeuristicNames,
                                            const std::map<std::filesystem::path, std::string>& binaryTexts)
{
    // The validator (worded in the scan's language) and the model are lent
    // to the children: both are joined before this returns.
    const BundleModel& bundle = *scan.bundle;
    // A cancelled scan does not start the main-app check (the analysis stops at A5).
    ChildTask<std::vector<std::string>> mainAppCheckTask(
        scan.stop, [&validator, &bundle, nonHeuristicNames](std::stop_token childStop) {
            if (childStop.stop_requested()) {
                return std::vector<std::string>{};
            }
            return validator.validateMainApp(bundle.appPath(), nonHeuristicNames, &bundle);
        });
    ChildTask<RequiredReasonAPIValidator::FrameworksResult> frameworkCheckTask(
        scan.stop, [&validator, &bundle, &binaryTexts](std::stop_token childStop) {
            const RequiredReasonAPIValidator::Detector detector =
                [&bundle](const std::filesystem::path& executable,
                          const RequiredReasonAPIValidator::BinarySources& sources,
                          const PolicyLoader::SensitiveAPIMap& policy) {
                    return RequiredReasonAPIValidator::detectAPIs(executable, sources, policy, &bundle);
                };
            return validator.validateFrameworks(bundle.appPath(), binaryTexts, detector, childStop, &bundle);
        });
    RequiredReasonFindings findings;
    findings.messages = mainAppCheckTask.get();
    auto frameworkCheck = frameworkCheckTask.get();
    findings.messages.insert(findings.messages.end(), frameworkCheck.messages.begin(), frameworkCheck.messages.end());
    findings.frameworkDetections = std::move(frameworkCheck.detections);
    return findings;
}

// Every fixed pattern the checks look for in the main executable's text.
std::shared_ptr<const TextPatterns> patternsOfMainTextChecks(const SensitiveAPIScanner& sensitiveAPIScanner)
{
    std::vector<std::string> patterns = SensitiveAPIScanner::textSymbols(sensitiveAPIScanner.policies());
    for (auto* more : {&AppStoreReadinessChecker::textPatterns, &AccessibilityNutritionLabelsChecker::textPatterns}) {
        for (auto& pattern : more()) {
            patterns.push_back(std::move(pattern));
        }
    }
    return std::make_shared<const TextPatterns>(patterns);
}

struct ScanScore {
    RiskScorer::Score score;
    std::vector<std::string> suggestions;
    std::string justification;
};

ScanScore scoreScan(const PolicyLoader::RiskScoringConfig& config, const std::vector<std::string>& missingManifests,
                    const std::vector<std::string>& riskyNames, const std::vector<std::string>& detectionNames,
                    const std::vector<std::string>& heuristicNames, bool hasMainManifest, bool accessibilityAttention)
{
    const RiskScorer scorer(config);
    auto score = scorer.score(static_cast<std::int64_t>(missingManifests.size()),
                              static_cast<std::int64_t>(riskyNames.size()),
                              static_cast<std::int64_t>(detectionNames.size()),
                              static_cast<std::int64_t>(heuristicNames.size()), hasMainManifest, accessibilityAttention);
    auto suggestions = scorer.recommendations(missingManifests, riskyNames, detectionNames, heuristicNames,
                                              hasMainManifest, accessibilityAttention);
    auto justification = scorer.explanation(missingManifests, riskyNames, detectionNames, heuristicNames,
                                             hasMainManifest, accessibilityAttention);
    return {std::move(score), std::move(suggestions), std::move(justification)};
}

}  // namespace

std::error_code scanCancelledError() { return std::make_error_code(std::errc::operation_canceled); }

bool isScanCancelled(const IntakeFailure& failure)
{
    const auto* code = failure.systemError();
    return code != nullptr && *code == std::errc::operation_canceled;
}

ComplianceScanner::ComplianceScanner() : ComplianceScanner(nullptr) {}

ComplianceScanner::ComplianceScanner(std::shared_ptr<const PolicyLoader::Snapshot> criteria)
    : criteria_(criteria ? std::move(criteria) : PolicyLoader::snapshot()),
      manifestChecker_(criteria_->requiredManifestSDKs),
      // The scan looks for required-reason categories; a policy without any keeps every entry.
      sensitiveAPIScanner_(SensitiveAPIScanner::requiredReasonCategoryFilter(criteria_->sensitiveAPIs)),
      riskScoringConfig_(criteria_->riskScoring),
      sdkDetector_(criteria_->riskyFrameworks),
      requiredReasonAPIValidator_(criteria_->sensitiveAPIs,
                                  std::set<std::string>(criteria_->requiredManifestSDKs.begin(),
                                                        criteria_->requiredManifestSDKs.end())),
      readinessChecker_(CheckerWiring::readinessChecker(manifestChecker_, requiredReasonAPIValidator_, criteria_)),
      textPatterns_(patternsOfMainTextChecks(sensitiveAPIScanner_))
{
}

ScanContext ComplianceScanner::scanContext(std::stop_token stop) const
{
    return ScanContext{criteria_, LocalizedString::currentLanguageCode(), nullptr, std::move(stop)};
}

IntakeResult<ComplianceScanner::PreparedArtifact> ComplianceScanner::prepareArtifact(
    const std::filesystem::path& chosenPath, const ScanProgressHandler& progress, std::stop_token stop)
{
    return prepare(chosenPath, ScanProgressReporter(progress), std::move(stop));
}

IntakeResult<ComplianceScanner::PreparedArtifact> ComplianceScanner::prepare(const std::filesystem::path& chosenPath,
                                                                             const ScanProgressReporter& progress,
                                                                             std::stop_token stop,
                                                                             const std::string& folderPrefix)
{
    if (stop.stop_requested()) {  // P1
        return cancelledFailure();
    }
    if (chosenPath.native().ends_with(".xcarchive")) {
        progress.report(ScanPhase::locatingApp, 5, "Locating app");
        auto app = IPAScanner::locateAppInXcarchive(chosenPath);
        if (!app) {
            return app.error();
        }
        return PreparedArtifact{std::move(*app), std::nullopt};
    }

    progress.report(ScanPhase::extractingArchive, 0, "Extracting archive");
    // A cancellation stops the unpacking itself, which then removes what it
    // wrote. So does a progress handler that throws: its exception is passed
    // on once the unpacking has stopped and cleaned up.
    std::stop_source stopUnpacking;
    const std::stop_callback forwardStop(stop, [&stopUnpacking] { stopUnpacking.request_stop(); });
    std::exception_ptr handlerFailure;
    IPAScanner::ExtractionOptions extraction;
    extraction.folderPrefix = folderPrefix;
    if (progress) {
        extraction.progress = [&](std::uint64_t done, std::uint64_t total) {
            if (handlerFailure) {
                return;
            }
            try {
                progress.report(ScanPhase::extractingArchive, 0, "Extracting archive", ScanStepAmount{done, total});
            } catch (...) {
                handlerFailure = std::current_exception();
                stopUnpacking.request_stop();
            }
        };
    }
    auto extracted = IPAScanner::extractArchive(chosenPath, stopUnpacking.get_token(), extraction);
    if (handlerFailure) {
        if (extracted) {
            IPAScanner::removeTemporaryDirectory(*extracted);
        }
        std::rethrow_exception(handlerFailure);
    }
    if (!extracted) {
        if (stop.stop_requested()) {
            return cancelledFailure();
        }
        return extracted.error();
    }
    TemporaryFolder folder(*extracted);
    if (stop.stop_requested()) {  // P2
        folder.remove();
        return cancelledFailure();
    }
    progress.report(ScanPhase::locatingApp, 5, "Locating app");
    auto app = IPAScanner::locateApp(*extracted);
    if (!app) {
        folder.remove();
        return app.error();
    }
    return PreparedArtifact{std::move(*app), folder.release()};
}

std::map<std::filesystem::path, std::string> ComplianceScanner::readBinaryTexts(const BundleModel& bundle,
                                                                                const ScanProgressHandler& progress,
                                                                                std::stop_token stop)
{
    return readTexts(bundle, ScanProgressReporter(progress), std::move(stop));
}

std::map<std::filesystem::path, std::string> ComplianceScanner::readTexts(const BundleModel& bundle,
                                                                          const ScanProgressReporter& progress,
                                                                          std::stop_token stop)
{
    std::vector<std::filesystem::path> binaries;
    if (auto main = bundle.mainExecutable()) {
        binaries.push_back(*main);
    }
    std::map<std::filesystem::path, std::string> texts;
    if (binaries.empty()) {
        return texts;
    }
    const auto total = binaries.size();
    const auto binaryScanStep = [total](std::size_t done) {
        return "Binary scan " + std::to_string(done) + "/" + std::to_string(total);
    };
    progress.report(ScanPhase::binaryScan, 18, binaryScanStep(0), ScanStepAmount{0, total});

    // One child per binary, collected in order. A child that fails (a
    // binary too large to hold, say) passes its exception on here; the
    // others are stopped and joined on the way out.
    std::deque<ChildTask<std::string>> children;
    for (const auto& binary : binaries) {
        children.emplace_back(stop, [&bundle, binary](std::stop_token childStop) {
            // A child that starts after the scan was cancelled reads nothing.
            if (childStop.stop_requested()) {
                return std::string();
            }
            const auto image = bundle::openImage(&bundle, binary);
            return image ? image->binaryText(childStop) : std::string();
        });
    }
    for (std::size_t collected = 0; collected < total; ++collected) {
        texts.insert_or_assign(binaries[collected], children[collected].get());
        const auto percent = 18 + static_cast<int>(std::min<std::size_t>(22 * (collected + 1) / total, 22));
        progress.report(ScanPhase::binaryScan, percent, binaryScanStep(collected + 1),
                        ScanStepAmount{collected + 1, total});
    }
    return texts;
}

std::vector<DetectedSensitiveAPI> ComplianceScanner::mergeDetections(
    const std::vector<DetectedSensitiveAPI>& mainDetections,
    const std::vector<DetectedSensitiveAPI>& frameworkDetections)
{
    // std::string compares bytes, which for UTF-8 is code point order.
    std::map<std::string, DetectedSensitiveAPI> merged;
    for (const auto& detection : mainDetections) {
        merged.emplace(detection.name, detection);  // at most one per name; a repeat keeps the first
    }
    const auto snapshot = merged;
    for (const auto& found : frameworkDetections) {
        auto entry = merged.find(found.name);
        if (entry == merged.end()) {
            merged.emplace(found.name, found);
            continue;
        }
        if (entry->second.confidence != IssueConfidence::heuristic || found.confidence == IssueConfidence::heuristic) {
            continue;
        }
        DetectedSensitiveAPI upgraded;
        upgraded.name = found.name;
        upgraded.apiType = found.apiType;
        upgraded.requiredReasons = found.requiredReasons;
        upgraded.confidence = found.confidence;
        const auto before = snapshot.find(found.name);
        if (before != snapshot.end()) {
            upgraded.mainBinaryConfidence = before->second.confidence;
            upgraded.evidence = before->second.evidence;
        }
        upgraded.evidence.insert(upgraded.evidence.end(), found.evidence.begin(), found.evidence.end());
        entry->second = std::move(upgraded);
    }
    std::vector<DetectedSensitiveAPI> sorted;
    sorted.reserve(merged.size());
    for (auto& [name, detection] : merged) {
        sorted.push_back(std::move(detection));
    }
    return sorted;
}

IntakeResult<ScanResult> ComplianceScanner::analyze(const std::filesystem::path& appPath, const ScanOptions& options,
                                                    const ScanProgressHandler& progress, std::stop_token stop) const
{
    return analyze(BundleModel::build(appPath), options, progress, std::move(stop));
}

IntakeResult<ScanResult> ComplianceScanner::analyze(std::shared_ptr<const BundleModel> bundle,
                                                    const ScanOptions& options, const ScanProgressHandler& progress,
                                                    std::stop_token stop) const
{
    auto scan = scanContext(std::move(stop));
    scan.bundle = std::move(bundle);
    auto analysed = analyzeEvaluated(scan, options, ScanProgressReporter(progress));
    if (!analysed) {
        return analysed.error();
    }
    return std::move(std::move(*analysed).result);
}

IntakeResult<EvaluatedScan> ComplianceScanner::analyzeEvaluated(const ScanContext& scan, const ScanOptions& options,
                                                                const ScanProgressReporter& progress) const
{
    // Stage 1: inventory. Every detector and checker below reads the bundle
    // through the one model of it, handed to it with what else it needs.
    const auto start = std::chrono::steady_clock::now();
    const std::stop_token& stop = scan.stop;
    const BundleModel& model = *scan.bundle;
    if (stop.stop_requested()) {  // A1
        return cancelledFailure();
    }
    progress.report(ScanPhase::startingAnalysis, 10, "Starting analysis");
    progress.report(ScanPhase::inventory, 14, "Inventory");
    // The children borrow the model: each is joined before this returns.
    ChildTask<std::vector<FrameworkInfo>> frameworksTask(
        stop, [&model](std::stop_token) { return FrameworkDetector::detect(model); });
    ChildTask<bool> mainManifestTask(stop,
                                     [&model](std::stop_token) { return ManifestChecker::hasMainManifest(model); });
    const ManifestChecker& manifestChecker = manifestChecker_;
    ChildTask<std::vector<std::string>> missingManifestsTask(stop, [&manifestChecker, &model](std::stop_token) {
        return manifestChecker.requiredSDKsMissingManifests(model);
    });
    ChildTask<std::optional<AppStoreBundleInfo>> bundleInfoTask(stop, [&model](std::stop_token childStop) {
        return std::optional<AppStoreBundleInfo>(AppStoreBundleExtractor::extract(model, childStop));
    });
    // The main executable's text ends up here for the readiness checks,
    // declared before the pass over it so that it outlives the pass.
    std::optional<std::string> mainBinaryText;
    auto binaryTexts = readTexts(model, progress, stop);

    // Stage 2: detections. The texts read are the main executable's, keyed
    // by its path (not copied: each runs to tens of MiB); one that could not
    // be read is there as an empty text.
    const auto mainExecutable = model.mainExecutable();
    if (mainExecutable) {
        binaryTexts.try_emplace(*mainExecutable);
    }
    // One pass over the main executable's text for every pattern any check
    // looks for in it; the checks below take their answers from it.
    std::optional<SearchedText::Registration> mainTextPass;
    if (mainExecutable) {
        mainTextPass.emplace(binaryTexts[*mainExecutable], textPatterns_, stop);
    }
    const std::map<std::filesystem::path, std::string>& mainBinaryTexts = binaryTexts;
    if (stop.stop_requested()) {  // A2: the inventory children are stopped and joined on the way out
        return cancelledFailure();
    }
    progress.report(ScanPhase::sensitiveAPIScan, 40, "Sensitive API scan");
    // The binary texts (up to BinaryInspector::kMaxBinaryTextBytes each) are
    // lent to the children, not copied: every child is joined before the
    // texts go out of scope, declared as they are after them.
    const SensitiveAPIScanner& sensitiveAPIScanner = sensitiveAPIScanner_;
    ChildTask<std::vector<DetectedSensitiveAPI>> sensitiveTask(
        stop, [&sensitiveAPIScanner, &model, &mainBinaryTexts](std::stop_token childStop) {
            return sensitiveAPIScanner.scan(model, mainBinaryTexts, childStop);
        });
    const bool includeLabels = options.includeAccessibilityNutritionLabels;
    ChildTask<std::optional<AccessibilityNutritionLabelsResult>> accessibilityTask(
        stop, [includeLabels, &model, &mainBinaryTexts, texts = scan.texts()](std::stop_token) {
            if (!includeLabels) {
                return std::optional<AccessibilityNutritionLabelsResult>{};
            }
            return std::optional<AccessibilityNutritionLabelsResult>(
                AccessibilityNutritionLabelsChecker::check(model, mainBinaryTexts, {}, texts));
        });
    auto frameworks = frameworksTask.get();
    const bool hasMainManifest = mainManifestTask.get();
    auto missingManifests = missingManifestsTask.get();
    auto bundleInfo = bundleInfoTask.get();
    const auto detections = sensitiveTask.get();
    auto accessibility = accessibilityTask.get();
    std::vector<std::string> detectionNames;
    for (const auto& detection : detections) {
        detectionNames.push_back(detection.name);
    }

    // Stage 3: SDKs.
    const ThirdPartySDKDetector& sdkDetector = sdkDetector_;
    ChildTask<std::vector<ThirdPartySDK>> sdkTask(stop, [&sdkDetector, &model, &frameworks](std::stop_token) {
        return sdkDetector.detect(model, frameworks);
    });
    if (stop.stop_requested()) {  // A3
        return cancelledFailure();
    }
    progress.report(ScanPhase::privacyManifestChecks, 65, "Privacy manifest checks");
    auto riskyFrameworks = FrameworkDetector::riskyFrameworks(frameworks, scan.criteria->riskyFrameworks);
    auto inventory = sdkTask.get();

    // Stage 4: required-reason declarations.
    if (stop.stop_requested()) {  // A4
        return cancelledFailure();
    }
    progress.report(ScanPhase::appStoreReadiness, 68, "App Store readiness");
    std::vector<std::string> nonHeuristicNames;
    std::vector<std::string> heuristicNames;
    for (const auto& detection : detections) {
        (detection.confidence == IssueConfidence::heuristic ? heuristicNames : nonHeuristicNames).push_back(detection.name);
    }
    // The checks that word messages do so in the scan's language.
    const RequiredReasonAPIValidator requiredReasonValidator =
        requiredReasonAPIValidator_.inLanguage(scan.languageCode);
    auto [requiredReasonMessages, frameworkDetections] =
        checkRequiredReasons(requiredReasonValidator, scan, nonHeuristicNames, binaryTexts);

    // Stage 5: readiness.
    if (stop.stop_requested()) {  // A5
        return cancelledFailure();
    }
    progress.report(ScanPhase::readinessExtras, 69, "Readiness extras");
    auto mergedDetections = mergeDetections(detections, frameworkDetections);
    if (mainExecutable) {
        // Every child that read the texts has been joined: the text moves on
        // (its bytes stay where they are, and so stay the text of the pass).
        if (auto text = binaryTexts.find(*mainExecutable); text != binaryTexts.end()) {
            mainBinaryText = std::move(text->second);
        }
    }
    // The readiness checker reports its own steps (70 to 89) while the analysis waits.
    const auto readinessChecker =
        CheckerWiring::readinessChecker(manifestChecker_, requiredReasonValidator, scan.criteria);
    std::optional<AppStoreReadinessResult> readiness =
        readinessChecker.check(model, bundleInfo, nonHeuristicNames, frameworks, requiredReasonMessages,
                               mainBinaryText, progress.stepHandler(ScanPhase::readinessExtras), stop);

    // Stage 6: scoring and result.
    if (stop.stop_requested()) {  // A6
        return cancelledFailure();
    }
    progress.report(ScanPhase::riskCalculation, 92, "Risk calculation");
    const bool accessibilityAttention =
        includeLabels && accessibility && accessibility->needsAttention();
    std::vector<std::string> riskyNames;
    for (const auto& framework : riskyFrameworks) {
        riskyNames.push_back(framework.name);
    }
    auto [score, suggestions, justification] =
        scoreScan(riskScoringConfig_, missingManifests, riskyNames, detectionNames, heuristicNames, hasMainManifest,
                  accessibilityAttention);
    progress.report(ScanPhase::done, 100, "Done");

    ScanResult result;
    result.targetPlatform = TargetPlatformInferrer::infer(model, bundleInfo, options.targetPlatformOverride);
    result.frameworks = std::move(frameworks);
    result.riskyFrameworks = std::move(riskyFrameworks);
    result.missingManifests = std::move(missingManifests);
    result.sensitiveAPIs = std::move(detectionNames);
    result.sensitiveAPIDetails = std::move(mergedDetections);
    result.hasMainManifest = hasMainManifest;
    result.riskLevel = score.level;
    result.riskScore = score.score;
    result.riskBreakdown = std::move(score.reasons);
    result.justification = std::move(justification);
    result.suggestions = std::move(suggestions);
    result.thirdPartySDKInventory = std::move(inventory);
    result.accessibilityNutritionLabels = includeLabels ? std::move(accessibility) : std::nullopt;
    result.appStoreBundleInfo = std::move(bundleInfo);
    result.appStoreReadiness = std::move(readiness);
    // The verdict is made from the result without verdict and duration; the
    // issues do not depend on either, so they are those of the final result.
    const auto texts = scan.texts();
    auto issues = AppIssueCatalog::issues(result, texts);
    result.submissionVerdict = AppStoreVerdict::evaluate(issues, texts);
    result.scanDuration = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (auto refused = refuseOversizedResult(result)) {
        return std::move(*refused);
    }
    return EvaluatedScan::evaluate(std::move(result), std::move(issues), texts);
}

std::optional<IntakeFailure> ComplianceScanner::refuseOversizedResult(const ScanResult& result, std::size_t maxBytes)
{
    const std::size_t size = json::serialize(result.toJSON()).size();
    if (size <= maxBytes) {
        return std::nullopt;
    }
    return IntakeFailure{IPAScannerError::resultTooLarge,
                         "result of " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes)};
}

IntakeResult<ComplianceScanner::Scan> ComplianceScanner::scan(const std::filesystem::path& chosenPath,
                                                              const ScanOptions& options,
                                                              const ScanProgressHandler& progressHandler,
                                                              std::stop_token stop) const
{
    auto scan = scanContext(stop);
    const ScanProgressReporter progress(progressHandler);
    const bool logged = log::enabled(log::Level::info);
    const auto privatePath = logged ? log::privatePath(chosenPath.string()) : std::string();
    if (logged) {
        log::info(logCategory, "Scan started: " + privatePath);
    }
    auto prepared = prepare(chosenPath, progress, stop, options.temporaryFolderPrefix);
    if (!prepared) {
        return prepared.error();
    }
    TemporaryFolder folder(prepared->temporaryFolder);
    // One model for the analysis and the app facts after it.
    scan.bundle = BundleModel::build(prepared->appPath);
    auto analysed = analyzeEvaluated(scan, options, progress);
    if (!analysed) {
        folder.remove();
        return analysed.error();
    }
    Scan scanned;
    if (options.includeAppInfo || options.includeIcon) {
        progress.report(ScanPhase::appInfo, 92, "App info");
        const BundleModel& model = *scan.bundle;
        const bool includeAppInfo = options.includeAppInfo;
        const bool includeIcon = options.includeIcon;
        ChildTask<AppInfo> infoTask(stop, [&model, chosenPath, includeAppInfo](std::stop_token childStop) {
            return !includeAppInfo || childStop.stop_requested()
                       ? AppInfo{}
                       : AppInfoExtractor::extract(model.appPath(), chosenPath, &model);
        });
        ChildTask<std::optional<std::string>> iconTask(stop, [&model, includeIcon](std::stop_token childStop) {
            return includeIcon ? AppIconExtractor::extractIcon(model.appPath(), childStop, &model) : std::nullopt;
        });
        scanned.appInfo = infoTask.get();
        scanned.iconBase64 = iconTask.get();
        if (stop.stop_requested()) {  // after the app facts and the icon
            folder.remove();
            return cancelledFailure();
        }
        progress.report(ScanPhase::finalizing, 98, "Finalizing");
    }
    folder.remove();
    if (logged) {
        log::info(logCategory, "Scan finished: " + privatePath);
    }
    scanned.result = std::move(analysed->result);
    scanned.issues = std::move(analysed->issues);
    return scanned;
}

}  // namespace quorvane
