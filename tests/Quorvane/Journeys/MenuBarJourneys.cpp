// The menu bar keeps its items for the whole session: after the history
// screen, after a few scans and after the About sheet, File, Scan, Window
// and Help each open with every one of their items.

#include <QPointer>
#include <QQmlEngine>
#include <algorithm>

#include "Journey.hpp"
#include "Quorvane/Foundation/MenuCommands.hpp"

namespace quorvane::journeys {
namespace {

class MenuBarJourney : public Journey {
protected:
    // The script engine frees what nothing holds when it decides to (after
    // enough has been made, at a moment no person can tell). The journey
    // lets it run at this point, so what a session that went on a while
    // shows is what the journey sees, on every run.
    void letTheSessionGoOn()
    {
        if (QQmlEngine* engine = qmlEngine(mainWindow()->contentItem())) {
            engine->collectGarbage();
        }
        // What it freed is deleted; the window draws what is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        waitForFrame(mainWindow());
    }

    // Opens each menu of the menu bar with a click on its title and checks
    // that it shows each of its items with its text, then closes it with
    // Escape.
    void expectEveryMenuHoldsItsItems(const char* when)
    {
        SCOPED_TRACE(when);
        for (const QString& menu : app::menuKeys()) {
            SCOPED_TRACE(menu.toStdString());
            click(QStringLiteral("menuBarItem-") + menu);
            QStringList missing;
            for (const app::MenuItemSpec& spec : app::menuItems()) {
                if (spec.menuKey != menu) {
                    continue;
                }
                const QString name = QStringLiteral("menuItem-") + spec.id;
                const bool shown = waitUntil(
                    [&] {
                        QQuickItem* item = shownItem(name);
                        return item && !item->property("text").toString().isEmpty();
                    },
                    2s);
                if (!shown) {
                    missing << spec.id;
                }
            }
            if (!missing.isEmpty()) {
                screenshot(QStringLiteral("empty-menu-") + menu);
            }
            EXPECT_TRUE(missing.isEmpty()) << "the " << menu.toStdString() << " menu opened without "
                                           << missing.join(QStringLiteral(", ")).toStdString();
            press(Qt::Key_Escape, Qt::NoModifier, mainWindow());
            EXPECT_TRUE(waitForPopupsClosed()) << "Escape left the menu open";
            // The keys go back to the main window.
            EXPECT_TRUE(waitUntil([&] { return mainWindow()->isActive(); })) << "the main window did not take the keys back";
            waitForFrame(mainWindow());
        }
    }
};

TEST_F(MenuBarJourney, TheMenusKeepTheirItemsAfterTheHistoryScreen)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    expectEveryMenuHoldsItsItems("before the history screen");
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        press(Qt::Key_H, Qt::ControlModifier, mainWindow());
        QQuickItem* history = waitForShown(QStringLiteral("history-view"));
        ASSERT_NE(history, nullptr);
        // Once the history has come in.
        EXPECT_TRUE(waitForSteady(history));
        letTheSessionGoOn();
        expectEveryMenuHoldsItsItems("with the history screen shown");
        click(QStringLiteral("history-close-button"));
        ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel")), nullptr);
        letTheSessionGoOn();
        expectEveryMenuHoldsItsItems("back on the results");
    }
}

TEST_F(MenuBarJourney, TheMenusKeepTheirItemsAfterTwoScans)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    expectEveryMenuHoldsItsItems("after the first scan");
    // Two more scans of the build, from the keyboard.
    for (int scan = 1; scan <= 2; ++scan) {
        SCOPED_TRACE(scan);
        const QPointer<QQuickItem> before = shownItem(QStringLiteral("scan-results-panel"));
        ASSERT_FALSE(before.isNull());
        ASSERT_TRUE(waitUntil([&] { return mainWindow()->isActive(); })) << "the main window does not take the keys";
        press(Qt::Key_R, Qt::ControlModifier, mainWindow());
        // The scan runs (its progress card may show only for a moment) and
        // its results take the place of the previous ones.
        QQuickItem* results = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                results = shownItem(QStringLiteral("scan-results-panel"));
                return results != nullptr && (before.isNull() || results != before.data());
            },
            60s))
            << "Ctrl+R brought no new results";
        // Once the results have come in.
        EXPECT_TRUE(waitForSteady(results));
    }
    letTheSessionGoOn();
    expectEveryMenuHoldsItsItems("after two scans");
}

TEST_F(MenuBarJourney, TheHelpMenuKeepsItsItemsAfterTheAboutSheet)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-about"));
    ASSERT_NE(waitForShown(QStringLiteral("about-view")), nullptr);
    press(Qt::Key_Escape, Qt::NoModifier, mainWindow());
    ASSERT_TRUE(waitForGone(QStringLiteral("about-view")));
    letTheSessionGoOn();
    expectEveryMenuHoldsItsItems("after the About sheet");
}

}  // namespace
}  // namespace quorvane::journeys
