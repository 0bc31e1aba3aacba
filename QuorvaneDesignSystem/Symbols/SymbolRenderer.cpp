/*
 * Turns a symbol name, colour and pixel size into a cached image. render() looks in the cache
 * first, then asks for a code-drawn image, then has iconFile() find an SVG that tintSvg()
 * recolours, and ends at renderFallback() if no step gave an image. The mutex guards only the
 * cache, so it is not held while files are read or images painted.
 */
#include "QuorvaneDesignSystem/Symbols/SymbolRenderer.hpp"

#include <QFileInfo>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "QuorvaneDesignSystem/Symbols/DrawnSymbols.hpp"
#include "QuorvaneDesignSystem/Symbols/SymbolTable.hpp"

namespace quorvane::design {

namespace {
// Searched in this order, so a name present in both actions and apps resolves to the actions file.
const QStringList categories = {QStringLiteral("actions"),    QStringLiteral("status"),
                                QStringLiteral("emblems"),    QStringLiteral("places"),
                                QStringLiteral("devices"),    QStringLiteral("mimetypes"),
                                QStringLiteral("preferences"), QStringLiteral("applets"),
                                QStringLiteral("apps"),       QStringLiteral("categories")};

// Small, single-colour sizes first: the larger sizes of the set are
// full-colour artwork that does not tint.
QList<int> sizesFor(int pixelSize)
{
    // Each branch lists the same four sizes, so pixelSize changes which file is preferred but not
    // whether one is found. At 20 the order starts with 22, and 16 is the last resort.
    if (pixelSize <= 18) {
        return {16, 22, 24, 32};
    }
    if (pixelSize <= 26) {
        return {22, 24, 32, 16};
    }
    return {32, 22, 24, 16};
}
}  // namespace

SymbolRenderer::SymbolRenderer(QStringList iconRoots) : roots_(std::move(iconRoots)) {}

QStringList SymbolRenderer::defaultIconRoots()
{
    QStringList roots;
    const QByteArray overridden = qgetenv("QUORVANE_ICON_ROOT");
    if (!overridden.isEmpty()) {
        roots << QString::fromLocal8Bit(overridden);
    }
    // Stays in the list behind the override, so an icon absent from the override folder is still
    // looked up here.
    roots << QStringLiteral("/usr/share/icons/breeze");
    return roots;
}

QString SymbolRenderer::iconFile(const QString& symbol, int pixelSize) const
{
    const QByteArray name = symbol.toUtf8();
    const SymbolEntry* entry = findSymbol(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
    if (!entry) {
        return {};
    }
    // The loop nesting sets the priority: icon name, then root, then size, then category. The
    // first name in any root at any size therefore beats the second name at the ideal size.
    for (std::string_view icon : entry->icons) {
        const QString file = QString::fromUtf8(icon.data(), static_cast<qsizetype>(icon.size())) + QStringLiteral(".svg");
        for (const QString& root : roots_) {
            for (int size : sizesFor(pixelSize)) {
                for (const QString& category : categories) {
                    const QString path = QStringLiteral("%1/%2/%3/%4").arg(root, category, QString::number(size), file);
                    if (QFileInfo(path).isFile()) {
                        return path;
                    }
                }
            }
        }
    }
    return {};
}

bool SymbolRenderer::hasIcon(const QString& symbol) const
{
    // The size passed here does not affect the answer, since every size leads to the same set of
    // candidate files.
    return isDrawnSymbol(symbol) || !iconFile(symbol, 16).isEmpty();
}

QByteArray SymbolRenderer::tintSvg(const QByteArray& svg, const QColor& color)
{
    QString text = QString::fromUtf8(svg);
    const QString hex = color.name(QColor::HexRgb);
    static const QRegularExpression styleColor(QStringLiteral("(\\.ColorScheme-[A-Za-z]+\\s*\\{[^}]*?color\\s*:\\s*)#[0-9A-Fa-f]{3,8}"));
    // The hex starts with #, which keeps its digits from being read as part of the \1 reference.
    text.replace(styleColor, QStringLiteral("\\1") + hex);
    // Without the style sheet currentColor is black: give it the tint too.
    static const QRegularExpression currentColor(QStringLiteral("currentColor"));
    text.replace(currentColor, hex);
    // A few icons paint with colours of their own: one colour for all, but
    // white knock-outs stay white.
    static const QRegularExpression paint(QStringLiteral("((?:fill|stroke)(?:=\"|\\s*:\\s*))#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})\\b"));
    QString result;
    qsizetype last = 0;
    // Copies the text between matches unchanged and rewrites only the colour. With a red tint,
    // fill="#FFF" becomes fill="#ffffff" and fill="#232629" becomes fill="#ff0000", while
    // fill="none" does not match and stays unpainted.
    for (auto it = paint.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString value = match.captured(2).toLower();
        result += text.mid(last, match.capturedStart() - last);
        result += match.captured(1);
        result += (value == QLatin1String("fff") || value == QLatin1String("ffffff")) ? QStringLiteral("#ffffff") : hex;
        last = match.capturedEnd();
    }
    result += text.mid(last);
    return result.toUtf8();
}

QImage SymbolRenderer::renderFallback(const QColor& color, int pixelSize)
{
    // A rounded square outline with a dot: reads as "a symbol" without
    // pretending to be one.
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = pixelSize;
    // Keeps the outline at least one pixel wide: 8 / 12 would give 0.67, while 16 gives 1.33.
    const double line = std::max(1.0, s / 12.0);
    QPen pen(color, line);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF frame(s * 0.14, s * 0.14, s * 0.72, s * 0.72);
    painter.drawRoundedRect(frame, s * 0.18, s * 0.18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(s / 2, s / 2), s * 0.11, s * 0.11);
    return image;
}

QImage SymbolRenderer::render(const QString& symbol, const QColor& color, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 4, 1024);
    // Built after clamping, so sizes 0 and 4 share one entry. HexArgb keeps the same colour at two
    // opacities apart.
    const QString key = QStringLiteral("%1|%2|%3").arg(symbol, color.name(QColor::HexArgb)).arg(pixelSize);
    {
        QMutexLocker lock(&mutex_);
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd()) {
            return *it;
        }
    }
    QImage image = renderDrawnSymbol(symbol, color, pixelSize);
    const QString path = image.isNull() ? iconFile(symbol, pixelSize) : QString();
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        // The tint carries no alpha, because the opacity is applied once, by the painter below.
        QSvgRenderer svg(tintSvg(file.readAll(), QColor(color.red(), color.green(), color.blue())));
        if (svg.isValid()) {
            image = QImage(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setOpacity(color.alphaF());
            svg.setAspectRatioMode(Qt::KeepAspectRatio);
            svg.render(&painter, QRectF(0, 0, pixelSize, pixelSize));
        }
    }
    // Reached with a null image when no file was found, it did not open or its SVG was invalid.
    if (image.isNull()) {
        image = renderFallback(color, pixelSize);
    }
    QMutexLocker lock(&mutex_);
    // Two threads that missed the same key both render it, and the later insert replaces an equal
    // image. Fallback glyphs are cached too.
    cache_.insert(key, image);
    return image;
}

SymbolRenderer& SymbolRenderer::shared()
{
    // Built on the first call, so the environment variable is read once for this instance.
    static SymbolRenderer renderer;
    return renderer;
}

}  // namespace quorvane::design
