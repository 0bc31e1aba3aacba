/*
 * Pins down the text form shared by written artifacts: JSON with sorted keys and escaped slashes,
 * and UTC timestamps in whole seconds. Both are also read back, so the tests cover what a reader
 * accepts and refuses as well as what is written.
 */
#include "QuorvaneCore/Reports/ArtifactJSON.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using quorvane::artifacts::iso8601;
using quorvane::artifacts::parseISO8601;
using quorvane::artifacts::sortedJSONText;

// Byte values decide the order: $ is 0x24, A is 0x41 and a is 0x61, so upper case precedes lower
// case. The object inside the array is checked too, since sorting must reach nested levels.
TEST(ArtifactJSON, SortsKeysOfEveryObjectByCodePointAndEscapesSlashes)
{
    json::Json inner = json::Json::object();
    inner["b"] = 1;
    inner["B"] = 2;
    inner["a/b"] = "x/y";
    json::Json value = json::Json::object();
    value["zeta"] = json::Json::array({inner});
    value["$schema"] = "https://example.org/s.json";
    value["Alpha"] = true;

    const std::string text = sortedJSONText(value);
    EXPECT_LT(text.find("\"$schema\""), text.find("\"Alpha\""));
    EXPECT_LT(text.find("\"Alpha\""), text.find("\"zeta\""));
    EXPECT_LT(text.find("\"B\""), text.find("\"a\\/b\""));
    EXPECT_LT(text.find("\"a\\/b\""), text.find("\"b\""));
    EXPECT_NE(text.find("https:\\/\\/example.org\\/s.json"), std::string::npos);
    EXPECT_EQ(text.find("//"), std::string::npos);
    // Still JSON, and reads back to the same strings.
    const auto parsed = json::parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["$schema"], "https://example.org/s.json");
    EXPECT_EQ((*parsed)["zeta"][0]["a/b"], "x/y");
    EXPECT_NE(text.find("\n  \""), std::string::npos) << "pretty-printed with two blanks";
}

TEST(ArtifactJSON, TextThatIsNotUTF8IsAnErrorNotADroppedValue)
{
    json::Json value = json::Json::object();
    // The byte 0xff occurs nowhere in valid UTF-8. The blank after it also ends the hex escape.
    value["name"] = std::string("bad \xff byte");
    EXPECT_THROW(sortedJSONText(value), artifacts::JSONEncodingError);
}

TEST(ArtifactJSON, DatesAreUTCWithWholeSecondsAndReadBack)
{
    // The fraction is cut off, not rounded: 34.75 seconds are written as 34.
    const Date date = Date::fromUnixSeconds(1797311074.75);  // 2026-12-15T05:04:34.75Z
    EXPECT_EQ(iso8601(date), "2026-12-15T05:04:34Z");

    struct Case {
        const char* text;
        std::optional<double> unix;
    };
    // Offsets are subtracted to reach UTC: 06:04:34+01:00 is 05:04:34Z, and 23:04:34-06:00 on the
    // 14th is 05:04:34Z on the 15th. Refused are a blank instead of T, a missing zone, a day that
    // doesn't exist, trailing text and empty input.
    const Case cases[] = {
        {"2026-12-15T05:04:34Z", 1797311074.0},
        {"2026-12-15T05:04:34.5Z", 1797311074.5},
        {"2026-12-15T06:04:34+01:00", 1797311074.0},
        {"2026-12-14T23:04:34-06:00", 1797311074.0},
        {"2026-12-15 05:04:34Z", std::nullopt},
        {"2026-12-15T05:04:34", std::nullopt},
        {"2026-02-30T00:00:00Z", std::nullopt},
        {"2026-12-15T05:04:34Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parseISO8601(c.text);
        // Stops at a mismatch, so the expected value is dereferenced only when both sides have
        // one.
        ASSERT_EQ(parsed.has_value(), c.unix.has_value()) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(parsed->unixSeconds(), *c.unix) << c.text;
        }
    }
}
