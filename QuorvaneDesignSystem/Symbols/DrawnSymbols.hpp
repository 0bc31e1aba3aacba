#pragma once
// Status symbols drawn in code: a shape (filled or outlined circle,
// triangle, octagon) with a glyph knocked out of it or stroked in it. The
// icon set has no single-colour circle badges, and these are the symbols
// status badges and rows show most.

#include <QColor>
#include <QImage>
#include <QString>

namespace quorvane::design {

#include <QStringList>

// Every drawn symbol's name.
QStringList drawnSymbolNames();

// Whether symbol is one of the drawn symbols.
bool isDrawnSymbol(const QString& symbol);

// The symbol in color, in a square image of pixelSize; null when it is
// not a drawn symbol.
QImage renderDrawnSymbol(const QString& symbol, const QColor& color, int pixelSize);

}  // namespace quorvane::design
