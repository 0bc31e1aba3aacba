#pragma once
// Text from a scanned build, a saved result, the history or a feed as the
// app shows it. Views show it as plain text (never markup); here it gets
// the command line's rules:
//
// - nameLine: a name or a title (an app, a framework, a host, an issue, a
//   gate) is one line: line breaks, tabs and other control characters
//   become blanks, as in the command line's output, so a crafted name
//   cannot make a line of its own ("# Verdict: READY") under it. It is
//   shown up to maxNameBytes (far beyond any real name or title; a title
//   quoting two texts of a build at their cap is not): a longer one is cut
//   at a character boundary and ends with "…". The whole text stays in the
//   reports and the copied JSON.
// - It leaves out the directional embeddings, overrides and isolates
//   (U+202A to U+202E, U+2066 to U+2069), which would turn a name around
//   on screen. (Texts of a build and of saved results are read without
//   them; this holds for every other source too.)

#include <QString>
#include <cstddef>
#include <string_view>

namespace quorvane::app {

inline constexpr std::size_t maxNameBytes = 512;

QString nameLine(std::string_view text);
QString nameLine(const QString& text);

// A text shown on one line under the same rules, at its whole length: for a
// summary or a detail the view cuts to a length of its own (and offers to
// copy whole).
QString plainLine(std::string_view text);

}  // namespace quorvane::app
