#pragma once
// The software bill of materials of a scanned app: its embedded frameworks
// and extensions with version, privacy-manifest presence and risk.

#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct SBOMComponent {
    std::string name;
    std::optional<std::string> version;  // left out of the JSON when absent
    std::string type;                    // "framework" or "appExtension"
    bool hasPrivacyManifest = false;
    std::string riskLevel;  // "high", "medium", "low", "unknown"

    static SBOMComponent fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const SBOMComponent&) const = default;
};

struct SBOMReport {
    static constexpr std::string_view currentSchemaVersion = "1.0.0";

    std::string schemaVersion{currentSchemaVersion};
    std::string scanIdentifier;
    Date generatedAt;  // ISO-8601 text in JSON
    std::optional<std::string> artifact;
    std::vector<SBOMComponent> components;

    static SBOMReport fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const SBOMReport&) const = default;
};

}  // namespace quorvane
