/*
 * Builds hand-made scan results and looks things up in the issue lists a catalog produces from
 * them. The builders stack: the fullest result starts from the rich one and appends to its lists,
 * so a change to the rich result reaches the tests of both. Nested optional sections are filled
 * through two accessors that create a section on first use and hand back a reference into the
 * caller's result. The lookups return pointers into the caller's list or issue and copy nothing,
 * so the list or issue must outlive them.
 */
#pragma once
// Small scan results for the issue catalog tests.

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace catalogtest {

using namespace quorvane;

// A result with a main manifest and nothing else found.
inline ScanResult cleanResult()
{
    ScanResult result;
    result.hasMainManifest = true;
    return result;
}

// Creates the section only when it is absent, so a second call keeps what the first caller wrote.
// The reference stays good while the result lives in place and the optional is not reset.
inline AppStoreReadinessResult& readiness(ScanResult& result)
{
    if (!result.appStoreReadiness) {
        result.appStoreReadiness = AppStoreReadinessResult{};
    }
    return *result.appStoreReadiness;
}

inline PlistComplianceResult& compliance(ScanResult& result)
{
    // Going through the parent accessor means that asking for plist compliance also makes the
    // readiness section present, even on a clean result.
    auto& r = readiness(result);
    if (!r.plistCompliance) {
        r.plistCompliance = PlistComplianceResult{};
    }
    return *r.plistCompliance;
}

// Keeps the order of the issues and any repeated ids, so a test can check ranking and duplicates
// as well as presence. An empty list gives an empty list.
inline std::vector<std::string> idsOf(const std::vector<AppIssue>& issues)
{
    std::vector<std::string> ids;
    for (const auto& issue : issues) {
        ids.push_back(issue.id);
    }
    return ids;
}

// Returns the first match, or null when no issue has the id. Keep the list in a named variable: a
// pointer into a temporary list dangles once the full expression ends.
inline const AppIssue* findIssue(const std::vector<AppIssue>& issues, const std::string& id)
{
    const auto it = std::ranges::find_if(issues, [&](const AppIssue& issue) { return issue.id == id; });
    return it == issues.end() ? nullptr : &*it;
}

// The issues with the prompts the catalog named rendered, as a screen or a
// fix pack shows them.
inline std::vector<AppIssue> rendered(std::vector<AppIssue> issues, const ScanResult& result)
{
    // The list was taken by value, so prompts are rendered into this function's own copy and a
    // list the caller passed as a variable stays as it was.
    AppStoreFixGenerator::renderPrompts(issues, result);
    return issues;
}

// Returns the first prompt among the actions, in their stored order, and null when the issue
// offers none, so check it before use.
inline const AppIssueAction::CopyAssistantPrompt* promptOf(const AppIssue& issue)
{
    for (const auto& action : issue.actions) {
        if (const auto* prompt = action.as<AppIssueAction::CopyAssistantPrompt>()) {
            return prompt;
        }
    }
    return nullptr;
}

// A result that produces an issue from every rule family.
inline ScanResult richResult()
{
    ScanResult result;
    result.hasMainManifest = false;
    // The second name holds a space and a plus sign, so ids or texts built from framework names
    // meet more than letters and digits.
    result.missingManifests = {"FBSDKCoreKit", "My SDK+"};
    result.riskyFrameworks = {{"AppsFlyerLib", "6.0"}, {"Adjust", std::nullopt}};
    result.sensitiveAPIs = {"FileTimestamp", "UserDefaults", "DiskSpace"};
    // Two of the three API names above get details; UserDefaults stays a bare name. The DiskSpace
    // entry leaves its optional type and its lists empty, which covers sparse details too.
    result.sensitiveAPIDetails = {
        {"FileTimestamp", "NSPrivacyAccessedAPICategoryFileTimestamp", {"C617.1"}, IssueConfidence::confirmed,
         std::nullopt, {"stat", "fstat"}},
        {"DiskSpace", std::nullopt, {}, IssueConfidence::confirmed, IssueConfidence::likely, {}},
    };
    result.thirdPartySDKInventory = {
        ThirdPartySDK::make(std::nullopt, "RevenueCat", "4.0", SDKType::framework, true, SDKRiskLevel::low)};
    result.accessibilityNutritionLabels = AccessibilityNutritionLabelsResult{};
    result.accessibilityNutritionLabels->status = AccessibilityNutritionLabelsResult::Status::needsAttention;
    result.appStoreBundleInfo = AppStoreBundleInfo{};
    result.appStoreBundleInfo->mainBinarySizeBytes = 300'000'000;
    // This value is above 4,294,967,295, so it needs a field wider than 32 bits. The sizes are set
    // one by one and need not add up: the executable text below is larger than the main binary.
    result.appStoreBundleInfo->appBundleSizeBytes = 5'000'000'000;
    auto& r = readiness(result);
    r.executableTextSizeBytes = 600'000'000;
    // Gaps are plain sentences, so the kind of gap and the plist key are carried by the wording
    // alone. Each sample uses a different wording; rewording one may change what it stands for.
    r.usageDescriptionGaps = {
        "App may use capability requiring NSCameraUsageDescription.",
        "NSMicrophoneUsageDescription is empty; provide a clear user-facing purpose.",
        "NSLocationWhenInUseUsageDescription looks too generic/placeholder (“test”); App Review expects a specific "
        "reason.",
    };
    r.iconCheck = IconCheckResult{};
    r.iconCheck->issues = {
        {IconIssueSeverity::error, "marketing.missing", "Marketing icon (1024×1024) not found.", std::nullopt},
        {IconIssueSeverity::warning, "tintable.missing", "No tintable variant.", std::nullopt},
        {IconIssueSeverity::error, "size.missing.120×120_(iPhone_@2x)", "Required icon size missing: 120×120.",
         std::nullopt},
    };
    // This finds the readiness section already made and reuses it, so the reference r taken
    // earlier still points to the same object.
    auto& pc = compliance(result);
    pc.attFrameworkLinked = true;
    pc.usesNonExemptEncryptionDeclared = true;
    pc.usesThirdPartyLogin = true;
    // Some ids are fixed, others end in a subject that can itself contain dots. In
    // ats.exception.api.example.com the subject is api.example.com, which cutting at the last dot
    // would reduce to com.
    pc.findings = {
        {"ats", ReadinessSeverity::error, "ats.allowArbitraryLoads",
         "App Transport Security is fully disabled (NSAllowsArbitraryLoads = YES).",
         "https://developer.apple.com/documentation/bundleresources/information_property_list/nsapptransportsecurity"},
        {"ats", ReadinessSeverity::warning, "ats.exception.api.example.com",
         "Insecure ATS exception declared for api.example.com. Reviewers will ask why HTTPS is not used.",
         std::nullopt},
        {"siwa", ReadinessSeverity::error, "siwa.required",
         "Third-party social login detected (Google Sign-In) without Sign in with Apple. App Review will ask under "
         "Guideline 4.8 — add Sign in with Apple as an equivalent option, or document an exemption (education, "
         "enterprise, first-party-only login).",
         std::nullopt},
        {"export", ReadinessSeverity::warning, "export.missingDeclaration", "ITSAppUsesNonExemptEncryption is missing.",
         std::nullopt},
        {"scenes", ReadinessSeverity::info, "scenes.missing", "UIApplicationSceneManifest is missing.", std::nullopt},
    };
    r.reviewExtras = AppStoreReviewExtrasResult{};
    r.reviewExtras->findings = {
        {"binary", ReadinessSeverity::error, "binary.privateAPIDetected.LSApplicationWorkspace",
         "Private symbol LSApplicationWorkspace found.", std::nullopt},
        {"privacy", ReadinessSeverity::error, "privacy.fingerprintingRisk",
         "Possible device-fingerprinting pattern: 3 device-signal symbols co-occur.", std::nullopt},
        {"entitlements", ReadinessSeverity::error, "entitlements.provisioningMismatch.aps-environment",
         "Entitlement \"aps-environment\" is in the binary but not covered by the provisioning profile.", std::nullopt},
        {"account", ReadinessSeverity::warning, "account.deletionMissing", "Account creation without deletion.",
         std::nullopt},
        {"modernapi", ReadinessSeverity::info, "modernapi.appIntentsMissing", "Legacy SiriKit intents found.",
         std::nullopt},
    };
    return result;
}

// richResult with, in addition, a finding of every readiness group at every
// severity, the checkers' keyed messages, icon checks of every rule and
// usage gaps of every kind: a result on which every rule of the catalog fires.
inline ScanResult everyRuleResult()
{
    // The icon check and review extras are dereferenced below without a test; they exist because
    // richResult fills both.
    ScanResult result = richResult();
    result.sensitiveAPIs.push_back("SystemBootTime");
    auto& r = readiness(result);
    // The last sentence names a key but uses none of the other wordings, and the second has a
    // made-up key, so unfamiliar input is covered as well.
    for (const char* gap : {"App may use capability requiring NSMotionUsageDescription.",
                            "NSFooUsageDescription is empty; provide a clear user-facing purpose.",
                            "NSPhotoLibraryAddUsageDescription contains placeholder text.",
                            "Something about NFCReaderUsageDescription."}) {
        r.usageDescriptionGaps.emplace_back(gap);
    }
    r.iconCheck->issues.push_back({IconIssueSeverity::error, "marketing.alpha", "Alpha.", std::nullopt});
    r.iconCheck->issues.push_back({IconIssueSeverity::warning, "marketing.size", "Wrong size.", std::nullopt});
    r.iconCheck->issues.push_back({IconIssueSeverity::info, "catalog.missing", "No catalog.", std::nullopt});
    r.iconCheck->issues.push_back({IconIssueSeverity::warning, "other.thing", "Other icon thing.", std::nullopt});
    // Four of these ids, such as ats.allowArbitraryLoads, are also among the plist compliance
    // findings of richResult, so the same id arrives from two lists.
    const std::vector<std::pair<std::string, std::string>> findings = {
        {"ats", "ats.allowArbitraryLoads"}, {"att", "att.usageDescriptionMissing"}, {"siwa", "siwa.required"},
        {"export", "export.missingDeclaration"}, {"entitlements", "entitlements.provisioningMismatch.aps"},
        {"entitlements", "entitlements.risky.icloud"}, {"scenes", "scenes.missing"}, {"ipad", "ipad.orientations"},
        {"minos", "minos.belowAppleMinimum"}, {"i18n", "i18n.undeclared"}, {"bgmodes", "bgmodes.other"},
        {"binary", "binary.debugSymbols"}, {"binary", "binary.deprecatedModernAPIs"},
        {"modernapi", "modernapi.liveActivitiesMissing"}, {"tracking", "tracking.idfaCallSiteUndeclared"},
        {"privacy", "privacy.collectsDataUndisclosed"}, {"launch", "launch.screenMissing"},
        {"capabilities", "capabilities.unknownRequirements"}, {"deprecated", "deprecated.uiwebview"},
        {"privacy", "privacy.trackingDomainUndeclared.ads"}, {"privacy", "privacy.privacyPolicyUrlMissing"},
        {"privacy", "privacy.requiredReasonMissing"}, {"extensions", "extensions.widget"},
        {"toolchain", "toolchain.xcodeTooOld"}, {"hardening", "hardening.needsAttention"}};
    // The 25 pairs at three severities add 75 findings to the five already there, and the keyed
    // ones below bring the list to 88. Each id therefore comes three times from this loop, first
    // as an error.
    for (const auto severity : {ReadinessSeverity::error, ReadinessSeverity::warning, ReadinessSeverity::info}) {
        for (const auto& [group, id] : findings) {
            r.reviewExtras->findings.push_back({group, severity, id, "Message of " + id + ".", std::nullopt});
        }
    }
    // Stores a text key with one argument instead of a finished sentence, always as a warning. The
    // strings are taken by value so they can be moved into the finding.
    const auto keyed = [&](std::string group, std::string id, std::string_view key, std::string subject) {
        r.reviewExtras->findings.push_back(ReadinessFinding::keyed(
            std::move(group), ReadinessSeverity::warning, std::move(id), IssueText(std::string(key), {subject}),
            std::nullopt));
    };
    keyed("ats", "ats.exception.cdn.example.org", FindingTextKey::atsException, "cdn.example.org");
    keyed("siwa", "siwa.required", FindingTextKey::signInWithAppleRequired, "Google Sign-In");
    keyed("capabilities", "capabilities.unknownRequirements", FindingTextKey::unknownCapabilities, "teleporter");
    keyed("bgmodes", "bgmodes.unused.audio", FindingTextKey::unusedBackgroundMode, "audio");
    keyed("i18n", "i18n.missingLproj.de", FindingTextKey::missingLproj, "de");
    // The two languages form a single argument, already joined by a comma, as do the two domains
    // below.
    keyed("i18n", "i18n.undeclared", FindingTextKey::undeclaredLproj, "it, pt");
    keyed("network", "network.detectedDomains", FindingTextKey::networkDomains, "a.example, b.example");
    keyed("network", "network.insecureHttpHosts", FindingTextKey::insecureHosts, "h.example");
    return result;
}

}  // namespace catalogtest
