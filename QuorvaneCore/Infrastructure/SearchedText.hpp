#pragma once
// One pass over a large text for every check that looks for fixed byte
// patterns in it. A binary's printable text runs to tens of MiB and a scan's
// checks ask it for hundreds of names: asked one by one, each absent name
// costs a walk over the whole text. TextPatterns gathers every check's
// patterns; a Registration makes one pass of the multi-pattern matcher over
// a text for all of them (the text split among a few threads) and, while it
// lives, every SearchedText over exactly that text (the same bytes in
// memory) answers from the pass. Any other question (a pattern that was not
// gathered, a text that was not registered) is a direct substring search, so
// every answer is the one of a plain search, pass or no pass.

#include "QuorvaneCore/Infrastructure/MultiPatternMatcher.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvane {

// Patterns to look for together; immutable once built, shared by threads.
class TextPatterns {
public:
    explicit TextPatterns(const std::vector<std::string>& patterns);

    std::size_t size() const { return patterns_.size(); }
    // The slot of a pattern in the answers of find(); nothing when it was not gathered.
    std::optional<std::size_t> slotOf(std::string_view pattern) const;
    // found[slot] tells whether that pattern occurs in text. Texts of several
    // MiB are split among up to `threads` threads (0: as many as the machine
    // has, at most eight), each piece overlapping the next by the longest
    // pattern less one byte. A stopped pass answers what it saw.
    std::vector<bool> find(std::string_view text, std::stop_token stop = {}, unsigned threads = 0) const;

private:
    std::vector<std::string> patterns_;  // distinct and non-empty
    std::unordered_map<std::string_view, std::size_t> slots_;
    // Patterns of four bytes or more go through the gram filter; shorter
    // ones through an automaton of their own, so they do not slow the first.
    std::vector<std::size_t> longSlots_;
    std::vector<std::size_t> shortSlots_;
    MultiPatternMatcher long_;
    MultiPatternMatcher short_;
    std::size_t longest_ = 0;
};

// A text to search, with optionally a short tail after it (searched as if
// appended to the text), answering from a registered pass when there is one.
class SearchedText {
public:
    SearchedText() = default;
    // Implicit: a check that takes a SearchedText takes any text.
    SearchedText(std::string_view text);  // NOLINT(google-explicit-constructor)
    SearchedText(const std::string& text) : SearchedText(std::string_view(text)) {}  // NOLINT
    SearchedText(const char* text) : SearchedText(std::string_view(text)) {}          // NOLINT

    // The same text followed by tail, with the answers of this one.
    SearchedText followedBy(std::string tail) const;

    // The text without its tail, and the tail.
    std::string_view text() const { return text_; }
    const std::string& tail() const { return tail_; }
    std::size_t size() const { return text_.size() + tail_.size(); }
    bool empty() const { return size() == 0; }

    // Whether the text's answers come from a registered pass.
    bool hasPass() const { return pass_ != nullptr; }
    // Whether pattern occurs in the text and its tail (true for an empty pattern).
    bool contains(std::string_view pattern) const;
    // Occurrences of a non-empty pattern, left to right without overlap,
    // counted up to limit.
    std::size_t count(std::string_view pattern, std::size_t limit) const;

    // While alive, SearchedTexts over text answer from one pass of patterns
    // over it. The text must outlive the registration.
    class Registration {
    public:
        Registration(std::string_view text, std::shared_ptr<const TextPatterns> patterns, std::stop_token stop = {});
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        std::string_view text_;
    };

    // Questions about a registered text that the pass could not answer and
    // were searched for directly (a pattern not gathered), since the start.
    static std::size_t directSearchesOfRegisteredTexts();

private:
    struct Pass {
        std::shared_ptr<const TextPatterns> patterns;
        std::vector<bool> found;
    };
    bool textContains(std::string_view pattern) const;

    std::string_view text_;
    std::string tail_;
    std::shared_ptr<const Pass> pass_;
};

}  // namespace quorvane
