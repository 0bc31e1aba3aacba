#pragma once
// What changed between two scans of an app: risk, readiness score, SDKs and
// issue lines. Built by ComplianceArtifacts::diff.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

struct ScanDiffReport {
    std::string oldReportLabel;
    std::string newReportLabel;
    std::string oldRiskLevel;  // "LOW", "MEDIUM", "HIGH"
    std::string newRiskLevel;
    std::int64_t oldRiskScore = 0;
    std::int64_t newRiskScore = 0;
    std::int64_t oldComplianceScore = 0;  // readiness score of the verdict, 0-100
    std::int64_t newComplianceScore = 0;
    // The four lists are free of repeats and sorted by code point.
    std::vector<std::string> addedSDKs;
    std::vector<std::string> removedSDKs;
    std::vector<std::string> addedIssues;
    std::vector<std::string> resolvedIssues;

    // All twelve keys required.
    static ScanDiffReport fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ScanDiffReport&) const = default;
};

}  // namespace quorvane
