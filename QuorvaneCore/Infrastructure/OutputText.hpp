#pragma once
// Making text that came from a build or an import (names, plist values,
// checker and issue texts that quote them, log lines, saved results) safe
// where it enters an output. The outputs' own fixed texts do not go through
// here.
//
// - plainLine: one line of plain text (the text report, reviewer notes,
//   command-line output and messages): ill-formed UTF-8 becomes U+FFFD, and
//   every control character (line breaks, tab, ESC, BEL, DEL, the C1 range,
//   the line and paragraph separators) becomes one blank ("\r\n" one in
//   all), and the directional embeddings, overrides and isolates (U+202A
//   to U+202E, U+2066 to U+2069) are left out. A crafted name can neither
//   forge a line, nor send a terminal sequence, nor turn text around.
// - markdownInline: plainLine, then only what would start Markdown or HTML
//   syntax gets a backslash: a backtick, a backslash before punctuation, a
//   link or image ("](", "]["), a tag or autolink ("<" before a letter,
//   "/", "!" or "?", except the bare property-list elements such as <key>),
//   the marker of a block the text would open at the start of a line (a
//   heading, quote, list item, break, underline, fence or table row, by
//   Markdown's own rules: "1. item" becomes "1\. item", while "1.0 (1)",
//   "14.0", "#1" and "-1" open none and stay as written), and "|" inside a
//   table cell. Ordinary punctuation ("[Default]", "a > b",
//   "<key>NSCameraUsageDescription</key>") stays as written.

#include <string>
#include <string_view>

namespace quorvane::text {

std::string plainLine(std::string_view text);
std::string markdownInline(std::string_view text, bool inTableCell = false);

// Text copied from a terminal or a CI page without its terminal sequences:
// colours and cursor moves (ESC [ … final byte, and the 8-bit CSI), titles
// and links (ESC ] … BEL or ESC \), device strings (ESC P, X, ^, _ … ESC \)
// and the short ESC sequences; a lone ESC goes too. The rest stays as it is.
std::string withoutTerminalSequences(std::string_view text);

}  // namespace quorvane::text
