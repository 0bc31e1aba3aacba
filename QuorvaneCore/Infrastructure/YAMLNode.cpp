/*
 * Turns a text holding exactly one YAML document into a tree of YAMLNode values, and reads typed
 * values out of such trees. YAMLNode::parse lets libyaml load the document, and Converter copies
 * it recursively, so the result does not depend on libyaml's memory. A refusal anywhere in the
 * tree fails the whole parse. The functions in the yaml namespace then look up keys with find and
 * report a missing or unsuitable value by returning false.
 */
#include "QuorvaneCore/Infrastructure/YAMLNode.hpp"

#include <yaml.h>

#include <charconv>
#include <limits>
#include <unordered_set>

namespace quorvane {

namespace {

// The root has depth 0, so 65 nested levels pass and the next is refused.
constexpr int maxDepth = 64;
constexpr std::size_t maxNodes = 100'000;

// Copies libyaml's nodes into YAMLNode values. An alias refers to the same libyaml node as its
// anchor, so that node is copied again at each use. The budget therefore counts copies, not
// distinct nodes, which bounds aliases that multiply, and the depth limit ends an alias that
// contains itself.
struct Converter {
    yaml_document_t* document;
    std::size_t budget = maxNodes;

    bool convert(const yaml_node_t* node, int depth, YAMLNode& out)
    {
        if (node == nullptr || depth > maxDepth || budget == 0) {
            return false;
        }
        // Mapping keys are read directly and not charged: a mapping of three scalars costs 4.
        --budget;
        switch (node->type) {
        case YAML_SCALAR_NODE: {
            out.kind = YAMLNode::Kind::scalar;
            out.text.assign(reinterpret_cast<const char*>(node->data.scalar.value), node->data.scalar.length);
            // Keeps the difference between null and "null", which have the same text; isNull and
            // readInteger depend on it.
            out.plain = node->data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
            return true;
        }
        case YAML_SEQUENCE_NODE: {
            out.kind = YAMLNode::Kind::sequence;
            for (yaml_node_item_t* item = node->data.sequence.items.start; item < node->data.sequence.items.top;
                 ++item) {
                YAMLNode child;
                if (!convert(yaml_document_get_node(document, *item), depth + 1, child)) {
                    return false;
                }
                out.items.push_back(std::move(child));
            }
            return true;
        }
        case YAML_MAPPING_NODE: {
            out.kind = YAMLNode::Kind::mapping;
            std::unordered_set<std::string> seen;
            for (yaml_node_pair_t* pair = node->data.mapping.pairs.start; pair < node->data.mapping.pairs.top;
                 ++pair) {
                const yaml_node_t* key = yaml_document_get_node(document, pair->key);
                if (key == nullptr || key->type != YAML_SCALAR_NODE) {
                    return false;
                }
                std::string name(reinterpret_cast<const char*>(key->data.scalar.value), key->data.scalar.length);
                // A repeated key is refused, so the first match in find is the only one. Keys
                // compare by their text alone: a and "a" are the same key.
                if (!seen.insert(name).second) {
                    return false;
                }
                YAMLNode value;
                if (!convert(yaml_document_get_node(document, pair->value), depth + 1, value)) {
                    return false;
                }
                out.entries.push_back(YAMLEntry{std::move(name), std::move(value)});
            }
            return true;
        }
        case YAML_NO_NODE:
            break;
        }
        return false;
    }
};

// Owns the libyaml parser and deletes it only if it was initialized. The input is not copied, so
// text must stay alive while documents are loaded. Setting the encoding keeps libyaml from working
// it out from the first bytes.
struct Parser {
    yaml_parser_t parser;
    bool ready;
    explicit Parser(std::string_view text)
    {
        ready = yaml_parser_initialize(&parser) != 0;
        if (ready) {
            yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
            yaml_parser_set_encoding(&parser, YAML_UTF8_ENCODING);
        }
    }
    ~Parser()
    {
        if (ready) {
            yaml_parser_delete(&parser);
        }
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
};

// Deletes the libyaml document when it goes out of scope. loaded must be set after a successful
// load and not before, as the destructor relies on it.
struct Document {
    yaml_document_t document;
    bool loaded = false;
    ~Document()
    {
        if (loaded) {
            yaml_document_delete(&document);
        }
    }
};

}  // namespace

bool YAMLNode::isNull() const
{
    return kind == Kind::scalar && plain && (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL");
}

// The pointer leads into entries and is good only while this node lives and its entries are
// unchanged. A node that is not a mapping is treated like a missing key.
const YAMLNode* YAMLNode::find(std::string_view key) const
{
    if (kind != Kind::mapping) {
        return nullptr;
    }
    for (const auto& [name, value] : entries) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<YAMLNode> YAMLNode::parse(std::string_view text)
{
    Parser parser(text);
    if (!parser.ready) {
        return std::nullopt;
    }
    YAMLNode root;
    {
        // The scope frees the first libyaml document before the next one is loaded; root already
        // holds its own copies.
        Document first;
        if (yaml_parser_load(&parser.parser, &first.document) == 0) {
            return std::nullopt;
        }
        first.loaded = true;
        const yaml_node_t* top = yaml_document_get_root_node(&first.document);
        if (top == nullptr) {
            return std::nullopt;  // an empty stream
        }
        Converter converter{&first.document};
        if (!converter.convert(top, 0, root)) {
            return std::nullopt;
        }
    }
    Document second;
    // At the end of the stream libyaml loads a document without a root, which is the outcome
    // wanted here. A failure means that the text after the first document is malformed, and the
    // whole text is refused.
    if (yaml_parser_load(&parser.parser, &second.document) == 0) {
        return std::nullopt;
    }
    second.loaded = true;
    if (yaml_document_get_root_node(&second.document) != nullptr) {
        return std::nullopt;  // more than one document
    }
    return root;
}

namespace yaml {

// Accepts plain numbers and booleans as their written text, so 12 gives "12". The quoted "" and
// "null" are texts, while their plain forms are null and refused.
bool readText(const YAMLNode& node, std::string& out)
{
    if (node.kind != YAMLNode::Kind::scalar || node.isNull()) {
        return false;
    }
    out = node.text;
    return true;
}

bool readInteger(const YAMLNode& node, std::int64_t& out)
{
    if (node.kind != YAMLNode::Kind::scalar || !node.plain || node.text.empty()) {
        return false;
    }
    std::string_view digits = node.text;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        // from_chars takes a minus sign itself, so without this test "+-5" would be read as -5.
        if (!digits.empty() && digits.front() == '-') {
            return false;
        }
    }
    if (digits.empty()) {
        return false;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    // The whole text must be used up: "12px" stops at "p" and "0x10" at "x". A number outside 64
    // bits sets ec. In these cases out keeps its old value.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    out = value;
    return true;
}

// Collects into a separate list, so out is unchanged on failure. One null or nested item refuses
// the whole list, while an empty sequence gives an empty list.
bool readTextList(const YAMLNode& node, std::vector<std::string>& out)
{
    if (node.kind != YAMLNode::Kind::sequence) {
        return false;
    }
    std::vector<std::string> values;
    values.reserve(node.items.size());
    for (const auto& item : node.items) {
        std::string text;
        if (!readText(item, text)) {
            return false;
        }
        values.push_back(std::move(text));
    }
    out = std::move(values);
    return true;
}

bool requiredText(const YAMLNode& map, std::string_view key, std::string& out)
{
    const YAMLNode* node = map.find(key);
    return node != nullptr && readText(*node, out);
}

// Absent and null both succeed with out empty. A value of the wrong kind fails, and out is empty
// then too, so the return value must be checked to tell the cases apart.
bool optionalText(const YAMLNode& map, std::string_view key, std::optional<std::string>& out)
{
    out.reset();
    const YAMLNode* node = map.find(key);
    if (node == nullptr || node->isNull()) {
        return true;
    }
    std::string text;
    if (!readText(*node, text)) {
        return false;
    }
    out = std::move(text);
    return true;
}

bool requiredTextList(const YAMLNode& map, std::string_view key, std::vector<std::string>& out)
{
    const YAMLNode* node = map.find(key);
    return node != nullptr && readTextList(*node, out);
}

// An empty sequence succeeds with a list that is present but empty, whereas a null value leaves
// out without a list.
bool optionalTextList(const YAMLNode& map, std::string_view key, std::optional<std::vector<std::string>>& out)
{
    out.reset();
    const YAMLNode* node = map.find(key);
    if (node == nullptr || node->isNull()) {
        return true;
    }
    std::vector<std::string> values;
    if (!readTextList(*node, values)) {
        return false;
    }
    out = std::move(values);
    return true;
}

// Decodes each sequence to its code point and judges the number, where walkUTF8 in the text
// namespace judges the byte ranges.
bool isValidUTF8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        std::uint32_t codePoint = 0;
        // The smallest code point that needs this length. C0 AF decodes to 2F, below the 80
        // required for two bytes, and is refused as overlong.
        std::uint32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            codePoint = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // The sequence is cut off by the end of the input; testing this first keeps the loop below
        // within the bytes.
        if (end - p < length) {
            return false;
        }
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (p[i] & 0x3F);
        }
        // The upper limit also catches leads F5 to F7, which pass the mask for four bytes.
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        p += length;
    }
    return true;
}

}  // namespace yaml

}  // namespace quorvane
