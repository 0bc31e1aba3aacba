#include "QuorvaneCore/Infrastructure/MultiPatternMatcher.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace std::string_literals;

namespace quorvane {
namespace {

std::vector<bool> naive(const std::vector<std::string>& patterns, std::string_view text)
{
    std::vector<bool> found;
    for (const auto& p : patterns) {
        found.push_back(!p.empty() && text.find(p) != std::string_view::npos);
    }
    return found;
}

TEST(MultiPatternMatcher, AgreesWithSubstringSearch)
{
    const std::vector<std::string> patterns = {
        "stat", "statfs", "fstat", "tat", "a", "", "stat", "getattrlist", "attr", "\0x"s, "\xff\xfe",
    };
    const MultiPatternMatcher matcher(patterns);
    const std::vector<std::string> texts = {
        "",
        "nothing here",
        "_fstatfs$INODE64",
        "getattrlis",
        "xgetattrlistx",
        std::string("\0x\xff\xfe", 4),
        "tatstat",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(matcher.findAll(text), naive(patterns, text));
    }
}

TEST(MultiPatternMatcher, LongPatternsSharingFirstGrams)
{
    const std::vector<std::string> patterns = {
        "creationDate", "creationDateKey", "creationDate", "NSFileCreationDate", "crea", "", "tionDate",
    };
    const MultiPatternMatcher matcher(patterns);
    for (const std::string text : {"", "cre", "crea", "xcreationDat", "NSFileCreationDate", "creationDateKe",
                                   "creationDateKey"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(matcher.findAll(text), naive(patterns, text));
    }
}

TEST(MultiPatternMatcher, AgreesWithSubstringSearchOnRandomInput)
{
    std::mt19937 random(12345);
    auto randomText = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>("abcab\n"[random() % 6]));
        }
        return text;
    };
    // Even rounds mix in patterns shorter than four bytes (automaton), odd
    // rounds use only longer ones (gram filter).
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> patterns;
        const std::size_t count = 1 + random() % 12;
        for (std::size_t i = 0; i < count; ++i) {
            patterns.push_back(randomText(round % 2 == 0 ? random() % 6 : 4 + random() % 4));
        }
        const MultiPatternMatcher matcher(patterns);
        const std::string text = randomText(random() % 200);
        ASSERT_EQ(matcher.findAll(text), naive(patterns, text)) << "round " << round;
    }
}

TEST(MultiPatternMatcher, StopsWhenAsked)
{
    const MultiPatternMatcher matcher({"needle"});
    std::stop_source source;
    source.request_stop();
    const std::string text = "needle" + std::string(1 << 20, 'x');
    EXPECT_EQ(matcher.findAll(text, source.get_token()), std::vector<bool>{false});
    EXPECT_EQ(matcher.findAll(text), std::vector<bool>{true});
    EXPECT_EQ(MultiPatternMatcher().findAll(text), std::vector<bool>{});
}

}  // namespace
}  // namespace quorvane
