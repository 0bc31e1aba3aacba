/*
 * Builds scan results and history entries from literals. The full history entry embeds the full
 * scan result, while the minimal one leaves the result and the arguments after it at their
 * defaults. Inside the full result, the Info.plist and review-extras records are filled first,
 * then assigned into the readiness record, which goes into the result last. Scores, levels and
 * verdicts are set by hand, not computed from the lists next to them.
 */
#include "tests/support/SampleRecords.hpp"

#include <filesystem>

namespace quorvane::testing {

// Lists mix filled and missing optional values, so both forms of a field occur within one record.
// Many records are initialised by position, so a new or reordered member in those types means
// revisiting the braces here.
ScanResult fullScanResult()
{
    ScanResult r;
    // Three version cases: a real version, none, and an empty string, which is a value and so
    // distinct from none.
    r.frameworks = {{"Alamofire", "5.8.1"}, {"FBSDKCoreKit", std::nullopt}, {"Lottie", ""}};
    r.riskyFrameworks = {{"FBSDKCoreKit", std::nullopt}};
    r.missingManifests = {"FBSDKCoreKit"};
    r.sensitiveAPIs = {"UserDefaults", "FileTimestamp", "DiskSpace"};
    // The second confidence is missing for FileTimestamp and the category for DiskSpace, whose
    // lists are empty too.
    r.sensitiveAPIDetails = {
        {"UserDefaults", "NSPrivacyAccessedAPICategoryUserDefaults", {"CA92.1"}, IssueConfidence::heuristic,
         IssueConfidence::likely, {"NSUserDefaults"}},
        {"FileTimestamp", "NSPrivacyAccessedAPICategoryFileTimestamp", {"C617.1", "3B52.1"},
         IssueConfidence::confirmed, std::nullopt, {"stat", "getattrlist"}},
        {"DiskSpace", std::nullopt, {}, IssueConfidence::likely, IssueConfidence::heuristic, {}},
    };
    r.hasMainManifest = false;
    r.riskLevel = RiskLevel::high;
    r.riskScore = 19;
    r.riskBreakdown = {"Missing main manifest: +10 points", "Missing framework manifests (1): +3 points (3 each)"};
    r.justification = "HIGH risk (Score: 19) because:\n  1. ...\n\nThis combination will likely result in App Store rejection.";
    r.suggestions = {"Add PrivacyInfo.xcprivacy to your main app bundle"};
    // The first SDK has a version but no first argument, the second the reverse, so both optionals
    // are seen set and unset.
    r.thirdPartySDKInventory = {
        ThirdPartySDK::make(std::nullopt, "FBSDKCoreKit", "17.0.0", SDKType::framework, false, SDKRiskLevel::high),
        ThirdPartySDK::make("appExtension-Widget", "Widget", std::nullopt, SDKType::appExtension, true,
                            SDKRiskLevel::unknown),
    };
    r.accessibilityNutritionLabels = AccessibilityNutritionLabelsResult{
        AccessibilityNutritionLabelsResult::Status::needsAttention,
        {"No dark appearance assets", "Dynamic Type APIs referenced"},
        {{"Dark Interface", {"No dark appearance assets"}}, {"Larger Text", {"Dynamic Type APIs referenced"}}},
        {"Consider supporting Dark Mode"},
    };
    // The last list holds "alpha" twice, so code that removes duplicates would change the record.
    r.appStoreBundleInfo = AppStoreBundleInfo{123456789, 987654321, {"NSCameraUsageDescription"},
                                              {"iPhone", "iPad", "Device(5)"}, {"Base", "en", "fr"},
                                              {"alpha", "beta", "alpha"}};

    AppStoreReadinessResult readiness;
    readiness.missingRequiredPlistKeys = {"CFBundleName"};
    readiness.usageDescriptionGaps = {"NSCameraUsageDescription is too short"};
    readiness.sizeWarnings = {"Main binary is large (70 MB)"};
    readiness.binaryArchitectures = {"arm64"};
    readiness.entitlementsList = {"aps-environment", "com.apple.developer.applesignin"};
    readiness.iconWarnings = {"No CFBundleIcons"};
    readiness.versionShort = "1.4";
    readiness.versionBuild = "42";
    readiness.exportComplianceUsesEncryption = true;
    // Above 4,294,967,295, the largest unsigned 32-bit value, so code that narrows this field to
    // 32 bits changes it.
    readiness.executableTextSizeBytes = 5'000'000'000LL;
    readiness.deprecatedAPIsDetected = {"UIWebView"};
    readiness.swiftRuntimePresent = true;
    readiness.launchScreenPresent = true;
    readiness.checklistToFix = {"Add CFBundleName"};
    readiness.checklistOk = {"Launch screen declared"};
    readiness.languageMetrics = LanguageMetrics{true, 1, false, 0};
    // The first icon has its fourth value and no last one, the second the reverse. The × in the
    // texts, also inside an identifier, takes more than one byte in UTF-8.
    readiness.iconCheck = IconCheckResult{
        true,
        {{1024, 1024, 1, "marketing", false, std::nullopt}, {120, 120, 2, std::nullopt, true, "tintable"}},
        true,
        true,
        true,
        {"180×180 (iPhone @3x)"},
        {{IconIssueSeverity::error, "marketing.alpha", "Marketing icon (1024×1024) contains an alpha channel.",
          "https://developer.apple.com/design/human-interface-guidelines/app-icons"},
         {IconIssueSeverity::error, "size.missing.180×180_(iPhone_@3x)", "Required icon size missing.", std::nullopt}},
    };
    PlistComplianceResult plist;
    plist.allowsArbitraryLoads = true;
    plist.insecureExceptionDomains = {"a.example", "cdn.b.example.com"};
    plist.usesNonExemptEncryptionDeclared = false;
    plist.attFrameworkLinked = true;
    plist.trackingUsageDescriptionPresent = false;
    plist.usesThirdPartyLogin = true;
    plist.detectedThirdPartyLoginProviders = {"Facebook Login", "Google Sign-In"};
    plist.signInWithAppleEntitlementPresent = false;
    plist.sceneManifestPresent = true;
    plist.supportsIPad = true;
    plist.iPadOrientationsDeclared = false;
    plist.minimumOSVersion = "13.0";
    plist.findings = {
        {"ats", ReadinessSeverity::error, "ats.allowArbitraryLoads", "NSAllowsArbitraryLoads is true.", std::nullopt},
        {"ats", ReadinessSeverity::warning, "ats.exception.cdn.b.example.com", "Insecure exception domain.",
         "https://developer.apple.com/documentation/security"},
    };
    readiness.plistCompliance = plist;
    AppStoreReviewExtrasResult extras;
    extras.riskyEntitlements = {"HealthKit"};
    extras.declaredBackgroundModes = {"audio", "location"};
    extras.backgroundModesWithoutAPI = {"location"};
    extras.declaredLocalizations = {"en", "de"};
    extras.bundledLocalizations = {"en"};
    extras.missingLocalizations = {"de"};
    extras.accountSignalsDetected = true;
    extras.accountDeletionSignalsDetected = false;
    extras.networkDomainsDetected = {"api.example.com"};
    extras.insecureNetworkHosts = {"http://legacy.example.com"};
    extras.appExtensionFindings = {"Widget has no Info.plist"};
    extras.binaryHardeningSummary = {"PIE: yes", "Stack canaries: no"};
    extras.findings = {{"account", ReadinessSeverity::warning, "account.deletionMissing",
                        "Account creation without deletion.", std::nullopt}};
    readiness.reviewExtras = extras;
    r.appStoreReadiness = readiness;

    // The ampersand in the last string has to be escaped in HTML or XML text.
    r.targetPlatform = TargetPlatformInfo{AppleTargetPlatform::iOS, PlatformInferenceConfidence::high,
                                          {"CFBundleSupportedPlatforms: iPhoneOS"}, {"iPhoneOS"}, "iPhone & iPad"};
    r.submissionVerdict = AppStoreVerdict{AppStoreDecision::blocked, 2, 3, 1, 6, 33, "BLOCKED: 2 critical issues",
                                          "Submission will be rejected."};
    // 12.375 is exact in binary (12 + 3/8), so the literal itself brings in no rounding.
    r.scanDuration = 12.375;
    return r;
}

ScanHistoryEntry fullHistoryEntry(const std::string& path, Date scanDate)
{
    AppInfo info{"com.example.app", "Example", "42", "1.4", "15.0", 12'345'678, Date{700000000.125}, "Example.ipa"};
    // The last argument holds a zero byte and bytes that never occur in UTF-8 (0xfe, 0xff), so it
    // survives only where it is handled as binary data with a length.
    return ScanHistoryEntry::make("5D3B2C1A-0000-4000-8000-000000000001", std::nullopt, "Example.ipa", path, scanDate,
                                  info, "HIGH", 19, fullScanResult(), "iVBORw0KGgo=", "2026.01", Date{760000000.5},
                                  "Added new SDK list", Bytes{0x00, 0x01, 0xfe, 0xff, 0x7f});
}

// The id is built from the path, so entries for different paths get different ids and two for the
// same path share one.
ScanHistoryEntry minimalHistoryEntry(const std::string& path, Date scanDate)
{
    AppInfo info;
    info.fileSize = 0;
    // Just the last path component: "/tmp/a/Demo.ipa" gives "Demo.ipa", and a path ending in "/"
    // gives an empty name.
    info.fileName = std::filesystem::path(path).filename().string();
    return ScanHistoryEntry::make("ID-" + path, std::nullopt, info.fileName, path, scanDate, info, "LOW", 0);
}

}  // namespace quorvane::testing
