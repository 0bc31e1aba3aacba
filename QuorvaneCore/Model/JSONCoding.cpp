#include "QuorvaneCore/Model/JSONCoding.hpp"

#include "QuorvaneCore/Model/Base64.hpp"

#include <cmath>
#include <limits>

namespace quorvane::json {

namespace {

std::string describe(const std::string& place, const std::string& message)
{
    return place.empty() ? message : place + ": " + message;
}

}  // namespace

DecodeError::DecodeError(std::string place, std::string message)
    : std::runtime_error(describe(place, message)), place_(std::move(place)), message_(std::move(message))
{
}

DecodeError DecodeError::within(std::string_view outer) const
{
    std::string joined(outer);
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
    return v.get<std::string>();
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

struct TooDeep {};

}  // namespace

std::optional<Json> parse(std::string_view text, std::string* error, std::size_t maxDepth)
{
    try {
        Json::parser_callback_t limit = [maxDepth](int depth, Json::parse_event_t event, Json&) {
            if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                static_cast<std::size_t>(depth) >= maxDepth) {
                throw TooDeep{};
            }
            return true;
        };
        return Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true, /*ignore_comments=*/false);
    } catch (const TooDeep&) {
        if (error != nullptr) {
            *error = "nesting too deep";
        }
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    }
    return std::nullopt;
}

std::string serialize(const Json& value, int indent)
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quorvane::json
