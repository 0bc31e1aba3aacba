/*
 * Changes to spacing, width or children only call polish, and Qt then runs updatePolish once
 * before the next frame, however many changes came in. That pass measures the visible children,
 * has flowRows place them and applies the frames. relayout runs the same pass at once.
 */
#include "QuorvaneDesignSystem/Layout/FlowLayoutItem.hpp"

#include <vector>

#include "QuorvaneDesignSystem/Layout/FlowRows.hpp"

namespace quorvane::design {

FlowLayoutItem::FlowLayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

void FlowLayoutItem::setSpacing(double spacing)
{
    // An unchanged value neither signals nor schedules a layout.
    if (spacing == spacing_) {
        return;
    }
    spacing_ = spacing;
    emit spacingChanged();
    polish();
}

void FlowLayoutItem::watch(QQuickItem* child)
{
    // Implicit sizes are watched, not actual ones, because updatePolish sets the actual sizes
    // itself and would otherwise keep scheduling new passes.
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

// Without this, a child moved to another parent would go on triggering layouts here.
void FlowLayoutItem::unwatch(QQuickItem* child) { disconnect(child, nullptr, this, nullptr); }

void FlowLayoutItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemChildAddedChange) {
        watch(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        unwatch(value.item);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void FlowLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is left out because the layout sets the implicit height itself, and reacting to it
    // would schedule another pass.
    if (newGeometry.width() != oldGeometry.width()) {
        polish();
    }
}

void FlowLayoutItem::relayout() { updatePolish(); }

void FlowLayoutItem::updatePolish()
{
    std::vector<QQuickItem*> items;
    std::vector<FlowSize> sizes;
    // Hidden children take no room. Both lists grow together, so frame i belongs to items[i].
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        items.push_back(child);
        sizes.push_back({child->implicitWidth(), child->implicitHeight()});
    }
    // widthValid also counts a width explicitly set to 0.
    const bool hasWidth = widthValid() || width() > 0;
    const FlowResult result = flowRows(sizes, spacing_, hasWidth ? std::optional<double>(width()) : std::nullopt);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FlowFrame& frame = result.frames[i];
        items[i]->setPosition({frame.x, frame.y});
        items[i]->setSize({frame.width, frame.height});
    }
    setImplicitHeight(result.size.height);
    if (!hasWidth) {
        setImplicitWidth(result.size.width);
    }
}

}  // namespace quorvane::design
