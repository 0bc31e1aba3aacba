#pragma once
// Finds which of many byte patterns occur in a text, in one pass over the
// text (Aho-Corasick automaton with a dense transition table over the byte
// classes that the patterns use). Built once, then immutable and safe to
// share between threads.

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class MultiPatternMatcher {
public:
    MultiPatternMatcher() = default;
    // Patterns are matched as exact, case-sensitive byte strings. Empty
    // patterns never match; repeated patterns share one answer.
    explicit MultiPatternMatcher(const std::vector<std::string>& patterns);

    std::size_t patternCount() const { return patterns_.size(); }
    const std::string& pattern(std::size_t index) const { return patterns_[index]; }

    // found[i] tells whether pattern i occurs in text. The pass ends early
    // once every pattern has been seen, or when stop is requested (what was
    // seen so far is returned).
    std::vector<bool> findAll(std::string_view text, std::stop_token stop = {}) const;

private:
    std::vector<std::string> patterns_;
    std::uint8_t byteClass_[256] = {};
    std::size_t classCount_ = 1;
    // transitions_[state * classCount_ + class]; the top bit marks states
    // that end at least one pattern (directly or through a suffix).
    std::vector<std::uint32_t> transitions_;
    std::vector<std::vector<std::uint32_t>> outputs_;  // patterns ending exactly at a state
    std::vector<std::uint32_t> outputLink_;            // next suffix state with outputs, or 0
    std::size_t distinctPatterns_ = 0;
};

}  // namespace quorvane
