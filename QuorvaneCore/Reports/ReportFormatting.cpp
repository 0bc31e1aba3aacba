// Escaping, dates and byte counts as the HTML, text and Markdown reports
// write them.

#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <unicode/datefmt.h>
#include <unicode/locid.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace quorvane::ReportGenerator {

std::string htmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (const std::size_t length = quorvane::text::directionalFormattingAt(text, i); length != 0) {
            i += length - 1;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string htmlEscapedFull(std::string_view text)
{
    std::string out;
    for (char c : htmlEscaped(text)) {
        if (c == '\'') {
            out += "&#39;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string reportLocale(std::string_view languageCode)
{
    if (languageCode == "fr") {
        return "fr_FR";
    }
    if (languageCode == "es") {
        return "es_ES";
    }
    return "en_US";
}

std::string reportLocale()
{
    return reportLocale(LocalizedString::currentLanguageCode());
}

std::string formattedDateTime(Date date, DateStyle dateStyle, std::string_view locale)
{
    const std::string id(locale);
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        dateStyle == DateStyle::long_ ? icu::DateFormat::kLong : icu::DateFormat::kMedium, icu::DateFormat::kShort,
        icu::Locale(id.c_str())));
    if (!formatter) {
        return {};
    }
    double unix = date.unixSeconds();
    if (!std::isfinite(unix)) {
        unix = 0;
    }
    icu::UnicodeString text;
    formatter->format(static_cast<UDate>(unix * 1000.0), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string reportDateText(Date moment)
{
    return formattedDateTime(moment, DateStyle::long_, reportLocale());
}

std::string byteCountText(std::int64_t bytes, bool allowBytes)
{
    if (bytes < 0) {
        bytes = 0;
    }
    char text[64];
    if (allowBytes && bytes < 1000) {
        std::snprintf(text, sizeof text, "%lld %s", static_cast<long long>(bytes), bytes == 1 ? "byte" : "bytes");
        return text;
    }
    if (bytes < 1000 * 1000) {
        std::snprintf(text, sizeof text, "%lld KB", static_cast<long long>(std::llround(bytes / 1000.0)));
        return text;
    }
    const double megabytes = bytes / 1'000'000.0;
    std::snprintf(text, sizeof text, "%.1f MB", megabytes);
    std::string out = text;
    if (out.size() > 5 && out.compare(out.size() - 5, 5, ".0 MB") == 0) {
        out.erase(out.size() - 5, 2);
    }
    return out;
}

}  // namespace quorvane::ReportGenerator
