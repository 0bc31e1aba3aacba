// Two whole journeys without one click, from launch to the guide: one by a
// screen reader's user (every action a press asked through the session's
// AT-SPI bus by a reader in a process of its own), one by a keyboard user
// (every action a key). Each scans the sample, reads the verdict, uses each
// tab of the review room, opens an issue and copies its prompt, opens the
// history, opens an older entry there, compares two builds, changes the
// language and the theme, and opens the guide from the Help menu.

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>

#include "Journey.hpp"

namespace quorvane::journeys {
namespace {

class WithoutAClickJourney : public Journey {
protected:
    // Another build (the bad sample, where the app's own sample is the good
    // one) opened with the app at an earlier launch, as from a file manager:
    // the history holds it, an older entry to open and compare.
    void scanAnotherBuildEarlier()
    {
        Launch earlier;
        earlier.files << sampleBuild("full-bad");
        launch(earlier);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel"), 60s), nullptr);
        ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 1; }, 10s));
        quit();
    }

    // The sample's results have come and stayed, and its scan is stored.
    void waitForTheSampleResults()
    {
        QQuickItem* results = waitForShown(QStringLiteral("scan-results-panel"), 60s);
        ASSERT_NE(results, nullptr) << "the sample's results never showed";
        waitForSteady(results);
        ASSERT_TRUE(waitUntil([&] { return storedHistoryCount() == 2; }, 10s))
            << storedHistoryCount() << " entries in the history";
    }

    // The headline of the verdict shown now (empty when none shows).
    QString verdictShown() const
    {
        QQuickItem* headline = shownItem(QStringLiteral("verdictHeadline"));
        return headline ? headline->property("text").toString() : QString();
    }
    // The name of the build whose results show (empty when none does).
    QString buildShown() const
    {
        QQuickItem* name = shownItem(QStringLiteral("fileNameText"));
        return name ? name->property("text").toString() : QString();
    }

    // The screen reader: the steps of atspi_steps.py, done in order by a
    // process of its own while the app goes on answering. Skips the journey
    // where no accessibility bus can be started.
    void screenReader(const QStringList& steps)
    {
        QStringList arguments{QStringLiteral(QUORVANE_JOURNEY_ATSPI_STEPS), QStringLiteral("--pid"),
                              QString::number(QCoreApplication::applicationPid())};
        arguments << steps;
        QProcess reader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
        reader.setProcessEnvironment(environment);
        reader.setProcessChannelMode(QProcess::MergedChannels);
        reader.start(QStringLiteral("/usr/bin/python3"), arguments);
        ASSERT_TRUE(waitUntil([&] { return reader.state() == QProcess::NotRunning; }, 120s))
            << "the screen reader never ended";
        const QString said = QString::fromUtf8(reader.readAll());
        if (qEnvironmentVariableIsSet("QUORVANE_JOURNEY_ATSPI_DUMP")) {
            std::printf("%s", qPrintable(said));
        }
        if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 77) {
            GTEST_SKIP() << said.toStdString();
        }
        ASSERT_EQ(reader.exitCode(), 0) << said.toStdString();
    }
    // "press:ROLE:NAME" for the item named objectName, by the name a
    // screen reader hears for it.
    QString pressStep(const QString& objectName, const char* role = "push button")
    {
        QQuickItem* item = waitForItem(objectName);
        return item ? QStringLiteral("press:%1:%2").arg(QLatin1String(role), accessibleName(item)) : QString();
    }

    // Shift+Tab until the item named name has the keyboard focus.
    QQuickItem* backTabTo(const QString& name, int limit = 80)
    {
        for (int presses = 0; presses <= limit; ++presses) {
            for (QQuickItem* at = focusedItem(); at; at = at->parentItem()) {
                if (at->objectName() == name) {
                    return at;
                }
            }
            press(Qt::Key_Tab, Qt::ShiftModifier);
        }
        ADD_FAILURE() << "\"" << name.toStdString() << "\" never took the focus going back";
        return nullptr;
    }
    // The name of the item with the keyboard focus.
    QString focusedName() const
    {
        QQuickItem* focused = focusedItem();
        return focused ? focused->objectName() : QString();
    }
};

TEST_F(WithoutAClickJourney, AKeyboardUserGoesFromLaunchToTheGuide)
{
    scanAnotherBuildEarlier();
    ASSERT_FALSE(HasFatalFailure());
    launch();
    ASSERT_FALSE(HasFatalFailure());

    // The sample, from the drop zone's sample button.
    ASSERT_NE(tabTo(QStringLiteral("trySampleButton")), nullptr);
    press(Qt::Key_Space);
    waitForTheSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(verdictShown().isEmpty()) << "no verdict shows";
    const QString sample = buildShown();

    // The review room's tabs: Space keeps the focus on the tab, the arrows
    // choose the next one and take the focus along.
    ASSERT_NE(tabTo(QStringLiteral("reviewRoomTab_review"), 200), nullptr);
    press(Qt::Key_Space);
    EXPECT_EQ(focusedName(), QStringLiteral("reviewRoomTab_review"));

    // Review: a gate chosen with Return keeps the focus; an arrow chooses
    // the next gate.
    ASSERT_NE(tabTo(QStringLiteral("reviewGate_privacy")), nullptr);
    press(Qt::Key_Return);
    // (The detail lies below the gates, maybe below the fold.)
    QQuickItem* detail = waitForItem(QStringLiteral("reviewGateDetailTitle"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(waitUntil([&] { return detail->property("text").toString().contains(QLatin1String("Privacy")); }));
    EXPECT_EQ(focusedName(), QStringLiteral("reviewGate_privacy")) << "the gate dropped the focus";
    const QString privacyTitle = detail->property("text").toString();
    press(Qt::Key_Right);
    if (focusedName() == QLatin1String("reviewGate_privacy")) {
        press(Qt::Key_Left);  // the last gate of its row
    }
    EXPECT_TRUE(waitUntil([&] { return detail->property("text").toString() != privacyTitle; }))
        << "the arrow did not choose the next gate";
    EXPECT_TRUE(focusedName().startsWith(QLatin1String("reviewGate_")) &&
                focusedName() != QLatin1String("reviewGate_privacy"))
        << "the focus is on " << focusedName().toStdString();

    // Fixes: open an issue, copy its prompt.
    ASSERT_NE(backTabTo(QStringLiteral("reviewRoomTab_review")), nullptr);
    press(Qt::Key_Right);
    ASSERT_NE(waitForItem(QStringLiteral("quorvane-issues-section")), nullptr);
    EXPECT_EQ(focusedName(), QStringLiteral("reviewRoomTab_fixes"));
    QQuickItem* header = tabTo(QStringLiteral("issueCardHeader"));
    ASSERT_NE(header, nullptr);
    press(Qt::Key_Space);
    EXPECT_EQ(focusedItem(), header) << "the card's header dropped the focus";
    QGuiApplication::clipboard()->clear();
    ASSERT_NE(tabTo(QStringLiteral("issueAction-0")), nullptr);
    press(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); })) << "no prompt was copied";

    // Pack: the checklist copied, its alert answered.
    ASSERT_NE(backTabTo(QStringLiteral("reviewRoomTab_fixes"), 120), nullptr);
    press(Qt::Key_Right);
    EXPECT_EQ(focusedName(), QStringLiteral("reviewRoomTab_dossier"));
    ASSERT_NE(tabTo(QStringLiteral("packAction_copySubmissionChecklist")), nullptr);
    press(Qt::Key_Return);
    QQuickItem* ok = waitForShown(QStringLiteral("alertAccept"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(waitUntil([&] { return ok->hasActiveFocus(); }));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForGone(QStringLiteral("alertAccept")));
    screenshot(QStringLiteral("keyboard-pack"));

    // The history; Tab reaches the older entry's card, Return opens it.
    press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    QQuickItem* newest = tabTo(QStringLiteral("historyEntryPress"));
    ASSERT_NE(newest, nullptr);
    press(Qt::Key_Tab);
    QQuickItem* older = focusedItem();
    ASSERT_NE(older, nullptr);
    ASSERT_EQ(older->objectName(), QStringLiteral("historyEntryPress"));
    ASSERT_NE(older, newest);
    screenshot(QStringLiteral("keyboard-history-card"));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForGone(QStringLiteral("history-view")));
    ASSERT_NE(waitForShown(QStringLiteral("scan-results-panel"), 30s), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !buildShown().isEmpty() && buildShown() != sample; }))
        << "the older entry does not show (" << buildShown().toStdString() << ")";

    // Two builds compared, the comparison and the history closed.
    EXPECT_TRUE(waitForPopupsClosed());
    press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    ASSERT_NE(tabTo(QStringLiteral("history-compare-latest-button")), nullptr);
    press(Qt::Key_Space);
    QQuickItem* sheet = waitForShown(QStringLiteral("history-comparison-sheet"));
    ASSERT_NE(sheet, nullptr);
    waitForSteady(sheet);
    screenshot(QStringLiteral("keyboard-comparison"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForClosed(QStringLiteral("history-comparison-sheet")));
    ASSERT_NE(tabTo(QStringLiteral("history-close-button")), nullptr);
    press(Qt::Key_Space);
    EXPECT_TRUE(waitForGone(QStringLiteral("history-view")));

    // The language, then the theme, from the header's menus.
    ASSERT_NE(tabTo(QStringLiteral("header-language-menu")), nullptr);
    press(Qt::Key_Space);
    ASSERT_NE(waitForShown(QStringLiteral("menuRow_es")), nullptr);
    // The menu opens at the current row (English); down twice to Español.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForStoredPreference(QStringLiteral("appLanguage"), QStringLiteral("es")));
    ASSERT_NE(tabTo(QStringLiteral("header-design-theme-menu")), nullptr);
    press(Qt::Key_Space);
    ASSERT_NE(waitForShown(QStringLiteral("menuRow_appleBlack")), nullptr);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] {
        const QString theme = storedPreference(QStringLiteral("designTheme")).toString();
        return !theme.isEmpty() && theme != QLatin1String("classic");
    })) << "the theme stayed " << storedPreference(QStringLiteral("designTheme")).toString().toStdString();

    // The guide, from the Help menu: F10 opens the menu bar's first menu,
    // the arrows walk along to Help, whose first row is chosen (once the
    // theme's menu has faded out: an open menu keeps the window's keys).
    EXPECT_TRUE(waitForPopupsClosed());
    press(Qt::Key_F10);
    ASSERT_NE(waitForShown(QStringLiteral("menuItem-scanAnotherFile")), nullptr) << "F10 opened no menu";
    for (int step = 0; step < 3 && !shownItem(QStringLiteral("menuItem-welcomeGuide")); ++step) {
        press(Qt::Key_Right);
    }
    ASSERT_NE(waitForShown(QStringLiteral("menuItem-welcomeGuide")), nullptr) << "the arrows never reached Help";
    // A menu opens with its first row, "Welcome Guide", highlighted.
    press(Qt::Key_Return);
    EXPECT_NE(waitForShown(QStringLiteral("onboarding-sheet")), nullptr) << "the guide did not open";
    screenshot(QStringLiteral("keyboard-guide"));
}

// The reader finds what it presses in the whole tree, on screen or not (the
// review room's tabs lie below the fold of the results): one out of view
// is given the focus first, and the app brings it into view.
TEST_F(WithoutAClickJourney, AScreenReadersUserGoesFromLaunchToTheGuide)
{
    scanAnotherBuildEarlier();
    ASSERT_FALSE(HasFatalFailure());
    launch();
    ASSERT_FALSE(HasFatalFailure());

    // The sample, pressed by the reader; the verdict read.
    screenReader({QStringLiteral("press:push button:Try with a built-in sample IPA to see Quorvane in action")});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    waitForTheSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    const QString verdict = verdictShown();
    const QString sample = buildShown();
    QQuickItem* verdictHeader = waitForShown(QStringLiteral("verdictHeader"));
    ASSERT_NE(verdictHeader, nullptr);
    screenReader({QStringLiteral("read:heading:%1:%2").arg(accessibleName(verdictHeader), verdict)});
    ASSERT_FALSE(HasFatalFailure());

    // Review: a gate pressed is read as selected.
    QQuickItem* privacy = waitForItem(QStringLiteral("reviewGate_privacy"));
    ASSERT_NE(privacy, nullptr);
    const QString gate = accessibleName(privacy);
    screenReader({QStringLiteral("press:page tab:Review"), QStringLiteral("press:push button:") + gate,
                  QStringLiteral("selected:push button:") + gate});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* detail = waitForItem(QStringLiteral("reviewGateDetailTitle"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(waitUntil([&] { return detail->property("text").toString().contains(QLatin1String("Privacy")); }));

    // Fixes: an issue opened and read, its prompt copied.
    screenReader({QStringLiteral("press:page tab:Fixes")});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForItem(QStringLiteral("quorvane-issues-section")), nullptr);
    QQuickItem* header = waitForItem(QStringLiteral("issueCardHeader"));
    ASSERT_NE(header, nullptr);
    const QString issue = accessibleName(header);
    QGuiApplication::clipboard()->clear();
    screenReader({QStringLiteral("press:push button:") + issue, QStringLiteral("read:*:Impact:"),
                  QStringLiteral("read:*:Fix:"), QStringLiteral("press:push button:Copy AI fix prompt")});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); })) << "no prompt was copied";

    // Pack: the tab pressed shows its cards.
    screenReader({QStringLiteral("press:page tab:Pack")});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(waitForItem(QStringLiteral("packAction_copySubmissionChecklist")), nullptr);

    // The history; the older entry opened by its card.
    screenReader({pressStep(QStringLiteral("header-history-button"))});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    // (The grid's hidden card that only measures the cards' height is left out.)
    QList<QQuickItem*> cards = itemsNamed(QStringLiteral("historyEntryPress"));
    cards.removeIf([](QQuickItem* card) { return !card->isVisible(); });
    ASSERT_GE(cards.size(), 2);
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
        const QRectF first = sceneRect(a);
        const QRectF second = sceneRect(b);
        return first.top() != second.top() ? first.top() < second.top() : first.left() < second.left();
    });
    screenReader({QStringLiteral("press:push button:") + accessibleName(cards[1])});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForGone(QStringLiteral("history-view")));
    EXPECT_TRUE(waitUntil([&] { return !buildShown().isEmpty() && buildShown() != sample; }))
        << "the older entry does not show (" << buildShown().toStdString() << ")";

    // Two builds compared; the comparison and the history closed.
    screenReader({pressStep(QStringLiteral("header-history-button"))});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("history-view")), nullptr);
    screenReader({pressStep(QStringLiteral("history-compare-latest-button"))});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* sheet = waitForShown(QStringLiteral("history-comparison-sheet"));
    ASSERT_NE(sheet, nullptr);
    waitForSteady(sheet);
    screenReader({pressStep(QStringLiteral("history-comparison-close-button"))});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForClosed(QStringLiteral("history-comparison-sheet")));
    screenReader({pressStep(QStringLiteral("history-close-button"))});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForGone(QStringLiteral("history-view")));

    // The language and the theme, from the header's menus.
    screenReader({pressStep(QStringLiteral("header-language-menu"), "*"), QStringLiteral("press:menu item:Español")});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForStoredPreference(QStringLiteral("appLanguage"), QStringLiteral("es")));
    // (The theme's row is read in the language just chosen.)
    screenReader({pressStep(QStringLiteral("header-design-theme-menu"), "*")});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(waitForShown(QStringLiteral("menuRow_appleBlack")), nullptr);
    screenReader({pressStep(QStringLiteral("menuRow_appleBlack"), "menu item")});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForStoredPreference(QStringLiteral("designTheme"), QStringLiteral("appleBlack")));

    // The guide, from the Help menu, read by its page's title.
    QQuickItem* help = waitForShown(QStringLiteral("menuBarItem-Help-title"));
    ASSERT_NE(help, nullptr);
    screenReader({QStringLiteral("press:menu item:") + accessibleName(help)});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* welcome = waitForShown(QStringLiteral("menuItem-welcomeGuide"));
    ASSERT_NE(welcome, nullptr);
    screenReader({QStringLiteral("press:menu item:") + accessibleName(welcome)});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* guide = waitForShown(QStringLiteral("onboarding-sheet"));
    ASSERT_NE(guide, nullptr);
    QQuickItem* title = waitForShown(QStringLiteral("onboardingTitle0"));
    ASSERT_NE(title, nullptr);
    screenReader({QStringLiteral("wait:*:") + title->property("text").toString()});
    EXPECT_EQ(accessibleName(guide), title->property("text").toString());
    screenshot(QStringLiteral("screen-reader-guide"));
}

}  // namespace
}  // namespace quorvane::journeys
