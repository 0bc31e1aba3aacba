#pragma once
// Finds which of many byte patterns occur in a text, in one pass over the
// text, whatever the number of patterns. Built once, then immutable and safe
// to share between threads.
//
// When every pattern is at least four bytes long (symbol names always are)
// the pass tests the four-byte grams of the text against a small bitmap of
// the patterns' grams and compares only the rare candidates; the positions
// are independent of each other, which keeps the pass fast. With a shortest
// pattern of L bytes, only every (L - 3)-th position needs a look: each
// occurrence covers one of them with one of its first L - 3 grams.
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

    // The same search over a text handed in consecutive pieces (a file read
    // a piece at a time): feed the pieces in order, then ask found(). An
    // occurrence across pieces is found as in one text. The matcher must
    // outlive the pass.
    class Pass {
    public:
        explicit Pass(const MultiPatternMatcher& matcher);
        void feed(std::string_view piece, const std::stop_token& stop = {});
        // Every pattern seen, or stopped: further pieces change nothing.
        bool done() const { return remaining_ == 0 || stopped_; }
        std::vector<bool> found() const;

    private:
        void scanGrams(std::string_view text, std::size_t offset, const std::stop_token& stop);
        void stepAutomaton(std::string_view text, const std::stop_token& stop);

        const MultiPatternMatcher& matcher_;
        std::vector<bool> seen_;  // by first index of a distinct text (grams), or by state (automaton)
        std::size_t remaining_ = 0;
        bool stopped_ = false;
        std::size_t longest_ = 0;
        std::size_t consumed_ = 0;  // bytes fed so far
        std::string carry_;         // the last longest_ - 1 of them
        std::uint32_t row_ = 0;     // automaton state, as a row offset
    };

private:

    std::vector<std::string> patterns_;
    std::size_t distinctPatterns_ = 0;

    // Gram filter.
    struct GramEntry {
        std::uint32_t gram;    // four bytes of a pattern, as loaded from memory
        std::uint32_t id;      // the distinct pattern's first index
        std::uint32_t offset;  // where the gram starts in the pattern
    };
    static constexpr unsigned kBucketBits = 12;
    static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
    static std::uint32_t gramBucket(std::uint32_t gram);
    bool useGrams_ = false;
    std::size_t stride_ = 1;               // positions of the text looked at: every stride_-th
    std::vector<std::uint64_t> gramBits_;  // 2^16 bits, by hashed gram
    std::vector<GramEntry> grams_;         // the grams at offsets below the stride, by bucket
    std::vector<std::uint32_t> bucketStart_;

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
