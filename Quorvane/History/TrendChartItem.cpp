/*
 * Draws a series of scores as a line chart in a Qt Quick item. The setters store a changed value,
 * announce it and ask for a repaint; paint then works the geometry out afresh from values_ and the
 * current size, so no cached points can go stale. pointAt repeats the same calculation, which
 * keeps the positions it reports in step with the drawn dots. Both use plot coordinates, whose
 * origin lies one overhang in from the item's top left corner.
 */
#include "Quorvane/History/TrendChartItem.hpp"

#include "Quorvane/History/TrendChart.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvane::app::history {

TrendChartItem::TrendChartItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

QVariantList TrendChartItem::values() const
{
    QVariantList list;
    for (const auto value : values_) {
        list.append(static_cast<qlonglong>(value));
    }
    return list;
}

void TrendChartItem::setValues(const QVariantList& values)
{
    std::vector<std::int64_t> next;
    next.reserve(static_cast<std::size_t>(values.size()));
    for (const QVariant& value : values) {
        // toLongLong gives 0 for a value it cannot convert, so such an element stays in the series
        // as a score of 0 and the positions of the others hold.
        next.push_back(value.toLongLong());
    }
    // Setting an equal list does nothing, which spares bindings a needless round of updates. The
    // new list is stored before the signal, so handlers already read the new minimum, maximum and
    // count.
    if (next != values_) {
        values_ = std::move(next);
        emit valuesChanged();
        update();
    }
}

void TrendChartItem::setLineColor(const QColor& color)
{
    if (color != lineColor_) {
        lineColor_ = color;
        emit lineColorChanged();
        update();
    }
}

void TrendChartItem::setGridColor(const QColor& color)
{
    if (color != gridColor_) {
        gridColor_ = color;
        emit gridColorChanged();
        update();
    }
}

int TrendChartItem::minimum() const
{
    // The extremes do not depend on the frame, so any size would do; without scores this is 0.
    return static_cast<int>(trendChartPoints(values_, 1, 1).minimum);
}

int TrendChartItem::maximum() const
{
    return static_cast<int>(trendChartPoints(values_, 1, 1).maximum);
}

QPointF TrendChartItem::pointAt(int index) const
{
    // An item of 210 × 110 has a plot of 200 × 100. The clamp keeps an item smaller than its
    // insets from getting a negative frame.
    const auto geometry =
        trendChartPoints(values_, std::max(0.0, width() - 2 * overhang()), std::max(0.0, height() - 2 * overhang()));
    // An index out of range gives (0, 0), which is also a possible plot position, so callers
    // should check against pointCount.
    if (index < 0 || index >= static_cast<int>(geometry.points.size())) {
        return {};
    }
    const auto& point = geometry.points[static_cast<std::size_t>(index)];
    return {point.x, point.y};
}

void TrendChartItem::paint(QPainter* painter)
{
    const double w = std::max(0.0, width() - 2 * overhang());
    const double h = std::max(0.0, height() - 2 * overhang());
    painter->setRenderHint(QPainter::Antialiasing, true);
    // From here on, plot coordinates can be drawn directly. The largest dot has radius 4 plus half
    // of its 1-wide outline, 4.5 in all, and so fits in the overhang of 5.
    painter->translate(overhang(), overhang());

    // Grid: five dashed lines, top to bottom.
    QColor grid = gridColor_;
    grid.setAlphaF(0.16f);
    QPen gridPen(grid, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths count in pen widths; the pen is 1 wide, so dashes and gaps are 4 units long.
    gridPen.setDashPattern({4, 4});
    painter->setPen(gridPen);
    for (int k = 0; k <= 4; ++k) {
        const double y = h * k / 4.0;
        painter->drawLine(QPointF(0, y), QPointF(w, y));
    }

    const auto geometry = trendChartPoints(values_, w, h);
    const auto& points = geometry.points;
    // One score makes neither a line nor an area, but still gets its dot below.
    if (points.size() >= 2) {
        QPainterPath area;
        // The outline starts and ends on the bottom edge, so closing it runs along the baseline.
        area.moveTo(points.front().x, h);
        for (const auto& point : points) {
            area.lineTo(point.x, point.y);
        }
        area.lineTo(points.back().x, h);
        area.closeSubpath();
        QLinearGradient fill(0, 0, 0, h);
        QColor top = lineColor_;
        top.setAlphaF(0.26f);
        QColor bottom = lineColor_;
        bottom.setAlphaF(0.04f);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        painter->setPen(Qt::NoPen);
        painter->fillPath(area, fill);

        QPainterPath line;
        line.moveTo(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) {
            line.lineTo(points[i].x, points[i].y);
        }
        QLinearGradient stroke(0, 0, w, 0);
        QColor leading = lineColor_;
        leading.setAlphaF(0.9f);
        stroke.setColorAt(0, leading);
        stroke.setColorAt(1, lineColor_);
        painter->setPen(QPen(QBrush(stroke), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath also fills with the current brush, which would colour the shape between the
        // line and its closing chord.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(line);
    }

    QColor outline = lineColor_;
    outline.setAlphaF(0.9f);
    // Dots come last so that they cover the line; the newest is filled with the line colour, the
    // others with nearly opaque white.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool last = i + 1 == points.size();
        const double diameter = last ? 8 : 5;
        painter->setPen(QPen(outline, 1));
        painter->setBrush(last ? QColor(lineColor_) : QColor(255, 255, 255, 230));
        painter->drawEllipse(QPointF(points[i].x, points[i].y), diameter / 2, diameter / 2);
    }
}

}  // namespace quorvane::app::history
