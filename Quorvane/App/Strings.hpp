#pragma once
// The text table for QML: Strings.text("Rescan") is the entry in the
// interface language; Strings.format fills its placeholders. Views that
// must follow a language change are rebuilt when it happens.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app {

class Strings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString text(const QString& key) const;
    // Texts and whole numbers, in the order of the placeholders.
    Q_INVOKABLE QString format(const QString& key, const QVariantList& arguments) const;
};

}  // namespace quorvane::app
