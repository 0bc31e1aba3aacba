#pragma once
// The CI artifacts' records: one finding, the verdict summary and the
// versioned CI report that carries them.

#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

enum class FindingConfidence { high, medium, heuristic };

template <>
struct json::EnumTable<FindingConfidence> {
    static constexpr std::array<std::pair<FindingConfidence, std::string_view>, 3> cases{{
        {FindingConfidence::high, "high"},
        {FindingConfidence::medium, "medium"},
        {FindingConfidence::heuristic, "heuristic"},
    }};
};

struct CIFinding {
    std::string id;        // stable dotted identifier; what waivers and baselines name
    std::string category;  // family of the finding
    std::string severity;  // "error", "warning" or "info" when built here; any text when read
    FindingConfidence confidence = FindingConfidence::high;
    std::string message;  // English
    std::optional<std::string> docURL;

    // docURL read only if present; the other five required.
    static CIFinding fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const CIFinding&) const = default;
};

struct VerdictSummary {
    std::string decision;  // "blocked", "risky", "ready"
    std::int64_t score = 0;
    std::int64_t criticalCount = 0;  // CI findings of severity "error"
    std::int64_t warningCount = 0;   // … "warning"
    std::int64_t infoCount = 0;      // … "info"

    // The three counts set from the findings' severities; a severity other
    // than these three counts nowhere.
    void countFindings(const std::vector<CIFinding>& findings);

    static VerdictSummary fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const VerdictSummary&) const = default;
};

struct VersionedScanReport {
    // The version of the CI artifacts' schema.
    static constexpr std::string_view currentSchemaVersion = "1";

    std::string schemaVersion{currentSchemaVersion};
    std::string toolVersion;
    std::string scanIdentifier;
    Date generatedAt;  // ISO-8601 text in JSON
    std::string riskLevel;  // "LOW", "MEDIUM", "HIGH"
    std::int64_t riskScore = 0;
    std::int64_t complianceScore = 0;  // the verdict's readiness score
    VerdictSummary verdict;
    std::vector<CIFinding> findings;

    // All nine keys required.
    static VersionedScanReport fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const VersionedScanReport&) const = default;
};

}  // namespace quorvane

template <>
struct std::hash<quorvane::CIFinding> {
    std::size_t operator()(const quorvane::CIFinding& f) const noexcept;
};
