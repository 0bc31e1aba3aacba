#pragma once
// Inline Markdown escaping for texts taken from a scanned build (framework
// and file names, checker messages) before they go into generated Markdown,
// so a crafted name cannot add links, images, HTML or code spans.

#include <string>
#include <string_view>

namespace quorvane::text {

// "\" "`" "[" "]" "<" ">" get a backslash in front; line breaks become
// blanks. Emphasis characters are left alone: names keep their underscores
// and at worst render in italics.
inline std::string markdownInlineEscaped(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '\\':
        case '`':
        case '[':
        case ']':
        case '<':
        case '>':
            out += '\\';
            out += c;
            break;
        case '\n':
        case '\r':
            out += ' ';
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

}  // namespace quorvane::text
