#pragma once
// Escaping of text placed inside generated markup: XML (property-list
// patches, privacy manifests, prompts) and HTML (the reports). One rule for
// both; only the apostrophe's form differs between its users.

#include "QuorvaneCore/Infrastructure/BuildText.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::text {

// What becomes of "'": left as it is (HTML text and double-quoted
// attributes), "&#39;" (HTML anywhere) or "&apos;" (XML).
enum class Apostrophe { kept, numericEntity, namedEntity };

// "&" "<" ">" "\"" as "&amp;" "&lt;" "&gt;" "&quot;", "'" as chosen; the
// directional embeddings, overrides and isolates are left out; every other
// byte is copied.
inline std::string markupEscaped(std::string_view value, Apostrophe apostrophe)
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
        case '\'':
            switch (apostrophe) {
            case Apostrophe::kept: out += c; break;
            case Apostrophe::numericEntity: out += "&#39;"; break;
            case Apostrophe::namedEntity: out += "&apos;"; break;
            }
            break;
        default: out += c; break;
        }
    }
    return out;
}

// The five XML special characters as entities ("'" as "&apos;").
inline std::string xmlEscaped(std::string_view value) { return markupEscaped(value, Apostrophe::namedEntity); }

}  // namespace quorvane::text
