#include "QuorvaneCore/Infrastructure/MultiPatternMatcher.hpp"

#include <algorithm>
#include <cstring>
#include <deque>

namespace quorvane {

namespace {

constexpr std::uint32_t kHasOutput = 0x8000'0000u;
constexpr std::uint32_t kMissing = 0xFFFF'FFFFu;
// Stop requests are polled once per this many bytes.
constexpr std::size_t kPollInterval = 1u << 16;
constexpr std::size_t kGram = 4;

std::uint32_t loadGram(const char* at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::uint32_t gramHash(std::uint32_t gram)
{
    return (gram * 2654435761u) >> 16;  // 16 bits
}

}  // namespace

std::uint32_t MultiPatternMatcher::gramBucket(std::uint32_t gram)
{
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
        stride_ = shortest - kGram + 1;
        // One id per distinct pattern text: the first index that holds it.
        std::unordered_map<std::string_view, std::uint32_t> firstIndex;
        gramBits_.assign((1u << 16) / 64, 0);
        for (std::size_t index = 0; index < patterns_.size(); ++index) {
            const std::string& p = patterns_[index];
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
            const auto ba = gramBucket(a.gram);
            const auto bb = gramBucket(b.gram);
            return ba != bb ? ba < bb : (a.id != b.id ? a.id < b.id : a.offset < b.offset);
        });
        bucketStart_.assign(kBuckets + 1, 0);
        for (const auto& entry : grams_) {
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
                slot = static_cast<std::uint32_t>(outputs_.size());
                outputs_.emplace_back();
                next.resize(next.size() + C, kMissing);
                // `slot` may dangle after the resize; read the new state back.
                state = static_cast<std::uint32_t>(outputs_.size() - 1);
            } else {
                state = slot;
            }
        }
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
        outputLink_[state] = !outputs_[f].empty() ? f : outputLink_[f];
        for (std::size_t c = 0; c < C; ++c) {
            std::uint32_t& slot = next[state * C + c];
            if (slot == kMissing) {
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
        transitions_[i] = static_cast<std::uint32_t>(target * C) | (reports ? kHasOutput : 0u);
    }
}

std::vector<bool> MultiPatternMatcher::findAll(std::string_view text, std::stop_token stop) const
{
    if (distinctPatterns_ == 0) {
        return std::vector<bool>(patterns_.size(), false);
    }
    return useGrams_ ? findByGrams(text, stop) : findByAutomaton(text, stop);
}

std::vector<bool> MultiPatternMatcher::findByGrams(std::string_view text, const std::stop_token& stop) const
{
    std::vector<bool> found(patterns_.size(), false);
    std::vector<bool> seen(patterns_.size(), false);  // by first index of a distinct text
    std::size_t remaining = distinctPatterns_;
    if (text.size() < kGram) {
        return found;
    }
    const char* bytes = text.data();
    const std::size_t last = text.size() - kGram;  // last position a gram fits
    const std::uint64_t* bits = gramBits_.data();
    const std::size_t stride = stride_;
    // Polled once per block of whole strides.
    const std::size_t pollBytes = std::max<std::size_t>(1, kPollInterval / stride) * stride;
    for (std::size_t start = 0; start <= last && remaining > 0; start += pollBytes) {
        if (stop.stop_requested()) {
            break;
        }
        const std::size_t end = std::min(last + 1, start + pollBytes);
        for (std::size_t i = start; i < end; i += stride) {
            const std::uint32_t gram = loadGram(bytes + i);
            const std::uint32_t hash = gramHash(gram);
            if (((bits[hash >> 6] >> (hash & 63)) & 1u) == 0) {
                continue;
            }
            const std::uint32_t bucket = gramBucket(gram);
            for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
                const GramEntry& entry = grams_[k];
                if (entry.gram != gram || seen[entry.id] || entry.offset > i) {
                    continue;
                }
                const std::size_t at = i - entry.offset;
                const std::string& p = patterns_[entry.id];
                if (p.size() <= text.size() - at && std::memcmp(bytes + at, p.data(), p.size()) == 0) {
                    seen[entry.id] = true;
                    --remaining;
                }
            }
            if (remaining == 0) {
                break;
            }
        }
    }
    // Repeated patterns share the answer of their first copy.
    std::unordered_map<std::string_view, bool> byText;
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        if (!patterns_[i].empty() && seen[i]) {
            byText.emplace(patterns_[i], true);
        }
    }
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        found[i] = !patterns_[i].empty() && byText.count(patterns_[i]) > 0;
    }
    return found;
}

std::vector<bool> MultiPatternMatcher::findByAutomaton(std::string_view text, const std::stop_token& stop) const
{
    std::vector<bool> found(patterns_.size(), false);
    if (transitions_.empty()) {
        return found;
    }
    const std::size_t C = classCount_;
    std::vector<bool> reported(outputs_.size(), false);
    std::size_t remaining = distinctPatterns_;
    const std::uint32_t* table = transitions_.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());

    std::uint32_t row = 0;
    for (std::size_t start = 0; start < text.size(); start += kPollInterval) {
        if (stop.stop_requested()) {
            break;
        }
        const std::size_t end = std::min(text.size(), start + kPollInterval);
        for (std::size_t i = start; i < end; ++i) {
            const std::uint32_t step = table[row + byteClass_[bytes[i]]];
            row = step & ~kHasOutput;
            if ((step & kHasOutput) == 0) {
                continue;
            }
            for (std::uint32_t state = row / static_cast<std::uint32_t>(C); state != 0 && !reported[state];
                 state = outputLink_[state]) {
                reported[state] = true;
                if (!outputs_[state].empty()) {
                    for (std::uint32_t index : outputs_[state]) {
                        found[index] = true;
                    }
                    --remaining;
                }
            }
            if (remaining == 0) {
                return found;
            }
        }
    }
    return found;
}

}  // namespace quorvane
