/*
 * Paints a full track circle and, while progress is above the minimum, an arc over it. The setters
 * go through assign, which stores a changed value, emits the shared appearanceChanged signal and
 * schedules a repaint; paint then reads the stored fields.
 */
#include "QuorvaneDesignSystem/Qml/ArcRingItem.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quorvane::design {

ArcRingItem::ArcRingItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Drawn at the screen's pixel density, so the curve stays crisp.
    setMipmap(false);
}

template <typename T>
void ArcRingItem::assign(T& field, const T& value)
{
    if (field == value) {
        return;
    }
    field = value;
    emit appearanceChanged();
    update();
}

void ArcRingItem::setProgress(double progress) { assign(progress_, progress); }
// Limited before the comparison, so a negative width is stored as 0, for which paint draws
// nothing.
void ArcRingItem::setLineWidth(double width) { assign(lineWidth_, std::max(0.0, width)); }
void ArcRingItem::setTrackColor(const QColor& color) { assign(trackColor_, color); }
void ArcRingItem::setArcColor(const QColor& color) { assign(arcColor_, color); }
void ArcRingItem::setMinimumProgress(double minimum) { assign(minimumProgress_, minimum); }

void ArcRingItem::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    // At or below the line width, the radius would be zero or negative.
    if (side <= lineWidth_ || lineWidth_ <= 0) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The pen straddles its path, so half a line width comes off to keep the outer edge inside the
    // item: side 100 and line width 12 give radius 44.
    const double radius = (side - lineWidth_) / 2;
    const QPointF centre(width() / 2, height() / 2);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    QPen track(trackColor_, lineWidth_, Qt::SolidLine, Qt::FlatCap);
    painter->setPen(track);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);

    if (!arcShown()) {
        return;
    }
    const double shown = std::clamp(progress_, minimumProgress_, 1.0);
    QPen arc(arcColor_, lineWidth_, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(arc);
    // A closed ellipse has no ends, so no round caps meet at the top.
    if (shown >= 1.0) {
        painter->drawEllipse(circle);
        return;
    }
    // QPainter's angles run counter-clockwise from three o'clock in 1/16
    // degree: start at the top, sweep clockwise (negative).
    const int start = 90 * 16;
    // Progress 0.25 gives -1440, a quarter turn clockwise.
    const int span = -static_cast<int>(std::lround(360.0 * 16.0 * shown));
    painter->drawArc(circle, start, span);
}

}  // namespace quorvane::design
