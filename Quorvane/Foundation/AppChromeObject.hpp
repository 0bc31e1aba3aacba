#pragma once
// The QML singleton AppChrome: the window backdrop's gradient layers of a
// stored theme in a scheme, as { x1, y1, x2, y2, colors } maps for the
// AppChromeBackground item every screen lies on.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane::app {

class AppChromeObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppChrome)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QVariantList backdropLayers(const QString& storedTheme, bool dark) const;
};

}  // namespace quorvane::app
