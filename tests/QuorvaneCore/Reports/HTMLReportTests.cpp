/*
 * Feeds hand-made scan results and app facts to the report generator and searches the returned
 * HTML for fragments that must or must not be there. The checks go from the small helpers
 * (escaping, byte counts, ring geometry, durations) through single sections to the whole document
 * and the branded page. Where wording depends on the language, the expected text goes through the
 * same localisation and escaping calls as the page, so the checks hold whatever the translation.
 * Markup, class names and block order are compared literally, so a change to them must be made
 * here too.
 */
#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include "QuorvaneCore/Infrastructure/Base64.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvane;
namespace RG = quorvane::ReportGenerator;

namespace {

// Counts occurrences that don't overlap, as each search resumes just past the last match. The
// needle must not be empty: the search would then find the same position again and not end.
std::size_t count(const std::string& haystack, const std::string& needle)
{
    std::size_t n = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size())) {
        ++n;
    }
    return n;
}

// Carries angle brackets, double quotes and an ampersand, so a field that reaches the page
// unescaped shows up as a literal script tag.
constexpr const char* hostile = "<script>alert(\"x\")</script>&Co";

}  // namespace

TEST(ReportGeneratorEscaping, BasicAndFullVariants)
{
    // The basic variant leaves the apostrophe alone; the full variant below also turns it into a
    // numeric entity. Expected strings elsewhere depend on which of the two a section uses.
    EXPECT_EQ(RG::htmlEscaped("a & <b> \"c\" 'd'"), "a &amp; &lt;b&gt; &quot;c&quot; 'd'");
    EXPECT_EQ(RG::htmlEscapedFull("it's <ok>"), "it&#39;s &lt;ok&gt;");
    // Text that already looks like an entity is escaped again, so the reader sees exactly the
    // characters of the input. Escaping a value twice would therefore show on the page.
    EXPECT_EQ(RG::htmlEscaped("&amp;"), "&amp;amp;");
    // Directional embeddings, overrides and isolates are left out.
    EXPECT_EQ(RG::htmlEscaped("Kit\xE2\x80\xAEgnp\xE2\x80\xAC <\xE2\x81\xA7" "b\xE2\x81\xA9>"), "Kitgnp &lt;b&gt;");
}

TEST(ReportGeneratorFormatting, ByteCountsAreTheIssueTextsAndTheAppFactsOwn)
{
    // The flag chooses between two styles. With it, small sizes are given in bytes and a negative
    // size becomes 0 bytes; without it, 512 rounds up to 1 KB and nothing at all reads "Zero KB".
    // Units are decimal: 38,000 bytes are 38 KB.
    struct Case {
        std::int64_t bytes;
        bool allowBytes;
        const char* text;
    };
    for (const auto& c : {
             Case{512, true, "512 bytes"},
             Case{1, true, "1 byte"},
             Case{-3, true, "0 bytes"},
             Case{38'000, true, "38 KB"},
             Case{4'295'000'000LL, true, "4,295 MB"},  // grouped, never gigabytes
             Case{0, false, "Zero KB"},
             Case{512, false, "1 KB"},
             Case{999'999, false, "1 MB"},  // not "1000 KB"
             Case{12'400'000, false, "12.4 MB"},
             Case{4'200'000'000LL, false, "4,200 MB"},
         }) {
        EXPECT_EQ(RG::byteCountText(c.bytes, c.allowBytes), c.text) << c.bytes << " " << c.allowBytes;
    }
}

TEST(ReportGeneratorCover, RingColourAndDashArray)
{
    // Each pair of neighbours straddles a threshold: red up to 49, orange from 50 to 79, green
    // from 80.
    const std::pair<std::int64_t, const char*> colours[] = {
        {0, "#FF3B30"}, {49, "#FF3B30"}, {50, "#FF9F0A"}, {79, "#FF9F0A"}, {80, "#30D158"}, {100, "#30D158"}};
    for (const auto& [score, colour] : colours) {
        EXPECT_EQ(RG::scoreRingColor(score), colour) << score;
    }
    using Dash = std::pair<std::string, std::string>;
    // The pair is the drawn arc and the gap after it, and both always add up to the whole ring of
    // 339.29. A score of 73 draws 0.73 of it, 247.68, and leaves 91.61.
    EXPECT_EQ(RG::scoreRingDashArray(0), (Dash{"0.00", "339.29"}));
    EXPECT_EQ(RG::scoreRingDashArray(100), (Dash{"339.29", "0.00"}));
    EXPECT_EQ(RG::scoreRingDashArray(73), (Dash{"247.68", "91.61"}));
}

TEST(ReportGeneratorCover, AppFactsLinesAndEscaping)
{
    const ScanResult result;
    struct Case {
        std::optional<AppInfo> info;
        std::string name;
        std::optional<std::string> version;
    };
    // Each record is copied from the one before and gains one field, so the cases differ by a
    // single fact. The title falls back from the bundle name to the file name and, with no app
    // facts at all, to the generic report name. A build number alone is shown in brackets.
    AppInfo nameOnly;
    nameOnly.bundleName = "Example";
    nameOnly.fileName = "Example.ipa";
    AppInfo buildOnly = nameOnly;
    buildOnly.bundleVersion = "212";
    AppInfo both = buildOnly;
    both.bundleShortVersion = "1.4";
    AppInfo fileOnly;
    fileOnly.fileName = "Drop.ipa";
    const Case cases[] = {
        {std::nullopt, "Quorvane Report", std::nullopt},
        {nameOnly, "Example", std::nullopt},
        {buildOnly, "Example", "(212)"},
        {both, "Example", "1.4 (212)"},
        {fileOnly, "Drop.ipa", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto html = RG::coverPageHTML(result, c.info, "December 15, 2026 at 5:04 AM");
        EXPECT_NE(html.find(">" + c.name + "</div>"), std::string::npos) << c.name;
        EXPECT_NE(html.find("class=\"cover-page\""), std::string::npos);
        EXPECT_NE(html.find("December 15, 2026 at 5:04 AM \u00B7 "), std::string::npos);
        if (c.version) {
            EXPECT_NE(html.find(">" + *c.version + "</div>"), std::string::npos) << *c.version;
        } else {
            // Without a version the page must not contain a build number either, so no empty or
            // leftover version line is accepted.
            EXPECT_EQ(html.find("(212)"), std::string::npos);
        }
    }

    AppInfo evil;
    evil.bundleName = hostile;
    evil.bundleIdentifier = "a\"b";
    // The date is handed in as ready text and is escaped like the other values, so it can't carry
    // markup.
    const auto html = RG::coverPageHTML(result, evil, "<date>");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;Co"), std::string::npos);
    EXPECT_NE(html.find("a&quot;b"), std::string::npos);
    EXPECT_NE(html.find("&lt;date&gt;"), std::string::npos);
}

TEST(ReportGeneratorCover, BadgeFollowsTheDecisionAndRingTheScore)
{
    const ScanResult result = quorvane::testing::fullScanResult();
    // The expected score and decision come from the same function that picks the verdict to show,
    // so the sample record can change without this test needing new numbers.
    const auto verdict = effectiveVerdict(result);
    const auto html = RG::coverPageHTML(result, std::nullopt, "d");
    // Arc and gap are joined by one space, the form the SVG dash attribute takes here.
    const auto [arc, gap] = RG::scoreRingDashArray(verdict.score);
    EXPECT_NE(html.find("stroke-dasharray=\"" + arc + " " + gap + "\""), std::string::npos);
    EXPECT_NE(html.find("stroke=\"" + std::string(RG::scoreRingColor(verdict.score)) + "\""), std::string::npos);
    const char* word = verdict.decision == AppStoreDecision::blocked ? "BLOCKED"
                       : verdict.decision == AppStoreDecision::risky ? "RISKY"
                                                                     : "READY";
    EXPECT_NE(html.find(std::string(">") + word + "</div>"), std::string::npos);
}

TEST(ReportGeneratorDocument, CriteriaSnapshotForms)
{
    // With none of the three values there is no snapshot block at all, not an empty one.
    EXPECT_EQ(RG::criteriaSnapshotHTML(std::nullopt, std::nullopt, std::nullopt), "");

    // A warning without a criteria version still produces the line, with "bundled" standing in for
    // the version. The apostrophe must come out as an entity, because this block uses the full
    // escaping.
    const auto warningOnly = RG::criteriaSnapshotHTML(std::nullopt, std::nullopt, std::string("Rescan, it's old"));
    EXPECT_NE(warningOnly.find(RG::htmlEscapedFull(LocalizedString::format("Report generated with criteria %@",
                                                                           {"bundled"})) +
                               "</span>"),
              std::string::npos)
        << warningOnly;
    EXPECT_NE(warningOnly.find("<p class=\"criteria-warning\">Rescan, it&#39;s old</p>"), std::string::npos);

    // A version and a date without a warning must leave the warning paragraph out.
    const auto dated = RG::criteriaSnapshotHTML(std::string("2026.1'b"), Date::fromUnixSeconds(1'797'311'074), std::nullopt);
    EXPECT_NE(dated.find("2026.1&#39;b"), std::string::npos);
    EXPECT_EQ(dated.find("criteria-warning"), std::string::npos);
}

TEST(ReportGeneratorDocument, WholeReportEscapesBuildDataAndShowsTheStoredVerdict)
{
    ScanResult result = quorvane::testing::fullScanResult();
    result.frameworks.push_back({hostile, "1<2"});
    result.missingManifests.push_back(hostile);
    result.justification = std::string("line one\n") + hostile;
    result.suggestions.push_back(hostile);
    result.sensitiveAPIs.push_back(hostile);
    // A stored verdict is the one shown, even when it no longer matches the issues.
    AppStoreVerdict stale;
    // Ready with a score of 7 is an unlikely pair on purpose, so the number can be recognised in
    // the page as the stored one.
    stale.decision = AppStoreDecision::ready;
    stale.score = 7;
    result.submissionVerdict = stale;

    AppInfo info;
    info.bundleName = hostile;
    info.fileName = "x.ipa";
    const auto html = RG::htmlReport(result, info, std::string("iVBORw0KGgo="), std::nullopt, std::nullopt,
                                     std::nullopt, "today");
    // The hostile text went into the framework list, manifests, justification, suggestions,
    // sensitive APIs and bundle name. One search for an opening script tag covers them all, and
    // also means that the report itself may hold no script element.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\""));
    EXPECT_NE(html.find("<title>"), std::string::npos);

    const auto fresh = AppStoreVerdict::evaluate(AppIssueCatalog::issues(result));
    // If the fresh score were also 7, the next two checks would contradict each other, so the test
    // stops here when the sample data drifts that way.
    ASSERT_NE(fresh.score, 7);
    EXPECT_EQ(html.find("\">" + std::to_string(fresh.score) + " / 100</div>"), std::string::npos);
    EXPECT_NE(html.find(">7 / 100</div>"), std::string::npos);

    // Block order of the document.
    const char* order[] = {"class=\"cover-page\"", "class=\"header\"", "class=\"risk-section submission\"",
                           "class=\"content\"", "class=\"app-details-card\"", "class=\"footer\""};
    // Positions must rise strictly from zero, which also means the first block can't sit at the
    // very start, where the doctype is. The search finds the first occurrence, so a marker
    // repeated earlier in the page would fail the order.
    std::size_t last = 0;
    for (const char* marker : order) {
        const auto at = html.find(marker);
        ASSERT_NE(at, std::string::npos) << marker;
        EXPECT_GT(at, last) << marker;
        last = at;
    }
    EXPECT_NE(html.find(RG::htmlEscaped(LocalizedString::text("100% Offline • Your builds never leave your machine"))),
              std::string::npos);
}

TEST(ReportGeneratorDocument, CriticalCardWithoutWhyOrCode)
{
    // The optional reason and rejection code are left unset first, then filled in, so the same
    // issue shows the card without and with those blocks.
    AppIssue issue;
    issue.id = "test.issue";
    issue.severity = AppIssueSeverity::critical;
    issue.title = "Title's <here>";
    issue.impact = "Impact";
    issue.fix = "Fix it";
    const auto card = RG::criticalIssueCardHTML(issue);
    // The space before the closing tag is part of the markup and stays even when no code follows
    // the title. The apostrophe is untouched because the card uses the basic escaping.
    EXPECT_NE(card.find("<div class=\"critical-issue-title\">Title's &lt;here&gt; </div>"), std::string::npos) << card;
    EXPECT_EQ(card.find("critical-issue-evidence"), std::string::npos);
    EXPECT_EQ(card.find("critical-issue-code"), std::string::npos);
    EXPECT_NE(card.find("Fix it</div></li>"), std::string::npos);

    issue.why = "Because";
    issue.appleRejectionCode = "ITMS-91053";
    const auto full = RG::criticalIssueCardHTML(issue);
    EXPECT_NE(full.find("<span class=\"critical-issue-code\">ITMS-91053</span>"), std::string::npos);
    EXPECT_NE(full.find("<div class=\"critical-issue-evidence\">"), std::string::npos);
}

TEST(ReportGeneratorSections, ScanDurationText)
{
    // Fractions are cut off, not rounded, so 59.9 stays 59s. Seconds get two digits once minutes
    // appear, and minutes don't roll over into hours: 3601 is 60m 01s. NaN and negative durations
    // count as zero.
    const std::pair<double, const char*> cases[] = {
        {59.9, "59s"}, {60, "1m 00s"}, {125, "2m 05s"}, {3601, "60m 01s"}, {0, "0s"},
        {std::numeric_limits<double>::quiet_NaN(), "0s"}, {-5, "0s"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(RG::scanDurationText(seconds), text) << seconds;
    }
    // Far beyond the range of an integer type. No particular text is fixed, just that a value of
    // this size still yields some.
    EXPECT_FALSE(RG::scanDurationText(1e300).empty());
}

TEST(ReportGeneratorSections, SensitiveAPIItemsChipsAndDisclaimer)
{
    ScanResult r;
    r.sensitiveAPIs = {"A", "B", "C"};
    // The first confidence is the detail's own, the second that of the main binary. For A the main
    // binary's "likely" must win over "heuristic", so one likely chip and no heuristic chip
    // appears. B has no detail yet and still gets a warning row.
    DetectedSensitiveAPI a{"A", std::nullopt, {}, IssueConfidence::heuristic, IssueConfidence::likely, {"sym<1>"}};
    DetectedSensitiveAPI c{"C", std::nullopt, {}, IssueConfidence::confirmed, std::nullopt, {}};
    r.sensitiveAPIDetails = {a, c};
    auto html = RG::sensitiveAPIsHTML(r);
    EXPECT_EQ(count(html, "class=\"list-item warning\""), 3u);
    EXPECT_EQ(count(html, "chip-likely"), 1u);
    EXPECT_EQ(html.find("chip-heuristic"), std::string::npos);
    EXPECT_EQ(html.find("disclaimer"), std::string::npos);
    EXPECT_NE(html.find("<li><code>sym&lt;1&gt;</code></li>"), std::string::npos);

    // Without a main binary value A falls back to its own "heuristic", and B now gets a heuristic
    // detail too. Both rows turn from warning to info, and the disclaimer appears once for the
    // section, not once per row.
    r.sensitiveAPIDetails[0].mainBinaryConfidence = std::nullopt;
    r.sensitiveAPIDetails.push_back({"B", std::nullopt, {}, IssueConfidence::heuristic, std::nullopt, {}});
    html = RG::sensitiveAPIsHTML(r);
    EXPECT_EQ(count(html, "class=\"list-item info\""), 2u);
    EXPECT_EQ(count(html, "class=\"disclaimer\""), 1u);
    EXPECT_EQ(RG::sensitiveAPIsHTML(ScanResult{}), "");
}

TEST(ReportGeneratorSections, IssueSummaryLinesCountOnlyTheDetailConfidence)
{
    ScanResult r;
    r.hasMainManifest = true;
    // The summary goes by the detail's own confidence, unlike the rows above: Boot is heuristic
    // there and left out although its main binary value is confirmed, while Disk is likely and
    // named.
    r.sensitiveAPIDetails = {{"Boot", std::nullopt, {}, IssueConfidence::heuristic, IssueConfidence::confirmed, {}},
                             {"Disk", std::nullopt, {}, IssueConfidence::likely, std::nullopt, {}}};
    const auto lines = RG::issueSummaryLines(r);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], LocalizedString::format("Sensitive APIs must be declared in manifest: %@", {"Disk"}));
    ScanResult clean;
    // The flag is needed for a clean result, and with nothing to report the section disappears
    // altogether.
    clean.hasMainManifest = true;
    EXPECT_EQ(RG::issuesFirstHTML(clean), "");
}

TEST(ReportGeneratorSections, FrameworksPrivacyAndSDKRows)
{
    // An empty scan still gets its frameworks heading with a zero count and a placeholder. The
    // privacy section must show neither a check mark nor a danger row.
    ScanResult empty;
    const auto frameworks = RG::riskAndFrameworksHTML(empty);
    EXPECT_NE(frameworks.find(RG::htmlEscaped(LocalizedString::text("Frameworks Detected")) + " (0)"), std::string::npos);
    EXPECT_NE(frameworks.find("class=\"empty\""), std::string::npos);
    const auto privacy = RG::privacyManifestHTML(empty);
    EXPECT_EQ(privacy.find("\u2705"), std::string::npos);
    EXPECT_EQ(privacy.find("list-item danger"), std::string::npos);

    // A missing version prints the localised N/A in brackets, whereas a known one is printed with
    // a leading v. The caller's class string goes into the row as given.
    EXPECT_EQ(RG::frameworkItemHTML({"Kit", std::nullopt}, "list-item"),
              "<li class=\"list-item\">Kit.framework (" + RG::htmlEscaped(LocalizedString::text("N/A")) + ")</li>");
    EXPECT_EQ(RG::frameworkItemHTML({"Kit", "2.1"}, "list-item warning"),
              "<li class=\"list-item warning\">Kit.framework v2.1</li>");

    // An unknown risk level takes the same badge class as success, so the danger badge in this row
    // can be put down to the missing manifest.
    const auto row = RG::sdkRowHTML(
        ThirdPartySDK::make(std::nullopt, "Mystery", std::nullopt, SDKType::framework, false, SDKRiskLevel::unknown));
    EXPECT_NE(row.find("<span class=\"badge badge-success\">UNKNOWN</span>"), std::string::npos);
    EXPECT_NE(row.find("badge badge-danger"), std::string::npos) << "no manifest";
}

TEST(ReportGeneratorSections, SizeReadinessAndAccessibility)
{
    // Default records are present but hold nothing, which is different from an absent one: the
    // sections are drawn, with a note where a list is empty.
    ScanResult r;
    r.appStoreBundleInfo = AppStoreBundleInfo{};
    EXPECT_NE(RG::sizeAndPlatformHTML(r).find(RG::htmlEscaped(LocalizedString::text("(none declared)"))),
              std::string::npos);
    r.appStoreReadiness = AppStoreReadinessResult{};
    const auto readiness = RG::readinessHTML(r);
    EXPECT_NE(readiness.find(RG::htmlEscaped(LocalizedString::text("Launch screen"))), std::string::npos);
    EXPECT_EQ(readiness.find("section-subtitle"), std::string::npos);

    EXPECT_EQ(RG::signalsByLabelHTML({}), "");
    // A label outside the known set still opens the section, but its signal isn't listed, which
    // leaves the heading over an empty list.
    const auto unknownOnly = RG::signalsByLabelHTML({{"Not A Label", {"x"}}});
    EXPECT_NE(unknownOnly.find("section-subtitle"), std::string::npos);
    EXPECT_NE(unknownOnly.find("<ul class=\"list\"></ul>"), std::string::npos);
    // VoiceOver must come out first although it is given second, so the order is the section's own
    // and not the caller's.
    const auto known = RG::signalsByLabelHTML({{"Dark Interface", {"UIUserInterfaceStyle"}}, {"VoiceOver", {"a<b"}}});
    EXPECT_LT(known.find("VoiceOver"), known.find("Dark Interface"));
    EXPECT_NE(known.find("a&lt;b"), std::string::npos);

    r.accessibilityNutritionLabels = AccessibilityNutritionLabelsResult{};
    const auto accessibility = RG::accessibilityHTML(r);
    // Counts the rows and outside links of the section as fixed numbers, 9 and 13, so adding a
    // label or a link means changing them here.
    EXPECT_EQ(count(accessibility, "<tr style=\"border-bottom: 1px solid #eee;\">"), 9u);
    EXPECT_EQ(count(accessibility, "target=\"_blank\" rel=\"noopener\""), 13u);
    EXPECT_NE(accessibility.find("badge badge-success"), std::string::npos);
}

TEST(ReportGeneratorBrandedPage, EscapesTitleAndSubtitleAndKeepsTheBody)
{
    // Title and subtitle are escaped, but the body goes in as it is, so a caller has to escape its
    // own text before passing it.
    const auto page = RG::brandedHTMLDocument("A <b> & C", std::nullopt, "<section class=\"section card\">x</section>");
    EXPECT_TRUE(page.starts_with("<!doctype html>"));
    EXPECT_NE(page.find("<div class=\"report-title\">A &lt;b&gt; &amp; C</div>"), std::string::npos);
    // One date line is there without a subtitle. The subtitle uses the same class, so a page with
    // one has two such lines.
    EXPECT_EQ(count(page, "<div class=\"date\">"), 1u);
    EXPECT_NE(page.find("<section class=\"section card\">x</section>"), std::string::npos);
    const auto withSubtitle = RG::brandedHTMLDocument("T", std::string("since <2026>"), "");
    EXPECT_EQ(count(withSubtitle, "<div class=\"date\">"), 2u);
    EXPECT_NE(withSubtitle.find("since &lt;2026&gt;"), std::string::npos);
}

TEST(ReportGeneratorBrandedPage, LogoIsTheEmbeddedPNG)
{
    // Decodes the logo far enough to see that it is a PNG: the file signature is eight bytes long
    // and has the letter P as its second byte. The header must then embed this very string.
    const auto logo = RG::brandLogoBase64();
    ASSERT_TRUE(logo);
    const auto bytes = base64Decode(*logo);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 8u);
    EXPECT_EQ((*bytes)[1], 'P');
    EXPECT_NE(RG::headerHTML("d").find("data:image/png;base64," + *logo), std::string::npos);
}
