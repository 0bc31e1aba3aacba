#pragma once
// The date texts of the history views: a scan date with its time, in the
// locale of the interface language and the system's time zone.

#include "QuorvaneCore/Model/Date.hpp"

#include <string>
#include <string_view>

namespace quorvane::app::history {

enum class HistoryDateStyle { short_, medium };

// The date in the given style and the time in the short style.
std::string formattedDate(Date date, HistoryDateStyle style, std::string_view locale);

// The locale of the entry cards and the monitoring rows: "en" gives
// "en_US", "fr" "fr_FR" and any other code "es_ES".
std::string cardLocale(std::string_view languageCode);

// The locale of the comparison sheet: "fr" gives "fr_FR", "es" "es_ES" and
// any other code "en_US".
std::string sheetLocale(std::string_view languageCode);

}  // namespace quorvane::app::history
