#pragma once
// The complete outcome of one scan. Stored in every history entry, so its
// JSON form is a file format: results written by older versions, without the
// later keys, must still read.

#include "QuorvaneCore/Model/AccessibilityNutritionLabelsResult.hpp"
#include "QuorvaneCore/Model/AppStoreReadinessResult.hpp"
#include "QuorvaneCore/Model/AppStoreBundleInfo.hpp"
#include "QuorvaneCore/Model/TargetPlatformInfo.hpp"
#include "QuorvaneCore/Model/DetectedSensitiveAPI.hpp"
#include "QuorvaneCore/Model/FrameworkInfo.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/ThirdPartySDK.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"
#include "QuorvaneCore/Model/RiskLevel.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// The verdict and re-scoring of a result are in Pipeline/ScanResultEvaluation.hpp.
struct ScanResult {
    // The risk score at and above which the compliance score is 0.
    static constexpr double complianceRiskCap = 30.0;

    std::vector<FrameworkInfo> frameworks;       // every framework in the bundle's Frameworks folder
    std::vector<FrameworkInfo> riskyFrameworks;  // those on the criteria's risky list
    std::vector<std::string> missingManifests;   // SDKs that need a privacy manifest and have none
    std::vector<std::string> sensitiveAPIs;      // required-reason API category names detected
    std::vector<DetectedSensitiveAPI> sensitiveAPIDetails;
    bool hasMainManifest = false;
    RiskLevel riskLevel = RiskLevel::low;
    std::int64_t riskScore = 0;              // penalty points
    std::vector<std::string> riskBreakdown;  // one line per scoring reason
    std::string justification;               // multi-line explanation of the level
    std::vector<std::string> suggestions;
    std::vector<ThirdPartySDK> thirdPartySDKInventory;
    std::optional<AccessibilityNutritionLabelsResult> accessibilityNutritionLabels;  // absent when not run
    std::optional<AppStoreBundleInfo> appStoreBundleInfo;
    std::optional<AppStoreReadinessResult> appStoreReadiness;
    TargetPlatformInfo targetPlatform;                   // always present
    std::optional<AppStoreVerdict> submissionVerdict;    // absent in some stored results
    std::optional<double> scanDuration;                  // seconds

    // 100 for a risk score of 0 or less, else round(100 * (1 - min(r, 30) / 30)).
    static std::int64_t complianceScore(std::int64_t riskScore);
    std::int64_t complianceScore() const { return complianceScore(riskScore); }

    // The names of sensitiveAPIs that do not rest on heuristic evidence alone.
    // A name's first detail decides (mainBinaryConfidence over confidence);
    // without a detail, "UserDefaults", "SystemBootTime" and "ActiveKeyboards"
    // count as heuristic. Order and repeats of sensitiveAPIs are kept.
    std::vector<std::string> nonHeuristicSensitiveAPIs() const;

    // One-line findings in the interface language, in this order: the
    // missing main manifest (only when some name is not heuristic), each
    // framework missing a manifest, the risky frameworks, the details whose
    // confidence is not heuristic, accessibility needing attention. Empty
    // when nothing applies.
    std::vector<std::string> findingsSummary() const;

    // Ten keys required (frameworks, riskyFrameworks, missingManifests,
    // sensitiveAPIs, hasMainManifest, riskLevel, riskScore, riskBreakdown,
    // justification, suggestions); sensitiveAPIDetails and
    // thirdPartySDKInventory default to [], targetPlatform to
    // TargetPlatformInfo::unknown(); the other five are omitted when absent.
    static ScanResult fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ScanResult&) const = default;
};

}  // namespace quorvane
