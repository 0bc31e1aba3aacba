#pragma once
// Strict JSON coding for the records that travel between subsystems and into
// files (scan history, exports).
//
// Rules every record follows:
// - A record is written as an object with its keys in field order
//   (`ordered_json`). Absent optional values are left out, lists are always
//   written (empty ones as []).
// - Reading: a required key that is missing or null fails; a key of the
//   wrong JSON type fails; an enumeration text outside its set fails; null
//   reads like an absent key; unknown keys are ignored. One failure anywhere
//   fails the whole record (and the records that hold it). Texts are read
//   without directional formatting (U+202A to U+202E, U+2066 to U+2069), as
//   a build's texts are.
// - Dates are numbers of seconds since 2001-01-01T00:00:00Z, bytes are
//   standard base64 text.
//
// How to make a record codable:
//
//   struct Foo {
//       std::string name;
//       std::optional<std::string> version;
//       static Foo fromJSON(const json::Json& value);   // throws json::DecodeError
//       json::Json toJSON() const;
//       bool operator==(const Foo&) const = default;
//   };
//
//   Foo Foo::fromJSON(const json::Json& value) {
//       const auto& o = json::expectObject(value);
//       return {json::required<std::string>(o, "name"), json::optional<std::string>(o, "version")};
//   }
//   json::Json Foo::toJSON() const {
//       json::Json o = json::Json::object();
//       json::put(o, "name", name);
//       json::putIfPresent(o, "version", version);
//       return o;
//   }
//
// How to make an enumeration codable as text: specialise json::EnumTable with
// a `cases` array of {value, text} pairs (in declaration order, which is also
// the order of allCases()):
//
//   template <> struct json::EnumTable<Color> {
//       static constexpr std::array<std::pair<Color, std::string_view>, 2> cases{{
//           {Color::red, "red"}, {Color::blue, "blue"}}};
//   };
//
// Decoders throw json::DecodeError and are meant to be called through
// json::decode / json::decodeText, which never throw.

#include "QuorvaneCore/Model/Date.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

using Bytes = std::vector<std::uint8_t>;

namespace json {

using Json = nlohmann::ordered_json;

// A value that does not have the form a record expects. what() names the
// place, for example "frameworks[2].name: missing required key".
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& message) : DecodeError({}, message) {}
    // The same error one level further out: a key or "[index]" in front of the place.
    DecodeError within(std::string_view place) const;
    const std::string& place() const { return place_; }
    const std::string& message() const { return message_; }

private:
    DecodeError(std::string place, std::string message);
    std::string place_;
    std::string message_;
};

// ---- enumerations as text ---------------------------------------------------

template <class E>
struct EnumTable;  // specialise with `static constexpr std::array<std::pair<E, std::string_view>, N> cases`

template <class E>
concept TextEnum = std::is_enum_v<E> && requires { EnumTable<E>::cases; };

template <TextEnum E>
constexpr std::string_view toText(E value)
{
    for (const auto& [v, text] : EnumTable<E>::cases) {
        if (v == value) {
            return text;
        }
    }
    return {};
}

// Exact, case-sensitive match; nothing for any other text.
template <TextEnum E>
constexpr std::optional<E> fromText(std::string_view text)
{
    for (const auto& [v, t] : EnumTable<E>::cases) {
        if (t == text) {
            return v;
        }
    }
    return std::nullopt;
}

// Every case in declaration order.
template <TextEnum E>
std::vector<E> allCases()
{
    std::vector<E> out;
    for (const auto& entry : EnumTable<E>::cases) {
        out.push_back(entry.first);
    }
    return out;
}

// ---- value codecs -------------------------------------------------------------

template <class T>
concept Record = requires(const T& t, const Json& j) {
    { T::fromJSON(j) } -> std::same_as<T>;
    { t.toJSON() } -> std::same_as<Json>;
};

template <class T>
struct Codec;

template <>
struct Codec<std::string> {
    static std::string decode(const Json& v);
    static Json encode(const std::string& v) { return v; }
};

template <>
struct Codec<bool> {
    static bool decode(const Json& v);
    static Json encode(bool v) { return v; }
};

// Integers: a JSON integer, or a number with no fraction, in range.
template <>
struct Codec<std::int64_t> {
    static std::int64_t decode(const Json& v);
    static Json encode(std::int64_t v) { return v; }
};

template <>
struct Codec<double> {
    static double decode(const Json& v);
    static Json encode(double v) { return v; }
};

template <>
struct Codec<Date> {
    static Date decode(const Json& v) { return Date{Codec<double>::decode(v)}; }
    static Json encode(Date v) { return v.secondsSinceReferenceDate; }
};

// Bytes as standard base64 text (no whitespace, padding required).
template <>
struct Codec<Bytes> {
    static Bytes decode(const Json& v);
    static Json encode(const Bytes& v);
};

template <TextEnum E>
struct Codec<E> {
    static E decode(const Json& v)
    {
        const auto text = Codec<std::string>::decode(v);
        if (auto value = fromText<E>(text)) {
            return *value;
        }
        throw DecodeError("unknown value \"" + text + "\"");
    }
    static Json encode(E v) { return std::string(toText(v)); }
};

template <Record T>
struct Codec<T> {
    static T decode(const Json& v) { return T::fromJSON(v); }
    static Json encode(const T& v) { return v.toJSON(); }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::vector<T> decode(const Json& v)
    {
        if (!v.is_array()) {
            throw DecodeError("expected an array");
        }
        std::vector<T> out;
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                out.push_back(Codec<T>::decode(v[i]));
            } catch (const DecodeError& e) {
                throw e.within("[" + std::to_string(i) + "]");
            }
        }
        return out;
    }
    static Json encode(const std::vector<T>& v)
    {
        Json out = Json::array();
        for (const auto& element : v) {
            out.push_back(Codec<T>::encode(element));
        }
        return out;
    }
};

// An object whose member names are free texts.
template <class T>
struct Codec<std::map<std::string, T>> {
    static std::map<std::string, T> decode(const Json& v)
    {
        if (!v.is_object()) {
            throw DecodeError("expected an object");
        }
        std::map<std::string, T> out;
        for (auto it = v.begin(); it != v.end(); ++it) {
            try {
                out.insert_or_assign(it.key(), Codec<T>::decode(it.value()));
            } catch (const DecodeError& e) {
                throw e.within(it.key());
            }
        }
        return out;
    }
    static Json encode(const std::map<std::string, T>& v)
    {
        Json out = Json::object();
        for (const auto& [key, value] : v) {
            out[key] = Codec<T>::encode(value);
        }
        return out;
    }
};

template <class T>
T decodeValue(const Json& v)
{
    return Codec<T>::decode(v);
}

template <class T>
Json encodeValue(const T& v)
{
    return Codec<T>::encode(v);
}

// ---- object fields ------------------------------------------------------------

// The value itself when it is an object; throws otherwise.
const Json& expectObject(const Json& value);

// The member under key, or nullptr when it is missing or null.
const Json* member(const Json& object, std::string_view key);

// A key that must be present and not null.
template <class T>
T required(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    if (v == nullptr) {
        throw DecodeError("missing required key").within(key);
    }
    try {
        return Codec<T>::decode(*v);
    } catch (const DecodeError& e) {
        throw e.within(key);
    }
}

// A key read only if present: missing or null gives nothing, a value of the
// wrong form still fails.
template <class T>
std::optional<T> optional(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    if (v == nullptr) {
        return std::nullopt;
    }
    try {
        return Codec<T>::decode(*v);
    } catch (const DecodeError& e) {
        throw e.within(key);
    }
}

// A key read only if present, with a stand-in when missing or null.
template <class T>
T valueOr(const Json& object, std::string_view key, T fallback = T{})
{
    auto v = optional<T>(object, key);
    return v ? std::move(*v) : std::move(fallback);
}

template <class T>
void put(Json& object, std::string_view key, const T& value)
{
    object[std::string(key)] = Codec<T>::encode(value);
}

template <class T>
void putIfPresent(Json& object, std::string_view key, const std::optional<T>& value)
{
    if (value) {
        put(object, key, *value);
    }
}

// ---- whole documents (never throw) -----------------------------------------------

// Parses JSON text. Refuses invalid UTF-8, trailing garbage and nesting
// deeper than maxDepth. Never throws.
std::optional<Json> parse(std::string_view text, std::string* error = nullptr, std::size_t maxDepth = 200);
// As parse, but a top-level array keeps only its first maxItems elements:
// the parse ends where the next one starts, so a far longer array costs no
// more than those (and what follows them is not looked at).
std::optional<Json> parseLeadingItems(std::string_view text, std::size_t maxItems, std::string* error = nullptr,
                                      std::size_t maxDepth = 200);

// Compact text of a value; invalid UTF-8 in strings is replaced, never thrown on.
std::string serialize(const Json& value, int indent = -1);

// Decodes a parsed value into T. Never throws; on failure fills error.
template <class T>
std::optional<T> decode(const Json& value, std::string* error = nullptr)
{
    try {
        return Codec<T>::decode(value);
    } catch (const DecodeError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    }
    return std::nullopt;
}

// Parses and decodes JSON text into T. Never throws.
template <class T>
std::optional<T> decodeText(std::string_view text, std::string* error = nullptr)
{
    auto parsed = parse(text, error);
    if (!parsed) {
        return std::nullopt;
    }
    return decode<T>(*parsed, error);
}

template <class T>
std::string encodeText(const T& value, int indent = -1)
{
    return serialize(Codec<T>::encode(value), indent);
}

}  // namespace json
}  // namespace quorvane
