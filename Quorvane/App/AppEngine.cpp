#include "Quorvane/App/AppEngine.hpp"

#include <QGuiApplication>
#include <QQuickWindow>

#include "Quorvane/App/QmlModules.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/DesktopSettings.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"

QUORVANE_IMPORT_QML_MODULES()

namespace quorvane::app {

void importStaticQmlModules()
{
    // The imports above do the work when this file is linked.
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
