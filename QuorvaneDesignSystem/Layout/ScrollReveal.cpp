#include "QuorvaneDesignSystem/Layout/ScrollReveal.hpp"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>

namespace quorvane::design {

ScrollReveal::ScrollReveal(QObject* parent) : QObject(parent) {}

ScrollReveal::~ScrollReveal()
{
    disconnect(windowChange_);
    disconnect(focusChange_);
}

double ScrollReveal::revealedOffset(double offset, double viewport, double extent, double start, double end,
                                    double margin)
{
    const double furthest = std::max(0.0, extent - viewport);
    double target = offset;
    if (end - start + 2 * margin > viewport || start - margin < offset) {
        target = start - margin;
    } else if (end + margin > offset + viewport) {
        target = end + margin - viewport;
    }
    return std::clamp(target, 0.0, furthest);
}

void ScrollReveal::setFlickable(QQuickItem* flickable)
{
    if (flickable_ == flickable) {
        return;
    }
    disconnect(windowChange_);
    flickable_ = flickable;
    if (flickable_) {
        windowChange_ = connect(flickable_, &QQuickItem::windowChanged, this, &ScrollReveal::watchWindow);
    }
    watchWindow();
    emit flickableChanged();
}

void ScrollReveal::setMargin(double margin)
{
    if (margin_ != margin) {
        margin_ = margin;
        emit marginChanged();
    }
}

void ScrollReveal::watchWindow()
{
    disconnect(focusChange_);
    window_ = flickable_ ? flickable_->window() : nullptr;
    if (window_) {
        focusChange_ = connect(window_, &QQuickWindow::activeFocusItemChanged, this, &ScrollReveal::focusMoved);
    }
}

void ScrollReveal::focusMoved()
{
    QPointer<QQuickItem> focused = window_ ? window_->activeFocusItem() : nullptr;
    // Only a stop of the Tab key is brought into view. When a control that
    // acted hides or disables itself, the focus falls back to the scope
    // around it (a whole column, a page): showing that one's top would jump
    // the page away from where the person is.
    if (!focused || !focused->activeFocusOnTab()) {
        return;
    }
    // A control that took the focus from a click is under the pointer
    // already; scrolling now would move it away between the press and the
    // release, and the click would be lost.
    const QVariant reason = focused->property("focusReason");
    if (QGuiApplication::mouseButtons() != Qt::NoButton ||
        (reason.isValid() && reason.toInt() == Qt::MouseFocusReason)) {
        return;
    }
    reveal(focused);
    // Once more when layouts have placed what the change brought on screen
    // (a tab whose content just appeared), unless something else scrolled
    // meanwhile on purpose (a message brought into view by the action the
    // focused control started): that scroll stands.
    const QPointF offset = flickable_ ? QPointF(flickable_->property("contentX").toDouble(),
                                                flickable_->property("contentY").toDouble())
                                      : QPointF();
    QTimer::singleShot(40, this, [this, focused, offset] {
        if (!focused || !window_ || window_->activeFocusItem() != focused || !flickable_) {
            return;
        }
        const QPointF now(flickable_->property("contentX").toDouble(), flickable_->property("contentY").toDouble());
        if (now == offset) {
            reveal(focused);
        }
    });
}

void ScrollReveal::reveal(QQuickItem* item)
{
    if (flickable_) {
        revealIn(flickable_, item, margin_);
    }
}

void ScrollReveal::revealIn(QQuickItem* flickable, QQuickItem* item, double margin, QQuickItem* through)
{
    if (!flickable || !item) {
        return;
    }
    auto* content = flickable->property("contentItem").value<QQuickItem*>();
    if (!content || !content->isAncestorOf(item)) {
        return;
    }
    QRectF area = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    if (through && through->isVisible() && content->isAncestorOf(through)) {
        const QRectF last = through->mapRectToItem(content, QRectF(0, 0, through->width(), through->height()));
        area.setBottom(std::max(area.bottom(), last.bottom()));
    }
    const double y = flickable->property("contentY").toDouble();
    const double x = flickable->property("contentX").toDouble();
    const double newY = revealedOffset(y, flickable->height(), flickable->property("contentHeight").toDouble(),
                                       area.top(), area.bottom(), margin);
    const double newX = revealedOffset(x, flickable->width(), flickable->property("contentWidth").toDouble(),
                                       area.left(), area.right(), margin);
    if (newY != y) {
        flickable->setProperty("contentY", newY);
    }
    if (newX != x) {
        flickable->setProperty("contentX", newX);
    }
}

void RevealObject::inView(QQuickItem* item, QQuickItem* through)
{
    const auto revealNow = [](QQuickItem* target, QQuickItem* last) {
        for (QQuickItem* at = target ? target->parentItem() : nullptr; at; at = at->parentItem()) {
            if (at->inherits("QQuickFlickable")) {
                ScrollReveal::revealIn(at, target, 16, last);
            }
        }
    };
    revealNow(item, through);
    QTimer::singleShot(40, this, [revealNow, target = QPointer<QQuickItem>(item), last = QPointer<QQuickItem>(through)] {
        if (target) {
            revealNow(target, last);
        }
    });
}

}  // namespace quorvane::design
