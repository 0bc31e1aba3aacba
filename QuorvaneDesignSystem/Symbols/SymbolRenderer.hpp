#pragma once
// Draws symbols: the status symbols in code (DrawnSymbols), the others
// from the installed icon set, tinted with one colour and rendered crisp
// at the requested pixel size; the fallback glyph when nothing is found.
// Images are cached.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace quorvane::design {

class SymbolRenderer {
public:
    // iconRoots: folders of icon themes laid out as category/size/name.svg
    // (the installed icon set by default).
    explicit SymbolRenderer(QStringList iconRoots = defaultIconRoots());

    static QStringList defaultIconRoots();

    // The icon file that draws symbol at about pixelSize, or empty.
    QString iconFile(const QString& symbol, int pixelSize) const;
    // Drawn by the set or in code, not by the fallback glyph.
    bool hasIcon(const QString& symbol) const;

    // The symbol tinted with color in a square image of pixelSize, the
    // fallback glyph when it has no icon.
    QImage render(const QString& symbol, const QColor& color, int pixelSize);
    static QImage renderFallback(const QColor& color, int pixelSize);

    // The icon's SVG with every colour of its colour-scheme style and every
    // currentColor replaced by color.
    static QByteArray tintSvg(const QByteArray& svg, const QColor& color);

    // The process-wide renderer over the default icon roots.
    static SymbolRenderer& shared();

private:
    QStringList roots_;
    QMutex mutex_;
    QHash<QString, QImage> cache_;
};

}  // namespace quorvane::design
