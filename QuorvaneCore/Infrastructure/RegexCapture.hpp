#pragma once
// Capture groups of a regular expression over UTF-8 text, with ICU's engine
// (the syntax of the platform's regular expressions). A pattern that does
// not compile, a match that runs past the time limit and ill-formed input
// all count as "no match"; nothing throws.

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace quorvane::text
