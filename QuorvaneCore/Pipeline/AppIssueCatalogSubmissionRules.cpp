// Usage-description, accessibility, binary-size and App Store Connect
// checklist issues, and the checklist lines themselves.

#include "QuorvaneCore/Model/AppleDeveloperSite.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/UsageDescriptionPatch.hpp"

#include <algorithm>
#include <array>

namespace quorvane::AppIssueCatalog {
namespace {

namespace L = LocalizedString;
namespace Site = AppleDeveloperSite;

// One row of the lookup table. The label is both the display fallback and the source of the
// "usage.feature." text key built in usageIssue, so changing a label also changes the key that is
// looked up. The views point at string literals and stay valid for the whole run.
struct UsageKey {
    std::string_view key;
    std::string_view label;  // empty: the key is its own label
};

// Search order of the key lookup.
constexpr std::array<UsageKey, 19> usageKeys{{
    {"NSCameraUsageDescription", "Camera"},
    {"NSMicrophoneUsageDescription", "Microphone"},
    {"NSPhotoLibraryUsageDescription", "Photo Library"},
    {"NSPhotoLibraryAddUsageDescription", ""},
    {"NSLocationWhenInUseUsageDescription", "Location"},
    {"NSLocationAlwaysAndWhenInUseUsageDescription", "Location"},
    {"NSLocationAlwaysUsageDescription", ""},
    {"NSContactsUsageDescription", "Contacts"},
    {"NSCalendarsUsageDescription", "Calendars"},
    {"NSRemindersUsageDescription", "Reminders"},
    {"NSAppleMusicUsageDescription", "Apple Music"},
    {"NSSpeechRecognitionUsageDescription", "Speech Recognition"},
    {"NSBluetoothAlwaysUsageDescription", "Bluetooth"},
    {"NSBluetoothPeripheralUsageDescription", ""},
    {"NSHealthShareUsageDescription", "HealthKit"},
    {"NSHealthUpdateUsageDescription", "HealthKit"},
    {"NSMotionUsageDescription", "Motion / Pedometer"},
    {"NSUserTrackingUsageDescription", "Tracking (ATT)"},
    {"NFCReaderUsageDescription", "NFC"},
}};

constexpr std::string_view usageDocPath = "/documentation/bundleresources/information_property_list/protected_resources";
constexpr std::string_view accessibilityDocPath = "/videos/play/wwdc2025/224/";
constexpr std::string_view buildSizeDocPath = "/help/app-store-connect/reference/maximum-build-file-sizes";
constexpr std::string_view textSizeDocPath = "/help/app-store-connect/reference/app-uploads/maximum-build-file-sizes";
constexpr std::string_view checklistDocPath = "/help/app-store-connect/manage-app-information/";

// The limits are in binary units: 209,715,200, 4,294,967,296 and 524,288,000 bytes. The LL suffix
// makes the products 64-bit; the 4 GB one would overflow a 32-bit int.
constexpr std::int64_t mainBinaryLimit = 200LL * 1024 * 1024;
constexpr std::int64_t bundleLimit = 4LL * 1024 * 1024 * 1024;
constexpr std::int64_t textSegmentLimit = 500LL * 1024 * 1024;

// Lower-cased parts of SDK names that mark in-app purchase code.
constexpr std::array<std::string_view, 5> purchaseMarkers{"storekit", "revenuecat", "purchas", "adapty", "glassfy"};

// Turns a label into part of a text key: with '_' as the replacement, "Photo Library" becomes
// "Photo_Library". Only spaces change, so "Motion / Pedometer" keeps its slash and becomes
// "Motion_/_Pedometer".
std::string spaced(std::string text, char replacement)
{
    std::ranges::replace(text, ' ', replacement);
    return text;
}

// Plain ASCII ranges, so the answer does not depend on the locale. Dots, quotes, spaces and the
// bytes of non-ASCII characters all end a key.
bool isKeyCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The leftmost word that ends in "UsageDescription" and has something before it.
std::optional<std::string> firstUsageKeyWord(std::string_view text)
{
    // Finds the suffix first and then widens to the left. In "Missing NSCameraUsageDescription"
    // the suffix starts at 16 and ends at 32, the walk back stops at 8, and the 24 characters
    // between 8 and 32 are the key.
    constexpr std::string_view suffix = "UsageDescription";
    for (auto at = text.find(suffix); at != std::string_view::npos; at = text.find(suffix, at + 1)) {
        const auto end = at + suffix.size();
        // The suffix must end its word. "NSCameraUsageDescriptionKey" is passed over here and left
        // to the table search in usageDescriptionKey.
        if (end < text.size() && isKeyCharacter(text[end])) {
            continue;
        }
        auto begin = at;
        // Testing begin > 0 first keeps the read of text[begin - 1] inside the view when the key
        // opens the text.
        while (begin > 0 && isKeyCharacter(text[begin - 1])) {
            --begin;
        }
        // A bare "UsageDescription" names no key, so the search goes on to the next occurrence
        // instead of giving up.
        if (begin < at) {
            return std::string(text.substr(begin, end - begin));
        }
    }
    return std::nullopt;
}

// Builds the issue for one gap message. Key, label and kind are all derived from the text of the
// message, so a change in the wording of the gaps can change the id, the severity and the texts.
AppIssue usageIssue(std::string_view gap, const LocalizationBundle& in)
{
    // A message in which no key is found stands in for the key itself. It is then also the label,
    // because usageDescriptionLabel returns unknown keys unchanged.
    const std::string key = usageDescriptionKey(gap).value_or(std::string(gap));
    const std::string label = usageDescriptionLabel(key);
    const UsageGapKind kind = usageGapKind(gap);

    AppIssue issue;
    // The id is made from key and kind only, so two gaps that agree in both get the same id,
    // however their messages differ.
    issue.id = "usage." + idComponent(key) + "." + std::string(usageGapKindWord(kind));
    issue.category = AppIssueCategory::usageDescription;
    issue.docURL = Site::url(usageDocPath);
    issue.actions.push_back(plistPatchAction(usageDescriptionPatch(key), in));
    issue.fixKind = AppIssueFixKind::infoPlistUsageDescription;
    // The feature's name is shown in the interface language where the table
    // has it ("Camera"), else as the catalog names it.
    const std::string featureKey = "usage.feature." + spaced(label, '_');
    // The label "Photo Library" is looked up as "usage.feature.Photo_Library". The test of the
    // table comes first so that a label without an entry is passed on as plain text and not as a
    // key that leads nowhere.
    const IssueTextArgument feature =
        tableText(featureKey) ? IssueTextArgument::key(featureKey) : IssueTextArgument(label);
    // The kind sets severity, confidence and texts together. There is no default branch, so a new
    // kind needs its own case here or the issue keeps its initial values and has no texts.
    switch (kind) {
    case UsageGapKind::missing:
        // Missing is also what usageGapKind answers for wording it does not recognise, and the
        // finding is marked heuristic.
        issue.severity = AppIssueSeverity::warning;
        issue.confidence = IssueConfidence::heuristic;
        setTexts(issue, IssueText("issue.tpl.usage.missing.title", {feature}),
                 IssueText("issue.tpl.usage.missing.impact", {feature, key}),
                 IssueText("issue.tpl.usage.missing.why", {feature, key}),
                 IssueText("issue.tpl.usage.missing.fix", {key}));
        break;
    case UsageGapKind::empty:
        issue.severity = AppIssueSeverity::warning;
        issue.confidence = IssueConfidence::confirmed;
        setTexts(issue, IssueText("issue.tpl.usage.empty.title", {feature}),
                 IssueText("issue.tpl.usage.empty.impact", {key}), IssueText("issue.tpl.usage.empty.why", {key}),
                 IssueText("issue.tpl.usage.empty.fix", {key}));
        break;
    case UsageGapKind::placeholder:
        // The one kind that is only informational: a description is present, and what is in doubt
        // is its wording.
        issue.severity = AppIssueSeverity::info;
        issue.confidence = IssueConfidence::heuristic;
        setTexts(issue, IssueText("issue.tpl.usage.placeholder.title", {feature}),
                 IssueText("issue.tpl.usage.placeholder.impact", {key}), IssueText("issue.tpl.usage.placeholder.why"),
                 IssueText("issue.tpl.usage.placeholder.fix", {key}));
        break;
    }
    return issue;
}

// Shared frame of the size findings. It sets no rejection code and leaves the confidence at its
// initial value; a caller that needs either sets it on the returned issue.
AppIssue sizeIssue(std::string id, AppIssueSeverity severity, IssueText title, IssueText impact, IssueText why,
                   IssueText fix, std::string_view docPath)
{
    AppIssue issue;
    issue.id = std::move(id);
    issue.severity = severity;
    issue.category = AppIssueCategory::binarySize;
    setTexts(issue, std::move(title), std::move(impact), std::move(why), std::move(fix));
    issue.docURL = Site::url(docPath);
    issue.fixKind = AppIssueFixKind::generic;
    return issue;
}

}  // namespace

// ---- Usage descriptions ----

std::vector<std::string_view> knownUsageDescriptionKeys()
{
    // In table order. The views refer to the static table, so they remain valid after the vector
    // is gone.
    std::vector<std::string_view> keys;
    for (const auto& row : usageKeys) {
        keys.push_back(row.key);
    }
    return keys;
}

// Tries the whole-word search first, which also finds keys the table does not list:
// "NSFaceIDUsageDescription" is returned as it stands. The table is the second resort, for a known
// key that runs on into further key characters.
std::optional<std::string> usageDescriptionKey(std::string_view gapText)
{
    if (auto word = firstUsageKeyWord(gapText)) {
        return word;
    }
    // Here the order of the rows decides, not the position in the text: if two known keys occur,
    // the one listed earlier wins.
    for (const auto& row : usageKeys) {
        if (gapText.find(row.key) != std::string_view::npos) {
            return std::string(row.key);
        }
    }
    return std::nullopt;
}

// Needs the exact key, unlike the search above. An unknown key comes back unchanged, so the result
// is empty only for an empty key.
std::string usageDescriptionLabel(std::string_view key)
{
    for (const auto& row : usageKeys) {
        if (row.key == key) {
            return std::string(row.label.empty() ? row.key : row.label);
        }
    }
    return std::string(key);
}

// Sorts a gap by phrases in its message. The text is lower-cased first, so the phrases compared
// here must be written in lower case.
UsageGapKind usageGapKind(std::string_view gapText)
{
    const auto lower = text::lowercased(gapText);
    // Tested before the placeholder phrases, so a message that says both "is empty" and
    // "placeholder" counts as empty.
    if (lower.find("is empty") != std::string::npos) {
        return UsageGapKind::empty;
    }
    if (lower.find("looks too generic") != std::string::npos || lower.find("placeholder") != std::string::npos) {
        return UsageGapKind::placeholder;
    }
    return UsageGapKind::missing;
}

// These words become the last part of the issue id, so renaming one changes the ids of the
// findings of that kind.
std::string_view usageGapKindWord(UsageGapKind kind)
{
    switch (kind) {
    case UsageGapKind::missing: return "missing";
    case UsageGapKind::empty: return "empty";
    case UsageGapKind::placeholder: return "placeholder";
    }
    // Reached only by a value outside the enumeration; without it such a value would run off the
    // end of the function.
    return "missing";
}

std::vector<AppIssue> usageDescriptionIssues(const ScanResult& result, const LocalizationBundle& in)
{
    std::vector<AppIssue> out;
    // No readiness result means that there is nothing to report from, which is not the same as a
    // build without gaps; both give an empty list.
    if (!result.appStoreReadiness) {
        return out;
    }
    // One issue per gap, in the order of the gaps. Repeated gaps are not merged here.
    for (const auto& gap : result.appStoreReadiness->usageDescriptionGaps) {
        out.push_back(usageIssue(gap, in));
    }
    return out;
}

// ---- Accessibility ----

std::vector<AppIssue> accessibilityIssues(const ScanResult& result, const LocalizationBundle&)
{
    // ComplianceScanner leaves the labels unset when the scan options exclude them, so such a scan
    // gets no issue. The presence test must come first, as the second half dereferences the
    // optional.
    if (!result.accessibilityNutritionLabels || !result.accessibilityNutritionLabels->needsAttention()) {
        return {};
    }
    AppIssue issue;
    issue.id = "accessibility.nutritionLabelsAttention";
    issue.severity = AppIssueSeverity::warning;
    issue.category = AppIssueCategory::accessibility;
    setTexts(issue, IssueText("Accessibility Nutrition Labels need attention"),
             IssueText("Apple recommends declaring accessibility features on App Store Connect — incomplete labels "
                       "reduce discoverability for users who rely on accessibility filters."),
             IssueText("Quorvane detected accessibility-related signals that suggest missing or incomplete coverage "
                       "in your declared Accessibility Nutrition Labels."),
             IssueText("Open App Store Connect → your app → Accessibility Nutrition Labels and review the "
                       "recommendations."));
    issue.docURL = Site::url(accessibilityDocPath);
    issue.fixKind = AppIssueFixKind::generic;
    return {std::move(issue)};
}

// ---- Size ----

std::vector<AppIssue> sizeIssues(const ScanResult& result, const LocalizationBundle&)
{
    std::vector<AppIssue> out;
    // Without bundle information no size is reported at all, the __TEXT size included.
    if (!result.appStoreBundleInfo) {
        return out;
    }
    const auto& bundle = *result.appStoreBundleInfo;
    // The sizes are optional, and an unknown one raises nothing. The comparison is strict:
    // 209,715,200 bytes pass, 209,715,201 are reported, and only as information.
    if (bundle.mainBinarySizeBytes && *bundle.mainBinarySizeBytes > mainBinaryLimit) {
        out.push_back(sizeIssue(
            "size.mainBinaryLarge", AppIssueSeverity::info, IssueText("Main binary is very large"),
            IssueText("Not an upload rejection for arm64-only builds. Cellular over-the-air install is gated at 200 MB "
                      "total bundle — large binaries hurt install conversion."),
            IssueText("issue.size.mainBinaryLarge.why", {IssueTextArgument::byteCount(*bundle.mainBinarySizeBytes)}),
            IssueText("Strip dead code (`-dead_strip`), enable LTO, move large resources to On-Demand Resources, audit "
                      "duplicated framework copies, and verify App Thinning slicing is effective."),
            buildSizeDocPath));
    }
    // Independent of the check above: a bundle over 4 GB with a main binary over 200 MB gives both
    // issues, the binary's first.
    if (bundle.appBundleSizeBytes && *bundle.appBundleSizeBytes > bundleLimit) {
        auto issue = sizeIssue(
            "size.bundleExceeds4GB", AppIssueSeverity::critical, IssueText("App bundle exceeds Apple's 4 GB limit"),
            IssueText("App Store Connect rejects the upload — 4 GB is the documented hard cap for the total app "
                      "bundle."),
            IssueText("issue.tpl.size.bundleExceeds4GB.why", {IssueTextArgument::byteCount(*bundle.appBundleSizeBytes)}),
            IssueText("Remove unused assets, move large media to On-Demand Resources or a CDN, and audit bundled "
                      "frameworks for duplication."),
            buildSizeDocPath);
        // Set after the fact because sizeIssue has no parameter for it.
        issue.appleRejectionCode = "ITMS-90473";
        out.push_back(std::move(issue));
    }
    // The value comes from the readiness result, not the bundle information, so both optionals are
    // tested before the size is read.
    if (result.appStoreReadiness && result.appStoreReadiness->executableTextSizeBytes &&
        *result.appStoreReadiness->executableTextSizeBytes > textSegmentLimit) {
        out.push_back(sizeIssue(
            "size.executableTextExceeds500MB", AppIssueSeverity::critical,
            IssueText("Executable __TEXT exceeds Apple's 500 MB limit"),
            IssueText("App Store Connect rejects the upload for iOS/iPadOS apps whose executable __TEXT total exceeds "
                      "the documented limit."),
            IssueText("issue.tpl.size.executableTextExceeds500MB.why",
                      {IssueTextArgument::byteCount(*result.appStoreReadiness->executableTextSizeBytes)}),
            IssueText("Reduce compiled code size: remove unused frameworks, enable dead-code stripping, split large "
                      "modules, and move resources out of the executable."),
            textSizeDocPath));
    }
    return out;
}

// ---- App Store Connect checklist ----

std::vector<std::string> appStoreConnectChecklist(const ScanResult& result, const LocalizationBundle& in)
{
    // Seven fixed lines open the list for every scan. The signals below only append notes, so the
    // result has 7 to 11 lines.
    std::vector<std::string> lines{
        L::preSubmitChecklistScreenshots(in),
        L::preSubmitChecklistDescriptionKeywords(in),
        L::preSubmitChecklistAgeRating(in),
        L::preSubmitChecklistPrivacyPolicyURL(in),
        L::preSubmitChecklistPrivacyNutritionLabels(in),
        L::preSubmitChecklistDSATraderStatus(in),
        L::preSubmitChecklistExportCompliance(in),
    };
    // Borrowed from the result, and null when either the readiness or its plist part is absent.
    // Each use below tests the pointer first.
    const PlistComplianceResult* compliance = result.appStoreReadiness && result.appStoreReadiness->plistCompliance
                                                  ? &*result.appStoreReadiness->plistCompliance
                                                  : nullptr;
    // Deliberately wide in effect: a single sensitive API or risky framework is enough, even when
    // there is no plist result.
    const bool trackingSignal = (compliance && compliance->attFrameworkLinked) || !result.sensitiveAPIs.empty() ||
                                !result.riskyFrameworks.empty() || !result.sensitiveAPIDetails.empty();
    // An app that declares nothing about encryption counts as no signal; only a declared true adds
    // the note.
    const bool encryptionSignal = compliance && compliance->usesNonExemptEncryptionDeclared.value_or(false);
    const bool loginSignal =
        compliance && (compliance->usesThirdPartyLogin || compliance->signInWithAppleEntitlementPresent);
    bool purchaseSignal = false;
    // The markers are matched anywhere in the lower-cased name: "RevenueCat" matches "revenuecat",
    // and "purchas" covers both "Purchases" and "Purchasing". One matching SDK settles the
    // question and ends the loop.
    for (const auto& sdk : result.thirdPartySDKInventory) {
        const auto name = text::lowercased(sdk.name);
        for (const auto marker : purchaseMarkers) {
            purchaseSignal = purchaseSignal || name.find(marker) != std::string::npos;
        }
        if (purchaseSignal) {
            break;
        }
    }
    // The notes follow in a fixed order, which matters because appStoreConnectChecklistIssue
    // numbers the lines by position.
    if (trackingSignal) {
        lines.push_back(L::preSubmitChecklistTrackingSignalNote(in));
    }
    if (encryptionSignal) {
        lines.push_back(L::preSubmitChecklistEncryptionSignalNote(in));
    }
    if (loginSignal) {
        lines.push_back(L::preSubmitChecklistLoginSignalNote(in));
    }
    if (purchaseSignal) {
        lines.push_back(L::preSubmitChecklistIAPSignalNote(in));
    }
    return lines;
}

std::vector<AppIssue> appStoreConnectChecklistIssue(const ScanResult& result, const LocalizationBundle& in)
{
    std::string numbered;
    const auto lines = appStoreConnectChecklist(result, in);
    // Numbers from 1 and puts the line break before each line but the first, so two lines "a" and
    // "b" give "1. a", a break and "2. b", with none at the end.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) {
            numbered += '\n';
        }
        numbered += std::to_string(i + 1) + ". " + lines[i];
    }
    // Made for every scan, whether or not a signal was seen. The signals change only the numbered
    // text that goes into the why.
    AppIssue issue;
    issue.id = "presubmit.appStoreConnectChecklist";
    issue.severity = AppIssueSeverity::info;
    issue.category = AppIssueCategory::other;
    // The checklist lines are already in the interface language of the scan.
    setTexts(issue, IssueText("App Store Connect submission checklist (verify manually)"),
             IssueText("No effect on this scan's verdict. These gates are not provable from the build alone — Apple "
                       "enforces them from App Store Connect metadata, and missing any of them still rejects the "
                       "submission or delays review."),
             IssueText("issue.tpl.presubmit.appStoreConnectChecklist.why", {numbered}),
             IssueText("Walk this list in App Store Connect before you press Submit for Review. Items called out "
                       "specifically were flagged because the static scan saw a matching signal in this build."));
    issue.docURL = Site::url(checklistDocPath);
    issue.fixKind = AppIssueFixKind::generic;
    issue.confidence = IssueConfidence::heuristic;
    return {std::move(issue)};
}

}  // namespace quorvane::AppIssueCatalog
