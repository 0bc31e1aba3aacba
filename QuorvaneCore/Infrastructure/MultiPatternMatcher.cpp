/*
 * Searches a text for many patterns at once, with tables that the constructor builds and a Pass
 * only reads. The constructor chooses one of two engines: a hashed filter over four-byte grams, or
 * an automaton when a non-empty pattern is shorter than that. A Pass holds the changing state:
 * what was seen, how many distinct patterns remain, and what must survive from one piece to the
 * next. feed() has to get the pieces in text order, since the gram engine counts absolute
 * positions and the automaton resumes from its last state. found() then turns the engine's marks
 * into one answer per pattern index.
 */
#include "QuorvaneCore/Infrastructure/MultiPatternMatcher.hpp"

#include <algorithm>
#include <cstring>
#include <deque>

namespace quorvane {

namespace {

// Sits in the top bit of a transition entry, leaving the low 31 bits for the row offset.
constexpr std::uint32_t kHasOutput = 0x8000'0000u;
// Marks an absent trie edge during construction; the breadth-first pass replaces each one, so none
// reaches transitions_.
constexpr std::uint32_t kMissing = 0xFFFF'FFFFu;
// Stop requests are polled once per this many bytes.
constexpr std::size_t kPollInterval = 1u << 16;
constexpr std::size_t kGram = 4;

std::uint32_t loadGram(const char* at)
{
    std::uint32_t value = 0;
    // memcpy allows unaligned positions. The value depends on the machine's byte order, but
    // patterns and text are loaded the same way, so comparisons hold.
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::uint32_t gramHash(std::uint32_t gram)
{
    // The product wraps modulo 2^32 and its top half is kept. Equal grams hash equally, so the
    // filter may let a wrong gram through but cannot drop a right one.
    return (gram * 2654435761u) >> 16;  // 16 bits
}

}  // namespace

std::uint32_t MultiPatternMatcher::gramBucket(std::uint32_t gram)
{
    // Keeps the top 12 of the 16 bits: hash 0xABCD falls in bucket 0xABC.
    return gramHash(gram) >> (16 - kBucketBits);
}

MultiPatternMatcher::MultiPatternMatcher(const std::vector<std::string>& patterns) : patterns_(patterns)
{
    useGrams_ = true;
    bool any = false;
    for (const auto& p : patterns_) {
        if (!p.empty()) {
            any = true;
            useGrams_ = useGrams_ && p.size() >= kGram;
        }
    }
    if (!any) {
        useGrams_ = false;
        return;
    }
    if (useGrams_) {
        // Every occurrence of a pattern of length L covers one of the sampled
        // positions (multiples of the stride) with a gram at an offset below
        // the stride, as long as the stride is at most L - 3.
        std::size_t shortest = SIZE_MAX;
        for (const auto& p : patterns_) {
            if (!p.empty()) {
                shortest = std::min(shortest, p.size());
            }
        }
        // With a shortest pattern of 7 bytes the stride is 4. An occurrence at position 10 has
        // grams at 10 to 13, and the sampled position 12 meets the one at offset 2.
        stride_ = shortest - kGram + 1;
        // One id per distinct pattern text: the first index that holds it.
        std::unordered_map<std::string_view, std::uint32_t> firstIndex;
        gramBits_.assign((1u << 16) / 64, 0);
        for (std::size_t index = 0; index < patterns_.size(); ++index) {
            const std::string& p = patterns_[index];
            // The keys are views into patterns_, which must not change while this map lives.
            if (p.empty() || !firstIndex.emplace(p, static_cast<std::uint32_t>(index)).second) {
                continue;
            }
            ++distinctPatterns_;
            for (std::size_t offset = 0; offset < stride_; ++offset) {
                const std::uint32_t gram = loadGram(p.data() + offset);
                const std::uint32_t hash = gramHash(gram);
                gramBits_[hash >> 6] |= std::uint64_t{1} << (hash & 63);
                grams_.push_back({gram, static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(offset)});
            }
        }
        // The grams by bucket (the top bits of their hash), each bucket's
        // run of grams starting at bucketStart_[bucket].
        std::sort(grams_.begin(), grams_.end(), [](const GramEntry& a, const GramEntry& b) {
            // The bucket has to be the first sort key so that each bucket's grams are contiguous;
            // id and offset only settle the order within it.
            const auto ba = gramBucket(a.gram);
            const auto bb = gramBucket(b.gram);
            return ba != bb ? ba < bb : (a.id != b.id ? a.id < b.id : a.offset < b.offset);
        });
        bucketStart_.assign(kBuckets + 1, 0);
        for (const auto& entry : grams_) {
            // Counting one slot ahead lets the running sum below produce starts: counts 2, 0, 3
            // become 0, 2, 2, 5. The extra last slot gives the final bucket its end.
            ++bucketStart_[gramBucket(entry.gram) + 1];
        }
        for (std::size_t b = 0; b < kBuckets; ++b) {
            bucketStart_[b + 1] += bucketStart_[b];
        }
        return;
    }

    // Byte classes: every byte that occurs in a pattern gets its own class,
    // all other bytes share class 0 (which always leads back toward the root).
    bool used[256] = {};
    for (const auto& p : patterns_) {
        for (unsigned char c : p) {
            used[c] = true;
        }
    }
    classCount_ = 1;
    for (int b = 0; b < 256; ++b) {
        // If the patterns use all 256 byte values, the last class wraps to 0, which no other byte
        // then holds, so classes stay distinct.
        byteClass_[b] = used[b] ? static_cast<std::uint8_t>(classCount_++) : 0;
    }
    const std::size_t C = classCount_;

    // Trie. State i's row starts at i * C.
    std::vector<std::uint32_t> next(C, kMissing);
    outputs_.assign(1, {});
    for (std::size_t index = 0; index < patterns_.size(); ++index) {
        const std::string& p = patterns_[index];
        if (p.empty()) {
            continue;
        }
        std::uint32_t state = 0;
        for (unsigned char c : p) {
            std::uint32_t& slot = next[state * C + byteClass_[c]];
            if (slot == kMissing) {
                // outputs_ has one entry per state, so its size is the next free state number; it
                // and next must grow together.
                slot = static_cast<std::uint32_t>(outputs_.size());
                outputs_.emplace_back();
                next.resize(next.size() + C, kMissing);
                // `slot` may dangle after the resize; read the new state back.
                state = static_cast<std::uint32_t>(outputs_.size() - 1);
            } else {
                state = slot;
            }
        }
        // Repeated patterns end in the same state, so only the first to arrive counts as distinct.
        if (outputs_[state].empty()) {
            ++distinctPatterns_;
        }
        outputs_[state].push_back(static_cast<std::uint32_t>(index));
    }

    // Breadth-first: failure links, output links and the full transition
    // table (missing edges borrow the failure state's edges).
    const std::size_t states = outputs_.size();
    std::vector<std::uint32_t> fail(states, 0);
    outputLink_.assign(states, 0);
    std::deque<std::uint32_t> queue;
    for (std::size_t c = 0; c < C; ++c) {
        std::uint32_t& slot = next[c];
        if (slot == kMissing) {
            // At the root a byte that starts no pattern stays at the root.
            slot = 0;
        } else {
            fail[slot] = 0;
            queue.push_back(slot);
        }
    }
    while (!queue.empty()) {
        const std::uint32_t state = queue.front();
        queue.pop_front();
        const std::uint32_t f = fail[state];
        // Links to the nearest proper suffix that is itself a pattern: with "abcd" and "bc", the
        // state for "abc" links to the one for "bc".
        outputLink_[state] = !outputs_[f].empty() ? f : outputLink_[f];
        for (std::size_t c = 0; c < C; ++c) {
            std::uint32_t& slot = next[state * C + c];
            if (slot == kMissing) {
                // A failure state is shallower than its state, so breadth-first order has already
                // completed the row borrowed here.
                slot = next[f * C + c];
            } else {
                fail[slot] = next[f * C + c];
                queue.push_back(slot);
            }
        }
    }

    // Store row offsets, flagged when the target state reports a pattern.
    transitions_.resize(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        const std::uint32_t target = next[i];
        const bool reports = !outputs_[target].empty() || outputLink_[target] != 0;
        // Storing state * C saves a multiplication per text byte: with 5 classes, state 3 is
        // stored as 15.
        transitions_[i] = static_cast<std::uint32_t>(target * C) | (reports ? kHasOutput : 0u);
    }
}

std::vector<bool> MultiPatternMatcher::findAll(std::string_view text, std::stop_token stop) const
{
    Pass pass(*this);
    pass.feed(text, stop);
    return pass.found();
}

MultiPatternMatcher::Pass::Pass(const MultiPatternMatcher& matcher)
    : matcher_(matcher), seen_(matcher.useGrams_ ? matcher.patterns_.size() : matcher.outputs_.size(), false),
      remaining_(matcher.distinctPatterns_)
{
    for (const auto& p : matcher.patterns_) {
        longest_ = std::max(longest_, p.size());
    }
}

void MultiPatternMatcher::Pass::feed(std::string_view piece, const std::stop_token& stop)
{
    if (remaining_ == 0 || stopped_) {
        return;
    }
    // The automaton needs no carried bytes, because row_ already remembers the partial match at
    // the end of the last piece.
    if (!matcher_.useGrams_) {
        stepAutomaton(piece, stop);
        return;
    }
    // An occurrence that crosses into this piece starts in the last
    // longest - 1 bytes before it and ends in its first longest - 1 bytes.
    if (!carry_.empty()) {
        std::string joint = carry_;
        joint.append(piece.substr(0, longest_ - 1));
        // The joint text begins before the piece, so its offset steps back too: 100 bytes consumed
        // and 7 carried give 93. Matches that lie wholly in the piece may turn up here as well;
        // seen_ keeps them from being counted twice.
        scanGrams(joint, consumed_ - carry_.size(), stop);
    }
    scanGrams(piece, consumed_, stop);
    consumed_ += piece.size();
    if (piece.size() >= longest_ - 1) {
        carry_.assign(piece.substr(piece.size() - (longest_ - 1)));
    } else {
        // Short pieces accumulate, so an occurrence spread over several is still found. With a
        // longest pattern of 8, 5 carried bytes plus 4 new ones are trimmed to the last 7.
        carry_.append(piece);
        if (carry_.size() > longest_ - 1) {
            carry_.erase(0, carry_.size() - (longest_ - 1));
        }
    }
}

void MultiPatternMatcher::Pass::scanGrams(std::string_view text, std::size_t offset, const std::stop_token& stop)
{
    // Without the size test the subtraction for last would wrap on a text under four bytes.
    if (text.size() < kGram || remaining_ == 0) {
        return;
    }
    const char* bytes = text.data();
    const std::size_t last = text.size() - kGram;  // last position a gram fits
    const std::uint64_t* bits = matcher_.gramBits_.data();
    const std::size_t stride = matcher_.stride_;
    // The positions looked at are the multiples of the stride in the whole text.
    const std::size_t first = (stride - offset % stride) % stride;
    // Polled once per block of whole strides.
    const std::size_t pollBytes = std::max<std::size_t>(1, kPollInterval / stride) * stride;
    for (std::size_t start = first; start <= last && remaining_ > 0; start += pollBytes) {
        if (stop.stop_requested()) {
            stopped_ = true;
            return;
        }
        const std::size_t end = std::min(last + 1, start + pollBytes);
        for (std::size_t i = start; i < end; i += stride) {
            const std::uint32_t gram = loadGram(bytes + i);
            const std::uint32_t hash = gramHash(gram);
            if (((bits[hash >> 6] >> (hash & 63)) & 1u) == 0) {
                continue;
            }
            const std::uint32_t bucket = gramBucket(gram);
            for (std::uint32_t k = matcher_.bucketStart_[bucket]; k < matcher_.bucketStart_[bucket + 1]; ++k) {
                const GramEntry& entry = matcher_.grams_[k];
                // An offset beyond i would put the pattern's start before this text; such an
                // occurrence is left to the joint scan.
                if (entry.gram != gram || seen_[entry.id] || entry.offset > i) {
                    continue;
                }
                const std::size_t at = i - entry.offset;
                const std::string& p = matcher_.patterns_[entry.id];
                // A pattern running past the end is not compared; the bytes carried to the next
                // feed() cover it.
                if (p.size() <= text.size() - at && std::memcmp(bytes + at, p.data(), p.size()) == 0) {
                    seen_[entry.id] = true;
                    --remaining_;
                }
            }
            if (remaining_ == 0) {
                return;
            }
        }
    }
}

void MultiPatternMatcher::Pass::stepAutomaton(std::string_view text, const std::stop_token& stop)
{
    if (matcher_.transitions_.empty()) {
        return;
    }
    const std::size_t C = matcher_.classCount_;
    const std::uint32_t* table = matcher_.transitions_.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t start = 0; start < text.size(); start += kPollInterval) {
        if (stop.stop_requested()) {
            stopped_ = true;
            return;
        }
        const std::size_t end = std::min(text.size(), start + kPollInterval);
        for (std::size_t i = start; i < end; ++i) {
            const std::uint32_t step = table[row_ + matcher_.byteClass_[bytes[i]]];
            row_ = step & ~kHasOutput;
            if ((step & kHasOutput) == 0) {
                continue;
            }
            // Walks the suffixes that are patterns too. Stopping at a seen state loses nothing,
            // since the rest of its chain was marked when it was first reached.
            for (std::uint32_t state = row_ / static_cast<std::uint32_t>(C); state != 0 && !seen_[state];
                 state = matcher_.outputLink_[state]) {
                seen_[state] = true;
                // A state flagged only through its link ends no pattern itself, so it is marked
                // without lowering the count.
                if (!matcher_.outputs_[state].empty()) {
                    --remaining_;
                }
            }
            if (remaining_ == 0) {
                return;
            }
        }
    }
}

std::vector<bool> MultiPatternMatcher::Pass::found() const
{
    const auto& patterns = matcher_.patterns_;
    std::vector<bool> found(patterns.size(), false);
    if (matcher_.distinctPatterns_ == 0) {
        return found;
    }
    if (!matcher_.useGrams_) {
        for (std::size_t state = 0; state < matcher_.outputs_.size(); ++state) {
            if (seen_[state]) {
                // The list holds the index of each copy of a repeated pattern, so all copies get
                // the answer.
                for (std::uint32_t index : matcher_.outputs_[state]) {
                    found[index] = true;
                }
            }
        }
        return found;
    }
    // Repeated patterns share the answer of their first copy.
    std::unordered_map<std::string_view, bool> byText;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        // In gram mode only the first index of a text is ever marked, so later copies are looked
        // up by their text.
        if (!patterns[i].empty() && seen_[i]) {
            byText.emplace(patterns[i], true);
        }
    }
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        found[i] = !patterns[i].empty() && byText.count(patterns[i]) > 0;
    }
    return found;
}

}  // namespace quorvane
