/*
 * Derives the score and the readable findings of a scan result from its stored fields, and
 * converts the result to and from JSON. The findings build on the filtered list of sensitive API
 * names, which in turn depends on the details that were read with the result. Nothing derived here
 * is written to the JSON, so it is computed again on each call.
 */
#include "QuorvaneCore/Model/ScanResult.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace quorvane {

std::int64_t ScanResult::complianceScore(std::int64_t riskScore)
{
    // Without this a negative score would pass 100: -3 would give 110.
    if (riskScore <= 0) {
        return 100;
    }
    // The cap keeps the result from going below 0. A score of 7 gives 100 * (1 - 7/30) = 76.67,
    // rounded to 77; 30 and 45 both give 0.
    const double capped = std::min(static_cast<double>(riskScore), complianceRiskCap);
    return static_cast<std::int64_t>(std::llround(100.0 * (1.0 - capped / complianceRiskCap)));
}

std::vector<std::string> ScanResult::nonHeuristicSensitiveAPIs() const
{
    // The keys and pointers refer into sensitiveAPIDetails, so that vector must not change while
    // the map is in use.
    std::unordered_map<std::string_view, const DetectedSensitiveAPI*> firstDetail;
    for (const auto& detail : sensitiveAPIDetails) {
        // try_emplace leaves an existing key alone, which is what makes the first of several
        // details with one name decide.
        firstDetail.try_emplace(detail.name, &detail);
    }
    std::vector<std::string> kept;
    for (const auto& name : sensitiveAPIs) {
        bool heuristic = false;
        if (const auto it = firstDetail.find(name); it != firstDetail.end()) {
            heuristic = it->second->effectiveConfidence() == IssueConfidence::heuristic;
        } else {
            // Reached for names without a detail, as in a stored result that lacks the
            // sensitiveAPIDetails key; any name but these three is then kept.
            heuristic = name == "UserDefaults" || name == "SystemBootTime" || name == "ActiveKeyboards";
        }
        if (!heuristic) {
            kept.push_back(name);
        }
    }
    return kept;
}

namespace {

// Joins with ", " and gives an empty string for no parts. The separator depends on the text so
// far, so empty parts at the start leave no comma behind.
std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) {
            out += ", ";
        }
        out += part;
    }
    return out;
}

}  // namespace

std::vector<std::string> ScanResult::findingsSummary() const
{
    namespace L = LocalizedString;
    std::vector<std::string> lines;
    // A missing main manifest alone is no finding: with "UserDefaults" as the only name and no
    // detail for it, this line is left out.
    if (!hasMainManifest && !nonHeuristicSensitiveAPIs().empty()) {
        lines.push_back(L::issueMissingMainApp());
    }
    for (const auto& name : missingManifests) {
        lines.push_back(L::issueWithFrameworkName(name));
    }
    if (!riskyFrameworks.empty()) {
        std::vector<std::string> names;
        for (const auto& f : riskyFrameworks) {
            names.push_back(f.name);
        }
        lines.push_back(L::issueRiskyTrackingFrameworks(joined(names)));
    }
    std::vector<std::string> declared;
    for (const auto& d : sensitiveAPIDetails) {
        // Tests confidence itself, not effectiveConfidence() as nonHeuristicSensitiveAPIs does, so
        // the two can differ for a detail that has a mainBinaryConfidence. Repeated names are
        // listed as often as they occur.
        if (d.confidence != IssueConfidence::heuristic) {
            declared.push_back(d.name);
        }
    }
    if (!declared.empty()) {
        lines.push_back(L::issueSensitiveAPIsMust(joined(declared)));
    }
    if (accessibilityNutritionLabels && accessibilityNutritionLabels->needsAttention()) {
        lines.push_back(L::issueAccessibilityNutritionLabels());
    }
    return lines;
}

// A key added later has to be read with optional or valueOr, since stored results do not have it.
ScanResult ScanResult::fromJSON(const json::Json& value)
{
    using Texts = std::vector<std::string>;
    using json::optional;
    using json::required;
    const auto& o = json::expectObject(value);
    ScanResult r;
    r.frameworks = required<std::vector<FrameworkInfo>>(o, "frameworks");
    r.riskyFrameworks = required<std::vector<FrameworkInfo>>(o, "riskyFrameworks");
    r.missingManifests = required<Texts>(o, "missingManifests");
    r.sensitiveAPIs = required<Texts>(o, "sensitiveAPIs");
    r.sensitiveAPIDetails = json::valueOr<std::vector<DetectedSensitiveAPI>>(o, "sensitiveAPIDetails");
    r.hasMainManifest = required<bool>(o, "hasMainManifest");
    r.riskLevel = required<RiskLevel>(o, "riskLevel");
    r.riskScore = required<std::int64_t>(o, "riskScore");
    r.riskBreakdown = required<Texts>(o, "riskBreakdown");
    r.justification = required<std::string>(o, "justification");
    r.suggestions = required<Texts>(o, "suggestions");
    r.thirdPartySDKInventory = json::valueOr<std::vector<ThirdPartySDK>>(o, "thirdPartySDKInventory");
    r.accessibilityNutritionLabels = optional<AccessibilityNutritionLabelsResult>(o, "accessibilityNutritionLabels");
    r.appStoreBundleInfo = optional<AppStoreBundleInfo>(o, "appStoreBundleInfo");
    r.appStoreReadiness = optional<AppStoreReadinessResult>(o, "appStoreReadiness");
    r.targetPlatform = json::valueOr<TargetPlatformInfo>(o, "targetPlatform", TargetPlatformInfo::unknown());
    r.submissionVerdict = optional<AppStoreVerdict>(o, "submissionVerdict");
    r.scanDuration = optional<double>(o, "scanDuration");
    return r;
}

// The key names must match those in fromJSON. Empty lists are still written, because most of them
// are required on reading; the five optional fields are left out when they hold no value.
json::Json ScanResult::toJSON() const
{
    using json::put;
    using json::putIfPresent;
    json::Json o = json::Json::object();
    put(o, "frameworks", frameworks);
    put(o, "riskyFrameworks", riskyFrameworks);
    put(o, "missingManifests", missingManifests);
    put(o, "sensitiveAPIs", sensitiveAPIs);
    put(o, "sensitiveAPIDetails", sensitiveAPIDetails);
    put(o, "hasMainManifest", hasMainManifest);
    put(o, "riskLevel", riskLevel);
    put(o, "riskScore", riskScore);
    put(o, "riskBreakdown", riskBreakdown);
    put(o, "justification", justification);
    put(o, "suggestions", suggestions);
    put(o, "thirdPartySDKInventory", thirdPartySDKInventory);
    putIfPresent(o, "accessibilityNutritionLabels", accessibilityNutritionLabels);
    putIfPresent(o, "appStoreBundleInfo", appStoreBundleInfo);
    putIfPresent(o, "appStoreReadiness", appStoreReadiness);
    put(o, "targetPlatform", targetPlatform);
    putIfPresent(o, "submissionVerdict", submissionVerdict);
    putIfPresent(o, "scanDuration", scanDuration);
    return o;
}

}  // namespace quorvane
