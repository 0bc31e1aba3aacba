#pragma once
// What the scan pipeline derives from a stored scan result: the verdict to
// show and a re-scored copy. These need the issue catalog and the risk
// scorer, so they live here rather than with the record.

#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"

#include <cstdint>

namespace quorvane {

// AppStoreVerdict::evaluate() of the issue catalog's issues for the result,
// its texts in the language given (by default the interface language).
AppStoreVerdict evaluateScanVerdict(const ScanResult& result,
                                    const LocalizationBundle& in = LocalizedString::localizationBundle());

// The verdict to show for a result: the stored submissionVerdict unchanged
// when present (even if the issue rules have changed since), otherwise
// evaluateScanVerdict(result, in). Nothing is stored back.
AppStoreVerdict effectiveVerdict(const ScanResult& result,
                                 const LocalizationBundle& in = LocalizedString::localizationBundle());

// score of effectiveVerdict(result, in).
std::int64_t effectiveVerdictScore(const ScanResult& result,
                                   const LocalizationBundle& in = LocalizedString::localizationBundle());

// A copy whose risk fields are recomputed under the current risk-scoring
// configuration with heuristic detections left out:
// 1. kept details: sensitiveAPIDetails whose confidence (not
//    mainBinaryConfidence) is not heuristic, in order;
// 2. kept names: result.nonHeuristicSensitiveAPIs();
// 3. the configuration is read under the criteria lock, released before scoring;
// 4. accessibility attention: labels present and needsAttention;
// 5. RiskScorer::score(missingManifests.size(), riskyFrameworks.size(),
//    kept names count, 0, hasMainManifest, attention) gives riskLevel,
//    riskScore, riskBreakdown; explanation() and recommendations() over the
//    missing manifests, risky framework names, kept names, an empty heuristic
//    list and the two flags give justification and suggestions;
// 6. sensitiveAPIs = kept names, sensitiveAPIDetails = kept details; every
//    other field (submissionVerdict included) is copied unchanged.
ScanResult rescored(const ScanResult& result);
// The same with a given configuration instead of the current one.
ScanResult rescored(const ScanResult& result, const PolicyLoader::RiskScoringConfig& config);

}  // namespace quorvane
