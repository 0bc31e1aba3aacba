#pragma once
// Texts that a reader takes from a scanned build (property-list strings and
// keys, names from a binary's load commands, bundle-relative paths) before
// they enter a result, so every output and view gets them in one safe form:
//
// - valid UTF-8 (ill-formed sequences become U+FFFD, as validUTF8);
// - no explicit directional formatting: the embeddings, overrides and their
//   pop (U+202A to U+202E) and the isolates (U+2066 to U+2069) are left out,
//   so a name cannot flip itself or the text around it on screen or in a
//   report;
// - at most kMaxBuildTextBytes bytes: a longer text is cut at a character
//   (grapheme) boundary and ends with kCutMark. No real build holds a text
//   of that length (usage descriptions run to a few hundred characters,
//   host names to 253 bytes); a crafted one of megabytes would otherwise be
//   copied into every report and laid out by every view.
//
// The outputs that show texts from saved results (which may come from
// elsewhere) leave the directional formatting out again where they write
// (plainLine, markdownInline, the JSON and HTML writers).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane::text {

inline constexpr std::size_t kMaxBuildTextBytes = 4096;
// Ends a text that was cut: the horizontal ellipsis.
inline constexpr std::string_view kCutMark = "\xE2\x80\xA6";

// U+202A to U+202E and U+2066 to U+2069.
bool isDirectionalFormatting(char32_t scalar);
// The length in bytes of the one that starts at text[at], else 0.
std::size_t directionalFormattingAt(std::string_view text, std::size_t at);
// Whether the UTF-8 text holds one of them.
bool hasDirectionalFormatting(std::string_view text);
// The UTF-8 text without them.
std::string withoutDirectionalFormatting(std::string_view text);

// JSON text with each directional formatting character written as its
// escape ("\u202e"): the same document, but one that shows no turned text
// where it is printed or opened. (In JSON text they can only stand inside
// strings.)
std::string escapedDirectionalFormatting(std::string_view jsonText);

// Valid UTF-8 text of at most maxBytes bytes: unchanged when it fits, else
// cut at the last character boundary that leaves room for kCutMark, and
// the mark appended. A character longer than that room (a letter with
// thousands of combining marks) leaves the mark alone.
std::string cutToLength(std::string_view text, std::size_t maxBytes = kMaxBuildTextBytes);
// Whether cutToLength cut the text (it ends with the mark at the cap).
bool wasCut(std::string_view text, std::size_t maxBytes = kMaxBuildTextBytes);

// Bytes from a build in the form described above. Only the first maxBytes
// and a little more are looked at.
std::string buildText(std::string_view bytes, std::size_t maxBytes = kMaxBuildTextBytes);
// A name or path inside a build (or the scanned item's own name) in the
// same form.
std::string buildPathText(const std::filesystem::path& path);

}  // namespace quorvane::text
