#include "QuorvaneCore/Infrastructure/SearchedText.hpp"

#include <gtest/gtest.h>

#include <random>

namespace quorvane {
namespace {

// The plain answers: a substring search and a left-to-right count over the
// text with its tail appended.
bool plainContains(std::string_view text, std::string_view pattern) { return text.find(pattern) != std::string_view::npos; }

std::size_t plainCount(std::string_view text, std::string_view pattern, std::size_t limit)
{
    std::size_t total = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos && total < limit;
         at = text.find(pattern, at + pattern.size())) {
        ++total;
    }
    return total;
}

std::string randomText(std::mt19937& random, std::size_t length, std::string_view alphabet)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(alphabet[random() % alphabet.size()]);
    }
    return text;
}

// Every question asked of a registered text, with or without a tail, for
// gathered and other patterns, long and short ones: the plain answer.
TEST(SearchedText, AnswersAsAPlainSearchOverTextAndTail)
{
    std::mt19937 random(38);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> gathered;
        for (std::size_t i = 0, n = 1 + random() % 10; i < n; ++i) {
            gathered.push_back(randomText(random, 1 + random() % 7, "ab\ncd"));
        }
        const auto patterns = std::make_shared<const TextPatterns>(gathered);
        const std::string text = randomText(random, random() % 300, "ab\ncd");
        const std::string tail = round % 3 == 0 ? std::string() : randomText(random, random() % 12, "ab\ncd");
        const std::string whole = text + tail;
        std::vector<std::string> asked = gathered;
        for (std::size_t i = 0; i < 4; ++i) {
            asked.push_back(randomText(random, 1 + random() % 6, "ab\ncd"));  // mostly not gathered
        }
        const SearchedText::Registration pass(text, patterns);
        const SearchedText searched = SearchedText(text).followedBy(tail);
        ASSERT_EQ(searched.hasPass(), !text.empty());
        for (const auto& pattern : asked) {
            ASSERT_EQ(searched.contains(pattern), plainContains(whole, pattern))
                << "round " << round << " pattern " << pattern;
            for (std::size_t limit : {1U, 2U, 5U, 1000U}) {
                ASSERT_EQ(searched.count(pattern, limit), plainCount(whole, pattern, limit))
                    << "round " << round << " pattern " << pattern << " limit " << limit;
            }
        }
    }
}

// A text of several MiB is split among threads: an occurrence at any place,
// across the pieces' edges included, is found, and one absent is not.
TEST(SearchedText, PassOverPiecesFindsOccurrencesAcrossEdges)
{
    const std::size_t size = (std::size_t{4} << 20) * 3 + 17;
    std::string text(size, '.');
    const std::vector<std::string> gathered = {"UIAccessibility", "_$s", "-[", "CCCrypt", "absent", "ab"};
    const TextPatterns patterns(gathered);
    // The pieces of a three-thread pass start at multiples of a third of the text.
    const std::size_t piece = (size + 2) / 3;
    struct Case {
        std::string pattern;
        std::size_t at;
    };
    const std::vector<Case> cases = {
        {"UIAccessibility", 0},         {"UIAccessibility", piece - 7}, {"_$s", piece - 1},
        {"-[", 2 * piece - 1},          {"CCCrypt", size - 7},          {"_$s", 2 * piece - 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + " at " + std::to_string(c.at));
        std::string copy = text;
        copy.replace(c.at, c.pattern.size(), c.pattern);
        for (unsigned threads : {1U, 3U, 8U}) {
            const auto found = patterns.find(copy, {}, threads);
            for (const auto& pattern : gathered) {
                EXPECT_EQ(found[*patterns.slotOf(pattern)], plainContains(copy, pattern)) << pattern << " " << threads;
            }
        }
    }
}

// Answers come from the pass only while it is registered, and only for the
// very text it was made over (not an equal text elsewhere in memory).
TEST(SearchedText, PassAnswersOnlyForItsTextWhileRegistered)
{
    const std::string text = "prefix UIAccessibility suffix";
    const std::string equal = text;
    const auto patterns = std::make_shared<const TextPatterns>(std::vector<std::string>{"UIAccessibility", "absent"});
    {
        const SearchedText::Registration pass(text, patterns);
        EXPECT_TRUE(SearchedText(text).hasPass());
        EXPECT_FALSE(SearchedText(equal).hasPass());
        EXPECT_FALSE(SearchedText(std::string_view(text).substr(1)).hasPass());
        const std::size_t before = SearchedText::directSearchesOfRegisteredTexts();
        EXPECT_TRUE(SearchedText(text).contains("UIAccessibility"));
        EXPECT_FALSE(SearchedText(text).contains("absent"));
        EXPECT_EQ(SearchedText::directSearchesOfRegisteredTexts(), before);
        EXPECT_TRUE(SearchedText(text).contains("suffix"));  // not gathered: searched directly
        EXPECT_EQ(SearchedText::directSearchesOfRegisteredTexts(), before + 1);
    }
    EXPECT_FALSE(SearchedText(text).hasPass());
    EXPECT_TRUE(SearchedText(text).contains("UIAccessibility"));
}

TEST(SearchedText, StoppedPassAnswersNothing)
{
    const std::string text = "UIAccessibility";
    std::stop_source stop;
    stop.request_stop();
    const SearchedText::Registration pass(
        text, std::make_shared<const TextPatterns>(std::vector<std::string>{"UIAccessibility"}), stop.get_token());
    EXPECT_FALSE(SearchedText(text).hasPass());
    EXPECT_TRUE(SearchedText(text).contains("UIAccessibility"));
}

}  // namespace
}  // namespace quorvane
