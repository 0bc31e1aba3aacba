#pragma once
// Escaping of text placed inside generated XML (property-list patches,
// privacy manifests): the five XML special characters become entities.

#include <string>
#include <string_view>

namespace quorvane::text {

// "&" "<" ">" "\"" "'" as "&amp;" "&lt;" "&gt;" "&quot;" "&apos;"; every
// other byte is copied.
inline std::string xmlEscaped(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace quorvane::text
