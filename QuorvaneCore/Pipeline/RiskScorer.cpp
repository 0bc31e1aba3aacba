/*
 * Turns counts of privacy findings into points, a level and reason lines, and the name lists
 * behind those counts into prose and a fix list. score() does the arithmetic; level() and
 * explanation() call it, while recommendations() works from the lists alone and never looks at
 * points or weights. config is the only state and is only read, so calls may come in any order.
 * The test for a required main manifest is written out separately in score(), explanation() and
 * recommendations(), so a change to one has to be carried to the others.
 */
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Pipeline/RiskScorer.hpp"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace quorvane {
namespace {

constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();

std::int64_t saturatedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // Signed overflow is undefined in C++, so the builtin detects it instead. Two addends overflow
    // only when they share a sign, so b alone tells which end was passed: int64Max + 1 gives
    // int64Max, int64Min + -1 gives int64Min.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? int64Max : int64Min;
    }
    return sum;
}

std::int64_t saturatedMultiply(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    // Factors of differing sign ran past the negative end, others past the positive one: int64Max
    // * -2 gives int64Min, and int64Min * -1 gives int64Max.
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? int64Min : int64Max;
    }
    return product;
}

// "<label><count>): +<points> points (<weight> each)"
std::string weightedLine(std::string_view label, std::int64_t count, std::int64_t points, std::int64_t weight)
{
    // points comes from the caller and isn't recomputed as count * weight, because the product may
    // have stopped at the end of the range.
    std::string line(label);
    line += std::to_string(count);
    line += "): +";
    line += std::to_string(points);
    line += " points (";
    line += std::to_string(weight);
    line += " each)";
    return line;
}

using text::joined;

std::int64_t countOf(const std::vector<std::string>& names) { return static_cast<std::int64_t>(names.size()); }

struct SensitiveSplit {
    std::vector<std::string> confirmed;
    std::vector<std::string> heuristic;
};

// Sensitive names found among the heuristic names are heuristic matches,
// the others confirmed; both keep the order and repeats of sensitive.
SensitiveSplit split(const std::vector<std::string>& sensitive, const std::vector<std::string>& heuristic)
{
    // The set makes each lookup cheap. A heuristic name that isn't in sensitive is dropped:
    // sensitive {A, B, A} with heuristic {A, Z} gives confirmed {B} and heuristic {A, A}.
    const std::unordered_set<std::string> heuristicSet(heuristic.begin(), heuristic.end());
    SensitiveSplit out;
    for (const auto& name : sensitive) {
        (heuristicSet.contains(name) ? out.heuristic : out.confirmed).push_back(name);
    }
    return out;
}

std::string_view closingText(RiskLevel level)
{
    // Without a default case a compiler can warn when RiskLevel gains a value; the return after
    // the switch covers values outside the enumerators.
    switch (level) {
    case RiskLevel::high: return "This combination will likely result in App Store rejection.";
    case RiskLevel::medium: return "Review recommended before App Store submission.";
    case RiskLevel::low: return "Build appears compliant with Apple requirements.";
    }
    return "";
}

}  // namespace

RiskScorer::Score RiskScorer::score(std::int64_t frameworksWithoutManifest, std::int64_t riskyFrameworks,
                                    std::int64_t sensitiveAPIs, std::int64_t heuristicAPIs, bool hasMainManifest,
                                    bool accessibilityNeedsAttention) const
{
    const std::int64_t F = frameworksWithoutManifest;
    const std::int64_t R = riskyFrameworks;
    const std::int64_t H = heuristicAPIs;
    // Subtracts H by a saturated add of its negative. The negative of int64Min doesn't fit in 64
    // bits, so int64Max takes its place. The floor keeps surplus heuristic hits from earning
    // points back: S = 5 and H = 2 give C = 3, S = 2 and H = 5 give C = 0.
    const std::int64_t C = std::max<std::int64_t>(saturatedAdd(sensitiveAPIs, H == int64Min ? int64Max : -H), 0);

    Score result;
    auto& points = result.score;
    auto& reasons = result.reasons;

    // Exactly one of the three branches runs, so a build without a main manifest gets one line
    // here whatever its counts, but points only when C > 0.
    if (!hasMainManifest) {
        if (C > 0) {
            points = saturatedAdd(points, config.noMainManifestWeight);
            reasons.push_back("Missing main manifest: +" + std::to_string(config.noMainManifestWeight) +
                              " points (critical - required because app uses confirmed Required Reason APIs)");
        }
        else if (H == 0) {
            reasons.emplace_back("No main app Privacy Manifest required by detected app-code Required Reason APIs");
        }
        else {
            reasons.emplace_back("No main app Privacy Manifest required: detected APIs are heuristic-only (e.g. "
                                 "UserDefaults, mach_absolute_time) and may be system-framework symbols");
        }
    }
    // This rule and the next two test the count, not the points, so a weight of zero still leaves
    // a line reading "+0 points". With F = 3 and a weight of 10, added is 30 and the line ends in
    // "3): +30 points (10 each)".
    if (F > 0) {
        const auto added = saturatedMultiply(F, config.missingManifestWeight);
        points = saturatedAdd(points, added);
        reasons.push_back(weightedLine("Missing framework manifests (", F, added, config.missingManifestWeight));
    }
    if (R > 0) {
        const auto added = saturatedMultiply(R, config.riskyFrameworkWeight);
        points = saturatedAdd(points, added);
        reasons.push_back(weightedLine("Risky frameworks detected (", R, added, config.riskyFrameworkWeight));
    }
    if (C > 0) {
        const auto added = saturatedMultiply(C, config.sensitiveAPIWeight);
        points = saturatedAdd(points, added);
        reasons.push_back(weightedLine("Sensitive APIs detected (", C, added, config.sensitiveAPIWeight));
    }
    // Heuristic hits add nothing here, but they have already lowered C above and so can take away
    // both the manifest penalty and the API points.
    if (H > 0) {
        reasons.push_back("Heuristic sensitive-API hits (" + std::to_string(H) +
                          "): +0 points (high false-positive risk; verify before action)");
    }
    if (accessibilityNeedsAttention) {
        points = saturatedAdd(points, config.accessibilityNutritionWeight);
        reasons.push_back("Accessibility Nutrition Labels: needs attention: +" +
                          std::to_string(config.accessibilityNutritionWeight) + " points");
    }

    // Reads the final sum, so every rule that adds points has to run before it. With thresholds 30
    // and 60, 29 is LOW, 30 and 59 are MEDIUM, and 60 goes on to the blocker test. If
    // mediumThreshold lies above highThreshold, everything below highThreshold is LOW.
    if (points < config.highThreshold) {
        result.level = points >= config.mediumThreshold ? RiskLevel::medium : RiskLevel::low;
    }
    else if (F >= 1 || (!hasMainManifest && C >= 1)) {
        // Points alone don't lead here: with the main manifest present and F at 0, no number of
        // risky frameworks or confirmed APIs gets past MEDIUM.
        result.level = RiskLevel::high;
    }
    else {
        result.level = RiskLevel::medium;
        reasons.emplace_back("Verdict capped at MEDIUM: no deterministic blocker (missing manifest) detected; signals "
                             "are heuristic or score-only");
    }
    return result;
}

RiskLevel RiskScorer::level(std::int64_t frameworksWithoutManifest, std::int64_t riskyFrameworks,
                            std::int64_t sensitiveAPIs, std::int64_t heuristicAPIs, bool hasMainManifest,
                            bool accessibilityNeedsAttention) const
{
    // Runs the whole scoring, reason lines included, and keeps only the level, so the two methods
    // can't disagree.
    return score(frameworksWithoutManifest, riskyFrameworks, sensitiveAPIs, heuristicAPIs, hasMainManifest,
                 accessibilityNeedsAttention)
        .level;
}

std::string RiskScorer::explanation(const std::vector<std::string>& missingManifests,
                                    const std::vector<std::string>& riskyFrameworks,
                                    const std::vector<std::string>& sensitiveAPIs,
                                    const std::vector<std::string>& heuristicAPIs, bool hasMainManifest,
                                    bool accessibilityNeedsAttention) const
{
    // List sizes are scored, not distinct names, so a name listed twice counts twice.
    const auto scored = score(countOf(missingManifests), countOf(riskyFrameworks), countOf(sensitiveAPIs),
                              countOf(heuristicAPIs), hasMainManifest, accessibilityNeedsAttention);
    // score() subtracts sizes while split() matches names. Both give the same confirmed count when
    // the heuristic names are all among the sensitive ones, repeat for repeat: {A, B} and {A} give
    // 1 either way.
    const auto names = split(sensitiveAPIs, heuristicAPIs);

    std::string text(json::toText(scored.level));
    text += " risk (Score: " + std::to_string(scored.score) + ")";
    // There are no reasons when the main manifest is present, all lists are empty and
    // accessibility is fine. The first line then stays without a line break, which the closing
    // part supplies.
    if (!scored.reasons.empty()) {
        text += " because:\n";
        for (std::size_t i = 0; i < scored.reasons.size(); ++i) {
            text += "  " + std::to_string(i + 1) + ". " + scored.reasons[i] + "\n";
        }
    }
    // Appends one finding to text, which it holds by reference. listed is null for findings
    // without names, and an empty detail drops the second line. head has to bring its own trailing
    // ": " because nothing is put between it and the names.
    const auto block = [&text](std::string_view head, const std::vector<std::string>* listed, std::string_view detail) {
        text += "\n  \u2192 ";
        text += head;
        if (listed) {
            // Names from the build: one line whatever they hold.
            text += text::plainLine(joined(*listed));
        }
        text += "\n";
        if (!detail.empty()) {
            text += "    ";
            text += detail;
            text += "\n";
        }
    };
    // Comparing the sizes matches C == 0 here and C > 0 in the next test. Subtracting them instead
    // would wrap around, as they are unsigned.
    if (!hasMainManifest && sensitiveAPIs.size() <= heuristicAPIs.size()) {
        block("No main app Privacy Manifest required by detected app-code Required Reason APIs.", nullptr, "");
    }
    if (!hasMainManifest && sensitiveAPIs.size() > heuristicAPIs.size()) {
        block("Main Privacy Manifest missing will result in App Store rejection per Apple requirements.", nullptr,
              "Manifest is required because app code uses Required Reason APIs.");
    }
    if (!missingManifests.empty()) {
        block("Frameworks without Privacy Manifest: ", &missingManifests,
              "Apple requires a PrivacyInfo.xcprivacy in listed third-party SDK bundles.");
    }
    if (!riskyFrameworks.empty()) {
        block("Tracking SDKs detected: ", &riskyFrameworks,
              "These SDKs require NSPrivacyTracking declaration in App Store Connect.");
    }
    if (accessibilityNeedsAttention) {
        block("Accessibility Nutrition Labels: build signals need attention (e.g. consider Dark Mode, or declare in App "
              "Store Connect).",
              nullptr, "");
    }
    // Uses the split lists, so a name appears under confirmed or heuristic but not both.
    if (!names.confirmed.empty()) {
        block("Sensitive APIs used (confirmed): ", &names.confirmed,
              "Must declare 'required reason' in PrivacyInfo.xcprivacy per Apple guidelines.");
    }
    if (!names.heuristic.empty()) {
        block("Heuristic API hits (verify before declaring): ", &names.heuristic,
              "Substring match in binary \u2014 symbols may originate from system frameworks. Do not declare unless "
              "your app actually calls them.");
    }
    // Leaves an empty line before the closing sentence when reasons or blocks came before it.
    text += "\n";
    text += closingText(scored.level);
    return text;
}

std::vector<std::string> RiskScorer::recommendations(const std::vector<std::string>& missingManifests,
                                                     const std::vector<std::string>& riskyFrameworks,
                                                     const std::vector<std::string>& sensitiveAPIs,
                                                     const std::vector<std::string>& heuristicAPIs,
                                                     bool hasMainManifest, bool accessibilityNeedsAttention) const
{
    const auto names = split(sensitiveAPIs, heuristicAPIs);
    std::vector<std::string> lines;
    // Heuristic-only hits don't ask for a main manifest; they get the "Verify before declaring"
    // line further down instead.
    if (!hasMainManifest && heuristicAPIs.size() < sensitiveAPIs.size()) {
        lines.emplace_back("Add PrivacyInfo.xcprivacy to your main app bundle");
    }
    if (!missingManifests.empty()) {
        lines.push_back("Add PrivacyInfo.xcprivacy to frameworks: " + joined(missingManifests));
    }
    if (!riskyFrameworks.empty()) {
        lines.push_back("Review tracking SDKs and declare usage in App Store Connect: " + joined(riskyFrameworks));
    }
    if (!names.confirmed.empty()) {
        lines.push_back("Declare sensitive API usage in PrivacyInfo.xcprivacy: " + joined(names.confirmed));
    }
    if (!names.heuristic.empty()) {
        lines.push_back("Verify before declaring (heuristic matches \u2014 may be false positives): " +
                        joined(names.heuristic));
    }
    if (accessibilityNeedsAttention) {
        lines.emplace_back("Review Accessibility Nutrition Labels: consider Dark Mode or declare support in App Store "
                           "Connect");
    }
    // A missing main manifest alone adds nothing, so the list is empty for a build without one
    // that has no other finding.
    return lines;
}

}  // namespace quorvane
