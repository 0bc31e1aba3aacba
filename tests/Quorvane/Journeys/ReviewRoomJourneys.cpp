// The review room of the results screen, used from the keyboard alone and
// as a screen reader sees it.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>

#include "Journey.hpp"

namespace quorvane::journeys {
namespace {

class ReviewRoomJourney : public Journey {};

// Waits for the review room's keyboard and screen-reader work (its gates,
// evidence rows and lab controls as named, focusable controls that keep
// the focus in view): not passing yet, so not run yet.
TEST_F(ReviewRoomJourney, DISABLED_TabsGatesAndPackCardsWorkFromTheKeyboardAlone)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());

    // A gate: Tab to it, Return selects it.
    ASSERT_NE(tabTo(QStringLiteral("reviewGate_privacy"), 200), nullptr);
    press(Qt::Key_Return);
    QQuickItem* detail = waitForShown(QStringLiteral("reviewGateDetailTitle"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(waitUntil([&] { return detail->property("text").toString().contains(QLatin1String("Privacy")); }))
        << "the gate detail shows " << detail->property("text").toString().toStdString();

    // The evidence toggle, from the keyboard.
    ASSERT_NE(tabTo(QStringLiteral("reviewGateEvidenceToggle")), nullptr);
    press(Qt::Key_Space);
    EXPECT_NE(waitForShown(QStringLiteral("reviewGateEvidenceList")), nullptr);

    // The Fixes tab: Space opens it.
    ASSERT_NE(tabTo(QStringLiteral("reviewRoomTab_fixes"), 200), nullptr);
    press(Qt::Key_Space);
    EXPECT_NE(waitForShown(QStringLiteral("quorvane-issues-section")), nullptr);

    // The Pack tab, then its checklist card.
    ASSERT_NE(tabTo(QStringLiteral("reviewRoomTab_dossier")), nullptr);
    press(Qt::Key_Space);
    ASSERT_NE(tabTo(QStringLiteral("packAction_copySubmissionChecklist")), nullptr);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForText(QStringLiteral("Submission checklist copied")));
    QQuickItem* ok = waitForShown(QStringLiteral("alertAccept"));
    ASSERT_NE(ok, nullptr);
    screenshot(QStringLiteral("checklist-copied"));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForGone(QStringLiteral("alertAccept")));
}

// Waits for the review room's keyboard and screen-reader work (its gates,
// evidence rows and lab controls as named, focusable controls that keep
// the focus in view): not passing yet, so not run yet.
TEST_F(ReviewRoomJourney, DISABLED_EveryControlIsNamedAndPressableForAScreenReader)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* name : {"reviewRoomTab_review", "reviewRoomTab_fixes", "reviewRoomTab_dossier", "reviewGate_privacy",
                             "reviewGate_sdks", "reviewGateEvidenceToggle"}) {
        SCOPED_TRACE(name);
        QQuickItem* item = waitForItem(QLatin1String(name));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(accessibleName(item).isEmpty());
        EXPECT_TRUE(accessibleActions(item).contains(QStringLiteral("Press"))) << accessibleActions(item).join(u',').toStdString();
        EXPECT_TRUE(item->activeFocusOnTab()) << "not reachable with Tab";
    }
    // A press on the Pack tab opens it; the hidden Review tab's gates are
    // then out of the screen reader's reach.
    accessiblePress(waitForShown(QStringLiteral("reviewRoomTab_dossier")));
    QQuickItem* card = waitForShown(QStringLiteral("packAction_copyReviewerMemo"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(accessibleActions(card).contains(QStringLiteral("Press")));
    for (QQuickItem* gate : itemsNamed(QStringLiteral("reviewGate_privacy"))) {
        QAccessibleInterface* interface = accessible(gate);
        EXPECT_TRUE(!interface || interface->state().invisible || !gate->isVisible()) << "a hidden tab's gate is exposed";
    }
}

TEST_F(ReviewRoomJourney, APasteThatFailsIsReportedInTheLabAndTheResultStays)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("reviewRoomContextChip"));
    ASSERT_NE(waitForShown(QStringLiteral("reviewContextLab")), nullptr);
    screenshot(QStringLiteral("lab"));
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing an upload log would say"));
    click(QStringLiteral("import_pasteTransporterLog"));
    EXPECT_TRUE(waitForText(QStringLiteral("No ITMS diagnostics found in imported text.")));
    settle(200ms);
    EXPECT_EQ(shownItem(QStringLiteral("scan-error-card")), nullptr) << "the failure shows as the window's scan error";
    screenshot(QStringLiteral("lab-paste-failed"));
    EXPECT_NE(shownItem(QStringLiteral("reviewContextLab")), nullptr) << "the lab closed";
}

// Waits for the review room's keyboard and screen-reader work (its gates,
// evidence rows and lab controls as named, focusable controls that keep
// the focus in view): not passing yet, so not run yet.
TEST_F(ReviewRoomJourney, DISABLED_TheLabWorksFromTheKeyboardAlone)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(tabTo(QStringLiteral("reviewRoomContextChip"), 200), nullptr);
    press(Qt::Key_Space);
    ASSERT_NE(waitForShown(QStringLiteral("reviewContextLab")), nullptr);
    // A scenario card: Space selects it and its preview follows.
    ASSERT_NE(tabTo(QStringLiteral("scenarioCard_itmsBlockers")), nullptr);
    press(Qt::Key_Space);
    EXPECT_NE(waitForShown(QStringLiteral("applyScenarioButton")), nullptr);
    // The close button: Return closes the lab.
    ASSERT_NE(tabTo(QStringLiteral("reviewContextLabClose")), nullptr);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForGone(QStringLiteral("reviewContextLab")));
}

}  // namespace
}  // namespace quorvane::journeys
