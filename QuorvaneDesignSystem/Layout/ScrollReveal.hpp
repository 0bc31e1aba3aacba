#pragma once
// ScrollReveal: keeps the keyboard focus in sight. Given a Flickable, it
// scrolls it whenever the item with the focus of its window (a stop of the
// Tab key, never a scope the focus fell back to) lies inside it and out of
// view (Tab reaching a control below the fold, a shortcut
// focusing a field), just far enough to show the item with a margin
// around it. Pure arithmetic in revealedOffset, tested on its own. The
// QML singleton Reveal brings any item into view the same way (a
// disclosure that opened below the fold).

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvane::design {

class ScrollReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged FINAL)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY marginChanged FINAL)

public:
    explicit ScrollReveal(QObject* parent = nullptr);
    ~ScrollReveal() override;

    // The offset (contentY or contentX) that shows [start, end] of a
    // content of the given extent through a viewport: unchanged when the
    // span is in view; else just far enough to show it with margin before
    // and after (its start when it is larger than the viewport); always
    // within [0, extent - viewport].
    static double revealedOffset(double offset, double viewport, double extent, double start, double end,
                                 double margin);

    QQuickItem* flickable() const { return flickable_; }
    void setFlickable(QQuickItem* flickable);
    double margin() const { return margin_; }
    void setMargin(double margin);

    // Scrolls the flickable to show item, when it is inside it.
    Q_INVOKABLE void reveal(QQuickItem* item);
    // Scrolls flickable (a Flickable) to show item, when it is inside it;
    // with through, the span from item's top to through's bottom.
    static void revealIn(QQuickItem* flickable, QQuickItem* item, double margin, QQuickItem* through = nullptr);

signals:
    void flickableChanged();
    void marginChanged();

private:
    void watchWindow();
    void focusMoved();

    QPointer<QQuickItem> flickable_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection windowChange_;
    QMetaObject::Connection focusChange_;
    double margin_ = 16;
};

class RevealObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Reveal)
    QML_SINGLETON

public:
    using QObject::QObject;
    // Scrolls every Flickable that holds item, the innermost first, to
    // show it, or the span from item down to through (a disclosure's
    // toggle and what it opened: the toggle stays in view when the span is
    // higher than the view); once more when layouts have placed what just
    // appeared.
    Q_INVOKABLE void inView(QQuickItem* item, QQuickItem* through = nullptr);
};

}  // namespace quorvane::design
