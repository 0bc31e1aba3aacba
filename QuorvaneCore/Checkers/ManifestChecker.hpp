#pragma once
// Embedded frameworks of SDKs that must ship their own privacy manifest:
// which of them lack PrivacyInfo.xcprivacy, and whether the app has one. The
// required-SDK list is copied from the criteria at construction; a few
// built-in alias groups recognise SDKs shipped under sibling names.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {

class BundleModel;

class ManifestChecker {
public:
    struct RequiredSDKMatch {
        std::string detectedName;   // folder name without ".framework"
        std::string canonicalName;  // the required SDK's name as listed
        std::filesystem::path bundleURL;
        std::vector<std::string> matchedSignals;  // every raw signal, sorted

        bool operator==(const RequiredSDKMatch&) const = default;
    };

    // Without a list, the criteria's required-manifest SDKs (under the lock).
    explicit ManifestChecker(std::optional<std::vector<std::string>> requiredSDKs = std::nullopt);

    std::vector<RequiredSDKMatch> requiredSDKMatches(const std::filesystem::path& appPath) const;
    std::vector<std::string> requiredSDKsMissingManifests(const std::filesystem::path& appPath) const;
    static bool hasMainManifest(const std::filesystem::path& appPath);
    // The same over the model of the app folder the scan reads.
    std::vector<RequiredSDKMatch> requiredSDKMatches(const BundleModel& model) const;
    // Through model when one is given, from the disk otherwise.
    std::vector<RequiredSDKMatch> requiredSDKMatches(const std::filesystem::path& appPath,
                                                     const BundleModel* model) const
    {
        return requiredSDKMatchesIn(appPath, model);
    }
    std::vector<std::string> requiredSDKsMissingManifests(const BundleModel& model) const;
    static bool hasMainManifest(const BundleModel& model);

    static std::string normalizedSDKName(const std::string& name);
    // Read through model when one is given (the scan's).
    static std::vector<std::string> bundleSignals(const std::filesystem::path& framework,
                                                  const BundleModel* model = nullptr);
    std::optional<std::pair<std::string, std::string>> matchRequiredSDK(const std::vector<std::string>& signalNames) const;

    const std::set<std::string>& requiredSDKNames() const { return requiredSDKNames_; }

private:
    std::vector<RequiredSDKMatch> requiredSDKMatchesIn(const std::filesystem::path& appPath,
                                                       const BundleModel* model) const;
    std::vector<std::string> missingManifestsOf(const std::vector<RequiredSDKMatch>& matches) const;

    std::set<std::string> requiredSDKNames_;
    std::map<std::string, std::string> requiredSDKDisplayNames_;
    std::map<std::string, std::set<std::string>> aliasesByRequiredName_;
};

}  // namespace quorvane
