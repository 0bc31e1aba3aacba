/*
 * Pins how formatString fills a format from typed arguments, and how formatSignature reduces a
 * format to the kinds of argument it takes. The filling cases form one table run by one loop, so a
 * new case is a new row. The signature test reads the same placeholder syntax without arguments,
 * to compare formats whose wording and order differ.
 */
#include "QuorvaneCore/Infrastructure/StringFormat.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using quorvane::FormatArgument;
using quorvane::formatSignature;
using quorvane::formatString;
using quorvane::PlaceholderKind;

struct FormatCase {
    const char* name;
    std::string format;
    std::vector<FormatArgument> arguments;
    std::string expected;
};

TEST(LocalizedStringFormat, FillsPlaceholders)
{
    // A named std::string, so that the table also covers an argument built from something other
    // than a literal or a number.
    const std::string owned = "owned text";
    // Sequential placeholders keep their own count: "%2$@ %@ %@" with a and b gives b, then a,
    // then b. A placeholder whose argument is missing is copied as written, never replaced by an
    // empty text.
    const std::vector<FormatCase> cases = {
        {"text then number", "Total: %lld points → %@ risk", {12, "HIGH"}, "Total: 12 points → HIGH risk"},
        {"every integer width", "%d/%ld/%lld/%i", {1, 2, 3, 4}, "1/2/3/4"},
        {"negative and large numbers", "%lld %d", {std::numeric_limits<std::int64_t>::min(), -3},
         "-9223372036854775808 -3"},
        {"no grouping", "%d", {1234567}, "1234567"},
        {"positional reorder", "%2$@ avant %1$@", {"A", "B"}, "B avant A"},
        {"positional integer", "%1$@, submission readiness %2$d out of 100.", {"BLOCKED", 40},
         "BLOCKED, submission readiness 40 out of 100."},
        {"one argument used twice", "%1$@ and %1$@", {"x"}, "x and x"},
        {"sequential counts apart from positional", "%2$@ %@ %@", {"a", "b"}, "b a b"},
        {"escaped percent", "Swift %lld%%, ObjC %lld%%", {60, 40}, "Swift 60%, ObjC 40%"},
        {"literal percent kept", "100% Offline • Your builds", {}, "100% Offline • Your builds"},
        {"literal percent with arguments", "100% of %@", {"it"}, "100% of it"},
        {"percent at the end", "50%", {7}, "50%"},
        {"missing argument stays", "%@ · %d/100 · %@", {"App"}, "App · %d/100 · %@"},
        {"missing positional stays", "%3$@ here", {"a"}, "%3$@ here"},
        {"extra arguments ignored", "Done", {"x", 5}, "Done"},
        {"number for text", "Fix %@", {42}, "Fix 42"},
        {"text for number", "%d new", {"many"}, "many new"},
        {"unknown conversions copied", "%s %x %5d %0$@ %lu", {"a"}, "%s %x %5d %0$@ %lu"},
        {"too many l", "%llld", {1}, "%llld"},
        {"std::string argument", "[%@]", {owned}, "[owned text]"},
        {"empty format", "", {"x"}, ""},
        {"multibyte text around", "Compared builds: %@ → %@", {"é.ipa", "ü.ipa"}, "Compared builds: é.ipa → ü.ipa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatString(c.format, c.arguments), c.expected) << c.name;
    }
}

TEST(LocalizedStringFormat, SignatureTreatsPositionalLikeSequential)
{
    using K = PlaceholderKind;
    // The numbers decide the order, not the place in the text: arguments 1 to 4 are text, integer,
    // text, integer on both sides.
    EXPECT_EQ(formatSignature("%@ %d/100 → %@ %d/100."), formatSignature("%3$@ %4$d/100 ← %1$@ %2$d/100."));
    EXPECT_EQ(formatSignature("%@ %lld").arguments, (std::vector<K>{K::text, K::integer}));
    // Integer widths do not count; %d, %ld and %lld are one kind.
    EXPECT_EQ(formatSignature("%d and %lld").arguments, formatSignature("%2$ld and %1$d").arguments);
    EXPECT_TRUE(formatSignature("100% Offline").arguments.empty());
    EXPECT_TRUE(formatSignature("50%% done").ok);

    // An argument used as two kinds, or a gap in the numbering, is not a
    // usable signature.
    EXPECT_FALSE(formatSignature("%1$@ %1$d").ok);
    EXPECT_FALSE(formatSignature("%1$@ %3$@").ok);
    // The same kinds in another order make another signature.
    EXPECT_NE(formatSignature("%@ %d"), formatSignature("%d %@"));
}

}  // namespace
