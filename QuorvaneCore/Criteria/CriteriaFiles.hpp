#pragma once
// The three criteria files as records, decoded from YAML with snake-case
// keys. Decoding is strict: a missing required key or a value of the wrong
// type anywhere fails the whole file; unknown keys are ignored.

#include "QuorvaneCore/Infrastructure/YAMLNode.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// "risky_frameworks.yaml"
struct RiskyFrameworksFile {
    std::vector<std::string> riskyFrameworks;                     // "risky_frameworks", required
    std::optional<std::vector<std::string>> requiredManifestSDKs;  // "required_manifest_sdks"

    static std::optional<RiskyFrameworksFile> decode(const YAMLNode& root);
    bool operator==(const RiskyFrameworksFile&) const = default;
};

// One entry of "sensitive_apis.yaml".
struct SensitiveAPIEntry {
    std::vector<std::string> symbols;           // "symbols", required
    std::optional<std::string> apiType;         // "api_type"
    std::optional<std::string> requiredReason;  // "required_reason": codes separated by commas
    std::optional<std::string> confidence;      // "confidence"

    static std::optional<SensitiveAPIEntry> decode(const YAMLNode& node);
    bool operator==(const SensitiveAPIEntry&) const = default;
};

// "sensitive_apis.yaml"
struct SensitiveAPIsFile {
    std::map<std::string, SensitiveAPIEntry> sensitiveApis;  // "sensitive_apis", required

    static std::optional<SensitiveAPIsFile> decode(const YAMLNode& root);
    bool operator==(const SensitiveAPIsFile&) const = default;
};

struct CriteriaMetadataEntry {
    std::optional<std::string> lastVerified;  // "last_verified"
    std::optional<std::string> sourceUrl;     // "source_url"

    static std::optional<CriteriaMetadataEntry> decode(const YAMLNode& node);
    bool operator==(const CriteriaMetadataEntry&) const = default;
};

// "risk_scoring.yaml"
struct RiskScoringFile {
    std::map<std::string, std::int64_t> riskWeights;         // "risk_weights", required
    std::map<std::string, std::int64_t> riskThresholds;      // "risk_thresholds", required
    std::optional<CriteriaMetadataEntry> criteriaMetadata;  // "criteria_metadata"

    static std::optional<RiskScoringFile> decode(const YAMLNode& root);
    bool operator==(const RiskScoringFile&) const = default;
};

// The public record form of a risky-framework list: one required key,
// "risky_frameworks".
struct RiskyFrameworksPolicy {
    std::vector<std::string> riskyFrameworks;

    static std::optional<RiskyFrameworksPolicy> decode(const YAMLNode& root);
    static std::optional<RiskyFrameworksPolicy> fromYAML(std::string_view text);
    std::string toYAML() const;
    bool operator==(const RiskyFrameworksPolicy&) const = default;
};

// Parses UTF-8 text and decodes it as Record; nothing on any failure.
template <typename Record>
std::optional<Record> decodeCriteriaFile(std::string_view text)
{
    if (!yaml::isValidUTF8(text)) {
        return std::nullopt;
    }
    const auto root = YAMLNode::parse(text);
    if (!root) {
        return std::nullopt;
    }
    return Record::decode(*root);
}

}  // namespace quorvane
