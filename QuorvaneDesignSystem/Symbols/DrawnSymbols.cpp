#include "QuorvaneDesignSystem/Symbols/DrawnSymbols.hpp"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <optional>

namespace quorvane::design {

namespace {
enum class Shape { none, circle, circleFill, triangleFill, octagonFill };
enum class Glyph { check, xmark, exclamation, info, question, plus, minus, equal, arrowUp, arrowDown, arrowRight,
                   arrowUpRight, arrowDownRight, play, stop };

struct Drawn {
    const char* symbol;
    Shape shape;
    Glyph glyph;
};

constexpr auto drawn = std::to_array<Drawn>({
    {"checkmark", Shape::none, Glyph::check},
    {"xmark", Shape::none, Glyph::xmark},
    {"checkmark.circle", Shape::circle, Glyph::check},
    {"checkmark.circle.fill", Shape::circleFill, Glyph::check},
    {"xmark.circle.fill", Shape::circleFill, Glyph::xmark},
    {"xmark.octagon.fill", Shape::octagonFill, Glyph::xmark},
    {"exclamationmark.triangle", Shape::triangleFill, Glyph::exclamation},
    {"exclamationmark.triangle.fill", Shape::triangleFill, Glyph::exclamation},
    {"exclamationmark.circle.fill", Shape::circleFill, Glyph::exclamation},
    {"exclamationmark.octagon.fill", Shape::octagonFill, Glyph::exclamation},
    {"info.circle", Shape::circle, Glyph::info},
    {"info.circle.fill", Shape::circleFill, Glyph::info},
    {"questionmark.circle", Shape::circle, Glyph::question},
    {"questionmark.circle.fill", Shape::circleFill, Glyph::question},
    {"plus.circle.fill", Shape::circleFill, Glyph::plus},
    {"minus.circle.fill", Shape::circleFill, Glyph::minus},
    {"equal.circle.fill", Shape::circleFill, Glyph::equal},
    {"arrow.up.circle.fill", Shape::circleFill, Glyph::arrowUp},
    {"arrow.down.circle.fill", Shape::circleFill, Glyph::arrowDown},
    {"arrow.right.circle.fill", Shape::circleFill, Glyph::arrowRight},
    {"arrow.up.right.circle.fill", Shape::circleFill, Glyph::arrowUpRight},
    {"arrow.down.right.circle.fill", Shape::circleFill, Glyph::arrowDownRight},
    {"arrow.right.circle", Shape::circle, Glyph::arrowRight},
    {"play.circle.fill", Shape::circleFill, Glyph::play},
    {"stop.circle", Shape::circle, Glyph::stop},
});

std::optional<Drawn> find(const QString& symbol)
{
    for (const Drawn& entry : drawn) {
        if (symbol == QLatin1String(entry.symbol)) {
            return entry;
        }
    }
    return std::nullopt;
}

// The glyph in the unit square, centred on (0.5, 0.5); strokes plus dots
// and filled parts.
struct GlyphPaths {
    QPainterPath strokes;
    QPainterPath fills;
};

GlyphPaths glyphPaths(Glyph glyph, double dot)
{
    GlyphPaths paths;
    QPainterPath& p = paths.strokes;
    auto arrowHead = [&](QPointF tip, QPointF a, QPointF b) {
        p.moveTo(a);
        p.lineTo(tip);
        p.lineTo(b);
    };
    switch (glyph) {
    case Glyph::check:
        p.moveTo(0.3, 0.52);
        p.lineTo(0.44, 0.66);
        p.lineTo(0.7, 0.36);
        break;
    case Glyph::xmark:
        p.moveTo(0.35, 0.35);
        p.lineTo(0.65, 0.65);
        p.moveTo(0.65, 0.35);
        p.lineTo(0.35, 0.65);
        break;
    case Glyph::exclamation:
        p.moveTo(0.5, 0.28);
        p.lineTo(0.5, 0.55);
        paths.fills.addEllipse(QPointF(0.5, 0.71), dot, dot);
        break;
    case Glyph::info:
        paths.fills.addEllipse(QPointF(0.5, 0.3), dot, dot);
        p.moveTo(0.5, 0.45);
        p.lineTo(0.5, 0.72);
        break;
    case Glyph::question:
        p.moveTo(0.38, 0.39);
        p.cubicTo(0.38, 0.22, 0.63, 0.22, 0.63, 0.38);
        p.cubicTo(0.63, 0.5, 0.5, 0.48, 0.5, 0.58);
        paths.fills.addEllipse(QPointF(0.5, 0.72), dot, dot);
        break;
    case Glyph::plus:
        p.moveTo(0.3, 0.5);
        p.lineTo(0.7, 0.5);
        p.moveTo(0.5, 0.3);
        p.lineTo(0.5, 0.7);
        break;
    case Glyph::minus:
        p.moveTo(0.3, 0.5);
        p.lineTo(0.7, 0.5);
        break;
    case Glyph::equal:
        p.moveTo(0.32, 0.42);
        p.lineTo(0.68, 0.42);
        p.moveTo(0.32, 0.58);
        p.lineTo(0.68, 0.58);
        break;
    case Glyph::arrowUp:
        p.moveTo(0.5, 0.7);
        p.lineTo(0.5, 0.3);
        arrowHead({0.5, 0.3}, {0.34, 0.46}, {0.66, 0.46});
        break;
    case Glyph::arrowDown:
        p.moveTo(0.5, 0.3);
        p.lineTo(0.5, 0.7);
        arrowHead({0.5, 0.7}, {0.34, 0.54}, {0.66, 0.54});
        break;
    case Glyph::arrowRight:
        p.moveTo(0.3, 0.5);
        p.lineTo(0.7, 0.5);
        arrowHead({0.7, 0.5}, {0.54, 0.34}, {0.54, 0.66});
        break;
    case Glyph::arrowUpRight:
        p.moveTo(0.34, 0.66);
        p.lineTo(0.65, 0.35);
        arrowHead({0.65, 0.35}, {0.42, 0.35}, {0.65, 0.58});
        break;
    case Glyph::arrowDownRight:
        p.moveTo(0.34, 0.34);
        p.lineTo(0.65, 0.65);
        arrowHead({0.65, 0.65}, {0.42, 0.65}, {0.65, 0.42});
        break;
    case Glyph::play:
        paths.fills.moveTo(0.41, 0.31);
        paths.fills.lineTo(0.41, 0.69);
        paths.fills.lineTo(0.71, 0.5);
        paths.fills.closeSubpath();
        break;
    case Glyph::stop:
        paths.fills.addRoundedRect(QRectF(0.36, 0.36, 0.28, 0.28), 0.04, 0.04);
        break;
    }
    return paths;
}

QPainterPath shapePath(Shape shape)
{
    QPainterPath path;
    switch (shape) {
    case Shape::none:
        break;
    case Shape::circle:
    case Shape::circleFill:
        path.addEllipse(QPointF(0.5, 0.5), 0.46, 0.46);
        break;
    case Shape::triangleFill: {
        // A triangle with softened corners.
        QPainterPath triangle;
        triangle.moveTo(0.5, 0.06);
        triangle.lineTo(0.96, 0.9);
        triangle.lineTo(0.04, 0.9);
        triangle.closeSubpath();
        QPainterPathStroker rounder;
        rounder.setWidth(0.08);
        rounder.setJoinStyle(Qt::RoundJoin);
        path = triangle.united(rounder.createStroke(triangle)).simplified();
        break;
    }
    case Shape::octagonFill: {
        const double a = 0.04;
        const double b = 0.31;
        path.moveTo(b, a);
        path.lineTo(1 - b, a);
        path.lineTo(1 - a, b);
        path.lineTo(1 - a, 1 - b);
        path.lineTo(1 - b, 1 - a);
        path.lineTo(b, 1 - a);
        path.lineTo(a, 1 - b);
        path.lineTo(a, b);
        path.closeSubpath();
        break;
    }
    }
    return path;
}
}  // namespace

QStringList drawnSymbolNames()
{
    QStringList names;
    for (const Drawn& entry : drawn) {
        names << QString::fromLatin1(entry.symbol);
    }
    return names;
}

bool isDrawnSymbol(const QString& symbol) { return find(symbol).has_value(); }

QImage renderDrawnSymbol(const QString& symbol, const QColor& color, int pixelSize)
{
    const auto entry = find(symbol);
    if (!entry) {
        return {};
    }
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelSize, pixelSize);

    const bool filled = entry->shape == Shape::circleFill || entry->shape == Shape::triangleFill ||
                        entry->shape == Shape::octagonFill;
    // Lines a little heavier at small sizes so they stay crisp.
    const double line = entry->shape == Shape::none ? 0.11 : std::max(0.085, 1.5 / pixelSize);
    const double dot = line * 0.62;
    GlyphPaths glyph = glyphPaths(entry->glyph, dot);
    if (entry->shape == Shape::triangleFill) {
        // The triangle's mass sits low: the glyph follows it.
        glyph.strokes.translate(0, 0.1);
        glyph.fills.translate(0, 0.1);
        glyph.strokes = QTransform::fromTranslate(0.5, 0.6).scale(0.85, 0.85).translate(-0.5, -0.6).map(glyph.strokes);
        glyph.fills = QTransform::fromTranslate(0.5, 0.6).scale(0.85, 0.85).translate(-0.5, -0.6).map(glyph.fills);
    } else if (entry->shape == Shape::none) {
        // A bare glyph takes the whole square.
        const QTransform grow = QTransform::fromTranslate(0.5, 0.5).scale(1.5, 1.5).translate(-0.5, -0.5);
        glyph.strokes = grow.map(glyph.strokes);
        glyph.fills = grow.map(glyph.fills);
    }
    QPen pen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPainterPath shape = shapePath(entry->shape);

    if (filled) {
        painter.fillPath(shape, color);
        // The glyph is cut out of the shape.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        pen.setColor(Qt::black);
        painter.strokePath(glyph.strokes, pen);
        painter.fillPath(glyph.fills, Qt::black);
    } else {
        if (entry->shape == Shape::circle) {
            QPen ring(color, std::max(0.07, 1.2 / pixelSize));
            painter.strokePath(shape, ring);
        }
        painter.strokePath(glyph.strokes, pen);
        painter.fillPath(glyph.fills, color);
    }
    return image;
}

}  // namespace quorvane::design
