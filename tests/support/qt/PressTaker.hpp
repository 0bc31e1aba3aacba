#pragma once
// Which item a press at a point of a window goes to, as Qt Quick delivers
// it: the topmost visible, enabled item under the point that takes mouse
// buttons (or holds a tap or drag handler), in the order items are drawn,
// within every clipping item and pop-up. The journeys click only where the
// press reaches the item they mean; the view tests look for items that take
// the presses of others.

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <algorithm>

namespace quorvane::testing {

inline bool isPopupItem(const QQuickItem* item) { return item->inherits("QQuickPopupItem"); }

// Whether a press on item is taken by it.
inline bool takesPresses(const QQuickItem* item)
{
    if (item->acceptedMouseButtons() & Qt::LeftButton) {
        return true;
    }
    for (const QObject* child : item->children()) {
        if (child->inherits("QQuickTapHandler") || child->inherits("QQuickDragHandler")) {
            return true;
        }
    }
    return false;
}

// Children in the order they are drawn: by z, then as declared.
inline QList<QQuickItem*> paintOrder(const QQuickItem* item)
{
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

// The item under item (itself or a descendant) a press at scenePoint goes
// to; null when none takes it.
inline QQuickItem* pressTaker(QQuickItem* item, QPointF scenePoint)
{
    if (!item->isVisible()) {
        return nullptr;
    }
    const QPointF local = item->mapFromScene(scenePoint);
    const bool inside = item->contains(local);
    if ((item->clip() || isPopupItem(item)) && !inside) {
        return nullptr;
    }
    const QList<QQuickItem*> children = paintOrder(item);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem* taker = pressTaker(*it, scenePoint)) {
            return taker;
        }
    }
    if (item->inherits("QQuickOverlay")) {
        // The window's overlay lets a press through to the items below,
        // unless a modal pop-up dims the window (its dimmer lies under the
        // point): then the overlay keeps it.
        for (QQuickItem* child : children) {
            if (!isPopupItem(child) && child->isVisible() && child->contains(child->mapFromScene(scenePoint))) {
                return item;
            }
        }
        return nullptr;
    }
    if (inside && item->isEnabled() && takesPresses(item)) {
        return item;
    }
    return nullptr;
}

}  // namespace quorvane::testing
