#pragma once
// Finds which of many byte patterns occur in a text, in one pass over the
// text, whatever the number of patterns. Built once, then immutable and safe
// to share between threads.
//
// When every pattern is at least four bytes long (symbol names always are)
// the pass tests each text position's four-byte gram against a small bitmap
// of the patterns' first grams and compares only the rare candidates; the
// positions are independent of each other, which keeps the pass fast.
// Shorter patterns switch to an Aho-Corasick automaton (dense transition
// table over the byte classes the patterns use), whose steps depend on each
// other and run at about half that speed.

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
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
    std::vector<bool> findByGrams(std::string_view text, const std::stop_token& stop) const;
    std::vector<bool> findByAutomaton(std::string_view text, const std::stop_token& stop) const;

    std::vector<std::string> patterns_;
    std::size_t distinctPatterns_ = 0;

    // Gram filter.
    bool useGrams_ = false;
    std::vector<std::uint64_t> gramBits_;  // 2^16 bits, by hashed first gram
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> byFirstGram_;  // gram -> distinct pattern ids

    // Automaton.
    std::uint8_t byteClass_[256] = {};
    std::size_t classCount_ = 1;
    // transitions_[state * classCount_ + class]; the top bit marks states
    // that end at least one pattern (directly or through a suffix).
    std::vector<std::uint32_t> transitions_;
    std::vector<std::vector<std::uint32_t>> outputs_;  // patterns ending exactly at a state
    std::vector<std::uint32_t> outputLink_;            // next suffix state with outputs, or 0
};

}  // namespace quorvane
