#pragma once
// Unicode helpers over UTF-8 text (ICU underneath): locale-independent case
// mapping, canonical (NFC) comparison, trimming by Unicode classes, and
// prefix and suffix tests that respect character (grapheme) boundaries.
// Ill-formed UTF-8 is read with U+FFFD in place of the bad bytes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::text {

// The bytes as UTF-8 text: valid text unchanged, each ill-formed sequence
// (its maximal well-formed prefix, or one stray byte) replaced by U+FFFD.
// Texts read from a build (property-list strings, file names) pass through
// here where they are read, so every output can encode them.
std::string validUTF8(std::string_view bytes);
void appendValidUTF8(std::string& out, std::string_view bytes);
bool isValidUTF8(std::string_view bytes);
// A path (or one of its components) as text: its bytes made valid UTF-8.
std::string pathText(const std::filesystem::path& path);

// Full Unicode lower-casing with the root locale (no Turkish or other
// locale rules).
std::string lowercased(std::string_view text);

// The NFC form of the text.
std::string canonical(std::string_view text);

// Orders by the Unicode scalar values of the NFC forms: upper-case ASCII
// before lower-case, no locale.
bool canonicalLess(std::string_view a, std::string_view b);
bool canonicallyEqual(std::string_view a, std::string_view b);

// Trims white space and line breaks: the separators (Zs, Zl, Zp), U+0009 to
// U+000D and U+0085.
std::string trimmedWhitespaceAndNewlines(std::string_view text);
// Trims the space separators (Zs) and the tab only; line breaks stay.
std::string trimmedSpacesAndTabs(std::string_view text);

// Prefix and suffix tests by characters: canonically equivalent texts
// match, and the split must fall between two characters. Every text has
// the empty prefix and suffix.
bool hasCharacterPrefix(std::string_view text, std::string_view prefix);
bool hasCharacterSuffix(std::string_view text, std::string_view suffix);

// When text ends with suffix (as hasCharacterSuffix) and a character
// precedes it, the first scalar of that character. Nothing otherwise.
std::optional<char32_t> scalarBeforeCharacterSuffix(std::string_view text, std::string_view suffix);

// The text (made valid UTF-8) in at most maxBytes bytes: unchanged when it
// fits, else cut at a character boundary with "…" appended, the marker
// counted in the limit. For texts from outside that are only shown.
std::string cutAtCharacter(std::string_view text, std::size_t maxBytes);

// Unicode properties of one scalar.
bool isAlphabetic(char32_t scalar);
bool hasNumericValue(char32_t scalar);

}  // namespace quorvane::text
