#include "QuorvaneCore/Model/DateText.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvane;

TEST(DateText, LocaleOfEachInterfaceLanguage)
{
    // Reports, history cards, monitoring rows and the comparison sheet all
    // take their locale from here; a code outside the three is English.
    for (const auto& [code, locale] : {std::pair{"en", "en_US"}, std::pair{"fr", "fr_FR"}, std::pair{"es", "es_ES"},
                                       std::pair{"de", "en_US"}, std::pair{"", "en_US"}, std::pair{"FR", "en_US"},
                                       std::pair{"es-MX", "en_US"}}) {
        EXPECT_EQ(text::localeIdentifier(code), locale) << code;
    }
}

TEST(DateText, StylesAndLanguages)
{
    // Mid-month at noon UTC: the same calendar day in every time zone.
    const Date date = Date::fromUnixSeconds(1'710'504'000);  // 2024-03-15 12:00 UTC
    const std::string shortText = text::dateTimeText(date, text::DateStyle::short_, "en_US");
    const std::string mediumText = text::dateTimeText(date, text::DateStyle::medium, "en_US");
    const std::string longText = text::dateTimeText(date, text::DateStyle::long_, "en_US");
    EXPECT_EQ(shortText.rfind("3/15/24", 0), 0U) << shortText;
    EXPECT_EQ(mediumText.rfind("Mar 15, 2024", 0), 0U) << mediumText;
    EXPECT_EQ(longText.rfind("March 15, 2024", 0), 0U) << longText;
    EXPECT_NE(text::dateTimeText(date, text::DateStyle::long_, "fr_FR").find("15 mars 2024"), std::string::npos);
    EXPECT_NE(text::dateTimeText(date, text::DateStyle::long_, "es_ES").find("15 de marzo de 2024"), std::string::npos);
}

TEST(DateText, MomentsNoCalendarShowsAreWrittenAsTheEpoch)
{
    const std::string epoch = text::dateTimeText(Date::fromUnixSeconds(0), text::DateStyle::medium, "en_US");
    ASSERT_FALSE(epoch.empty());
    for (const double seconds : {1.0e15, -1.0e15, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(text::dateTimeText(Date::fromUnixSeconds(seconds), text::DateStyle::medium, "en_US"), epoch)
            << seconds;
    }
    // The far edge of what is shown stays a real date.
    EXPECT_NE(text::dateTimeText(Date::fromUnixSeconds(9.0e12), text::DateStyle::medium, "en_US"), epoch);
}
