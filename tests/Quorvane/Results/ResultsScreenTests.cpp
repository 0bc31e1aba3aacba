// The results screen's states on a fake clock (the delayed reveal, Reduce
// Motion, the export toast's life and its reset on a new result), the
// sheets' size limits, and the screen off screen: its identifiers, the
// Details block's cards and the build inspector's shortcut.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <QQmlComponent>
#include <QTest>
#include <memory>

#include "tests/Quorvane/FakeShell.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Results/ResultsScreenModel.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Foundation/ResultsScreenState.hpp"
#include "tests/support/SampleRecords.hpp"

using namespace quorvane;
using namespace quorvane::app;

namespace {

// Time moves here through the scheduler's advance() alone, so the tests can stand on the exact
// millisecond of a change. The state keeps pointers to the two members above it, so it has to be
// declared last: it is then built after them and destroyed before them.
struct Clocked {
    ManualScheduler scheduler;
    FeedbackSink feedback;
    ResultsScreenState state{&scheduler, &feedback};
};

}  // namespace

TEST(ResultsScreenState, RevealWaitsTwoTenthsOfASecondUnlessMotionIsReduced)
{
    Clocked clocked;
    // Dirties the state first: an open section, a status banner and another tab. Without this the
    // checks after the reset could pass on the initial values and prove nothing.
    clocked.state.toggleSection(QStringLiteral("build"));
    clocked.state.setReviewContextStatus(QStringLiteral("Imported"), false, QStringLiteral("2 diagnostics"));
    clocked.state.setSelectedReviewRoomTab(QStringLiteral("fixes"));
    clocked.state.setShowChecklistCopiedAlert(true);

    // The reset itself happens inside the call; only the reveal is put off. The argument becomes
    // the selected gate kind, while the tab goes back to "review" whatever the argument is.
    clocked.state.resetAndReveal(QStringLiteral("privacy"));
    EXPECT_FALSE(clocked.state.revealSecondaryContent());
    EXPECT_FALSE(clocked.state.showBuildSection());
    EXPECT_FALSE(clocked.state.hasReviewContextStatus());
    EXPECT_EQ(clocked.state.selectedReviewRoomTab(), QStringLiteral("review"));
    EXPECT_EQ(clocked.state.selectedReviewGateKind(), QStringLiteral("privacy"));
    EXPECT_TRUE(clocked.state.showChecklistCopiedAlert()) << "alerts are not reset";

    // Both sides of the limit: at 199 ms the content is still hidden, and one more millisecond
    // makes 200 and shows it.
    clocked.scheduler.advance(199);
    EXPECT_FALSE(clocked.state.revealSecondaryContent());
    clocked.scheduler.advance(1);
    EXPECT_TRUE(clocked.state.revealSecondaryContent());
    EXPECT_TRUE(clocked.state.revealAnimated());

    // A second reset before the first reveal is due restarts the wait.
    clocked.state.resetAndReveal(QStringLiteral("privacy"));
    // 150 + 150 puts the clock 300 ms after the first reset but only 150 ms after the second. Had
    // the first timer survived, it would have fired at 200 ms, during the second advance; the last
    // 50 ms complete the second wait.
    clocked.scheduler.advance(150);
    clocked.state.resetAndReveal(QStringLiteral("privacy"));
    clocked.scheduler.advance(150);
    EXPECT_FALSE(clocked.state.revealSecondaryContent());
    clocked.scheduler.advance(50);
    EXPECT_TRUE(clocked.state.revealSecondaryContent());

    // Set only now, so that the resets above go through the timer. Under Reduce Motion no timer
    // may be left behind either, hence the pending count of zero: a late one would touch a screen
    // already revealed.
    clocked.state.setReduceMotion(true);
    clocked.state.resetAndReveal(QStringLiteral("privacy"));
    EXPECT_TRUE(clocked.state.revealSecondaryContent()) << "at once under Reduce Motion";
    EXPECT_FALSE(clocked.state.revealAnimated());
    EXPECT_EQ(clocked.scheduler.pendingCount(), 0u);
}

// The toast's end is fixed at 2650 ms by the success that showed it. Each success gives rise to an
// end of its own, and one that arrives after the toast has gone must do no harm.
TEST(ResultsScreenState, ExportToastLivesTwoPointSixFiveSecondsFromTheFirstSuccess)
{
    Clocked clocked;
    clocked.state.showExportSuccess();
    EXPECT_TRUE(clocked.state.showExportSuccessToast());
    EXPECT_TRUE(clocked.state.toastAnimated());
    EXPECT_EQ(clocked.feedback.count(FeedbackKind::success), 1);

    // A second success a second later does not extend the first.
    clocked.scheduler.advance(1000);
    clocked.state.showExportSuccess();
    // 1000 + 1649 = 2649 ms since the first success, one short of its end. If the second success
    // had restarted the life, the toast would still be up after the next millisecond, until 3650
    // ms.
    clocked.scheduler.advance(1649);
    EXPECT_TRUE(clocked.state.showExportSuccessToast());
    clocked.scheduler.advance(1);
    EXPECT_FALSE(clocked.state.showExportSuccessToast());
    // The second success's own end comes later and changes nothing visible.
    clocked.scheduler.advance(1000);
    // The clock now stands at 3650 ms, which is the second success's own 1000 + 2650.
    EXPECT_FALSE(clocked.state.showExportSuccessToast());

    // A new result removes the toast at once, without animation.
    clocked.state.showExportSuccess();
    // At 500 of 2650 ms the toast has most of its life left, so only the reset can be what removes
    // it.
    clocked.scheduler.advance(500);
    clocked.state.resetAndReveal(QStringLiteral("binaryUpload"));
    EXPECT_FALSE(clocked.state.showExportSuccessToast());
    EXPECT_FALSE(clocked.state.toastAnimated());
}

TEST(ResultsScreenState, InspectorSectionsAndStatusBanner)
{
    Clocked clocked;
    clocked.state.toggleInspector();
    EXPECT_TRUE(clocked.state.showInspector());
    clocked.state.toggleInspector();
    EXPECT_FALSE(clocked.state.showInspector());

    // Opens two sections in turn, so that a state keeping a single open section would fail on the
    // pair of checks that follow.
    clocked.state.toggleSection(QStringLiteral("appStore"));
    clocked.state.toggleSection(QStringLiteral("privacy"));
    EXPECT_TRUE(clocked.state.showAppStoreSection());
    EXPECT_TRUE(clocked.state.showPrivacySection()) << "cards open independently";
    EXPECT_TRUE(clocked.state.sectionAnimated());
    clocked.state.toggleSection(QStringLiteral("appStore"));
    EXPECT_FALSE(clocked.state.showAppStoreSection());

    // The second argument marks the banner as an error, the third is its detail text. Clearing
    // needs no argument and takes away the whole banner, error or not.
    clocked.state.setReviewContextStatus(QStringLiteral("Import failed"), true, QStringLiteral("Not JSON"));
    EXPECT_TRUE(clocked.state.hasReviewContextStatus());
    EXPECT_TRUE(clocked.state.reviewContextStatusIsError());
    EXPECT_EQ(clocked.state.reviewContextStatusTitle(), QStringLiteral("Import failed"));
    clocked.state.clearReviewContextStatus();
    EXPECT_FALSE(clocked.state.hasReviewContextStatus());
}

// The order of the limits matters: the ideal is first raised to the minimum, and the room in the
// window is applied last. With 200 available and a minimum of 360 the result is therefore 200,
// where the opposite order would give 360. A maximum of -1 and an available size of 0 switch their
// limits off.
TEST(ResultsScreenModel, SheetSizeLimits)
{
    ResultsScreenModel model;
    struct Case {
        double minimum, ideal, maximum, available, extent;
    };
    const Case cases[] = {
        {360, 420, 520, 2000, 420},  // ideal when there is room
        {360, 420, 520, 400, 400},   // never beyond the window
        {360, 420, 520, 200, 200},   // even below the minimum
        {520, 680, -1, 3000, 680},   // no maximum
        {860, 940, 1040, 0, 940},    // unknown room
        {860, 800, 1040, 5000, 860}, // an ideal under the minimum
    };
    for (const Case& c : cases) {
        // The model has been given no scan result: the extent depends on the four numbers passed
        // in.
        EXPECT_DOUBLE_EQ(model.sheetExtent(c.minimum, c.ideal, c.maximum, c.available), c.extent)
            << c.ideal << " in " << c.available;
    }
}

namespace {

// A null item counts as not shown, so a negative check passes both for an item that is hidden and
// for one that was never created. isVisible() also takes the parents into account, but neither
// opacity nor a place outside the window's edges matters here.
bool shown(QQuickItem* item) { return item && item->isVisible() && item->width() > 0 && item->height() > 0; }

// Joins JSON text by hand, so the argument has to be a complete JSON object. Keep "scanResult" as
// the first key, with this exact spelling and spacing: the language test below finds the start of
// the text by it to insert its settings.
QByteArray resultsFixture(const QByteArray& results = "{}")
{
    const ScanResult result = quorvane::testing::fullScanResult();
    return "{\"scanResult\": " + QByteArray::fromStdString(result.toJSON().dump()) +
           ", \"window\": {\"selectedFile\": \"/builds/Some App With A Long Name.ipa\"}, \"results\": " + results + "}";
}

// Returns whether the screen loaded, because GoogleTest's fatal assertions work only in functions
// returning void. Callers wrap the call in ASSERT_TRUE to stop there instead of searching an empty
// host.
bool loadResults(ViewHost& host, const QByteArray& json, QSize size = {900, 1400})
{
    const auto fixture = parseFixture(json);
    EXPECT_TRUE(fixture.fixture) << fixture.error.toStdString();
    ViewHostOptions options;
    options.size = size;
    const bool loaded = host.load(*ViewRegistry::app().find(QStringLiteral("results")), *fixture.fixture, options);
    EXPECT_TRUE(loaded) << host.error().toStdString();
    host.grab();
    return loaded;
}

}  // namespace

TEST(ResultsView, ShowsEveryBlockOfAFullResultWithoutWarnings)
{
    ViewHost host;
    ASSERT_TRUE(loadResults(host, resultsFixture(R"({"criteriaVersion": "2026.12", "previousScore": 10,
        "scanLog": [{"step": "Reading archive", "percent": 5, "elapsedSeconds": 0},
                    {"step": "Scanning binaries", "percent": 40, "elapsedSeconds": 1.5},
                    {"step": "Generating report", "percent": 95, "elapsedSeconds": 2.4}],
        "expand": ["appStore", "privacy", "build"]})")));
    // This screen runs on real time, not on a manual scheduler; 400 ms is twice the reveal's 200
    // ms and leaves a margin for a slow machine.
    QTest::qWait(400);  // the reveal
    host.grab();
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    for (const char* name : {"scan-results-panel", "criteria-snapshot-badge", "submission-verdict-view", "detailsBlock",
                             "deep-section-appstore", "deep-section-privacy", "deep-section-build",
                             "scan-performance-card"}) {
        EXPECT_TRUE(shown(host.find(QString::fromLatin1(name)))) << name;
    }
    // Blocks follow one another without overlapping; the hero holds its ring.
    QQuickItem* previous = nullptr;
    for (const char* name : {"submission-verdict-view", "review-room", "detailsBlock"}) {
        QQuickItem* item = host.find(QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        if (previous) {
            // Compares in scene coordinates, since the blocks need not share a parent. The top of
            // each block may touch the bottom edge of the one before it, but not lie above it.
            EXPECT_GE(item->mapToScene({0, 0}).y(), previous->mapToScene({0, previous->height()}).y()) << name;
        }
        previous = item;
    }
    EXPECT_GE(host.find(QStringLiteral("submission-verdict-view"))->height(), 168 + 2 * 32);

    auto* panel = host.find(QStringLiteral("scan-results-panel"));
    ASSERT_TRUE(panel);
    auto* screen = qobject_cast<ResultsScreenModel*>(panel->property("screen").value<QObject*>());
    ASSERT_TRUE(screen);
    // The fixture's "expand" list has to reach the state object as well as the picture, so the
    // flags are read from the model behind the panel.
    EXPECT_TRUE(screen->state()->revealSecondaryContent());
    EXPECT_TRUE(screen->state()->showBuildSection());
}

TEST(ResultsView, ControlOneTogglesTheBuildInspector)
{
    ViewHost host;
    ASSERT_TRUE(loadResults(host, resultsFixture()));
    // The outcome of the wait below is dropped on purpose: not becoming active in time does not
    // fail the test by itself, and the key presses decide.
    host.window()->requestActivate();
    (void)QTest::qWaitForWindowActive(host.window(), 2000);
    auto* panel = host.find(QStringLiteral("scan-results-panel"));
    ASSERT_TRUE(panel);
    auto* screen = qobject_cast<ResultsScreenModel*>(panel->property("screen").value<QObject*>());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->state()->showInspector());
    QTest::keyClick(host.window(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(screen->state()->showInspector());
    // Draws the open inspector once before the second press closes it, so that a QML warning
    // raised while it is open is in the list checked at the end.
    host.grab();
    QTest::keyClick(host.window(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(screen->state()->showInspector());
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

TEST(ResultsView, AnExportInProgressShowsTheExportCardWithItsBar)
{
    ViewHost host;
    ASSERT_TRUE(loadResults(host, resultsFixture(R"({"isExportingPDF": true})")));
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    EXPECT_TRUE(shown(host.find(QStringLiteral("exportProgressSlot"))));
    EXPECT_TRUE(shown(host.find(QStringLiteral("exportingPDFView"))));
    EXPECT_TRUE(shown(host.find(QStringLiteral("exportingBar"))));

    // The counterpart without an export. The slot may exist as long as it is not shown, but the
    // export view must not have been created at all, so merely hiding it would fail.
    ViewHost idle;
    ASSERT_TRUE(loadResults(idle, resultsFixture()));
    EXPECT_FALSE(shown(idle.find(QStringLiteral("exportProgressSlot"))));
    EXPECT_EQ(idle.find(QStringLiteral("exportingPDFView")), nullptr);
}

// The severity picker shows the findings of that severity alone, and
// counts them alone.
TEST(ResultsView, TheDeepChecksFilterShowsOnlyTheChosenSeverity)
{
    ViewHost host;
    // The window is very tall because the mouse click further down reaches only what lies within
    // its bounds, and the opened section takes a lot of height.
    ASSERT_TRUE(loadResults(host, resultsFixture(R"({"expand": ["appStore"]})"), {900, 4000}));
    auto* panel = host.find(QStringLiteral("scan-results-panel"));
    ASSERT_TRUE(panel);
    auto* screen = qobject_cast<ResultsScreenModel*>(panel->property("screen").value<QObject*>());
    ASSERT_TRUE(screen);
    // An empty severity means no filter; these values are the reference for all the comparisons
    // below.
    const results::DeepChecksValues all = screen->deepChecks(QString());
    ASSERT_FALSE(all.sections.isEmpty());
    ASSERT_GT(all.errorCount, 0);
    struct Case {
        const char* severity;
        int errors, warnings, infos;
    };
    // Expected counts come from the unfiltered ones: the chosen severity keeps its count and the
    // other two drop to zero. With, say, 2 errors, 3 warnings and 1 info in all, "warning" must
    // give 0, 3 and 0.
    for (const Case& c : {Case{"error", all.errorCount, 0, 0}, Case{"warning", 0, all.warningCount, 0},
                          Case{"info", 0, 0, all.infoCount}}) {
        SCOPED_TRACE(c.severity);
        const results::DeepChecksValues some = screen->deepChecks(QString::fromLatin1(c.severity));
        EXPECT_EQ(some.errorCount, c.errors);
        EXPECT_EQ(some.warningCount, c.warnings);
        EXPECT_EQ(some.infoCount, c.infos);
        // Fewer sections are allowed, since a section may have no finding of the chosen severity.
        EXPECT_LE(some.sections.size(), all.sections.size());
        for (const QVariant& section : some.sections) {
            for (const QVariant& finding : section.value<results::DeepCheckGroup>().findings) {
                EXPECT_EQ(finding.value<results::DeepCheckFinding>().severity, QLatin1String(c.severity));
            }
        }
    }

    // Chosen on screen: the findings shown follow.
    const auto shownFindings = [&host] {
        int count = 0;
        // Held in a std::function so that the lambda can call itself. It follows the visual tree
        // from the window's content item and adds one for each finding message that is shown.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            count += item->objectName() == QLatin1String("findingMessage") && shown(item) ? 1 : 0;
            for (QQuickItem* child : item->childItems()) {
                walk(child);
            }
        };
        walk(host.window()->contentItem());
        return count;
    };
    const auto findingsOf = [](const results::DeepChecksValues& checks) {
        qsizetype count = 0;
        for (const QVariant& section : checks.sections) {
            count += section.value<results::DeepCheckGroup>().findings.size();
        }
        return static_cast<int>(count);
    };
    EXPECT_EQ(shownFindings(), findingsOf(all));
    const int infoFindings = findingsOf(screen->deepChecks(QStringLiteral("info")));
    // Makes sure that the filter has something to take away; with equal counts the check after the
    // click would pass even if the click did nothing.
    ASSERT_LT(infoFindings, findingsOf(all));
    QQuickItem* infos = host.find(QStringLiteral("severityOption-info"));
    ASSERT_TRUE(shown(infos));
    // A real mouse event at the centre of the option, in window coordinates, so the option must
    // also be reachable by the pointer and not covered.
    QTest::mouseClick(host.window(), Qt::LeftButton, Qt::NoModifier,
                      infos->mapToScene(QPointF(infos->width() / 2, infos->height() / 2)).toPoint());
    host.grab();
    EXPECT_EQ(shownFindings(), infoFindings);
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

// In a window on screen the verdict comes first: the screen is made with
// its verdict, and what lies below it (the review room, the Details block,
// the sheets) follows once a frame with the verdict has been drawn, in the
// same places. (A picture, above, is made whole at once.)
TEST(ResultsView, OnScreenTheVerdictComesFirstAndTheRestAfterItsFrame)
{
    ViewHost host;
    ASSERT_TRUE(loadResults(host, resultsFixture()));
    // What lies below the verdict waits for a drawn frame, and a window that is not exposed draws
    // none.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window()));
    auto* window = qobject_cast<ScanActions*>(host.model()->property("window").value<QObject*>());
    ASSERT_TRUE(window);

    // A second screen, made inside the shown window as the app makes it.
    QQmlComponent component(&host.engine());
    component.setData("import Quorvane.Results\nResultsView {}\n", QUrl(QStringLiteral("qrc:/results-order-test.qml")));
    ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
    // Creation is split in two so that the model, the parent item and the width are in place
    // before completeCreate() finishes the bindings and runs the completion handlers. Created in
    // one go, the view would complete with no model and outside any window.
    QObject* created = component.beginCreate(host.engine().rootContext());
    ASSERT_TRUE(created);
    component.setInitialProperties(created, {{QStringLiteral("model"), QVariant::fromValue(window)}});
    auto* view = qobject_cast<QQuickItem*>(created);
    ASSERT_TRUE(view);
    view->setParentItem(host.window()->contentItem());
    view->setWidth(host.window()->width());
    component.completeCreate();
    // setParentItem() sets the visual parent only and does not take ownership, so the view is
    // deleted here. Declared after the host and the component, the owner goes first, while the
    // engine is still alive.
    const std::unique_ptr<QQuickItem> owner(view);

    // The window now holds two results screens with the same object names. This search starts from
    // the new view, so it cannot return an item of the host's own screen.
    const auto named = [view](const char* name) {
        std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
            if (item->objectName() == QLatin1String(name)) {
                return item;
            }
            for (QQuickItem* child : item->childItems()) {
                if (QQuickItem* found = walk(child)) {
                    return found;
                }
            }
            return nullptr;
        };
        return walk(view);
    };
    auto* screen = qobject_cast<ResultsScreenModel*>(view->property("screen").value<QObject*>());
    ASSERT_TRUE(screen);

    // Right after it is made: the verdict, with its score, and nothing below it yet.
    EXPECT_FALSE(screen->restReady());
    // The event loop has not run since completeCreate(), so no frame can have come in between and
    // the first stage is seen as it was made.
    ASSERT_TRUE(named("submission-verdict-view"));
    EXPECT_TRUE(named("submission-verdict-view")->isVisible());
    EXPECT_GT(screen->hero().criticalCount + screen->hero().warningCount + screen->hero().infoCount, 0);
    // Null, not just hidden: these blocks must not have been created yet, as building them would
    // delay the verdict's first frame.
    EXPECT_EQ(named("review-room"), nullptr);
    EXPECT_EQ(named("detailsBlock"), nullptr);

    // After the window's next frame: the rest, below the verdict, in order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->restReady(); }, 5000));
    QQuickItem* previous = nullptr;
    for (const char* name : {"submission-verdict-view", "review-room", "detailsBlock"}) {
        QQuickItem* item = named(name);
        ASSERT_TRUE(item) << name;
        EXPECT_TRUE(item->isVisible()) << name;
        if (previous) {
            EXPECT_GE(item->mapToScene({0, 0}).y(), previous->mapToScene({0, previous->height()}).y()) << name;
        }
        previous = item;
    }
    EXPECT_TRUE(named("review-room-anchor"));
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

TEST(ResultsView, ABareResultHasNoDetailsBlockAndNoCriteriaRow)
{
    ViewHost host;
    ScanResult bare;
    // Everything else keeps its default value, and the fixture has no "results" part either, so
    // the optional blocks have nothing to show.
    bare.hasMainManifest = true;
    ASSERT_TRUE(loadResults(host, "{\"scanResult\": " + QByteArray::fromStdString(bare.toJSON().dump()) + "}"));
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    EXPECT_TRUE(shown(host.find(QStringLiteral("submission-verdict-view"))));
    EXPECT_FALSE(shown(host.find(QStringLiteral("detailsBlock"))));
    EXPECT_FALSE(shown(host.find(QStringLiteral("criteria-snapshot-badge"))));
    EXPECT_FALSE(shown(host.find(QStringLiteral("scan-diff-badge"))));
}

TEST(ResultsView, TheVerdictHeroKeepsItsPartsApartAtEveryWidth)
{
    // A narrow window wraps the subline and puts the ring under the text; a
    // wide one sets them side by side. Neither may overlap the other or eat
    // the spacing under a wrapped line.
    for (const int width : {520, 700, 900, 1280}) {
        SCOPED_TRACE(width);
        ViewHost host;
        ASSERT_TRUE(loadResults(host, resultsFixture(), {width, 1400}));
        QTest::qWait(50);
        host.grab();
        EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
        // Gives an item's rectangle in scene coordinates, so that parts with different parents can
        // be compared. A missing item fails the test and yields an empty rectangle, which lets the
        // remaining checks run.
        auto rect = [&](const char* name) {
            QQuickItem* item = host.find(QString::fromLatin1(name));
            EXPECT_TRUE(item) << name;
            return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
        };
        const QRectF hero = rect("submission-verdict-view");
        const QRectF subline = rect("verdictSubline");
        const QRectF explanation = rect("verdictScoreExplanation");
        const QRectF badges = rect("verdictBadges");
        const QRectF ring = rect("verdictRingColumn");
        // The height given to the subline must be at least what its text asks for once wrapped;
        // otherwise its last line would run into the explanation.
        EXPECT_GE(subline.height(), host.find(QStringLiteral("verdictSubline"))->property("implicitHeight").toReal());
        // The gap is 16, with half a pixel allowed for rounding: a subline ending at 120 needs the
        // explanation to start at 135.5 or lower down.
        EXPECT_GE(explanation.top(), subline.bottom() + 16 - 0.5);
        EXPECT_GE(badges.top(), explanation.bottom() + 16 - 0.5);
        // The ring may be beside the text or under it, depending on the width, so only overlap is
        // ruled out and no side is prescribed. Edges that merely touch do not count as
        // intersecting.
        EXPECT_FALSE(ring.intersects(badges));
        EXPECT_FALSE(ring.intersects(subline));
        EXPECT_TRUE(hero.contains(ring)) << "ring outside the card";
        EXPECT_TRUE(hero.contains(badges)) << "badges outside the card";
    }
}

TEST(ResultsView, TheRecommendedActionButtonHoldsItsWholeTitleInEveryLanguage)
{
    // French titles are longer than English ones: the button keeps its
    // content's width and stays within the action card at every width.
    for (const char* language : {"en", "fr", "es"}) {
        for (const int width : {560, 900, 1280}) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(width));
            // Puts the language setting in front of the first key of the fixture text. If that
            // opening text changed, replace() would find nothing and say nothing, and all three
            // languages would run with the same setting.
            const QByteArray fixture = resultsFixture().replace(
                "{\"scanResult\"", "{\"settings\": {\"appLanguage\": \"" + QByteArray(language) + "\"}, \"scanResult\"");
            ViewHost host;
            ASSERT_TRUE(loadResults(host, fixture, {width, 1400}));
            EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
            QQuickItem* button = host.find(QStringLiteral("recommendedActionButton"));
            QQuickItem* card = host.find(QStringLiteral("reviewRoomRecommendedAction"));
            ASSERT_TRUE(button && card);
            // The implicit width is what the content asks for, so a narrower button would cut or
            // squeeze its title. The check on the card below covers the other way to fail: a
            // button wide enough that sticks out.
            EXPECT_GE(button->width(), button->implicitWidth() - 0.5);
            const QRectF buttonRect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            const QRectF cardRect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            EXPECT_TRUE(cardRect.contains(buttonRect)) << "button outside its card";
        }
    }
}
