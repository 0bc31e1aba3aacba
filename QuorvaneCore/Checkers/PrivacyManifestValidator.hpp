#pragma once
// Structural validation of the app's own privacy manifest
// (PrivacyInfo.xcprivacy at the top of the .app folder): readable dictionary,
// only the documented top-level keys, a Boolean tracking flag, bare tracking
// domains, well-formed collected-data entries and accessed-API entries whose
// reasons belong to their category. Every finding is category "privacy",
// severity error. Never fails.

#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/ReadinessFinding.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class BundleModel;

struct PrivacyManifestValidator {
    static constexpr std::string_view manifestFileName = "PrivacyInfo.xcprivacy";

    static constexpr std::array<std::string_view, 4> allowedManifestKeys{
        "NSPrivacyTracking", "NSPrivacyTrackingDomains", "NSPrivacyCollectedDataTypes", "NSPrivacyAccessedAPITypes"};
    static constexpr std::array<std::string_view, 4> allowedCollectedDataKeys{
        "NSPrivacyCollectedDataType", "NSPrivacyCollectedDataTypeLinked", "NSPrivacyCollectedDataTypeTracking",
        "NSPrivacyCollectedDataTypePurposes"};
    static constexpr std::array<std::string_view, 6> collectedDataPurposes{
        "NSPrivacyCollectedDataTypePurposeThirdPartyAdvertising",
        "NSPrivacyCollectedDataTypePurposeDeveloperAdvertising",
        "NSPrivacyCollectedDataTypePurposeAnalytics",
        "NSPrivacyCollectedDataTypePurposeProductPersonalization",
        "NSPrivacyCollectedDataTypePurposeAppFunctionality",
        "NSPrivacyCollectedDataTypePurposeOther"};
    static constexpr std::array<std::string_view, 35> knownCollectedDataTypes{
        "NSPrivacyCollectedDataTypeName",
        "NSPrivacyCollectedDataTypeEmailAddress",
        "NSPrivacyCollectedDataTypePhoneNumber",
        "NSPrivacyCollectedDataTypePhysicalAddress",
        "NSPrivacyCollectedDataTypeOtherUserContactInfo",
        "NSPrivacyCollectedDataTypeHealth",
        "NSPrivacyCollectedDataTypeFitness",
        "NSPrivacyCollectedDataTypePaymentInfo",
        "NSPrivacyCollectedDataTypeCreditInfo",
        "NSPrivacyCollectedDataTypeOtherFinancialInfo",
        "NSPrivacyCollectedDataTypePreciseLocation",
        "NSPrivacyCollectedDataTypeCoarseLocation",
        "NSPrivacyCollectedDataTypeSensitiveInfo",
        "NSPrivacyCollectedDataTypeContacts",
        "NSPrivacyCollectedDataTypeEmailsOrTextMessages",
        "NSPrivacyCollectedDataTypePhotosorVideos",
        "NSPrivacyCollectedDataTypeAudioData",
        "NSPrivacyCollectedDataTypeGameplayContent",
        "NSPrivacyCollectedDataTypeCustomerSupport",
        "NSPrivacyCollectedDataTypeOtherUserContent",
        "NSPrivacyCollectedDataTypeBrowsingHistory",
        "NSPrivacyCollectedDataTypeSearchHistory",
        "NSPrivacyCollectedDataTypeUserID",
        "NSPrivacyCollectedDataTypeDeviceID",
        "NSPrivacyCollectedDataTypePurchaseHistory",
        "NSPrivacyCollectedDataTypeProductInteraction",
        "NSPrivacyCollectedDataTypeAdvertisingData",
        "NSPrivacyCollectedDataTypeOtherUsageData",
        "NSPrivacyCollectedDataTypeCrashData",
        "NSPrivacyCollectedDataTypePerformanceData",
        "NSPrivacyCollectedDataTypeOtherDiagnosticData",
        "NSPrivacyCollectedDataTypeEnvironmentScanning",
        "NSPrivacyCollectedDataTypeHands",
        "NSPrivacyCollectedDataTypeHead",
        "NSPrivacyCollectedDataTypeOtherDataTypes"};

    // Accessed-API category -> accepted reason codes.
    using AllowedReasons = std::map<std::string, std::set<std::string>>;

    // Findings for the manifest of the bundle; empty when there is none.
    // The accepted reasons are those of the criteria given (a scan's
    // snapshot). The manifest is read through model when one is given.
    static std::vector<ReadinessFinding> validate(const std::filesystem::path& appPath,
                                                  const PolicyLoader::Snapshot& criteria,
                                                  const BundleModel* model = nullptr);
    // Same, with the accepted reasons given.
    static std::vector<ReadinessFinding> validate(const std::filesystem::path& appPath,
                                                  const AllowedReasons& allowedReasonsByCategory,
                                                  const BundleModel* model = nullptr);
    // The checks on a parsed manifest root (any value).
    static std::vector<ReadinessFinding> validateManifest(const PropertyList& root,
                                                          const AllowedReasons& allowedReasonsByCategory);

    static std::vector<ReadinessFinding> validateCollectedDataTypes(const std::vector<PropertyList>& entries,
                                                                    bool rootTracking);

    // The categories of the criteria's sensitive-API entries and their reasons.
    static AllowedReasons allowedReasons(const PolicyLoader::Snapshot& criteria);

    static bool isBareTrackingDomain(std::string_view domain);

    // An id subject: lower case, every run of characters other than a-z and
    // 0-9 replaced by one ".", leading and trailing dots removed.
    static std::string findingIDSuffix(std::string_view text);
};

}  // namespace quorvane
