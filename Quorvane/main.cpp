// quorvane-app: the desktop application. Until the main window arrives it
// shows the design-system gallery; --snapshot renders any registered view
// to a PNG (see Harness/Snapshot.hpp) and --list-views names them.

#include <QApplication>
#include <QQuickWindow>
#include <cstdio>

#include "Quorvane/AppEngine.hpp"
#include "Quorvane/Harness/Snapshot.hpp"
#include "Quorvane/Harness/ViewRegistry.hpp"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    quorvane::app::importStaticQmlModules();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (arguments == QStringList{QStringLiteral("--list-views")}) {
        for (const QString& name : quorvane::app::ViewRegistry::app().names()) {
            std::printf("%s\n", qPrintable(name));
        }
        return 0;
    }
    if (!arguments.isEmpty()) {
        const auto parsed = quorvane::app::parseSnapshotArguments(arguments);
        if (!parsed.options) {
            std::fprintf(stderr, "quorvane-app: %s\n", qPrintable(parsed.error));
            std::fprintf(stderr,
                         "usage: quorvane-app [--snapshot VIEW [--fixture FILE.json] [--theme T] "
                         "[--scheme light|dark] [--size WxH] [--font FAMILY] --out FILE.png | --list-views]\n");
            return 2;
        }
        return quorvane::app::runSnapshot(*parsed.options);
    }
    return quorvane::app::runGalleryWindow();
}
