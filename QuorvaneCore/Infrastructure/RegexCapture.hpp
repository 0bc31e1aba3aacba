#pragma once
// Capture groups of a regular expression over UTF-8 text, with ICU's engine
// (the syntax of the platform's regular expressions). A pattern that does
// not compile, a match that runs past the time limit and ill-formed input
// all count as "no match"; nothing throws. Each pattern is compiled once per
// process, on first use, and shared by every thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::text {

enum class RegexOptions {
    none,
    // "^" and "$" also match at line boundaries.
    anchorsMatchLines,
};

// Group `group` of the first match of pattern anywhere in text, or nothing
// when there is no match or the group took part in no match.
std::optional<std::string> firstCapture(std::string_view pattern, std::string_view text,
                                        RegexOptions options = RegexOptions::none, int group = 1);

// Every match of pattern in text, in order: for each, the text of group
// `group` (0: the whole match), skipping matches where the group took no
// part. Each match operation gives up after timeLimit of the engine's time
// steps; the matches found before that are kept. Empty when the pattern does
// not compile.
std::vector<std::string> allCaptures(std::string_view pattern, std::string_view text, int group,
                                     std::int32_t timeLimit);

// What every match of a pattern is made of, so that a search may skip the
// parts of a text where no match can be: the characters a match may hold
// (an ICU set, in the pattern's own syntax: "(?i)[a-z0-9.-]" takes the
// pattern's case-insensitive closure) and a text every match holds (ASCII,
// compared without regard to ASCII case).
struct RegexMatchShape {
    std::string_view characters;
    std::string_view holds;
};

// The same matches as allCaptures, found by searching only the runs of
// characters that a match may hold and that hold `holds` (the matches'
// surroundings, word boundaries included, are still seen). Each run's search
// has the time limit of a match operation.
std::vector<std::string> allCaptures(std::string_view pattern, std::string_view text, int group,
                                     std::int32_t timeLimit, const RegexMatchShape& shape);

}  // namespace quorvane::text
