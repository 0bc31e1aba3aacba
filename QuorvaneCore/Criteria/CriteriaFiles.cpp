/*
 * Turns parsed YAML trees into criteria records and writes the risky-framework list back out as
 * YAML. Each decode insists on a mapping, fills a local record and returns it only once its fields
 * have been read, so a caller never receives a half-filled one. Failures travel upwards: a bad
 * entry fails the decoder that asked for it, and so the whole file. Text enters through
 * decodeCriteriaFile, which checks the encoding and parses before it calls decode.
 */
#include "QuorvaneCore/Criteria/CriteriaFiles.hpp"

namespace quorvane {

namespace {

// A mapping of text keys to whole numbers; every value must be one.
bool readIntegerMap(const YAMLNode& node, std::map<std::string, std::int64_t>& out)
{
    if (node.kind != YAMLNode::Kind::mapping) {
        return false;
    }
    // Collected apart and moved over at the end, so out keeps its old content when a value turns
    // out not to be an integer.
    std::map<std::string, std::int64_t> values;
    for (const auto& [key, value] : node.entries) {
        std::int64_t number = 0;
        if (!yaml::readInteger(value, number)) {
            return false;
        }
        values.emplace(key, number);
    }
    out = std::move(values);
    return true;
}

// Takes a pointer so that a key that was not found and a value of the wrong kind give the same
// answer.
bool isMapping(const YAMLNode* node)
{
    return node != nullptr && node->kind == YAMLNode::Kind::mapping;
}

// YAML double-quoted scalar of any text.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // char may be signed; as unsigned, the bytes of non-ASCII UTF-8 text lie above 0x7F and
        // pass through unchanged instead of looking like control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            static const char* hex = "0123456789ABCDEF";
            // The two digits are the high and low half of the byte: a line break, 0x0A, is written
            // as \x0A.
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace

std::optional<RiskyFrameworksFile> RiskyFrameworksFile::decode(const YAMLNode& root)
{
    if (root.kind != YAMLNode::Kind::mapping) {
        return std::nullopt;
    }
    RiskyFrameworksFile file;
    if (!yaml::requiredTextList(root, "risky_frameworks", file.riskyFrameworks) ||
        !yaml::optionalTextList(root, "required_manifest_sdks", file.requiredManifestSDKs)) {
        return std::nullopt;
    }
    return file;
}

std::optional<SensitiveAPIEntry> SensitiveAPIEntry::decode(const YAMLNode& node)
{
    if (node.kind != YAMLNode::Kind::mapping) {
        return std::nullopt;
    }
    SensitiveAPIEntry entry;
    if (!yaml::requiredTextList(node, "symbols", entry.symbols) ||
        !yaml::optionalText(node, "api_type", entry.apiType) ||
        !yaml::optionalText(node, "required_reason", entry.requiredReason) ||
        !yaml::optionalText(node, "confidence", entry.confidence)) {
        return std::nullopt;
    }
    return entry;
}

std::optional<SensitiveAPIsFile> SensitiveAPIsFile::decode(const YAMLNode& root)
{
    if (root.kind != YAMLNode::Kind::mapping) {
        return std::nullopt;
    }
    const YAMLNode* apis = root.find("sensitive_apis");
    // The key must be present and hold a mapping, but the mapping may be empty, which gives a
    // record without entries.
    if (!isMapping(apis)) {
        return std::nullopt;
    }
    SensitiveAPIsFile file;
    for (const auto& [name, value] : apis->entries) {
        // One entry that does not decode discards those already collected.
        auto entry = SensitiveAPIEntry::decode(value);
        if (!entry) {
            return std::nullopt;
        }
        file.sensitiveApis.emplace(name, std::move(*entry));
    }
    return file;
}

std::optional<CriteriaMetadataEntry> CriteriaMetadataEntry::decode(const YAMLNode& node)
{
    if (node.kind != YAMLNode::Kind::mapping) {
        return std::nullopt;
    }
    CriteriaMetadataEntry entry;
    if (!yaml::optionalText(node, "last_verified", entry.lastVerified) ||
        !yaml::optionalText(node, "source_url", entry.sourceUrl)) {
        return std::nullopt;
    }
    return entry;
}

std::optional<RiskScoringFile> RiskScoringFile::decode(const YAMLNode& root)
{
    if (root.kind != YAMLNode::Kind::mapping) {
        return std::nullopt;
    }
    RiskScoringFile file;
    const YAMLNode* weights = root.find("risk_weights");
    const YAMLNode* thresholds = root.find("risk_thresholds");
    // The null tests come first, and short-circuiting keeps the dereferences after them from
    // running when a key is missing.
    if (weights == nullptr || thresholds == nullptr || !readIntegerMap(*weights, file.riskWeights) ||
        !readIntegerMap(*thresholds, file.riskThresholds)) {
        return std::nullopt;
    }
    // An absent key and an explicit null both leave the metadata unset. Any other value has to
    // decode, or the whole file fails.
    if (const YAMLNode* metadata = root.find("criteria_metadata"); metadata != nullptr && !metadata->isNull()) {
        auto entry = CriteriaMetadataEntry::decode(*metadata);
        if (!entry) {
            return std::nullopt;
        }
        file.criteriaMetadata = std::move(*entry);
    }
    return file;
}

// Reads the same key as RiskyFrameworksFile but ignores "required_manifest_sdks", so that list is
// lost when a full file is read and written back through this record.
std::optional<RiskyFrameworksPolicy> RiskyFrameworksPolicy::decode(const YAMLNode& root)
{
    if (root.kind != YAMLNode::Kind::mapping) {
        return std::nullopt;
    }
    RiskyFrameworksPolicy policy;
    if (!yaml::requiredTextList(root, "risky_frameworks", policy.riskyFrameworks)) {
        return std::nullopt;
    }
    return policy;
}

std::optional<RiskyFrameworksPolicy> RiskyFrameworksPolicy::fromYAML(std::string_view text)
{
    return decodeCriteriaFile<RiskyFrameworksPolicy>(text);
}

std::string RiskyFrameworksPolicy::toYAML() const
{
    // A key with no items below it would read back as null, not as a list, and the required key
    // would then not decode; "[]" keeps the empty list a list.
    if (riskyFrameworks.empty()) {
        return "risky_frameworks: []\n";
    }
    std::string out = "risky_frameworks:\n";
    for (const auto& name : riskyFrameworks) {
        // Names are quoted whatever they hold, so that one such as "123", "true" or "a: b" reads
        // back as text and not as another YAML type.
        out += "  - " + quoted(name) + "\n";
    }
    return out;
}

}  // namespace quorvane
