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
};

}  // namespace quorvane::design
