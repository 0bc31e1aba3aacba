// The scan report document: skeleton, header, criteria snapshot, readiness
// box, critical issues and footer. The content sections are in
// HTMLReportSections.cpp, the cover and style sheets beside it.

#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"

namespace quorvane::ReportGenerator {

namespace L = LocalizedString;

// Assembles the report document by joining HTML fragments, each returned as a string by its own
// function. The htmlReport overloads evaluate a bare result or supply the date text where needed,
// and all end in the last one, which fixes the order of the fragments. One EvaluatedScan therefore
// feeds the cover, the readiness box and the critical issues, while the content sections receive
// its result. The output also depends on state outside the arguments: the header reads the current
// report settings and the footer loads the criteria metadata.
std::string headerHTML(std::string_view reportDate, const LocalizationBundle& in)
{
    std::string logo;
    // The image is embedded as a data URI, so the document needs no file beside it. Without a logo
    // the img element is left out and the name stands alone.
    if (const auto data = brandLogoBase64()) {
        logo = R"(<img src="data:image/png;base64,)" + *data + R"(" alt="Quorvane">)";
    }
    std::string h = "<div class=\"header\">\n";
    h += "  <div class=\"header-left\">\n    <div class=\"header-logo\">" + logo +
         "<div class=\"header-logo-text\">Quorvane</div></div>\n";
    h += "    <div class=\"header-subtitle\">" + htmlEscaped(L::text(in, "Release Readiness Scanner")) + "</div>\n  </div>\n";
    h += "  <div class=\"header-right\">\n";
    h += "    <div class=\"report-title\">" + htmlEscaped(L::text(in, "Scan Report")) + "</div>\n";
    h += "    <div class=\"date\">" + htmlEscaped(reportDate) + "</div>\n";
    h += "    <div class=\"copyright\">" + htmlEscaped(ReportSettings::current().copyright(in)) + "</div>\n";
    h += "  </div>\n</div>";
    return h;
}

std::string criteriaSnapshotHTML(const std::optional<std::string>& version, const std::optional<Date>& verifiedAt,
                                 const std::optional<std::string>& warning, const LocalizationBundle& in)
{
    // The block disappears only when all three values are absent. A warning on its own still
    // produces the full block, with the version line above it.
    if (!version && !verifiedAt && !warning) {
        return {};
    }
    // Takes the optional itself, so the label also has to cover an absent version; both sentences
    // below rely on it.
    const std::string versionText = L::criteriaVersionLabel(version, in);
    std::string line;
    if (verifiedAt) {
        // The values fill the %@ placeholders in order, version first and date second, so a
        // translation has to keep that order.
        line = L::format(in, "Report generated with criteria %@, verified %@",
                         {versionText, text::dateTimeText(*verifiedAt, text::DateStyle::medium, reportLocale(in))});
    } else {
        line = L::format(in, "Report generated with criteria %@", {versionText});
    }
    // Escaping happens after formatting, so it covers the inserted version and date as well as the
    // translated sentence.
    std::string h = "<div class=\"criteria-snapshot\"><strong>" + htmlEscapedFull(L::text(in, "Criteria snapshot")) +
                    "</strong><span>" + htmlEscapedFull(line) + "</span>";
    if (warning) {
        h += "<p class=\"criteria-warning\">" + htmlEscapedFull(*warning) + "</p>";
    }
    h += "</div>";
    return h;
}

namespace {

// Only the label is translated here. Headline, subline and summary come from the verdict as it
// stands, so the scan must have been evaluated in the same language to avoid a mixed box.
std::string readinessBox(const AppStoreVerdict& verdict, const LocalizationBundle& in)
{
    std::string h = "<div class=\"risk-section submission\">";
    h += "<div class=\"risk-label\">" + htmlEscaped(L::text(in, "Submission readiness")) + "</div>";
    // The decision's JSON text doubles as a CSS class, so changing that text also changes which
    // style rules match. It comes from an enum value and is inserted unescaped.
    h += "<div class=\"risk-value " + std::string(json::toText(verdict.decision)) + "\">" +
         std::to_string(verdict.score) + " / 100</div>";
    h += "<div class=\"risk-headline\">" + htmlEscaped(verdict.headline) + "</div>";
    h += "<div class=\"risk-subline\">" + htmlEscaped(verdict.subline) + "</div>";
    h += "<div class=\"verdict-counts\">" + htmlEscaped(verdict.compactSummary()) + "</div>";
    h += "</div>";
    return h;
}

// Keeps the order of the issue list and numbers the critical ones through the ordered list. Other
// severities are skipped: ten issues with three critical ones give "(3)" in the title and three
// cards.
std::string criticalIssues(const std::vector<AppIssue>& issues, const LocalizationBundle& in)
{
    // The pointers refer into issues, which outlives this vector and is not changed here, so no
    // issue is copied.
    std::vector<const AppIssue*> critical;
    for (const auto& issue : issues) {
        if (issue.severity == AppIssueSeverity::critical) {
            critical.push_back(&issue);
        }
    }
    // Returns before any markup is written, so a scan without critical issues shows neither a
    // title nor an empty list.
    if (critical.empty()) {
        return {};
    }
    std::string h = "<div class=\"critical-issues-summary\"><div class=\"section-title\">" +
                     htmlEscaped(L::text(in, "Critical (will be rejected)")) + " \u00B7 " +
                     htmlEscaped(L::text(in, "To fix before submission")) + " (" + std::to_string(critical.size()) +
                     ")</div><ol class=\"critical-issue-list\">";
    for (const AppIssue* issue : critical) {
        h += criticalIssueCardHTML(*issue, in);
    }
    h += "</ol></div>";
    return h;
}

}  // namespace

std::string submissionReadinessHTML(const EvaluatedScan& scan, const LocalizationBundle& in)
{
    return readinessBox(scan.verdict, in);
}

std::string submissionReadinessHTML(const ScanResult& result, const LocalizationBundle& in)
{
    return submissionReadinessHTML(EvaluatedScan::evaluate(result, in), in);
}

std::string criticalIssuesHTML(const EvaluatedScan& scan, const LocalizationBundle& in)
{
    return criticalIssues(scan.issues, in);
}

std::string criticalIssuesHTML(const ScanResult& result, const LocalizationBundle& in)
{
    return criticalIssuesHTML(EvaluatedScan::evaluate(result, in), in);
}

// Returns a bare li element, so the caller has to supply the surrounding list, as criticalIssues
// does. The rejection code and the evidence appear only when present; title, impact and fix are
// written for each issue.
std::string criticalIssueCardHTML(const AppIssue& issue, const LocalizationBundle& in)
{
    std::string h = "<li class=\"critical-issue-item\"><div class=\"critical-issue-title\">" +
                    htmlEscaped(AppIssueLocalizedDisplay::localizedTitle(issue, in)) + " ";
    if (issue.appleRejectionCode) {
        h += "<span class=\"critical-issue-code\">" + htmlEscaped(*issue.appleRejectionCode) + "</span>";
    }
    h += "</div><div class=\"critical-issue-impact\">" + htmlEscaped(AppIssueLocalizedDisplay::localizedImpact(issue, in)) +
         "</div>";
    if (const auto why = AppIssueLocalizedDisplay::localizedWhy(issue, in)) {
        h += "<div class=\"critical-issue-evidence\">" + htmlEscaped(*why) + "</div>";
    }
    h += "<div class=\"critical-issue-fix\"><strong>" + htmlEscaped(L::text(in, "Fix")) + ":</strong> " +
         htmlEscaped(AppIssueLocalizedDisplay::localizedFix(issue, in)) + "</div></li>";
    return h;
}

std::string footerHTML(const LocalizationBundle& in)
{
    std::string h = "<div class=\"footer\">";
    // Read from the loader, independently of the criteria version and date passed to htmlReport.
    // The snapshot block and the footer can therefore show different dates when the caller passes
    // values from another criteria pack.
    const auto metadata = PolicyLoader::loadCriteriaMetadata();
    if (metadata.lastVerified) {
        h += "<p>" + htmlEscaped(L::format(in, "Criteria pack last verified: %@", {*metadata.lastVerified})) + "</p>";
    }
    h += "<p>" + htmlEscaped(L::text(in, "100% Offline • Your builds never leave your machine")) + "</p>";
    h += "</div>";
    return h;
}

std::string htmlReport(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                       const std::optional<std::string>& appIconBase64,
                       const std::optional<std::string>& criteriaVersion, const std::optional<Date>& criteriaVerifiedAt,
                       const std::optional<std::string>& criteriaWarning, const LocalizationBundle& in)
{
    // The temporary scan lives until the whole return expression is done, which is long enough
    // because the document comes back as a string of its own.
    return htmlReport(EvaluatedScan::evaluate(result, in), appInfo, appIconBase64, criteriaVersion, criteriaVerifiedAt,
                      criteriaWarning, reportDateText(Date::now(), in), in);
}

std::string htmlReport(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                       const std::optional<std::string>& appIconBase64,
                       const std::optional<std::string>& criteriaVersion, const std::optional<Date>& criteriaVerifiedAt,
                       const std::optional<std::string>& criteriaWarning, std::string_view reportDate,
                       const LocalizationBundle& in)
{
    return htmlReport(EvaluatedScan::evaluate(result, in), appInfo, appIconBase64, criteriaVersion, criteriaVerifiedAt,
                      criteriaWarning, reportDate, in);
}

// Spares a caller that already holds an evaluated scan a second evaluation; only the date text is
// taken from the clock.
std::string htmlReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                       const std::optional<std::string>& appIconBase64,
                       const std::optional<std::string>& criteriaVersion, const std::optional<Date>& criteriaVerifiedAt,
                       const std::optional<std::string>& criteriaWarning, const LocalizationBundle& in)
{
    return htmlReport(scan, appInfo, appIconBase64, criteriaVersion, criteriaVerifiedAt, criteriaWarning,
                      reportDateText(Date::now(), in), in);
}

// The cover and the header both print the reportDate given here, so they cannot disagree about the
// moment.
std::string htmlReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                       const std::optional<std::string>& appIconBase64,
                       const std::optional<std::string>& criteriaVersion, const std::optional<Date>& criteriaVerifiedAt,
                       const std::optional<std::string>& criteriaWarning, std::string_view reportDate,
                       const LocalizationBundle& in)
{
    const ScanResult& result = scan.result;
    const auto& issues = scan.issues;
    const AppStoreVerdict& verdict = scan.verdict;

    // The array order is the order in the document. A new section only needs an entry here,
    // because the loop below takes its bound from the array.
    const std::string sections[] = {
        appDetailsHTML(result, appInfo, appIconBase64, in),
        issuesFirstHTML(result, in),
        riskAndFrameworksHTML(result, in),
        sizeAndPlatformHTML(result, in),
        readinessHTML(result, in),
        privacyManifestHTML(result, in),
        sensitiveAPIsHTML(result, in),
        justificationHTML(result, in),
        accessibilityHTML(result, in),
        appStoreConnectChecklistHTML(result, in),
    };
    std::string content;
    for (std::size_t i = 0; i < std::size(sections); ++i) {
        // Line feeds go between entries only: ten sections give nine. An empty section still
        // brings its separator, which leaves a blank line in the source but nothing visible on the
        // page.
        if (i > 0) {
            content += "\n";
        }
        content += sections[i];
    }

    std::string h = "<!DOCTYPE html>\n<html lang=\"" + htmlEscaped(in.languageCode()) + "\">\n<head>\n";
    h += "<meta charset=\"UTF-8\">\n";
    h += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n";
    h += "<title>" + htmlEscaped(L::text(in, "Quorvane Scan Report")) + "</title>\n";
    // The style sheet goes in unescaped because browsers do not decode entities inside a style
    // element; an escaped ">" or quote would break the CSS rules.
    h += "<style>" + reportStyleSheet() + "</style>\n</head>\n<body>\n";
    // The cover stands outside the container div, which opens after it and holds everything from
    // the header to the footer.
    h += coverPageHTML(scan, appInfo, reportDate, in) + "\n";
    h += "<div class=\"container\">\n";
    h += headerHTML(reportDate, in) + "\n";
    h += criteriaSnapshotHTML(criteriaVersion, criteriaVerifiedAt, criteriaWarning, in) + "\n";
    // Uses the helpers on the verdict and issues already at hand, the same ones behind
    // submissionReadinessHTML and criticalIssuesHTML, so the separate fragments match those in the
    // document.
    h += readinessBox(verdict, in) + "\n";
    h += criticalIssues(issues, in) + "\n";
    h += "<div class=\"content\">\n" + content + "\n</div>\n";
    h += footerHTML(in) + "\n";
    // Closes the container as well as body and html, so any new fragment that belongs inside the
    // container has to be appended before this line.
    h += "</div>\n</body>\n</html>\n";
    return h;
}

}  // namespace quorvane::ReportGenerator
