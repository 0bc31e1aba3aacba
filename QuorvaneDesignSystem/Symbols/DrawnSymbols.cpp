/*
 * Paints symbols chosen by name into square, transparent images in one given colour. A name is
 * looked up in two constant tables: one holds figures, each with its own drawing function on a
 * 24-unit grid, the other pairs an outer shape with a glyph, both laid out in a unit square.
 * renderDrawnSymbol tries the figures first, then the pairs, and scales the painter so that the
 * chosen units fill the image. Details inside a filled area are erased from it rather than painted
 * in a second colour, so whatever lies behind the image shows through them and the order of
 * drawing matters. No state is kept between calls.
 */
#include "QuorvaneDesignSystem/Symbols/DrawnSymbols.hpp"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace quorvane::design {

namespace {
// The Fill variants are painted solid with the glyph erased from them; circle and triangle are
// drawn as outlines with the glyph in the symbol's colour, and none leaves the glyph bare.
enum class Shape { none, circle, circleFill, triangle, triangleFill, octagonFill };
enum class Glyph { check, xmark, exclamation, info, question, plus, minus, equal, arrowUp, arrowDown, arrowRight,
                   arrowUpRight, arrowDownRight, play, stop };

// One symbol made of an outer shape and a glyph. The name points to a string literal, so copies of
// an entry stay valid for the life of the program.
struct Drawn {
    const char* symbol;
    Shape shape;
    Glyph glyph;
};

// Names must be unique here and in the figures table: the first match wins, and a name in both
// would be drawn as the figure and listed twice. A new row needs no other change as long as its
// shape and glyph exist. Two names may share a drawing, as arrow.up.right and arrow.up.forward do.
constexpr auto drawn = std::to_array<Drawn>({
    {"checkmark", Shape::none, Glyph::check},
    {"xmark", Shape::none, Glyph::xmark},
    {"checkmark.circle", Shape::circle, Glyph::check},
    {"checkmark.circle.fill", Shape::circleFill, Glyph::check},
    {"xmark.circle.fill", Shape::circleFill, Glyph::xmark},
    {"xmark.octagon.fill", Shape::octagonFill, Glyph::xmark},
    {"exclamationmark.triangle", Shape::triangle, Glyph::exclamation},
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
    {"arrow.up.forward.circle.fill", Shape::circleFill, Glyph::arrowUpRight},
    // Bare arrows with a shaft: the icon set's arrows are chevrons.
    {"arrow.up", Shape::none, Glyph::arrowUp},
    {"arrow.down", Shape::none, Glyph::arrowDown},
    {"arrow.right", Shape::none, Glyph::arrowRight},
    {"arrow.up.right", Shape::none, Glyph::arrowUpRight},
    {"arrow.up.forward", Shape::none, Glyph::arrowUpRight},
    {"arrow.down.right", Shape::none, Glyph::arrowDownRight},
    {"play.circle.fill", Shape::circleFill, Glyph::play},
    {"stop.circle", Shape::circle, Glyph::stop},
});

// Compares the whole name, case included, in table order; an unknown or empty name gives nullopt.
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
    // Kept apart because the caller strokes one with a pen and fills the other. A dot in the
    // strokes would come out as a ring, and a line in the fills would have no area.
    QPainterPath strokes;
    QPainterPath fills;
};

// Builds the glyph with y growing downwards. The dot argument is a radius in the same unit, used
// by the exclamation, info and question glyphs; the caller derives it from the line width so that
// dots and lines gain weight together.
GlyphPaths glyphPaths(Glyph glyph, double dot)
{
    GlyphPaths paths;
    QPainterPath& p = paths.strokes;
    // Draws both arms as one subpath through the tip, so the pen's round join shapes the point.
    // The moveTo also detaches the head from the shaft drawn before it.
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
        // A second moveTo starts a new subpath; without it the two diagonals would be joined by a
        // line down the right side.
        p.moveTo(0.65, 0.35);
        p.lineTo(0.35, 0.65);
        break;
    case Glyph::exclamation:
        p.moveTo(0.5, 0.28);
        p.lineTo(0.5, 0.55);
        // The gap above the dot depends on the line width. At width 0.085 the round cap ends the
        // bar at 0.55 + 0.0425 = 0.5925, and a dot of radius 0.0527 starts at about 0.657. A
        // heavier line narrows the gap from both sides.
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
        // The arms run along the axes and are 0.23 long, close to the 0.226 (0.16 times the root
        // of 2) of the upright arrows, so the heads look equally large.
        arrowHead({0.65, 0.35}, {0.42, 0.35}, {0.65, 0.58});
        break;
    case Glyph::arrowDownRight:
        p.moveTo(0.34, 0.34);
        p.lineTo(0.65, 0.65);
        arrowHead({0.65, 0.65}, {0.42, 0.65}, {0.65, 0.42});
        break;
    case Glyph::play:
        // Placed by its centre of mass, not its bounds: the corners' mean x is (0.41 + 0.41 +
        // 0.71) / 3 = 0.51, while the middle of the bounds is 0.56.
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

// Gives the outline in the unit square; Shape::none gives an empty path, which paints nothing.
QPainterPath shapePath(Shape shape)
{
    QPainterPath path;
    switch (shape) {
    case Shape::none:
        break;
    case Shape::circle:
    case Shape::circleFill:
        // The radius stops short of 0.5 to leave room for the ring's pen: a ring 0.07 wide reaches
        // 0.5 + 0.46 + 0.035 = 0.995, still inside the image.
        path.addEllipse(QPointF(0.5, 0.5), 0.46, 0.46);
        break;
    case Shape::triangle:
    case Shape::triangleFill: {
        // A triangle with softened corners.
        QPainterPath triangle;
        triangle.moveTo(0.5, 0.06);
        triangle.lineTo(0.96, 0.9);
        triangle.lineTo(0.04, 0.9);
        triangle.closeSubpath();
        // The stroker's outline is a band along the edges with rounded outer corners. Joined with
        // the triangle it adds half its width, 0.04, all round, so the base corners at 0.04 and
        // 0.96 end at 0 and 1. Widening the band without moving the corners in would clip them.
        QPainterPathStroker rounder;
        rounder.setWidth(0.08);
        rounder.setJoinStyle(Qt::RoundJoin);
        path = triangle.united(rounder.createStroke(triangle)).simplified();
        break;
    }
    case Shape::octagonFill: {
        // Here a is the margin and b the start of each straight side. The straight sides are 1 - 2
        // * 0.31 = 0.38 long and the slanted ones 0.27 times the root of 2, about 0.382, so the
        // octagon is almost regular. Changing one value alone makes it uneven.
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
// ---- figures: symbols the icon set has no icon of the same meaning for,
// drawn on a 24-unit grid.

// What a figure draws with: strokes and fills in the symbol's colour, and
// cuts that take a shape out of what is already drawn.
struct Ink {
    // Held by reference, so an Ink must not outlive the painter; renderFigure makes one just for
    // the drawing call.
    QPainter& painter;
    QColor color;
    double line;  // the usual stroke width, in units

    // A width of zero or less means the usual line. An explicit width is in grid units and does
    // not get the minimum that renderFigure applies to the usual line: 1.2 units in a 16-pixel
    // image are 0.8 pixels.
    void stroke(const QPainterPath& path, double width = 0) const
    {
        painter.strokePath(path, QPen(color, width > 0 ? width : line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void fill(const QPainterPath& path) const { painter.fillPath(path, color); }
    void cutFill(const QPainterPath& path) const
    {
        // Save and restore keep the erasing mode from leaking into the next stroke or fill, which
        // would then remove ink instead of adding it.
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        // DestinationOut removes as much as the source is opaque, and its hue does not count.
        // Opaque black clears completely, where a translucent symbol colour would leave a
        // remainder.
        painter.fillPath(path, Qt::black);
        painter.restore();
    }
    void cutStroke(const QPainterPath& path, double width) const
    {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.strokePath(path, QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.restore();
    }
};

// Joins the points in order. Closing matters when the path is stroked: it draws the last side and
// gives the first corner a join instead of two caps.
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first) {
            path.moveTo(point);
            first = false;
        } else {
            path.lineTo(point);
        }
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

QPainterPath circle(double x, double y, double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    return path;
}

QPainterPath roundedSquare(double x, double y, double side, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, side, side), radius, radius);
    return path;
}

// A four-pointed star with curved sides.
QPainterPath star(double x, double y, double r)
{
    QPainterPath path;
    path.moveTo(x, y - r);
    // The control point of each side is the centre, which pulls the side inwards: halfway along it
    // lies r / 4 from the centre in x and in y, where a straight side would lie at r / 2.
    path.quadTo(x, y, x + r, y);
    path.quadTo(x, y, x, y + r);
    path.quadTo(x, y, x - r, y);
    path.quadTo(x, y, x, y - r);
    path.closeSubpath();
    return path;
}

// Takes a second circle, shifted by dx and dy, out of the first. A negative dy moves the cut up.
// The shift must be larger than the difference of the radii and smaller than their sum, or the
// result is a ring or a whole disc. In moonFigure it is about 5.7 long, so the crescent is at most
// 8.5 + 5.7 - 7 = 7.2 units thick.
QPainterPath crescent(double x, double y, double r, double dx, double dy, double cutR)
{
    return circle(x, y, r).subtracted(circle(x + dx, y + dy, cutR));
}

// The slanted corner runs from (14, 2.5) to (19, 7.5). The document figures that draw a fold start
// and end at these two points, so they must move together.
QPainterPath page()
{
    return polyline({{6, 2.5}, {14, 2.5}, {19, 7.5}, {19, 21.5}, {6, 21.5}}, true);
}

void appFigure(const Ink& ink) { ink.stroke(roundedSquare(4, 4, 16, 4.5)); }
void appFillFigure(const Ink& ink) { ink.fill(roundedSquare(3.5, 3.5, 17, 4.5)); }
void appDashedFigure(const Ink& ink)
{
    // Uses its own pen because Ink::stroke draws solid lines with round caps. The dash lengths
    // count in pen widths: with a line of 1.8 a dash is 2.88 units and a gap 2.52. Round caps
    // would lengthen each dash by a whole pen width and leave only 0.4 widths of gap.
    QPen pen(ink.color, ink.line, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern({1.6, 1.4});
    ink.painter.strokePath(roundedSquare(4, 4, 16, 4.5), pen);
}
void appBadgeFigure(const Ink& ink)
{
    ink.stroke(roundedSquare(3, 5, 16, 4.5));
    // Clears a larger disc before filling the badge, which leaves a clear gap of 4.6 - 3.2 = 1.4
    // units between badge and square. In the reverse order the badge itself would be erased.
    ink.cutFill(circle(19, 5, 4.6));
    ink.fill(circle(19, 5, 3.2));
}
void appBadgeCheckmarkFigure(const Ink& ink)
{
    ink.stroke(roundedSquare(3, 3, 15, 4.2));
    ink.cutFill(circle(18, 18, 6.2));
    ink.fill(circle(18, 18, 5));
    // Must come after the disc is filled, since the tick is cut out of it.
    ink.cutStroke(polyline({{15.6, 18.1}, {17.3, 19.8}, {20.4, 16.4}}), 1.6);
}
void docFillFigure(const Ink& ink)
{
    ink.fill(page());
    ink.cutStroke(polyline({{14, 2.5}, {14, 7.5}, {19, 7.5}}), 1.2);
}
void docTextFillFigure(const Ink& ink)
{
    // The page has to be painted first; the text lines are then erased from it.
    docFillFigure(ink);
    for (const double y : {11.5, 14.5, 17.5}) {
        ink.cutStroke(polyline({{9, y}, {16, y}}), 1.3);
    }
}
void gearFigure(const Ink& ink)
{
    // Disc and teeth are united into one path and filled once, so a translucent colour is not laid
    // twice where they overlap.
    QPainterPath gear = circle(12, 12, 7.2);
    for (int k = 0; k < 8; ++k) {
        QPainterPath tooth;
        // The tooth is built pointing up from the origin, from radius 10.6 in to 5.6. It reaches
        // 1.6 units into the disc of radius 7.2, so no gap can open at its curved edge.
        tooth.addRoundedRect(QRectF(-1.9, -10.6, 3.8, 5), 0.8, 0.8);
        // Qt applies the last transform to the points first: the tooth is turned about the origin
        // by 45 degrees times k, then moved to the centre of the grid. Swapping the calls would
        // swing it around the grid's corner.
        gear = gear.united(QTransform().translate(12, 12).rotate(45.0 * k).map(tooth));
    }
    ink.fill(gear.subtracted(circle(12, 12, 3.1)));
}
void hammerFigure(const Ink& ink)
{
    ink.stroke(polyline({{4.5, 19.5}, {13, 11}}), 3);
    QPainterPath head;
    head.addRoundedRect(QRectF(-6.8, -2.7, 13.6, 5.4), 1.2, 1.2);
    // The head is built around the origin so that it turns about its own middle. At 45 degrees it
    // lies across the handle, and its centre is on the handle's axis, where x + y = 24 (4.5 +
    // 19.5, 13 + 11, 15.4 + 8.6).
    ink.fill(QTransform().translate(15.4, 8.6).rotate(45).map(head));
}
void moonFigure(const Ink& ink) { ink.fill(crescent(11, 12.5, 8.5, 4.5, -3.5, 7)); }
void moonStarsFigure(const Ink& ink)
{
    ink.fill(crescent(10, 13.5, 7.5, 4, -3.5, 6.2));
    ink.fill(star(18.5, 5.5, 3.3));
    ink.fill(star(20.5, 12.5, 2.1));
}
void moonZzzFigure(const Ink& ink)
{
    ink.fill(crescent(10, 13.5, 7.5, 4, -3.5, 6.2));
    ink.stroke(polyline({{14.5, 3.5}, {20, 3.5}, {14.5, 9}, {20, 9}}), 1.7);
}
void leafFigure(const Ink& ink)
{
    QPainterPath leaf;
    leaf.moveTo(4.5, 19.5);
    leaf.cubicTo(4, 10, 10, 4, 20, 4);
    leaf.cubicTo(20.5, 13, 14, 19.5, 4.5, 19.5);
    leaf.closeSubpath();
    ink.fill(leaf);
    // The vein is cut before the stem is drawn, so that the stem stays whole where the two come
    // close. Both lie on the leaf's axis, x + y = 24.
    ink.cutStroke(polyline({{6.5, 17.5}, {15, 9}}), 1.4);
    ink.stroke(polyline({{3.5, 20.5}, {6, 18}}), 1.8);
}
void storefrontFigure(const Ink& ink)
{
    ink.fill(polyline({{4, 3.5}, {20, 3.5}, {22, 10}, {2, 10}}, true));
    for (const double x : {7.0, 12.0, 17.0}) {
        // The slits divide the awning into four stripes; they stop short of its edges at 3.5 and
        // 10, which keeps it in one piece.
        ink.cutStroke(polyline({{x, 4.5}, {x, 9}}), 1.1);
    }
    QPainterPath body;
    body.addRect(QRectF(4.5, 11.5, 15, 9));
    ink.stroke(body);
    QPainterPath door;
    door.addRect(QRectF(10, 14.5, 4, 6));
    ink.fill(door);
}
void megaphoneFigure(const Ink& ink)
{
    ink.fill(polyline({{3, 9.5}, {8, 9.5}, {18.5, 4}, {18.5, 19}, {8, 13.8}, {3, 13.8}}, true));
    ink.stroke(polyline({{7.5, 14}, {9, 19.5}}), 2.4);
    ink.stroke(polyline({{21, 9.5}, {21, 13.5}}), 1.6);
}
void boltFigure(const Ink& ink)
{
    ink.fill(polyline({{14, 1.5}, {4.5, 13.5}, {11, 13.5}, {9, 22.5}, {19.5, 9.5}, {13, 9.5}}, true));
}
void cpuFigure(const Ink& ink)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(6.5, 6.5, 11, 11), 2, 2);
    ink.stroke(body);
    QPainterPath core;
    core.addRect(QRectF(9.6, 9.6, 4.8, 4.8));
    ink.fill(core);
    // The twelve pins are gathered in one path and stroked together. They end on the edge of the
    // body, at 6.5 and 17.5.
    QPainterPath pins;
    for (const double v : {9.0, 12.0, 15.0}) {
        pins.addPath(polyline({{v, 2.5}, {v, 6.5}}));
        pins.addPath(polyline({{v, 17.5}, {v, 21.5}}));
        pins.addPath(polyline({{2.5, v}, {6.5, v}}));
        pins.addPath(polyline({{17.5, v}, {21.5, v}}));
    }
    ink.stroke(pins, 1.5);
}
void accessibilityFigure(const Ink& ink)
{
    ink.stroke(circle(12, 12, 10), 1.6);
    ink.fill(circle(12, 6.8, 1.8));
    QPainterPath figure = polyline({{6.8, 9.8}, {17.2, 9.8}});
    figure.addPath(polyline({{12, 9.8}, {12, 14.2}}));
    figure.addPath(polyline({{9.2, 19}, {12, 14.2}, {14.8, 19}}));
    ink.stroke(figure, 1.8);
}
void personKeyFigure(const Ink& ink)
{
    ink.fill(circle(8.5, 7.5, 3.7));
    QPainterPath body;
    body.moveTo(1.5, 20.5);
    body.cubicTo(1.5, 13.5, 15.5, 13.5, 15.5, 20.5);
    body.closeSubpath();
    ink.fill(body);
    ink.stroke(circle(19.5, 7, 2.6), 1.6);
    // The shaft starts where the ring's centre line ends, at 7 + 2.6 = 9.6; moving or resizing the
    // ring means moving this point too. The other two key figures join ring and shaft in the same
    // way.
    QPainterPath key = polyline({{19.5, 9.6}, {19.5, 20.5}});
    key.addPath(polyline({{19.5, 16.5}, {21.8, 16.5}}));
    key.addPath(polyline({{19.5, 19.5}, {21.8, 19.5}}));
    ink.stroke(key, 1.6);
}
void keyFigure(const Ink& ink)
{
    ink.stroke(circle(7, 12, 4), 2.2);
    QPainterPath shaft = polyline({{11, 12}, {21.5, 12}});
    shaft.addPath(polyline({{17, 12}, {17, 15.5}}));
    shaft.addPath(polyline({{20.5, 12}, {20.5, 15}}));
    ink.stroke(shaft, 2.2);
}
void keyViewfinderFigure(const Ink& ink)
{
    QPainterPath corners = polyline({{3, 8}, {3, 3}, {8, 3}});
    corners.addPath(polyline({{16, 3}, {21, 3}, {21, 8}}));
    corners.addPath(polyline({{21, 16}, {21, 21}, {16, 21}}));
    corners.addPath(polyline({{8, 21}, {3, 21}, {3, 16}}));
    ink.stroke(corners, 1.6);
    ink.stroke(circle(9, 12, 2.8), 1.7);
    QPainterPath shaft = polyline({{11.8, 12}, {17.5, 12}});
    shaft.addPath(polyline({{15.5, 12}, {15.5, 14.6}}));
    ink.stroke(shaft, 1.7);
}
// Mirrored about x = 12, which shieldHalfFigure relies on when it fills the part left of that
// line.
QPainterPath shield()
{
    QPainterPath path;
    path.moveTo(12, 2.5);
    path.lineTo(19.5, 5.5);
    path.lineTo(19.5, 11);
    path.cubicTo(19.5, 16.5, 16, 19.8, 12, 21.5);
    path.cubicTo(8, 19.8, 4.5, 16.5, 4.5, 11);
    path.lineTo(4.5, 5.5);
    path.closeSubpath();
    return path;
}
void shieldHalfFigure(const Ink& ink)
{
    ink.stroke(shield());
    QPainterPath left;
    left.addRect(QRectF(0, 0, 12, 24));
    // Intersecting with the left half of the grid keeps the fill inside the curved outline; the
    // stroke already drawn supplies the right side.
    ink.fill(shield().intersected(left));
}
void clockQuestionFigure(const Ink& ink)
{
    ink.stroke(circle(10.5, 11.5, 8));
    ink.stroke(polyline({{10.5, 6.5}, {10.5, 11.5}, {13.5, 13}}));
    ink.cutFill(circle(18, 18, 6.4));
    ink.fill(circle(18, 18, 5.2));
    const GlyphPaths question = glyphPaths(Glyph::question, 0.085);
    // Maps the glyph's unit square onto the badge: 10.4 units wide from 12.8, so its centre (0.5,
    // 0.5) lands on 12.8 + 5.2 = 18, the centre of the disc. The dot radius of 0.085 becomes about
    // 0.88 units.
    const QTransform badge = QTransform().translate(12.8, 12.8).scale(10.4, 10.4);
    // The path is mapped before it is stroked, so the width of 1.5 is in grid units and is not
    // multiplied by 10.4.
    ink.cutStroke(badge.map(question.strokes), 1.5);
    ink.cutFill(badge.map(question.fills));
}
void arrowSquareFigure(const Ink& ink)
{
    ink.stroke(roundedSquare(3.5, 3.5, 17, 4));
    ink.stroke(polyline({{9, 15}, {15, 9}}));
    ink.stroke(polyline({{10.5, 9}, {15, 9}, {15, 13.5}}));
}
void binaryFigure(const Ink& ink)
{
    // The one figure that draws text, so its look depends on the installed fonts: Qt substitutes
    // another family if this one is absent. The pixel size of 9 is in grid units, because the
    // painter is already scaled.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(9);
    font.setBold(true);
    ink.painter.setFont(font);
    // Sets the font and pen on the painter without restoring them, which is harmless as each image
    // has a painter of its own.
    ink.painter.setPen(ink.color);
    ink.painter.drawText(QRectF(2, 1.5, 20, 10.5), Qt::AlignCenter, QStringLiteral("01"));
    ink.painter.drawText(QRectF(2, 12, 20, 10.5), Qt::AlignCenter, QStringLiteral("10"));
}

void docRichTextFigure(const Ink& ink)
{
    ink.stroke(page(), 1.6);
    ink.stroke(polyline({{14, 2.5}, {14, 7.5}, {19, 7.5}}), 1.2);
    QPainterPath picture;
    picture.addRect(QRectF(8.5, 10, 4.5, 4));
    ink.fill(picture);
    QPainterPath lines = polyline({{14.5, 11}, {16.5, 11}});
    lines.addPath(polyline({{14.5, 13.5}, {16.5, 13.5}}));
    lines.addPath(polyline({{8.5, 16.5}, {16.5, 16.5}}));
    lines.addPath(polyline({{8.5, 19}, {14, 19}}));
    ink.stroke(lines, 1.3);
}
void docZipperFigure(const Ink& ink)
{
    ink.stroke(page(), 1.6);
    QPainterPath teeth;
    for (int k = 0; k < 4; ++k) {
        const double y = 4.5 + 2.4 * k;
        // Teeth alternate between the two sides of x = 12: even k runs from 10 to 12, odd k from
        // 12 to 14, at heights 4.5, 6.9, 9.3 and 11.7, ending above the pull at 14.
        teeth.addPath(polyline({{k % 2 == 0 ? 10.0 : 12.0, y}, {k % 2 == 0 ? 12.0 : 14.0, y}}));
    }
    ink.stroke(teeth, 1.4);
    QPainterPath pull;
    pull.addRoundedRect(QRectF(10, 14, 4, 5.5), 1, 1);
    ink.fill(pull);
}
void puzzleFigure(const Ink& ink)
{
    QPainterPath piece;
    piece.addRoundedRect(QRectF(4, 7, 13, 13), 1.5, 1.5);
    // The tabs are centred one unit outside the edges at y = 7 and x = 17, so more than half of
    // each circle shows and a narrower neck forms. The socket is centred on the left edge and
    // takes out a half circle.
    piece = piece.united(circle(10.5, 6, 2.8)).united(circle(18, 13.5, 2.8));
    piece = piece.subtracted(circle(4, 13.5, 2.2));
    ink.fill(piece);
}
void stackPlayFigure(const Ink& ink)
{
    ink.stroke(polyline({{5, 5}, {17, 5}}), 1.6);
    ink.stroke(polyline({{3.5, 8}, {18.5, 8}}), 1.6);
    QPainterPath front;
    front.addRoundedRect(QRectF(2, 10.5, 18, 11), 2.5, 2.5);
    ink.fill(front);
    // A closed triangle erased from the front card, so it has to follow the card's fill.
    ink.cutFill(polyline({{9, 12.8}, {9, 19.2}, {14.5, 16}}, true));
}
QPainterPath seal()
{
    // Twelve rounded points about the centre.
    QPainterPath path;
    constexpr int points = 12;
    // Steps of 15 degrees, starting at the top and going clockwise, with outer points at even k
    // and inner ones at odd k. For k = 6 the angle is 90 degrees and the point (22.5, 12). The
    // last step, k = 24, comes back to the start.
    for (int k = 0; k <= 2 * points; ++k) {
        const double angle = 3.14159265358979 * k / points;
        const double r = k % 2 == 0 ? 10.5 : 8.6;
        const QPointF at(12 + r * std::sin(angle), 12 - r * std::cos(angle));
        if (k == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    path.closeSubpath();
    QPainterPathStroker rounder;
    // Rounds the points and adds 0.6 all round, so the tips reach radius 11.1. With the 1.5 pen of
    // sealFigure they reach 11.85, just inside the grid's 12.
    rounder.setWidth(1.2);
    rounder.setJoinStyle(Qt::RoundJoin);
    return path.united(rounder.createStroke(path)).simplified();
}
void sealFillFigure(const Ink& ink)
{
    ink.fill(seal());
    ink.cutStroke(polyline({{8, 12.3}, {10.8, 15}, {16.2, 9.4}}), 2);
}
void sealFigure(const Ink& ink)
{
    ink.stroke(seal(), 1.5);
    ink.stroke(polyline({{8, 12.3}, {10.8, 15}, {16.2, 9.4}}), 1.8);
}

void sumFigure(const Ink& ink) { ink.stroke(polyline({{17.5, 4.5}, {6.5, 4.5}, {12.5, 12}, {6.5, 19.5}, {17.5, 19.5}}), 2); }
void numberFigure(const Ink& ink)
{
    QPainterPath hash = polyline({{10, 4}, {8, 20}});
    hash.addPath(polyline({{16, 4}, {14, 20}}));
    hash.addPath(polyline({{5, 9.5}, {19.5, 9.5}}));
    hash.addPath(polyline({{4.5, 14.5}, {19, 14.5}}));
    ink.stroke(hash, 2);
}

// Pairs a name with a plain function; the function gets all it needs through Ink, and renderFigure
// has set up the scale before it runs.
struct FigureEntry {
    const char* symbol;
    void (*draw)(const Ink&);
};

// Several names share one function where the same drawing serves both, such as gearshape and
// gearshape.fill.
constexpr auto figures = std::to_array<FigureEntry>({
    {"accessibility", accessibilityFigure},
    {"app", appFigure},
    {"app.badge", appBadgeFigure},
    {"app.badge.checkmark", appBadgeCheckmarkFigure},
    {"app.dashed", appDashedFigure},
    {"app.fill", appFillFigure},
    {"arrow.up.right.square", arrowSquareFigure},
    {"binary", binaryFigure},
    {"bolt.fill", boltFigure},
    {"checkmark.seal", sealFigure},
    {"checkmark.seal.fill", sealFillFigure},
    {"clock.badge.questionmark", clockQuestionFigure},
    {"cpu", cpuFigure},
    {"doc.fill", docFillFigure},
    {"doc.plaintext.fill", docTextFillFigure},
    {"doc.richtext", docRichTextFigure},
    {"doc.richtext.fill", docRichTextFigure},
    {"doc.text.fill", docTextFillFigure},
    {"doc.zipper", docZipperFigure},
    {"gearshape", gearFigure},
    {"gearshape.fill", gearFigure},
    {"hammer.fill", hammerFigure},
    {"key.fill", keyFigure},
    {"key.viewfinder", keyViewfinderFigure},
    {"leaf.fill", leafFigure},
    {"megaphone.fill", megaphoneFigure},
    {"moon.fill", moonFigure},
    {"moon.stars.fill", moonStarsFigure},
    {"moon.zzz.fill", moonZzzFigure},
    {"number", numberFigure},
    {"person.badge.key.fill", personKeyFigure},
    {"puzzlepiece.extension", puzzleFigure},
    {"rectangle.stack.badge.play.fill", stackPlayFigure},
    {"shield.lefthalf.filled", shieldHalfFigure},
    {"storefront", storefrontFigure},
    {"storefront.fill", storefrontFigure},
    {"sum", sumFigure},
});

// The result points into the constant table, so it stays valid and must not be freed; an unknown
// name gives nullptr.
const FigureEntry* findFigure(const QString& symbol)
{
    for (const FigureEntry& entry : figures) {
        if (symbol == QLatin1String(entry.symbol)) {
            return &entry;
        }
    }
    return nullptr;
}

QImage renderFigure(const FigureEntry& figure, const QColor& color, int pixelSize)
{
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on one unit is a twenty-fourth of the image's side, whatever its size. pixelSize
    // must be positive, as it is also a divisor below.
    painter.scale(pixelSize / 24.0, pixelSize / 24.0);
    // Lines no thinner than 1.4 pixels, so they stay crisp when small.
    const double line = std::max(1.8, 1.4 * 24.0 / pixelSize);
    // At 16 pixels the line is 33.6 / 16 = 2.1 units, which is 1.4 pixels; from about 19 pixels up
    // the 1.8 units apply.
    figure.draw(Ink{painter, color, line});
    return image;
}
}  // namespace

// Lists the shape and glyph symbols first, then the figures, each in table order; isDrawnSymbol is
// true for exactly these names.
QStringList drawnSymbolNames()
{
    QStringList names;
    for (const Drawn& entry : drawn) {
        names << QString::fromLatin1(entry.symbol);
    }
    for (const FigureEntry& entry : figures) {
        names << QString::fromLatin1(entry.symbol);
    }
    return names;
}

bool isDrawnSymbol(const QString& symbol) { return find(symbol).has_value() || findFigure(symbol) != nullptr; }

// Returns a null image for a name in neither table, so callers can test isNull or ask
// isDrawnSymbol beforehand.
QImage renderDrawnSymbol(const QString& symbol, const QColor& color, int pixelSize)
{
    if (const FigureEntry* figure = findFigure(symbol)) {
        return renderFigure(*figure, color, pixelSize);
    }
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
    // A radius of 0.62 line widths makes a dot 1.24 times as wide as the line. At 16 pixels the
    // line is 1.5 / 16 = 0.094 and the radius about 0.058.
    const double dot = line * 0.62;
    GlyphPaths glyph = glyphPaths(entry->glyph, dot);
    if (entry->shape == Shape::triangleFill || entry->shape == Shape::triangle) {
        // The triangle's mass sits low: the glyph follows it.
        glyph.strokes.translate(0, 0.1);
        glyph.fills.translate(0, 0.1);
        // Shrinks the glyph about (0.5, 0.6), its centre after the shift: the last translate acts
        // first, then the scale, then the move back. The top of the exclamation mark goes from
        // 0.28 to 0.38 and then to 0.6 - 0.22 * 0.85 = 0.413. The pen is applied later and keeps
        // its full width.
        glyph.strokes = QTransform::fromTranslate(0.5, 0.6).scale(0.85, 0.85).translate(-0.5, -0.6).map(glyph.strokes);
        glyph.fills = QTransform::fromTranslate(0.5, 0.6).scale(0.85, 0.85).translate(-0.5, -0.6).map(glyph.fills);
    } else if (entry->shape == Shape::none) {
        // A bare glyph takes the whole square.
        const QTransform grow = QTransform::fromTranslate(0.5, 0.5).scale(1.5, 1.5).translate(-0.5, -0.5);
        // Grown about the centre, 0.3 becomes 0.2 and 0.7 becomes 0.8. Only the path grows, so the
        // line keeps its width of 0.11.
        glyph.strokes = grow.map(glyph.strokes);
        glyph.fills = grow.map(glyph.fills);
    }
    QPen pen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPainterPath shape = shapePath(entry->shape);

    if (filled) {
        // The shape has to be there before the mode changes, since the glyph is then erased from
        // it.
        painter.fillPath(shape, color);
        // The glyph is cut out of the shape.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        // Only opacity counts in this mode; with a translucent symbol colour the glyph would be
        // cut only partly.
        pen.setColor(Qt::black);
        painter.strokePath(glyph.strokes, pen);
        painter.fillPath(glyph.fills, Qt::black);
    } else {
        if (entry->shape == Shape::circle) {
            // The ring is thinner than the glyph's line but has its own minimum of 1.2 pixels,
            // which applies below about 17 pixels.
            QPen ring(color, std::max(0.07, 1.2 / pixelSize));
            painter.strokePath(shape, ring);
        } else if (entry->shape == Shape::triangle) {
            // The outlined triangle: its edge drawn inside the filled one's.
            QPainterPath edge;
            edge.moveTo(0.5, 0.1);
            edge.lineTo(0.92, 0.87);
            edge.lineTo(0.08, 0.87);
            edge.closeSubpath();
            QPen ring(color, std::max(0.075, 1.3 / pixelSize), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.strokePath(edge, ring);
        }
        painter.strokePath(glyph.strokes, pen);
        painter.fillPath(glyph.fills, color);
    }
    return image;
}

}  // namespace quorvane::design
