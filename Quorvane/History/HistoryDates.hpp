#pragma once
// The date texts of the history views: a scan date with its time, in the
// locale of the interface language and the system's time zone.

#include "QuorvaneCore/Model/Date.hpp"

#include <string>

namespace quorvane::app::history {

enum class HistoryDateStyle { short_, medium };

// The date in the given style and the time in the short style, in the
// current interface language's locale.
std::string formattedDate(Date date, HistoryDateStyle style);

}  // namespace quorvane::app::history
