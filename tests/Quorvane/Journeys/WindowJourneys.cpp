// The main window's menus and shortcuts, its sheets and their sizes, a
// file handed over by a second launch, errors in sight, the scroll area of
// a low screen and the layouts at every width.

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include "Journey.hpp"
#include "JourneySession.hpp"
#include "tests/support/TestPaths.hpp"

namespace quorvane::journeys {
namespace {

class WindowJourney : public Journey {};

TEST_F(WindowJourney, TheMenusItemsAndShortcutsReachTheWindow)
{
    launch();
    // Scan → Scan History, then File → Scan Another File back.
    click(QStringLiteral("menuBarItem-Scan"));
    EXPECT_NE(waitForShown(QStringLiteral("menuItem-openIPA")), nullptr);
    screenshot(QStringLiteral("scan-menu"));
    click(QStringLiteral("menuItem-scanHistory"));
    EXPECT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    click(QStringLiteral("menuBarItem-File"));
    click(QStringLiteral("menuItem-scanAnotherFile"));
    EXPECT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    // The menu has faded out (while it shows, it takes the keys).
    EXPECT_TRUE(waitUntil([&] {
        const QList<QQuickItem*> items = itemsNamed(QStringLiteral("menuItem-scanAnotherFile"));
        return std::none_of(items.cbegin(), items.cend(), [](QQuickItem* item) { return item->isVisible(); });
    }));
    // The same two by their shortcuts.
    press(Qt::Key_H, Qt::ControlModifier, mainWindow());
    EXPECT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    press(Qt::Key_N, Qt::ControlModifier, mainWindow());
    EXPECT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    // The menus open from the keyboard too: Escape closes one.
    click(QStringLiteral("menuBarItem-Help"));
    EXPECT_NE(waitForShown(QStringLiteral("menuItem-about")), nullptr);
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(QStringLiteral("menuItem-about")));
}

TEST_F(WindowJourney, TheAboutSheetHoldsItsWholeContentAndCloses)
{
    launch();
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-about"));
    QQuickItem* about = waitForShown(QStringLiteral("about-view"));
    ASSERT_NE(about, nullptr);
    screenshot(QStringLiteral("about-sheet"));
    // Every text of the panel lies inside the sheet.
    QQuickItem* panel = about->parentItem();
    while (panel && !panel->inherits("QQuickPopupItem")) {
        panel = panel->parentItem();
    }
    ASSERT_NE(panel, nullptr);
    // Measured once its entrance (a slight zoom) has played.
    waitForSteady(panel);
    const QRectF sheet = sceneRect(panel);
    for (QQuickItem* child : about->findChildren<QQuickItem*>()) {
        if (child->isVisible() && child->property("text").isValid() && !child->property("text").toString().isEmpty()) {
            EXPECT_TRUE(sheet.contains(sceneRect(child).center())) << child->property("text").toString().toStdString();
        }
    }
    // 340 high: the OK row ends it, the room left lies above it, at least
    // one spacing (24) below the last link.
    QQuickItem* ok = waitForShown(QStringLiteral("about-close-button"));
    QQuickItem* updates = waitForShown(QStringLiteral("about-check-app-updates-button"));
    ASSERT_TRUE(ok && updates);
    EXPECT_NEAR(sheet.height(), 340, 1);
    EXPECT_LE(sheet.bottom() - sceneRect(ok).bottom(), 40) << "a blank below the OK button";
    EXPECT_GE(sceneRect(ok).top() - sceneRect(updates).bottom(), 24) << "the OK button crowds the last link";
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(QStringLiteral("about-view")));
}

TEST_F(WindowJourney, AFileFromASecondLaunchIsScannedEvenWhileTheHistoryShows)
{
    const QString build = sampleBuild("full-good");
    Launch how;
    how.singleInstance = true;
    launch(how);
    click(QStringLiteral("header-history-button"));
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    // The person turns to the file manager: the mouse leaves the header.
    // (With the mouse left resting there, a tooltip sometimes asks for a
    // window while the screens swap below it: a warning still to be found.)
    QTest::mouseMove(mainWindow(), QPoint(4, mainWindow()->height() - 4));
    // "Open with": a second launch hands the file over and ends.
    QProcess second;
    second.start(QStringLiteral(QUORVANE_APP_BINARY), {build});
    ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }, 30s));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("history-view"))) << "the history still shows";
    EXPECT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr);
}

TEST_F(WindowJourney, AFileThatIsRefusedShowsItsErrorInSight)
{
    const QString notes = JourneySession::current()->home() + QStringLiteral("/notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a build\n");
    file.close();
    Launch how;
    how.files << notes;
    launch(how);
    QQuickItem* card = waitForShown(QStringLiteral("scan-inline-error-card"));
    ASSERT_NE(card, nullptr);
    screenshot(QStringLiteral("refused"));
    // The whole card, at the default size, without scrolling.
    const QRectF area = sceneRect(card);
    EXPECT_LE(area.bottom(), mainWindow()->height()) << "the card runs below the window";
    EXPECT_TRUE(waitForText(QStringLiteral("Unsupported File Type")));
}

// The app ends with its file dialog open, a name half typed (its
// completion list open beside it): the dialog goes with the app, and
// nothing it owned is touched after it went.
TEST_F(WindowJourney, TheAppEndsWithAFileDialogOpenAndANameHalfTyped)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    click(QStringLiteral("scan-drop-zone"));
    const QPointer<QFileDialog> dialog = waitForFileDialog();
    ASSERT_TRUE(dialog);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QDir::tempPath() + QStringLiteral("/"));
    quit();
    EXPECT_FALSE(dialog) << "the file dialog outlived the app";
}

// The file panel belongs to the window that asked for it: transient for
// it and modal to it (a key to the window opens no second panel while it
// shows), and after Escape that window is active again and has the keys:
// Space on the drop zone, which kept the focus, opens the panel once more,
// and the second Escape gives them back again.
TEST_F(WindowJourney, TheFilePanelBelongsToItsWindowAndGivesItTheKeysBackOnEscape)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    QQuickWindow* window = mainWindow();
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == window; })) << "the window never has the keys";
    const auto shownPanels = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            count += qobject_cast<QFileDialog*>(widget) && widget->isVisible() ? 1 : 0;
        }
        return count;
    };
    ASSERT_NE(tabTo(QStringLiteral("scan-drop-zone")), nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Keys to the window with the focus: the main window, its drop zone.
        ASSERT_EQ(QGuiApplication::focusWindow(), window);
        press(Qt::Key_Space);
        const QPointer<QFileDialog> dialog = waitForFileDialog();
        ASSERT_TRUE(dialog);
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), window) << "the panel is not transient for its window";
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(waitUntil([&] { return dialog && dialog->isActiveWindow(); })) << "the panel does not take the keys";
        // The window below takes no keys while its panel shows.
        QTest::keyClick(window, Qt::Key_Space);
        waitForFrame(window);
        EXPECT_EQ(shownPanels(), 1) << "the window opened a second panel over the first";
        cancelFileDialog();
        EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == window; }))
            << "after Escape the window is not active; the keys go to "
            << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->metaObject()->className() : "no window");
        EXPECT_TRUE(waitUntil([&] { return shownPanels() == 0; }));
    }
}

TEST_F(WindowJourney, HelpPopoverOpensBelowItsButtonAndClosesWithEscape)
{
    launch();
    QQuickItem* help = waitForShown(QStringLiteral("toolbarHelp"));
    ASSERT_NE(help, nullptr);
    hover(help);
    EXPECT_TRUE(waitForToolTip()) << "the button shows no tooltip under the resting mouse";
    click(help);
    QQuickItem* open = waitForShown(QStringLiteral("helpDocumentationLink"));
    ASSERT_NE(open, nullptr);
    EXPECT_GT(sceneRect(open).top(), sceneRect(help).bottom()) << "the popover is not below its button";
    // No tooltip over the popover its button opened.
    for (QQuickItem* item : mainWindow()->contentItem()->findChildren<QQuickItem*>()) {
        if (item->inherits("QQuickPopupItem") && item->isVisible() && item->parent() && item->parent()->inherits("QQuickToolTip")) {
            ADD_FAILURE() << "a tooltip shows over the popover: " << item->parent()->property("text").toString().toStdString();
        }
    }
    screenshot(QStringLiteral("help-popover"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(QStringLiteral("helpDocumentationLink")));
}

TEST_F(WindowJourney, NoLayoutLoopsAtAnyWindowWidth)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    // The Pack tab (its cards looped between 760 and 820 wide), shown.
    click(QStringLiteral("reviewRoomTab_dossier"));
    ASSERT_NE(waitForItem(QStringLiteral("packAction_copyReviewerMemo")), nullptr) << "the Pack tab is not open";
    for (int width = 700; width <= 1400; width += (width >= 740 && width < 840) ? 5 : 20) {
        mainWindow()->resize(width, mainWindow()->height());
        EXPECT_TRUE(waitUntil([&] { return mainWindow()->width() == width; })) << "the window stays " << mainWindow()->width() << " wide";
        waitForFrame(mainWindow());
    }
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'\n').toStdString();
}

// On a screen lower than the window's minimum (1366×768), one scroll area
// scrolls the whole detail column; the window itself does not scroll.
class SmallScreenJourney : public WindowJourney {};

TEST_F(SmallScreenJourney, OneScrollAreaTakesTheWheel)
{
    if (JourneySession::current()->platform() != QLatin1String("xcb") || JourneySession::current()->screen().height() != 768) {
        GTEST_SKIP() << "needs the 1366×768 screen (run by itself under Xvfb)";
    }
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(mainWindow()->height(), 768);
    QQuickItem* window = itemsNamed(QStringLiteral("windowScrollArea")).value(0);
    ASSERT_NE(window, nullptr);
    EXPECT_LE(window->property("contentHeight").toDouble(), window->height()) << "the window scrolls too";
    QQuickItem* column = shownItem(QStringLiteral("main-scroll-view"));
    ASSERT_NE(column, nullptr);
    QQuickItem* results = waitForShown(QStringLiteral("scan-results-panel"));
    const double before = sceneRect(results).top();
    wheel(results, -360);
    EXPECT_TRUE(waitUntil([&] { return sceneRect(results).top() < before; })) << "the wheel did not scroll the results";
}

}  // namespace
}  // namespace quorvane::journeys
