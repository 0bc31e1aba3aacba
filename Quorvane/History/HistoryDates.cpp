/*
 * Turns a scan date into display text, looking up the interface language on each call, so a text
 * made earlier does not follow a language change.
 */
#include "Quorvane/History/HistoryDates.hpp"

#include "QuorvaneCore/Model/DateText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app::history {

std::string formattedDate(Date date, HistoryDateStyle style)
{
    return text::dateTimeText(date,
                              style == HistoryDateStyle::short_ ? text::DateStyle::short_ : text::DateStyle::medium,
                              text::localeIdentifier(LocalizedString::currentLanguageCode()));
}

}  // namespace quorvane::app::history
