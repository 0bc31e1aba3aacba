#pragma once
// The QML singleton Accessibility: the labels the accessibility helpers
// give, so every view words them alike.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvane::design {

class AccessibilityObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Accessibility)
    QML_SINGLETON

public:
    using QObject::QObject;
    // "Status: " followed by the text.
    Q_INVOKABLE QString statusLabel(const QString& text) const;
    // A status badge's label: the text followed by " status".
    Q_INVOKABLE QString badgeLabel(const QString& text) const;
    // An absent hint is the empty hint.
    Q_INVOKABLE QString hint(const QVariant& hint) const;
    // The index an arrow, Home or End key (a Qt::Key) moves the focus to in
    // a tab row or grid of count items, columns to a row (see ArrowSteps);
    // -1 for any other key, which the row leaves to others.
    Q_INVOKABLE int arrowStep(int index, int count, int columns, int key, bool rightToLeft = false) const;
};

}  // namespace quorvane::design
