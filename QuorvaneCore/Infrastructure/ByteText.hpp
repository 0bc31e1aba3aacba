#pragma once
// Byte-exact search and replacement for long texts taken from a build (the
// text of a binary runs to tens of MiB, a log line or an Info.plist string
// to several). Each call costs time linear in the text whatever the text
// holds: std::string_view::find stops at every byte that equals the
// needle's first one, so a text made of that byte costs a call per byte, and
// erasing matches in place shifts the rest of the text at every match.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::bytes {

// Position of the first match of needle at or after from; npos when none.
// An empty needle matches at from (when from is inside the text or at its end).
std::size_t find(std::string_view text, std::string_view needle, std::size_t from = 0);

// Whether needle occurs in text; true for an empty needle.
bool contains(std::string_view text, std::string_view needle);

// The text with every match of what, left to right and without overlap,
// replaced by with (one pass: what the replacements form is not looked at
// again). An empty what changes nothing.
std::string replacingAll(std::string_view text, std::string_view what, std::string_view with);

}  // namespace quorvane::bytes
