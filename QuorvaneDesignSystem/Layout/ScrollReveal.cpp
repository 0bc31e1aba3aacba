#include "QuorvaneDesignSystem/Layout/ScrollReveal.hpp"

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
    reveal(focused);
    // Once more when layouts have placed what the change brought on screen
    // (a tab whose content just appeared).
    QTimer::singleShot(40, this, [this, focused] {
        if (focused && window_ && window_->activeFocusItem() == focused) {
            reveal(focused);
        }
    });
}

void ScrollReveal::reveal(QQuickItem* item)
{
    if (!flickable_ || !item) {
        return;
    }
    auto* content = flickable_->property("contentItem").value<QQuickItem*>();
    if (!content || !content->isAncestorOf(item)) {
        return;
    }
    const QRectF area = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    const double y = flickable_->property("contentY").toDouble();
    const double x = flickable_->property("contentX").toDouble();
    const double newY = revealedOffset(y, flickable_->height(), flickable_->property("contentHeight").toDouble(),
                                       area.top(), area.bottom(), margin_);
    const double newX = revealedOffset(x, flickable_->width(), flickable_->property("contentWidth").toDouble(),
                                       area.left(), area.right(), margin_);
    if (newY != y) {
        flickable_->setProperty("contentY", newY);
    }
    if (newX != x) {
        flickable_->setProperty("contentX", newX);
    }
}

}  // namespace quorvane::design
