/*
 * Turns pasted text into a storable key, masks keys for display, and builds the public key store
 * calls on three virtual operations that a concrete store supplies. Saving runs checkAPIKey before
 * storeSecret is reached, while loading, testing and masking go through readSecret without any
 * check, so a value stored by other means comes back as it is. The in-memory store guards its map
 * with one mutex.
 */
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"

#include "QuorvaneCore/Assistance/AITexts.hpp"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace quorvane {

namespace {

// A decoded character with the half-open byte range it fills in the source, so that a trimmed key
// can be cut from the original bytes.
struct CodePoint {
    UChar32 value;
    std::size_t begin;
    std::size_t end;
};

// Decodes UTF-8; nothing when the bytes are malformed.
std::optional<std::vector<CodePoint>> decode(std::string_view text)
{
    std::vector<CodePoint> out;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    // ICU indexes UTF-8 with 32-bit integers, so a longer text is refused before length is used.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t begin = i;
        UChar32 c = 0;
        // U8_NEXT moves i past the sequence and gives a negative value for malformed bytes, so
        // begin has to be taken first. A two-byte character at offset 0 yields begin 0 and end 2.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            return std::nullopt;
        }
        out.push_back({c, static_cast<std::size_t>(begin), static_cast<std::size_t>(i)});
    }
    return out;
}

bool isTrimmable(UChar32 c)
{
    // White_Space covers spaces, tabs, line breaks and no-break spaces; the
    // zero-width space and the byte-order mark come along with pasted text.
    return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) || c == 0x200B || c == 0xFEFF;
}

}  // namespace

std::string AIKeyStoreError::description(const LocalizationBundle& in) const
{
    switch (kind) {
    case Kind::emptyKey: return ai_texts::keyEmpty(in);
    case Kind::invalidCharacters: return ai_texts::keyInvalidCharacters(in);
    case Kind::unavailable: return ai_texts::keyringUnavailable(in);
    case Kind::failed: return ai_texts::keyringFailed(detail, in);
    case Kind::noAnswer: return ai_texts::keyringNoAnswer(in);
    }
    return ai_texts::keyringFailed(detail, in);
}

CheckedAPIKey checkAPIKey(std::string_view raw)
{
    auto points = decode(raw);
    if (!points) {
        return {{}, AIKeyStoreError::Kind::invalidCharacters};
    }
    // The range from first up to but excluding last counts characters, not bytes. A space, "ab"
    // and a line break start as 0 to 4 and shrink to 1 to 3; whitespace alone ends with both
    // equal.
    std::size_t first = 0;
    std::size_t last = points->size();
    while (first < last && isTrimmable((*points)[first].value)) {
        ++first;
    }
    while (last > first && isTrimmable((*points)[last - 1].value)) {
        --last;
    }
    if (first == last) {
        return {{}, AIKeyStoreError::Kind::emptyKey};
    }
    // Runs after trimming, so a final line break is dropped while one in the middle refuses the
    // key. Inner spaces are not control characters and pass.
    for (std::size_t i = first; i < last; ++i) {
        if (u_charType((*points)[i].value) == U_CONTROL_CHAR) {
            return {{}, AIKeyStoreError::Kind::invalidCharacters};
        }
    }
    // Back to byte offsets: a two-byte no-break space before "ab" gives begin 2 and end 4.
    const std::size_t begin = (*points)[first].begin;
    const std::size_t end = (*points)[last - 1].end;
    return {std::string(raw.substr(begin, end - begin)), std::nullopt};
}

std::optional<std::string> maskAPIKey(std::string_view key, AIProvider provider)
{
    if (key.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<std::int32_t>(key.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> graphemes(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !graphemes) {
        return std::nullopt;
    }
    graphemes->setText(text);
    std::vector<std::int32_t> bounds;
    for (std::int32_t b = graphemes->first(); b != icu::BreakIterator::DONE; b = graphemes->next()) {
        bounds.push_back(b);
    }
    // The boundaries include both 0 and the end of the text, so there is one more of them than
    // characters.
    const std::size_t count = bounds.empty() ? 0 : bounds.size() - 1;
    if (count <= 7) {
        return std::nullopt;
    }
    // The fifth boundary from the end starts the fourth character from the end. Ten ASCII
    // characters give boundaries 0 to 10, and the tail starts at 6. The count check above keeps
    // this index in range.
    const std::int32_t tailStart = bounds[bounds.size() - 5];
    std::string tail;
    text.tempSubString(tailStart).toUTF8String(tail);
    std::string out(maskPrefix(provider));
    out += "\u2026";
    out += tail;
    return out;
}

std::optional<AIKeyStoreError> AIKeyStore::saveKey(std::string_view key, AIProvider provider, std::stop_token stop)
{
    CheckedAPIKey checked = checkAPIKey(key);
    if (checked.problem) {
        return AIKeyStoreError{*checked.problem, {}};
    }
    return storeSecret(provider, checked.key, std::move(stop));
}

// Drops the error, so a failed read looks like a missing key; readKey keeps the two apart.
std::optional<std::string> AIKeyStore::loadKey(AIProvider provider, std::stop_token stop) const
{
    return readSecret(provider, std::move(stop)).key;
}

AIKeyRead AIKeyStore::readKey(AIProvider provider, std::stop_token stop) const
{
    return readSecret(provider, std::move(stop));
}

std::optional<AIKeyStoreError> AIKeyStore::deleteKey(AIProvider provider, std::stop_token stop)
{
    return removeSecret(provider, std::move(stop));
}

bool AIKeyStore::hasKey(AIProvider provider) const
{
    auto key = loadKey(provider);
    // An empty secret can exist when it was stored without saveKey, so presence alone is not
    // enough.
    return key && !key->empty();
}

std::optional<std::string> AIKeyStore::maskedKey(AIProvider provider) const
{
    auto key = loadKey(provider);
    if (!key) {
        return std::nullopt;
    }
    return maskAPIKey(*key, provider);
}

void InMemoryAIKeyStore::setRawSecret(AIProvider provider, std::string value)
{
    std::lock_guard lock(mutex_);
    secrets_.insert_or_assign(provider, std::move(value));
}

std::optional<AIKeyStoreError> InMemoryAIKeyStore::storeSecret(AIProvider provider, const std::string& key,
                                                                std::stop_token)
{
    std::lock_guard lock(mutex_);
    secrets_.insert_or_assign(provider, key);
    return std::nullopt;
}

AIKeyRead InMemoryAIKeyStore::readSecret(AIProvider provider, std::stop_token) const
{
    std::lock_guard lock(mutex_);
    auto it = secrets_.find(provider);
    if (it == secrets_.end()) {
        return {};
    }
    // The value is copied while the lock is still held.
    return {it->second, std::nullopt};
}

std::optional<AIKeyStoreError> InMemoryAIKeyStore::removeSecret(AIProvider provider, std::stop_token)
{
    std::lock_guard lock(mutex_);
    // Erasing an absent provider does nothing, which makes deletion succeed either way.
    secrets_.erase(provider);
    return std::nullopt;
}

}  // namespace quorvane
