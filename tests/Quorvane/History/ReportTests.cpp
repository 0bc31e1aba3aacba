// The HTML bodies of the two history reports, byte for byte, and the file
// names proposed for them.

#include "Quorvane/History/BuildComparison.hpp"
#include "Quorvane/History/HistoryReports.hpp"
#include "Quorvane/History/MonitoringFigures.hpp"
#include "Quorvane/History/TrendChart.hpp"
#include "tests/Quorvane/History/HistoryTestData.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::app::history;
using namespace quorvane::testing::history;
using quorvane::testing::ScopedLanguage;

// Checks the text side of the two history reports: proposed file names, HTML bodies compared as
// whole strings, and the full pages that wrap them. Comparison input is either filled in by hand
// or taken from a BuildComparison over candidates, while monitoring figures are computed from scan
// entries and a given "now". Expected charts come from trendChartSVG itself, so a body test pins
// where the chart goes and which scores, colours and ids it gets, not every byte of its drawing.
// The wording follows the interface language, so the tests that compare text set a ScopedLanguage
// first.
TEST(HistoryReports, FileNamesCarryTheLanguage)
{
    // Case does not matter in a known code: "fr" and "ES" both end up as upper-case suffixes. A
    // code without a report language, such as "de", and an empty one fall back to EN.
    const std::vector<std::tuple<std::string_view, const char*, const char*>> cases = {
        {comparisonReportBaseName, "fr", "Quorvane-Comparison_FR.pdf"},
        {comparisonReportBaseName, "es", "Quorvane-Comparison_ES.pdf"},
        {comparisonReportBaseName, "en", "Quorvane-Comparison_EN.pdf"},
        {monitoringReportBaseName, "ES", "Quorvane-Monitoring_ES.pdf"},
        {monitoringReportBaseName, "de", "Quorvane-Monitoring_EN.pdf"},
        {monitoringReportBaseName, "", "Quorvane-Monitoring_EN.pdf"},
    };
    for (const auto& [base, code, name] : cases) {
        EXPECT_EQ(reportFileName(base, code), name);
    }
}

TEST(HistoryReports, ComparisonBodyByteForByte)
{
    ScopedLanguage language("en");
    ComparisonReportInput input;
    input.oldLabel = "Old <1>.ipa";
    input.newLabel = "New & \"2\".ipa";
    // The two levels differ in case on purpose: the body prints both in capitals, so "high" with
    // score -3 becomes "HIGH (-3)".
    input.diff.oldRiskLevel = "LOW";
    input.diff.newRiskLevel = "high";
    input.diff.oldRiskScore = 2;
    input.diff.newRiskScore = -3;
    input.diff.oldComplianceScore = 93;
    input.diff.newComplianceScore = 41;
    // Between them the labels and these items hold <, >, &, double quotes and an apostrophe, so
    // each escape in the expected body has a source. The resolved and removed lists stay empty,
    // and their cards are still written, with "None" as the single item.
    input.diff.addedIssues = {"Missing manifest: <Kit>", "Sensitive API: O'Brien"};
    input.diff.addedSDKs = {"Kit & Co v1.0"};
    // The trend card reads these scores and not the compliance scores above: 90 to 70 gives
    // "Declining", while the compliance card shows 93 and 41.
    input.trendScores = {90, 70};

    // The ids name the gradients inside the SVG. The comparison and monitoring charts use
    // different ones, and the expected string has to pass the same ones as the report.
    const std::string chart = trendChartSVG({90, 70}, {"#34c759", "#0a84ff", "trendStrokeDiff", "trendAreaDiff"});
    EXPECT_EQ(comparisonReportHTML(input),
              "<div class=\"section card\">\n"
              "  <h3>Compared builds:  \u2192 </h3>\n"
              "  <div class=\"muted\">Compared builds: Old &lt;1&gt;.ipa \u2192 New &amp; &quot;2&quot;.ipa</div>\n"
              "</div>\n"
              "<div class=\"section card\">Risk: LOW (2) \u2192 HIGH (-3)</div>\n"
              "<div class=\"section card\">Compliance score: 93 \u2192 41</div>\n"
              "<div class=\"section card\">\n"
              "  <h3>Trend overview</h3>\n"
              "  <div class=\"muted\">Declining</div>\n"
              "  " + chart + "\n"
              "</div>\n"
              "<div class=\"section card\"><h3>Added issues</h3><ul><li>Missing manifest: &lt;Kit&gt;</li>"
              "<li>Sensitive API: O&#39;Brien</li></ul></div>\n"
              "<div class=\"section card\"><h3>Resolved issues</h3><ul><li>None</li></ul></div>\n"
              "<div class=\"section card\"><h3>Added SDKs</h3><ul><li>Kit &amp; Co v1.0</li></ul></div>\n"
              "<div class=\"section card\"><h3>Removed SDKs</h3><ul><li>None</li></ul></div>");
    // The chart keeps its own indents after its first line.
    EXPECT_NE(comparisonReportHTML(input).find("  <svg viewBox=\"0 0 720 250\" width=\"100%\" height=\"230\" role=\"img\" "
                                               "aria-label=\"Trend chart\">\n  <defs>\n    <linearGradient "
                                               "id=\"trendStrokeDiff\""),
              std::string::npos);

    // The page adds the titles around the body. Searching for the whole body string shows that
    // wrapping neither escapes it again nor indents it.
    const std::string page = comparisonReportPage(input);
    EXPECT_NE(page.find("Scan Report"), std::string::npos);
    EXPECT_NE(page.find("Scan diff"), std::string::npos);
    EXPECT_NE(page.find(comparisonReportHTML(input)), std::string::npos) << "the body goes in unchanged";
}

TEST(HistoryReports, ComparisonInputFollowsThePickedBuilds)
{
    ScopedLanguage language("en");
    ResultSpec older;
    older.verdictScore = 60;
    // Kit has no version on either side and so counts as unchanged. Lottie goes from 4.4.0 to
    // 4.5.0, and since the version is part of what is compared, it shows up once as added and once
    // as removed.
    older.sdks = {{"Lottie", "4.4.0"}, {"Kit", ""}};
    ResultSpec newer;
    newer.verdictScore = 95;
    newer.sdks = {{"Lottie", "4.5.0"}, {"Kit", ""}};
    // Candidates are listed newest first, but the trend scores come out oldest first: 60, then 95.
    std::vector<HistoryComparisonCandidate> candidates = {
        {"n", "QV-n", "New.ipa", dateAt(day), result(newer)},
        {"o", "QV-o", "Old.ipa", dateAt(), result(older)},
    };
    HistoryDiffModel model;
    model.previousFileName = "Old.ipa";
    model.latestFileName = "New.ipa";
    BuildComparison comparison(model, candidates);
    auto input = comparisonReportInput(comparison);
    // The label joins file name and date with a bullet. The time has a narrow no-break space
    // before PM, which an ordinary space in the expected text would not match.
    EXPECT_EQ(input.oldLabel, "Old.ipa \u2022 Mar 1, 2024, 12:00\u202fPM");
    EXPECT_EQ(input.trendScores, (std::vector<std::int64_t>{60, 95}));
    EXPECT_EQ(input.diff.addedSDKs, (std::vector<std::string>{"Lottie v4.5.0"}));
    EXPECT_EQ(input.diff.removedSDKs, (std::vector<std::string>{"Lottie v4.4.0"}));

    // A picked id that matches no candidate: the model's file name, no date.
    comparison.pickOld("gone");
    // The input is built anew after the pick, because the earlier one was made from the previous
    // selection.
    input = comparisonReportInput(comparison);
    EXPECT_EQ(input.oldLabel, "Old.ipa");
}

TEST(HistoryReports, MonitoringBodyByteForByte)
{
    ScopedLanguage language("en");
    // No scan in the window.
    const std::vector<ScanHistoryEntry> stale = {scoredEntry("old", dateAt(), 80)};
    // The only scan is 60 days older than "now", outside the 30-day window. The figures then fall
    // to 0, the trend keeps its plus sign, and "None" stands in place of the chart.
    const auto empty = monitoringFigures(stale, dateAt(60 * day));
    EXPECT_EQ(monitoringReportHTML(empty),
              "<div class=\"section card\"><strong>Latest:</strong> 0</div>\n"
              "<div class=\"section card\"><strong>Monthly average:</strong> 0</div>\n"
              "<div class=\"section card\"><strong>Trend:</strong> +0</div>\n"
              "<div class=\"section card\"><strong>Scans:</strong> 0</div>\n"
              "<div class=\"section card\">\n"
              "    <h3>30-day score evolution</h3>\n"
              "    <div class=\"muted\">None</div>\n"
              "</div>");

    const std::vector<ScanHistoryEntry> recent = {scoredEntry("b", dateAt(2 * day), 85),
                                                  scoredEntry("a", dateAt(day), 90)};
    // Latest is 85, the newest scan. The average of 90 and 85 is 87.5 and is printed as 87, and
    // the trend is 85 - 90 = -5. The chart takes the scores oldest first, the reverse of the
    // history's order.
    const auto figures = monitoringFigures(recent, dateAt(3 * day));
    const std::string chart =
        trendChartSVG({90, 85}, {"#64d2ff", "#0a84ff", "monitoringStroke", "monitoringArea"});
    EXPECT_EQ(monitoringReportHTML(figures),
              "<div class=\"section card\"><strong>Latest:</strong> 85</div>\n"
              "<div class=\"section card\"><strong>Monthly average:</strong> 87</div>\n"
              "<div class=\"section card\"><strong>Trend:</strong> -5</div>\n"
              "<div class=\"section card\"><strong>Scans:</strong> 2</div>\n"
              "<div class=\"section card\">\n"
              "    <h3>30-day score evolution</h3>\n"
              "    " + chart + "\n"
              "</div>");

    // The figures were computed under English and are used again unchanged; the labels are chosen
    // when the page is built, so it comes out in Spanish.
    language.use("es");
    const std::string page = monitoringReportPage(figures);
    EXPECT_NE(page.find("Seguimiento"), std::string::npos);
    EXPECT_NE(page.find("<strong>\u00daltimo:</strong> 85"), std::string::npos);
}
