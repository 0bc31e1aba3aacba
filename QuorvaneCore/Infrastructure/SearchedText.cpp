/*
 * Answers whether and how often byte patterns occur in a text, from a precomputed pass where one
 * is registered. A Registration runs TextPatterns::find and puts the result in a process-wide,
 * mutex-guarded list. A SearchedText looks there once, when it is constructed, and from then on
 * shares the pass it found. Its questions go to the pass first and to a direct search otherwise,
 * and the tail and the joint before it are searched separately. The registration therefore has to
 * exist before the SearchedTexts that should profit from it.
 */
#include "QuorvaneCore/Infrastructure/SearchedText.hpp"

#include "QuorvaneCore/Infrastructure/ByteText.hpp"
#include "QuorvaneCore/Infrastructure/UsableCores.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace quorvane {

namespace {

constexpr std::size_t kGram = 4;
// A text is split among threads only in pieces of at least this size.
constexpr std::size_t kPieceBytes = std::size_t{4} << 20;
// Caps only the automatic thread count; a number given by the caller is limited just by how many
// pieces the text yields.
constexpr unsigned kMaxThreads = 8;

// The passes registered now, by the address and size of their text.
struct Registry {
    struct Entry {
        const char* data;
        std::size_t size;
        // Held as void because Pass is a private type of SearchedText; the SearchedText
        // constructor casts it back.
        std::shared_ptr<const void> pass;
    };
    std::mutex lock;
    std::vector<Entry> entries;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// A plain tally that orders no other memory access, so relaxed operations are enough.
std::atomic<std::size_t> directSearches{0};

}  // namespace

// ---------------------------------------------------------------- TextPatterns

TextPatterns::TextPatterns(const std::vector<std::string>& patterns)
{
    // The set drops duplicates, so each pattern gets exactly one slot.
    const std::set<std::string> distinct(patterns.begin(), patterns.end());
    for (const auto& pattern : distinct) {
        if (!pattern.empty()) {
            patterns_.push_back(pattern);
        }
    }
    std::vector<std::string> longPatterns;
    std::vector<std::string> shortPatterns;
    for (std::size_t slot = 0; slot < patterns_.size(); ++slot) {
        const std::string& pattern = patterns_[slot];
        // The key is a view of the string inside patterns_, so patterns_ has to be complete before
        // this loop: a later push_back could move the strings and leave the keys dangling.
        slots_.emplace(pattern, slot);
        longest_ = std::max(longest_, pattern.size());
        if (pattern.size() >= kGram) {
            longSlots_.push_back(slot);
            longPatterns.push_back(pattern);
        } else {
            shortSlots_.push_back(slot);
            shortPatterns.push_back(pattern);
        }
    }
    // Each matcher numbers its answers by position in its own list; longSlots_ and shortSlots_,
    // filled in the same order, lead back to the slots.
    long_ = MultiPatternMatcher(longPatterns);
    short_ = MultiPatternMatcher(shortPatterns);
}

std::optional<std::size_t> TextPatterns::slotOf(std::string_view pattern) const
{
    const auto it = slots_.find(pattern);
    if (it == slots_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<bool> TextPatterns::find(std::string_view text, std::stop_token stop, unsigned threads) const
{
    std::vector<bool> found(patterns_.size(), false);
    if (patterns_.empty() || text.empty()) {
        return found;
    }
    if (threads == 0) {
        threads = std::clamp(usableCores(), 1U, kMaxThreads);
    }
    // A 10 MiB text with 8 threads gives min(8, 2) = 2 pieces of 5 MiB; below 8 MiB there is one
    // piece and no extra thread.
    const std::size_t pieces =
        std::max<std::size_t>(1, std::min<std::size_t>(threads, text.size() / kPieceBytes));
    const std::size_t pieceSize = (text.size() + pieces - 1) / pieces;
    // Each piece reaches longest - 1 bytes into the next, so an occurrence
    // that starts in a piece is whole in it.
    const std::size_t overlap = longest_ - 1;
    // One separate vector per piece: threads writing into a shared vector<bool> would race on its
    // packed bits.
    std::vector<std::vector<bool>> longFound(pieces);
    std::vector<std::vector<bool>> shortFound(pieces);
    const auto search = [&](std::size_t piece) {
        const std::size_t start = piece * pieceSize;
        const std::string_view part = text.substr(start, pieceSize + overlap);
        longFound[piece] = long_.findAll(part, stop);
        shortFound[piece] = short_.findAll(part, stop);
    };
    {
        std::vector<std::jthread> workers;
        std::size_t piece = 1;
        for (; piece < pieces; ++piece) {
            try {
                workers.emplace_back(search, piece);
            } catch (const std::system_error&) {
                break;  // no more threads to be had: the rest on this one
            }
        }
        // The calling thread takes piece 0 itself, then the pieces no thread could be started for.
        // Leaving this block joins the workers, so the merge below reads finished results.
        search(0);
        for (std::size_t rest = piece; rest < pieces; ++rest) {
            search(rest);
        }
    }
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        for (std::size_t i = 0; i < longSlots_.size(); ++i) {
            if (longFound[piece][i]) {
                found[longSlots_[i]] = true;
            }
        }
        for (std::size_t i = 0; i < shortSlots_.size(); ++i) {
            if (shortFound[piece][i]) {
                found[shortSlots_[i]] = true;
            }
        }
    }
    return found;
}

// ---------------------------------------------------------------- SearchedText

SearchedText::SearchedText(std::string_view text) : text_(text)
{
    if (text.empty()) {
        return;
    }
    // Matching goes by address and size, so a copy or a substring of a registered text finds no
    // pass.
    auto& known = registry();
    const std::lock_guard guard(known.lock);
    for (const auto& entry : known.entries) {
        if (entry.data == text.data() && entry.size == text.size()) {
            pass_ = std::static_pointer_cast<const Pass>(entry.pass);
            break;
        }
    }
}

SearchedText SearchedText::followedBy(std::string tail) const
{
    // The copy keeps the pass, which speaks only for text_; a second call extends the tail, so "a"
    // then "b" gives "ab".
    SearchedText out = *this;
    out.tail_ += tail;
    return out;
}

bool SearchedText::textContains(std::string_view pattern) const
{
    if (pass_) {
        if (const auto slot = pass_->patterns->slotOf(pattern)) {
            // For a gathered pattern a false is final too, which spares the walk over the text.
            return pass_->found[*slot];
        }
        directSearches.fetch_add(1, std::memory_order_relaxed);
    }
    return bytes::contains(text_, pattern);
}

bool SearchedText::contains(std::string_view pattern) const
{
    if (pattern.empty()) {
        return true;
    }
    if (textContains(pattern)) {
        return true;
    }
    if (tail_.empty()) {
        return false;
    }
    if (bytes::contains(tail_, pattern)) {
        return true;
    }
    // An occurrence across the joint holds the last bytes of the text and the first of the tail.
    const std::size_t reach = pattern.size() - 1;
    // For "abcd" the joint is at most the last 3 bytes of the text and the first 3 of the tail. A
    // one-byte pattern cannot cross, and its joint is empty.
    std::string joint(text_.substr(text_.size() - std::min(text_.size(), reach)));
    joint.append(tail_, 0, std::min(tail_.size(), reach));
    return bytes::contains(joint, pattern);
}

std::size_t SearchedText::count(std::string_view pattern, std::size_t limit) const
{
    if (pattern.empty()) {
        return 0;
    }
    std::size_t total = 0;
    std::size_t position = 0;  // where the search goes on in the text
    // When the pass already rules the pattern out, the text is not walked and position stays 0.
    if (textContains(pattern)) {
        while (total < limit) {
            const std::size_t at = bytes::find(text_, pattern, position);
            if (at == std::string_view::npos) {
                break;
            }
            ++total;
            position = at + pattern.size();
        }
    }
    if (total >= limit || tail_.empty()) {
        return total;
    }
    // No further occurrence lies wholly in the text: the next one starts in
    // its last pattern.size() - 1 bytes (crossing the joint) or in the tail.
    const std::size_t reach = pattern.size() - 1;
    // The max keeps bytes of an already counted occurrence from being used again: text "xaa", tail
    // "a" and pattern "aa" give position 3, so rest is "a" and the count stays 1, where starting
    // at 2 would count a second.
    const std::size_t from = std::max(position, text_.size() - std::min(text_.size(), reach));
    std::string rest(text_.substr(from));
    rest += tail_;
    std::size_t at = 0;
    while (total < limit && (at = bytes::find(rest, pattern, at)) != std::string::npos) {
        ++total;
        at += pattern.size();
    }
    return total;
}

SearchedText::Registration::Registration(std::string_view text, std::shared_ptr<const TextPatterns> patterns,
                                         std::stop_token stop)
    : text_(text)
{
    if (text.empty() || !patterns) {
        text_ = {};
        return;
    }
    auto pass = std::make_shared<Pass>();
    // The search runs before the lock is taken, so other threads can look up passes meanwhile.
    pass->found = patterns->find(text, stop);
    pass->patterns = std::move(patterns);
    if (stop.stop_requested()) {
        // An empty text_ also tells the destructor that there is no entry to remove.
        text_ = {};  // a pass cut short answers nothing
        return;
    }
    auto& known = registry();
    const std::lock_guard guard(known.lock);
    known.entries.push_back({text.data(), text.size(), std::move(pass)});
}

SearchedText::Registration::~Registration()
{
    if (text_.empty()) {
        return;
    }
    auto& known = registry();
    const std::lock_guard guard(known.lock);
    for (auto it = known.entries.begin(); it != known.entries.end(); ++it) {
        if (it->data == text_.data() && it->size == text_.size()) {
            // SearchedTexts that took this pass hold their own share of it, so it outlives the
            // entry for them.
            known.entries.erase(it);
            break;
        }
    }
}

std::size_t SearchedText::directSearchesOfRegisteredTexts()
{
    return directSearches.load(std::memory_order_relaxed);
}

}  // namespace quorvane
