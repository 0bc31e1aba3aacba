// The ten content sections of the scan report.

#include "QuorvaneCore/Checkers/AccessibilityNutritionLabelsChecker.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace quorvane::ReportGenerator {

namespace L = LocalizedString;

namespace {

using text::joined;

// Escaping happens here or in label(), at the point where plain text enters the markup. Builders
// such as row() and sectionStart() paste their arguments unchanged, so text must pass through
// exactly once: skipped, a name containing < breaks the page; done twice, the reader sees entities
// as literal text.
std::string e(std::string_view text)
{
    return htmlEscaped(text);
}

// A label in the language given, escaped.
std::string label(std::string_view key, const LocalizationBundle& in)
{
    return htmlEscaped(L::text(in, key));
}

// Both cells must already be HTML. That lets readinessHTML put a whole nested list in the value
// cell, but it also means callers escape plain values themselves.
std::string row(std::string_view labelHTML, std::string_view valueHTML)
{
    return "<tr><td>" + std::string(labelHTML) + "</td><td>" + std::string(valueHTML) + "</td></tr>";
}

// Leaves the outer div open, so the caller has to append its body and then one closing div. The
// extra attributes are pasted straight after the class attribute and therefore need a leading
// space, as in issuesFirstHTML.
std::string sectionStart(std::string_view titleHTML, std::string_view extraAttributes = {})
{
    return "<div class=\"section\"" + std::string(extraAttributes) + "><div class=\"section-title\">" +
           std::string(titleHTML) + "</div>";
}

// The number goes after the translated text, so a label reading Risky Frameworks with a count of 3
// becomes "Risky Frameworks (3)". The result is HTML, ready for sectionStart().
std::string counted(std::string_view key, std::size_t count, const LocalizationBundle& in)
{
    return label(key, in) + " (" + std::to_string(count) + ")";
}

std::string badge(bool good, const LocalizationBundle& in)
{
    return good ? "<span class=\"badge badge-success\">" + label("Present", in) + "</span>"
                : "<span class=\"badge badge-danger\">" + label("Missing", in) + "</span>";
}

// Takes plain text and escapes each line itself, so callers must not pass escaped strings. The
// class name is pasted raw and should stay a fixed literal. An empty vector would still give an
// empty list element, which is why callers test for emptiness first.
std::string listItems(const std::vector<std::string>& lines, std::string_view itemClass)
{
    std::string h = "<ul class=\"list\">";
    for (const auto& line : lines) {
        h += "<li class=\"" + std::string(itemClass) + "\">" + e(line) + "</li>";
    }
    h += "</ul>";
    return h;
}

// The path is plain text, turned into a full address by the current report settings and then
// escaped for the attribute; the link text must already be HTML. The noopener value keeps the
// newly opened page from reaching back to the report through window.opener.
std::string appleLink(std::string_view path, std::string_view textHTML)
{
    return "<a href=\"" + e(ReportSettings::current().appleURL(path)) + "\" target=\"_blank\" rel=\"noopener\">" +
           std::string(textHTML) + "</a>";
}


}  // namespace

// ---- 1. App details ----------------------------------------------------------------

std::string scanDurationText(double seconds)
{
    // Stays zero for NaN, infinite, negative and zero durations, so all of these read "0s".
    std::int64_t s = 0;
    if (std::isfinite(seconds) && seconds > 0) {
        // Converting a double beyond the int64 range is undefined behaviour, so values from 9.2e18
        // up, just short of 2^63, are replaced by the maximum. Smaller values are truncated, not
        // rounded: 59.9 becomes 59 and stays in the seconds-only form.
        s = seconds >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(seconds);
    }
    // 59 gives "59s", 60 gives "1m 00s" and 125.7 gives "2m 05s". There is no hour unit, so 3600
    // reads "60m 00s".
    if (s > 59) {
        // The largest possible value has 18 digits of minutes, which with the suffix and
        // terminator needs 24 bytes, well within the buffer. The casts to long long match %lld on
        // platforms where int64_t is a plain long.
        char text[64];
        std::snprintf(text, sizeof text, "%lldm %02llds", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
        return text;
    }
    return std::to_string(s) + "s";
}

// Gives only the table row, so it has to be placed inside an open table, as appDetailsHTML does.
std::string scanDurationRowHTML(double seconds, const LocalizationBundle& in)
{
    return row(label("Scan Duration", in), e(scanDurationText(seconds)));
}

std::string appDetailsHTML(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                           const std::optional<std::string>& appIconBase64, const LocalizationBundle& in)
{
    // Without app info the whole card is dropped, including the icon and the scan duration, even
    // if those were supplied.
    if (!appInfo) {
        return {};
    }
    const AppInfo& info = *appInfo;
    std::string h = "<div class=\"app-details-card\"><div class=\"app-details-header\">";
    // The icon is embedded as a data URI, so the report needs no image file beside it. The media
    // type is fixed, so the string has to be base64 of a PNG.
    if (appIconBase64) {
        h += "<div class=\"app-icon\"><img src=\"data:image/png;base64," + e(*appIconBase64) + "\" alt=\"App Icon\"></div>";
    }
    // The heading falls back to the file name when the bundle has no name of its own.
    h += "<div>" + e(info.bundleName ? *info.bundleName : info.fileName) + "</div></div>";
    h += "<div class=\"app-details-body\"><table class=\"app-details-table\">";
    // The date, file and size rows are written in every card, with an unknown date shown as
    // Missing. The rows after them are left out when their value is absent.
    h += row(label("Modified", in),
             info.fileModificationDate
                 ? e(text::dateTimeText(*info.fileModificationDate, text::DateStyle::medium, reportLocale(in)))
                 : label("Missing", in));
    h += row(label("File", in), e(info.fileName));
    h += row(label("Size", in), e(byteCountText(info.fileSize, false)));
    if (info.bundleIdentifier) {
        h += row(label("Bundle ID", in), e(*info.bundleIdentifier));
    }
    if (info.bundleShortVersion) {
        // The build number is only an addition to the short version: "2.1" with build "45" gives
        // "2.1 (45)", while a build number without a short version produces no row.
        std::string version = *info.bundleShortVersion;
        if (info.bundleVersion) {
            version += " (" + *info.bundleVersion + ")";
        }
        h += row(label("Version", in), e(version));
    }
    if (info.minimumOSVersion) {
        h += row(label("Min iOS", in), e(*info.minimumOSVersion));
    }
    // Tests whether a duration was recorded, not whether it is above zero, so a recorded zero
    // still prints "0s".
    if (result.scanDuration) {
        h += scanDurationRowHTML(*result.scanDuration, in);
    }
    h += "</table></div></div>";
    return h;
}

// ---- 2. Issues first -------------------------------------------------------------------

std::vector<std::string> issueSummaryLines(const ScanResult& result, const LocalizationBundle& in)
{
    // The lines collected here are plain translated text. listItems() escapes them later, so names
    // must go in unescaped.
    std::vector<std::string> lines;
    // A missing main manifest counts as an issue only when at least one sensitive API finding is
    // more than heuristic. If every finding is heuristic this line is absent, although
    // privacyManifestHTML still shows the Missing badge.
    if (!result.hasMainManifest && !result.nonHeuristicSensitiveAPIs().empty()) {
        lines.push_back(L::text(in, "Missing main app Privacy Manifest (required for App Store)"));
    }
    // Each missing framework manifest gets a line of its own, whereas the risky frameworks and the
    // sensitive APIs below are each gathered into a single line.
    for (const auto& name : result.missingManifests) {
        lines.push_back(L::format(in, "Missing Privacy Manifest for framework: %@", {name}));
    }
    if (!result.riskyFrameworks.empty()) {
        std::vector<std::string> names;
        for (const auto& f : result.riskyFrameworks) {
            names.push_back(f.name);
        }
        lines.push_back(L::format(in, "Risky/tracking frameworks require declaration: %@", {joined(names)}));
    }
    // Heuristic findings are held back from this demand because they may be false positives, as
    // the disclaimer in sensitiveAPIsHTML tells the reader. If only those exist, the line is
    // dropped altogether.
    std::vector<std::string> declared;
    for (const auto& detail : result.sensitiveAPIDetails) {
        if (detail.confidence != IssueConfidence::heuristic) {
            declared.push_back(detail.name);
        }
    }
    if (!declared.empty()) {
        lines.push_back(L::format(in, "Sensitive APIs must be declared in manifest: %@", {joined(declared)}));
    }
    // The labels result is optional, so its presence has to be tested before it is asked anything;
    // without one, no line is added.
    if (result.accessibilityNutritionLabels && result.accessibilityNutritionLabels->needsAttention()) {
        lines.push_back(
            L::text(in, "Accessibility Nutrition Labels: needs attention (e.g. Dark Mode, declare in App Store Connect)"));
    }
    return lines;
}

std::string issuesFirstHTML(const ScanResult& result, const LocalizationBundle& in)
{
    const auto lines = issueSummaryLines(result, in);
    // Returning nothing here keeps the alarming heading from standing above an empty list when
    // there are no issues.
    if (lines.empty()) {
        return {};
    }
    return sectionStart("\u26A0\uFE0F " + label("Apple criteria not met", in), " style=\"border-left: 4px solid #FF3B30;\"") +
           listItems(lines, "list-item warning") + "</div>";
}

// ---- 3. Frameworks and risk ----------------------------------------------------------------

std::string frameworkItemHTML(const FrameworkInfo& framework, std::string_view itemClass, const LocalizationBundle& in)
{
    // The version is escaped while the fragment is built, because the finished string is pasted
    // into the item as HTML. Version "5.2" gives " v5.2" after the framework name; without a
    // version the translated N/A follows in brackets.
    std::string version = framework.version ? " v" + e(*framework.version) : " (" + label("N/A", in) + ")";
    return "<li class=\"" + std::string(itemClass) + "\">" + e(framework.name) + ".framework" + version + "</li>";
}

// The five cells must keep the order of the header row in riskAndFrameworksHTML: name, version,
// type, manifest, risk.
std::string sdkRowHTML(const ThirdPartySDK& sdk, const LocalizationBundle& in)
{
    // Starts from the mildest class, so any level other than high or medium keeps it.
    std::string riskClass = "badge-success";
    if (sdk.riskLevel == SDKRiskLevel::high) {
        riskClass = "badge-danger";
    } else if (sdk.riskLevel == SDKRiskLevel::medium) {
        riskClass = "badge-warning";
    }
    std::string h = "<tr>";
    h += "<td style=\"font-family: 'SF Mono', 'Monaco', 'Menlo', monospace;\">" + e(sdk.name) + "</td>";
    h += "<td>" + (sdk.version ? e(*sdk.version) : label("N/A", in)) + "</td>";
    h += "<td>" + e(localizedLabel(sdk.type, in)) + "</td>";
    h += "<td style=\"text-align: center;\">" + badge(sdk.hasPrivacyManifest, in) + "</td>";
    // The visible level is the upper-cased serialised name of the enum value and is not
    // translated, unlike the type cell above.
    h += "<td style=\"text-align: center;\"><span class=\"badge " + riskClass + "\">" +
         e(upperCased(json::toText(sdk.riskLevel))) + "</span></td>";
    h += "</tr>";
    return h;
}

std::string riskAndFrameworksHTML(const ScanResult& result, const LocalizationBundle& in)
{
    std::vector<std::string> parts;
    {
        // This section is written even for an app without frameworks, showing a count of 0 and a
        // short notice. The three sections after it are left out when their data is empty, so the
        // result holds between one and four sections.
        std::string h = sectionStart(counted("Frameworks Detected", result.frameworks.size(), in));
        if (!result.frameworks.empty()) {
            h += "<ul class=\"list\">";
            for (const auto& f : result.frameworks) {
                h += frameworkItemHTML(f, "list-item", in);
            }
            h += "</ul>";
        } else {
            h += "<p class=\"empty\">" + label("No frameworks found", in) + "</p>";
        }
        parts.push_back(h + "</div>");
    }
    if (!result.riskyFrameworks.empty()) {
        std::string h = sectionStart(counted("Risky Frameworks", result.riskyFrameworks.size(), in)) + "<ul class=\"list\">";
        for (const auto& f : result.riskyFrameworks) {
            h += frameworkItemHTML(f, "list-item warning", in);
        }
        parts.push_back(h + "</ul></div>");
    }
    if (!result.riskBreakdown.empty()) {
        std::string h = sectionStart(label("Risk Breakdown", in)) + listItems(result.riskBreakdown, "list-item");
        // The level is translated first and then inserted with the score into the translated
        // template. Only the finished sentence is escaped, so neither part may be escaped
        // beforehand. The total appears only together with a breakdown.
        h += "<p style=\"margin-top: 12px; font-weight: 700; font-size: 11pt; text-align: right;\">" +
             e(L::format(in, "Total: %lld points → %@ risk",
                         {result.riskScore, L::text(in, json::toText(result.riskLevel))})) +
             "</p>";
        parts.push_back(h + "</div>");
    }
    if (!result.thirdPartySDKInventory.empty()) {
        std::string h = sectionStart(counted("Third-Party SDK Inventory", result.thirdPartySDKInventory.size(), in));
        // Column order here is tied to sdkRowHTML; adding or moving a heading means changing the
        // cells there too.
        h += "<table class=\"data-table\"><thead><tr><th>" + label("SDK Name", in) + "</th><th>" + label("Version", in) +
             "</th><th>" + label("Type", in) + "</th><th style=\"text-align: center;\">" + label("Manifest", in) +
             "</th><th style=\"text-align: center;\">" + label("Risk", in) + "</th></tr></thead><tbody>";
        for (const auto& sdk : result.thirdPartySDKInventory) {
            h += sdkRowHTML(sdk, in);
        }
        parts.push_back(h + "</tbody></table></div>");
    }
    return joined(parts, "\n");
}

// ---- 4. Size and platform ----------------------------------------------------------------------

std::string sizeAndPlatformHTML(const ScanResult& result, const LocalizationBundle& in)
{
    if (!result.appStoreBundleInfo) {
        return {};
    }
    const auto& b = *result.appStoreBundleInfo;
    std::string h = sectionStart(label("App size & platform", in)) + "<table class=\"app-details-table\">";
    // Sizes are optional, and the test is for presence, so a recorded size of zero still gets a
    // row.
    if (b.mainBinarySizeBytes) {
        h += row(label("Main binary", in), e(byteCountText(*b.mainBinarySizeBytes, true)));
    }
    if (b.appBundleSizeBytes) {
        h += row(label("App bundle", in), e(byteCountText(*b.appBundleSizeBytes, true)));
    }
    if (!b.supportedDeviceFamilies.empty()) {
        h += row(label("Supported platforms", in), e(joined(b.supportedDeviceFamilies)));
    }
    // This row is written even when no usage descriptions exist, so their absence is stated
    // instead of being left for the reader to notice. The key names are listed, not the texts an
    // app shows to its users.
    h += row(label("Permissions (usage descriptions)", in),
             b.usageDescriptionKeys.empty() ? label("(none declared)", in) : e(joined(b.usageDescriptionKeys)));
    if (!b.localizations.empty()) {
        h += row(label("Localizations", in), e(joined(b.localizations)));
    }
    if (!b.urlSchemes.empty()) {
        h += row(label("URL schemes", in), e(joined(b.urlSchemes)));
    }
    return h + "</table></div>";
}

// ---- 5. Readiness ------------------------------------------------------------------------------------

std::string readinessHTML(const ScanResult& result, const LocalizationBundle& in)
{
    if (!result.appStoreReadiness) {
        return {};
    }
    const auto& r = *result.appStoreReadiness;
    std::vector<std::string> parts;
    // The open points come before the passed checks, and each list brings its own subtitle so that
    // an empty one leaves no trace.
    if (!r.checklistToFix.empty()) {
        parts.push_back("<div class=\"section-subtitle\">" + label("To fix before submission", in) + "</div>" +
                        listItems(r.checklistToFix, "list-item warning"));
    }
    if (!r.checklistOk.empty()) {
        parts.push_back("<div class=\"section-subtitle\">" + label("Checks passed", in) + "</div>" +
                        listItems(r.checklistOk, "list-item success"));
    }
    // The table is never empty, because the launch screen row below is added without a condition.
    // The section therefore has content even when both checklists are empty.
    std::string t = "<table class=\"app-details-table\">";
    if (!r.missingRequiredPlistKeys.empty()) {
        t += row(label("Missing required Info.plist keys", in), e(joined(r.missingRequiredPlistKeys)));
    }
    if (!r.binaryArchitectures.empty()) {
        t += row(label("Architectures", in), e(joined(r.binaryArchitectures)));
    }
    // Both halves are required, since the label promises a pair: "1.4" and "210" give "1.4 (210)",
    // and either one alone gives no row.
    if (r.versionShort && r.versionBuild) {
        t += row(label("Version (short / build)", in), e(*r.versionShort + " (" + *r.versionBuild + ")"));
    }
    t += row(label("Launch screen", in), label(r.launchScreenPresent ? "Present" : "Missing", in));
    if (r.exportComplianceUsesEncryption) {
        t += row(label("Export Compliance", in),
                 label("App may use encryption; declare in App Store Connect (Export Compliance)", in));
    }
    if (!r.deprecatedAPIsDetected.empty()) {
        t += row(label("Deprecated APIs detected", in), e(joined(r.deprecatedAPIsDetected)));
    }
    if (r.swiftRuntimePresent) {
        // The label is passed as a bare literal, which is fine for row() because it contains no
        // markup characters; it is the same in every language.
        t += row("Swift", label("Swift runtime present", in));
    }
    // Metrics can exist without a detected language, so both are tested before the summary is
    // shown.
    if (r.languageMetrics && !r.languageMetrics->detectedLanguages().empty()) {
        t += row(label("Language (binary)", in), e(r.languageMetrics->detectionSummary()));
    }
    if (!r.entitlementsList.empty()) {
        // The entries are escaped one by one and the list then goes into the cell as HTML.
        // Escaping the finished list would print its tags as text.
        std::string list = "<ul class=\"list\" style=\"margin:0;border:none;\">";
        for (const auto& entitlement : r.entitlementsList) {
            list += "<li class=\"list-item\">" + e(entitlement) + "</li>";
        }
        t += row(label("Entitlements", in), list + "</ul>");
    }
    parts.push_back(t + "</table>");
    return sectionStart(label("App Store Readiness", in)) + joined(parts, "\n") + "</div>";
}

// ---- 6. Privacy manifest -------------------------------------------------------------------------------

std::string privacyManifestHTML(const ScanResult& result, const LocalizationBundle& in)
{
    // Unlike most sections, this one has no early return: the main app's manifest status is
    // reported for every scan.
    std::string h = sectionStart(label("Privacy Manifest Status", in));
    h += "<div class=\"section-subtitle\">" + label("Main App", in) + "</div>";
    h += "<p style=\"margin-bottom: 12px;\">" + badge(result.hasMainManifest, in) + "</p>";
    // There are three outcomes. Missing manifests are listed by name; none missing while
    // frameworks exist gives the confirmation; with no frameworks at all neither appears, because
    // the confirmation would be about nothing.
    if (!result.missingManifests.empty()) {
        h += "<div class=\"section-subtitle\">" + label("Missing Manifests", in) + "</div><ul class=\"list\">";
        for (const auto& name : result.missingManifests) {
            h += "<li class=\"list-item danger\">" + e(name) + ".framework</li>";
        }
        h += "</ul>";
    } else if (!result.frameworks.empty()) {
        h += "<p style=\"padding: 12px; color: #34C759; font-weight: 600;\">\u2705 " +
             label("All frameworks have manifests", in) + "</p>";
    }
    return h + "</div>";
}

// ---- 7. Sensitive APIs ---------------------------------------------------------------------------------

std::string confidenceChipHTML(IssueConfidence confidence, const LocalizationBundle& in)
{
    // A confirmed finding gets no chip, so a chip marks a finding as less than certain. There is
    // no default case, which lets the compiler warn when a new confidence value is not handled;
    // the return after the switch covers values outside the enum.
    switch (confidence) {
    case IssueConfidence::confirmed: return {};
    case IssueConfidence::likely: return "<span class=\"chip chip-likely\">" + label("Likely", in) + "</span>";
    case IssueConfidence::heuristic: return "<span class=\"chip chip-heuristic\">" + label("Heuristic", in) + "</span>";
    }
    return {};
}

// The flag is only ever set here, never cleared. The caller can thus pass one variable through its
// whole loop, provided it starts as false.
std::string sensitiveAPIItemHTML(const std::string& name, const std::map<std::string, DetectedSensitiveAPI>& details,
                                 bool& heuristic, const LocalizationBundle& in)
{
    // A name without a detail entry is treated as confirmed: it gets the warning class, no chip
    // and no evidence.
    const auto it = details.find(name);
    const DetectedSensitiveAPI* detail = it == details.end() ? nullptr : &it->second;
    const IssueConfidence confidence = detail ? detail->effectiveConfidence() : IssueConfidence::confirmed;
    if (confidence == IssueConfidence::heuristic) {
        heuristic = true;
    }
    // Stays empty when there is no evidence, so no empty nested list ends up inside the item.
    std::string evidence;
    if (detail && !detail->evidence.empty()) {
        evidence = "<ul class=\"evidence-list\">";
        for (const auto& line : detail->evidence) {
            evidence += "<li><code>" + e(line) + "</code></li>";
        }
        evidence += "</ul>";
    }
    // Likely findings share the warning class with confirmed ones and differ from them by their
    // chip; only heuristic findings drop to the info class.
    return "<li class=\"list-item " + std::string(confidence == IssueConfidence::heuristic ? "info" : "warning") +
           "\">" + e(name) + " " + confidenceChipHTML(confidence, in) + evidence + "</li>";
}

std::string sensitiveAPIsHTML(const ScanResult& result, const LocalizationBundle& in)
{
    if (result.sensitiveAPIs.empty()) {
        return {};
    }
    // One entry per name; a repeated name keeps its first detail.
    std::map<std::string, DetectedSensitiveAPI> details;
    // emplace leaves an existing entry alone, which is what makes the first detail win; assigning
    // through the index operator would let the last one win.
    for (const auto& detail : result.sensitiveAPIDetails) {
        details.emplace(detail.name, detail);
    }
    bool heuristic = false;
    std::string h = sectionStart(counted("Sensitive APIs Detected", result.sensitiveAPIs.size(), in)) + "<ul class=\"list\">";
    // The loop follows the name list, not the map, so the items keep the scan's order and their
    // number agrees with the count in the title.
    for (const auto& name : result.sensitiveAPIs) {
        h += sensitiveAPIItemHTML(name, details, heuristic, in);
    }
    h += "</ul>";
    // Can be decided only after the loop, once each item has had its chance to set the flag. One
    // heuristic finding among many is enough, and the text appears once.
    if (heuristic) {
        h += "<p class=\"disclaimer\">" +
             label("Some findings are heuristic detections (substring match in the binary) and may be false "
                   "positives. Verify before acting. Apple-rejection signals (missing Privacy Manifest, malformed "
                   "plist) are deterministic and labelled accordingly.", in) +
             "</p>";
    }
    return h + "</div>";
}

// ---- 8. Justification and suggestions ---------------------------------------------------------------------

std::string justificationHTML(const ScanResult& result, const LocalizationBundle& in)
{
    // The two boxes are independent. With neither present, the join of an empty vector gives an
    // empty string and the section disappears.
    std::vector<std::string> parts;
    if (!result.justification.empty()) {
        // Two closing tags are needed: one for the box and one for the div that sectionStart()
        // left open.
        parts.push_back(sectionStart(label("Justification", in)) + "<div class=\"justification-box\">" +
                        e(result.justification) + "</div></div>");
    }
    if (!result.suggestions.empty()) {
        // The outer div has a class of its own, so it is written out instead of coming from
        // sectionStart(), and a single closing div ends it.
        std::string h = "<div class=\"suggestions-box\"><div class=\"section-title\">" + label("Suggested Fixes", in) +
                        "</div><ol>";
        for (const auto& s : result.suggestions) {
            h += "<li>" + e(s) + "</li>";
        }
        parts.push_back(h + "</ol></div>");
    }
    return joined(parts, "\n");
}

// ---- 9. Accessibility -------------------------------------------------------------------------------------------

std::string signalsByLabelHTML(const std::map<std::string, std::vector<std::string>>& signalsByLabel,
                               const LocalizationBundle& in)
{
    if (signalsByLabel.empty()) {
        return {};
    }
    std::string h = "<div class=\"section-subtitle\" style=\"margin-top: 14px;\">" + label("Signals by label", in) +
                    "</div><ul class=\"list\">";
    // Walks the enum instead of the map, so labels appear in the enum's order and not
    // alphabetically. A map key that matches no enum value's serialised text is not shown.
    for (const auto key : json::allCases<AccessibilityNutritionLabelKey>()) {
        const auto raw = std::string(json::toText(key));
        const auto it = signalsByLabel.find(raw);
        // A label may be absent or present with an empty list; both are skipped so that no name
        // stands without signals.
        if (it == signalsByLabel.end() || it->second.empty()) {
            continue;
        }
        h += "<li class=\"list-item\"><strong>" + e(raw) + "</strong><ul class=\"list\">";
        for (const auto& signal : it->second) {
            h += "<li>" + e(signal) + "</li>";
        }
        h += "</ul></li>";
    }
    return h + "</ul>";
}

std::string accessibilityHTML(const ScanResult& result, const LocalizationBundle& in)
{
    // The section needs a labels result. Once there is one, most of the text is fixed guidance,
    // and only the badge, the signals and the recommendations vary with the scan.
    if (!result.accessibilityNutritionLabels) {
        return {};
    }
    const auto& a = *result.accessibilityNutritionLabels;
    // The same test decides the accessibility line in issueSummaryLines, so the badge here and the
    // summary agree. It picks both the colour class and the wording below.
    const bool attention = a.needsAttention();
    // Written by hand because sectionStart() fixes the class attribute, and this section needs a
    // second class in it.
    std::string h = "<div class=\"section accessibility-nutrition-section\"><div class=\"section-title\">" +
                    label("Accessibility Nutrition Labels", in) + "</div>";
    h += "<p class=\"accessibility-definition\">" +
         label("Accessibility Nutrition Labels help users learn if an app will be accessible to them before they "
               "download. You declare supported features in App Store Connect.", in) +
         "</p>";
    h += "<p class=\"accessibility-definition\">" +
         label("Quorvane only detects build-time signals (e.g. Dark Interface from Info.plist). VoiceOver, Voice "
               "Control, Larger Text, and other features require manual evaluation and must be indicated in App "
               "Store Connect.", in) +
         "</p>";
    h += "<p style=\"margin: 10px 0;\"><span class=\"badge " +
         std::string(attention ? "badge-warning" : "badge-success") + "\">" +
         label(attention ? "Recommendations below" : "No issues detected", in) + "</span></p>";
    if (!a.detectedSignals.empty()) {
        h += "<div class=\"section-subtitle\">" + label("Signals detected from this build", in) + "</div>" +
             listItems(a.detectedSignals, "list-item");
    }
    h += signalsByLabelHTML(a.signalsByLabel, in);
    if (!a.recommendations.empty()) {
        h += "<div class=\"section-subtitle\">" + label("Recommendations", in) + "</div>" +
             listItems(a.recommendations, "list-item warning");
    }
    h += "<div class=\"section-subtitle\">" + label("Features you can declare in App Store Connect", in) +
         "</div><p class=\"accessibility-features-list\">" +
         label("VoiceOver, Voice Control, Larger Text, Dark Interface, Differentiate Without Color Alone, Sufficient "
               "Contrast, Reduced Motion, Captions, Audio Descriptions", in) +
         "</p>";
    h += "<div class=\"section-subtitle\">" + label("Next steps (from Apple)", in) + "</div><ul class=\"list\">";
    // Each sentence is also the key for its translation, so rewording one here means changing the
    // key in the translations as well.
    for (const auto step :
         {"Identify your app's common tasks (first launch, login, purchase, settings + primary functionality). Users "
          "must be able to complete all common tasks using each feature you indicate.",
          "Audit your app per device (iPhone, iPad, Mac, etc.) and evaluate each Accessibility Nutrition Labels "
          "feature against Apple's evaluation criteria.",
          "In App Store Connect: Manage Accessibility Nutrition Labels for each app version and device. Add an "
          "accessibility URL to share more details (optional)."}) {
        h += "<li class=\"list-item\">" + label(step, in) + "</li>";
    }
    h += "</ul>";
    h += "<p class=\"accessibility-definition\">" +
         label("Apple does not assign a score. You indicate support (Yes/No) per feature in App Store Connect after "
               "meeting the evaluation criteria.", in) +
         "</p>";
    h += "<div class=\"section-subtitle\">" + label("Evaluation criteria (Apple)", in) + "</div>";
    h += "<table class=\"accessibility-criteria-table\" style=\"width:100%; border-collapse: collapse; font-size: "
         "10pt;\"><thead><tr style=\"border-bottom: 1px solid #ddd;\">";
    // These four headings must stay in step with the four cells written per feature in the loop
    // below.
    for (const auto column : {"Feature", "Build-time check", "Manual evaluation", "Criteria"}) {
        h += "<th style=\"text-align:left; padding: 6px 8px;\">" + label(column, in) + "</th>";
    }
    h += "</tr></thead><tbody>";
    const std::string check = "\u2713";
    const std::string dash = "\u2014";
    // The feature name and the visible criteria text are pasted without escaping or translation,
    // so the entries of this table must be free of markup characters.
    for (const auto& c : AccessibilityEvaluationCriteria::features) {
        h += "<tr style=\"border-bottom: 1px solid #eee;\">";
        h += "<td style=\"padding: 6px 8px;\">" + std::string(c.name) + "</td>";
        // This cell and the next are opposites, so each feature has exactly one check mark: a
        // build-time feature shows a check then a dash, any other a dash then a check.
        h += "<td style=\"padding: 6px 8px;\">" + (c.buildTimeCheckable ? check : dash) + "</td>";
        h += "<td style=\"padding: 6px 8px;\">" + (c.buildTimeCheckable ? dash : check) + "</td>";
        // The same string serves as the last part of the address and as the link text. It is
        // escaped only in the address, by appleLink().
        h += "<td style=\"padding: 6px 8px;\">" +
             appleLink("/help/app-store-connect/manage-app-accessibility/" + std::string(c.criteriaPath), c.criteriaPath) + "</td>";
        h += "</tr>";
    }
    h += "</tbody></table>";
    h += "<p style=\"margin-top: 14px; font-size: 10pt;\">";
    h += appleLink("/help/app-store-connect/manage-app-accessibility/overview-of-accessibility-nutrition-labels/",
                   label("Overview (App Store Connect)", in)) +
         " \u00B7<br>";
    h += appleLink("/help/app-store-connect/manage-app-accessibility/manage-accessibility-nutrition-labels",
                   label("Manage Accessibility Nutrition Labels", in)) +
         " \u00B7<br>";
    h += appleLink("/design/human-interface-guidelines/accessibility", label("HIG: Accessibility", in)) + " \u00B7<br>";
    // The last link carries no separator, unlike the three before it, and the closing tags after
    // it end the paragraph and the section.
    h += appleLink("/videos/play/wwdc2025/224/", label("WWDC25: Evaluate your app", in));
    h += "</p></div>";
    return h;
}

// ---- 10. App Store Connect checklist --------------------------------------------------------------------------

std::string appStoreConnectChecklistHTML(const ScanResult& result, const LocalizationBundle& in)
{
    // The catalogue receives the language bundle itself, so its lines are only escaped below and
    // not looked up again through label().
    const auto lines = AppIssueCatalog::appStoreConnectChecklist(result, in);
    // The introduction makes sense only above actual items, so an empty checklist removes the
    // section as a whole.
    if (lines.empty()) {
        return {};
    }
    std::string h = sectionStart(label("App Store Connect Checklist (verify manually)", in));
    h += "<p class=\"accessibility-definition\">" +
         label("Quorvane analyses the build artifact and cannot see your App Store Connect metadata. These gates "
               "live there — verify each before you press Submit for Review. Items were tailored to signals found "
               "in this build.", in) +
         "</p><ol class=\"list\">";
    for (const auto& line : lines) {
        h += "<li class=\"list-item\">" + e(line) + "</li>";
    }
    // Closes the ordered list, then the div opened by sectionStart().
    return h + "</ol></div>";
}

}  // namespace quorvane::ReportGenerator
