/*
 * Measures wrapped text with a real text layout and uses that measure in a binary search for the
 * longest middle-shortened form that fits.
 */
#include "Quorvane/Results/TextFitting.hpp"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <vector>

namespace quorvane::app::results {

int wrappedLineCount(const QString& text, const QFont& font, double width)
{
    if (text.isEmpty()) {
        return 1;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line breaks, so it must be set before the next createLine()
        // continues from there.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

QString middleTruncated(const QString& text, const QFont& font, double width, int maxLines)
{
    if (width <= 0 || maxLines <= 0 || wrappedLineCount(text, font, width) <= maxLines) {
        return text;
    }
    // Character boundaries, so a cut never splits a character.
    std::vector<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype position = 0; position >= 0 && position < text.size(); position = finder.toNextBoundary()) {
        bounds.push_back(position);
    }
    // The closing bound gives n characters n + 1 entries, so bounds[characters] is valid when no
    // tail is kept.
    bounds.push_back(text.size());
    const auto characters = static_cast<qsizetype>(bounds.size()) - 1;
    const auto shortened = [&](qsizetype kept) {
        // An odd count favours the beginning: 5 kept characters split into 3 at the head and 2 at
        // the tail.
        const qsizetype tail = kept / 2;
        const qsizetype head = kept - tail;
        return text.left(bounds[static_cast<std::size_t>(head)]) + QChar(0x2026) +
               text.mid(bounds[static_cast<std::size_t>(characters - tail)]);
    };
    // The most characters kept that still fit.
    qsizetype low = 0;
    qsizetype high = characters - 1;
    while (low < high) {
        // Rounds up so the search always advances: with low 3 and high 4 it tests 4, where
        // rounding down would test 3 forever. Zero kept characters is never tested, so a lone
        // ellipsis is the last resort.
        const qsizetype middle = (low + high + 1) / 2;
        if (wrappedLineCount(shortened(middle), font, width) <= maxLines) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return shortened(low);
}

}  // namespace quorvane::app::results
