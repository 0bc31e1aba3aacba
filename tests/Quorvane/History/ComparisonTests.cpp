// The comparison sheet's pickers and the insight cards that follow them.

#include "Quorvane/History/BuildComparison.hpp"
#include "Quorvane/History/ComparisonInsights.hpp"
#include "Quorvane/History/HistoryDates.hpp"
#include "QuorvaneCore/Model/DateText.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"
#include "tests/Quorvane/History/HistoryTestData.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::app::history;
using namespace quorvane::testing::history;
using quorvane::testing::ScopedLanguage;

namespace {

// Derives the texts from the id: "A" becomes "QV-A" and "A.ipa". The tests rely on the file name
// when they check labels and when they name the model's sides.
HistoryComparisonCandidate candidate(const std::string& id, const ResultSpec& spec, Date date)
{
    return {id, "QV-" + id, id + ".ipa", date, result(spec)};
}

// Builds the stored comparison that is used when a side has no candidate. Its one issue, "from the
// model", cannot come from the candidates here, whose lines read "Missing manifest: ...", so a
// test can tell from the text whether a diff was computed or taken from the model.
HistoryDiffModel modelOf(const std::string& older, const std::string& newer)
{
    HistoryDiffModel model;
    model.id = "model";
    model.previousFileName = older;
    model.latestFileName = newer;
    model.diff.oldRiskLevel = "LOW";
    model.diff.newRiskLevel = "LOW";
    model.diff.addedIssues = {"from the model"};
    return model;
}

// A (newest), B, C: each with one issue line of its own.
std::vector<HistoryComparisonCandidate> threeCandidates()
{
    // With a different manifest missing in each build, the diff of two different ones has exactly
    // one added and one resolved line, and these name the builds: from B to A, "A" is added and
    // "B" is resolved.
    ResultSpec a;
    a.missingManifests = {"A"};
    ResultSpec b;
    b.missingManifests = {"B"};
    ResultSpec c;
    c.missingManifests = {"C"};
    return {candidate("A", a, dateAt(2 * day)), candidate("B", b, dateAt(day)), candidate("C", c, dateAt())};
}

// The older side comes first, as in From and To; the expected pairs below read the same way.
std::pair<std::string, std::string> sides(const BuildComparison& comparison)
{
    return {comparison.selectedOldID(), comparison.selectedNewID()};
}

using Sides = std::pair<std::string, std::string>;

}  // namespace

TEST(BuildComparison, OpensOnTheTwoNewestAndKeepsTheSidesApart)
{
    const auto three = threeCandidates();
    // The first two candidates are taken, the newest as To and the next as From.
    BuildComparison comparison(modelOf("B.ipa", "A.ipa"), three);
    EXPECT_EQ(sides(comparison), (Sides{"B", "A"}));
    // Added means present in To but not in From, resolved the reverse.
    EXPECT_EQ(comparison.currentDiff().addedIssues, (std::vector<std::string>{"Missing manifest: A"}));
    EXPECT_EQ(comparison.currentDiff().resolvedIssues, (std::vector<std::string>{"Missing manifest: B"}));

    // From = A (what To shows): To moves to the newest other build, B.
    EXPECT_TRUE(comparison.pickOld("A"));
    EXPECT_EQ(sides(comparison), (Sides{"A", "B"}));
    // Picking a newer build as From is allowed: the lists read from A to B.
    EXPECT_EQ(comparison.currentDiff().addedIssues, (std::vector<std::string>{"Missing manifest: B"}));

    // A pick changes the comparison, so each sequence begins with a new one opened on B and A.
    BuildComparison second(modelOf("B.ipa", "A.ipa"), three);
    EXPECT_TRUE(second.pickNew("B"));  // To = B (what From shows): From moves to A
    EXPECT_EQ(sides(second), (Sides{"A", "B"}));
    // The return value tells whether a side moved; To is B already, so this is false and the sides
    // stay as they are.
    EXPECT_FALSE(second.pickNew("B")) << "the same pick changes nothing";

    BuildComparison third(modelOf("B.ipa", "A.ipa"), three);
    // C is on neither side, so only From changes and To keeps A.
    EXPECT_TRUE(third.pickOld("C"));
    EXPECT_EQ(sides(third), (Sides{"C", "A"}));
    // From holds C and must give way. The newest build other than C is A, so it goes there, not to
    // B.
    EXPECT_TRUE(third.pickNew("C")) << "C on the other side too: From moves to A";
    EXPECT_EQ(sides(third), (Sides{"A", "C"}));

    // Two candidates: a pick of the other side's build swaps them.
    const std::vector<HistoryComparisonCandidate> two(three.begin(), three.begin() + 2);
    // Only A and B are in this list, so the newest other build is necessarily the one the picked
    // side just gave up.
    BuildComparison swapOld(modelOf("B.ipa", "A.ipa"), two);
    swapOld.pickOld("A");
    EXPECT_EQ(sides(swapOld), (Sides{"A", "B"}));
    BuildComparison swapNew(modelOf("B.ipa", "A.ipa"), two);
    swapNew.pickNew("B");
    EXPECT_EQ(sides(swapNew), (Sides{"A", "B"}));
}

TEST(BuildComparison, OneOrNoCandidateAndUnknownIds)
{
    ScopedLanguage language("en");
    const auto three = threeCandidates();
    // With a single candidate the two sides cannot be kept apart, so both show A.
    BuildComparison single(modelOf("old.ipa", "new.ipa"), {three[0]});
    EXPECT_EQ(sides(single), (Sides{"A", "A"}));
    const auto self = single.currentDiff();
    // Four empty lists also show that A was really compared with itself: the model's diff would
    // have brought its own added issue.
    EXPECT_TRUE(self.addedIssues.empty() && self.resolvedIssues.empty() && self.addedSDKs.empty() &&
                self.removedSDKs.empty());

    // Without candidates both ids are empty, and the diff and the subtitle's file names come from
    // the model.
    BuildComparison none(modelOf("old.ipa", "new.ipa"), {});
    EXPECT_EQ(sides(none), (Sides{"", ""}));
    EXPECT_EQ(none.currentDiff().addedIssues, (std::vector<std::string>{"from the model"}));
    EXPECT_EQ(none.subtitle(), "Compared builds: old.ipa → new.ipa");

    // An id that matches no candidate falls back to the model for that side.
    BuildComparison unknown(modelOf("old.ipa", "new.ipa"), three);
    // An id without a candidate is accepted as the pick, not refused; the fallback happens when
    // the diff and the labels are read.
    unknown.pickNew("gone");
    // A diff needs both builds, so one unknown side is enough to take the model's diff as a whole.
    EXPECT_EQ(unknown.currentDiff().addedIssues, (std::vector<std::string>{"from the model"}));
    EXPECT_EQ(unknown.sideLabel(ComparisonSide::new_), "new.ipa");
    // Labels fall back side by side: From still has its candidate B and shows that file and date,
    // while To has only the model's name. The space before PM is a narrow no-break one (U+202F),
    // which looks like a plain space but does not compare equal to it.
    EXPECT_EQ(unknown.sideLabel(ComparisonSide::old_), "B.ipa \u2022 Mar 2, 2024, 12:00\u202fPM");
}

TEST(BuildComparison, LabelsShowTheDateInTheInterfaceLanguage)
{
    ScopedLanguage language("en");
    const auto three = threeCandidates();
    // "de" stands for a language without a date locale of its own, which gets the en_US one.
    for (const auto& [code, locale] : {std::pair{"fr", "fr_FR"}, std::pair{"es", "es_ES"}, std::pair{"en", "en_US"},
                                       std::pair{"de", "en_US"}}) {
        EXPECT_EQ(text::localeIdentifier(code), locale);
    }
    language.use("fr");
    // The expected text comes from the same date function with the locale given outright, so this
    // checks which locale the label picks and not how that locale writes a date.
    EXPECT_EQ(candidateLabel(three[2]),
              "C.ipa \u2022 " + text::dateTimeText(three[2].scanDate, text::DateStyle::medium, "fr_FR"));
    // Guards the comparison above, which would also hold if the date text were empty on both
    // sides.
    EXPECT_NE(candidateLabel(three[2]).find("2024"), std::string::npos);
    language.use("es");
    EXPECT_EQ(candidateLabel(three[2]),
              "C.ipa \u2022 " + text::dateTimeText(three[2].scanDate, text::DateStyle::medium, "es_ES"));
}

TEST(ComparisonInsights, PrioritySummaryAndEvolution)
{
    ScopedLanguage language("en");
    // One diff goes through three functions, so a row shows side by side where they agree and
    // where they differ: added issues alone decide the priority, even when others were resolved,
    // while the summary follows the score.
    struct Case {
        const char* name;
        ScanDiffReport diff;
        PriorityInsight priority;
        std::string summarySymbol;
        Tone summaryTone;
        std::string sentence;
        std::vector<SummaryLabel> labels;
        Tone complianceTone;
    };
    // Leaves the risk scores unset; the functions checked in this table are given only lines,
    // levels and compliance scores.
    const auto diff = [](std::vector<std::string> added, std::vector<std::string> resolved, std::string oldLevel,
                         std::string newLevel, std::int64_t oldScore, std::int64_t newScore) {
        ScanDiffReport d;
        d.addedIssues = std::move(added);
        d.resolvedIssues = std::move(resolved);
        d.oldRiskLevel = std::move(oldLevel);
        d.newRiskLevel = std::move(newLevel);
        d.oldComplianceScore = oldScore;
        d.newComplianceScore = newScore;
        return d;
    };
    // The points are the new score minus the old: 60 - 80 gives "-20 pts", 45 - 40 gives "+5 pts".
    // Labels count the added and resolved lines, with "1 risk" in the singular. Without such lines
    // a changed level gets the label instead, in capitals even where the diff holds "low"; with no
    // change at all one neutral label remains.
    const std::vector<Case> cases = {
        {"equal scores, nothing changed",
         diff({}, {}, "LOW", "LOW", 90, 90),
         {"equal.circle.fill", Tone::secondaryText, "No change in issues", "None"},
         "minus.circle.fill", Tone::secondaryText, "Readiness unchanged",
         {{"No change in issues", "equal.circle.fill", Tone::secondaryText}},
         Tone::secondaryText},
        {"added and resolved lines",
         diff({"Missing manifest: X", "Sensitive API: Y"}, {"Risky framework: Z"}, "MEDIUM", "MEDIUM", 80, 60),
         {"exclamationmark.triangle.fill", Tone::error, "Added issues", "Missing manifest: X"},
         "arrow.down.circle.fill", Tone::error, "Readiness dropped: -20 pts",
         {{"2 new risks", "exclamationmark.triangle.fill", Tone::error},
          {"1 risk fixed", "checkmark.circle.fill", Tone::success}},
         Tone::error},
        {"only resolved lines",
         diff({}, {"Missing manifest: A", "Missing manifest: B"}, "HIGH", "HIGH", 40, 45),
         {"checkmark.circle.fill", Tone::successText, "Resolved issues", "Missing manifest: A"},
         "arrow.up.circle.fill", Tone::success, "Readiness improved: +5 pts",
         {{"2 risks fixed", "checkmark.circle.fill", Tone::success}},
         Tone::success},
        {"nothing added or resolved but a changed level",
         diff({}, {}, "HIGH", "low", 40, 92),
         {"equal.circle.fill", Tone::secondaryText, "No change in issues", "None"},
         "arrow.up.circle.fill", Tone::success, "Readiness improved: +52 pts",
         {{"HIGH \u2192 LOW", "arrow.right.circle.fill", Tone::success}},
         Tone::success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The detail is the first line of the list that decided the priority: the added ones if
        // there are some, else the resolved ones, else "None".
        const auto priority = priorityInsight(c.diff);
        EXPECT_EQ(priority.symbol, c.priority.symbol);
        EXPECT_EQ(priority.tone, c.priority.tone);
        EXPECT_EQ(priority.title, c.priority.title);
        EXPECT_EQ(priority.detail, c.priority.detail);
        const auto summary = readinessSummary(c.diff);
        EXPECT_EQ(summary.symbol, c.summarySymbol);
        EXPECT_EQ(summary.tone, c.summaryTone);
        EXPECT_EQ(summary.sentence, c.sentence);
        EXPECT_EQ(summary.labels, c.labels);
        EXPECT_EQ(complianceTone(c.diff), c.complianceTone);
    }

    // The risk score and the compliance score run in opposite directions: risk rising from 2 to 18
    // is as bad as compliance falling from 90 to 40, so both cards get the error tone.
    ScanDiffReport risk = diff({}, {}, "LOW", "HIGH", 90, 40);
    risk.oldRiskScore = 2;
    risk.newRiskScore = 18;
    // The order is fixed, risk first and compliance second; the checks below go by index.
    const auto cards = evolutionCards(risk);
    EXPECT_EQ(cards[0].title, "Risk evolution");
    EXPECT_EQ(cards[0].value, "Risk: LOW (2) → HIGH (18)");
    EXPECT_EQ(cards[0].tone, Tone::error);
    EXPECT_EQ(cards[1].title, "Compliance evolution");
    EXPECT_EQ(cards[1].value, "Compliance score: 90 → 40");
    EXPECT_EQ(cards[1].tone, Tone::error);
    // The levels still read LOW to HIGH, but the tone follows the score alone: 2 against 2 is
    // neutral, and 1 against 2 is a success.
    risk.newRiskScore = 2;
    EXPECT_EQ(riskTone(risk), Tone::secondaryText);
    risk.newRiskScore = 1;
    EXPECT_EQ(riskTone(risk), Tone::success);
}

TEST(ComparisonInsights, BucketsShowSixRowsAndCountTheRest)
{
    ScopedLanguage language("en");
    // Numbering starts at 10 so that all names have two digits, up to API29 for the longest list
    // here, and their order as text is their order as numbers.
    const auto lines = [](int n) {
        std::vector<std::string> list;
        for (int i = 0; i < n; ++i) {
            list.push_back("Sensitive API: API" + std::to_string(10 + i));
        }
        return list;
    };
    ScanDiffReport diff;
    // Six is the limit and still fits without a remainder text; 7 - 6 leaves "+1 more" and 20 - 6
    // leaves "+14 more".
    for (const auto& [count, more] : {std::pair<int, const char*>{0, nullptr}, {6, nullptr}, {7, "+1 more"},
                                      {20, "+14 more"}}) {
        SCOPED_TRACE(count);
        diff.addedIssues = lines(count);
        const auto detail = bucketDetail(diff, DiffBucket::addedIssues);
        EXPECT_EQ(detail.total, count) << "the full size, not the rows shown";
        EXPECT_EQ(detail.rows.size(), static_cast<std::size_t>(std::min(count, 6)));
        // When no row is hidden the text is absent, not an empty string or "+0 more".
        EXPECT_EQ(detail.moreText, more ? std::optional<std::string>(more) : std::nullopt);
    }

    // Unlike the detail above, this returns the bucket's whole list, with the lines unchanged.
    diff.removedSDKs = {"Lottie v4.4.0"};
    EXPECT_EQ(bucketItems(diff, DiffBucket::removedSDKs), diff.removedSDKs);
    EXPECT_TRUE(isSDKBucket(DiffBucket::addedSDKs));
    EXPECT_FALSE(isSDKBucket(DiffBucket::resolvedIssues));
    const std::vector<std::tuple<DiffBucket, const char*, const char*, Tone>> looks = {
        {DiffBucket::addedIssues, "Added issues", "exclamationmark.triangle.fill", Tone::error},
        {DiffBucket::resolvedIssues, "Resolved issues", "checkmark.circle.fill", Tone::success},
        {DiffBucket::addedSDKs, "Added SDKs", "plus.circle.fill", Tone::amber},
        {DiffBucket::removedSDKs, "Removed SDKs", "minus.circle.fill", Tone::info},
    };
    for (const auto& [bucket, title, symbol, tone] : looks) {
        const auto look = bucketAppearance(bucket);
        EXPECT_EQ(look.title, title);
        EXPECT_EQ(look.symbol, symbol);
        EXPECT_EQ(look.tone, tone);
        // A bucket turned into its raw value and back must be the same bucket, so the two mappings
        // have to be changed together.
        EXPECT_EQ(diffBucket(rawValue(bucket)), bucket);
    }
    // The lookup depends on case and gives no bucket for an unknown key, rather than a default
    // one.
    EXPECT_FALSE(diffBucket("AddedIssues"));
}

TEST(ComparisonInsights, TrendScoresAreInDateOrderAndNamed)
{
    ScopedLanguage language("en");
    ResultSpec s60;
    s60.verdictScore = 60;
    ResultSpec s70;
    s70.verdictScore = 70;
    ResultSpec s75;
    s75.verdictScore = 75;
    // Has no verdict score set, so its place in the trend must be filled by evaluating the result;
    // the other three use the score they carry.
    ResultSpec evaluated;
    evaluated.sensitiveAPIs = {"DiskSpace"};
    // Newest first as the history lists them; two share a date and keep
    // their list order.
    const std::vector<HistoryComparisonCandidate> candidates = {
        candidate("n", s75, dateAt(3 * day)), candidate("m1", s60, dateAt(day)), candidate("m2", s70, dateAt(day)),
        candidate("o", evaluated, dateAt()),
    };
    const auto scores = trendScores(candidates);
    // Oldest first: o, m1, m2, n. With equal dates m1 stays before m2, giving 60, 70; simply
    // reversing the newest-first list would give 70, 60, so the sort has to be by date and stable.
    EXPECT_EQ(scores, (std::vector<std::int64_t>{evaluateScanVerdict(result(evaluated)).score, 60, 70, 75}));

    // The label compares the last score with the first and needs a difference of at least 3: 52 -
    // 50 = 2 is still stable, 53 - 50 = 3 improves and 47 - 50 = -3 declines. Scores in between do
    // not count, so 50, 90, 51 is stable with a difference of 1. A single score is stable, and an
    // empty series has no trend.
    const std::vector<std::pair<std::vector<std::int64_t>, const char*>> labels = {
        {{}, "None"}, {{50}, "Stable"}, {{50, 52}, "Stable"}, {{50, 53}, "Improving"},
        {{53, 50}, "Declining"}, {{50, 47}, "Declining"}, {{50, 90, 51}, "Stable"},
    };
    for (const auto& [series, label] : labels) {
        EXPECT_EQ(trendLabel(series), label);
    }
}
