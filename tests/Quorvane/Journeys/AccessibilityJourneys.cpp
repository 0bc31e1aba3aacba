// A screen reader in a process of its own (Debian's pyatspi over the
// session's accessibility bus) reads each screen of the app: every control
// it finds has a name, takes the focus and offers the action of its role,
// and nothing that is pressed like a control is exposed as something else.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "Journey.hpp"
#include "JourneySession.hpp"

namespace quorvane::journeys {
namespace {

class AccessibilityJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        if (!QFile::exists(python) || !JourneySession::current()->hasBus() ||
            JourneySession::current()->platform() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs Debian's python3, a private D-Bus session and the X server";
        }
    }

    // Reads the app once each of expected (ROLE:NAME) shows; fails the
    // journey with the reader's list of faults.
    void readAsAScreenReader(const char* screen, const QStringList& expected)
    {
        SCOPED_TRACE(screen);
        QStringList arguments{QStringLiteral(QUORVANE_JOURNEY_ATSPI_WALK), QStringLiteral("--pid"),
                              QString::number(QCoreApplication::applicationPid())};
        for (const QString& each : expected) {
            arguments << QStringLiteral("--expect") << each;
        }
        if (qEnvironmentVariableIsSet("QUORVANE_JOURNEY_ATSPI_DUMP")) {
            arguments << QStringLiteral("--dump");
        }
        QProcess reader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
        reader.setProcessEnvironment(environment);
        reader.setProcessChannelMode(QProcess::MergedChannels);
        reader.start(python, arguments);
        ASSERT_TRUE(waitUntil([&] { return reader.state() == QProcess::NotRunning; }, 90s)) << "the screen reader never ended";
        const QString said = QString::fromUtf8(reader.readAll());
        if (qEnvironmentVariableIsSet("QUORVANE_JOURNEY_ATSPI_DUMP")) {
            std::printf("--- %s\n%s", screen, qPrintable(said));
        }
        if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 77) {
            GTEST_SKIP() << said.toStdString();
        }
        EXPECT_EQ(reader.exitCode(), 0) << said.toStdString();
    }

    // Presses the shown element of role and name as a screen reader does
    // (AT-SPI's DoAction "Press", from a process of its own); fails the
    // journey when it cannot.
    void pressAsAScreenReader(const QString& role, const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        QProcess reader;
        reader.setProcessChannelMode(QProcess::MergedChannels);
        reader.start(python, {QStringLiteral("-B"), QStringLiteral(QUORVANE_JOURNEY_ATSPI_SCRIPT), QStringLiteral("--pid"),
                              QString::number(QCoreApplication::applicationPid()), QStringLiteral("--role"), role,
                              QStringLiteral("--name"), name});
        ASSERT_TRUE(waitUntil([&] { return reader.state() == QProcess::NotRunning; }, 60s))
            << "the screen reader never ended";
        const std::string said = QString::fromUtf8(reader.readAll()).toStdString();
        if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 77) {
            GTEST_SKIP() << said;
        }
        ASSERT_EQ(reader.exitCode(), 0) << said;
    }

    const QString python = QStringLiteral("/usr/bin/python3");
};

// A screen reader's press does what a click does: the header's Appearance
// button opens its menu, a row of that menu (offering Press, not only the
// focus) chooses, and "Try with sample IPA" scans the sample.
TEST_F(AccessibilityJourney, AScreenReadersPressDoesWhatAClickDoes)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    pressAsAScreenReader(QStringLiteral("push button"), QStringLiteral("Appearance"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("menuRow_dark")), nullptr) << "the Appearance menu did not open";
    pressAsAScreenReader(QStringLiteral("menu item"), QStringLiteral("Dark"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForStoredPreference(QStringLiteral("colorSchemePreference"), QStringLiteral("dark")));
    EXPECT_TRUE(waitForClosed(QStringLiteral("menuRow_dark"))) << "the menu stayed open";
    pressAsAScreenReader(QStringLiteral("push button"),
                         QStringLiteral("Try with a built-in sample IPA to see Quorvane in action"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr) << "the sample was not scanned";
}

TEST_F(AccessibilityJourney, TheScanScreenAndTheHistoryReadAsControls)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    readAsAScreenReader("scan screen", {QStringLiteral("push button:Scan History")});
    // A menu of the menu bar opens with a screen reader's press.
    QQuickItem* file = waitForShown(QStringLiteral("menuBarItem-File-title"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(accessibleName(file), QStringLiteral("File"));
    accessiblePress(file);
    EXPECT_NE(waitForShown(QStringLiteral("menuItem-settings")), nullptr) << "the File menu did not open";
    press(Qt::Key_Escape, Qt::NoModifier, mainWindow());
    EXPECT_TRUE(waitForGone(QStringLiteral("menuItem-settings")));
    click(QStringLiteral("header-history-button"));
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    readAsAScreenReader("history", {});
}

TEST_F(AccessibilityJourney, TheResultsReadAsControls)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    readAsAScreenReader("results", {});
    // Further down: the review room's tabs and gates.
    ASSERT_TRUE(scrollIntoView(waitForItem(QStringLiteral("reviewGate_privacy"))));
    readAsAScreenReader("review room", {QStringLiteral("page tab:Pack")});
}

TEST_F(AccessibilityJourney, TheSettingsWindowReadsAsControls)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_Comma, Qt::ControlModifier, mainWindow());
    ASSERT_TRUE(waitUntil([&] { return settingsWindow() != nullptr; }));
    ASSERT_NE(waitForShown(QStringLiteral("settingsTab0")), nullptr);
    readAsAScreenReader("settings, General", {});
    const struct {
        const char* tab;
        const char* page;
    } tabs[] = {{"settingsTab1", "aiTab"}, {"settingsTab2", "aboutTab"}};
    for (const auto& each : tabs) {
        click(QLatin1String(each.tab));
        // The tab's page has come in and rests.
        QQuickItem* page = waitForShown(QLatin1String(each.page));
        ASSERT_NE(page, nullptr);
        waitForSteady(page);
        readAsAScreenReader(each.tab, {});
    }
}

}  // namespace
}  // namespace quorvane::journeys
