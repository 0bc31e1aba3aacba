#pragma once
// Shortening a text in its middle so that it fits a number of wrapped
// lines: the beginning and the end (a file's extension) stay visible.

#include <QFont>
#include <QString>

namespace quorvane::app::results {

// The number of lines text takes when wrapped (at word boundaries, or
// anywhere when a word is too long) within width.
int wrappedLineCount(const QString& text, const QFont& font, double width);

// text itself when it fits maxLines lines of width; otherwise the longest
// form "beginning…end" that fits, cut between characters (never inside
// one), with the end at most one character shorter than the beginning.
QString middleTruncated(const QString& text, const QFont& font, double width, int maxLines);

}  // namespace quorvane::app::results
