// The values of the history list: an entry's score and decision, each
// card's chips, the overview strip and the comparison records the screen
// hands to the sheet.

#include "Quorvane/History/HistoryDates.hpp"
#include "Quorvane/History/HistoryEntryCardValues.hpp"
#include "Quorvane/History/HistoryOverview.hpp"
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

// The entry carries no scan result, so its score and decision can come only from the risk level
// and risk score given here.
ScanHistoryEntry withoutResult(const std::string& id, std::string riskLevel, std::int64_t riskScore)
{
    EntrySpec spec;
    spec.id = id;
    spec.riskLevel = std::move(riskLevel);
    spec.riskScore = riskScore;
    return entry(spec);
}

// The risk fields keep their defaults, LOW and 0, which alone would give 100 and ready. Where a
// test expects a different score or decision, the value must therefore have come from the result.
ScanHistoryEntry withResult(const std::string& id, const ResultSpec& resultSpec, Date date = dateAt())
{
    EntrySpec spec;
    spec.id = id;
    // The file name is derived from the id, so the id "n" gives "n.ipa"; the overview tests rely
    // on this to tell which entry a name came from.
    spec.fileName = id + ".ipa";
    spec.scanDate = date;
    spec.scanResult = result(resultSpec);
    return entry(spec);
}

}  // namespace

// Without a result, the score follows the risk score and the decision follows the risk level,
// independently of each other. The scores fit 100 minus risk times 100 / 30, held at 0: risk 3
// gives 90, 15 gives 50, and 45 would give -50 but must show 0.
TEST(HistoryEntryFacts, ScoreAndDecisionFollowTheStoredResultElseTheRiskFields)
{
    struct Case {
        const char* name;
        ScanHistoryEntry entry;
        std::int64_t score;
        AppStoreDecision decision;
    };
    ResultSpec stored;
    stored.verdictScore = 72;
    // With no verdictScore set, result() leaves the verdict empty, so the score has to be worked
    // out from the issues.
    ResultSpec evaluated;  // one missing manifest: a critical issue
    evaluated.missingManifests = {"FBSDKCoreKit"};
    // The helper takes the score as given and picks the decision from its band, here ready; only
    // the score read back from the entry is held to 100. In the same way -40 reads back as 0 and
    // stays blocked.
    ResultSpec storedTooHigh;
    storedTooHigh.verdictScore = 5000;
    ResultSpec storedNegative;
    storedNegative.verdictScore = -40;
    // The "medium" row separates the two sources: a score of 90 lies in the ready band, yet the
    // level makes the entry risky. A level that is not recognised counts as ready. The order of
    // rows matters, because the check after the loop picks the evaluated one by its index.
    const std::vector<Case> cases = {
        {"risk 0", withoutResult("a", "LOW", 0), 100, AppStoreDecision::ready},
        {"risk 15", withoutResult("b", "MEDIUM", 15), 50, AppStoreDecision::risky},
        {"risk 30", withoutResult("c", "HIGH", 30), 0, AppStoreDecision::blocked},
        {"risk 45", withoutResult("d", "HIGH", 45), 0, AppStoreDecision::blocked},
        {"lower-case level", withoutResult("e", "medium", 3), 90, AppStoreDecision::risky},
        {"unknown level", withoutResult("f", "SEVERE", 0), 100, AppStoreDecision::ready},
        {"stored verdict", withResult("g", stored), 72, AppStoreDecision::risky},
        {"evaluated verdict", withResult("h", evaluated),
         evaluateScanVerdict(result(evaluated)).score, AppStoreDecision::blocked},
        {"hand-edited score above 100", withResult("i", storedTooHigh), 100, AppStoreDecision::ready},
        {"hand-edited negative score", withResult("j", storedNegative), 0, AppStoreDecision::blocked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readinessScore(c.entry), c.score);
        EXPECT_EQ(decision(c.entry), c.decision);
    }

    // A result without a stored verdict counts as one stored from it.
    auto storedFromIt = result(evaluated);
    // The verdict is evaluated while the result still has none and is then stored in that same
    // result, so both entries describe identical findings.
    storedFromIt.submissionVerdict = evaluateScanVerdict(storedFromIt);
    EntrySpec spec;
    spec.id = "k";
    spec.scanResult = storedFromIt;
    // Index 7 is the "evaluated verdict" row; a row inserted before it would shift the index.
    EXPECT_EQ(readinessScore(entry(spec)), readinessScore(cases[7].entry));
}

// The second argument is the next older entry, or null when there is none. The score delta is the
// current score minus the previous one and needs no stored result, while the issue counts need a
// result on both sides.
TEST(HistoryEntryCard, ChipsFollowThePreviousEntry)
{
    // The chip texts compared below are the English ones.
    ScopedLanguage language("en");
    ResultSpec clean;
    clean.verdictScore = 80;
    // A copy of clean with three issue lines, two manifests and one API, and a score four points
    // lower.
    ResultSpec threeAdded = clean;
    threeAdded.missingManifests = {"A", "B"};
    threeAdded.sensitiveAPIs = {"DiskSpace"};
    threeAdded.verdictScore = 76;
    // The score stays at 80, copied from clean, with C as the single issue line. Set against
    // threeAdded, A, B and DiskSpace are new, C is resolved, and the score falls by 4.
    ResultSpec fixedOne = clean;
    fixedOne.missingManifests = {"C"};

    // The oldest entry: no chips at all.
    const auto oldest = entryCardValues(withResult("old", clean), nullptr);
    EXPECT_FALSE(oldest.scoreDelta);
    EXPECT_FALSE(oldest.issueChangeCounts);
    EXPECT_TRUE(oldest.chips.empty());

    // A previous entry without a stored result still gives a delta.
    const auto previousWithoutResult = withoutResult("p", "LOW", 3);  // 90
    // The scores are 80 now and 90 before, hence -10. With no issue lines on the older side the
    // counts are absent, which is not the same as zero changes.
    const auto deltaOnly = entryCardValues(withResult("n", clean), &previousWithoutResult);
    EXPECT_EQ(deltaOnly.scoreDelta, -10);
    EXPECT_FALSE(deltaOnly.issueChangeCounts);
    ASSERT_EQ(deltaOnly.chips.size(), 1u);
    EXPECT_EQ(deltaOnly.chips[0], (EntryCardChip{EntryCardChip::Kind::scoreDelta, "-10", "arrow.down.right", Tone::error}));

    // The same score: "0", rising arrow, success text colour; no issue change, no count chips.
    const auto previousSame = withResult("s", clean);
    const auto same = entryCardValues(withResult("t", clean), &previousSame);
    // Both sides have results here, so the counts exist and are zero; a zero count produces no
    // chip.
    EXPECT_EQ(same.issueChangeCounts, (IssueChangeCounts{0, 0}));
    ASSERT_EQ(same.chips.size(), 1u);
    EXPECT_EQ(same.chips[0], (EntryCardChip{EntryCardChip::Kind::scoreDelta, "0", "arrow.up.right", Tone::successText}));

    // Three lines added, none resolved: the new-issues chip alone.
    const auto threeAddedEntry = withResult("u", threeAdded);
    const auto added = entryCardValues(threeAddedEntry, &previousSame);
    EXPECT_EQ(added.issueChangeCounts, (IssueChangeCounts{3, 0}));
    // The delta chip comes first, 76 against 80, which puts the count chip at index 1.
    ASSERT_EQ(added.chips.size(), 2u);
    EXPECT_EQ(added.chips[1],
              (EntryCardChip{EntryCardChip::Kind::newIssues, "3 new", "exclamationmark.circle.fill", Tone::error}));

    // Lines both ways: the delta, the new and the fixed chip, in that order.
    const auto previousFixed = withResult("v", fixedOne);
    const auto both = entryCardValues(withResult("w", threeAdded), &previousFixed);
    EXPECT_EQ(both.issueChangeCounts, (IssueChangeCounts{3, 1}));
    ASSERT_EQ(both.chips.size(), 3u);
    EXPECT_EQ(both.chips[0].text, "-4");
    EXPECT_EQ(both.chips[1].text, "3 new");
    EXPECT_EQ(both.chips[2], (EntryCardChip{EntryCardChip::Kind::fixedIssues, "1 fixed", "checkmark.circle.fill",
                                            Tone::successText}));
    // The same pair the other way round: 80 after 76 gives a delta that carries an explicit plus
    // sign.
    const auto rising = entryCardValues(previousFixed, &threeAddedEntry);
    EXPECT_EQ(rising.chips[0].text, "+4");
}

// One spec is changed step by step and a card is rebuilt from it each time, first with only a file
// name, then with bundle details and another risk level.
TEST(HistoryEntryCard, NamesBadgeDateAndAccessibility)
{
    ScopedLanguage language("en");
    EntrySpec spec;
    spec.id = "E1";
    spec.fileName = "Shop.ipa";
    spec.riskLevel = "HIGH";
    spec.riskScore = 40;
    spec.scanDate = dateAt();
    auto card = entryCardValues(entry(spec), nullptr);
    EXPECT_EQ(card.displayName, "Shop.ipa") << "no bundle name: the file name";
    EXPECT_FALSE(card.bundleIdentifier);
    EXPECT_EQ(card.statusSymbol, "xmark.circle.fill");
    EXPECT_EQ(card.verdictWord, "BLOCKED");
    EXPECT_EQ(card.decisionTone, Tone::error);
    // The character before PM is a narrow no-break space, so an ordinary space would not match.
    // The scan date is noon UTC, so the text holds when times are shown in UTC.
    EXPECT_EQ(card.dateText, "Mar 1, 2024, 12:00\u202fPM");
    EXPECT_EQ(card.accessibilityLabel, "Shop.ipa, BLOCKED risk, scanned Mar 1, 2024, 12:00\u202fPM");
    EXPECT_EQ(card.accessibilityHint, "Double tap to view results, right-click for options");
    EXPECT_EQ(card.accessibilityIdentifier, "history-entry-card-E1");

    spec.bundleName = "Shop <Pro>";
    spec.bundleIdentifier = "com.example.shop";
    // The risk score stays at 40, which alone gives a readiness of 0, yet the card turns to a
    // warning: symbol and tone follow the level, and its letter case does not matter.
    spec.riskLevel = "medium";
    card = entryCardValues(entry(spec), nullptr);
    EXPECT_EQ(card.displayName, "Shop <Pro>");
    EXPECT_EQ(card.bundleIdentifier, "com.example.shop");
    EXPECT_EQ(card.statusSymbol, "exclamationmark.triangle.fill");
    EXPECT_EQ(card.decisionTone, Tone::warning);

    // The date follows the interface language.
    for (const auto& [code, locale] : {std::pair{"fr", "fr_FR"}, std::pair{"es", "es_ES"}, std::pair{"en", "en_US"}}) {
        language.use(code);
        // The expected text is formatted directly with the matching locale, so the check concerns
        // which locale the card picks rather than the exact wording.
        EXPECT_EQ(entryCardValues(entry(spec), nullptr).dateText, text::dateTimeText(spec.scanDate, text::DateStyle::medium, locale))
            << code;
    }
    // The loop ends on English, the language card was built in, so French must be set again for
    // the two texts to differ.
    language.use("fr");
    EXPECT_NE(entryCardValues(entry(spec), nullptr).dateText, card.dateText);
}

// Histories are passed newest first, so index 0 is the latest scan and index 1 the previous one. A
// model needs a stored result on both.
TEST(HistoryOverview, LatestDiffModelAndCandidates)
{
    ResultSpec older;
    older.missingManifests = {"A"};
    older.verdictScore = 92;
    ResultSpec newer;
    newer.sensitiveAPIs = {"DiskSpace", "FileTimestamp"};
    newer.verdictScore = 80;

    EXPECT_FALSE(makeLatestDiffModel({}));
    EXPECT_FALSE(makeLatestDiffModel({withResult("n", newer)}));
    EXPECT_FALSE(makeLatestDiffModel({withoutResult("n", "LOW", 0), withResult("o", older)}));
    EXPECT_FALSE(makeLatestDiffModel({withResult("n", newer), withoutResult("o", "LOW", 0)}));

    const std::vector<ScanHistoryEntry> history = {withResult("n", newer), withoutResult("m", "LOW", 0),
                                                   withResult("o", older)};
    EXPECT_FALSE(makeLatestDiffModel(history)) << "only the two newest entries are compared";

    const std::vector<ScanHistoryEntry> two = {withResult("n", newer), withResult("o", older)};
    const auto model = makeLatestDiffModel(two);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->previousFileName, "o.ipa");
    EXPECT_EQ(model->latestFileName, "n.ipa");
    EXPECT_EQ(model->diff.oldReportLabel, "old");
    // The diff runs from the older scan to the newer: lines found only in the newer are added, and
    // those only in the older are resolved.
    EXPECT_EQ(model->diff.addedIssues, (std::vector<std::string>{"Sensitive API: DiskSpace", "Sensitive API: FileTimestamp"}));
    EXPECT_EQ(model->diff.resolvedIssues, (std::vector<std::string>{"Missing manifest: A"}));
    EXPECT_EQ(model->id.size(), 36u);
    EXPECT_NE(makeLatestDiffModel(two)->id, model->id) << "a new id each time";

    // Unlike the latest diff, the candidates skip an entry without a result and keep the order of
    // the rest, so candidate 1 is history entry 2.
    const auto candidates = comparisonCandidates(history);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].id, "n");
    EXPECT_EQ(candidates[1].id, "o");
    EXPECT_EQ(candidates[1].fileName, "o.ipa");
    EXPECT_EQ(candidates[1].scanIdentifier, history[2].scanIdentifier);
}

TEST(HistoryOverview, LatestBuildSummary)
{
    ScopedLanguage language("en");
    // The two results share issue B and differ in A and C, so whichever is newer, one line is
    // added and one resolved.
    ResultSpec r80;
    r80.verdictScore = 80;
    r80.missingManifests = {"A", "B"};
    ResultSpec r92;
    r92.verdictScore = 92;
    r92.missingManifests = {"B", "C"};

    // One entry: no delta, tiles 0, 0, 1.
    auto one = latestBuildSummary({withResult("a", r80)}, std::nullopt);
    EXPECT_EQ(one.appName, "a.ipa");
    EXPECT_EQ(one.symbol, "exclamationmark.triangle.fill");
    // The same risky decision has the tone amber here but warning on an entry card.
    EXPECT_EQ(one.tone, Tone::amber);
    EXPECT_FALSE(one.deltaText);
    ASSERT_EQ(one.tiles.size(), 3u);
    EXPECT_EQ(one.tiles[0].label, "Added issues");
    EXPECT_EQ(one.tiles[0].value, 0);
    EXPECT_EQ(one.tiles[1].value, 0);
    EXPECT_EQ(one.tiles[2].label, "Scans");
    EXPECT_EQ(one.tiles[2].value, 1);
    EXPECT_EQ(one.tiles[2].tone, Tone::info);

    struct Case {
        std::vector<ScanHistoryEntry> history;
        std::string text;
        Tone tone;
        std::vector<std::int64_t> tiles;
    };
    const std::vector<Case> cases = {
        {{withResult("n", r80), withResult("o", r92)}, "-12 pts vs previous scan", Tone::error, {1, 1, 2}},
        {{withResult("n", r92), withResult("o", r80)}, "+12 pts vs previous scan", Tone::successText, {1, 1, 2}},
        {{withResult("n", r80), withResult("o", r80)}, "Readiness unchanged", Tone::successText, {0, 0, 2}},
        // The newest without a result: its risk score stands in (risk 3 gives 90).
        {{withoutResult("n", "LOW", 3), withResult("o", r80)}, "+10 pts vs previous scan", Tone::successText, {0, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // In the last row the newest entry has no result, so there is no diff model and the issue
        // tiles stay at 0. The delta still comes from the scores, 90 - 80 = +10.
        const auto summary = latestBuildSummary(c.history, makeLatestDiffModel(c.history));
        EXPECT_EQ(summary.deltaText, c.text);
        EXPECT_EQ(summary.deltaTone, c.tone);
        ASSERT_EQ(summary.tiles.size(), 3u);
        EXPECT_EQ((std::vector<std::int64_t>{summary.tiles[0].value, summary.tiles[1].value, summary.tiles[2].value}),
                  c.tiles);
    }
}
