#include "Quorvane/History/HistoryDates.hpp"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace quorvane::app::history {

std::string formattedDate(Date date, HistoryDateStyle style, std::string_view locale)
{
    const std::string id(locale);
    const std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        style == HistoryDateStyle::short_ ? icu::DateFormat::kShort : icu::DateFormat::kMedium,
        icu::DateFormat::kShort, icu::Locale(id.c_str())));
    if (!formatter) {
        return {};
    }
    // A date from a hand-edited file may be anything a JSON number holds;
    // keep it within the years a calendar can show.
    constexpr double limit = 1.0e13;  // about 300,000 years, in seconds
    double unix = date.unixSeconds();
    if (!std::isfinite(unix) || std::fabs(unix) > limit) {
        unix = 0;
    }
    icu::UnicodeString text;
    formatter->format(static_cast<UDate>(unix * 1000.0), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string cardLocale(std::string_view languageCode)
{
    if (languageCode == "en") {
        return "en_US";
    }
    if (languageCode == "fr") {
        return "fr_FR";
    }
    return "es_ES";
}

std::string sheetLocale(std::string_view languageCode)
{
    if (languageCode == "fr") {
        return "fr_FR";
    }
    if (languageCode == "es") {
        return "es_ES";
    }
    return "en_US";
}

}  // namespace quorvane::app::history
