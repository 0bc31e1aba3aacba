#include "QuorvaneCore/Infrastructure/BuildText.hpp"

#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace quorvane::text {

namespace {

// Bytes read past the cap: enough for the character after the cut to
// decide whether the cut falls between two characters.
constexpr std::size_t kLookAhead = 32;

// The last character boundary of the valid UTF-8 text at or before limit;
// before limit when beforeEnd and limit is the text's end (what follows
// the text is not known, so its last character may be incomplete).
std::size_t boundaryAtOrBefore(std::string_view text, std::size_t limit, bool beforeEnd)
{
    limit = std::min(limit, text.size());
    // A scalar boundary first: the break rules read an offset inside a
    // scalar as that scalar's start and look before it.
    while (limit > 0 && limit < text.size() && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) {
        --limit;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::size_t at = 0;
    if (U_SUCCESS(status) && characters) {
        characters->setText(utext, status);
        if (U_SUCCESS(status)) {
            const auto offset = static_cast<int32_t>(limit);
            const bool onBoundary = !(beforeEnd && limit == text.size()) && characters->isBoundary(offset) != 0;
            const int32_t found = onBoundary ? offset : characters->preceding(offset);
            at = found == icu::BreakIterator::DONE ? 0 : static_cast<std::size_t>(found);
        }
    } else {
        // No break rules: whole scalars at least.
        at = limit;
    }
    utext_close(utext);
    return std::min(at, limit);
}

std::string cut(std::string_view valid, std::size_t maxBytes, bool moreFollows)
{
    const std::size_t room = maxBytes > kCutMark.size() ? maxBytes - kCutMark.size() : 0;
    std::string out(valid.substr(0, boundaryAtOrBefore(valid, room, moreFollows)));
    out += kCutMark;
    return out;
}

}  // namespace

std::size_t directionalFormattingAt(std::string_view text, std::size_t at)
{
    // E2 80 AA..AE and E2 81 A6..A9.
    if (at + 2 >= text.size() || static_cast<unsigned char>(text[at]) != 0xE2) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if ((second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9)) {
        return 3;
    }
    return 0;
}

bool isDirectionalFormatting(char32_t scalar)
{
    return (scalar >= 0x202A && scalar <= 0x202E) || (scalar >= 0x2066 && scalar <= 0x2069);
}

bool hasDirectionalFormatting(std::string_view text)
{
    for (std::size_t i = text.find('\xE2'); i != std::string_view::npos; i = text.find('\xE2', i + 1)) {
        if (directionalFormattingAt(text, i) != 0) {
            return true;
        }
    }
    return false;
}

std::string withoutDirectionalFormatting(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t i = text.find('\xE2'); i != std::string_view::npos; i = text.find('\xE2', i + 1)) {
        if (const std::size_t length = directionalFormattingAt(text, i); length != 0) {
            out.append(text.substr(from, i - from));
            from = i + length;
            i += length - 1;
        }
    }
    out.append(text.substr(from));
    return out;
}

std::string escapedDirectionalFormatting(std::string_view jsonText)
{
    if (!hasDirectionalFormatting(jsonText)) {
        return std::string(jsonText);
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(jsonText.size() + 16);
    std::size_t from = 0;
    for (std::size_t i = jsonText.find('\xE2'); i != std::string_view::npos; i = jsonText.find('\xE2', i + 1)) {
        if (directionalFormattingAt(jsonText, i) == 0) {
            continue;
        }
        // E2 8x yy is U+2000 + (x - 0) * 64 + (yy - 0x80).
        const unsigned scalar = 0x2000 + ((static_cast<unsigned char>(jsonText[i + 1]) & 0x3F) << 6) +
                                (static_cast<unsigned char>(jsonText[i + 2]) & 0x3F);
        out.append(jsonText.substr(from, i - from));
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += hex[(scalar >> shift) & 0xF];
        }
        from = i + 3;
        i += 2;
    }
    out.append(jsonText.substr(from));
    return out;
}

std::string cutToLength(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    const std::string_view head = text.substr(0, maxBytes + kLookAhead);
    return cut(head, maxBytes, head.size() < text.size());
}

std::string buildText(std::string_view bytes, std::size_t maxBytes)
{
    // A text far longer than the cap is read no further than the cut needs.
    const bool longer = bytes.size() > maxBytes + kLookAhead;
    std::string valid = validUTF8(longer ? bytes.substr(0, maxBytes + kLookAhead) : bytes);
    if (hasDirectionalFormatting(valid)) {
        valid = withoutDirectionalFormatting(valid);
    }
    if (!longer && valid.size() <= maxBytes) {
        return valid;
    }
    return cut(valid, maxBytes, longer);
}

std::string buildPathText(const std::filesystem::path& path) { return buildText(path.native()); }

}  // namespace quorvane::text
