#include "Quorvane/AppEngine.hpp"

#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>

#include "Quorvane/Harness/ViewHost.hpp"
#include "Quorvane/Platform/DesktopSettings.hpp"
#include "Quorvane/Platform/PreferenceStore.hpp"

Q_IMPORT_QML_PLUGIN(QuorvaneDesignSystemPlugin)
Q_IMPORT_QML_PLUGIN(QuorvanePlugin)

namespace quorvane::app {

void importStaticQmlModules()
{
    // The Q_IMPORT_QML_PLUGIN lines above do the work when this file is linked.
}

int runGalleryWindow()
{
    const ViewEntry* gallery = ViewRegistry::app().find(QStringLiteral("gallery"));
    // The window follows the user's own appearance settings and desktop.
    PortalDesktopSettings desktop;
    ViewHost host;
    ViewHostOptions options;
    options.size = QSize(1180, 900);
    options.reduceMotion = false;
    options.preferences = PreferenceStore::openUserSettings();
    options.desktop = &desktop;
    if (!host.load(*gallery, Fixture{}, options)) {
        qCritical("%s", qPrintable(host.error()));
        return 3;
    }
    host.window()->setTitle(QStringLiteral("Quorvane"));
    host.window()->show();
    return QGuiApplication::exec();
}

}  // namespace quorvane::app
