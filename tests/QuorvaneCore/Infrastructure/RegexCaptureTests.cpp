#include "QuorvaneCore/Infrastructure/RegexCapture.hpp"

#include <gtest/gtest.h>

#include <random>

namespace quorvane {
namespace {

constexpr std::int32_t kTimeLimit = 5000;

// The host and URL searches of the review checks, with the shape of their matches.
struct ShapedPattern {
    std::string_view pattern;
    int group;
    text::RegexMatchShape shape;
};

const ShapedPattern kPatterns[] = {
    {R"((?i)\b(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\.)+[a-z]{2,24}\b)", 0, {"(?i)[a-z0-9.\\-]", "."}},
    {R"((?i)http://([a-z0-9.-]+\.[a-z]{2,24}))", 1, {"(?i)[a-z0-9.:/\\-]", "http://"}},
};

// The shaped search finds what the search over the whole text finds, on
// texts made of host names, URLs and what lies around them: letters whose
// case-insensitive forms are not ASCII (long s, Kelvin sign), combining
// marks, other letters and digits, punctuation, ill-formed bytes.
TEST(RegexCapture, ShapedSearchFindsWhatTheWholeSearchFinds)
{
    const std::vector<std::string> pieces = {
        "a", "Z", "q", "0", "9", ".", ".", "-", ":", "/", " ", "\n", "_", "http://", "HTTP://", "hTtP://", "com",
        "example.org", "sub-domain.example.co.uk", "\xC5\xBF" /* long s */, "\xE2\x84\xAA" /* Kelvin */,
        "\xCC\x81" /* combining acute */, "\xC3\xA9", "\xD9\xA3" /* Arabic-Indic three */, "\xFF", "@", "x.y",
        std::string(70, 'w'),
    };
    std::mt19937 random(38);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (std::size_t i = 0, n = random() % 40; i < n; ++i) {
            text += pieces[random() % pieces.size()];
        }
        for (const auto& p : kPatterns) {
            ASSERT_EQ(text::allCaptures(p.pattern, text, p.group, kTimeLimit, p.shape),
                      text::allCaptures(p.pattern, text, p.group, kTimeLimit))
                << "round " << round << " pattern " << p.pattern << " text " << text;
        }
    }
}

// The characters of a shape are those its case-insensitive class matches,
// over every code point.
TEST(RegexCapture, ShapeCharactersAreTheClassMatches)
{
    std::string every;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        if (c < 0x80) {
            every += static_cast<char>(c);
        } else if (c < 0x800) {
            every += static_cast<char>(0xC0 | (c >> 6));
            every += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            every += static_cast<char>(0xE0 | (c >> 12));
            every += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            every += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            every += static_cast<char>(0xF0 | (c >> 18));
            every += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            every += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            every += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    for (const auto& p : kPatterns) {
        SCOPED_TRACE(p.shape.characters);
        const auto matched = text::allCaptures(p.shape.characters, every, 0, kTimeLimit);
        ASSERT_FALSE(matched.empty());
        EXPECT_EQ(text::allCaptures(p.shape.characters, every, 0, kTimeLimit, {p.shape.characters, ""}), matched);
        // Non-ASCII ones are there (the long s and the Kelvin sign).
        EXPECT_GT(matched.size(), 26u * 2 + 10 + 2);
    }
}

}  // namespace
}  // namespace quorvane
