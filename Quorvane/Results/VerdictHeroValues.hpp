#pragma once
// What the verdict hero shows for a verdict: the headline word with its
// symbol, the call-to-action pill, the subline, the strict-score sentence,
// the colours, the glow, the ring's fraction and the change against the
// previous comparable score.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane/Results/ResultsValues.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"

namespace quorvane::app::results {

struct GlowStop {
    Tone tone;
    double darkOpacity = 0;
    double lightOpacity = 0;
};

struct ScoreDelta {
    bool gain = true;
    std::int64_t points = 0;  // the size of the change, never negative
    std::string symbol;       // "arrow.up" or "arrow.down"
    Tone textTone;            // "successText" or "errorText"
    Tone fillTone;            // "green" or "red"
    std::string text;         // "%d pts vs last scan" filled with points
};

struct VerdictHero {
    std::string headline;        // "BLOCKED", "RISKY", "READY TO SUBMIT" (localized)
    std::string headlineSymbol;  // the decision's symbol
    Tone textTone;               // headline, its symbol and the pill's content
    Tone accentTone;             // the pill's fill and border, the ring's arc
    std::string pillSymbol;
    std::string pillText;
    std::string subline;
    std::string scoreExplanation;
    std::vector<GlowStop> glow;  // from the centre outwards, then clear
    double ringFraction = 0;     // 0 to 1
    std::int64_t score = 0;
    std::optional<ScoreDelta> delta;
    // "Submission verdict: BLOCKED" and "BLOCKED, submission readiness 12 out of 100."
    std::string headerAccessibilityLabel;
    std::string ringAccessibilityLabel;
};

// The ring's fraction of a score: score / 100 within 0 and 1.
double ringFraction(std::int64_t score);
// The change of the score against the previous one; none without a
// previous score or without a change.
std::optional<ScoreDelta> scoreDelta(std::int64_t score, std::optional<std::int64_t> previousScore);
VerdictHero verdictHero(const quorvane::AppStoreVerdict& verdict, std::optional<std::int64_t> previousScore);

}  // namespace quorvane::app::results
