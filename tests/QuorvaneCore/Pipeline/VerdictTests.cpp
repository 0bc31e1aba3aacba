/*
 * Checks how counts of critical, warning and info issues become a submission decision, a score and
 * the texts shown with it. Most tests feed synthetic issue lists straight to the evaluator; the
 * later ones start from a scan result, where a stored verdict takes precedence over a computed
 * one. Rescoring is tested separately: it recalculates risk from the detections it keeps and
 * carries the stored verdict along. The texts depend on the interface language, so tests that
 * compare exact wording first fix it with a scoped object.
 */
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvane;

namespace {

// Puts info issues first, then critical, then warnings, so the list isn't ordered by severity and
// an evaluator that looked only at the first issue would be caught.
std::vector<AppIssue> issuesOf(int critical, int warnings, int info)
{
    std::vector<AppIssue> out;
    const auto add = [&out](int count, AppIssueSeverity severity) {
        for (int i = 0; i < count; ++i) {
            AppIssue issue;
            // The number is the list size before the push, so ids stay unique across severities:
            // issuesOf(2, 3, 4) makes test.0 to test.3 info, test.4 and test.5 critical, test.6 to
            // test.8 warnings.
            issue.id = "test." + std::to_string(out.size());
            issue.severity = severity;
            out.push_back(issue);
        }
    };
    add(info, AppIssueSeverity::info);
    add(critical, AppIssueSeverity::critical);
    add(warnings, AppIssueSeverity::warning);
    return out;
}

}  // namespace

TEST(AppStoreVerdict, DecisionAndScoreAtTheBandEdges)
{
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement. The full
    // quorvane::testing is needed too, because the using directive makes plain testing ambiguous
    // with googletest's namespace.
    const quorvane::testing::ScopedLanguage english("en");
    struct Case {
        int critical, warnings, info;
        AppStoreDecision decision;
        std::int64_t score;
    };
    // The rows fit three bands. Ready: 100 less 2 per info, not below 90. Risky: 89 less 5 for
    // each warning after the first and 1 per info, not below 50, so 9 warnings give 49, raised to
    // 50. Blocked: 49 less 10 for each critical after the first and 2 per warning, not below 0;
    // info has no effect. So 1 critical and 3 warnings give 49 - 6 = 43.
    const Case cases[] = {
        {0, 0, 0, AppStoreDecision::ready, 100},  {0, 0, 1, AppStoreDecision::ready, 98},
        {0, 0, 5, AppStoreDecision::ready, 90},   {0, 0, 6, AppStoreDecision::ready, 90},
        {0, 0, 40, AppStoreDecision::ready, 90},  {0, 1, 0, AppStoreDecision::risky, 89},
        {0, 1, 5, AppStoreDecision::risky, 84},   {0, 3, 0, AppStoreDecision::risky, 79},
        {0, 8, 0, AppStoreDecision::risky, 54},   {0, 9, 0, AppStoreDecision::risky, 50},
        {0, 2, 40, AppStoreDecision::risky, 50},  {1, 0, 0, AppStoreDecision::blocked, 49},
        {1, 3, 0, AppStoreDecision::blocked, 43}, {2, 0, 0, AppStoreDecision::blocked, 39},
        {5, 0, 0, AppStoreDecision::blocked, 9},  {6, 0, 0, AppStoreDecision::blocked, 0},
        {1, 0, 30, AppStoreDecision::blocked, 49}, {1, 30, 0, AppStoreDecision::blocked, 0},
    };
    for (const auto& c : cases) {
        const auto v = AppStoreVerdict::evaluate(issuesOf(c.critical, c.warnings, c.info));
        // Names the failing row in the output as critical/warnings/info, for example "0/9/0".
        const std::string label = std::to_string(c.critical) + "/" + std::to_string(c.warnings) + "/" +
                                  std::to_string(c.info);
        EXPECT_EQ(v.decision, c.decision) << label;
        EXPECT_EQ(v.score, c.score) << label;
        EXPECT_EQ(v.criticalCount, c.critical) << label;
        EXPECT_EQ(v.warningCount, c.warnings) << label;
        EXPECT_EQ(v.infoCount, c.info) << label;
        EXPECT_EQ(v.totalCount, c.critical + c.warnings + c.info) << label;
    }
}

TEST(AppStoreVerdict, OrderOfIssuesDoesNotMatter)
{
    auto issues = issuesOf(2, 3, 4);
    const auto first = AppStoreVerdict::evaluate(issues);
    // Same issues, opposite order. The whole verdict is compared, texts included, which works
    // without fixing a language because both calls run under the same one.
    std::ranges::reverse(issues);
    EXPECT_EQ(AppStoreVerdict::evaluate(issues), first);
    // The JSON form must carry every field that equality looks at, or the decoded verdict would
    // differ.
    const auto decoded = json::decode<AppStoreVerdict>(first.toJSON());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, first);
}

TEST(AppStoreVerdict, HeadlinesSublinesAndExplanations)
{
    const quorvane::testing::ScopedLanguage english("en");
    struct Case {
        int critical, warnings, info;
        const char* headline;
        const char* subline;
        const char* explanation;
    };
    // The headline counts only the issues that set the decision and has a singular form, while the
    // explanation writes "(s)" for any number. An info finding changes the ready subline but not
    // its explanation. In the last row the warning is absent from the headline yet still lowers
    // the score: 49 - 10 - 2 = 37.
    const Case cases[] = {
        {0, 0, 0, "READY TO SUBMIT", "No blocking or warning issues detected. Build is clear for App Store submission.",
         "Strict score: no critical issues or warnings. Info-only findings keep the build in the 90–100 ready band."},
        {0, 0, 2, "READY TO SUBMIT",
         "No critical or warning issues detected. Informational suggestions remain: they do not block submission.",
         "Strict score: no critical issues or warnings. Info-only findings keep the build in the 90–100 ready band."},
        {0, 1, 0, "RISKY: 1 warning",
         "Submission allowed, but App Review may surface 'Information Needed'. Review warnings before shipping.",
         "Strict score: no critical issues, but 1 warning(s) keep the build in the 50–89 review-risk band."},
        {0, 9, 0, "RISKY: 9 warnings",
         "Submission allowed, but App Review may surface 'Information Needed'. Review warnings before shipping.",
         "Strict score: no critical issues, but 9 warning(s) keep the build in the 50–89 review-risk band."},
        {1, 0, 0, "BLOCKED: 1 critical issue",
         "Submission will be rejected at App Review or App Store Connect upload until critical issues are fixed.",
         "Strict score: 1 critical issue(s) cap the build at 49 and bring it to 49/100."},
        {2, 1, 0, "BLOCKED: 2 critical issues",
         "Submission will be rejected at App Review or App Store Connect upload until critical issues are fixed.",
         "Strict score: 2 critical issue(s) cap the build at 49 and bring it to 37/100."},
    };
    for (const auto& c : cases) {
        const auto v = AppStoreVerdict::evaluate(issuesOf(c.critical, c.warnings, c.info));
        EXPECT_EQ(v.headline, c.headline);
        EXPECT_EQ(v.subline, c.subline);
        EXPECT_EQ(v.scoreExplanation(), c.explanation);
    }
}

TEST(AppStoreVerdict, TextsFollowTheInterfaceLanguage)
{
    // Not const, because use() switches the language halfway through the test.
    quorvane::testing::ScopedLanguage language("fr");
    const auto french = AppStoreVerdict::evaluate(issuesOf(2, 0, 0));
    // Translations are checked by being different from the English and by carrying the number, so
    // rewording one doesn't break the test. The 39 is 49 - 10 for the second critical issue.
    EXPECT_NE(french.headline, "BLOCKED: 2 critical issues");
    EXPECT_NE(french.headline.find('2'), std::string::npos);
    EXPECT_NE(french.scoreExplanation().find("39"), std::string::npos);
    language.use("es");
    const auto spanish = AppStoreVerdict::evaluate(issuesOf(0, 3, 0));
    EXPECT_NE(spanish.subline,
              "Submission allowed, but App Review may surface 'Information Needed'. Review warnings before shipping.");
    EXPECT_NE(spanish.headline, "RISKY: 3 warnings");
    EXPECT_NE(spanish.headline.find('3'), std::string::npos);
    // A stored verdict keeps the language it was made in.
    EXPECT_NE(spanish.headline, french.headline);
}

TEST(EffectiveVerdict, StoredVerdictWinsOverTheIssueRules)
{
    const quorvane::testing::ScopedLanguage english("en");
    ScanResult result;
    // With the main manifest present, the otherwise default result leaves a single info issue: 100
    // - 2 = 98.
    result.hasMainManifest = true;
    // Computed: only the App Store Connect checklist issue (info).
    const auto computed = effectiveVerdict(result);
    EXPECT_EQ(computed.decision, AppStoreDecision::ready);
    EXPECT_EQ(computed.infoCount, 1);
    EXPECT_EQ(computed.score, 98);
    EXPECT_EQ(effectiveVerdictScore(result), 98);
    // With no verdict stored, the effective verdict is the computed one.
    EXPECT_EQ(computed, evaluateScanVerdict(result));

    // Contradicts the computed verdict on purpose in decision, counts and score. Nothing else in
    // the result changes, so a 29 can only come from the stored value.
    const AppStoreVerdict stored{AppStoreDecision::blocked, 3, 0, 0, 3, 29, "stored", "stored"};
    result.submissionVerdict = stored;
    EXPECT_EQ(effectiveVerdict(result), stored);
    EXPECT_EQ(effectiveVerdictScore(result), 29);
}

TEST(Rescoring, RecomputesRiskWithoutHeuristicDetections)
{
    ScanResult result;
    result.missingManifests = {"FBSDKCoreKit"};
    result.riskyFrameworks = {{"AppsFlyerLib", std::nullopt}};
    // UserDefaults has a heuristic detail and nothing stronger for the main binary, so its name is
    // dropped. A name needs a detail that is better than heuristic, overall or in the main binary,
    // to survive.
    result.sensitiveAPIs = {"UserDefaults", "FileTimestamp", "DiskSpace", "SystemBootTime"};
    // FileTimestamp: confirmed; DiskSpace: heuristic overall but likely in the
    // main binary (name kept, detail dropped); SystemBootTime: no detail.
    result.sensitiveAPIDetails = {
        {"FileTimestamp", std::nullopt, {}, IssueConfidence::confirmed, std::nullopt, {"stat"}},
        {"DiskSpace", std::nullopt, {}, IssueConfidence::heuristic, IssueConfidence::likely, {}},
        {"UserDefaults", std::nullopt, {}, IssueConfidence::heuristic, std::nullopt, {}},
    };
    result.hasMainManifest = false;
    // The optional has to hold a value before its status can be set through the arrow.
    result.accessibilityNutritionLabels = AccessibilityNutritionLabelsResult{};
    result.accessibilityNutritionLabels->status = AccessibilityNutritionLabelsResult::Status::needsAttention;
    // Stale values that can't result from this input, so any of them left in the output shows that
    // a field wasn't recalculated.
    result.riskLevel = RiskLevel::low;
    result.riskScore = 999;
    result.justification = "old";
    const AppStoreVerdict stored{AppStoreDecision::ready, 0, 0, 0, 0, 100, "kept", "kept"};
    result.submissionVerdict = stored;

    const auto config = PolicyLoader::builtInRiskScoringConfig();
    const auto out = rescored(result, config);
    // The names that stay keep their input order.
    EXPECT_EQ(out.sensitiveAPIs, (std::vector<std::string>{"FileTimestamp", "DiskSpace"}));
    ASSERT_EQ(out.sensitiveAPIDetails.size(), 1u);
    EXPECT_EQ(out.sensitiveAPIDetails[0].name, "FileTimestamp");
    // 10 (main manifest) + 3 (framework) + 2 (risky) + 2 x 2 (APIs) + 2 (accessibility).
    EXPECT_EQ(out.riskScore, 21);
    EXPECT_EQ(out.riskLevel, RiskLevel::high);
    // Dropped detections must leave no line in the breakdown, not even one worth zero points.
    EXPECT_EQ(std::ranges::count_if(out.riskBreakdown, [](const std::string& line) { return line.starts_with("Heuristic"); }),
              0);
    EXPECT_TRUE(out.justification.starts_with("HIGH risk (Score: 21) because:\n"));
    EXPECT_EQ(out.suggestions.front(), "Add PrivacyInfo.xcprivacy to your main app bundle");
    // The stored verdict still says ready with 100 points although the risk is now high: rescoring
    // touches the risk fields and doesn't evaluate the verdict again.
    EXPECT_EQ(out.submissionVerdict, stored);
    EXPECT_EQ(out.missingManifests, result.missingManifests);

    // Without a configuration, the current criteria are read (under the criteria lock).
    const auto current = PolicyLoader::withPolicyLock([] { return PolicyLoader::loadRiskScoringConfig(); });
    // Whole results are compared, so the one-argument form must do exactly what the two-argument
    // form does with the loaded configuration.
    EXPECT_EQ(rescored(result), rescored(result, current));
}
