#pragma once
// Compares what a privacy manifest declares under NSPrivacyAccessedAPITypes
// with the required-reason APIs detected in the matching binaries, and
// returns one message per problem in the interface language (each also in
// English, from which ids are derived so they never depend on the language).
// The criteria are copied at construction; never fails.

#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/DetectedSensitiveAPI.hpp"
#include "QuorvaneCore/Infrastructure/StringFormat.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {

class BundleModel;

class RequiredReasonAPIValidator {
public:
    struct Message {
        std::string text;     // in the validator's language
        std::string english;  // the same message in English

        bool operator==(const Message&) const = default;
    };

    // Executable file -> text already extracted from it.
    using BinarySources = std::map<std::filesystem::path, std::string>;
    // Detection of the required-reason APIs in one executable (the sensitive-
    // API scanner's per-binary search), given the policy entries to look for.
    using Detector = std::function<std::vector<DetectedSensitiveAPI>(
        const std::filesystem::path& executable, const BinarySources& binarySources,
        const PolicyLoader::SensitiveAPIMap& policy)>;

    // Over the current criteria (one snapshot of them).
    RequiredReasonAPIValidator();
    // Over the criteria of a scan.
    explicit RequiredReasonAPIValidator(const PolicyLoader::Snapshot& criteria);
    RequiredReasonAPIValidator(PolicyLoader::SensitiveAPIMap policy, std::set<std::string> requiredSDKNames);

    // The same validator, its messages worded in the language of code ("en",
    // "fr" or "es"; a scan's language). Without one, they are worded in the
    // interface language of the moment they are made.
    RequiredReasonAPIValidator inLanguage(std::string code) const;

    const PolicyLoader::SensitiveAPIMap& policy() const { return policy_; }
    const std::set<std::string>& requiredSDKNames() const { return requiredSDKNames_; }

    // Problems of one manifest for the detected API names, under a bundle
    // label ("Main app", "SDK <name>"). The readers here and below go
    // through model when one is given (the scan's), else to the disk.
    std::vector<Message> missingDeclarationMessages(const std::filesystem::path& manifest,
                                                    const std::vector<std::string>& detectedAPINames,
                                                    const std::string& bundleLabel,
                                                    const BundleModel* model = nullptr) const;
    // The same, texts only.
    std::vector<std::string> missingDeclarations(const std::filesystem::path& manifest,
                                                 const std::vector<std::string>& detectedAPINames,
                                                 const std::string& bundleLabel,
                                                 const BundleModel* model = nullptr) const;

    // The app's own PrivacyInfo.xcprivacy, labelled "Main app".
    std::vector<std::string> validateMainApp(const std::filesystem::path& appPath,
                                             const std::vector<std::string>& detectedAPINames,
                                             const BundleModel* model = nullptr) const;

    struct FrameworksResult {
        std::vector<std::string> messages;            // ascending
        std::vector<DetectedSensitiveAPI> detections;  // ascending by name
    };
    // Every .framework directly in the app's Frameworks folder, one task each.
    FrameworksResult validateFrameworks(const std::filesystem::path& appPath, const BinarySources& binarySources,
                                        const Detector& detector, std::stop_token stop = {},
                                        const BundleModel* model = nullptr) const;
    std::pair<std::vector<std::string>, std::vector<DetectedSensitiveAPI>> validateFramework(
        const std::filesystem::path& framework, const BinarySources& binarySources, const Detector& detector,
        std::stop_token stop = {}, const BundleModel* model = nullptr) const;

    // The detector the scan uses: the executable's text from binarySources
    // when given (else its bytes), its imported file-system functions, and
    // every entry of the policy, labelled with the folder that holds the
    // executable. An unreadable executable gives no detections.
    static std::vector<DetectedSensitiveAPI> detectAPIs(const std::filesystem::path& executable,
                                                        const BinarySources& binarySources,
                                                        const PolicyLoader::SensitiveAPIMap& policy,
                                                        const BundleModel* model = nullptr);

    // A name "<Base>_-<hash>_PackageProduct" cut to <Base>; others unchanged.
    static std::string packageProductBaseName(const std::string& name);

private:
    Message message(std::string_view key, std::initializer_list<FormatArgument> arguments) const;

    PolicyLoader::SensitiveAPIMap policy_;
    std::set<std::string> requiredSDKNames_;
    std::string languageCode_;  // empty: the interface language
};

}  // namespace quorvane
