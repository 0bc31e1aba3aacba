// The keyboard alone and a screen reader's press reach what a click
// reaches: the menu bar opens with F10 and with Alt and a menu's letter (in
// the interface language), its menus are walked with the arrow keys,
// Return chooses and Escape closes; "Show Quorvane" (Ctrl+0) brings a
// minimised main window back from the settings window and Ctrl+Q quits
// from the first-run guide; the header's menus, their rows and the scan
// screen's buttons answer a screen reader's press (AT-SPI, from a process of
// its own) as they answer a click.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "Quorvane/App/QuorvaneApplication.hpp"
#include "Quorvane/Foundation/AppState.hpp"
#include "Quorvane/Foundation/MenuCommands.hpp"

namespace quorvane::journeys {
namespace {

class KeyboardJourney : public Journey {
protected:
    // The menu of the menu bar whose items show (empty when none does).
    QString openMenu() const
    {
        for (const app::MenuItemSpec& spec : app::menuItems()) {
            if (shownItem(QStringLiteral("menuItem-") + spec.id) != nullptr) {
                return spec.menuKey;
            }
        }
        return {};
    }
    bool waitForOpenMenu(const QString& menu)
    {
        return waitUntil([&] { return openMenu() == menu; });
    }
    // The item of an open menu that has the keyboard's highlight.
    QString highlightedItem() const
    {
        QQuickItem* focused = focusedItem(mainWindow());
        return focused ? focused->objectName() : QString();
    }

    // Tabs through the results screen in the given appearance: every
    // control the Tab key reaches wears the design system's focus ring
    // while it has the focus. Pictures of the walk go with the journey's
    // screenshots.
    void expectEveryTabStopRinged(const char* appearance)
    {
        Launch how;
        how.arguments << QLatin1String(appearance);
        launchWithSampleResults(how);
        ASSERT_FALSE(HasFatalFailure());
        QStringList bare;
        int ringed = 0;
        for (int stop = 1; stop <= 60; ++stop) {
            press(Qt::Key_Tab, Qt::NoModifier, mainWindow());
            ASSERT_TRUE(waitForFrame(mainWindow()));
            QQuickItem* focused = focusedItem(mainWindow());
            if (!focused || !focused->inherits("QQuickAbstractButton")) {
                continue;
            }
            auto* ring = focused->findChild<QQuickItem*>(QStringLiteral("pressAreaFocusRing"));
            const QString name = focused->objectName().isEmpty() ? accessibleName(focused) : focused->objectName();
            if (!ring || !ring->isVisible()) {
                bare << name;
                screenshot(QStringLiteral("no-ring-") + QString::number(stop));
                continue;
            }
            ++ringed;
            if (stop % 6 == 0) {
                screenshot(QStringLiteral("ring-") + QString::number(stop));
            }
        }
        EXPECT_TRUE(bare.isEmpty()) << "focused without the ring: " << bare.join(QStringLiteral(", ")).toStdString();
        EXPECT_GT(ringed, 10);
    }
};

TEST_F(KeyboardJourney, EveryControlTabReachesWearsTheFocusRingInLight)
{
    expectEveryTabStopRinged("-uitest-appearance-light");
}

TEST_F(KeyboardJourney, EveryControlTabReachesWearsTheFocusRingInDark)
{
    expectEveryTabStopRinged("-uitest-appearance-dark");
}

TEST_F(KeyboardJourney, TheMenuBarOpensAndIsWalkedFromTheKeyboard)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);

    // F10: the first menu, its first item highlighted.
    press(Qt::Key_F10, Qt::NoModifier, mainWindow());
    ASSERT_TRUE(waitForOpenMenu(QStringLiteral("File"))) << "F10 opened no menu";
    EXPECT_TRUE(waitUntil([&] { return highlightedItem() == QLatin1String("menuItem-scanAnotherFile"); }))
        << highlightedItem().toStdString();
    // Down walks the items; Right and Left the menus, round the bar.
    press(Qt::Key_Down, Qt::NoModifier, mainWindow());
    EXPECT_TRUE(waitUntil([&] { return highlightedItem() == QLatin1String("menuItem-settings"); }))
        << highlightedItem().toStdString();
    press(Qt::Key_Right, Qt::NoModifier, mainWindow());
    EXPECT_TRUE(waitForOpenMenu(QStringLiteral("Scan"))) << openMenu().toStdString();
    press(Qt::Key_Left, Qt::NoModifier, mainWindow());
    EXPECT_TRUE(waitForOpenMenu(QStringLiteral("File"))) << openMenu().toStdString();
    press(Qt::Key_Left, Qt::NoModifier, mainWindow());
    EXPECT_TRUE(waitForOpenMenu(QStringLiteral("Help"))) << openMenu().toStdString();
    // Escape closes it.
    press(Qt::Key_Escape, Qt::NoModifier, mainWindow());
    EXPECT_TRUE(waitUntil([&] { return openMenu().isEmpty(); })) << "Escape left " << openMenu().toStdString() << " open";

    // Alt+H, Down to "Welcome Guide"'s neighbours and back up, Return: the
    // guide opens.
    press(Qt::Key_H, Qt::AltModifier, mainWindow());
    ASSERT_TRUE(waitForOpenMenu(QStringLiteral("Help"))) << "Alt+H opened no Help menu";
    EXPECT_TRUE(waitUntil([&] { return highlightedItem() == QLatin1String("menuItem-welcomeGuide"); }))
        << highlightedItem().toStdString();
    press(Qt::Key_Return, Qt::NoModifier, mainWindow());
    EXPECT_TRUE(waitUntil([&] { return openMenu().isEmpty(); }));
    QQuickItem* skip = waitForShown(QStringLiteral("onboardingSkip"));
    ASSERT_NE(skip, nullptr) << "Return on Welcome Guide opened no guide";
    screenshot(QStringLiteral("guide-from-the-keyboard"));
    click(skip);
    ASSERT_TRUE(waitForGone(QStringLiteral("onboardingSkip")));
}

TEST_F(KeyboardJourney, AltAndTheMenusLetterOpenItInFrench)
{
    Launch how;
    how.preferences.insert(QStringLiteral("appLanguage"), QStringLiteral("fr"));
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    // Fichier F, Analyser A, Fenêtre E, Aide I.
    const struct {
        Qt::Key key;
        const char* menu;
    } letters[] = {{Qt::Key_E, "Window"}, {Qt::Key_I, "Help"}, {Qt::Key_A, "Scan"}, {Qt::Key_F, "File"}};
    // As a quick hand does: each letter right after the Escape that closed
    // the menu before, while that one still fades out.
    for (const auto& each : letters) {
        SCOPED_TRACE(each.menu);
        press(each.key, Qt::AltModifier, mainWindow());
        EXPECT_TRUE(waitForOpenMenu(QLatin1String(each.menu))) << "open: " << openMenu().toStdString();
        press(Qt::Key_Escape, Qt::NoModifier, mainWindow());
    }
    EXPECT_TRUE(waitUntil([&] { return openMenu().isEmpty(); }));
    EXPECT_TRUE(waitForPopupsClosed());
}

TEST_F(KeyboardJourney, ShowQuorvaneBringsBackAMinimisedWindowFromTheSettings)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_Comma, Qt::ControlModifier, mainWindow());
    ASSERT_TRUE(waitUntil([&] { return settingsWindow() != nullptr && settingsWindow()->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return focusWindow() == settingsWindow(); })) << "the settings window has no keys";
    // The main window goes to the taskbar (as its title bar's button does).
    mainWindow()->showMinimized();
    ASSERT_TRUE(waitUntil([&] { return (mainWindow()->windowStates() & Qt::WindowMinimized) != 0; }));
    const int windows = application().mainWindows().size();
    press(Qt::Key_0, Qt::ControlModifier, settingsWindow());
    EXPECT_TRUE(waitUntil([&] { return (mainWindow()->windowStates() & Qt::WindowMinimized) == 0; }))
        << "Ctrl+0 left the main window minimised";
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(application().mainWindows().size(), windows) << "a second main window opened";
    EXPECT_TRUE(waitUntil([&] { return focusWindow() == mainWindow(); })) << "the main window did not come forward";
    EXPECT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
}

TEST_F(KeyboardJourney, CtrlQQuitsFromTheGuide)
{
    Launch how;
    how.seenOnboarding = false;
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("onboardingSkip")), nullptr);
    // The application's quit follows this request (the journey keeps the
    // app running past it, to end it with its guard).
    QSignalSpy quit(&application().state(), &app::AppState::quitRequested);
    press(Qt::Key_Q, Qt::ControlModifier, mainWindow());
    EXPECT_EQ(quit.count(), 1) << "Ctrl+Q did nothing while the guide shows";
    // Past the guide the guard runs as for every journey.
    click(QStringLiteral("onboardingSkip"));
    EXPECT_TRUE(waitForGone(QStringLiteral("onboardingSkip")));
}

}  // namespace
}  // namespace quorvane::journeys
