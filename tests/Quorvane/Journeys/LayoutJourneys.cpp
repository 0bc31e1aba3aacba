// The sizes and places of what the window opens: the About panel and its
// update check, the error card on a wide window, the build inspector
// sheet, the full-path popover, and the whole window on a low screen.

#include <QFile>
#include <QScreen>

#include "Journey.hpp"
#include "JourneySession.hpp"

namespace quorvane::journeys {
namespace {

class LayoutJourney : public Journey {
protected:
    // The pop-up (sheet or popover) that holds item.
    static QQuickItem* popupOf(QQuickItem* item)
    {
        QQuickItem* popup = item;
        while (popup && !popup->inherits("QQuickPopupItem")) {
            popup = popup->parentItem();
        }
        return popup;
    }

    // The settings window once it shows the About tab's update check.
    QQuickWindow* waitForAboutTab()
    {
        QQuickWindow* window = nullptr;
        waitUntil([&] { return (window = settingsWindow()) != nullptr && window->isVisible(); }, 10s);
        if (!window) {
            ADD_FAILURE() << "no settings window opened";
            return nullptr;
        }
        if (!waitForShown(QStringLiteral("checkUpdatesButton"), 10s)) {
            return nullptr;
        }
        return window;
    }

    // The About tab's status line of the update check, once it says something.
    QString waitForUpdateStatus()
    {
        QString text;
        waitUntil(
            [&] {
                QQuickItem* status = shownItem(QStringLiteral("updateStatus"));
                text = status ? status->property("text").toString() : QString();
                return !text.isEmpty();
            },
            20s);
        return text;
    }
};

// The panel is 420 × 340 with "OK" at its foot; its "Check for Updates…"
// does what the Help menu's does: the settings window's About tab comes up
// and shows the check's outcome.
TEST_F(LayoutJourney, TheAboutPanelHasItsSizeAndItsUpdateCheckShowsItsOutcome)
{
    launch();
    click(QStringLiteral("menuBarItem-Help"));
    click(QStringLiteral("menuItem-about"));
    QQuickItem* about = waitForShown(QStringLiteral("about-view"));
    ASSERT_NE(about, nullptr);
    QQuickItem* sheet = popupOf(about);
    ASSERT_NE(sheet, nullptr);
    waitForSteady(sheet);
    screenshot(QStringLiteral("about-panel"));
    EXPECT_NEAR(sheet->width(), 420, 1);
    EXPECT_NEAR(sheet->height(), 340, 1);
    QQuickItem* ok = waitForShown(QStringLiteral("about-close-button"));
    ASSERT_NE(ok, nullptr);
    EXPECT_NEAR(sceneRect(sheet).bottom() - sceneRect(ok).bottom(), 24, 2) << "OK does not end the panel";

    EXPECT_EQ(settingsWindow(), nullptr);
    click(QStringLiteral("about-check-app-updates-button"));
    ASSERT_NE(waitForAboutTab(), nullptr) << "the panel's Check for Updates… showed nothing";
    EXPECT_FALSE(waitForUpdateStatus().isEmpty()) << "the check's outcome shows nowhere";
    screenshot(QStringLiteral("about-panel-update-check"), settingsWindow());
}

// The About tab's own "Check for Updates…" shows the check's outcome there.
TEST_F(LayoutJourney, TheAboutTabsCheckForUpdatesShowsItsOutcome)
{
    launch();
    press(Qt::Key_Comma, Qt::ControlModifier, mainWindow());
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (window = settingsWindow()) != nullptr; }));
    click(QStringLiteral("settingsTab2"));
    ASSERT_NE(waitForShown(QStringLiteral("checkUpdatesButton")), nullptr);
    EXPECT_EQ(shownItem(QStringLiteral("updateStatus")), nullptr) << "a status before any check";
    click(QStringLiteral("checkUpdatesButton"));
    EXPECT_FALSE(waitForUpdateStatus().isEmpty()) << "the About tab's check showed nothing";
    screenshot(QStringLiteral("about-tab-update-check"), window);
}

// On a wide window the inline error card is at most 780 wide, centred in
// its column.
TEST_F(LayoutJourney, OnAWideWindowTheErrorCardIsAtMost780WideAndCentred)
{
    const QString notes = JourneySession::current()->home() + QStringLiteral("/notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a build\n");
    file.close();
    Launch how;
    how.arguments = QStringList{QStringLiteral("-uitest-window-width"), QStringLiteral("1500")};
    how.files << notes;
    launch(how);
    QQuickItem* card = waitForShown(QStringLiteral("scan-inline-error-card"));
    ASSERT_NE(card, nullptr);
    waitForSteady(card);
    QQuickItem* column = waitForShown(QStringLiteral("detailColumn"));
    ASSERT_NE(column, nullptr);
    screenshot(QStringLiteral("wide-error-card"));
    const QRectF area = sceneRect(column);
    const QRectF shown = sceneRect(card);
    ASSERT_GT(area.width(), 1000) << "the column is not wide";
    EXPECT_LE(shown.width(), 780);
    EXPECT_GE(shown.width(), 700) << "the card does not take its room";
    EXPECT_NEAR(shown.center().x(), area.center().x(), 1) << "the card is not centred in its column";
}

// The "Build Info" sheet is at least 520 high (680 where the window has room).
TEST_F(LayoutJourney, TheBuildInspectorSheetIsAtLeast520High)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("results-inspector-toggle"));
    QQuickItem* inspector = waitForShown(QStringLiteral("build-inspector-view"));
    ASSERT_NE(inspector, nullptr);
    QQuickItem* sheet = popupOf(inspector);
    ASSERT_NE(sheet, nullptr);
    waitForSteady(sheet);
    screenshot(QStringLiteral("build-inspector"));
    EXPECT_GE(sheet->height(), 520);
    EXPECT_NEAR(sheet->height(), 680, 1) << "the window has room for the whole sheet";
    EXPECT_GE(sheet->width(), 360);
    EXPECT_LE(sheet->width(), 520);
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(QStringLiteral("build-inspector-view")));
}

// The full-path popover opens below its button, as the scan-diff chip's.
TEST_F(LayoutJourney, TheFullPathPopoverOpensBelowItsButton)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* button = waitForShown(QStringLiteral("fileNamePathButton"));
    ASSERT_NE(button, nullptr);
    click(button);
    QQuickItem* path = waitForShown(QStringLiteral("fullPathText"));
    ASSERT_NE(path, nullptr);
    QQuickItem* popover = popupOf(path);
    ASSERT_NE(popover, nullptr);
    waitForSteady(popover);
    screenshot(QStringLiteral("full-path-popover"));
    EXPECT_GE(sceneRect(popover).top(), sceneRect(button).bottom()) << "the popover is not below its button";
    EXPECT_NE(waitForShown(QStringLiteral("copyPathButton")), nullptr);
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForGone(QStringLiteral("fullPathText")));
}

// On a 1024 × 700 screen the window stays within the screen: its foot, the
// footer's notice, is in sight.
class LowScreenJourney : public LayoutJourney {};

TEST_F(LowScreenJourney, TheWindowFitsTheScreenWithItsFooterInSight)
{
    if (JourneySession::current()->platform() != QLatin1String("xcb") ||
        JourneySession::current()->screen() != QSize(1024, 700)) {
        GTEST_SKIP() << "needs the 1024×700 screen (run by itself under Xvfb)";
    }
    launch();
    ASSERT_FALSE(HasFatalFailure());
    // The column scrolls: the footer's notice comes into sight at its end.
    QQuickItem* notice = waitForItem(QStringLiteral("footerNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(scrollIntoView(notice)) << "the footer cannot be scrolled into sight";
    waitForFrame(mainWindow());
    screenshot(QStringLiteral("low-screen"));
    const QRect screen = mainWindow()->screen()->geometry();
    const QRect frame = mainWindow()->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << "the window (" << frame.x() << "," << frame.y() << " " << frame.width()
                                        << "×" << frame.height() << ") runs off the screen";
    EXPECT_LE(sceneRect(notice).bottom(), mainWindow()->height()) << "the footer is cut";
    EXPECT_LE(mainWindow()->position().y() + sceneRect(notice).bottom(), screen.bottom() + 1)
        << "the footer lies below the screen";
}

}  // namespace
}  // namespace quorvane::journeys

namespace quorvane::journeys {
namespace {

// The first-run guide on the same low screen: the whole sheet, its
// navigation row included, lies inside the window.
TEST_F(LowScreenJourney, TheFirstRunGuideFitsTheWindow)
{
    if (JourneySession::current()->platform() != QLatin1String("xcb") ||
        JourneySession::current()->screen() != QSize(1024, 700)) {
        GTEST_SKIP() << "needs the 1024×700 screen (run by itself under Xvfb)";
    }
    Launch how;
    how.seenOnboarding = false;
    launch(how);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* guide = waitForShown(QStringLiteral("onboarding-sheet"));
    ASSERT_NE(guide, nullptr);
    waitForSteady(guide);
    screenshot(QStringLiteral("low-screen-guide"));
    const QRectF window(0, 0, mainWindow()->width(), mainWindow()->height());
    for (const char* name : {"onboardingHeader", "onboardingNext", "onboardingSkip"}) {
        QQuickItem* item = waitForShown(QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(window.contains(sceneRect(item))) << name << " runs out of the window";
    }
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForClosed(QStringLiteral("onboarding-sheet")));
}

}  // namespace
}  // namespace quorvane::journeys
