/*
 * Builds the HTML of the two history reports as plain strings. A body function puts together cards
 * from localized texts, figures and a chart drawn as SVG; the matching page function hands that
 * body to brandedHTMLDocument with a title and a second line. comparisonReportInput first takes
 * what the comparison body needs out of a BuildComparison, so the body works from plain values and
 * not from the live comparison. Nothing is kept between calls.
 */
#include "Quorvane/History/HistoryReports.hpp"

#include "Quorvane/History/BuildComparison.hpp"
#include "Quorvane/History/ComparisonInsights.hpp"
#include "Quorvane/History/HistoryEntryFacts.hpp"
#include "Quorvane/History/MonitoringFigures.hpp"
#include "Quorvane/History/TrendChart.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include <algorithm>
#include <cctype>

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;
using ReportGenerator::htmlEscapedFull;

std::string reportFileName(std::string_view baseName, std::string_view languageCode)
{
    // The whole code has to match once it is in lower case: "FR" gives "_FR", while "fr-CA"
    // matches neither case and gives "_EN".
    std::string code(languageCode);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const char* suffix = code == "fr" ? "_FR" : code == "es" ? "_ES" : "_EN";
    return std::string(baseName) + suffix + ".pdf";
}

std::string listSectionHTML(std::string_view title, const std::vector<std::string>& lines)
{
    std::string items;
    // With no lines the loop below adds nothing, so "None" stays the only item.
    if (lines.empty()) {
        items = "<li>" + htmlEscapedFull(L::text("None")) + "</li>";
    }
    for (const auto& line : lines) {
        items += "<li>" + htmlEscapedFull(line) + "</li>";
    }
    return "<div class=\"section card\"><h3>" + htmlEscapedFull(title) + "</h3><ul>" + items + "</ul></div>";
}

ComparisonReportInput comparisonReportInput(const BuildComparison& comparison)
{
    // The values follow the field order of ComparisonReportInput. Both labels are strings, so
    // swapping them would still compile and would exchange the old and new build in the report.
    return {comparison.sideLabel(ComparisonSide::old_), comparison.sideLabel(ComparisonSide::new_),
            comparison.currentDiff(), comparison.trendScores()};
}

namespace {
std::string removingPlaceholders(std::string text)
{
    // After an erase the search goes on at the same position, because the rest of the text has
    // moved there. "Risk: %@ (%lld)" would become "Risk:  (%lld)": only "%@" is removed, number
    // placeholders stay.
    for (auto at = text.find("%@"); at != std::string::npos; at = text.find("%@", at)) {
        text.erase(at, 2);
    }
    return text;
}
}  // namespace

std::string comparisonReportHTML(const ComparisonReportInput& input)
{
    const auto& diff = input.diff;
    const std::string chart = trendChartSVG(input.trendScores, {"#34c759", "#0a84ff", "trendStrokeDiff", "trendAreaDiff"});
    std::string body;
    body += "<div class=\"section card\">\n";
    // The heading reuses the text of the line below it without its placeholders, so both share one
    // translation.
    body += "  <h3>" + htmlEscapedFull(removingPlaceholders(L::text("Compared builds: %@ → %@"))) + "</h3>\n";
    // The labels are filled in before escaping, so a label holding "<" or "&" is escaped together
    // with the sentence around it.
    body += "  <div class=\"muted\">" +
            htmlEscapedFull(L::format("Compared builds: %@ → %@", {input.oldLabel, input.newLabel})) + "</div>\n";
    body += "</div>\n";
    body += "<div class=\"section card\">" +
            htmlEscapedFull(L::format("Risk: %@ (%lld) → %@ (%lld)",
                                      {L::localizedRiskLevel(diff.oldRiskLevel), diff.oldRiskScore,
                                       L::localizedRiskLevel(diff.newRiskLevel), diff.newRiskScore})) +
            "</div>\n";
    body += "<div class=\"section card\">" +
            htmlEscapedFull(L::format("Compliance score: %lld → %lld", {diff.oldComplianceScore, diff.newComplianceScore})) +
            "</div>\n";
    body += "<div class=\"section card\">\n";
    body += "  <h3>" + htmlEscapedFull(L::text("Trend overview")) + "</h3>\n";
    body += "  <div class=\"muted\">" + htmlEscapedFull(trendLabel(input.trendScores)) + "</div>\n";
    // The chart is SVG markup and goes in unescaped; escaping it would print its tags as text.
    body += "  " + chart + "\n";
    body += "</div>\n";
    body += listSectionHTML(L::text("Added issues"), diff.addedIssues) + "\n";
    body += listSectionHTML(L::text("Resolved issues"), diff.resolvedIssues) + "\n";
    body += listSectionHTML(L::text("Added SDKs"), diff.addedSDKs) + "\n";
    body += listSectionHTML(L::text("Removed SDKs"), diff.removedSDKs);
    return body;
}

std::string monitoringReportHTML(const MonitoringFigures& figures)
{
    // Only the title is escaped here. The value is placed as it is, so pass text made from
    // numbers, as the calls below do, and escape anything else first.
    const auto line = [](std::string_view title, const std::string& value) {
        return "<div class=\"section card\"><strong>" + htmlEscapedFull(title) + ":</strong> " + value + "</div>\n";
    };
    const std::string chart =
        trendChartSVG(figures.recentScores, {"#64d2ff", "#0a84ff", "monitoringStroke", "monitoringArea"});
    std::string body;
    body += line(L::text("Latest"), std::to_string(figures.latest));
    body += line(L::text("Monthly average"), std::to_string(figures.average));
    body += line(L::text("Trend"), plusOrMinus(figures.delta));
    // The count is taken from the same list the chart draws, so the two agree.
    body += line(L::text("Scans"), std::to_string(figures.recentScores.size()));
    body += "<div class=\"section card\">\n";
    body += "    <h3>" + htmlEscapedFull(L::text("30-day score evolution")) + "</h3>\n";
    body += "    " + chart + "\n";
    body += "</div>";
    return body;
}

std::string comparisonReportPage(const ComparisonReportInput& input)
{
    return ReportGenerator::brandedHTMLDocument(L::text("Scan Report"), L::text("Scan diff"),
                                                comparisonReportHTML(input));
}

std::string monitoringReportPage(const MonitoringFigures& figures)
{
    return ReportGenerator::brandedHTMLDocument(L::text("Monitoring"), L::text("30-day score evolution"),
                                                monitoringReportHTML(figures));
}

}  // namespace quorvane::app::history
