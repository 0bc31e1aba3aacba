/*
 * Formats stored dates for display through ICU, using a locale that callers can obtain from
 * localeIdentifier(). The style argument affects only the date part.
 */
#include "QuorvaneCore/Model/DateText.hpp"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace quorvane::text {

std::string localeIdentifier(std::string_view languageCode)
{
    if (languageCode == "fr") {
        return "fr_FR";
    }
    if (languageCode == "es") {
        return "es_ES";
    }
    return "en_US";
}

std::string dateTimeText(Date date, DateStyle style, std::string_view locale)
{
    icu::DateFormat::EStyle dateStyle = icu::DateFormat::kMedium;
    switch (style) {
    case DateStyle::short_: dateStyle = icu::DateFormat::kShort; break;
    case DateStyle::medium: dateStyle = icu::DateFormat::kMedium; break;
    case DateStyle::long_: dateStyle = icu::DateFormat::kLong; break;
    }
    const std::string id(locale);
    const std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(dateStyle, icu::DateFormat::kShort, icu::Locale(id.c_str())));
    // ICU returns null when it cannot make a formatter; the caller then gets an empty string.
    if (!formatter) {
        return {};
    }
    constexpr double limit = 1.0e13;  // about 300,000 years, in seconds
    double unix = date.unixSeconds();
    // The finiteness test is needed besides the limit because NaN compares false with everything.
    // It runs before the conversion below, so the formatter gets only finite, bounded values.
    if (!std::isfinite(unix) || std::fabs(unix) > limit) {
        unix = 0;
    }
    icu::UnicodeString text;
    // UDate counts milliseconds since 1970, hence the factor of 1000.
    formatter->format(static_cast<UDate>(unix * 1000.0), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace quorvane::text
