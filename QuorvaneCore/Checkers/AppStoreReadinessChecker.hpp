#pragma once
// What stands between a build and an upload to App Store Connect: required
// Info.plist keys, versions, launch screen, icon declarations, size limits,
// the main executable's architectures, entitlements, encryption and
// deprecated-API symbols and runtime languages, usage descriptions, and the
// three deeper checks (icons, Info.plist policy, review-risk extras) run side
// by side. Everything is summed up in a two-column checklist.
//
// The checker keeps no state between runs and never fails. The icon
// validation, the Info.plist policy validation and the usage-description
// halves belong to other checkers: they come in as SubChecks, wired in
// CheckerWiring; the checker cannot be built with one of them missing.

#include "QuorvaneCore/Model/AppStoreReadinessResult.hpp"
#include "QuorvaneCore/Checkers/AppStoreReviewExtrasChecker.hpp"
#include "QuorvaneCore/Checkers/CheckerSupport.hpp"
#include "QuorvaneCore/Model/AppStoreBundleInfo.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Model/FrameworkInfo.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class AppStoreReadinessChecker {
public:
    // The sub-checks that read the bundle are given the app path and the
    // scan's model of the app folder (null outside a scan) to read it through.
    struct SubChecks {
        // IconValidator.validate(appPath, model, supportsIPad).
        std::function<IconCheckResult(const std::filesystem::path&, const BundleModel*, bool)> validateIcons;
        // IconValidator.infoPlistDeclaresIcon(appPath, model).
        std::function<bool(const std::filesystem::path&, const BundleModel*)> infoPlistDeclaresIcon;
        // PlistComplianceValidator.validate(appPath, model, frameworkNames,
        // entitlements, usesEncryption, linkedLibraries): the last are the
        // paths of the libraries the main executable links.
        std::function<PlistComplianceResult(const std::filesystem::path&, const BundleModel*,
                                            const std::vector<std::string>&, const std::vector<std::string>&, bool,
                                            const std::vector<std::string>&)>
            validatePolicy;
        // Usage descriptions: capabilities seen in the executable text without
        // their key, and empty or placeholder descriptions of the Info.plist.
        std::function<std::vector<std::string>(const SearchedText&, const std::optional<AppStoreBundleInfo>&)>
            missingCapabilityDescriptions;
        std::function<std::vector<std::string>(const std::optional<PropertyList>&)> weakUsageDescriptions;
    };

    // Throws std::invalid_argument when a sub-check is missing. The risky
    // SDK names of the checklist are those of criteria (a scan's snapshot;
    // the current criteria when null), read here, once.
    AppStoreReadinessChecker(SubChecks subChecks, AppStoreReviewExtrasChecker extras,
                             std::shared_ptr<const PolicyLoader::Snapshot> criteria = nullptr);

    // Reports 70 to 91 through progress (from this thread and from the extras'
    // thread). The stop token reaches the binary readers, which give empty
    // values once it is set, and ends the run between its steps (the text
    // of a large binary takes a while to search); the result of a stopped
    // run is partial and meant to be discarded.
    AppStoreReadinessResult check(const std::filesystem::path& appPath, const std::optional<AppStoreBundleInfo>& bundleInfo,
                                  const std::vector<std::string>& detectedAPINames,
                                  const std::vector<FrameworkInfo>& frameworks,
                                  const std::vector<std::string>& requiredReasonIssues,
                                  const std::optional<std::string>& binaryText,
                                  const checkers::ProgressHandler& progress = {}, std::stop_token stop = {}) const;
    // The same over the model of the app folder the scan reads: its main
    // executable, and the review extras' walks over its file tree.
    AppStoreReadinessResult check(const BundleModel& model, const std::optional<AppStoreBundleInfo>& bundleInfo,
                                  const std::vector<std::string>& detectedAPINames,
                                  const std::vector<FrameworkInfo>& frameworks,
                                  const std::vector<std::string>& requiredReasonIssues,
                                  const std::optional<std::string>& binaryText,
                                  const checkers::ProgressHandler& progress = {}, std::stop_token stop = {}) const;

    static const std::vector<std::string>& requiredInfoPlistKeys();

    // A property-list file whose top level is a dictionary (regular files only).
    // It and the readers below go through model when one is given.
    static std::optional<PropertyList> loadPropertyList(const std::filesystem::path& file,
                                                        const BundleModel* model = nullptr);
    static bool supportsIPad(const std::optional<PropertyList>& infoPlist);
    static bool textContainsAny(const std::vector<std::string>& symbols, const SearchedText& text);
    static LanguageMetrics languageMetrics(const SearchedText& text, bool swiftRuntimePresent);
    // Every fixed pattern the checker and its sub-checks (usage descriptions,
    // review extras) look for in the main executable's text, for one pass over it.
    static std::vector<std::string> textPatterns();
    std::vector<std::string> iconPresenceWarnings(const std::filesystem::path& appPath,
                                                  const BundleModel* model = nullptr) const;
    static std::vector<std::string> sizeWarnings(const AppStoreBundleInfo& bundleInfo);
    static std::optional<std::string> textSegmentWarning(std::optional<std::int64_t> textSize);
    // Sizes as a decimal byte count in MB or GB ("62.9 MB", "4.29 GB").
    static std::string formatByteCount(std::int64_t bytes);

    // Checklist helpers.
    static std::string policyCategoryLabel(std::string_view category);
    static std::string extrasCategoryLabel(std::string_view category);
    static std::optional<PropertyList> loadMainPrivacyManifest(const std::filesystem::path& appPath,
                                                               const BundleModel* model = nullptr);
    static bool matchesRiskyName(std::string_view frameworkName, const std::set<std::string>& riskyNames);
    static bool usesRiskyFramework(const std::vector<FrameworkInfo>& frameworks, const std::set<std::string>& riskyNames);

    // Everything the checklist reads of one run.
    struct ChecklistInput {
        const AppStoreReadinessResult* result = nullptr;  // fields of steps 2 to 11 and the three sub-results
        bool mainExecutableFound = false;
        bool bundleInfoGiven = false;
        const std::optional<PropertyList>* infoPlist = nullptr;
        std::filesystem::path appPath;
        const std::vector<FrameworkInfo>* frameworks = nullptr;
        const std::vector<std::string>* requiredReasonIssues = nullptr;
        const BundleModel* model = nullptr;  // the scan's; null: the disk
        // The criteria's risky SDK names; null: those of the current criteria.
        const std::vector<std::string>* riskyFrameworks = nullptr;
    };
    struct Checklist {
        std::vector<std::string> toFix;
        std::vector<std::string> ok;
    };
    static Checklist buildChecklist(const ChecklistInput& input, const checkers::ProgressHandler& progress);

private:
    AppStoreReadinessResult run(const std::filesystem::path& appPath, const BundleModel* model,
                                const std::optional<AppStoreBundleInfo>& bundleInfo,
                                const std::vector<std::string>& detectedAPINames,
                                const std::vector<FrameworkInfo>& frameworks,
                                const std::vector<std::string>& requiredReasonIssues,
                                const std::optional<std::string>& binaryText,
                                const checkers::ProgressHandler& progress, std::stop_token stop) const;

    SubChecks subChecks_;
    AppStoreReviewExtrasChecker extras_;
    std::vector<std::string> riskyFrameworks_;
};

}  // namespace quorvane
