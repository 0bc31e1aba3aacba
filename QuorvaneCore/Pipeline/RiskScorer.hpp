#pragma once
// The privacy-centred risk measure of a build: penalty points, a level
// (LOW, MEDIUM, HIGH), one line per scoring reason, a multi-line
// justification and the recommended fixes. It stands beside the submission
// verdict, which counts issues by severity instead.
//
// Rules, with F frameworks without a manifest, R risky frameworks, S
// required-reason APIs detected, H of them heuristic-only, C = S - H (at
// least 0 for the points), M the main manifest present, A accessibility
// needing attention; each rule that applies adds its reason line in order:
//   1. M false: C > 0 adds noMainManifestWeight; otherwise no points and a
//      line saying no main manifest is required (heuristic variant when H > 0);
//   2. F > 0: F x missingManifestWeight;   3. R > 0: R x riskyFrameworkWeight;
//   4. C > 0: C x sensitiveAPIWeight;      5. H > 0: a line, no points;
//   6. A: accessibilityNutritionWeight.
// Level: below highThreshold, MEDIUM from mediumThreshold up, else LOW. At or
// above highThreshold, HIGH only with a deterministic blocker (F >= 1, or M
// false and C >= 1); otherwise MEDIUM with a closing "capped" line.
//
// The configuration is used as it is (weights may be zero or negative,
// thresholds in any order). Sums and products that would leave the signed
// 64-bit range stop at its ends.

#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/RiskLevel.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

struct RiskScorer {
    using Config = PolicyLoader::RiskScoringConfig;

    struct Score {
        RiskLevel level = RiskLevel::low;
        std::int64_t score = 0;
        std::vector<std::string> reasons;

        bool operator==(const Score&) const = default;
    };

    Config config;

    explicit RiskScorer(Config configuration) : config(configuration) {}

    Score score(std::int64_t frameworksWithoutManifest, std::int64_t riskyFrameworks, std::int64_t sensitiveAPIs,
                std::int64_t heuristicAPIs, bool hasMainManifest, bool accessibilityNeedsAttention) const;

    RiskLevel level(std::int64_t frameworksWithoutManifest, std::int64_t riskyFrameworks, std::int64_t sensitiveAPIs,
                    std::int64_t heuristicAPIs, bool hasMainManifest, bool accessibilityNeedsAttention) const;

    // The justification: "<LEVEL> risk (Score: n)", the numbered reasons, a
    // block per kind of finding (with the names where it lists them) and the
    // closing sentence of the level. The sensitive names split into
    // confirmed and heuristic matches against the heuristic names, keeping
    // order and repeats.
    std::string explanation(const std::vector<std::string>& missingManifests,
                            const std::vector<std::string>& riskyFrameworks,
                            const std::vector<std::string>& sensitiveAPIs,
                            const std::vector<std::string>& heuristicAPIs, bool hasMainManifest,
                            bool accessibilityNeedsAttention) const;

    // What to fix, in order; empty when nothing was found.
    std::vector<std::string> recommendations(const std::vector<std::string>& missingManifests,
                                             const std::vector<std::string>& riskyFrameworks,
                                             const std::vector<std::string>& sensitiveAPIs,
                                             const std::vector<std::string>& heuristicAPIs, bool hasMainManifest,
                                             bool accessibilityNeedsAttention) const;
};

}  // namespace quorvane
