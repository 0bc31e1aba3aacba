#pragma once
// Text from a scanned build, a saved result, the history or a feed as the
// app shows it. Views show it as plain text (never markup); here it gets
// the command line's rules:
//
// - nameLine: a name or a title (an app, a framework, a host, an issue, a
//   gate) is one line: line breaks, tabs and other control characters
//   become blanks, as in the command line's output, so a crafted name
//   cannot make a line of its own ("# Verdict: READY") under it.
// - Both leave out the directional embeddings, overrides and isolates
//   (U+202A to U+202E, U+2066 to U+2069), which would turn a name around
//   on screen.

#include <QString>
#include <string_view>

namespace quorvane::app {

QString nameLine(std::string_view text);
QString nameLine(const QString& text);
// Text of several lines (a description, a message): lines kept.
QString shownText(std::string_view text);

}  // namespace quorvane::app
