#pragma once
// Symbols drawn in code. Status symbols: a shape (filled or outlined
// circle, triangle, octagon) with a glyph knocked out of it or stroked in
// it, and bare arrows with a shaft; the icon set has no single-colour circle
// badges, and these are the symbols status badges and rows show most.
// Figures: the symbols the icon set has no icon of the same meaning for (a
// gear, a hammer, a moon, a leaf, a storefront, an app square, a plain
// document, a key …), drawn on a 24-unit grid.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace quorvane::design {

// Every drawn symbol's name.
QStringList drawnSymbolNames();

// Whether symbol is one of the drawn symbols.
bool isDrawnSymbol(const QString& symbol);

// The symbol in color, in a square image of pixelSize; null when it is
// not a drawn symbol.
QImage renderDrawnSymbol(const QString& symbol, const QColor& color, int pixelSize);

}  // namespace quorvane::design
