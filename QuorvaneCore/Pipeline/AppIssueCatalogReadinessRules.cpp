// Readiness issues: one per icon issue, Info.plist compliance finding and
// review-extras finding, with the category, headline, consequence, fix,
// fix kind and actions the checkers do not give.
//
// Rule tables are tried from the top and the first matching row wins. A row
// matches when the finding's group equals its group exactly and, when the
// row has a keyword, the id contains that keyword (case-sensitive). Texts
// may hold "{host}" (Apple's developer site host) and "{docs}" (its https
// address), filled in when the text is used.

#include "QuorvaneCore/Model/AppleDeveloperSite.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace quorvane::AppIssueCatalog {
namespace {

// The views point at string literals in the constexpr tables below, so a row or text taken from
// one stays valid for the whole run. A row built from a temporary string would dangle.
struct Rule {
    std::string_view group;
    std::string_view keyword;  // empty: the group alone decides
    std::string_view text;
};

// Has no keyword field, so firstMatch cannot take these rows. issueCategory walks them with its
// own loop and compares the group alone.
struct CategoryRule {
    std::string_view group;
    AppIssueCategory category;
};

// Same shape as Rule but with an enum instead of a text. The group and keyword fields must keep
// these names, because firstMatch reads them by name on whichever row type it is given.
struct FixKindRule {
    std::string_view group;
    std::string_view keyword;
    AppIssueFixKind fixKind;
};

// Chosen by severity first and group second; the finding's id plays no part. The severity is the
// checker's own, not the one readinessIssue may lower afterwards.
struct ImpactRule {
    ReadinessSeverity severity;
    std::string_view group;  // empty: any other group
    std::string_view text;
};

// Groups appear once each, so the order does not matter here. A group without a row, such as
// "extensions" or "infoplist", ends up as other through the fallback in issueCategory, the same
// result the explicit other rows give.
constexpr std::array<CategoryRule, 21> categoryRules{{
    {"icons", AppIssueCategory::icon},
    {"ats", AppIssueCategory::ats},
    {"att", AppIssueCategory::tracking},
    {"siwa", AppIssueCategory::signInWithApple},
    {"export", AppIssueCategory::exportCompliance},
    {"entitlements", AppIssueCategory::entitlements},
    {"bgmodes", AppIssueCategory::backgroundModes},
    {"i18n", AppIssueCategory::localization},
    {"minos", AppIssueCategory::minimumOS},
    {"scenes", AppIssueCategory::scenes},
    {"ipad", AppIssueCategory::ipad},
    {"toolchain", AppIssueCategory::other},
    {"deprecated", AppIssueCategory::deprecatedAPI},
    {"privacy", AppIssueCategory::privacyManifest},
    {"tracking", AppIssueCategory::tracking},
    {"architecture", AppIssueCategory::other},
    {"signature", AppIssueCategory::other},
    {"launch", AppIssueCategory::other},
    {"capabilities", AppIssueCategory::other},
    {"binary", AppIssueCategory::deprecatedAPI},
    {"modernapi", AppIssueCategory::other},
}};

// A match here also decides where the checker's message goes: the row's text becomes the title and
// the message moves to the issue's why. Groups without a row, such as "toolchain", and ids no
// keyword fits, such as "ats.exception.…", keep the message as title. The sentence also serves as
// the key of the title text, so rewording a row changes its key too. The array size must equal the
// number of rows, since a spare row would be empty and match everything.
constexpr std::array<Rule, 26> titleRules{{
    {"ats", "allowArbitraryLoads", "Your app allows insecure network calls"},
    {"att", "usageDescriptionMissing", "Tracking permission text is missing"},
    {"siwa", "", "Sign in with Apple is required"},
    {"export", "", "Encryption export compliance is missing"},
    {"entitlements", "", "Risky entitlement detected"},
    {"scenes", "", "Scene manifest declaration is incomplete"},
    {"ipad", "", "iPad support declaration is inconsistent"},
    {"minos", "", "Minimum OS version looks suspicious"},
    {"i18n", "", "Localization metadata mismatch"},
    {"bgmodes", "", "Background mode declaration mismatch"},
    {"binary", "privateAPI", "Private / SPI API symbols detected — rejection risk"},
    {"binary", "debugSymbols", "Debug symbols leaked in release binary"},
    {"binary", "deprecatedModern", "Deprecated APIs detected (iOS 9–15 era)"},
    {"privacy", "fingerprintingRisk", "Device fingerprinting risk — multiple signals combined"},
    {"modernapi", "appIntents", "App Intents not adopted — Siri/Shortcuts opportunity"},
    {"modernapi", "liveActivities", "Live Activities not adopted — Lock Screen opportunity"},
    {"tracking", "idfaCallSite", "IDFA access without tracking permission text"},
    {"privacy", "collectsDataUndisclosed", "Data collection APIs detected but NSPrivacyCollectedDataTypes is empty"},
    {"launch", "", "Launch screen is missing"},
    {"capabilities", "", "Unknown UIRequiredDeviceCapabilities value"},
    {"deprecated", "uiwebview", "UIWebView detected — automatic rejection (ITMS-90809)"},
    {"privacy", "trackingDomainUndeclared", "Tracking domain missing from NSPrivacyTrackingDomains"},
    {"privacy", "privacyPolicyUrlMissing", "Privacy Policy URL not set"},
    {"privacy", "requiredReasonMissing", "Required Reason API not declared in Privacy Manifest"},
    {"extensions", "", "App Extension configuration needs review"},
    {"infoplist", "", "Info.plist cannot be read"},
}};

// Named because setReadinessTexts compares the finished impact with it to give extension findings
// a key of their own. The table row and that comparison must use the same constant, or the
// comparison stops matching.
constexpr std::string_view extensionsImpact = "Likely 'Information Needed' at App Review.";
// Shared by the "ats" warning row and setReadinessTexts, which swaps in a more specific key when
// the finding is about one excepted domain.
constexpr std::string_view atsWarningImpact = "App Review may flag insecure network configuration.";

// Within a severity the row with the empty group must come last, as it accepts whatever group
// reaches it and would hide rows placed after it. A warning in group "minos" passes "binary",
// "privacy", "ats" and "bgmodes" and stops at the empty one. The very last row is also what
// readinessImpact returns for a severity no row names, so it should stay the mildest text.
constexpr std::array<ImpactRule, 20> impactRules{{
    {ReadinessSeverity::error, "ats", "App Review rejects apps exposing unencrypted traffic."},
    {ReadinessSeverity::error, "att", "App Review hard-rejects — iOS refuses to display the tracking prompt."},
    {ReadinessSeverity::error, "siwa",
     "App Review will ask under Guideline 4.8 — add Sign in with Apple, or document an exemption (education, "
     "enterprise, first-party-only login)."},
    {ReadinessSeverity::error, "export",
     "App Store Connect upload stalls — export compliance form cannot be bypassed."},
    {ReadinessSeverity::error, "entitlements", "Provisioning or App Review rejection for undeclared capability."},
    {ReadinessSeverity::error, "icons", "App Review rejection — marketing icon does not meet requirements."},
    {ReadinessSeverity::error, "deprecated", "App Store Connect automatic rejection — binary contains banned API."},
    {ReadinessSeverity::error, "binary", "App Store Connect rejects binaries with private/SPI API symbols."},
    {ReadinessSeverity::error, "privacy",
     "Upload blocked — privacy manifest incomplete or data collection undeclared."},
    {ReadinessSeverity::error, "tracking",
     "App Review hard-rejects — iOS refuses to display the ATT prompt without usage description."},
    {ReadinessSeverity::error, "toolchain",
     "App Store Connect rejects uploads built with an older Xcode or SDK than Apple's current requirement."},
    {ReadinessSeverity::error, "", "App Store rejection or App Store Connect upload error."},
    {ReadinessSeverity::warning, "binary",
     "App Review may flag deprecated API usage — future OS updates may break these paths."},
    {ReadinessSeverity::warning, "privacy",
     "App Review may flag fingerprinting-risk API combination or undeclared tracking domains."},
    {ReadinessSeverity::warning, "ats", atsWarningImpact},
    {ReadinessSeverity::warning, "bgmodes", "App Review may reject undeclared background-mode behavior."},
    {ReadinessSeverity::warning, "", extensionsImpact},
    {ReadinessSeverity::info, "binary",
     "Recommendation — debug info in release binary increases size and leaks source paths."},
    {ReadinessSeverity::info, "modernapi",
     "Recommendation — does not block submission. Adopting this API improves App Store featuring chances."},
    {ReadinessSeverity::info, "", "Recommendation — does not block submission."},
}};

// Order matters in two places. The "entitlements" row with "provisioningMismatch" stands before
// the one without a keyword, which would otherwise take those ids as well. The final row has
// neither group nor keyword, so it accepts everything and must remain last; setReadinessTexts also
// reaches it through back() to recognise the general advice. Its text must hold no "{host}" or
// "{docs}", because it is compared with a fix in which those are already filled in.
constexpr std::array<Rule, 28> fixRules{{
    {"ats", "allowArbitraryLoads",
     "In Info.plist, remove NSAllowsArbitraryLoads. Web-content-only exception: use "
     "NSAllowsArbitraryLoadsInWebContent instead. All app traffic must use TLS."},
    {"att", "usageDescriptionMissing",
     "Add NSUserTrackingUsageDescription to Info.plist with a specific user-facing reason. Gate all IDFA calls "
     "behind ATTrackingManager.requestTrackingAuthorization status == .authorized."},
    {"siwa", "",
     "In Xcode: target → Signing & Capabilities → + Capability → Sign in with Apple. Add "
     "com.apple.developer.applesignin = [Default] to .entitlements. Implement ASAuthorizationAppleIDProvider "
     "alongside existing social login."},
    {"export", "",
     "Add to Info.plist: <key>ITSAppUsesNonExemptEncryption</key><false/> (or <true/> if using custom encryption). "
     "Eliminates the manual export-compliance form."},
    {"entitlements", "provisioningMismatch",
     "Open {host} → Certificates, Identifiers & Profiles → your App ID → Edit → enable the missing capability. "
     "Regenerate the provisioning profile and re-sign the build. If the entitlement is unused, remove it from your "
     ".entitlements file in Xcode."},
    {"entitlements", "",
     "Remove the entitlement if the feature is unused. If used, add a note in App Review notes explaining the "
     "capability and the user-facing feature it enables."},
    {"scenes", "",
     "Add UIApplicationSceneManifest to Info.plist. Set UIApplicationSupportsMultipleScenes = false unless you "
     "explicitly support multiple windows."},
    {"ipad", "",
     "UIDeviceFamily must contain 2 with matching UISupportedInterfaceOrientations~ipad and @2x icons. "
     "Alternatively remove 2 from UIDeviceFamily if iPad is not supported."},
    {"minos", "",
     "Rebuild with the current required Xcode/SDK first, then keep the lowest deployment target your current Xcode "
     "supports and your product actually tests."},
    {"toolchain", "",
     "Install the current Xcode from Apple, archive again, and verify Info.plist build metadata reports DTXcode 26+ "
     "and DTSDKName ending in 26.x or later."},
    {"i18n", "",
     "CFBundleLocalizations must match the .lproj folders in the bundle. Remove declared locales with no .lproj, or "
     "add the missing .lproj folders."},
    {"infoplist", "",
     "Check the Info.plist of the app target and archive again: it must be a property list (XML or binary) whose "
     "top level is a dictionary holding the app's keys. Run plutil -lint on the Info.plist inside the built app "
     "before uploading."},
    {"bgmodes", "",
     "Remove unused UIBackgroundModes values. For each remaining mode, confirm there is a matching runtime feature — "
     "App Review will ask."},
    {"binary", "privateAPI",
     "Search the project for each flagged symbol and replace with the documented public API equivalent. If the "
     "symbol comes from a third-party SDK, update to the latest version — most vendors patched private API usage by "
     "2023. Use the Apple Symbol Browser ({host}) to confirm public alternatives."},
    {"binary", "debugSymbols",
     "In Xcode: Product → Scheme → Edit Scheme → Run → Build Configuration = Release. Also verify Build Settings → "
     "Debug Information Format = 'DWARF with dSYM File' for release (symbols go to .dSYM, not embedded in binary). "
     "Run `dsymutil` and `strip -S` on the binary to confirm."},
    {"binary", "deprecatedModern",
     "Replace each deprecated call with its modern equivalent. Most have direct drop-in replacements: NSURLConnection "
     "→ URLSession, UIAlertView → UIAlertController, openURL: → open(_:options:completionHandler:), EAGLContext → "
     "Metal MTLDevice. Check Apple's migration guides linked in the issue documentation."},
    {"privacy", "fingerprintingRisk",
     "Audit each device-signal API usage. For any that contributes to a persistent device identifier: add it to "
     "NSPrivacyAccessedAPITypes with an approved Required Reason code. Avoid correlating 3+ device signals to derive "
     "a fingerprint — this violates App Store Review Guideline §5.1.2 regardless of declared reasons."},
    {"modernapi", "appIntents",
     "Migrate from legacy INIntentDefinition to App Intents (iOS 16+). Create a struct conforming to AppIntent, "
     "implement perform(), and annotate with @Parameter. Register shortcuts via AppShortcutsProvider. Apple's "
     "documentation: {docs}/documentation/appintents/making-your-app-s-functionality-available-to-siri"},
    {"modernapi", "liveActivities",
     "Adopt ActivityKit for real-time updates on Lock Screen and Dynamic Island (iOS 16.1+). Define "
     "ActivityAttributes conforming struct, call Activity.request(attributes:contentState:pushType:) to start, and "
     "update via Activity.update(_:). Guide: {docs}/documentation/activitykit/displaying-live-data-with-live-activities"},
    {"tracking", "idfaCallSite",
     "Add NSUserTrackingUsageDescription to Info.plist with a specific, user-facing reason string. Gate all "
     "ATTrackingManager / advertisingIdentifier calls behind requestTrackingAuthorization completion — only access "
     "IDFA when status == .authorized."},
    {"privacy", "collectsDataUndisclosed",
     "In PrivacyInfo.xcprivacy, populate NSPrivacyCollectedDataTypes. For each data type, add a dict with "
     "NSPrivacyCollectedDataType, NSPrivacyCollectedDataTypeLinked, and NSPrivacyCollectedDataTypePurposes. Full type "
     "list: {docs}/documentation/bundleresources/privacy_manifest_files/describing_data_use_in_privacy_manifests"},
    {"launch", "",
     "Add UILaunchScreen (empty dict is sufficient) to Info.plist, or set UILaunchStoryboardName to your launch "
     "storyboard. In Xcode: target → Info tab → add UILaunchScreen row."},
    {"capabilities", "",
     "Remove or correct the unrecognised UIRequiredDeviceCapabilities entry. Only Apple-documented values restrict "
     "available devices — unknown strings have no effect and create reviewer confusion."},
    {"deprecated", "uiwebview",
     "Replace all UIWebView instances with WKWebView. In Xcode: find references to UIWebView (Cmd+Shift+F), migrate "
     "to WKWebViewConfiguration + WKWebView. UIWebView is banned since iOS 12 — Apple's build pipeline rejects any "
     "binary containing its Objective-C class symbol."},
    {"privacy", "trackingDomainUndeclared",
     "In PrivacyInfo.xcprivacy, add the domain to the NSPrivacyTrackingDomains array. Apple requires every tracking "
     "endpoint to be explicitly declared when NSPrivacyTracking is true."},
    {"privacy", "privacyPolicyUrlMissing",
     "Set your Privacy Policy URL in App Store Connect → App Information → Privacy Policy URL. Optionally, also add "
     "NSPrivacyPolicyURL to Info.plist so the URL is visible in Settings. Required for any app that collects or "
     "tracks user data."},
    {"privacy", "requiredReasonMissing",
     "In PrivacyInfo.xcprivacy → NSPrivacyAccessedAPITypes, add a dictionary entry with the correct "
     "NSPrivacyAccessedAPIType key and at least one valid NSPrivacyAccessedAPITypeReasons code. Find the approved "
     "codes at: {docs}/documentation/bundleresources/privacy_manifest_files/describing_use_of_required_reason_api"},
    {"", "",
     "Open the linked Apple documentation, locate the required key or entitlement, and apply the minimal change — "
     "add the missing declaration, remove the offending value, or provide the required string."},
}};

// Several keywords are shorter than in the title and fix tables.
constexpr std::array<FixKindRule, 22> fixKindRules{{
    {"att", "usageDescriptionMissing", AppIssueFixKind::infoPlistATTUsageDescription},
    {"export", "", AppIssueFixKind::infoPlistEncryptionExport},
    {"ats", "", AppIssueFixKind::infoPlistATSReset},
    {"siwa", "", AppIssueFixKind::signInWithAppleEntitlement},
    {"scenes", "", AppIssueFixKind::sceneManifestPatch},
    {"i18n", "", AppIssueFixKind::localizationsExpand},
    {"minos", "", AppIssueFixKind::minimumOSBump},
    {"toolchain", "", AppIssueFixKind::generic},
    {"binary", "privateAPI", AppIssueFixKind::binaryPrivateAPI},
    {"binary", "debugSymbols", AppIssueFixKind::binaryDebugSymbols},
    {"binary", "deprecated", AppIssueFixKind::generic},
    {"privacy", "fingerprinting", AppIssueFixKind::fingerprintingRisk},
    {"modernapi", "", AppIssueFixKind::modernAPISuggestion},
    {"tracking", "idfaCallSite", AppIssueFixKind::infoPlistATTUsageDescription},
    {"privacy", "collectsData", AppIssueFixKind::privacyManifestDeepValidation},
    {"launch", "", AppIssueFixKind::generic},
    {"capabilities", "", AppIssueFixKind::generic},
    {"deprecated", "uiwebview", AppIssueFixKind::uiwebviewDeprecation},
    {"privacy", "trackingDomain", AppIssueFixKind::trackingDomainUndeclared},
    {"privacy", "privacyPolicy", AppIssueFixKind::privacyPolicyUrlMissing},
    {"privacy", "requiredReason", AppIssueFixKind::privacyManifestDeepValidation},
    {"entitlements", "provisioning", AppIssueFixKind::mobileprovisionMismatch},
}};

// Prompt ids; a finding no row matches uses its issue id.
constexpr std::array<Rule, 16> promptRules{{
    {"ats", "", "ats.allowArbitraryLoads"},
    {"siwa", "", "siwa.signInWithAppleRequired"},
    {"export", "", "export.ITSAppUsesNonExemptEncryption"},
    {"deprecated", "uiwebview", "deprecated.uiwebview"},
    {"tracking", "idfaCallSite", "tracking.idfaCallSiteUndeclared"},
    {"tracking", "", "tracking.attUsageDescriptionMissing"},
    {"launch", "", "launch.screenMissing"},
    {"capabilities", "", "capabilities.unknownRequirements"},
    {"binary", "privateAPI", "binary.privateAPIDetected"},
    {"binary", "debugSymbols", "binary.debugSymbolsLeaked"},
    {"binary", "", "binary.deprecatedModernAPIs"},
    {"modernapi", "appIntents", "modernapi.appIntentsMissing"},
    {"modernapi", "", "modernapi.liveActivitiesMissing"},
    {"privacy", "trackingDomain", "privacy.trackingDomainUndeclared"},
    {"privacy", "privacyPolicy", "privacy.privacyPolicyUrlMissing"},
    {"privacy", "requiredReason", "privacy.requiredReasonMissing"},
}};

// Ready-to-paste patches; the "siwa" one goes into the .entitlements file.
constexpr std::array<Rule, 4> patchRules{{
    {"ats", "",
     "<!-- Replace the existing NSAppTransportSecurity dict with this minimal, App-Review-friendly version -->\n"
     "<key>NSAppTransportSecurity</key>\n"
     "<dict>\n"
     "    <key>NSAllowsArbitraryLoadsInWebContent</key>\n"
     "    <true/>\n"
     "</dict>"},
    {"export", "",
     "<!-- Add inside <dict> of Info.plist (set to <true/> only if your app uses non-exempt encryption) -->\n"
     "<key>ITSAppUsesNonExemptEncryption</key>\n"
     "<false/>"},
    {"siwa", "",
     "<!-- Add inside <dict> of <App>.entitlements -->\n"
     "<key>com.apple.developer.applesignin</key>\n"
     "<array>\n"
     "    <string>Default</string>\n"
     "</array>"},
    {"scenes", "",
     "<!-- Add inside <dict> of Info.plist (iOS 13+ apps that use scenes) -->\n"
     "<key>UIApplicationSceneManifest</key>\n"
     "<dict>\n"
     "    <key>UIApplicationSupportsMultipleScenes</key>\n"
     "    <true/>\n"
     "    <key>UISceneConfigurations</key>\n"
     "    <dict>\n"
     "        <key>UIWindowSceneSessionRoleApplication</key>\n"
     "        <array>\n"
     "            <dict>\n"
     "                <key>UISceneClassName</key>\n"
     "                <string>UIWindowScene</string>\n"
     "                <key>UISceneConfigurationName</key>\n"
     "                <string>Default Configuration</string>\n"
     "                <key>UISceneDelegateClassName</key>\n"
     "                <string>$(PRODUCT_MODULE_NAME).SceneDelegate</string>\n"
     "            </dict>\n"
     "        </array>\n"
     "    </dict>\n"
     "</dict>"},
}};

// Icon titles and fixes by keyword in the icon check's own id; the last row
// has no keyword and takes the icon check's message as title.
struct IconRule {
    // Looked for anywhere in the icon id, except "size.missing.", which has to be at its start.
    std::string_view keyword;
    // Empty only in the last row, where the message takes its place. The "size.missing." title
    // ends in a space because iconTitle appends the size label straight to it.
    std::string_view title;
    // Used both as the English fix and, for icons without keys of their own, as the key of the fix
    // text.
    std::string_view fix;
};

// The order runs from specific to general. "tintable.missing" contains "missing" too, so the
// tintable row has to come first. An id such as "size.missing.120×120_(iPhone_@2x)" contains both
// "missing" and "size", and would be reported as a marketing icon problem if its own row stood
// lower. "marketing.missing" fits none of the first three rows and reaches the plain "missing"
// row.
constexpr std::array<IconRule, 6> iconRules{{
    {"alpha", "Marketing icon contains an alpha channel",
     "Re-export the 1024×1024 marketing icon as a flat RGB PNG (no transparency). App Review rejects icons with an "
     "alpha channel."},
    {"tintable", "Tintable / dark icon variant is missing",
     "Add a tintable / single-color icon variant for current Liquid Glass icon appearances."},
    // A required size other than the marketing icon: the title names it.
    {"size.missing.", "Required icon size missing: ", "Add the missing icon size to your asset catalog’s App Icon set."},
    {"missing", "Marketing icon is missing",
     "Add a 1024×1024 marketing icon to your asset catalog (App Icon → 1024×1024)."},
    {"size", "Marketing icon is the wrong size",
     "Provide the 1024×1024 marketing icon at the exact required dimensions."},
    {"", "", "Open the App Icon set in your asset catalog and follow Apple's icon guidelines."},
}};

// Must stay equal to the keyword of the matching row in iconRules: iconRule and iconTitle
// recognise that row by comparing its keyword with this value, and iconSizeLabel cuts the id by
// this length.
constexpr std::string_view sizeMissingPrefix = "size.missing.";

// Icon checks whose issue texts have keys of their own.
constexpr std::array<std::string_view, 4> iconIDsWithOwnTexts{"marketing.missing", "marketing.alpha",
                                                              "tintable.missing", "catalog.missing"};

// Readiness ids whose last part is the subject of the sentence.
constexpr std::string_view atsExceptionPrefix = "ats.exception.";
// The closing dot belongs to the prefix, so what is left after cutting is the bare locale:
// "i18n.missingLproj.fr" gives "fr".
constexpr std::string_view missingLprojPrefix = "i18n.missingLproj.";
// Leaves the mode name: "bgmodes.unused.audio" gives "audio".
constexpr std::string_view unusedModePrefix = "bgmodes.unused.";
// Only tested, never cut off: extension findings get general texts that name no subject.
constexpr std::string_view extensionsPrefix = "extensions.";

// An empty part is found in every text, at position 0. iconRule relies on this to let its last row
// match whatever id is left.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The first row whose group is equal and whose keyword (if any) the id holds;
// a row with an empty group matches anything.
template <typename Row>
const Row* firstMatch(std::span<const Row> rows, std::string_view id, std::string_view group)
{
    // Both tests only rule a row out, so a row with an empty group and an empty keyword passes
    // them for any finding. The pointer returned leads into the caller's table and not into a
    // copy. Callers name the row type, as in firstMatch<Rule>, because it cannot be deduced from a
    // std::array passed where a span is expected.
    for (const auto& row : rows) {
        if (!row.group.empty() && row.group != group) {
            continue;
        }
        if (!row.keyword.empty() && !contains(id, row.keyword)) {
            continue;
        }
        return &row;
    }
    // Reached only by tables without a catch-all row. For titles, fix kinds and prompts this is a
    // normal outcome, and each caller has its own answer to it.
    return nullptr;
}

// Changes the text in place and leaves it alone when the marker is absent. The marker must not be
// empty, because an empty one is found at every position.
void replaceAll(std::string& text, std::string_view marker, std::string_view value)
{
    // The search resumes after the inserted value, not at its start. A value that itself held the
    // marker would otherwise be replaced again without end.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
}

// Works on a copy, since the table texts are constant. A text without markers comes back
// unchanged, which the comparison with the general fix in setReadinessTexts depends on.
std::string withSiteAddresses(std::string_view text)
{
    std::string out(text);
    replaceAll(out, "{docs}", AppleDeveloperSite::url(""));
    replaceAll(out, "{host}", AppleDeveloperSite::host);
    return out;
}

// Gives the scale the issue list uses, where a checker's error becomes critical. readinessIssue
// may lower the result afterwards.
AppIssueSeverity mapped(ReadinessSeverity severity)
{
    switch (severity) {
    case ReadinessSeverity::error: return AppIssueSeverity::critical;
    case ReadinessSeverity::warning: return AppIssueSeverity::warning;
    case ReadinessSeverity::info: return AppIssueSeverity::info;
    }
    // Covers a value none of the cases names, which an enum can hold after a cast from a number.
    // Such a finding is shown as info, the lowest level, and is not dropped.
    return AppIssueSeverity::info;
}

// The icon check has its own severity enum, so it needs its own overload. The two must keep the
// same mapping for icon and readiness issues to rank alike in one list.
AppIssueSeverity mapped(IconIssueSeverity severity)
{
    switch (severity) {
    case IconIssueSeverity::error: return AppIssueSeverity::critical;
    case IconIssueSeverity::warning: return AppIssueSeverity::warning;
    case IconIssueSeverity::info: return AppIssueSeverity::info;
    }
    // As in the other overload, a value outside the cases falls to info.
    return AppIssueSeverity::info;
}

// Returns a reference into the constant table, so it may be kept and its fields read at any time.
// Callers tell the last row by its empty keyword and then use the icon's message as the title.
const IconRule& iconRule(std::string_view iconID)
{
    for (const auto& row : iconRules) {
        // The size row needs the stricter test because iconSizeLabel later removes the prefix by
        // length. An id with "size.missing." in its middle would lose the wrong characters. It
        // falls through to the plain "missing" row.
        const bool matches = row.keyword == sizeMissingPrefix ? iconID.starts_with(row.keyword)
                                                              : contains(iconID, row.keyword);
        if (matches) {
            return row;
        }
    }
    // The last row matches any id by its empty keyword, so the loop returns before this point as
    // long as that row exists. It is also the answer if the row ever gets a keyword.
    return iconRules.back();
}

// The size label of an icon id ("120×120 (iPhone @2x)"), written with spaces.
std::string iconSizeLabel(std::string_view iconID)
{
    // The id must begin with the prefix. substr throws std::out_of_range for an id shorter than
    // the prefix's 13 characters, and a longer one without the prefix would lose part of its name.
    // Both callers check the prefix first.
    std::string label(iconID.substr(sizeMissingPrefix.size()));
    std::ranges::replace(label, '_', ' ');
    return label;
}

// The keyed texts of an icon issue. They can word a text more precisely than
// the English sentence the issue keeps (the size the id names, the asset
// catalog rather than the marketing icon).
void setIconTexts(AppIssue& issue, const IconIssue& icon)
{
    // Three kinds of id are told apart here and handled in the same order for title, why and fix:
    // ids with keys of their own, missing sizes, and the rest. The rule is only needed for the
    // rest, though it is looked up for all.
    const auto& rule = iconRule(icon.id);
    // Exact comparison, unlike the keyword search of iconRule. "catalog.missing" shows the
    // difference: by keyword it falls in the marketing icon row, while its own keys can speak of
    // the asset catalog.
    const bool ownTexts = std::ranges::find(iconIDsWithOwnTexts, icon.id) != iconIDsWithOwnTexts.end();
    const bool sizeMissing = std::string_view(icon.id).starts_with(sizeMissingPrefix);
    // For "marketing.alpha" the base is "issue.icon.marketing.alpha", and ".title", ".why" and
    // ".fix" are added to it. An id added to iconIDsWithOwnTexts therefore needs all three keys.
    const std::string ownKey = "issue.icon." + icon.id;
    if (ownTexts) {
        issue.titleText = IssueText(ownKey + ".title");
        issue.whyText = IssueText(ownKey + ".why");
    }
    else if (sizeMissing) {
        // The label is passed as an argument and not joined to the sentence, so a translation can
        // place it where its grammar wants it. The English title from iconTitle simply puts it at
        // the end.
        issue.titleText = IssueText("issue.tpl.icon.sizeMissing.title", {iconSizeLabel(icon.id)});
        issue.whyText = IssueText("issue.tpl.icon.sizeMissing.why", {iconSizeLabel(icon.id)});
    }
    else {
        // With the last row there is no title to use, so the message serves as both title and why.
        // The other rows keep their table sentence as title and the message as why.
        issue.titleText = rule.keyword.empty() ? tableText(icon.message) : IssueText(std::string(rule.title));
        issue.whyText = tableText(icon.message);
    }
    // Warning and info share the second key, just as iconIssue gives both the same English impact.
    issue.impactText = IssueText(icon.severity == IconIssueSeverity::error ? "issue.icon.impact.rejects"
                                                                          : "issue.icon.impact.reviewFriction");
    if (ownTexts) {
        issue.fixText = IssueText(ownKey + ".fix");
    }
    else if (sizeMissing) {
        // Takes no size, because the advice to add the missing icon is the same for each one.
        issue.fixText = IssueText("issue.tpl.icon.sizeMissing.fix");
    }
    else if (rule.keyword.empty()) {
        // Only the last row gets here, and it has a named key where the other rows use their
        // English sentence as key.
        issue.fixText = IssueText("issue.icon.generic.fix");
    }
    else {
        issue.fixText = IssueText(std::string(rule.fix));
    }
}

// The keyed texts of a readiness issue whose English texts are set: the
// catalog's own sentences are their own keys, the checker's message brings
// its key along. A message read from an older file has none; for the ids
// that name their subject the sentence is built from the id, else the
// message is shown as it stands.
void setReadinessTexts(AppIssue& issue, const ReadinessFinding& finding, std::string_view group)
{
    // The issue's id is used and not the finding's, because it is certain to carry the group in
    // front. A finding "missingLproj.fr" in group "i18n" is recognised this way as well as one
    // already named "i18n.missingLproj.fr". The view points into issue.id, which must not change
    // while this method runs.
    const std::string_view id = issue.id;
    const auto subjectOf = [id](std::string_view prefix) -> std::optional<std::string> {
        if (id.starts_with(prefix)) {
            // Everything after the prefix is kept, further dots included, so a domain with several
            // parts stays whole. The result is an owned string and does not depend on the view.
            return std::string(id.substr(prefix.size()));
        }
        return std::nullopt;
    };
    // Its presence marks a finding about one excepted domain and steers the title, impact and fix
    // below, besides the message.
    const auto atsDomain = subjectOf(atsExceptionPrefix);
    const bool extension = id.starts_with(extensionsPrefix);

    // Worked out before the title because both the title and the why may need it. A key the
    // checker supplied wins over a sentence built from the id.
    std::optional<IssueText> message = finding.messageText;
    if (!message) {
        if (atsDomain) {
            message = IssueText("issue.tpl.ats.exception.why", {*atsDomain});
        }
        else if (const auto locale = subjectOf(missingLprojPrefix)) {
            message = IssueText("issue.tpl.i18n.missingLproj.why", {*locale});
        }
        else if (const auto mode = subjectOf(unusedModePrefix)) {
            message = IssueText("issue.tpl.bgmodes.unused.why", {*mode});
        }
        else {
            // Last resort for ids that name no subject; only the message itself is left to show.
            message = tableText(finding.message);
        }
    }

    if (atsDomain) {
        // Tested before the title table. readinessTitle finds no row for such an id unless it also
        // contains "allowArbitraryLoads", so the English title is normally the whole message,
        // while this key gives a short one naming the domain.
        issue.titleText = IssueText("issue.tpl.ats.exception.title", {*atsDomain});
    }
    else if (extension) {
        // The title table has a row for "extensions" too, so this test must precede the lookup for
        // the named key to be used.
        issue.titleText = IssueText("issue.extensions.generic.title");
    }
    else if (firstMatch<Rule>(titleRules, finding.id, group)) {
        // The lookup repeats the one in readinessTitle with the same finding id and group, and so
        // tells whether issue.title came from the table. Only then is the title a key; otherwise
        // it is the checker's message and needs the key worked out above.
        issue.titleText = IssueText(issue.title);
    }
    else {
        issue.titleText = message;
    }

    // The text is compared, not just the id, because the impact depends on severity. An extension
    // finding that is an error carries the general rejection sentence, and the key for the milder
    // text would contradict it.
    if (extension && issue.impact == extensionsImpact) {
        issue.impactText = IssueText("issue.extensions.generic.impact");
    }
    else if (atsDomain && issue.impact == atsWarningImpact) {
        // Holds for warnings only. An excepted domain reported as an error keeps the stronger
        // "ats" sentence, which is its own key.
        issue.impactText = IssueText("issue.ats.exception.impact");
    }
    else {
        issue.impactText = IssueText(issue.impact);
    }

    // The why is unset when the title already is the message. Leaving its keyed text unset as well
    // keeps the same sentence from appearing twice.
    if (issue.why) {
        issue.whyText = message;
    }

    if (atsDomain) {
        // The English fix for such a finding is normally the general last row, since the "ats" row
        // asks for another keyword. The keyed text can name the domain and be more exact.
        issue.fixText = IssueText("issue.tpl.ats.exception.fix", {*atsDomain});
    }
    else if (extension && issue.fix == fixRules.back().text) {
        // Only the general advice is swapped for the extension wording. If fixRules later gains a
        // row for "extensions", its text will be used as the key instead.
        issue.fixText = IssueText("issue.extensions.generic.fix");
    }
    else {
        // The key is the sentence after the site addresses were filled in, not the table text with
        // its markers.
        issue.fixText = IssueText(issue.fix);
    }
}

}  // namespace

// Issues come out in a fixed order: icons, then Info.plist findings, then review extras, each in
// the order its checker reported them. Nothing is sorted or merged, so two checkers reporting the
// same id give two issues. Without readiness data the list is empty, and a check that did not run
// just adds nothing.
std::vector<AppIssue> readinessIssues(const ScanResult& result, const LocalizationBundle& in)
{
    std::vector<AppIssue> out;
    if (!result.appStoreReadiness) {
        return out;
    }
    const auto& readiness = *result.appStoreReadiness;
    if (readiness.iconCheck) {
        for (const auto& icon : readiness.iconCheck->issues) {
            out.push_back(iconIssue(icon, result, in));
        }
    }
    if (readiness.plistCompliance) {
        for (const auto& finding : readiness.plistCompliance->findings) {
            out.push_back(readinessIssue(finding, result, in));
        }
    }
    if (readiness.reviewExtras) {
        for (const auto& finding : readiness.reviewExtras->findings) {
            out.push_back(readinessIssue(finding, result, in));
        }
    }
    return out;
}

AppIssue iconIssue(const IconIssue& icon, const ScanResult&, const LocalizationBundle&)
{
    AppIssue issue;
    // The icon check's ids carry no group, so one is put in front: "marketing.alpha" becomes
    // "icon.marketing.alpha". The table lookups and text keys still use the id without it.
    issue.id = "icon." + icon.id;
    issue.severity = mapped(icon.severity);
    issue.category = AppIssueCategory::icon;
    issue.title = iconTitle(icon);
    issue.impact = icon.severity == IconIssueSeverity::error ? "App Store rejection at App Review."
                                                             : "Likely 'Information Needed' on submission.";
    // Set even when the title is the same message, unlike in readinessIssue.
    issue.why = icon.message;
    issue.fix = iconFix(icon);
    if (icon.docURL) {
        issue.docURL = documentationURL(*icon.docURL);
    }
    issue.fixKind = AppIssueFixKind::iconMarketingFix;
    // Reads the icon and not the English fields, so it does not depend on those being filled in.
    // It only adds the keyed texts.
    setIconTexts(issue, icon);
    return issue;
}

// Gives the English title. For "size.missing.120×120_(iPhone_@2x)" that is "Required icon size
// missing: 120×120 (iPhone @2x)".
std::string iconTitle(const IconIssue& icon)
{
    const auto& rule = iconRule(icon.id);
    if (rule.keyword.empty()) {
        return icon.message;
    }
    if (rule.keyword == sizeMissingPrefix) {
        return std::string(rule.title) + iconSizeLabel(icon.id);
    }
    return std::string(rule.title);
}

// The icon fixes hold no address markers, so unlike readinessFix the table text is returned as it
// stands.
std::string iconFix(const IconIssue& icon) { return std::string(iconRule(icon.id).fix); }

AppIssue readinessIssue(const ReadinessFinding& finding, const ScanResult& result, const LocalizationBundle& in)
{
    // A view into the finding, valid as long as the caller keeps the finding alive.
    const std::string_view group = finding.category;
    AppIssue issue;
    issue.severity = mapped(finding.severity);
    // Sign in with Apple and fingerprinting signals rest on heuristics and
    // exemptions: they never block on their own.
    if (issue.severity == AppIssueSeverity::critical && (group == "siwa" || contains(finding.id, "fingerprintingRisk"))) {
        // Only the issue's severity is lowered. A warning or info finding is left as it is, and
        // finding.severity stays untouched for the impact lookup below.
        issue.severity = AppIssueSeverity::warning;
    }
    // Must be set before the actions and the keyed texts, both of which read issue.id. The table
    // lookups for title, fix and fix kind take the finding's own id.
    issue.id = readinessIssueID(finding.id, group);
    issue.category = issueCategory(group);
    issue.title = readinessTitle(finding.id, group, finding.message);
    // When no title row matched, the title is the message itself and a why would only repeat it.
    // setReadinessTexts relies on the why being absent in that case.
    if (issue.title != finding.message) {
        issue.why = finding.message;
    }
    // The checker's severity is passed on purpose. The "siwa" sentence about Guideline 4.8 is an
    // error row, and with the lowered severity it would give way to the general warning text.
    issue.impact = readinessImpact(finding.severity, group);
    issue.fix = readinessFix(finding.id, group);
    if (finding.docURL) {
        issue.docURL = documentationURL(*finding.docURL);
    }
    issue.actions = readinessActions(issue.id, group, result, in);
    issue.fixKind = readinessFixKind(finding.id, group);
    // Comes after the English texts because it compares and copies the id, title, why, impact and
    // fix set above. Run earlier, it would make keys from empty strings.
    setReadinessTexts(issue, finding, group);
    return issue;
}

// An unknown group is not an error, so a new checker group shows up under other until it gets a
// row.
AppIssueCategory issueCategory(std::string_view group)
{
    for (const auto& row : categoryRules) {
        if (row.group == group) {
            return row.category;
        }
    }
    return AppIssueCategory::other;
}

// Makes sure the id starts with its group exactly once. With group "ats",
// "ats.allowArbitraryLoads" is kept and "allowArbitraryLoads" becomes "ats.allowArbitraryLoads".
std::string readinessIssueID(std::string_view findingID, std::string_view group)
{
    // The dot must follow the group, so "atsfoo" does not count as prefixed and becomes
    // "ats.atsfoo". The size test comes first because it makes reading the character after the
    // group valid; an id equal to the group has none.
    if (findingID.size() > group.size() && findingID.starts_with(group) && findingID[group.size()] == '.') {
        return std::string(findingID);
    }
    std::string id(group);
    id += '.';
    id += findingID;
    return id;
}

std::string readinessTitle(std::string_view findingID, std::string_view group, std::string_view message)
{
    if (const auto* row = firstMatch<Rule>(titleRules, findingID, group)) {
        return std::string(row->text);
    }
    // The caller detects this case by comparing the title with the message, so the message must be
    // returned unaltered.
    return std::string(message);
}

// Has its own loop because a severity must match as well. The empty group is accepted only within
// the same severity, so an error never gets a warning's general text.
std::string readinessImpact(ReadinessSeverity severity, std::string_view group)
{
    for (const auto& row : impactRules) {
        if (row.severity == severity && (row.group.empty() || row.group == group)) {
            return std::string(row.text);
        }
    }
    // Each severity named in the table has a row with an empty group, so this is reached only for
    // a value outside those.
    return std::string(impactRules.back().text);
}

std::string readinessFix(std::string_view findingID, std::string_view group)
{
    const auto* row = firstMatch<Rule>(fixRules, findingID, group);
    // The catch-all row makes a match certain as the table stands. The fallback gives the same
    // text and keeps the pointer from being read as null if that row is ever given a group.
    return withSiteAddresses(row ? row->text : fixRules.back().text);
}

// An empty result differs from generic: it means no row names a fix kind. That happens for
// "bgmodes" and "ipad" findings, and for entitlement findings whose id lacks "provisioning".
std::optional<AppIssueFixKind> readinessFixKind(std::string_view findingID, std::string_view group)
{
    if (const auto* row = firstMatch<FixKindRule>(fixKindRules, findingID, group)) {
        return row->fixKind;
    }
    return std::nullopt;
}

// Gives a ready-made patch first, if the group has one, and then a prompt, so the list is never
// empty. The caller passes the full issue id, which also names the prompt when no row does.
std::vector<AppIssueAction> readinessActions(std::string_view issueID, std::string_view group,
                                             const ScanResult& result, const LocalizationBundle& in)
{
    std::vector<AppIssueAction> actions;
    for (const auto& row : patchRules) {
        // The group alone decides, so an "ats" finding about a single domain gets the same patch
        // as one about arbitrary loads. The loop stops after one patch.
        if (row.group == group) {
            actions.push_back(plistPatchAction(std::string(row.text), in));
            break;
        }
    }
    // The rows with keywords stand before the general ones of their group: a "tracking" id with
    // "idfaCallSite" gets its own prompt and the rest share the other. "privacy" has no general
    // row, so "privacy.fingerprintingRisk" finds none and its own id is used.
    const auto* prompt = firstMatch<Rule>(promptRules, issueID, group);
    actions.push_back(promptAction(prompt ? prompt->text : issueID, std::nullopt, result, PromptLabel::fixPrompt, in));
    return actions;
}

}  // namespace quorvane::AppIssueCatalog
