#include "QuorvaneCore/Infrastructure/OutputText.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <array>

namespace quorvane::text {

namespace {

bool isASCIIPunctuation(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

bool isASCIILetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A bare property-list element ("<key>", "</string>", "<true/>") at the
// start of text: no attributes, nothing a renderer could act on.
std::size_t plistElementLength(std::string_view text)
{
    static constexpr std::array<std::string_view, 11> names{"key",  "string", "dict", "array", "true", "false",
                                                            "integer", "real", "date", "data", "plist"};
    std::size_t at = 1;
    if (at < text.size() && text[at] == '/') {
        ++at;
    }
    for (const auto name : names) {
        if (text.substr(at, name.size()) != name) {
            continue;
        }
        std::size_t end = at + name.size();
        if (end < text.size() && text[end] == '/' && at == 1) {
            ++end;
        }
        if (end < text.size() && text[end] == '>') {
            return end + 1;
        }
    }
    return 0;
}

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// Whether the text from at on is a run of c of at least minimum (blanks
// between them allowed when spaced) and nothing else but blanks.
bool isRunOnly(std::string_view text, std::size_t at, char c, std::size_t minimum, bool spaced)
{
    std::size_t count = 0;
    bool trailing = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] == c && !trailing) {
            ++count;
        } else if (isSpaceOrTab(text[i])) {
            trailing = trailing || !spaced;
        } else {
            return false;
        }
    }
    return count >= minimum;
}

// Where a backslash keeps the text from opening a Markdown block when it
// stands at the start of a line, or npos when it opens none. Up to three
// blanks may come before the marker. The blocks: an ATX heading ("#" to
// "######" before a blank or the end), a quote (">"), a bullet ("-", "+",
// "*" before a blank or the end), an ordered item (one to nine digits and
// "." or ")" before a blank or the end: the backslash goes before the
// punctuation, as one before a digit escapes nothing), a thematic break
// ("***", "- - -", "___"), a setext underline ("===", "--"), a code fence
// ("~~~"; backticks are escaped everywhere) and a table row ("|").
// Anything else ("1.0 (1)", "14.0", "#1", "-1", "~/path") stays as written.
std::size_t blockEscapePosition(std::string_view text)
{
    std::size_t at = 0;
    while (at < 3 && at < text.size() && text[at] == ' ') {
        ++at;
    }
    if (at >= text.size()) {
        return std::string_view::npos;
    }
    const auto blankOrEnd = [&](std::size_t i) { return i >= text.size() || isSpaceOrTab(text[i]); };
    const char c = text[at];
    switch (c) {
    case '>':
    case '|':
        return at;
    case '#': {
        std::size_t end = at;
        while (end < text.size() && text[end] == '#') {
            ++end;
        }
        return end - at <= 6 && blankOrEnd(end) ? at : std::string_view::npos;
    }
    case '-':
    case '+':
    case '*':
        if (blankOrEnd(at + 1) || isRunOnly(text, at, c, 3, true) || (c == '-' && isRunOnly(text, at, c, 2, false))) {
            return at;
        }
        return std::string_view::npos;
    case '_':
        return isRunOnly(text, at, c, 3, true) ? at : std::string_view::npos;
    case '=':
        return isRunOnly(text, at, c, 1, false) ? at : std::string_view::npos;
    case '~':
        return at + 2 < text.size() && text[at + 1] == '~' && text[at + 2] == '~' ? at : std::string_view::npos;
    default: break;
    }
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    const std::size_t digits = end - at;
    if (digits >= 1 && digits <= 9 && end < text.size() && (text[end] == '.' || text[end] == ')') &&
        blankOrEnd(end + 1)) {
        return end;
    }
    return std::string_view::npos;
}

}  // namespace

std::string plainLine(std::string_view input)
{
    const std::string valid = validUTF8(input);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto c = static_cast<unsigned char>(valid[i]);
        if (c == '\r' && i + 1 < valid.size() && valid[i + 1] == '\n') {
            // One break, one blank.
            out += ' ';
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: the C1 controls (CSI, NEL among them).
            out += ' ';
            ++i;
        } else if (c == 0xE2 && i + 2 < valid.size() && static_cast<unsigned char>(valid[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(valid[i + 2]) == 0xA8 || static_cast<unsigned char>(valid[i + 2]) == 0xA9)) {
            // The line and paragraph separators.
            out += ' ';
            i += 2;
        } else if (const std::size_t length = directionalFormattingAt(valid, i); length != 0) {
            // Embeddings, overrides and isolates: left out.
            i += length - 1;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string markdownInline(std::string_view input, bool inTableCell)
{
    const std::string line = plainLine(input);
    const std::string_view text = line;
    std::string out;
    out.reserve(text.size() + 8);
    const std::size_t blockEscape = blockEscapePosition(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // (A table cell escapes every "|" below.)
        if (i == blockEscape && !(c == '|' && inTableCell)) {
            out += '\\';
        }
        switch (c) {
        case '`': out += "\\`"; continue;
        case '\\':
            out += isASCIIPunctuation(next) ? "\\\\" : "\\";
            continue;
        case ']':
            out += ']';
            if (next == '(' || next == '[') {
                out += '\\';
            }
            continue;
        case '<':
            if (isASCIILetter(next) || next == '/' || next == '!' || next == '?') {
                if (const auto length = plistElementLength(text.substr(i))) {
                    out.append(text.substr(i, length));
                    i += length - 1;
                    continue;
                }
                out += '\\';
            }
            out += '<';
            continue;
        case '|':
            out += inTableCell ? "\\|" : "|";
            continue;
        default: out += c;
        }
    }
    return out;
}

namespace {

// Where a control string (OSC, DCS, SOS, PM, APC) that starts at from ends:
// after its BEL (OSC only), ESC \ or 8-bit ST; the end of the text when it
// is never closed.
std::size_t endOfControlString(std::string_view text, std::size_t from, bool bellEnds)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (bellEnds && c == 0x07) {
            return i + 1;
        }
        if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '\\') {
            return i + 2;
        }
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x9C) {
            return i + 2;
        }
    }
    return text.size();
}

// Where a CSI sequence whose parameters start at from ends: after its final
// byte (0x40 to 0x7E); parameters and intermediates (0x20 to 0x3F) before
// it. Anything else ends it unfinished, that byte kept.
std::size_t endOfCSI(std::string_view text, std::size_t from)
{
    std::size_t i = from;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x40 && c <= 0x7E) {
            return i + 1;
        }
        if (c < 0x20 || c > 0x3F) {
            return i;
        }
        ++i;
    }
    return i;
}

}  // namespace

std::string withoutTerminalSequences(std::string_view text)
{
    if (text.find('\x1B') == std::string_view::npos && text.find('\xC2') == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The 8-bit forms, as UTF-8: CSI U+009B, OSC U+009D, DCS U+0090,
        // SOS U+0098, PM U+009E, APC U+009F.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next == 0x9B) {
                i = endOfCSI(text, i + 2);
                continue;
            }
            if (next == 0x9D || next == 0x90 || next == 0x98 || next == 0x9E || next == 0x9F) {
                i = endOfControlString(text, i + 2, next == 0x9D);
                continue;
            }
        }
        if (c != 0x1B) {
            out += text[i++];
            continue;
        }
        if (i + 1 >= text.size()) {
            break;  // a lone ESC at the end
        }
        const char kind = text[i + 1];
        if (kind == '[') {
            i = endOfCSI(text, i + 2);
        } else if (kind == ']') {
            i = endOfControlString(text, i + 2, true);
        } else if (kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
            i = endOfControlString(text, i + 2, false);
        } else {
            // ESC, intermediates (0x20 to 0x2F), a final byte (0x30 to 0x7E).
            std::size_t j = i + 1;
            while (j < text.size() && static_cast<unsigned char>(text[j]) >= 0x20 &&
                   static_cast<unsigned char>(text[j]) <= 0x2F) {
                ++j;
            }
            if (j < text.size() && static_cast<unsigned char>(text[j]) >= 0x30 &&
                static_cast<unsigned char>(text[j]) <= 0x7E) {
                ++j;
            }
            i = j;
        }
    }
    return out;
}

}  // namespace quorvane::text
