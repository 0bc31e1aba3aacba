#pragma once
// The QML singleton Symbols: image sources for symbol names.

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quorvane::design {

class SymbolsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON

public:
    using QObject::QObject;
    // The image source that draws symbol in color.
    Q_INVOKABLE QUrl source(const QString& symbol, const QColor& color) const;
    // Whether symbol is drawn from the icon set (not the fallback glyph).
    Q_INVOKABLE bool hasIcon(const QString& symbol) const;
};

}  // namespace quorvane::design
