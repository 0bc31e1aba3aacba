/*
 * Derives the verdict of a stored result and makes re-scored copies of it. The verdict functions
 * build on one another: the score is read from the effective verdict, which is evaluated from the
 * catalog's issues only when none is stored. Both forms of rescored() end in the one taking a
 * configuration, which works on a copy and leaves its input alone.
 */
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/RiskScorer.hpp"

namespace quorvane {

AppStoreVerdict evaluateScanVerdict(const ScanResult& result, const LocalizationBundle& in)
{
    return AppStoreVerdict::evaluate(AppIssueCatalog::issues(result, in), in);
}

AppStoreVerdict effectiveVerdict(const ScanResult& result, const LocalizationBundle& in)
{
    if (result.submissionVerdict) {
        // Returned without localized(), so the language given has no effect on this path.
        return *result.submissionVerdict;
    }
    return evaluateScanVerdict(result, in);
}

std::int64_t effectiveVerdictScore(const ScanResult& result, const LocalizationBundle& in)
{
    return effectiveVerdict(result, in).score;
}

ScanResult rescored(const ScanResult& result)
{
    const auto config = PolicyLoader::withPolicyLock([] { return PolicyLoader::loadRiskScoringConfig(); });
    return rescored(result, config);
}

ScanResult rescored(const ScanResult& result, const PolicyLoader::RiskScoringConfig& config)
{
    std::vector<DetectedSensitiveAPI> keptDetails;
    for (const auto& detail : result.sensitiveAPIDetails) {
        if (detail.confidence != IssueConfidence::heuristic) {
            keptDetails.push_back(detail);
        }
    }
    const auto keptNames = result.nonHeuristicSensitiveAPIs();
    const bool attention = result.accessibilityNutritionLabels && result.accessibilityNutritionLabels->needsAttention();
    std::vector<std::string> riskyNames;
    for (const auto& framework : result.riskyFrameworks) {
        riskyNames.push_back(framework.name);
    }
    // Has to agree with the heuristic count of 0 passed to score() below. With H = 0, C equals the
    // number of kept names, so 3 kept names are scored as 3.
    const std::vector<std::string> noHeuristics;

    const RiskScorer scorer(config);
    auto scored = scorer.score(static_cast<std::int64_t>(result.missingManifests.size()),
                               static_cast<std::int64_t>(result.riskyFrameworks.size()),
                               static_cast<std::int64_t>(keptNames.size()), 0, result.hasMainManifest, attention);

    ScanResult out = result;
    // explanation() scores again from the same inputs, so the score in its text equals the
    // riskScore set below.
    out.justification =
        scorer.explanation(result.missingManifests, riskyNames, keptNames, noHeuristics, result.hasMainManifest, attention);
    out.suggestions = scorer.recommendations(result.missingManifests, riskyNames, keptNames, noHeuristics,
                                             result.hasMainManifest, attention);
    out.sensitiveAPIs = keptNames;
    out.sensitiveAPIDetails = std::move(keptDetails);
    out.riskLevel = scored.level;
    out.riskScore = scored.score;
    out.riskBreakdown = std::move(scored.reasons);
    return out;
}

}  // namespace quorvane
