#pragma once
// The review-risk extras: signals App Review or App Store Connect act on that
// the required-key and size checks do not cover. Entitlements, background
// modes and localizations the build declares; account and network traces in
// its text; app extensions; binary slices, hardening and API use; the privacy
// manifest and tracking declarations; the provisioning profile; App Clips;
// the code signatures of SDKs that must be signed.
//
// Stateless apart from the three services it borrows from other checkers
// (privacy-manifest validation, required-SDK matching, required-reason
// declarations), wired in CheckerWiring; it cannot be built with one of them
// missing. Never fails: missing or unreadable files count as no data.

#include "QuorvaneCore/Model/AppStoreReviewExtrasResult.hpp"
#include "QuorvaneCore/Checkers/CheckerSupport.hpp"
#include "QuorvaneCore/Infrastructure/SearchedText.hpp"
#include "QuorvaneCore/Model/ReadinessFinding.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/FrameworkInfo.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The fixed patterns of the binary checks and of the tracking checks of the
// review extras (each beside its checks).
std::vector<std::string> reviewBinaryCheckPatterns();
std::vector<std::string> reviewTrackingCheckPatterns();

class BundleModel;

namespace BinaryInspector {
struct MachOSliceInfo;
}

class AppStoreReviewExtrasChecker {
public:
    // An embedded framework that matches an SDK Apple requires to be signed.
    struct RequiredSDKMatch {
        std::string detectedName;
        std::string canonicalName;
        std::filesystem::path bundleURL;  // the framework folder
    };

    struct RequiredReasonMessage {
        std::string message;         // as shown, in the interface language
        std::string englishMessage;  // the same text in English
    };

    struct Services {
        // Each service is given the app path and the scan's model of the app
        // folder (null outside a scan), which it reads the bundle through.
        // Findings about the app's own PrivacyInfo.xcprivacy.
        std::function<std::vector<ReadinessFinding>(const std::filesystem::path&, const BundleModel*)>
            validatePrivacyManifest;
        // Embedded frameworks that match a required SDK, in match order.
        std::function<std::vector<RequiredSDKMatch>(const std::filesystem::path&, const BundleModel*)>
            requiredSDKMatches;
        // Messages about undeclared required-reason APIs: manifest path, API
        // names, bundle label. Each message comes in the interface language
        // and in English; the finding id is made from the English one so it
        // does not change with the language.
        std::function<std::vector<RequiredReasonMessage>(const std::filesystem::path&, const std::vector<std::string>&,
                                                         const std::string&, const BundleModel*)>
            missingRequiredReasonDeclarations;
    };

    // Throws std::invalid_argument when a service is missing. The criteria
    // say which required-reason APIs are only heuristic detections (the
    // scan's snapshot; the current criteria when null), read here, once.
    explicit AppStoreReviewExtrasChecker(Services services,
                                         std::shared_ptr<const PolicyLoader::Snapshot> criteria = nullptr);

    // A stop request ends a run between its steps; the result is then
    // partial and meant to be discarded.
    AppStoreReviewExtrasResult check(const std::filesystem::path& appPath, const std::vector<std::string>& entitlements,
                                     const std::optional<std::string>& binaryText,
                                     const std::vector<std::string>& detectedAPINames,
                                     const std::vector<std::string>& frameworkNames,
                                     const checkers::ProgressHandler& progress = {}, std::stop_token stop = {}) const;
    // The same over the model of the app folder the scan reads: the walks
    // of the bundle (binary slices, App Clip sizes) go over its file tree.
    AppStoreReviewExtrasResult check(const BundleModel& model, const std::vector<std::string>& entitlements,
                                     const std::optional<std::string>& binaryText,
                                     const std::vector<std::string>& detectedAPINames,
                                     const std::vector<std::string>& frameworkNames,
                                     const checkers::ProgressHandler& progress = {}, std::stop_token stop = {}) const;
    // The same with the framework records; their names are used, in order.
    AppStoreReviewExtrasResult check(const std::filesystem::path& appPath, const std::vector<std::string>& entitlements,
                                     const std::optional<std::string>& binaryText,
                                     const std::vector<std::string>& detectedAPINames,
                                     const std::vector<FrameworkInfo>& frameworks,
                                     const checkers::ProgressHandler& progress = {}, std::stop_token stop = {}) const;

    // Network scans and the account phrases look at this many UTF-16 units.
    static constexpr std::size_t searchTextCap = 1'000'000;

    // ---- Shared helpers ----

    // Lower case; every run of characters other than a-z and 0-9 becomes one
    // "."; leading and trailing dots removed.
    static std::string findingIDSuffix(std::string_view text);
    // A property-list file whose top level is a dictionary; nothing for a
    // missing, non-regular, too large or unreadable file.
    static std::optional<PropertyList> readPlistDictionary(const std::filesystem::path& file, const BundleModel* model = nullptr);
    // The leading text, CFBundleName, CFBundleDisplayName and one line per URL
    // type's schemes, joined by line feeds.
    static std::string reviewSearchText(const PropertyList& infoPlist, const std::optional<std::string>& leadingText);
    // The same text without copying the leading one: it, with the rest as its tail.
    static SearchedText reviewSearchedText(const PropertyList& infoPlist, const std::optional<std::string>& leadingText);
    // The first searchTextCap UTF-16 units of a searched text, copied.
    static std::string cappedSearchText(const SearchedText& text);
    // Every fixed pattern the checks look for in a binary's text (the review
    // search text starts with it), for one pass over it.
    static std::vector<std::string> textPatterns();

    // ---- Entitlements, background modes, localizations ----
    struct EntitlementScan {
        std::vector<std::string> riskyEntitlements;
        std::vector<ReadinessFinding> findings;
    };
    static EntitlementScan checkEntitlements(const std::vector<std::string>& entitlements);
    struct BackgroundModeScan {
        std::vector<std::string> declared;
        std::vector<std::string> withoutAPI;
        std::vector<ReadinessFinding> findings;
    };
    static BackgroundModeScan checkBackgroundModes(const PropertyList& infoPlist,
                                                   const std::optional<std::string>& binaryText);
    struct LocalizationScan {
        std::vector<std::string> declared;
        std::vector<std::string> missing;
        std::vector<ReadinessFinding> findings;
    };
    static LocalizationScan checkLocalizations(const PropertyList& infoPlist,
                                               const std::vector<std::string>& bundledLocalizations);

    // ---- Account and network signals ----
    struct AccountSignals {
        bool accountSignalsDetected = false;
        bool accountDeletionSignalsDetected = false;
        std::vector<ReadinessFinding> findings;
    };
    static AccountSignals checkAccountSignals(std::string_view loweredSearchText);

    // ---- Bundle structure and network helpers ----
    // The readers below go through model when one is given (the scan's).
    static std::vector<std::string> bundledLocalizations(const std::filesystem::path& appPath, const BundleModel* model = nullptr);
    // The text with every property-list DOCTYPE declaration taken out: its
    // DTD address is Apple's, in every plist, and says nothing about the
    // hosts the app talks to. The network scans look at what remains.
    static std::string withoutPropertyListDoctypes(std::string_view text);
    static std::vector<std::string> detectNetworkDomains(std::string_view text);
    static bool isPlausibleDomain(std::string_view candidate);
    static std::vector<std::string> detectInsecureHTTPHosts(std::string_view text);
    static std::vector<std::string> checkAppExtensions(const std::filesystem::path& appPath, const BundleModel* model = nullptr);
    // The same lines as texts of the text table, in the same order.
    static std::vector<IssueText> appExtensionTexts(const std::filesystem::path& appPath, const BundleModel* model = nullptr);
    static std::optional<std::filesystem::path> mainExecutablePath(const std::filesystem::path& appPath, const BundleModel* model = nullptr);

    // ---- Hardening and binary API signals ----
    struct HardeningAssessment {
        std::vector<std::string> lines;
        bool needsAttention = false;
    };
    static HardeningAssessment assessBinaryHardening(const std::filesystem::path& appPath, const SearchedText& searchText,
                                                     std::stop_token stop = {}, const BundleModel* model = nullptr);
    static std::int64_t countMarkerOccurrences(const SearchedText& text, std::int64_t limit);
    static std::vector<ReadinessFinding> checkPrivateAPIUsage(const SearchedText& searchText,
                                                              const std::filesystem::path& appPath,
                                                              std::stop_token stop = {}, const BundleModel* model = nullptr);
    static std::vector<ReadinessFinding> checkDebugSymbols(const SearchedText& searchText);
    static std::vector<ReadinessFinding> checkDeprecatedAPIs(const SearchedText& searchText);
    static std::vector<ReadinessFinding> checkFingerprinting(const SearchedText& searchText);
    static std::vector<ReadinessFinding> checkModernAPIAdoption(const SearchedText& searchText,
                                                                const std::vector<std::string>& frameworkNames);

    // ---- Tracking and data-collection declarations ----
    static const std::vector<std::string>& knownTrackingDomains();
    static std::vector<ReadinessFinding> checkTrackingDomains(const std::filesystem::path& appPath,
                                                              std::string_view loweredSearchText, const BundleModel* model = nullptr);
    static std::vector<ReadinessFinding> checkPrivacyPolicyURL(const std::filesystem::path& appPath,
                                                               const PropertyList& infoPlist, const BundleModel* model = nullptr);
    static std::vector<ReadinessFinding> checkCollectedDataDisclosure(const std::filesystem::path& appPath,
                                                                      const SearchedText& searchText, const BundleModel* model = nullptr);
    static std::vector<ReadinessFinding> checkIDFAUsageDescription(const SearchedText& searchText,
                                                                   const PropertyList& infoPlist);
    static std::vector<ReadinessFinding> checkSKAdNetwork(const PropertyList& infoPlist,
                                                          const std::vector<std::string>& frameworkNames);

    // ---- Provisioning, platform, App Clips ----
    static std::vector<ReadinessFinding> checkProvisioningProfile(const std::filesystem::path& appPath,
                                                                  const std::vector<std::string>& entitlements, const BundleModel* model = nullptr);
    // With a model, the sizes are taken from its file tree.
    static std::vector<ReadinessFinding> checkAppClips(const std::filesystem::path& appPath,
                                                       const BundleModel* model = nullptr);
    static std::optional<std::int64_t> directorySize(const std::filesystem::path& folder,
                                                     const BundleModel* model = nullptr);
    static std::optional<std::int64_t> majorVersion(std::string_view version);
    static bool targetsAppleDevicePlatform(const PropertyList& infoPlist);
    static std::string bundleRelativePath(const std::filesystem::path& file, const std::filesystem::path& base);
    static bool isWatchBinary(std::string_view relativePath, const std::vector<BinaryInspector::MachOSliceInfo>& slices);

    // ---- Binary slices and SDK signatures ----
    // With a model, the bundle's files are taken from its file tree.
    static std::vector<ReadinessFinding> checkArchitectureSlices(const std::filesystem::path& appPath,
                                                                 const PropertyList& infoPlist,
                                                                 std::stop_token stop = {},
                                                                 const BundleModel* model = nullptr);
    std::vector<ReadinessFinding> checkRequiredSDKSignatures(const std::filesystem::path& appPath,
                                                             std::stop_token stop = {}, const BundleModel* model = nullptr) const;

private:
    AppStoreReviewExtrasResult run(const std::filesystem::path& appPath, const BundleModel* model,
                                   const std::vector<std::string>& entitlements,
                                   const std::optional<std::string>& binaryText,
                                   const std::vector<std::string>& detectedAPINames,
                                   const std::vector<std::string>& frameworkNames,
                                   const checkers::ProgressHandler& progress, std::stop_token stop) const;

    Services services_;
    // The required-reason APIs the criteria detect only heuristically.
    std::set<std::string> heuristicAPINames_;
};

}  // namespace quorvane
