#include "QuorvaneDesignSystem/DesignSystem.hpp"

#include <QQmlEngine>
#include <QQuickWindow>

#include "QuorvaneDesignSystem/Qml/ImageProviders.hpp"
#include "QuorvaneDesignSystem/Qml/MotionObject.hpp"
#include "QuorvaneDesignSystem/Qml/ThemeObject.hpp"

namespace quorvane::design {

DesignSystemHandles installDesignSystem(QQmlEngine& engine)
{
    // Text drawn by the font rasteriser, as the rest of the desktop draws
    // it: crisper at the small UI sizes than distance-field text.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    // The QML modules are compiled in under qrc:/qt/qml.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (!engine.imageProvider(QStringLiteral("quorvanesymbol"))) {
        engine.addImageProvider(QStringLiteral("quorvanesymbol"), new SymbolImageProvider);
    }
    if (!engine.imageProvider(QStringLiteral("quorvaneshadow"))) {
        engine.addImageProvider(QStringLiteral("quorvaneshadow"), new ShadowImageProvider);
    }
    return {ThemeObject::forEngine(&engine), MotionObject::forEngine(&engine)};
}

}  // namespace quorvane::design
