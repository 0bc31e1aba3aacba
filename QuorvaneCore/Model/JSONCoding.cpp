#include "QuorvaneCore/Model/JSONCoding.hpp"

#include "QuorvaneCore/Infrastructure/Base64.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvane::json {

namespace {

std::string describe(const std::string& place, const std::string& message)
{
    return place.empty() ? message : place + ": " + message;
}

// How much of a document's own text an error quotes: its first bytes, as one
// plain line, so an error about a 20 KB value stays one short line.
constexpr std::size_t kMaxQuotedBytes = 40;

std::string quotedText(std::string_view text)
{
    return text::cutToLength(text::plainLine(text), kMaxQuotedBytes);
}

// The message with the value it quotes (an enumeration's "unknown value")
// cut; the other messages are the decoders' own words.
std::string withShortQuote(std::string message)
{
    constexpr std::string_view unknown = "unknown value \"";
    if (message.starts_with(unknown) && message.ends_with('"') && message.size() > unknown.size()) {
        const std::string_view value(message.data() + unknown.size(), message.size() - unknown.size() - 1);
        return std::string(unknown) + quotedText(value) + '"';
    }
    return message;
}

}  // namespace

DecodeError::DecodeError(std::string place, std::string message)
    : std::runtime_error(describe(place, withShortQuote(message))),
      place_(std::move(place)),
      message_(withShortQuote(std::move(message)))
{
}

DecodeError DecodeError::within(std::string_view outer) const
{
    // Member names of a document may be anything; the record's own names
    // and "[index]" are short and pass unchanged.
    std::string joined = quotedText(outer);
    if (!place_.empty()) {
        if (place_.front() != '[') {
            joined += '.';
        }
        joined += place_;
    }
    return DecodeError(std::move(joined), message_);
}

std::string Codec<std::string>::decode(const Json& v)
{
    if (!v.is_string()) {
        throw DecodeError("expected a string");
    }
    // Saved results and histories may come from anywhere: their texts are
    // read as a build's are, without directional formatting.
    const auto& text = v.get_ref<const std::string&>();
    return text::hasDirectionalFormatting(text) ? text::withoutDirectionalFormatting(text) : text;
}

bool Codec<bool>::decode(const Json& v)
{
    if (!v.is_boolean()) {
        throw DecodeError("expected true or false");
    }
    return v.get<bool>();
}

std::int64_t Codec<std::int64_t>::decode(const Json& v)
{
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        return v.get<std::int64_t>();
    }
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw DecodeError("integer out of range");
        }
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 2^63 is the first double above the range.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
            return static_cast<std::int64_t>(d);
        }
        throw DecodeError("expected an integer");
    }
    throw DecodeError("expected an integer");
}

double Codec<double>::decode(const Json& v)
{
    if (!v.is_number()) {
        throw DecodeError("expected a number");
    }
    return v.get<double>();
}

Bytes Codec<Bytes>::decode(const Json& v)
{
    if (!v.is_string()) {
        throw DecodeError("expected base64 text");
    }
    auto bytes = base64Decode(v.get_ref<const std::string&>());
    if (!bytes) {
        throw DecodeError("invalid base64 text");
    }
    return std::move(*bytes);
}

Json Codec<Bytes>::encode(const Bytes& v) { return base64Encode(v); }

const Json& expectObject(const Json& value)
{
    if (!value.is_object()) {
        throw DecodeError("expected an object");
    }
    return value;
}

const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(std::string(key));
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

namespace {

// Builds the parsed value from the parser's events, refusing containers
// nested deeper than maxDepth. Each open object keeps a hash of its keys, so
// a repeated key (whose last value wins, in the place of its first) is found
// without scanning the members: the library's own insertion into an ordered
// object compares the key with every member before it, and a parser callback
// (its other way to limit the depth) rescans the parent at the end of every
// value, both quadratic on long documents.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    // maxItems: when the document is an array, the parse ends where the
    // element after that many starts (stoppedAtLimit).
    explicit DocumentBuilder(std::size_t maxDepth,
                             std::size_t maxItems = std::numeric_limits<std::size_t>::max())
        : maxDepth_(maxDepth), maxItems_(maxItems)
    {
    }

    Json& root() { return root_; }
    const std::string& error() const { return error_; }
    bool stoppedAtLimit() const { return stoppedAtLimit_; }

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool key(string_t& name) override
    {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override
    {
        // The parser's message quotes the text it last read, which may be
        // a whole long string of the document.
        error_ = text::cutToLength(text::plainLine(failure.what()), 160);
        return false;
    }

private:
    struct Frame {
        Json* container;
        std::unordered_map<std::string, std::size_t> keys;  // objects: member index by key
    };

    // Puts a finished or newly opened value in its place; its address.
    Json* place(Json&& value)
    {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& top = frames_.back();
        if (top.container->is_array()) {
            auto& items = top.container->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        auto& members = top.container->get_ref<Json::object_t&>();
        const auto [known, added] = top.keys.try_emplace(key_, members.size());
        if (!added) {
            Json& slot = std::next(members.begin(), static_cast<std::ptrdiff_t>(known->second))->second;
            slot = std::move(value);
            return &slot;
        }
        members.emplace_back(std::move(key_), std::move(value));
        return &members.back().second;
    }

    // Whether a new value would be an element of the top-level array past
    // maxItems.
    bool pastLimit()
    {
        if (frames_.size() == 1 && frames_.front().container->is_array() &&
            frames_.front().container->size() >= maxItems_) {
            stoppedAtLimit_ = true;
        }
        return stoppedAtLimit_;
    }

    bool add(Json&& value)
    {
        if (pastLimit()) {
            return false;
        }
        place(std::move(value));
        return true;
    }

    bool open(Json&& container)
    {
        if (pastLimit()) {
            return false;
        }
        if (frames_.size() >= maxDepth_) {
            error_ = "nesting too deep";
            return false;
        }
        frames_.push_back(Frame{place(std::move(container)), {}});
        return true;
    }

    bool close()
    {
        frames_.pop_back();
        return true;
    }

    std::size_t maxDepth_;
    std::size_t maxItems_;
    bool stoppedAtLimit_ = false;
    Json root_;
    std::vector<Frame> frames_;
    std::string key_;
    std::string error_;
};

}  // namespace

namespace {
std::optional<Json> parseWith(DocumentBuilder& builder, std::string_view text, std::string* error)
{
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                                 /*strict=*/true, /*ignore_comments=*/false);
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = text::cutToLength(text::plainLine(e.what()), 160);
        }
        return std::nullopt;
    }
    if (!parsed && !builder.stoppedAtLimit()) {
        if (error != nullptr) {
            *error = builder.error();
        }
        return std::nullopt;
    }
    return std::move(builder.root());
}
}  // namespace

std::optional<Json> parse(std::string_view text, std::string* error, std::size_t maxDepth)
{
    DocumentBuilder builder(maxDepth);
    return parseWith(builder, text, error);
}

std::optional<Json> parseLeadingItems(std::string_view text, std::size_t maxItems, std::string* error,
                                      std::size_t maxDepth)
{
    DocumentBuilder builder(maxDepth, maxItems);
    return parseWith(builder, text, error);
}

std::string serialize(const Json& value, int indent)
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quorvane::json
