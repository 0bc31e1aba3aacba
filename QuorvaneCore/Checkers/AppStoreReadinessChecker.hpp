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
    struct SubChecks {
        // IconValidator.validate(appPath, supportsIPad).
        std::function<IconCheckResult(const std::filesystem::path&, bool)> validateIcons;
        // IconValidator.infoPlistDeclaresIcon(appPath).
        std::function<bool(const std::filesystem::path&)> infoPlistDeclaresIcon;
        // PlistComplianceValidator.validate(appPath, frameworkNames, entitlements,
        // usesEncryption, linkedLibraries): the last are the paths of the
        // libraries the main executable links.
        std::function<PlistComplianceResult(const std::filesystem::path&, const std::vector<std::string>&,
                                            const std::vector<std::string>&, bool, const std::vector<std::string>&)>
            validatePolicy;
        // Usage descriptions: capabilities seen in the executable text without
        // their key, and empty or placeholder descriptions of the Info.plist.
        std::function<std::vector<std::string>(const SearchedText&, const std::optional<AppStoreBundleInfo>&)>
            missingCapabilityDescriptions;
        std::function<std::vector<std::string>(const std::optional<PropertyList>&)> weakUsageDescriptions;
    };

    // Throws std::invalid_argument when a sub-check is missing.
    AppStoreReadinessChecker(SubChecks subChecks, AppStoreReviewExtrasChecker extras);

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
    static std::optional<PropertyList> loadPropertyList(const std::filesystem::path& file);
    static bool supportsIPad(const std::optional<PropertyList>& infoPlist);
    static bool textContainsAny(const std::vector<std::string>& symbols, const SearchedText& text);
    static LanguageMetrics languageMetrics(const SearchedText& text, bool swiftRuntimePresent);
    // Every fixed pattern the checker and its sub-checks (usage descriptions,
    // review extras) look for in the main executable's text, for one pass over it.
    static std::vector<std::string> textPatterns();
    std::vector<std::string> iconPresenceWarnings(const std::filesystem::path& appPath) const;
    static std::vector<std::string> sizeWarnings(const AppStoreBundleInfo& bundleInfo);
    static std::optional<std::string> textSegmentWarning(std::optional<std::int64_t> textSize);
    // Sizes as a decimal byte count in MB or GB ("62.9 MB", "4.29 GB").
    static std::string formatByteCount(std::int64_t bytes);

    // Checklist helpers.
    static std::string policyCategoryLabel(std::string_view category);
    static std::string extrasCategoryLabel(std::string_view category);
    static std::optional<PropertyList> loadMainPrivacyManifest(const std::filesystem::path& appPath);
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
};

}  // namespace quorvane
