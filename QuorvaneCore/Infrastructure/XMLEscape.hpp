#pragma once
// Escaping of text placed inside generated XML (property-list patches,
// privacy manifests): the five XML special characters become entities.

#include "QuorvaneCore/Infrastructure/BuildText.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::text {

// "&" "<" ">" "\"" "'" as "&amp;" "&lt;" "&gt;" "&quot;" "&apos;"; the
// directional embeddings, overrides and isolates are left out; every other
// byte is copied.
inline std::string xmlEscaped(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (const std::size_t length = directionalFormattingAt(value, i); length != 0) {
            i += length - 1;
            continue;
        }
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
