/*
 * Holds MultiPatternMatcher to the answers of a plain substring search, which serves as the
 * reference for fixed and seeded random inputs. The comparisons cover both search strategies,
 * short patterns through the automaton and longer ones through the gram filter, with the text
 * given whole or fed in pieces through a Pass. Results are positional, one flag per pattern in the
 * order given, so duplicates and empty patterns keep their own places. A last case covers stop
 * requests and a matcher without patterns.
 */
#include "QuorvaneCore/Infrastructure/MultiPatternMatcher.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace std::string_literals;

namespace quorvane {
namespace {

// Searches the text once per pattern. The explicit empty check matters because find reports an
// empty pattern at position 0, whereas the matcher is expected to report it as not found.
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
    // Patterns nest, overlap and repeat: "_fstatfs$INODE64" must set "stat" (both places),
    // "statfs", "fstat", "tat" and "a", but not the empty pattern. The s suffix keeps the leading
    // NUL, which a plain literal would treat as the end of the string.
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
    // Several patterns begin with the same four bytes, so a hit on "crea" must still be checked
    // against each candidate. "creationDateKe" sets both copies of "creationDate", "crea" and
    // "tionDate", but not "creationDateKey". "NSFileCreationDate" does not set "creationDate", as
    // case counts.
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
    // The fixed seed repeats the same sequence on each run, so the round number in a failure is
    // enough to find its input again.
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
            // Lengths are 0 to 5 in even rounds, so empty patterns occur too, and 4 to 7 in odd
            // rounds.
            patterns.push_back(randomText(round % 2 == 0 ? random() % 6 : 4 + random() % 4));
        }
        const MultiPatternMatcher matcher(patterns);
        const std::string text = randomText(random() % 200);
        ASSERT_EQ(matcher.findAll(text), naive(patterns, text)) << "round " << round;
    }
}

// With long patterns only every few positions are looked at (the shortest
// pattern's length less three); an occurrence at any offset, at the ends of
// the text and across the 64 KiB blocks between stop polls is still found.
TEST(MultiPatternMatcher, FindsLongPatternsAtEveryOffset)
{
    // The shortest patterns have 8, 13 and 5 bytes, so the sets are searched in steps of 5, 10 and
    // 2 positions.
    const std::vector<std::vector<std::string>> patternSets = {
        {"bootTime", "systemUptime", "NSURLVolumeAvailableCapacityKey", "creationDate", "creationDateKey"},
        {"KERN_BOOTTIME", "mach_absolute_time", "abcdabcdabcdabcd"},
        {"aaaaaaaaaa", "aaaab", "baaaa"},
    };
    for (const auto& patterns : patternSets) {
        const MultiPatternMatcher matcher(patterns);
        for (const auto& pattern : patterns) {
            // The small offsets shift the pattern against the step; the large ones put it before,
            // across and after block borders. "bootTime" at 65533, for example, covers bytes 65533
            // to 65540 and so straddles 65536.
            for (std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
                                   std::size_t{5}, std::size_t{6}, std::size_t{7}, std::size_t{65530},
                                   std::size_t{65533}, std::size_t{65535}, std::size_t{65536}, std::size_t{65537},
                                   std::size_t{131069}, std::size_t{131070}}) {
                // The pattern alone, and with the text ending right after it.
                std::string text(at, '.');
                text += pattern;
                SCOPED_TRACE(pattern + " at " + std::to_string(at));
                EXPECT_EQ(matcher.findAll(text), naive(patterns, text));
                // More than 64 KiB of filler, so the search has to carry on into a further block
                // after the occurrence.
                text += std::string(70000, '-');
                EXPECT_EQ(matcher.findAll(text), naive(patterns, text));
            }
        }
        // Cut short of a whole pattern, nothing is found.
        const std::string cut = std::string(65535, '.') + patterns[0].substr(0, patterns[0].size() - 1);
        EXPECT_EQ(matcher.findAll(cut), naive(patterns, cut));
    }

    // Random patterns of 4 to 20 bytes over a small alphabet, so that
    // occurrences overlap and grams repeat.
    std::mt19937 random(777);
    auto randomText = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back("abca"[random() % 4]);
        }
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> patterns;
        // A lower bound from 4 to 15; each pattern adds up to 5 bytes, so the search step varies
        // between rounds.
        const std::size_t shortest = 4 + random() % 12;
        for (std::size_t i = 0, count = 1 + random() % 6; i < count; ++i) {
            patterns.push_back(randomText(shortest + random() % 6));
        }
        const MultiPatternMatcher matcher(patterns);
        const std::string text = randomText(random() % 400);
        ASSERT_EQ(matcher.findAll(text), naive(patterns, text)) << "round " << round;
    }
}

// A text handed in pieces gives the answer of the whole text, whatever the
// cuts: occurrences across one or several pieces, pieces shorter than the
// patterns, empty pieces; with the gram filter and with the automaton.
TEST(MultiPatternMatcher, PiecesAgreeWithTheWholeText)
{
    // Cuts are offsets into the whole text and must not decrease, or cut - at would wrap around. A
    // repeated cut feeds an empty piece, and cuts past the end are clamped. The rest after the
    // last cut is fed before the result is read.
    const auto inPieces = [](const MultiPatternMatcher& matcher, const std::string& text,
                             const std::vector<std::size_t>& cuts) {
        MultiPatternMatcher::Pass pass(matcher);
        std::size_t at = 0;
        for (std::size_t cut : cuts) {
            cut = std::min(cut, text.size());
            pass.feed(std::string_view(text).substr(at, cut - at));
            at = cut;
        }
        pass.feed(std::string_view(text).substr(at));
        return pass.found();
    };
    const std::vector<std::string> longPatterns = {"creationDate", "bootTime", "NSURLVolumeAvailableCapacityKey"};
    const std::vector<std::string> shortPatterns = {"ab", "stat", "c", "bootTime"};
    // "bootTime" lies at bytes 3 to 10, so the cuts 5, 6, 7, 8 spread it over five pieces. The
    // text ends one letter short of "creationDate", which must stay unfound.
    const std::string text = "xx bootTime yy NSURLVolumeAvailableCapacityKey zz creationDat";
    for (const auto& patterns : {longPatterns, shortPatterns}) {
        const MultiPatternMatcher matcher(patterns);
        for (const auto& cuts : std::vector<std::vector<std::size_t>>{
                 {}, {0}, {4}, {5, 6, 7, 8}, {20, 30, 40}, {15, 15, 16, 60}, {3, 10, 11, 12, 13, 14, 50}}) {
            EXPECT_EQ(inPieces(matcher, text, cuts), naive(patterns, text)) << ::testing::PrintToString(cuts);
        }
    }

    std::mt19937 random(4242);
    auto randomText = [&](std::size_t length) {
        std::string out;
        for (std::size_t i = 0; i < length; ++i) {
            out.push_back("abca"[random() % 4]);
        }
        return out;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> patterns;
        // Even rounds may go down to one byte and so reach the automaton; odd rounds start at four
        // and stay with the gram filter.
        const std::size_t shortest = (round % 2 == 0 ? 1 : 4) + random() % 10;
        for (std::size_t i = 0, count = 1 + random() % 5; i < count; ++i) {
            patterns.push_back(randomText(shortest + random() % 6));
        }
        const MultiPatternMatcher matcher(patterns);
        const std::string whole = randomText(random() % 300);
        std::vector<std::size_t> cuts;
        // The first cut is 0 and a step may be 0 as well, so empty pieces turn up at the start and
        // in between.
        for (std::size_t at = 0; at < whole.size(); at += random() % 20) {
            cuts.push_back(at);
        }
        ASSERT_EQ(inPieces(matcher, whole, cuts), naive(patterns, whole)) << "round " << round;
    }
}

TEST(MultiPatternMatcher, StopsWhenAsked)
{
    const MultiPatternMatcher matcher({"needle"});
    std::stop_source source;
    source.request_stop();
    const std::string text = "needle" + std::string(1 << 20, 'x');
    // The stop is requested before the search begins, so even the needle at offset 0 goes
    // unreported. A false flag after a stop therefore does not prove absence.
    EXPECT_EQ(matcher.findAll(text, source.get_token()), std::vector<bool>{false});
    // The same matcher without a token finds it, so a stopped search leaves nothing behind.
    EXPECT_EQ(matcher.findAll(text), std::vector<bool>{true});
    EXPECT_EQ(MultiPatternMatcher().findAll(text), std::vector<bool>{});
}

}  // namespace
}  // namespace quorvane
