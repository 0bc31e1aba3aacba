#pragma once
// Compares what a privacy manifest declares under NSPrivacyAccessedAPITypes
// with the required-reason APIs detected in the matching binaries, and
// returns one message per problem in the interface language (each also in
// English, from which ids are derived so they never depend on the language).
// The criteria are copied at construction; never fails.

#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/DetectedSensitiveAPI.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {

class RequiredReasonAPIValidator {
public:
    struct Message {
        std::string text;     // in the interface language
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

    // Reads the criteria (under the policy lock, one read at a time).
    RequiredReasonAPIValidator();
    RequiredReasonAPIValidator(PolicyLoader::SensitiveAPIMap policy, std::set<std::string> requiredSDKNames);

    const PolicyLoader::SensitiveAPIMap& policy() const { return policy_; }
    const std::set<std::string>& requiredSDKNames() const { return requiredSDKNames_; }

    // Problems of one manifest for the detected API names, under a bundle
    // label ("Main app", "SDK <name>").
    std::vector<Message> missingDeclarationMessages(const std::filesystem::path& manifest,
                                                    const std::vector<std::string>& detectedAPINames,
                                                    const std::string& bundleLabel) const;
    // The same, texts only.
    std::vector<std::string> missingDeclarations(const std::filesystem::path& manifest,
                                                 const std::vector<std::string>& detectedAPINames,
                                                 const std::string& bundleLabel) const;

    // The app's own PrivacyInfo.xcprivacy, labelled "Main app".
    std::vector<std::string> validateMainApp(const std::filesystem::path& appPath,
                                             const std::vector<std::string>& detectedAPINames) const;

    struct FrameworksResult {
        std::vector<std::string> messages;            // ascending
        std::vector<DetectedSensitiveAPI> detections;  // ascending by name
    };
    // Every .framework directly in the app's Frameworks folder, one task each.
    FrameworksResult validateFrameworks(const std::filesystem::path& appPath, const BinarySources& binarySources,
                                        const Detector& detector, std::stop_token stop = {}) const;
    std::pair<std::vector<std::string>, std::vector<DetectedSensitiveAPI>> validateFramework(
        const std::filesystem::path& framework, const BinarySources& binarySources, const Detector& detector,
        std::stop_token stop = {}) const;

    // The detector the scan uses: the executable's text from binarySources
    // when given (else its bytes), its imported file-system functions, and
    // every entry of the policy, labelled with the folder that holds the
    // executable. An unreadable executable gives no detections.
    static std::vector<DetectedSensitiveAPI> detectAPIs(const std::filesystem::path& executable,
                                                        const BinarySources& binarySources,
                                                        const PolicyLoader::SensitiveAPIMap& policy);

    // A name "<Base>_-<hash>_PackageProduct" cut to <Base>; others unchanged.
    static std::string packageProductBaseName(const std::string& name);

private:
    PolicyLoader::SensitiveAPIMap policy_;
    std::set<std::string> requiredSDKNames_;
};

}  // namespace quorvane
