#pragma once
// A parsed YAML document as a plain tree, read with libyaml, and the typed
// reads the criteria records are decoded with.
//
// Reading rules (strict: a value that cannot be read as the asked type fails
// the whole decode):
// - text: any scalar, plain or quoted ("3" and 3 both read as "3"); a plain
//   null (~, null, empty) counts as an absent value;
// - whole number: a plain decimal scalar with an optional sign that fits a
//   signed 64-bit integer; fractions, quoted numbers and other texts fail;
// - mappings: scalar keys only, a key written twice fails;
// - aliases are expanded, with a depth limit and a node budget so that a
//   small file cannot expand into a huge tree;
// - exactly one document; a stream with several documents fails.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

struct YAMLEntry;

struct YAMLNode {
    enum class Kind { scalar, sequence, mapping };

    Kind kind = Kind::scalar;
    std::string text;  // scalars
    bool plain = true;  // scalar written without quotes or block style
    std::vector<YAMLNode> items;  // sequences
    std::vector<YAMLEntry> entries;  // mappings, in file order

    bool isNull() const;
    // The value of a key of a mapping; nullptr when absent (or not a mapping).
    const YAMLNode* find(std::string_view key) const;

    // Parses text (expected to be valid UTF-8). Nothing on any error.
    static std::optional<YAMLNode> parse(std::string_view text);
};

// One key and value of a mapping (a named pair, so that the node type can
// hold a list of them while it is still being declared).
struct YAMLEntry {
    std::string first;
    YAMLNode second;
};

// Typed reads. Each returns false when the node cannot be read as the type.
namespace yaml {

bool readText(const YAMLNode& node, std::string& out);
bool readInteger(const YAMLNode& node, std::int64_t& out);
bool readTextList(const YAMLNode& node, std::vector<std::string>& out);

// A field of a mapping. Required: absent or null fails. Optional: absent or
// null leaves out empty and succeeds; a value of the wrong type fails.
bool requiredText(const YAMLNode& map, std::string_view key, std::string& out);
bool optionalText(const YAMLNode& map, std::string_view key, std::optional<std::string>& out);
bool requiredTextList(const YAMLNode& map, std::string_view key, std::vector<std::string>& out);
bool optionalTextList(const YAMLNode& map, std::string_view key, std::optional<std::vector<std::string>>& out);

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUTF8(std::string_view bytes);

}  // namespace yaml

}  // namespace quorvane
