/*
 * Pins down how a build's findings become a risk score, a level, reason lines and advice. score()
 * multiplies counts by the configured weights and adds them up, level() must reach the same level
 * from the same input, and explanation() and recommendations() take the names themselves and write
 * the texts. A total that reaches the high threshold counts as HIGH only when a manifest is
 * missing where one is needed; otherwise it is capped at MEDIUM and a line says so. Sensitive APIs
 * found only by heuristics are listed but add no points. Texts are compared in full, so a change
 * of wording or order shows up here.
 */
#include "QuorvaneCore/Pipeline/RiskScorer.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvane;

namespace {

RiskScorer defaultScorer() { return RiskScorer(PolicyLoader::builtInRiskScoringConfig()); }

// Makes count distinct names, numbered from 1: names(6, "Tracker") gives Tracker1 to Tracker6.
std::vector<std::string> names(std::size_t count, const std::string& stem)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(stem + std::to_string(i + 1));
    }
    return out;
}

// The line that score() adds after the other reasons when it lowers HIGH to MEDIUM. It counts as a
// reason, so a capped case has one more than the findings alone would give.
const std::string capLine =
    "Verdict capped at MEDIUM: no deterministic blocker (missing manifest) detected; signals are heuristic or "
    "score-only";

}  // namespace

TEST(RiskScorer, BuiltInWeightsAreTheShippedDefaults)
{
    // The position of each value matters: the first is the weight per framework without a
    // manifest, the second that of the main manifest, and the last two are the high and medium
    // thresholds. The expected scores below are worked out from these numbers.
    EXPECT_EQ(PolicyLoader::builtInRiskScoringConfig(), (RiskScorer::Config{3, 10, 2, 2, 2, 10, 5}));
}

TEST(RiskScorer, ScoresAndLevelsWithDefaultWeights)
{
    // The one-letter fields are passed to score() and level() in the order they stand in here, so
    // reordering them means changing both calls.
    struct Case {
        const char* what;
        std::int64_t F, R, S, H;
        bool M, A;
        RiskLevel level;
        std::int64_t score;
        std::size_t reasonCount;
    };
    // The cases sit on both sides of each rule. Scores 4 and 5 mark the step from LOW to MEDIUM,
    // and 10 is HIGH with 2 × 3 + 2 × 2 but capped with 5 × 2. When heuristic hits outnumber the
    // sensitive APIs, as with 1 and 4, the confirmed count stops at 0 and does not turn negative.
    const Case cases[] = {
        {"nothing found", 0, 0, 0, 0, true, false, RiskLevel::low, 0, 0},
        {"main manifest missing, nothing detected", 0, 0, 0, 0, false, false, RiskLevel::low, 0, 1},
        {"main manifest missing, two confirmed APIs: blocker", 0, 0, 2, 0, false, false, RiskLevel::high, 14, 2},
        {"six risky frameworks: capped", 0, 6, 0, 0, true, false, RiskLevel::medium, 12, 2},
        {"one framework without manifest", 1, 0, 0, 0, true, false, RiskLevel::low, 3, 1},
        {"four frameworks without manifest: blocker", 4, 0, 0, 0, true, false, RiskLevel::high, 12, 1},
        {"one confirmed API and accessibility", 0, 0, 1, 0, true, true, RiskLevel::low, 4, 2},
        {"score 5 is medium", 1, 1, 0, 0, true, false, RiskLevel::medium, 5, 2},
        {"score 10 with blocker is high", 2, 2, 0, 0, true, false, RiskLevel::high, 10, 2},
        {"score 10 without blocker is capped", 0, 5, 0, 0, true, false, RiskLevel::medium, 10, 2},
        {"three heuristic-only APIs", 0, 0, 3, 3, false, false, RiskLevel::low, 0, 2},
        {"more heuristic than sensitive counts as none confirmed", 0, 0, 1, 4, true, false, RiskLevel::low, 0, 1},
        {"accessibility adds its weight once", 0, 0, 0, 0, true, true, RiskLevel::low, 2, 1},
        {"accessibility and risky alone never reach high", 0, 9, 0, 0, true, true, RiskLevel::medium, 20, 3},
    };
    const auto scorer = defaultScorer();
    for (const auto& c : cases) {
        const auto result = scorer.score(c.F, c.R, c.S, c.H, c.M, c.A);
        EXPECT_EQ(result.level, c.level) << c.what;
        EXPECT_EQ(result.reasons.size(), c.reasonCount) << c.what;
        // level() is a separate entry point and must agree with score(), the cap included.
        EXPECT_EQ(scorer.level(c.F, c.R, c.S, c.H, c.M, c.A), c.level) << c.what;
        EXPECT_EQ(result.score, c.score) << c.what;
    }
}

TEST(RiskScorer, ReasonLinesInRuleOrder)
{
    const auto scorer = defaultScorer();
    // Two confirmed APIs are what make the missing main manifest count: 10 + 2 × 2 gives 14. The
    // manifest line comes before the API line.
    EXPECT_EQ(scorer.score(0, 0, 2, 0, false, false).reasons,
              (std::vector<std::string>{
                  "Missing main manifest: +10 points (critical - required because app uses confirmed Required Reason "
                  "APIs)",
                  "Sensitive APIs detected (2): +4 points (2 each)",
              }));
    // Three sensitive APIs of which one is heuristic leave two confirmed, hence "(2): +4 points";
    // the heuristic one gets its own line with no points. The total is 6 + 2 + 4 + 0 + 2 = 14.
    EXPECT_EQ(scorer.score(2, 1, 3, 1, true, true).reasons,
              (std::vector<std::string>{
                  "Missing framework manifests (2): +6 points (3 each)",
                  "Risky frameworks detected (1): +2 points (2 each)",
                  "Sensitive APIs detected (2): +4 points (2 each)",
                  "Heuristic sensitive-API hits (1): +0 points (high false-positive risk; verify before action)",
                  "Accessibility Nutrition Labels: needs attention: +2 points",
              }));
    // The main manifest is missing here as well, but 3 − 3 leaves no confirmed API, so the line
    // explains why none is required and adds nothing to the score.
    EXPECT_EQ(scorer.score(0, 0, 3, 3, false, false).reasons,
              (std::vector<std::string>{
                  "No main app Privacy Manifest required: detected APIs are heuristic-only (e.g. UserDefaults, "
                  "mach_absolute_time) and may be system-framework symbols",
                  "Heuristic sensitive-API hits (3): +0 points (high false-positive risk; verify before action)",
              }));
    EXPECT_EQ(scorer.score(0, 0, 0, 0, false, false).reasons,
              (std::vector<std::string>{
                  "No main app Privacy Manifest required by detected app-code Required Reason APIs"}));
    const auto capped = scorer.score(0, 6, 0, 0, true, false);
    // The cap line comes last, after the reasons that earned the points.
    EXPECT_EQ(capped.reasons.back(), capLine);
    EXPECT_EQ(capped.reasons.front(), "Risky frameworks detected (6): +12 points (2 each)");
}

TEST(RiskScorer, ConfigurationIsUsedAsItIs)
{
    // Medium at or above high: below high everything is LOW, MEDIUM only by the cap.
    const RiskScorer inverted({3, 10, 2, 2, 2, 10, 20});
    // Four risky frameworks give 8, under the high threshold of 10, and the medium threshold of 20
    // is out of reach. Five give 10, which would be HIGH, but with no missing manifest the cap
    // makes it MEDIUM.
    EXPECT_EQ(inverted.score(0, 4, 0, 0, true, false).level, RiskLevel::low);
    EXPECT_EQ(inverted.score(0, 5, 0, 0, true, false).level, RiskLevel::medium);
    EXPECT_EQ(inverted.score(0, 5, 0, 0, true, false).reasons.back(), capLine);

    const RiskScorer negative({-3, 10, 2, 2, 2, 10, 5});
    const auto result = negative.score(2, 0, 0, 0, true, false);
    EXPECT_EQ(result.score, -6);
    // The plus sign is a fixed part of the line, so a negative weight reads "+-6": 2 × −3 = −6.
    // The score is not raised to zero either.
    EXPECT_EQ(result.reasons, (std::vector<std::string>{"Missing framework manifests (2): +-6 points (-3 each)"}));
    EXPECT_EQ(result.level, RiskLevel::low);

    // Absurd weights stop at the ends of the range instead of wrapping.
    constexpr auto big = std::numeric_limits<std::int64_t>::max();
    const RiskScorer absurd({big, big, big, 2, 2, 10, 5});
    // Three times the largest 64-bit value does not fit, and neither does the sum of two such
    // products. Both the multiplication and the addition have to stop at the maximum; wrapping
    // could turn the total negative and the level LOW.
    const auto saturated = absurd.score(3, 3, 0, 0, true, false);
    EXPECT_EQ(saturated.score, big);
    EXPECT_EQ(saturated.level, RiskLevel::high);
}

TEST(RiskScorer, ExplanationTexts)
{
    const auto scorer = defaultScorer();
    // With no reasons the header ends after the score: there is no "because:" and no list.
    EXPECT_EQ(scorer.explanation({}, {}, {}, {}, true, false),
              "LOW risk (Score: 0)\nBuild appears compliant with Apple requirements.");

    // The heuristic hits are the detected names that also appear in the second API list.
    // UserDefaults was detected twice and is counted and printed twice, while ActiveKeyboards was
    // not detected and is left out. That gives 3 hits out of 3 and therefore no confirmed API.
    EXPECT_EQ(scorer.explanation({}, {}, {"UserDefaults", "SystemBootTime", "UserDefaults"},
                                 {"UserDefaults", "SystemBootTime", "ActiveKeyboards"}, false, false),
              "LOW risk (Score: 0) because:\n"
              "  1. No main app Privacy Manifest required: detected APIs are heuristic-only (e.g. UserDefaults, "
              "mach_absolute_time) and may be system-framework symbols\n"
              "  2. Heuristic sensitive-API hits (3): +0 points (high false-positive risk; verify before action)\n"
              "\n  \u2192 No main app Privacy Manifest required by detected app-code Required Reason APIs.\n"
              "\n  \u2192 Heuristic API hits (verify before declaring): UserDefaults, SystemBootTime, UserDefaults\n"
              "    Substring match in binary \u2014 symbols may originate from system frameworks. Do not declare "
              "unless your app actually calls them.\n"
              "\nBuild appears compliant with Apple requirements.");

    // Sets off every kind of reason at once: 10 + 3 + 4 + 2 + 0 + 2 = 21. The numbered reasons
    // come first, then one arrow paragraph per subject, then a closing sentence chosen by the
    // level. UserDefaults is on the heuristic list, so only FileTimestamp is named as confirmed.
    EXPECT_EQ(scorer.explanation({"FBSDKCoreKit"}, {"AppsFlyerLib", "Adjust"}, {"FileTimestamp", "UserDefaults"},
                                 {"UserDefaults"}, false, true),
              "HIGH risk (Score: 21) because:\n"
              "  1. Missing main manifest: +10 points (critical - required because app uses confirmed Required Reason "
              "APIs)\n"
              "  2. Missing framework manifests (1): +3 points (3 each)\n"
              "  3. Risky frameworks detected (2): +4 points (2 each)\n"
              "  4. Sensitive APIs detected (1): +2 points (2 each)\n"
              "  5. Heuristic sensitive-API hits (1): +0 points (high false-positive risk; verify before action)\n"
              "  6. Accessibility Nutrition Labels: needs attention: +2 points\n"
              "\n  \u2192 Main Privacy Manifest missing will result in App Store rejection per Apple requirements.\n"
              "    Manifest is required because app code uses Required Reason APIs.\n"
              "\n  \u2192 Frameworks without Privacy Manifest: FBSDKCoreKit\n"
              "    Apple requires a PrivacyInfo.xcprivacy in listed third-party SDK bundles.\n"
              "\n  \u2192 Tracking SDKs detected: AppsFlyerLib, Adjust\n"
              "    These SDKs require NSPrivacyTracking declaration in App Store Connect.\n"
              "\n  \u2192 Accessibility Nutrition Labels: build signals need attention (e.g. consider Dark Mode, or "
              "declare in App Store Connect).\n"
              "\n  \u2192 Sensitive APIs used (confirmed): FileTimestamp\n"
              "    Must declare 'required reason' in PrivacyInfo.xcprivacy per Apple guidelines.\n"
              "\n  \u2192 Heuristic API hits (verify before declaring): UserDefaults\n"
              "    Substring match in binary \u2014 symbols may originate from system frameworks. Do not declare "
              "unless your app actually calls them.\n"
              "\nThis combination will likely result in App Store rejection.");

    const auto capped = scorer.explanation({}, names(6, "Tracker"), {}, {}, true, false);
    // Six names at 2 points each give 12. Only the start and the end are compared: the capped
    // level must show in the header and choose the MEDIUM closing sentence.
    EXPECT_TRUE(capped.starts_with("MEDIUM risk (Score: 12) because:\n"));
    EXPECT_TRUE(capped.ends_with("\nReview recommended before App Store submission."));
}

TEST(RiskScorer, Recommendations)
{
    const auto scorer = defaultScorer();
    EXPECT_TRUE(scorer.recommendations({}, {}, {}, {}, true, false).empty());
    // Both APIs are confirmed, so the missing main manifest is asked for first and the names
    // follow in the order they were given.
    EXPECT_EQ(scorer.recommendations({}, {}, {"FileTimestamp", "DiskSpace"}, {}, false, false),
              (std::vector<std::string>{
                  "Add PrivacyInfo.xcprivacy to your main app bundle",
                  "Declare sensitive API usage in PrivacyInfo.xcprivacy: FileTimestamp, DiskSpace",
              }));
    // The main manifest is present, so no line asks for it. The API names are split: DiskSpace is
    // to be declared, UserDefaults only to be verified.
    EXPECT_EQ(scorer.recommendations({"A", "B"}, {"T"}, {"UserDefaults", "DiskSpace"}, {"UserDefaults"}, true, true),
              (std::vector<std::string>{
                  "Add PrivacyInfo.xcprivacy to frameworks: A, B",
                  "Review tracking SDKs and declare usage in App Store Connect: T",
                  "Declare sensitive API usage in PrivacyInfo.xcprivacy: DiskSpace",
                  "Verify before declaring (heuristic matches \u2014 may be false positives): UserDefaults",
                  "Review Accessibility Nutrition Labels: consider Dark Mode or declare support in App Store Connect",
              }));
    // Heuristic-only detections never ask for a main manifest.
    EXPECT_EQ(scorer.recommendations({}, {}, {"UserDefaults"}, {"UserDefaults"}, false, false),
              (std::vector<std::string>{
                  "Verify before declaring (heuristic matches \u2014 may be false positives): UserDefaults"}));
}
