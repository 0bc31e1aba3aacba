#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <gtest/gtest.h>

namespace quorvane::text {
namespace {

TEST(UnicodeText, LowercasesWithoutLocaleRules)
{
    EXPECT_EQ(lowercased("TrackerKIT"), "trackerkit");
    EXPECT_EQ(lowercased("ÉCOLE"), "école");
    // Root locale: a dotted capital I becomes i + combining dot, and a plain
    // I stays a plain i (no Turkish rule).
    EXPECT_EQ(lowercased("I"), "i");
    EXPECT_EQ(lowercased("\xC4\xB0"), "i\xCC\x87");
}

// An ASCII text lowers letter by letter; each ASCII character lowers the same
// in a text that also holds others (which goes the full Unicode way).
TEST(UnicodeText, LowercasesASCIIAsTheUnicodePathDoes)
{
    for (int c = 0; c < 0x80; ++c) {
        const std::string ascii(1, static_cast<char>(c));
        EXPECT_EQ(lowercased(ascii + "\xC3\x89"), lowercased(ascii) + "\xC3\xA9") << c;
    }
    EXPECT_EQ(lowercased("Http://Example.COM/Path_1"), "http://example.com/path_1");
}

TEST(UnicodeText, TrimsByUnicodeClasses)
{
    EXPECT_EQ(trimmedWhitespaceAndNewlines(" \t2.3.1\n\r"), "2.3.1");
    EXPECT_EQ(trimmedWhitespaceAndNewlines("\xC2\xA0" "x\xE2\x80\xA8"), "x");  // no-break space, line separator
    EXPECT_EQ(trimmedWhitespaceAndNewlines("  "), "");
    EXPECT_EQ(trimmedSpacesAndTabs("\t XROS\xC2\xA0"), "XROS");
    EXPECT_EQ(trimmedSpacesAndTabs("\niOS\n"), "\niOS\n");
    EXPECT_EQ(trimmedSpacesAndTabs("a b"), "a b");
}

TEST(UnicodeText, ComparesCanonicalForms)
{
    EXPECT_TRUE(canonicalLess("B", "a"));
    EXPECT_TRUE(canonicalLess("C", "a"));
    EXPECT_FALSE(canonicalLess("a", "B"));
    // e + combining acute equals the precomposed letter.
    EXPECT_TRUE(canonicallyEqual("e\xCC\x81", "\xC3\xA9"));
    EXPECT_FALSE(canonicalLess("e\xCC\x81", "\xC3\xA9"));
    EXPECT_FALSE(canonicalLess("\xC3\xA9", "e\xCC\x81"));
}

TEST(UnicodeText, PrefixAndSuffixRespectCharacters)
{
    EXPECT_TRUE(hasCharacterPrefix("trackerkit", "tracker"));
    EXPECT_TRUE(hasCharacterPrefix("anything", ""));
    EXPECT_TRUE(hasCharacterSuffix("my-tracker", "tracker"));
    // A combining mark after the prefix belongs to its last character.
    EXPECT_FALSE(hasCharacterPrefix("tracke\xCC\xA3\xCC\x81r", "tracke"));
    EXPECT_FALSE(hasCharacterSuffix("a\xCC\xA3", "\xCC\xA3"));
    EXPECT_EQ(scalarBeforeCharacterSuffix("my-tracker", "tracker"), U'-');
    EXPECT_EQ(scalarBeforeCharacterSuffix("tracker", "tracker"), std::nullopt);
    EXPECT_EQ(scalarBeforeCharacterSuffix("tracker", "other"), std::nullopt);
    // The character before is e + dot below + acute; composed, it starts
    // with e-with-dot-below.
    EXPECT_EQ(scalarBeforeCharacterSuffix("xe\xCC\xA3\xCC\x81kit", "kit"), U'\u1EB9');
}

TEST(UnicodeText, LetterAndNumberProperties)
{
    for (char32_t c : {U'a', U'Z', U'\u00E9', U'\u4E2D'}) {
        EXPECT_TRUE(isAlphabetic(c));
    }
    for (char32_t c : {U'2', U'\u00B2', U'\u00BD', U'\u2163'}) {  // digit, superscript, fraction, Roman numeral
        EXPECT_TRUE(hasNumericValue(c));
    }
    for (char32_t c : {U'-', U'_', U' ', U'.'}) {
        EXPECT_FALSE(isAlphabetic(c));
        EXPECT_FALSE(hasNumericValue(c));
    }
}

TEST(UnicodeText, CutsLongTextsAtACharacterBoundaryWithAMarker)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    // Within the limit: unchanged; ill-formed bytes made valid.
    EXPECT_EQ(cutAtCharacter("short", 5), "short");
    EXPECT_EQ(cutAtCharacter("a\xFF", 10), "a\xEF\xBF\xBD");
    EXPECT_EQ(cutAtCharacter("abcdefgh", 6), "abc" + ellipsis);
    EXPECT_EQ(cutAtCharacter("abcdefgh", 2), "");
    // A family emoji (one character of 25 bytes) and an e with a combining
    // accent are kept whole or left out whole.
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";
    EXPECT_EQ(cutAtCharacter("ab" + family + "cd", 20), "ab" + ellipsis);
    EXPECT_EQ(cutAtCharacter("ab" + family + "cdef", 30), "ab" + family + ellipsis);
    EXPECT_EQ(cutAtCharacter("xe\xCC\x81y", 4), "x" + ellipsis);
    EXPECT_EQ(cutAtCharacter("xe\xCC\x81yzwv", 7), "xe\xCC\x81" + ellipsis);
    // A long text costs no more than its cut: the result fits its limit.
    const std::string huge(8 * 1024 * 1024, 'x');
    const std::string cut = cutAtCharacter(huge, 100);
    EXPECT_EQ(cut.size(), 100u);
    EXPECT_TRUE(cut.ends_with(ellipsis));
}

}  // namespace
}  // namespace quorvane::text
