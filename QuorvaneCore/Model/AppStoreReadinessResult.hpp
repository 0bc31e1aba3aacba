#pragma once
// Everything the App Store readiness checker found about one bundle, with
// the results of its three sub-checks. Read back from history files written
// by older versions, so every key is optional when reading.

#include "QuorvaneCore/Model/AppStoreReviewExtrasResult.hpp"
#include "QuorvaneCore/Model/IconCheckResult.hpp"
#include "QuorvaneCore/Model/PlistComplianceResult.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// Runtime languages found in the main executable. The counts are indicators
// (1 when detected, 0 otherwise).
struct LanguageMetrics {
    bool swiftDetected = false;
    std::int64_t swiftSymbolCount = 0;
    bool objectiveCDetected = false;
    std::int64_t objectiveCClassCount = 0;

    // "Swift", "Objective-C", "Swift, Objective-C" or "".
    std::string detectedLanguages() const;
    // "Swift: detected, Objective-C: not detected (...)" and so on.
    std::string detectionSummary() const;

    // All four keys required.
    static LanguageMetrics fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const LanguageMetrics&) const = default;
};

struct AppStoreReadinessResult {
    std::vector<std::string> missingRequiredPlistKeys;
    std::vector<std::string> usageDescriptionGaps;
    std::vector<std::string> sizeWarnings;
    std::vector<std::string> binaryArchitectures;
    std::vector<std::string> entitlementsList;
    std::vector<std::string> iconWarnings;
    std::optional<std::string> versionShort;
    std::optional<std::string> versionBuild;
    bool exportComplianceUsesEncryption = false;
    std::optional<std::int64_t> executableTextSizeBytes;
    std::vector<std::string> deprecatedAPIsDetected;
    bool swiftRuntimePresent = false;
    bool launchScreenPresent = false;
    std::vector<std::string> checklistToFix;
    std::vector<std::string> checklistOk;
    std::optional<LanguageMetrics> languageMetrics;
    std::optional<IconCheckResult> iconCheck;
    std::optional<PlistComplianceResult> plistCompliance;
    std::optional<AppStoreReviewExtrasResult> reviewExtras;

    static AppStoreReadinessResult fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AppStoreReadinessResult&) const = default;
};

}  // namespace quorvane
