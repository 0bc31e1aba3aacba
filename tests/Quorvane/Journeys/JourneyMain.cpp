// The journey tests' program: each run gets a private session (home,
// settings, data, X server or off-screen platform, D-Bus), then a Qt
// application named as the real one, in which the journeys start the app.
//
// QUORVANE_JOURNEY_DISPLAY=xvfb|offscreen picks the display (default: a
// private Xvfb when it is installed). Journeys of the suite "SmallScreen…"
// get a 1366×768 screen and those of "LowScreen…" a 1024×700 one when they
// run by themselves (as CTest runs each).

#include <QApplication>
#include <cstdio>
#include <string>
#include <gtest/gtest.h>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "Quorvane/App/AppEngine.hpp"
#include "tests/support/TestPaths.hpp"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const std::string& filter = ::testing::GTEST_FLAG(filter);
    const QSize screen = filter.rfind("SmallScreen", 0) == 0 ? QSize(1366, 768)
                         : filter.rfind("LowScreen", 0) == 0 ? QSize(1024, 700)
                                                               : QSize(1600, 1200);
    quorvane::journeys::JourneySession session(screen);
    if (!session.error().isEmpty()) {
        std::fprintf(stderr, "journeys: %s\n", qPrintable(session.error()));
        return 1;
    }
    // The app finds the command line (its PDF renderer) on the PATH, as an
    // installed app finds it beside itself.
    const QByteArray cliFolder = QByteArray::fromStdString(quorvane::testing::cliBinary().parent_path().string());
    qputenv("PATH", cliFolder + ":" + qgetenv("PATH"));
    quorvane::journeys::installWarningWatch();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setDesktopFileName(QStringLiteral("app.quorvane.Quorvane"));
    quorvane::app::importStaticQmlModules();
    return RUN_ALL_TESTS();
}
