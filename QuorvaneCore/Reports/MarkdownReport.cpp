// The Markdown report. Its headings and labels are English in every
// language; issue titles and fixes, dates and the copyright line are in the
// language given.

#include "QuorvaneCore/Reports/TextReports.hpp"

#include "QuorvaneCore/Infrastructure/OutputText.hpp"

#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"

namespace quorvane::ReportGenerator {

// Makes text fit to stand between single backticks. A backslash does not escape a backtick inside
// a code span, so a backtick becomes a space instead. A pipe is escaped only for tables, where it
// would otherwise end the cell even inside a code span; elsewhere the backslash would show up in
// the output. For example, a`b|c becomes a b\|c in a table and a b|c outside one.
std::string markdownCode(std::string_view text, bool inTable)
{
    // Line breaks and control characters first, then what could end the span or the cell.
    const std::string line = text::plainLine(text);
    std::string out;
    out.reserve(line.size());
    // Going byte by byte is fine for UTF-8: the backtick and the pipe are ASCII and never occur
    // inside a multi-byte character.
    for (char c : line) {
        if (c == '`') {
            out += ' ';
        } else if (c == '|' && inTable) {
            out += "\\|";
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

std::string_view decisionEmoji(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked: return "🔴";
    case AppStoreDecision::risky: return "🟡";
    // Ready leaves the switch and shares the green return below with any value that has no case,
    // so a newly added decision shows green until it gets a case here.
    case AppStoreDecision::ready: break;
    }
    return "🟢";
}

}  // namespace

// Evaluates the raw result first, then hands over to the last overload, as the other two short
// ones do. With no time given, the "Scanned" line shows the moment of this call.
std::string markdownReport(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                           const LocalizationBundle& in)
{
    return markdownReport(EvaluatedScan::evaluate(result, in), appInfo, Date::now(), in);
}

std::string markdownReport(const ScanResult& result, const std::optional<AppInfo>& appInfo, Date scannedAt,
                           const LocalizationBundle& in)
{
    return markdownReport(EvaluatedScan::evaluate(result, in), appInfo, scannedAt, in);
}

// For callers that already hold an evaluated scan, so that it is not evaluated again.
std::string markdownReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                           const LocalizationBundle& in)
{
    return markdownReport(scan, appInfo, Date::now(), in);
}

// Builds the whole report in one string, top to bottom. Sections for issues, SDKs and readiness
// items are left out when they have no entries; the summary and the privacy manifest section are
// always written.
std::string markdownReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo, Date scannedAt,
                           const LocalizationBundle& in)
{
    const ScanResult& result = scan.result;
    const auto& issues = scan.issues;
    const AppStoreVerdict& verdict = scan.verdict;
    // Texts that can carry what the build holds (names, versions, issue
    // texts quoting them) go through md, or cell in a table; the report's
    // own texts are written as they are.
    const auto md = [](std::string_view text) { return text::markdownInline(text); };
    const auto cell = [](std::string_view text) { return text::markdownInline(text, true); };

    std::string o;
    // Ends every piece with one newline, so an empty text after it gives the blank line that
    // separates Markdown blocks.
    auto line = [&o](std::string_view text) {
        o += text;
        o += '\n';
    };

    line("# " + std::string(decisionEmoji(verdict.decision)) + " Quorvane Scan Report");
    line("");

    if (appInfo) {
        if (appInfo->bundleName) {
            // The two trailing spaces are a Markdown hard line break; without them these lines
            // would run together into one paragraph.
            line("**App:** " + md(*appInfo->bundleName) + "  ");
        }
        if (appInfo->bundleIdentifier) {
            line("**Bundle ID:** `" + markdownCode(*appInfo->bundleIdentifier) + "`  ");
        }
        // Joins the two version fields: "2.1" and "45" give "2.1 (45)", a build number alone gives
        // "(45)", and with neither the text stays empty and the line is left out.
        std::string version;
        if (appInfo->bundleShortVersion) {
            version = *appInfo->bundleShortVersion;
        }
        if (appInfo->bundleVersion) {
            if (!version.empty()) {
                version += ' ';
            }
            version += "(" + *appInfo->bundleVersion + ")";
        }
        if (!version.empty()) {
            line("**Version:** " + md(version) + "  ");
        }
        if (appInfo->minimumOSVersion) {
            line("**Min OS:** " + md(*appInfo->minimumOSVersion) + "  ");
        }
    }
    line("**Scanned:** " + text::dateTimeText(scannedAt, text::DateStyle::medium, reportLocale(in)) + "  ");
    line("**Platform:** " + md(result.targetPlatform.summary()));
    line("");

    line("## Summary");
    line("");
    line("| Metric | Value |");
    line("|--------|-------|");
    line("| **Submission Readiness** | **" + std::to_string(verdict.score) + "/100 — " +
         upperCased(json::toText(verdict.decision)) + "** |");
    // These three counts come from the verdict, while the section headings below count the issue
    // list itself, so both must stem from the same evaluation to agree.
    line("| Critical issues | " + std::to_string(verdict.criticalCount) + " |");
    line("| Warnings | " + std::to_string(verdict.warningCount) + " |");
    line("| Info | " + std::to_string(verdict.infoCount) + " |");
    line("| Frameworks detected | " + std::to_string(result.frameworks.size()) + " |");
    line("| Risky frameworks | " + std::to_string(result.riskyFrameworks.size()) + " |");
    line("| Missing manifests | " + std::to_string(result.missingManifests.size()) + " |");
    line("| Sensitive APIs | " + std::to_string(result.sensitiveAPIs.size()) + " |");
    line("");

    line("> " + verdict.headline + "  ");
    line("> " + verdict.subline);
    line("");

    // The lists point into the scan's issues instead of copying them, and keep their order within
    // each severity.
    std::vector<const AppIssue*> critical, warnings, infos;
    // The loop variable must stay a reference: the address of a copy would dangle after each pass.
    // Any severity other than critical or warning lands in infos.
    for (const auto& issue : issues) {
        (issue.severity == AppIssueSeverity::critical  ? critical
         : issue.severity == AppIssueSeverity::warning ? warnings
                                                       : infos)
            .push_back(&issue);
    }
    if (!critical.empty()) {
        line("## 🔴 Critical Issues (" + std::to_string(critical.size()) + ")");
        line("");
        // The header, the delimiter row and each issue row must have the same number of columns;
        // when the first two differ, Markdown does not recognise a table.
        line("| Category | Confidence | Issue | Fix |");
        line("|----------|------------|-------|-----|");
        for (const AppIssue* issue : critical) {
            line("| " + std::string(json::toText(issue->category)) + " | " +
                 std::string(json::toText(issue->confidence)) + " | " +
                 cell(AppIssueLocalizedDisplay::localizedTitle(*issue, in)) + " | " +
                 cell(AppIssueLocalizedDisplay::localizedFix(*issue, in)) + " |");
        }
        line("");
    }
    if (!warnings.empty()) {
        line("## 🟡 Warnings (" + std::to_string(warnings.size()) + ")");
        line("");
        line("| Category | Issue |");
        line("|----------|-------|");
        for (const AppIssue* issue : warnings) {
            line("| " + std::string(json::toText(issue->category)) + " | " +
                 cell(AppIssueLocalizedDisplay::localizedTitle(*issue, in)) + " |");
        }
        line("");
    }
    if (!infos.empty()) {
        line("## ℹ️ Info (" + std::to_string(infos.size()) + ")");
        line("");
        for (const AppIssue* issue : infos) {
            // A list item, not a table cell, so pipes need no table escaping here.
            line("- " + md(AppIssueLocalizedDisplay::localizedTitle(*issue, in)));
        }
        line("");
    }

    line("## Privacy Manifest");
    line("");
    line(std::string("**App root manifest:** ") + (result.hasMainManifest ? "✅ Present" : "❌ Missing"));
    if (!result.missingManifests.empty()) {
        line("");
        line("Frameworks missing manifest:");
        for (const auto& name : result.missingManifests) {
            // The suffix is added inside the code span, after the name is cleaned: "Foo" gives
            // `Foo.framework`.
            line("- `" + markdownCode(name) + ".framework`");
        }
    }
    line("");

    if (!result.thirdPartySDKInventory.empty()) {
        line("## Third-Party SDKs (" + std::to_string(result.thirdPartySDKInventory.size()) + ")");
        line("");
        line("| SDK | Version | Manifest | Risk |");
        line("|-----|---------|----------|------|");
        for (const auto& sdk : result.thirdPartySDKInventory) {
            // The name is a code span within a table, hence the table flag; a missing version
            // shows as a dash so that the row keeps its four cells.
            line("| `" + markdownCode(sdk.name, true) + "` | " + (sdk.version ? cell(*sdk.version) : std::string("—")) +
                 " | " + (sdk.hasPrivacyManifest ? "✅" : "❌") + " | " + upperCased(json::toText(sdk.riskLevel)) + " |");
        }
        line("");
    }

    // The readiness result is optional, so its presence is checked before its list is read.
    if (result.appStoreReadiness && !result.appStoreReadiness->checklistToFix.empty()) {
        line("## App Store Readiness — Items to Fix");
        line("");
        for (const auto& item : result.appStoreReadiness->checklistToFix) {
            line("- [ ] " + md(item));
        }
        line("");
    }

    // Each section above ends with a blank line, and this rule needs it: directly under a line of
    // text, three dashes would turn that text into a heading.
    line("---");
    line("");
    line("*Generated by Quorvane · " + ReportSettings::current().copyright(in) + "*");
    return o;
}

}  // namespace quorvane::ReportGenerator
