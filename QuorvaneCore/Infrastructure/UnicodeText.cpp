/*
 * Checks and repairs UTF-8 byte by byte, and does the work that needs Unicode data on ICU's UTF-16
 * strings. Offsets and lengths inside those strings count UTF-16 units, not bytes, so they must
 * not be used on the UTF-8 input. The prefix and suffix tests first bring both texts to NFC, then
 * compare, then ask a break iterator whether the split falls between characters. When an ICU
 * service is not available, the functions fall back to a simpler answer instead of reporting an
 * error.
 */
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace quorvane::text {

namespace {

icu::UnicodeString fromUTF8(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUTF8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Returns the text as decoded when ICU cannot normalize it, so comparisons then work on the
// unnormalized forms. The NFC instance belongs to ICU and must not be deleted.
icu::UnicodeString normalized(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString source = fromUTF8(text);
    if (U_FAILURE(status) || nfc == nullptr) {
        return source;
    }
    icu::UnicodeString result = nfc->normalize(source, status);
    return U_FAILURE(status) ? source : result;
}

bool isWhitespaceOrNewline(UChar32 c)
{
    // Tab, the line feeds and U+0085 are control characters by category, so they have to be named
    // by value.
    const auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
           (c >= 0x09 && c <= 0x0D) || c == 0x85;
}

bool isSpaceOrTab(UChar32 c)
{
    return c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR;
}

// Moves by whole code points, so a surrogate pair is never split. The start < end tests keep the
// two ends from crossing: a text made up only of dropped characters comes out empty.
template <typename Predicate>
std::string trimmed(std::string_view text, Predicate drop)
{
    const icu::UnicodeString source = fromUTF8(text);
    int32_t start = 0;
    int32_t end = source.length();
    while (start < end && drop(source.char32At(start))) {
        start = source.moveIndex32(start, 1);
    }
    while (end > start) {
        // end is exclusive, so the candidate is the code point just before it.
        const int32_t previous = source.moveIndex32(end, -1);
        if (!drop(source.char32At(previous))) {
            break;
        }
        end = previous;
    }
    return toUTF8(source.tempSubStringBetween(start, end));
}

// Both ends of the text count as boundaries, which lets the empty prefix and suffix match. Without
// a break iterator every offset is accepted, and the callers are left with a plain comparison of
// the normalized texts.
bool isCharacterBoundary(const icu::UnicodeString& text, int32_t offset)
{
    if (offset <= 0 || offset >= text.length()) {
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !characters) {
        return true;
    }
    characters->setText(text);
    return characters->isBoundary(offset) != 0;
}

// Walks bytes as UTF-8: well-formed pieces (ASCII runs, whole sequences) go
// to valid, each ill-formed sequence (its maximal well-formed prefix, or a
// stray byte) to invalid. Stops early when a callback returns false.
template <typename Valid, typename Invalid>
void walkUTF8(std::string_view bytes, Valid valid, Invalid invalid)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t length = bytes.size();
    std::size_t i = 0;
    while (i < length) {
        std::size_t run = i;
        while (run < length && data[run] < 0x80) {
            ++run;
        }
        if (run > i) {
            if (!valid(bytes.substr(i, run - i))) {
                return;
            }
            i = run;
            if (i == length) {
                return;
            }
        }
        const std::uint8_t lead = data[i];
        int trailing = 0;
        // Some lead bytes narrow the range of the first trailing byte. E0 and F0 raise the lower
        // end to exclude overlong forms, ED lowers the upper end to exclude surrogates, and F4
        // lowers it to stop at U+10FFFF.
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Stray trailing bytes, C0, C1 and F5 upwards cannot start a sequence; each is
            // reported alone.
            if (!invalid()) {
                return;
            }
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 0; k < trailing; ++k, ++j) {
            const std::uint8_t lo = k == 0 ? low : 0x80;
            const std::uint8_t hi = k == 0 ? high : 0xBF;
            if (j >= length || data[j] < lo || data[j] > hi) {
                complete = false;
                break;
            }
        }
        // On failure j stands at the byte that did not fit, which is not consumed but read again
        // as a possible start. E2 82 41 gives one invalid call for the first two bytes, then "A"
        // as valid text.
        if (!(complete ? valid(bytes.substr(i, j - i)) : invalid())) {
            return;
        }
        i = j;
    }
}

}  // namespace

void appendValidUTF8(std::string& out, std::string_view bytes)
{
    walkUTF8(
        bytes,
        [&](std::string_view piece) {
            out.append(piece);
            return true;
        },
        [&] {
            out += "\xEF\xBF\xBD";
            return true;
        });
}

std::string validUTF8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    appendValidUTF8(out, bytes);
    return out;
}

bool isValidUTF8(std::string_view bytes)
{
    bool valid = true;
    // The assignment yields false, so it records the result and stops the walk at once.
    walkUTF8(bytes, [](std::string_view) { return true; }, [&] { return valid = false; });
    return valid;
}

std::string pathText(const std::filesystem::path& path) { return validUTF8(path.native()); }

std::string lowercased(std::string_view text)
{
    // ASCII (the usual case, a binary's text included) lowers letter by
    // letter, as the root locale does, without a round trip through UTF-16.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return out;
    }
    // The length may change here: U+0130 takes two bytes and lowers to "i" with a combining dot,
    // three bytes.
    icu::UnicodeString value = fromUTF8(text);
    value.toLower(icu::Locale::getRoot());
    return toUTF8(value);
}

std::string canonical(std::string_view text)
{
    return toUTF8(normalized(text));
}

// Compares the UTF-8 forms, not ICU's strings: by UTF-16 units U+1F600, which starts with D83D,
// would sort before U+FF01.
bool canonicalLess(std::string_view a, std::string_view b)
{
    // UTF-8 byte order is code point order.
    return canonical(a) < canonical(b);
}

bool canonicallyEqual(std::string_view a, std::string_view b)
{
    // Equal bytes need no normalization. Different ill-formed bytes can also compare equal, as
    // both are read as U+FFFD.
    return a == b || normalized(a) == normalized(b);
}

std::string trimmedWhitespaceAndNewlines(std::string_view text)
{
    return trimmed(text, isWhitespaceOrNewline);
}

std::string trimmedSpacesAndTabs(std::string_view text)
{
    return trimmed(text, isSpaceOrTab);
}

bool hasCharacterPrefix(std::string_view text, std::string_view prefix)
{
    const icu::UnicodeString t = normalized(text);
    const icu::UnicodeString p = normalized(prefix);
    // "x" followed by U+0301 has no composed form, so it starts with "x" by units, but offset 1
    // lies inside the character and the prefix is refused.
    return t.startsWith(p) && isCharacterBoundary(t, p.length());
}

bool hasCharacterSuffix(std::string_view text, std::string_view suffix)
{
    const icu::UnicodeString t = normalized(text);
    const icu::UnicodeString s = normalized(suffix);
    return t.endsWith(s) && isCharacterBoundary(t, t.length() - s.length());
}

std::optional<char32_t> scalarBeforeCharacterSuffix(std::string_view text, std::string_view suffix)
{
    const icu::UnicodeString t = normalized(text);
    const icu::UnicodeString s = normalized(suffix);
    const int32_t split = t.length() - s.length();
    // A split of 0 means the suffix is the whole text and nothing precedes it.
    if (!t.endsWith(s) || split <= 0 || !isCharacterBoundary(t, split)) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Fallback without an iterator: the last code point before the suffix, which may be a
    // combining mark and not the start of its character.
    int32_t start = t.moveIndex32(split, -1);
    if (U_SUCCESS(status) && characters) {
        characters->setText(t);
        // Goes back to the start of the character: for "x", U+0301 and ".a" with the suffix ".a",
        // split is 2, this gives 0 and the result is "x".
        const int32_t previous = characters->preceding(split);
        if (previous != icu::BreakIterator::DONE) {
            start = previous;
        }
    }
    return static_cast<char32_t>(t.char32At(start));
}

std::string cutAtCharacter(std::string_view text, std::size_t maxBytes)
{
    std::string valid = validUTF8(text);
    if (valid.size() <= maxBytes) {
        return valid;
    }
    static constexpr std::string_view marker = "\u2026";
    // Not even the marker fits, so the result is empty.
    if (maxBytes < marker.size()) {
        return {};
    }
    // The marker takes 3 bytes in UTF-8, so a limit of 12 leaves 9 for text.
    const std::size_t budget = maxBytes - marker.size();
    // The boundaries up to the budget depend only on what is near them: a
    // window a little past the budget is enough, whatever the text's length.
    std::size_t windowEnd = std::min(valid.size(), budget + 64);
    // Moves the end off trailing bytes, so that the window does not finish with half a sequence.
    while (windowEnd < valid.size() && (static_cast<unsigned char>(valid[windowEnd]) & 0xC0) == 0x80) {
        ++windowEnd;
    }
    const icu::UnicodeString window = fromUTF8(std::string_view(valid).substr(0, windowEnd));
    std::size_t keep = 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status) && characters) {
        characters->setText(window);
        std::size_t bytes = 0;
        int32_t previous = 0;
        for (int32_t boundary = characters->next(); boundary != icu::BreakIterator::DONE;
             boundary = characters->next()) {
            // The window is well-formed, so converting a character back gives its original byte
            // count and the sum is an offset into valid. With a budget of 9 and characters of 3
            // bytes, the fourth makes 12 and ends the loop with keep at 9.
            bytes += toUTF8(window.tempSubStringBetween(previous, boundary)).size();
            if (bytes > budget) {
                break;
            }
            keep = bytes;
            previous = boundary;
        }
    }
    // keep is still 0 when the first character exceeds the budget or there is no iterator; the
    // result is then the marker alone.
    valid.resize(keep);
    valid += marker;
    return valid;
}

bool isAlphabetic(char32_t scalar)
{
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_ALPHABETIC) != 0;
}

bool hasNumericValue(char32_t scalar)
{
    // Wider than decimal digits: fractions such as U+00BD have a numeric type too.
    return u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

}  // namespace quorvane::text
