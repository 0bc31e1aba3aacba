// Escaping, dates and byte counts as the HTML, text and Markdown reports
// write them.

#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include "QuorvaneCore/Infrastructure/XMLEscape.hpp"
#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <algorithm>

namespace quorvane::ReportGenerator {

// The apostrophe stays as it is, so the result suits text and double-quoted attributes but not
// single-quoted ones.
std::string htmlEscaped(std::string_view value) { return text::markupEscaped(value, text::Apostrophe::kept); }

std::string htmlEscapedFull(std::string_view value)
{
    return text::markupEscaped(value, text::Apostrophe::numericEntity);
}

// Changes a to z only, whatever the locale; the bytes of multi-byte UTF-8 characters pass through
// untouched.
std::string upperCased(std::string_view word)
{
    std::string out(word);
    for (auto& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string reportLocale(const LocalizationBundle& in) { return text::localeIdentifier(in.languageCode()); }

std::string reportDateText(Date moment, const LocalizationBundle& in)
{
    return text::dateTimeText(moment, text::DateStyle::long_, reportLocale(in));
}

// With allowBytes a negative count is raised to 0 first. Without it the count goes on unchanged
// and is formatted with the fixed language "en", not the report's.
std::string byteCountText(std::int64_t bytes, bool allowBytes)
{
    return allowBytes ? text::byteCountText(std::max<std::int64_t>(bytes, 0)) : text::kilobyteCountText(bytes, "en");
}

}  // namespace quorvane::ReportGenerator
