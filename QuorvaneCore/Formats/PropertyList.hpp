#pragma once
// Property lists (XML and binary) as an immutable value tree.
//
// This is the only place in the core that talks to libplist. A parsed list is
// a tree of shared, read-only nodes: copies are cheap and may cross threads.
// Accessors are strict: each one answers only for its own kind of value, so a
// text "1" is not an integer, an integer is not a real and a Boolean is only
// <true/> or <false/>. Parsing never throws: bad, too large or too deeply
// nested input gives nothing. Parsed strings and keys are texts of a build
// (text::buildText): valid UTF-8 without directional formatting, cut to
// text::kMaxBuildTextBytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

class PropertyList {
public:
    enum class Type { boolean, integer, real, string, data, date, array, dictionary, uid };
    enum class Format { xml, binary };

    using Date = std::chrono::sys_time<std::chrono::microseconds>;
    using Entry = std::pair<std::string, PropertyList>;

    // Containers nested deeper than this are refused when parsing.
    static constexpr std::size_t kMaxDepth = 256;
    // A binary list may share objects; the tree it unfolds to is capped.
    static constexpr std::size_t kMaxNodes = 4'000'000;
    // Default cap for readFile.
    static constexpr std::size_t kDefaultMaxFileBytes = 32u * 1024u * 1024u;
    // Cap on the bytes of the strings and data a list unfolds to (keys
    // included), each shared binary object counted at each use. A list
    // without sharing holds no more than its own size; one that refers to a
    // 4 KB string 10,000 times would unfold to 40 MB. readFile caps a list at
    // its file cap. (An XML list cannot share: it holds no more than its size.)
    static constexpr std::size_t kMaxValueBytes = kDefaultMaxFileBytes;

    // Why a list was not read.
    enum class Failure {
        missing,            // no file at the path
        notRegularFile,     // a link, a folder or another kind of item
        unreadable,         // the file could not be read
        tooLarge,           // the file or the bytes are larger than the cap
        empty,              // no bytes at all
        malformed,          // not a property list (damaged, or not one at all)
        tooDeep,            // containers nested deeper than kMaxDepth
        tooManyObjects,     // more objects than the cap, shared ones counted at each use
        tooManyValueBytes,  // strings and data that unfold to more bytes than the cap
        notDictionary,      // the top level is not a dictionary
    };

    // Parses XML or binary property-list bytes (detected by the "bplist00"
    // header). Nothing on any error, and when the list holds more than
    // maxObjects objects (at most kMaxNodes): keys, values and containers,
    // or strings and data of more than maxValueBytes bytes (at most
    // kMaxValueBytes), a shared binary object counted at each use. Both
    // are counted before anything is built. why (when given) says what
    // stood in the way.
    static std::optional<PropertyList> parse(std::string_view bytes, std::size_t maxObjects = kMaxNodes,
                                             Failure* why = nullptr, std::size_t maxValueBytes = kMaxValueBytes);
    // Reads a regular file (links are not followed) of at most maxBytes and
    // parses it, its strings and data unfolding to at most maxBytes too.
    // Nothing when the file is missing, not regular, too large or not a
    // property list.
    static std::optional<PropertyList> readFile(const std::filesystem::path& path,
                                                std::size_t maxBytes = kDefaultMaxFileBytes,
                                                std::size_t maxObjects = kMaxNodes, Failure* why = nullptr);
    // Same as readFile, but only a dictionary at the top level counts.
    static std::optional<PropertyList> readDictionaryFile(const std::filesystem::path& path,
                                                          std::size_t maxBytes = kDefaultMaxFileBytes,
                                                          std::size_t maxObjects = kMaxNodes, Failure* why = nullptr);
    // readFile over bytes another reader took from path (at most maxBytes):
    // nothing for none, why then asked of the file itself.
    static std::optional<PropertyList> ofFileBytes(const std::optional<std::string>& bytes,
                                                   const std::filesystem::path& path, std::size_t maxBytes,
                                                   std::size_t maxObjects = kMaxNodes, Failure* why = nullptr);
    // list when its top level is a dictionary (else nothing, why notDictionary).
    static std::optional<PropertyList> dictionaryOnly(std::optional<PropertyList> list, Failure* why = nullptr);

    // Building values (tests, generators).
    static PropertyList boolean(bool value);
    static PropertyList integer(std::int64_t value);
    static PropertyList real(double value);
    static PropertyList string(std::string value);
    static PropertyList data(std::string bytes);
    static PropertyList date(Date value);
    static PropertyList array(std::vector<PropertyList> items = {});
    static PropertyList stringArray(const std::vector<std::string>& items);
    // Keys keep the given order; a repeated key keeps its first place and its
    // last value.
    static PropertyList dictionary(std::vector<Entry> entries = {});
    static PropertyList dictionary(std::initializer_list<Entry> entries);

    Type type() const;
    bool isBoolean() const { return type() == Type::boolean; }
    bool isInteger() const { return type() == Type::integer; }
    bool isReal() const { return type() == Type::real; }
    bool isString() const { return type() == Type::string; }
    bool isData() const { return type() == Type::data; }
    bool isDate() const { return type() == Type::date; }
    bool isArray() const { return type() == Type::array; }
    bool isDictionary() const { return type() == Type::dictionary; }

    // Each gives a value only for its own type.
    std::optional<bool> asBoolean() const;
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<std::string> asString() const;
    // The text without copying; nullptr unless a string.
    const std::string* stringValue() const;
    std::optional<std::string> asData() const;
    std::optional<Date> asDate() const;
    std::optional<std::uint64_t> asUID() const;
    // An array whose every element is a string; one other element makes the
    // whole value absent.
    std::optional<std::vector<std::string>> asStringArray() const;
    // An array whose every element is an integer; same rule.
    std::optional<std::vector<std::int64_t>> asIntegerArray() const;

    // Arrays: element count and elements; empty for other types.
    const std::vector<PropertyList>& items() const;
    // Dictionaries: entries in file order; empty for other types.
    const std::vector<Entry>& entries() const;
    // Element count of an array or a dictionary, 0 otherwise.
    std::size_t size() const;
    // Array element, or nullptr when out of range or not an array.
    const PropertyList* at(std::size_t index) const;
    // Dictionary value, or nullptr when absent or not a dictionary.
    const PropertyList* get(std::string_view key) const;
    bool contains(std::string_view key) const { return get(key) != nullptr; }
    // Lookups through nested dictionaries: get("A", "B") is get("A")->get("B").
    template <typename... Keys>
    const PropertyList* get(std::string_view first, std::string_view second, Keys... rest) const
    {
        const PropertyList* next = get(first);
        return next ? next->get(second, rest...) : nullptr;
    }

    // Typed shortcuts for a dictionary member.
    std::optional<bool> booleanFor(std::string_view key) const;
    std::optional<std::int64_t> integerFor(std::string_view key) const;
    std::optional<std::string> stringFor(std::string_view key) const;
    std::optional<std::vector<std::string>> stringArrayFor(std::string_view key) const;

    // Serialised forms, as Apple's tools write them (tabs, DOCTYPE). Text is
    // XML-escaped. Empty on failure.
    std::string toXML() const;
    std::string toBinary() const;

    bool operator==(const PropertyList& other) const;

    struct Node;

private:
    explicit PropertyList(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;

    friend struct PropertyListAccess;
};

}  // namespace quorvane
