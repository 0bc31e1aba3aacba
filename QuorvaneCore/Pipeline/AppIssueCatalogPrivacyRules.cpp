// Privacy-manifest, App Tracking Transparency, required-reason API and
// risky-SDK issues.

#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Model/AppleDeveloperSite.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

#include <algorithm>
#include <array>

namespace quorvane::AppIssueCatalog {
namespace {

namespace Site = AppleDeveloperSite;

// Paths only; the rules below pass them to Site::url to get the full address.
constexpr std::string_view privacyManifestDocPath = "/documentation/bundleresources/privacy_manifest_files";
constexpr std::string_view requiredReasonDocPath =
    "/documentation/bundleresources/privacy_manifest_files/describing_use_of_required_reason_api";
constexpr std::string_view thirdPartySDKDocPath = "/support/third-party-SDK-requirements/";
constexpr std::string_view trackingDocPath = "/documentation/apptrackingtransparency";

// The second half of the generated manifest: it closes the plist element that
// privacyManifestTemplate opens. The sample entry stands inside an XML comment, so an unedited
// template is a valid plist that declares no API, no tracking and no collected data.
constexpr std::string_view manifestTemplateBody =
    "<dict>\n"
    "    <key>NSPrivacyTracking</key>\n"
    "    <false/>\n"
    "    <key>NSPrivacyTrackingDomains</key>\n"
    "    <array/>\n"
    "    <key>NSPrivacyCollectedDataTypes</key>\n"
    "    <array/>\n"
    "    <key>NSPrivacyAccessedAPITypes</key>\n"
    "    <array>\n"
    "        <!-- Example entry. Replace category + reason with the values that match your code:\n"
    "        <dict>\n"
    "            <key>NSPrivacyAccessedAPIType</key>\n"
    "            <string>NSPrivacyAccessedAPICategoryFileTimestamp</string>\n"
    "            <key>NSPrivacyAccessedAPITypeReasons</key>\n"
    "            <array>\n"
    "                <string>C617.1</string>\n"
    "            </array>\n"
    "        </dict>\n"
    "        -->\n"
    "    </array>\n"
    "</dict>\n"
    "</plist>";

// A fragment to paste into an existing Info.plist, not a whole file. The purpose string is fixed
// English text, whatever the interface language is.
constexpr std::string_view trackingPatch =
    "<!-- Add inside <dict> of Info.plist -->\n"
    "<key>NSUserTrackingUsageDescription</key>\n"
    "<string>We ask for permission to track in order to deliver more relevant advertising. You can opt out at any "
    "time in iOS Settings.</string>";

constexpr std::string_view trackingSnippet =
    "import AppTrackingTransparency\n"
    "import AdSupport\n"
    "\n"
    "@MainActor\n"
    "enum TrackingAuthorization {\n"
    "    static func requestIfNeeded() async -> ATTrackingManager.AuthorizationStatus {\n"
    "        if #available(iOS 14, *) {\n"
    "            let status = await ATTrackingManager.requestTrackingAuthorization()\n"
    "            return status\n"
    "        }\n"
    "        return .authorized\n"
    "    }\n"
    "}";

// Names that count as heuristic when the scan kept no details for them.
constexpr std::array<std::string_view, 3> heuristicByDefault{"UserDefaults", "SystemBootTime", "ActiveKeyboards"};

// The first details entry of a name, if any.
const DetectedSensitiveAPI* detailOf(const ScanResult& result, std::string_view name)
{
    // Gives a pointer into result, valid as long as that vector lives unchanged. When a name has
    // several entries, the later ones are ignored.
    for (const auto& detail : result.sensitiveAPIDetails) {
        if (detail.name == name) {
            return &detail;
        }
    }
    return nullptr;
}

IssueConfidence effectiveConfidence(const DetectedSensitiveAPI* detail, std::string_view name)
{
    // A details entry decides alone, even for a name in heuristicByDefault. Without one,
    // "UserDefaults" counts as heuristic and a name outside that list counts as confirmed, which
    // in requiredReasonIssues means a warning rather than info.
    if (detail) {
        return detail->effectiveConfidence();
    }
    return std::ranges::find(heuristicByDefault, name) != heuristicByDefault.end() ? IssueConfidence::heuristic
                                                                                   : IssueConfidence::confirmed;
}

using text::joined;

}  // namespace

std::string privacyManifestTemplate()
{
    // The XML declaration must be the very first characters of the file, so nothing may be put in
    // front of it.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    out += manifestTemplateBody;
    return out;
}

std::vector<AppIssue> privacyManifestIssues(const ScanResult& result, const LocalizationBundle& in)
{
    std::vector<AppIssue> out;
    const auto confirmedNames = result.nonHeuristicSensitiveAPIs();
    // Both conditions are needed: a build whose detected APIs are all heuristic gets no critical
    // issue here, and neither does one that already has a main manifest.
    if (!result.hasMainManifest && !confirmedNames.empty()) {
        AppIssue issue;
        issue.id = "privacy.mainManifestMissing";
        issue.severity = AppIssueSeverity::critical;
        issue.category = AppIssueCategory::privacyManifest;
        // Only the why text takes an argument, the full number of non-heuristic names. The other
        // three are plain English sentences used as keys.
        setTexts(issue, IssueText("PrivacyInfo.xcprivacy is missing"),
                 IssueText("App Store Connect rejects the upload — no exception."),
                 IssueText("issue.privacy.mainManifestMissing.why", {confirmedNames.size()}),
                 IssueText("Create PrivacyInfo.xcprivacy at the app target root. Declare NSPrivacyAccessedAPITypes for "
                           "each API category listed, with valid Apple reason codes."));
        issue.docURL = Site::url(privacyManifestDocPath);
        issue.actions.push_back(templateAction(privacyManifestTemplate(), in));
        issue.actions.push_back(
            promptAction("privacy.mainManifestMissing", std::nullopt, result, PromptLabel::fixPrompt, in));
        issue.fixKind = AppIssueFixKind::privacyManifestTemplate;
        // At most five names are listed, and the bound also covers shorter lists. With seven names
        // the why text is given 7 while the evidence has five lines.
        for (std::size_t i = 0; i < std::min<std::size_t>(confirmedNames.size(), 5); ++i) {
            issue.evidence.push_back("Required Reason API detected: " + confirmedNames[i]);
        }
        issue.appleRejectionCode = "ITMS-91059";
        out.push_back(std::move(issue));
    }
    // Runs whether or not the app has its own manifest, so both kinds of issue can appear
    // together.
    for (const auto& name : result.missingManifests) {
        AppIssue issue;
        // Only the id uses the cleaned name; the texts and the prompt keep the original. "Foo Kit"
        // gives an id ending in "Foo_Kit" while the title is still given "Foo Kit".
        issue.id = "privacy.frameworkManifestMissing." + idComponent(name);
        issue.severity = AppIssueSeverity::critical;
        issue.category = AppIssueCategory::privacyManifest;
        setTexts(issue, IssueText("issue.tpl.privacy.frameworkManifestMissing.title", {name}),
                 IssueText("issue.tpl.privacy.frameworkManifestMissing.impact", {name}),
                 IssueText("issue.tpl.privacy.frameworkManifestMissing.why", {name}),
                 IssueText("issue.tpl.privacy.frameworkManifestMissing.fix", {name}));
        issue.docURL = Site::url(thirdPartySDKDocPath);
        // The prompt id leaves the framework name out and passes it as the subject, so one prompt
        // id serves every framework.
        issue.actions.push_back(
            promptAction("privacy.frameworkManifestMissing", name, result, PromptLabel::fixPrompt, in));
        issue.fixKind = AppIssueFixKind::privacyManifestTemplate;
        out.push_back(std::move(issue));
    }
    return out;
}

std::vector<AppIssue> attIssues(const ScanResult& result, const LocalizationBundle& in)
{
    // Without Info.plist facts nothing is known about the key, so no issue is raised. This test
    // must also stay ahead of the dereference below.
    if (!result.appStoreReadiness || !result.appStoreReadiness->plistCompliance) {
        return {};
    }
    const auto& compliance = *result.appStoreReadiness->plistCompliance;
    // Linking the framework is what makes the description necessary; an app that does not link it
    // gets no issue even when the key is absent.
    if (!compliance.attFrameworkLinked || compliance.trackingUsageDescriptionPresent) {
        return {};
    }
    AppIssue issue;
    issue.id = "tracking.attUsageDescriptionMissing";
    issue.severity = AppIssueSeverity::critical;
    issue.category = AppIssueCategory::tracking;
    setTexts(issue, IssueText("NSUserTrackingUsageDescription missing"),
             IssueText("App Review hard-rejects — iOS won't show the tracking prompt at runtime."),
             IssueText("ATT framework is linked but Info.plist has no NSUserTrackingUsageDescription."),
             IssueText("Add NSUserTrackingUsageDescription to Info.plist. Gate all IDFA/tracking SDK calls behind "
                       "ATTrackingManager.requestTrackingAuthorization status == .authorized."));
    issue.docURL = Site::url(trackingDocPath);
    // The actions are added in the order Info.plist patch, Swift code, assistant prompt. The first
    // two are constants, so they are the same for every build.
    issue.actions.push_back(plistPatchAction(std::string(trackingPatch), in));
    issue.actions.push_back(codeSnippetAction(std::string(trackingSnippet), in));
    issue.actions.push_back(
        promptAction("tracking.attUsageDescriptionMissing", std::nullopt, result, PromptLabel::fixPrompt, in));
    issue.fixKind = AppIssueFixKind::infoPlistATTUsageDescription;
    return {std::move(issue)};
}

std::vector<AppIssue> requiredReasonIssues(const ScanResult& result, const LocalizationBundle& in)
{
    std::vector<AppIssue> out;
    // Follows the order of sensitiveAPIs and makes one issue per entry; the later sort by severity
    // and title sets the final order.
    for (const auto& name : result.sensitiveAPIs) {
        const auto* detail = detailOf(result, name);
        const auto confidence = effectiveConfidence(detail, name);
        // Splits three confidence levels into two branches: heuristic becomes info, while
        // confirmed and likely both become a warning. The exact level is still stored in the
        // issue.
        const bool heuristic = confidence == IssueConfidence::heuristic;
        AppIssue issue;
        issue.id = "api.requiredReasonUndeclared." + idComponent(name);
        issue.category = AppIssueCategory::sensitiveAPI;
        issue.docURL = Site::url(requiredReasonDocPath);
        issue.actions.push_back(promptAction("api.requiredReasonUndeclared", name, result, PromptLabel::fixPrompt, in));
        issue.confidence = confidence;
        // A name without a details entry still gets its issue, just with no evidence lines.
        if (detail) {
            issue.evidence = detail->evidence;
        }
        // This branch sets neither a fix kind nor a rejection code, because the texts ask the
        // developer to verify the call site before declaring anything.
        if (heuristic) {
            issue.severity = AppIssueSeverity::info;
            setTexts(issue, IssueText("issue.tpl.api.requiredReasonHeuristic.title", {name}),
                     IssueText("issue.tpl.api.requiredReasonHeuristic.impact", {name}),
                     IssueText("Heuristic detection — symbol present in the binary, may originate from system "
                               "frameworks. Verify before declaring."),
                     IssueText("Verify the call site and the category it belongs to before adding a reason to "
                               "PrivacyInfo.xcprivacy."));
        }
        else {
            issue.severity = AppIssueSeverity::warning;
            // The why text depends on the main manifest. With one, the undeclared category is a
            // notice of its own; without one, the text points to the missing-manifest issue as the
            // actual upload block, so the reader deals with that first.
            setTexts(issue, IssueText("issue.tpl.api.requiredReasonUndeclared.title", {name}),
                     IssueText("issue.tpl.api.requiredReasonUndeclared.impact", {name}),
                     IssueText(result.hasMainManifest
                                   ? "Apple emails a non-blocking notice (ITMS-91053) when a manifest exists but this "
                                     "category is undeclared. Declare it to clear the notice."
                                   : "Declaration gap. The hard upload block here is the missing main "
                                     "PrivacyInfo.xcprivacy (ITMS-91059) — see that issue. Declare this category in "
                                     "the manifest you add."),
                     IssueText("issue.tpl.api.requiredReasonUndeclared.fix", {name}));
            issue.fixKind = AppIssueFixKind::sensitiveAPIDeclaration;
            // The code belongs to the notice for an existing manifest, so it needs one, and it
            // also needs confirmed confidence. A likely detection stays a warning with a fix kind
            // but carries no code.
            if (confidence == IssueConfidence::confirmed && result.hasMainManifest) {
                issue.appleRejectionCode = "ITMS-91053";
            }
        }
        out.push_back(std::move(issue));
    }
    return out;
}

std::vector<AppIssue> riskySDKIssues(const ScanResult& result, const LocalizationBundle& in)
{
    // An early return is needed because the code below makes one issue whatever the list holds,
    // and an empty list would give a title without names.
    if (result.riskyFrameworks.empty()) {
        return {};
    }
    std::vector<std::string> names;
    for (const auto& framework : result.riskyFrameworks) {
        names.push_back(framework.name);
    }
    // The same joined text fills the title, the why text and the prompt subject. Two frameworks
    // "A" and "B" give "A, B", in the order of riskyFrameworks and without removing duplicates.
    const auto list = joined(names, ", ");
    AppIssue issue;
    // The id holds no framework name, so it stays the same when the set of risky frameworks
    // changes between builds.
    issue.id = "sdk.riskyFrameworksDetected";
    issue.severity = AppIssueSeverity::warning;
    issue.category = AppIssueCategory::riskySDK;
    setTexts(issue, IssueText("issue.tpl.sdk.riskyFrameworksDetected.title", {list}),
             IssueText("App Review scrutiny of tracking behavior — may trigger Information Needed or delayed review."),
             IssueText("issue.tpl.sdk.riskyFrameworksDetected.why", {list}),
             IssueText("For each SDK: verify it ships PrivacyInfo.xcprivacy, add its required-reason API declarations "
                       "to your own manifest, and confirm NSUserTrackingUsageDescription is present."));
    issue.docURL = Site::url(thirdPartySDKDocPath);
    // Uses the audit label, unlike the other prompts here, since the fix asks for each SDK to be
    // checked rather than for one known change.
    issue.actions.push_back(promptAction("sdk.riskyFrameworksDetected", list, result, PromptLabel::auditPrompt, in));
    issue.fixKind = AppIssueFixKind::riskySDKAuditPrompt;
    return {std::move(issue)};
}

}  // namespace quorvane::AppIssueCatalog
