/*
 * Writes JSON values as text with a reproducible layout and converts instants to and from
 * ISO-8601. sortedJSONText rebuilds the value through sortedCopy, prints it, then rewrites slashes
 * and directional formatting in the finished text. iso8601 and parseISO8601 are counterparts: the
 * second reads whatever the first writes, and also takes fractions and offsets, which the first
 * does not produce.
 */
#include "QuorvaneCore/Reports/ArtifactJSON.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace quorvane::artifacts {

namespace {

// nlohmann::json keeps object members in a std::map, so converting sorts
// every object by the bytes of its keys: code-point order for UTF-8.
nlohmann::json sortedCopy(const json::Json& value)
{
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            out[it.key()] = sortedCopy(it.value());
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : value) {
            out.push_back(sortedCopy(element));
        }
        return out;
    }
    // A scalar crosses from one JSON type to the other by way of its text. Objects and arrays are
    // handled above, so this round trip runs on single values only.
    return nlohmann::json::parse(value.dump());
}

}  // namespace

std::string sortedJSONText(const json::Json& value)
{
    std::string text;
    // Both the conversion and the final dump can throw, so both stand inside the try and callers
    // see one exception type.
    try {
        text = sortedCopy(value).dump(2);
    } catch (const nlohmann::json::exception& e) {
        throw JSONEncodingError(e.what());
    }
    // A "/" can only stand inside a string in JSON text.
    std::string out;
    // Room for some added backslashes; the string still grows if there are more slashes.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '/') {
            out += "\\/";
        } else {
            out += c;
        }
    }
    return text::escapedDirectionalFormatting(out);
}

std::string iso8601(Date date)
{
    using namespace std::chrono;
    // A NaN or infinite instant is written as 1970-01-01T00:00:00Z, because converting it to an
    // integer below would be undefined.
    double unix = date.unixSeconds();
    if (!std::isfinite(unix)) {
        unix = 0;
    }
    // Floor rounds towards the past, also before 1970: -0.5 becomes -1, that is
    // 1969-12-31T23:59:59Z. The bounds are the first second of year 1 and the last of year 9999,
    // which keeps the year at four digits.
    unix = std::clamp(std::floor(unix), -62135596800.0, 253402300799.0);
    const sys_seconds instant{seconds{static_cast<std::int64_t>(unix)}};
    const auto day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss time{instant - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<Date> parseISO8601(std::string_view text)
{
    using namespace std::chrono;
    // Reads exactly count digits starting at the given position; a text that ends too early gives
    // nothing instead of a read past its end.
    auto digits = [&](std::size_t at, std::size_t count) -> std::optional<int> {
        if (at + count > text.size()) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    auto expect = [&](std::size_t at, char c) { return at < text.size() && text[at] == c; };
    const auto y = digits(0, 4);
    const auto mo = digits(5, 2);
    const auto d = digits(8, 2);
    const auto h = digits(11, 2);
    const auto mi = digits(14, 2);
    const auto s = digits(17, 2);
    if (!y || !mo || !d || !h || !mi || !s || !expect(4, '-') || !expect(7, '-') ||
        !(expect(10, 'T') || expect(10, 't')) || !expect(13, ':') || !expect(16, ':')) {
        return std::nullopt;
    }
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // ok() refuses days the calendar lacks, such as 2026-02-30. Second 60 is let through for leap
    // seconds and runs over into the next minute in the sum below.
    if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 60) {
        return std::nullopt;
    }
    std::size_t at = 19;
    double fraction = 0;
    if (expect(at, '.')) {
        ++at;
        double scale = 0.1;
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fraction += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        // A point must be followed by at least one digit.
        if (at == start) {
            return std::nullopt;
        }
    }
    int offsetSeconds = 0;
    if (expect(at, 'Z') || expect(at, 'z')) {
        ++at;
    } else if (expect(at, '+') || expect(at, '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        const auto oh = digits(at + 1, 2);
        const auto om = digits(at + 4, 2);
        if (!oh || !om || !expect(at + 3, ':') || *oh > 23 || *om > 59) {
            return std::nullopt;
        }
        // "+05:30" gives 5 * 3600 + 30 * 60 = 19800 seconds.
        offsetSeconds = sign * (*oh * 3600 + *om * 60);
        at += 6;
    } else {
        return std::nullopt;
    }
    // Anything left after the zone makes the whole text invalid.
    if (at != text.size()) {
        return std::nullopt;
    }
    // The offset is subtracted because local time runs ahead of UTC by that much: 07:04:34+02:00
    // is 05:04:34Z.
    const double unix = static_cast<double>(sys_days{ymd}.time_since_epoch().count()) * 86400.0 + *h * 3600.0 +
                        *mi * 60.0 + *s + fraction - offsetSeconds;
    return Date::fromUnixSeconds(unix);
}

}  // namespace quorvane::artifacts
