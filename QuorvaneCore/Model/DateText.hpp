#pragma once
// Dates and times as the reports and the history views show them: the
// locale of the interface language, the system's time zone.

#include "QuorvaneCore/Model/Date.hpp"

#include <string>
#include <string_view>

namespace quorvane::text {

// The locale of an interface language, for dates: "en" gives "en_US", "fr"
// "fr_FR", "es" "es_ES" and any other code "en_US".
std::string localeIdentifier(std::string_view languageCode);

enum class DateStyle { short_, medium, long_ };

// The date in the given style and the time in the short style, in the
// locale and the system's time zone. A moment no calendar shows (not a
// finite number, or beyond some 300,000 years either side of 1970, as a
// hand-edited file may hold) is written as 1970's first moment.
std::string dateTimeText(Date date, DateStyle style, std::string_view locale);

}  // namespace quorvane::text
