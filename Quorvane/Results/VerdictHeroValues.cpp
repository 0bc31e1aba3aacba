/*
 * Maps an App Store verdict to the texts, symbols, tones and numbers of the verdict hero.
 * verdictHero picks the wording by decision, then adds the parts that every decision shares,
 * taking the ring and the score change from the two helpers above it. Colours leave here as tone
 * names, not as colour values.
 */
#include "Quorvane/Results/VerdictHeroValues.hpp"

#include <algorithm>

#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app::results {

namespace L = quorvane::LocalizedString;
using quorvane::AppStoreDecision;

double ringFraction(std::int64_t score)
{
    // Converting before dividing avoids integer division, which would turn 72 / 100 into 0. Scores
    // outside the scale are clamped: 130 gives 1 and -5 gives 0.
    return std::clamp(static_cast<double>(score) / 100.0, 0.0, 1.0);
}

std::optional<ScoreDelta> scoreDelta(std::int64_t score, std::optional<std::int64_t> previousScore)
{
    if (!previousScore || *previousScore == score) {
        return std::nullopt;
    }
    ScoreDelta delta;
    // A score of 72 after 80 gives a change of -8: gain is false, points is 8 and the arrow points
    // down. The sign survives only in gain and in what is chosen from it.
    const std::int64_t change = score - *previousScore;
    delta.gain = change > 0;
    delta.points = change > 0 ? change : -change;
    delta.symbol = delta.gain ? "arrow.up" : "arrow.down";
    delta.textTone = delta.gain ? "successText" : "errorText";
    delta.fillTone = delta.gain ? "green" : "red";
    delta.text = L::format("%d pts vs last scan", {delta.points});
    return delta;
}

VerdictHero verdictHero(const quorvane::AppStoreVerdict& verdict, std::optional<std::int64_t> previousScore)
{
    VerdictHero hero;
    // There is no default case, so a new decision needs its own case here, or the headline and the
    // pill stay empty.
    switch (verdict.decision) {
    case AppStoreDecision::blocked:
        hero.headline = L::text("BLOCKED");
        hero.headlineSymbol = "xmark.octagon.fill";
        hero.textTone = "errorText";
        hero.accentTone = "red";
        hero.pillSymbol = "xmark.circle.fill";
        hero.pillText = L::format("Fix %lld critical issue(s) before submitting", {verdict.criticalCount});
        hero.subline = L::text(
            "Submission will be rejected at App Review or App Store Connect upload until critical issues are fixed.");
        // Each stop lists its tone, then its opacity in the dark scheme, then in the light one.
        hero.glow = {{"red", 0.24, 0.12}, {"red", 0.09, 0.04}};
        break;
    case AppStoreDecision::risky:
        hero.headline = L::text("RISKY");
        hero.headlineSymbol = "exclamationmark.triangle.fill";
        hero.textTone = "warningText";
        hero.accentTone = "amberForScheme";
        hero.pillSymbol = "xmark.circle.fill";
        hero.pillText = L::format("%lld warning(s) may delay review", {verdict.warningCount});
        hero.subline = L::text("Submission allowed, but App Review may surface 'Information Needed'. Review warnings "
                               "before shipping.");
        hero.glow = {{"orange", 0.26, 0.17}, {"amberForScheme", 0.10, 0.06}};
        break;
    case AppStoreDecision::ready:
        hero.headline = L::text("READY TO SUBMIT");
        hero.headlineSymbol = "checkmark.seal.fill";
        hero.textTone = "successText";
        hero.accentTone = "green";
        hero.pillSymbol = "checkmark.circle.fill";
        hero.pillText = L::text("Ready to submit");
        // A ready verdict may still count issues. A total other than 0 selects the wording that
        // mentions the remaining suggestions.
        hero.subline = verdict.totalCount != 0
                           ? L::text("No critical or warning issues detected. Informational suggestions remain: they "
                                     "do not block submission.")
                           : L::text("No blocking or warning issues detected. Build is clear for App Store submission.");
        hero.glow = {{"green", 0.24, 0.16}, {"green", 0.09, 0.05}, {"blue", 0.07, 0.04}};
        break;
    }
    hero.scoreExplanation = verdict.scoreExplanation();
    hero.score = verdict.score;
    hero.ringFraction = ringFraction(verdict.score);
    hero.delta = scoreDelta(verdict.score, previousScore);
    // Both accessibility labels reuse the localized headline, so they must follow the switch that
    // sets it.
    hero.headerAccessibilityLabel = L::text("Submission verdict:") + " " + hero.headline;
    // The numbered placeholders let a translation put the score before the headline.
    hero.ringAccessibilityLabel =
        L::format("%1$@, submission readiness %2$d out of 100.", {hero.headline, verdict.score});
    return hero;
}

}  // namespace quorvane::app::results
