// quorvane-app: the desktop application.
//
//   quorvane-app [FILE…] [launch arguments]
//                                      the application (one per user; a second
//                                      launch hands its files to the first and
//                                      brings its window forward)
//   quorvane-app --snapshot VIEW ...   renders one registered view to a PNG
//                                      (see Foundation/Snapshot.hpp)
//   quorvane-app --list-views          names the registered views
//
// Automated runs: "-uitesting" and the "-uitest-…" arguments (see
// Foundation/LaunchArguments.hpp); "--smoke-screenshot FILE.png" writes the first
// main window to FILE.png once it has settled and quits (exit code 0 when
// no QML warning was seen).

#include <QApplication>
#include <QIcon>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Quorvane/Foundation/LaunchArguments.hpp"
#include "Quorvane/App/QuorvaneApplication.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/App/SingleInstance.hpp"
#include "Quorvane/App/TerminationSignals.hpp"
#include "Quorvane/App/AppEngine.hpp"
#include "Quorvane/Foundation/Snapshot.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"

namespace {

// Automated smoke runs fail on any QML warning, also those that only reach
// the log (the engine reports most of them itself).
QtMessageHandler previousHandler = nullptr;
bool sawQmlWarning = false;

void watchQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QLatin1String category(context.category ? context.category : "");
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (category.startsWith(QLatin1String("qt.qml")) || category == QLatin1String("qml") ||
         category == QLatin1String("js") || message.contains(QLatin1String("qrc:/")) ||
         message.startsWith(QLatin1String("QQmlComponent")) || message.startsWith(QLatin1String("QML")))) {
        sawQmlWarning = true;
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

int runHarness(const QStringList& arguments)
{
    if (arguments == QStringList{QStringLiteral("--list-views")}) {
        for (const QString& name : quorvane::app::ViewRegistry::app().names()) {
            std::printf("%s\n", qPrintable(name));
        }
        return 0;
    }
    const auto parsed = quorvane::app::parseSnapshotArguments(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "quorvane-app: %s\n", qPrintable(parsed.error));
        std::fprintf(stderr,
                     "usage: quorvane-app [--snapshot VIEW [--fixture FILE.json] [--theme T] "
                     "[--scheme light|dark] [--size WxH] [--font FAMILY] --out FILE.png | --list-views]\n");
        return 2;
    }
    return quorvane::app::runSnapshot(quorvane::app::ViewRegistry::app(), *parsed.options);
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool harness = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::strcmp(argument, "--snapshot") == 0 || std::strcmp(argument, "--list-views") == 0;
    });
    // From the very start: a logout or Ctrl+C during a scan ends the app
    // cleanly rather than leaving the unpacked build behind.
    if (!harness) {
        quorvane::app::TerminationSignals::install();
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setDesktopFileName(QStringLiteral("app.quorvane.Quorvane"));
    quorvane::app::importStaticQmlModules();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("--snapshot")) || arguments == QStringList{QStringLiteral("--list-views")}) {
        return runHarness(arguments);
    }

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Quorvane/app-icon.png")));
    const auto launch = quorvane::app::LaunchArguments::fromProcess();
    const qsizetype smokeIndex = arguments.indexOf(QStringLiteral("--smoke-screenshot"));
    const QString smokeScreenshot = smokeIndex >= 0 && smokeIndex + 1 < arguments.size() ? arguments[smokeIndex + 1]
                                                                                         : QString();

    if (!smokeScreenshot.isEmpty()) {
        previousHandler = qInstallMessageHandler(watchQmlWarnings);
    }

    // Automated runs are independent of any instance the user has open.
    const QStringList files = launch.files();
    quorvane::app::SingleInstance instance;
    if (!launch.uiTesting() && smokeScreenshot.isEmpty() &&
        instance.claim(files) == quorvane::app::SingleInstance::Role::secondary) {
        return 0;
    }

    int code = 0;
    {
        quorvane::app::QuorvaneApplication quorvane(launch);
        // Quitting closes the windows; each window's scan is cancelled, and
        // the application waits for its background work as it goes, so every
        // scan has removed what it unpacked (see QuorvaneApplication).
        quorvane::app::TerminationSignals termination;
        QObject::connect(&termination, &quorvane::app::TerminationSignals::terminationRequested, &quorvane,
                         [](int signal) { QCoreApplication::exit(128 + signal); });
        QObject::connect(&instance, &quorvane::app::SingleInstance::raiseRequested, &quorvane,
                         &quorvane::app::QuorvaneApplication::showMainWindow);
        QObject::connect(&instance, &quorvane::app::SingleInstance::openRequested, &quorvane,
                         &quorvane::app::QuorvaneApplication::openFile);
        if (!quorvane.openMainWindow()) {
            for (const QString& warning : quorvane.warnings()) {
                std::fprintf(stderr, "quorvane-app: %s\n", qPrintable(warning));
            }
            return 3;
        }
        for (const QString& file : files) {
            quorvane.openFile(file);
        }
        if (!smokeScreenshot.isEmpty()) {
            quorvane.takeScreenshotAndQuit(smokeScreenshot);
        }
        code = QApplication::exec();
    }
    if (code == 0 && sawQmlWarning) {
        std::fprintf(stderr, "quorvane-app: QML warnings were logged\n");
        code = 3;
    }
    // History saves still queued finish before the process ends.
    quorvane::app::SerialWork::history()->drain();
    return code;
}
