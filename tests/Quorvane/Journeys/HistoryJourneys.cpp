// The history screen: reached from the header, cleared or kept through its
// confirmation.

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
    settle(300ms);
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
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-welcomeGuide"));
    EXPECT_NE(waitForShown(QStringLiteral("onboarding-sheet")), nullptr) << "Help → Welcome Guide showed nothing";
}

}  // namespace
}  // namespace quorvane::journeys
