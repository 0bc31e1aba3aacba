#pragma once
// How the machine-readable artifacts (SARIF log, SBOM, CI report, scan
// export) are written: pretty-printed with two blanks, the keys of every
// object in ascending code-point order, every "/" in a string escaped as
// "\/", dates as ISO-8601 UTC text with whole seconds and a trailing Z.

#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane::artifacts {

// Raised when a value cannot be written as JSON (a text that is not UTF-8).
class JSONEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sorted, pretty-printed text of value, directional formatting written
// as escapes (text::escapedDirectionalFormatting). Throws JSONEncodingError.
std::string sortedJSONText(const json::Json& value);

// "2026-12-15T05:04:34Z": the instant in UTC, fractions of a second dropped.
std::string iso8601(Date date);
// Reads "YYYY-MM-DDTHH:MM:SS" ("T" or "t") with optional fraction, followed
// by "Z" (or "z") or an offset "+HH:MM" / "-HH:MM". Nothing for any other
// text. The CI artifacts, waiver files and review-room digests all read and
// write their dates here.
std::optional<Date> parseISO8601(std::string_view text);

}  // namespace quorvane::artifacts
