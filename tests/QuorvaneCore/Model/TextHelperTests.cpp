/*
 * Pins three text helpers by example: the byte count text, the first regular-expression capture
 * and XML escaping. They are called as plain functions, and a failed capture answers with an empty
 * optional instead of an error.
 */
#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/RegexCapture.hpp"
#include "QuorvaneCore/Model/XMLEscape.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvane::text;

TEST(ByteCountText, DecimalUnitsUpToMegabytes)
{
    // A count is rounded to whole kilobytes before the unit is settled: 999,499 stays 999 KB,
    // while 999,500 would round to 1,000 KB and becomes 1 MB. Megabytes keep one decimal, dropped
    // when it is zero: 4,294.967 gives 4,295 MB.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1'000, "1 KB"},
        {1'499, "1 KB"},
        {1'500, "2 KB"},
        {999'499, "999 KB"},
        {999'500, "1 MB"},
        {209'715'200, "209.7 MB"},
        {4'294'967'296, "4,295 MB"},
        {524'288'001, "524.3 MB"},
        {12'345'678'901'234, "12,345,678.9 MB"},
        {-2'000, "-2 KB"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854.8 MB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(byteCountText(bytes), text) << bytes;
    }
}

TEST(RegexCapture, FirstMatchAndLineAnchors)
{
    EXPECT_EQ(firstCapture("Detected: (\\d+) items", "x Detected: 42 items, Detected: 7 items"), "42");
    EXPECT_FALSE(firstCapture("^b$", "a\nb\nc"));
    EXPECT_EQ(firstCapture("^(b)$", "a\nb\nc", RegexOptions::anchorsMatchLines), "b");
    EXPECT_EQ(firstCapture("^(.+?) — x$", "Caf\u00e9 — x", RegexOptions::anchorsMatchLines), "Caf\u00e9");
    EXPECT_FALSE(firstCapture("(a)|(b)", "b"));  // group 1 took no part
    EXPECT_EQ(firstCapture("(a)|(b)", "b", RegexOptions::none, 2), "b");
    // A pattern that does not compile and a group number the pattern lacks both read as no match.
    EXPECT_FALSE(firstCapture("(unclosed", "unclosed"));
    EXPECT_FALSE(firstCapture("(a)", "a", RegexOptions::none, 5));
    // A pattern that backtracks without end gives up instead of hanging.
    EXPECT_FALSE(firstCapture("(a+)+$", std::string(40, 'a') + "!"));
}

TEST(XMLEscaped, EscapesTheFiveSpecialCharacters)
{
    // The ampersands that the escapes themselves bring in are not escaped again.
    EXPECT_EQ(xmlEscaped("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c&apos;d");
    EXPECT_EQ(xmlEscaped("plain \u2192 text"), "plain \u2192 text");
}
