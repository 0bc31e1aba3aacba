// GoogleTest main for the desktop app's tests: a Qt application on the
// off-screen platform with the software scene graph, so views load and
// render without a display.

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
    // Tests never read or write the user's settings.
    qputenv("XDG_CONFIG_HOME", QByteArray("/nonexistent-quorvane-test-config"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
