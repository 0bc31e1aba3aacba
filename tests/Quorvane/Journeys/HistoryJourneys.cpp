// The history screen: reached from the header, cleared or kept through its
// confirmation.

#include <QScreen>
#include <QTest>

#include "Journey.hpp"

namespace quorvane::journeys {
namespace {

class HistoryJourney : public Journey {
protected:
    // The bad sample scanned (one entry in the history file), then the
    // history screen opened from the header's "Scan History" button.
    void openHistoryWithOneScan()
    {
        launchWithSampleResults();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 1; }, 10s))
            << "the scan never reached the history file (" << storedHistoryCount() << " entries)";
        click(QStringLiteral("header-history-button"));
        ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    }
};

TEST_F(HistoryJourney, ClearHistoryCancelledKeepsTheHistory)
{
    openHistoryWithOneScan();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("history-clear-button"));
    QQuickItem* cancel = waitForShown(QStringLiteral("historyClearAlertReject"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(waitForText(QStringLiteral("Clear History")));
    screenshot(QStringLiteral("clear-alert"));
    click(cancel);
    EXPECT_TRUE(waitForGone(QStringLiteral("historyClearAlertReject")));
    waitForWrites();
    EXPECT_EQ(storedHistoryCount(), 1);
    EXPECT_EQ(shownItem(QStringLiteral("historyEmptyState")), nullptr);
}

TEST_F(HistoryJourney, ClearHistoryConfirmedEmptiesIt)
{
    openHistoryWithOneScan();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("history-clear-button"));
    click(QStringLiteral("historyClearAlertAccept"));
    EXPECT_TRUE(waitUntil([&] { return storedHistoryCount() == 0; }, 10s))
        << "the history file still holds " << storedHistoryCount() << " entries";
    // Cleared, the window starts over on its scan screen; the history is empty.
    EXPECT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);
    click(QStringLiteral("header-history-button"));
    EXPECT_NE(waitForShown(QStringLiteral("historyEmptyState")), nullptr);
}

// Keys pressed while the alert is still appearing count: its default
// button has the focus from the start. Clearing cannot be undone, so that
// is Cancel; Tab reaches Clear.
TEST_F(HistoryJourney, KeysPressedAsTheClearAlertOpensCountAtOnce)
{
    openHistoryWithOneScan();
    ASSERT_FALSE(HasFatalFailure());
    const auto focusedName = [&] {
        for (QQuickItem* at = focusedItem(mainWindow()); at; at = at->parentItem()) {
            if (at->objectName().startsWith(QLatin1String("historyClearAlert"))) {
                return at->objectName();
            }
        }
        return QString();
    };
    const auto pressAtOnce = [&](const char* what, std::initializer_list<Qt::Key> keys) {
        SCOPED_TRACE(what);
        click(QStringLiteral("history-clear-button"));
        EXPECT_EQ(focusedName(), QStringLiteral("historyClearAlertReject")) << "Cancel does not have the focus as the alert opens";
        for (const Qt::Key key : keys) {
            if (key == Qt::Key_Return && keys.size() > 1) {
                EXPECT_EQ(focusedName(), QStringLiteral("historyClearAlertAccept")) << "Tab did not reach Clear";
            }
            press(key, Qt::NoModifier, mainWindow());
        }
        EXPECT_TRUE(waitForGone(QStringLiteral("historyClearAlertReject"), 2s)) << "the keys were lost: the alert is still open";
        // Closed (its fade-out over, the keys back with the window), and
        // whatever the choice wrote, written.
        EXPECT_TRUE(waitForClosed(QStringLiteral("historyClearAlertReject")));
        waitForWrites();
    };
    pressAtOnce("Return", {Qt::Key_Return});
    EXPECT_EQ(storedHistoryCount(), 1) << "Return cleared the history";
    pressAtOnce("Escape", {Qt::Key_Escape});
    EXPECT_EQ(storedHistoryCount(), 1) << "Escape cleared the history";
    pressAtOnce("Tab, Return", {Qt::Key_Tab, Qt::Key_Return});
    EXPECT_TRUE(waitUntil([&] { return storedHistoryCount() == 0; }, 10s))
        << "Clear chosen from the keyboard left " << storedHistoryCount() << " entries in the history file";
}

// In the narrowest window (700 points) the comparison sheet takes the whole
// width and its content keeps its minimum of 760 points: what does not fit
// is scrolled to, never cut off.
TEST_F(HistoryJourney, TheComparisonSheetKeepsItsMinimumWidthInTheNarrowestWindow)
{
    const QStringList narrow{QStringLiteral("-uitest-window-width"), QStringLiteral("700")};
    // Two scans: a good build opened with the app, then (at the next
    // launch) the bad sample.
    Launch first;
    first.arguments = narrow;
    first.files << sampleBuild("full-good");
    launch(first);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 1; }, 10s));
    quit();
    Launch second;
    second.arguments = narrow;
    launchWithSampleResults(second);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 2; }, 10s));
    ASSERT_EQ(mainWindow()->width(), 700);

    click(QStringLiteral("header-history-button"));
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    click(QStringLiteral("history-compare-latest-button"));
    QQuickItem* content = waitForShown(QStringLiteral("history-comparison-sheet"));
    QQuickItem* scroll = waitForShown(QStringLiteral("historyComparisonSheetScroll"));
    ASSERT_NE(content, nullptr);
    ASSERT_NE(scroll, nullptr);
    // The sheet's entrance has played.
    waitForSteady(content);
    screenshot(QStringLiteral("comparison-700"));
    const QRectF view = sceneRect(scroll);
    EXPECT_EQ(view.left(), 0);
    EXPECT_EQ(view.width(), 700) << "the sheet does not take the window's width";
    EXPECT_GE(content->width(), 760) << "the sheet's content is narrower than its minimum";

    // Its Close button lies partly beyond the right edge; the sideways
    // scroll bar, dragged to its end, brings it in.
    QQuickItem* close = waitForItem(QStringLiteral("history-comparison-close-button"));
    ASSERT_NE(close, nullptr);
    EXPECT_GT(sceneRect(close).right(), view.right());
    QQuickItem* bar = waitForShown(QStringLiteral("historyComparisonSheetScrollBar"));
    ASSERT_NE(bar, nullptr);
    QQuickItem* handle = bar->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(handle, nullptr);
    const QPoint grip = sceneRect(handle).center().toPoint();
    QTest::mouseMove(mainWindow(), grip);
    QTest::mousePress(mainWindow(), Qt::LeftButton, Qt::NoModifier, grip);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(mainWindow(), grip + QPoint(20 * step, 0));
        waitForFrame(mainWindow());
    }
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(200, 0));
    EXPECT_TRUE(waitUntil([&] { return sceneRect(close).right() <= view.right(); }))
        << "the Close button is still cut off";
    waitForSteady(close);
    screenshot(QStringLiteral("comparison-700-scrolled"));
    click(close);
    EXPECT_TRUE(waitForGone(QStringLiteral("history-comparison-sheet")));
}

// Two builds scanned, the comparison of the latest two opened from the
// history's overview and closed with Escape: the window then resizes and
// fills the screen as before, the history still on show. (Closing with
// Escape ends the sheet before its comparison goes; with Close the other
// way round.)
TEST_F(HistoryJourney, TheComparisonSheetClosedWithEscapeLeavesAWindowThatResizes)
{
    // Two builds scanned: a good one opened with the app, then (at the
    // next launch) the bad sample.
    Launch first;
    first.files << sampleBuild("full-good");
    launch(first);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 1; }, 10s));
    quit();
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 2; }, 10s));
    ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr);

    const auto resizeTo = [&](int width, int height) {
        mainWindow()->resize(width, height);
        const bool done = waitUntil([&] { return mainWindow()->width() == width && mainWindow()->height() == height; });
        return done && waitForFrame(mainWindow(), 15s);
    };
    const QSize screen = mainWindow()->screen()->availableGeometry().size();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        press(Qt::Key_H, Qt::ControlModifier, mainWindow());
        ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
        click(QStringLiteral("history-compare-latest-strip-button"));
        ASSERT_NE(waitForShown(QStringLiteral("history-comparison-sheet")), nullptr);
        ASSERT_NE(waitForShown(QStringLiteral("comparisonPriorityCard")), nullptr);
        // Once the sheet has come in.
        EXPECT_TRUE(waitForSteady(waitForShown(QStringLiteral("history-comparison-sheet"))));
        press(Qt::Key_Escape, Qt::NoModifier, mainWindow());
        ASSERT_TRUE(waitForGone(QStringLiteral("history-comparison-sheet"))) << "Escape left the sheet open";
        ASSERT_TRUE(waitForClosed(QStringLiteral("history-comparison-sheet"))) << "the sheet never finished closing";

        // Narrowest, as large as the screen, wide and low, back.
        EXPECT_TRUE(resizeTo(700, 900));
        EXPECT_TRUE(resizeTo(screen.width(), screen.height()));
        EXPECT_TRUE(resizeTo(1400, 900));
        EXPECT_TRUE(resizeTo(1000, 1000));
        mainWindow()->showMaximized();
        EXPECT_TRUE(waitUntil([&] { return mainWindow()->visibility() == QWindow::Maximized; }));
        EXPECT_TRUE(waitForFrame(mainWindow(), 15s));
        mainWindow()->showNormal();
        EXPECT_TRUE(waitUntil([&] { return mainWindow()->visibility() == QWindow::Windowed; }));
        EXPECT_TRUE(waitForFrame(mainWindow(), 15s));
        EXPECT_NE(waitForShown(QStringLiteral("history-view")), nullptr) << "the history left the window";
        screenshot(QStringLiteral("resized-after-escape"));
        // Once more, the sheet comes back with its comparison.
        click(QStringLiteral("history-compare-latest-strip-button"));
        ASSERT_NE(waitForShown(QStringLiteral("comparisonPriorityCard")), nullptr);
        click(QStringLiteral("history-comparison-close-button"));
        ASSERT_TRUE(waitForGone(QStringLiteral("history-comparison-sheet")));
        click(QStringLiteral("history-close-button"));
        ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel")), nullptr);
    }
}

TEST_F(HistoryJourney, TheScanHistoryButtonTakesAScreenReadersPress)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* button = waitForShown(QStringLiteral("header-history-button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(accessibleName(button), QStringLiteral("Scan History"));
    accessiblePress(button);
    EXPECT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
}

TEST_F(HistoryJourney, TheWelcomeGuideOpensFromTheHelpMenuWhileTheHistoryShows)
{
    openHistoryWithOneScan();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* history = shownItem(QStringLiteral("history-view"));
    ASSERT_NE(history, nullptr);
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-welcomeGuide"));
    QQuickItem* guide = waitForShown(QStringLiteral("onboarding-sheet"));
    ASSERT_NE(guide, nullptr) << "Help → Welcome Guide showed nothing";
    waitForSteady(guide);
    screenshot(QStringLiteral("guide-over-history"));
    // The history screen stays behind the guide, the same one.
    EXPECT_EQ(shownItem(QStringLiteral("history-view")), history) << "the guide replaced the history screen";
    EXPECT_EQ(shownItem(QStringLiteral("scan-drop-zone")), nullptr) << "the scan screen came behind the guide";
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForClosed(QStringLiteral("onboarding-sheet")));
    EXPECT_EQ(shownItem(QStringLiteral("history-view")), history) << "the history left with the guide";
}

// A comparison sheet scrolled to its foot and closed opens again at its top,
// its first card wholly in sight.
TEST_F(HistoryJourney, AReopenedComparisonSheetStartsAtItsTop)
{
    Launch first;
    first.files << sampleBuild("full-good");
    launch(first);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 1; }, 10s));
    quit();
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 2; }, 10s));
    click(QStringLiteral("header-history-button"));
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);

    const auto openSheet = [&]() -> QQuickItem* {
        click(QStringLiteral("history-compare-latest-button"));
        QQuickItem* content = waitForShown(QStringLiteral("history-comparison-sheet"));
        if (!content) {
            return nullptr;
        }
        waitForSteady(content);
        return waitForShown(QStringLiteral("comparisonScroll"));
    };
    QQuickItem* scroll = openSheet();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->property("contentHeight").toDouble(), scroll->height()) << "nothing to scroll";
    // Down to the foot with the wheel.
    for (int notch = 0; notch < 40 && scroll->property("atYEnd").toBool() == false; ++notch) {
        wheel(scroll, -120);
        waitForFrame(mainWindow());
    }
    EXPECT_TRUE(waitUntil([&] { return scroll->property("contentY").toDouble() > 0; })) << "the wheel did not scroll";
    click(QStringLiteral("history-comparison-close-button"));
    ASSERT_TRUE(waitForGone(QStringLiteral("history-comparison-sheet")));

    scroll = openSheet();
    ASSERT_NE(scroll, nullptr);
    screenshot(QStringLiteral("comparison-reopened"));
    EXPECT_EQ(scroll->property("contentY").toDouble(), 0) << "the sheet opened where it was left";
    QQuickItem* top = waitForShown(QStringLiteral("comparisonPriorityCard"));
    ASSERT_NE(top, nullptr);
    EXPECT_GE(sceneRect(top).top(), sceneRect(scroll).top()) << "the first card is cut off";
    click(QStringLiteral("history-comparison-close-button"));
    EXPECT_TRUE(waitForGone(QStringLiteral("history-comparison-sheet")));
}

}  // namespace
}  // namespace quorvane::journeys
