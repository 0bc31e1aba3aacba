// The history views off screen: every view loads without a QML warning and
// shows what its model holds; clicks reach the model; the header and the
// overview strip stack when the window is narrow.

#include "Quorvane/App/QmlModules.hpp"
#include "Quorvane/App/MainWindowModel.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/History/ComparisonSheetModel.hpp"
#include "Quorvane/History/HistoryPDFWriter.hpp"
#include "Quorvane/History/HistoryViewModel.hpp"
#include "Quorvane/History/HistoryViews.hpp"
#include "Quorvane/History/TrendChartItem.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "tests/Quorvane/History/HistoryTestData.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlExtensionPlugin>
#include <QTest>

// Two routes bring a view up here. Tests built on Screen make a HistoryViewModel by hand with
// actions that write their name into a list, so a click can be checked by the calls it caused. The
// others write the same twelve scans into a JSON fixture and load a view registered under a name,
// which runs the fixture reader and the real wiring too. Both routes find items by object name and
// send input through the host's window. After a click, a key or a section change they grab the
// host before reading items, so positions and visibility belong to the new state.
QUORVANE_IMPORT_QML_MODULES()

using namespace quorvane;
using namespace quorvane::app;
using namespace quorvane::app::history;
using namespace quorvane::testing::history;
using quorvane::testing::ScopedLanguage;

namespace {

// The fixed present for all dates here. The oldest scan, E11, lies 44 days and an hour before it,
// and Screen's clock is set to the same instant, so figures that depend on a span of days do not
// change with the real date.
const Date now = dateAt(60 * day);

// Twelve scans over six weeks, newest first; some without a result, one
// with a long bundle identifier, one without a bundle name.
std::vector<ScanHistoryEntry> dozen()
{
    // The tests below rely on the exact values made here: scores, dates, names and SDK versions
    // all turn up in expected texts and counts. Changing one means working those out again.
    std::vector<ScanHistoryEntry> entries;
    // Indexed by entry, newest first. The values at 4 (70) and 9 (27) are not used, because those
    // two entries get no result below.
    const std::vector<std::int64_t> scores = {84, 39, 96, 31, 70, 88, 72, 100, 64, 27, 18, 55};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        EntrySpec spec;
        spec.id = "E" + std::to_string(i);
        spec.fileName = "Build-" + std::to_string(i) + ".ipa";
        // Each entry is four days older than the one before, less one hour from now. E7 is 28 days
        // and an hour old and E8 is 32 days and an hour, so a 30-day window ends between them and
        // holds eight scans.
        spec.scanDate = Date{now.secondsSinceReferenceDate - static_cast<double>(i) * 4 * day - 3600};
        // Names repeat every three entries, so E0, E3, E6 and E9 are all App 0, while neighbours
        // in the list belong to different apps. E4 has no name at all.
        spec.bundleName = i == 4 ? std::nullopt : std::optional<std::string>("App " + std::to_string(i % 3));
        spec.bundleIdentifier = i == 2 ? "org.example.a-very-long-bundle-identifier.for-an-extension-heavy-app"
                                       : "com.example.app" + std::to_string(i % 3);
        // Leaves out i = 4 and i = 9, so ten of the twelve entries carry a result and two have
        // only a risk level and score.
        if (i % 5 != 4) {
            ResultSpec result;
            result.verdictScore = scores[i];
            // The index modulo four differs between neighbours, so comparing two scans in a row
            // finds one manifest issue gone and another new: from E1 to E0, Kit1 goes and Kit0
            // comes.
            result.missingManifests = {"Kit" + std::to_string(i % 4)};
            result.sensitiveAPIs = {"DiskSpace"};
            // Even entries have one more sensitive API than odd ones, so going from E1 to E0 adds
            // FileTimestamp while DiskSpace stays.
            if (i % 2 == 0) {
                result.sensitiveAPIs.push_back("FileTimestamp");
            }
            // The same SDK in each result but with its own version, so two builds differ in the
            // version alone: 4.1 in E1 against 4.0 in E0.
            result.sdks = {{"Lottie", "4." + std::to_string(i)}};
            // The call is written with its full namespace because the local variable named result
            // hides the function of that name.
            spec.scanResult = quorvane::testing::history::result(result);
        } else {
            spec.riskLevel = "MEDIUM";
            spec.riskScore = 9;
        }
        entries.push_back(entry(spec));
    }
    return entries;
}

// One history view with its own model, clock and record of calls. The model's actions capture this
// object's address, so a Screen must stay where it was made and not be copied or moved once
// loaded.
struct Screen {
    // The actions in the order they were called, each with the entry's id where there is one.
    // Tests compare the whole list, so an extra or repeated call fails as surely as a missing one.
    std::vector<std::string> calls;
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>(
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(now.unixSeconds() * 1000), Qt::UTC));
    // Null until load has run the factory. The model is created with the host's context as its
    // parent, so this pointer does not own it and must not be deleted here.
    HistoryViewModel* model = nullptr;
    // Declared last so that it is destroyed first: the call list and the clock are still alive
    // while the view goes away.
    ViewHost host;

    // Returns false when the host could not load the view. Callers assert on the result, since the
    // model and the items may not exist after a failure. The lambda takes the history over by
    // move, so the entries live as long as the factory does.
    bool load(std::vector<ScanHistoryEntry> history, QSize size = QSize(1200, 900),
              design::ColorScheme scheme = design::ColorScheme::light)
    {
        ViewEntry entry{QStringLiteral("history-test"), {}, QStringLiteral("Quorvane.History"), QStringLiteral("HistoryView"),
                        [this, history = std::move(history)](const ViewContext& context) -> QObject* {
                            // Runs inside host.load below, not here. Each action only records its
                            // name, so what the tests see is the model's decision to call it and
                            // not any effect on a real window.
                            HistoryActions actions;
                            actions.onSelect = [this](const ScanHistoryEntry& e) { calls.push_back("select " + e.id); };
                            actions.onRescan = [this](const ScanHistoryEntry& e) { calls.push_back("rescan " + e.id); };
                            actions.onClear = [this] { calls.push_back("clear"); };
                            actions.onClose = [this] { calls.push_back("close"); };
                            actions.onStartScan = [this] { calls.push_back("start scan"); };
                            HistoryServices services{clock, std::make_shared<ScriptedFileDialogs>(),
                                                     std::make_shared<RendererProcessPDFWriter>(), nullptr};
                            model = new HistoryViewModel(std::move(actions), std::move(services), context.parent);
                            // The history goes in before the model is handed to the view, so the
                            // view's first bindings already see the entries.
                            model->setHistory(history);
                            return model;
                        }};
        ViewHostOptions options;
        options.size = size;
        options.scheme = scheme;
        // One named font for the tests, because text widths decide where the header, tiles and
        // cards wrap.
        options.fontFamily = QStringLiteral("DejaVu Sans");
        const bool loaded = host.load(entry, Fixture{}, options);
        if (loaded) {
            // Renders once so that layout is settled before a test reads a position or a size.
            host.grab();
        }
        return loaded;
    }

    QQuickItem* item(const char* name) const { return host.find(QString::fromLatin1(name)); }
    QString text(const char* name) const
    {
        // A missing item gives a text that names it, so the failed comparison says which item was
        // not there instead of crashing on null.
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    bool shown(const char* name) const
    {
        // False both for an item that does not exist and for one that is hidden. The visibility is
        // the effective one, so an item inside a hidden parent counts as hidden too.
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(QQuickItem* target)
    {
        // Window events need scene coordinates, so the middle of the item is mapped from its own
        // space first. The item's centre has to lie inside the window and under nothing else, or
        // the click lands elsewhere.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(host.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        host.grab();
    }
    void click(const char* name)
    {
        QQuickItem* target = item(name);
        // The assertion returns from this function only. The test is marked as failed but its next
        // lines still run.
        ASSERT_NE(target, nullptr) << name;
        click(target);
    }
};

}  // namespace

TEST(HistoryView, ADozenScansWithTheOverviewAndCards)
{
    // The texts below are compared word for word in English, so the language is fixed for the
    // length of the test.
    ScopedLanguage language("en");
    Screen screen;
    ASSERT_TRUE(screen.load(dozen())) << screen.host.error().toStdString();
    EXPECT_TRUE(screen.host.warnings().isEmpty()) << screen.host.warnings().join('\n').toStdString();

    EXPECT_NE(screen.item("history-view"), nullptr);
    EXPECT_EQ(screen.text("historyTitle"), QStringLiteral("Scan History"));
    EXPECT_EQ(screen.text("historyCount"), QStringLiteral("12"));
    EXPECT_TRUE(screen.shown("history-compare-latest-button"));
    EXPECT_TRUE(screen.shown("history-clear-button"));
    EXPECT_TRUE(screen.shown("history-close-button"));
    EXPECT_TRUE(screen.shown("history-section-picker"));
    EXPECT_TRUE(screen.shown("history-overview-strip"));
    EXPECT_FALSE(screen.shown("historyEmptyState"));
    EXPECT_EQ(screen.text("overviewAppName"), QStringLiteral("App 0"));
    // The delta is against the next entry in the list and not the last scan of the same app: 84
    // for E0 less 39 for E1 gives +45, although E1 is App 1. Against E3, the earlier App 0 scan
    // with 31, it would be +53.
    EXPECT_EQ(screen.text("overviewDelta"), QStringLiteral("+45 pts vs previous scan"));
    EXPECT_EQ(screen.item("previewTile2")->property("value").toString(), QStringLiteral("12"));

    // The first cards are made, two to a row at this width, with their
    // chips; the header and the strip stand in one row.
    QQuickItem* first = screen.item("history-entry-card-E0");
    QQuickItem* second = screen.item("history-entry-card-E1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second card starts beyond the first one's right edge, which proves two columns.
    // Comparing the left edges alone would also pass for cards that overlap.
    EXPECT_GT(second->mapToScene(QPointF()).x(), first->mapToScene(QPointF()).x() + first->width());
    EXPECT_GE(first->width(), 360);
    EXPECT_LE(first->width(), 560);
    // Only the beginning of the label is fixed here: the name and the separator take seven
    // characters.
    EXPECT_EQ(first->property("accessibilityLabel").toString().left(7), QStringLiteral("App 0, "));
    EXPECT_NE(screen.item("entryChip-scoreDelta"), nullptr);
    EXPECT_TRUE(screen.item("history-section-picker")->isVisible());
    // A button in a row below the title would be lower by more than this allowance, so the check
    // tells one row from two without fixing exact positions.
    EXPECT_LT(screen.item("history-close-button")->mapToScene(QPointF()).y(),
              screen.item("historyTitle")->mapToScene(QPointF()).y() + 20)
        << "the toolbar stands beside the title";
}

TEST(HistoryView, NarrowWindowStacksTheHeaderAndTheStrip)
{
    Screen screen;
    ASSERT_TRUE(screen.load(dozen(), QSize(620, 900)));
    EXPECT_TRUE(screen.host.warnings().isEmpty()) << screen.host.warnings().join('\n').toStdString();
    QQuickItem* title = screen.item("historyTitle");
    QQuickItem* close = screen.item("history-close-button");
    // The close button stands for the whole toolbar. Its top must lie below the title's bottom
    // edge, which holds only when the two are stacked.
    EXPECT_GT(close->mapToScene(QPointF()).y(), title->mapToScene(QPointF()).y() + title->height())
        << "the toolbar goes under the title";
    QQuickItem* name = screen.item("overviewAppName");
    QQuickItem* preview = screen.item("overviewPreview");
    EXPECT_GT(preview->mapToScene(QPointF()).y(), name->mapToScene(QPointF()).y() + name->height());
    // One column of cards, none wider than the panel.
    QQuickItem* first = screen.item("history-entry-card-E0");
    QQuickItem* second = screen.item("history-entry-card-E1");
    EXPECT_GT(second->mapToScene(QPointF()).y(), first->mapToScene(QPointF()).y());
    // The card's right edge, in window coordinates, may reach at most 572, so some of the panel's
    // margin remains beside it.
    EXPECT_LE(first->mapToScene(QPointF(first->width(), 0)).x(), 620 - 48);
}

TEST(HistoryView, MonitoringTilesWrapIntoFullRows)
{
    // Window width and tiles per row: six in one row, else three or two so
    // that no tile stands alone in a row.
    const std::vector<std::pair<int, int>> cases = {{1200, 6}, {900, 3}, {620, 3}, {500, 2}};
    for (const auto& [width, perRow] : cases) {
        // A new Screen for each width, so each case lays itself out from the start and no state is
        // left from the width before.
        Screen screen;
        ASSERT_TRUE(screen.load(dozen(), QSize(width, 900)));
        screen.model->setSelectedSection(QStringLiteral("monitoring"));
        screen.host.grab();
        EXPECT_TRUE(screen.host.warnings().isEmpty()) << screen.host.warnings().join('\n').toStdString();
        auto top = [&](int tile) {
            // The tile's top edge in the window, or -1 when there is no such tile, so a missing
            // one is reported as a failed comparison.
            QQuickItem* found = screen.item(("monitoringTile" + std::to_string(tile)).c_str());
            return found ? found->mapToScene(QPointF()).y() : -1.0;
        };
        for (int tile = 0; tile < 6; ++tile) {
            // The index of the first tile in this tile's row. With three to a row, tile 5 gives 5
            // - 2 = 3, so tiles 3, 4 and 5 are compared with each other.
            const int rowStart = tile - tile % perRow;
            if (tile == rowStart) {
                // A tile that starts a row must be lower than the last tile of the row above. Tile
                // 0 has no row above it and passes.
                EXPECT_TRUE(tile == 0 || top(tile) > top(tile - 1)) << width << " tile " << tile;
            } else {
                EXPECT_DOUBLE_EQ(top(tile), top(rowStart)) << width << " tile " << tile;
            }
        }
    }
}

TEST(HistoryView, EmptyHistoryShowsOnlyCloseAndTheEmptyState)
{
    Screen screen;
    ASSERT_TRUE(screen.load({}));
    EXPECT_TRUE(screen.host.warnings().isEmpty()) << screen.host.warnings().join('\n').toStdString();
    EXPECT_FALSE(screen.shown("historyCountCapsule"));
    // With no scans there is nothing to compare or clear, so these controls must be gone along
    // with the count, the picker and the strip. Close stays, as it is the way out.
    EXPECT_FALSE(screen.shown("history-compare-latest-button"));
    EXPECT_FALSE(screen.shown("history-clear-button"));
    EXPECT_TRUE(screen.shown("history-close-button"));
    EXPECT_FALSE(screen.shown("history-section-picker"));
    EXPECT_FALSE(screen.shown("history-overview-strip"));
    EXPECT_TRUE(screen.shown("historyEmptyState"));
    // The message is shown whole, within the state's 320 points.
    QQuickItem* message = screen.item("historyEmptyMessage");
    ASSERT_NE(message, nullptr);
    // A text that had to be cut would still fit the width limits below, so truncation is checked
    // on its own.
    EXPECT_FALSE(message->property("truncated").toBool());
    EXPECT_GT(message->width(), 100.0);
    EXPECT_LE(message->width(), 320.0);
    EXPECT_TRUE(screen.shown("historyStartScanButton"));
    screen.click("historyStartScanButton");
    // One click makes two calls, and their order is part of the check: the history screen closes
    // before the new scan starts.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"close", "start scan"}));
}

TEST(HistoryView, ClicksReachTheModel)
{
    Screen screen;
    ASSERT_TRUE(screen.load(dozen()));

    // A card's tap opens its entry; its context menu also rescans it.
    screen.click("history-entry-card-E1");
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"select E1"}));
    // A different card from the one just tapped, so the id in the recorded call shows that the
    // menu acts on its own card and not on the last selected entry.
    QQuickItem* card = screen.item("history-entry-card-E2");
    ASSERT_NE(card, nullptr);
    const QPointF inside = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
    QTest::mouseClick(screen.host.window(), Qt::RightButton, Qt::NoModifier, inside.toPoint());
    screen.host.grab();
    // Searched from the card and not from the host, because another card can have a menu item with
    // the same object name.
    auto* rescan = card->findChild<QQuickItem*>(QStringLiteral("entryRescan"));
    ASSERT_NE(rescan, nullptr);
    EXPECT_TRUE(rescan->isVisible()) << "the menu opened";
    screen.click(rescan);
    // The right click itself added nothing: the list has grown by the rescan only, with no second
    // select.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"select E1", "rescan E2"}));

    // Clear asks first; the alert's Clear clears once.
    screen.calls.clear();
    screen.click("history-clear-button");
    // The button only raises the alert. No call is recorded until the alert's own button is
    // clicked, and the exact list below would show a clear that came too early.
    EXPECT_TRUE(screen.model->showClearAlert());
    QQuickItem* confirm = screen.item("historyClearAlertAccept");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->isVisible());
    screen.click(confirm);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"clear"}));
    EXPECT_FALSE(screen.model->showClearAlert());

    // Monitoring replaces the strip and the grid.
    screen.click("segment-monitoring");
    EXPECT_EQ(screen.model->selectedSection(), QStringLiteral("monitoring"));
    // The strip and the grid may be hidden or removed; both count as not shown. Going back to the
    // entries must bring the strip back.
    EXPECT_FALSE(screen.shown("history-overview-strip"));
    EXPECT_FALSE(screen.shown("historyEntriesGrid"));
    EXPECT_TRUE(screen.shown("history-monitoring-view"));
    screen.click("segment-entries");
    EXPECT_TRUE(screen.shown("history-overview-strip"));

    // Compare opens the sheet; its Close closes it.
    screen.click("history-compare-latest-button");
    // The model holds a comparison only while the sheet is open, so this pointer is checked
    // together with the sheet: set after Compare and null again after Close.
    ASSERT_NE(screen.model->comparison(), nullptr);
    EXPECT_TRUE(screen.shown("history-comparison-sheet"));
    screen.click("history-comparison-close-button");
    EXPECT_EQ(screen.model->comparison(), nullptr);
    EXPECT_TRUE(screen.host.warnings().isEmpty()) << screen.host.warnings().join('\n').toStdString();
}

TEST(HistoryView, MonitoringTabShowsTheWindowsFigures)
{
    ScopedLanguage language("en");
    Screen screen;
    auto history = dozen();
    // Loaded in the dark scheme, unlike the other tests on Screen, so that QML warnings which
    // arise only there are caught as well.
    ASSERT_TRUE(screen.load(history, QSize(1200, 1000), design::ColorScheme::dark));
    screen.model->setSelectedSection(QStringLiteral("monitoring"));
    screen.host.grab();
    EXPECT_TRUE(screen.host.warnings().isEmpty()) << screen.host.warnings().join('\n').toStdString();

    // Eight scans lie within 30 days (every fourth day from an hour ago).
    EXPECT_EQ(screen.item("monitoringTile0")->property("value").toString(), QStringLiteral("84"));
    EXPECT_EQ(screen.item("monitoringTile5")->property("value").toString(), QStringLiteral("8"));
    auto* chart = qobject_cast<TrendChartItem*>(screen.item("trendChart"));
    ASSERT_NE(chart, nullptr);
    // E4 lies in the window and has no result, yet it is one of the eight points. The comparison
    // sheet's chart counts differently and leaves such entries out.
    EXPECT_EQ(chart->pointCount(), 8);
    // The highest score is E7's 100 and the lowest E3's 31. The lower scores 27 and 18 belong to
    // E9 and E10, which are older than the window, so a window too long would show in the lower
    // label.
    EXPECT_EQ(chart->maximum(), 100);
    EXPECT_EQ(screen.text("trendChartMaxLabel"), QStringLiteral("Max 100"));
    EXPECT_EQ(screen.text("trendChartMinLabel"), QStringLiteral("Min 31"));
    // The plot is the chart's frame: the newest point on its trailing edge.
    EXPECT_DOUBLE_EQ(chart->pointAt(7).x(), chart->width() - 2 * TrendChartItem::overhang());
    // The labels stand above and below the plot, clear of the line and of
    // the dots that reach over its edges.
    const double edge = TrendChartItem::overhang();
    // The plot starts one overhang below the item's top and ends one above its bottom. Both are
    // mapped to the window so that they can be compared with labels that have another parent.
    const double plotTop = chart->mapToScene(QPointF(0, edge)).y();
    const double plotBottom = chart->mapToScene(QPointF(0, chart->height() - edge)).y();
    const QQuickItem* maxLabel = screen.item("trendChartMaxLabel");
    const QQuickItem* minLabel = screen.item("trendChartMinLabel");
    // Set here and not read from the chart, so a change to the size of the drawn dot has to be
    // made here too.
    const double newestDotRadius = 4.5;
    EXPECT_LE(maxLabel->mapToScene(QPointF(0, maxLabel->height())).y(), plotTop - newestDotRadius);
    EXPECT_GE(minLabel->mapToScene(QPointF(0, 0)).y(), plotBottom + newestDotRadius);
    // Keeps the label checks from passing on a plot squeezed to almost nothing.
    EXPECT_GT(plotBottom - plotTop, 100.0);
    // The newest score less the oldest one in the window: 84 for E0 minus 100 for E7 gives -16.
    EXPECT_EQ(screen.text("monitoringDeltaText"), QStringLiteral("Delta -16"));
    // Rows are numbered from zero, so the last one is row 5 and there is no seventh.
    EXPECT_NE(screen.item("movementRow5"), nullptr);
    EXPECT_EQ(screen.item("movementRow6"), nullptr);
    EXPECT_FALSE(screen.shown("monitoringNoMovement"));
    // The six tiles stand in one row at this width.
    EXPECT_DOUBLE_EQ(screen.item("monitoringTile0")->y(), screen.item("monitoringTile5")->y());
}

TEST(ComparisonSheetView, ShowsTheComparisonAndFollowsPicks)
{
    ScopedLanguage language("en");
    const auto history = dozen();
    // The entries go through the same JSON encoding as stored ones, so the view gets what the
    // fixture reader makes of them and not the objects built above.
    QJsonArray entries;
    for (const auto& e : history) {
        entries.append(QJsonDocument::fromJson(QByteArray::fromStdString(json::encodeText(e))).object());
    }
    Fixture fixture;
    fixture.document.insert(QStringLiteral("history"), entries);
    fixture.document.insert(QStringLiteral("now"), now.secondsSinceReferenceDate);
    // The fixture is read once on its own first. A fault in encoding or reading then stops the
    // test here and is not taken for a fault of the view.
    const FixtureHistory read = fixtureHistory(fixture.document);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.entries.size(), 12u);

    ViewHost host;
    ViewHostOptions options;
    options.size = QSize(1000, 760);
    options.fontFamily = QStringLiteral("DejaVu Sans");
    ASSERT_TRUE(host.load(*ViewRegistry::app().find(QStringLiteral("history-comparison")), fixture, options));
    host.grab();
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    auto* sheet = qobject_cast<ComparisonSheetModel*>(host.model());
    ASSERT_NE(sheet, nullptr);

    EXPECT_EQ(host.find(QStringLiteral("comparisonTitle"))->property("text").toString(), QStringLiteral("Scan diff"));
    EXPECT_TRUE(host.find(QStringLiteral("comparisonSubtitle"))->property("text").toString().startsWith(
        QStringLiteral("Compared builds: Build-1.ipa \u2022 ")));
    EXPECT_TRUE(host.find(QStringLiteral("comparisonPickers"))->isVisible());
    // The sheet opens on the two newest scans: the older, E1 at index 1, on the From side and the
    // newer, E0 at index 0, on the To side. The +45 below follows from that direction, 84 less 39.
    EXPECT_EQ(host.find(QStringLiteral("comparisonFromPicker"))->property("currentIndex").toInt(), 1);
    EXPECT_EQ(host.find(QStringLiteral("comparisonToPicker"))->property("currentIndex").toInt(), 0);
    EXPECT_EQ(host.find(QStringLiteral("priorityTitle"))->property("text").toString(), QStringLiteral("Added issues"));
    EXPECT_EQ(host.find(QStringLiteral("summarySentence"))->property("text").toString(),
              QStringLiteral("Readiness improved: +45 pts"));
    auto* chart = qobject_cast<TrendChartItem*>(host.find(QStringLiteral("trendChart")));
    ASSERT_NE(chart, nullptr);
    // Twelve builds less E4 and E9, which have no result.
    EXPECT_EQ(chart->pointCount(), 10) << "every build with a result";

    // A click on a bucket selects it; the detail follows.
    QQuickItem* removed = host.find(QStringLiteral("bucketButton-removedSDKs"));
    ASSERT_NE(removed, nullptr);
    const QPointF centre = removed->mapToScene(QPointF(removed->width() / 2, removed->height() / 2));
    QTest::mouseClick(host.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    host.grab();
    EXPECT_EQ(sheet->selectedBucket(), QStringLiteral("removedSDKs"));
    EXPECT_EQ(host.find(QStringLiteral("bucketDetailTitle"))->property("text").toString(), QStringLiteral("Removed SDKs"));
    // Both builds contain Lottie, at 4.1 in the older and 4.0 in the newer. The one removal is
    // that version, so a changed version counts as an SDK removed and not as the same one.
    EXPECT_EQ(host.find(QStringLiteral("bucketDetailCount"))->property("text").toString(), QStringLiteral("1"));

    // The pickers follow the model when it keeps the sides apart.
    sheet->pickOld(0);
    host.grab();
    EXPECT_EQ(host.find(QStringLiteral("comparisonFromPicker"))->property("currentIndex").toInt(), 0);
    EXPECT_EQ(host.find(QStringLiteral("comparisonToPicker"))->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

TEST(HistoryViews, FixtureHistoryIsCheckedAndEntriesAreShownAsPlainText)
{
    QJsonObject bad;
    // Two kinds of bad input: a history that is not a list, and a list whose entry has a number
    // where the file name belongs. Each must give an error text and not an empty history that
    // looks valid.
    bad.insert(QStringLiteral("history"), QStringLiteral("not a list"));
    EXPECT_FALSE(fixtureHistory(bad).error.isEmpty());
    QJsonObject broken;
    broken.insert(QStringLiteral("history"), QJsonArray{QJsonObject{{QStringLiteral("fileName"), 3}}});
    EXPECT_FALSE(fixtureHistory(broken).error.isEmpty());

    // Names from a hand-edited history are shown as they are, never as markup.
    auto history = dozen();
    history[0].appInfo.bundleName = "<b>Bold</b> &amp; <a href=\"file:///etc/passwd\">link</a>";
    Screen screen;
    ASSERT_TRUE(screen.load(history));
    QQuickItem* card = screen.item("history-entry-card-E0");
    ASSERT_NE(card, nullptr);
    auto* name = card->findChild<QQuickItem*>(QStringLiteral("entryName"));
    ASSERT_NE(name, nullptr);
    // The text property gives back the source string even when it is drawn as markup, so this
    // alone does not settle the matter. The format check below does: 0 is plain text, while a QML
    // Text left at its default looks for tags itself.
    EXPECT_EQ(name->property("text").toString(), QString::fromStdString(*history[0].appInfo.bundleName));
    EXPECT_EQ(name->property("textFormat").toInt(), 0) << "Text.PlainText";
    EXPECT_EQ(screen.item("overviewAppName")->property("textFormat").toInt(), 0);
}

// Every card is a stop of the Tab key: Space and Return open it, the Menu
// key and Shift+F10 open its context menu, and a card reached below the
// fold is brought into view (so an entry past the first screen opens too).
TEST(HistoryView, CardsAnswerTheKeyboard)
{
    Screen screen;
    // A low window, so that the later cards lie below the fold and reaching the last one needs
    // scrolling.
    ASSERT_TRUE(screen.load(dozen(), QSize(900, 600)));
    QQuickWindow* window = screen.host.window();
    // Finds the part of a card that takes focus and keys. It is looked up anew at each use and may
    // be null, as a card outside the view need not exist yet.
    const auto pressOf = [&](const char* card) {
        QQuickItem* found = screen.item(card);
        return found ? found->findChild<QQuickItem*>(QStringLiteral("historyEntryPress")) : nullptr;
    };
    QQuickItem* first = pressOf("history-entry-card-E0");
    ASSERT_NE(first, nullptr);
    // The press area covers the whole card, which keeps the height of
    // what it shows.
    QQuickItem* firstCard = screen.item("history-entry-card-E0");
    EXPECT_GT(firstCard->height(), 100);
    // Compared in the card's own coordinates: the area must start at the card's corner and have
    // exactly its size, so that no strip of the card ignores a press.
    EXPECT_EQ(first->mapRectToItem(firstCard, QRectF(0, 0, first->width(), first->height())),
              QRectF(0, 0, firstCard->width(), firstCard->height()));
    // The focus is given with the reason a Tab press would carry, so that it counts as keyboard
    // focus, for which the ring is drawn.
    first->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(first->hasActiveFocus());
    // Its focus ring, outside the card's edge, is drawn whole: the grid
    // clips what lies outside it.
    screen.host.grab();
    QQuickItem* ring = first->findChild<QQuickItem*>(QStringLiteral("pressAreaFocusRing"));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    QQuickItem* entries = screen.item("historyEntriesGrid");
    ASSERT_NE(entries, nullptr);
    // The ring is a child of the press area and reaches beyond it, so its rectangle is mapped into
    // the grid, whose bounds are where drawing is cut off.
    const QRectF ringInGrid = ring->mapRectToItem(entries, QRectF(0, 0, ring->width(), ring->height()));
    EXPECT_TRUE(QRectF(0, 0, entries->width(), entries->height()).contains(ringInGrid))
        << "the ring " << ringInGrid.x() << "," << ringInGrid.y() << " is cut by the grid's edge";

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Null means that the key must open the menu and record no call. A text means that exactly
        // this call is recorded and the menu stays closed.
        const char* expected;  // a call, or nothing for the menu
    };
    const Case cases[] = {
        {Qt::Key_Space, Qt::NoModifier, "select E0"},
        {Qt::Key_Return, Qt::NoModifier, "select E0"},
        {Qt::Key_Menu, Qt::NoModifier, nullptr},
        {Qt::Key_F10, Qt::ShiftModifier, nullptr},
    };
    for (const Case& each : cases) {
        screen.calls.clear();
        // Focus is put back before each key, since the menu opened by the case before may have
        // taken it.
        first->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, each.key, each.modifiers);
        screen.host.grab();
        // Looked up as a plain QObject and read through its property, because a Qt Quick Controls
        // menu is not itself a QQuickItem.
        auto* menu = screen.item("history-entry-card-E0")->findChild<QObject*>(QStringLiteral("entryContextMenu"));
        ASSERT_NE(menu, nullptr);
        if (each.expected) {
            EXPECT_EQ(screen.calls, (std::vector<std::string>{each.expected})) << each.key;
            EXPECT_FALSE(menu->property("visible").toBool()) << each.key;
        } else {
            EXPECT_TRUE(screen.calls.empty()) << each.key;
            EXPECT_TRUE(menu->property("visible").toBool()) << "the context menu opens on " << each.key;
            // Closes the menu again, so that the next case starts with it closed and its key goes
            // to the card.
            QTest::keyClick(window, Qt::Key_Escape);
            screen.host.grab();
            EXPECT_FALSE(menu->property("visible").toBool());
        }
    }

    // Tab walks the cards; the last one comes into view.
    QQuickItem* grid = screen.item("historyEntriesGrid");
    ASSERT_NE(grid, nullptr);
    first->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem* last = nullptr;
    // Eleven steps lead from E0 to E11 when each Tab moves on by one card. The limit of 14 leaves
    // three to spare for other stops and ends the loop if the focus never arrives.
    for (int step = 0; step < 14 && !last; ++step) {
        QTest::keyClick(window, Qt::Key_Tab);
        screen.host.grab();
        last = pressOf("history-entry-card-E11");
        // Existing is not enough: the card can be made before the focus reaches it. It is dropped
        // until it has the focus, so the loop goes on.
        if (last && !last->hasActiveFocus()) {
            last = nullptr;
        }
    }
    ASSERT_NE(last, nullptr) << "Tab never reached the oldest card";
    // The grid's own coordinates stay with its visible frame while the content scrolls. A card
    // that lies between 0 and the grid's height is therefore wholly in view.
    const QRectF inGrid = last->mapRectToItem(grid, QRectF(0, 0, last->width(), last->height()));
    EXPECT_GE(inGrid.top(), 0);
    EXPECT_LE(inGrid.bottom(), grid->height());
    screen.calls.clear();
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"select E11"}));
}

TEST(HistoryInTheMainWindow, TheWindowShowsTheScreenAndAnswersItsActions)
{
    ScopedLanguage language("en");
    QJsonArray entries;
    for (const auto& e : dozen()) {
        entries.append(QJsonDocument::fromJson(QByteArray::fromStdString(json::encodeText(e))).object());
    }
    Fixture fixture;
    // Here the history sits inside the window's own object, next to the view to start on. The
    // sheet and preview fixtures have it at the top level.
    fixture.document.insert(QStringLiteral("window"),
                            QJsonObject{{QStringLiteral("history"), entries},
                                        {QStringLiteral("currentView"), QStringLiteral("history")}});
    fixture.settings.emplace("hasSeenOnboarding", true);
    ViewHost host;
    ViewHostOptions options;
    options.size = QSize(1400, 900);
    options.fontFamily = QStringLiteral("DejaVu Sans");
    ASSERT_TRUE(host.load(*ViewRegistry::app().find(QStringLiteral("main-window")), fixture, options))
        << host.error().toStdString();
    host.grab();
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    auto* window = qobject_cast<MainWindowModel*>(host.model());
    ASSERT_NE(window, nullptr);

    QQuickItem* screen = host.find(QStringLiteral("history-view"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(host.find(QStringLiteral("historyCount"))->property("text").toString(), QStringLiteral("12"));

    // A tap on a card opens that entry on the scan screen (the stored result
    // is shown as a historical one).
    QQuickItem* card = host.find(QStringLiteral("history-entry-card-E1"));
    ASSERT_NE(card, nullptr);
    const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
    QTest::mouseClick(host.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    host.grab();
    EXPECT_EQ(window->scan()->currentView(), QStringLiteral("scan"));
    // The item must be gone from the scene and not merely hidden, so the lookup gives null.
    EXPECT_EQ(host.find(QStringLiteral("history-view")), nullptr) << "the screen goes away";

    // Every visit starts afresh: a new screen model, on the Scan History section.
    auto* first = window->history()->newScreen();
    // Moves the first screen off its starting section. Without this, the check on the second could
    // not tell a fresh start from a section carried over.
    first->setSelectedSection(QStringLiteral("monitoring"));
    auto* second = window->history()->newScreen();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->selectedSection(), QStringLiteral("entries"));
    EXPECT_EQ(second->count(), 12);

    // The list the window holds reaches the shown screen when it changes.
    auto fewer = dozen();
    // Keeps the three newest entries, E0 to E2.
    fewer.resize(3);
    window->scan()->setScanHistory(fewer);
    // No call is made on the screen itself. Its count falls from 12 to 3 because the window passes
    // the new list on to the screen made last.
    EXPECT_EQ(second->count(), 3);
}

// The history previews show the history of a real main window: its scan
// holds the fixture's entries and damaged-file report, the screen is the
// one the window makes, and the screen's buttons act on the window, whose
// history store is a private one (a preview's Clear never reaches the
// user's history file).
TEST(HistoryPreview, IsTheHistoryOfARealWindow)
{
    ScopedLanguage language("en");
    QJsonArray entries;
    for (const auto& e : dozen()) {
        entries.append(QJsonDocument::fromJson(QByteArray::fromStdString(json::encodeText(e))).object());
    }
    Fixture fixture;
    fixture.document.insert(QStringLiteral("history"), entries);
    fixture.document.insert(QStringLiteral("now"), now.secondsSinceReferenceDate);
    // The report is given beside the entries and has to reach the window's scan model, where it is
    // read back below and then dismissed through the notice.
    fixture.document.insert(QStringLiteral("historyRecovery"),
                            QJsonObject{{QStringLiteral("keptEntries"), 12},
                                        {QStringLiteral("unreadableEntries"), 1},
                                        {QStringLiteral("setAsideAs"), QStringLiteral("/data/scan_history.json.corrupt-1")},
                                        {QStringLiteral("file"), QStringLiteral("/data/scan_history.json")}});
    ViewHost host;
    ViewHostOptions options;
    options.size = QSize(1200, 900);
    options.fontFamily = QStringLiteral("DejaVu Sans");
    ASSERT_TRUE(host.load(*ViewRegistry::app().find(QStringLiteral("history")), fixture, options))
        << host.error().toStdString();
    host.grab();
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    auto* screen = qobject_cast<HistoryViewModel*>(host.model());
    ASSERT_NE(screen, nullptr);
    MainWindowModel* window = nullptr;
    // Walks up the QObject parents to the nearest main window. Finding one shows that the screen
    // belongs to a window; the checks after it use that window's scan model, so they see what the
    // buttons really changed.
    for (QObject* up = screen->parent(); up && !window; up = up->parent()) {
        window = qobject_cast<MainWindowModel*>(up);
    }
    ASSERT_NE(window, nullptr) << "the screen belongs to no main window";
    ScanViewModel& scan = *window->scan();
    EXPECT_EQ(scan.scanHistory().size(), 12u);
    ASSERT_TRUE(scan.historyRecovery());
    EXPECT_EQ(scan.currentView(), QStringLiteral("history"));
    const QString store = QString::fromStdString(scan.historyUseCase().historyManager().historyURL().string());
    // The slash is added so that a folder whose name only begins like the temporary one does not
    // match. This is checked before the clicks below, because Clear acts on this store.
    EXPECT_TRUE(store.startsWith(QDir::tempPath() + QLatin1Char('/'))) << store.toStdString();
    // Does the work of Screen's click for a host that stands alone. Its assertion leaves only the
    // lambda, so a missing button fails the test without stopping it.
    const auto click = [&](const char* name) {
        QQuickItem* target = host.find(QString::fromLatin1(name));
        ASSERT_NE(target, nullptr) << name;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(host.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        host.grab();
    };

    // The notice's Dismiss clears the window's report.
    click("historyRecoveryDismiss");
    EXPECT_FALSE(scan.historyRecovery());
    // Clear, confirmed, empties the window's history.
    click("history-clear-button");
    click("historyClearAlertAccept");
    EXPECT_TRUE(scan.scanHistory().empty());
    // An emptied history also leaves the history screen: the window goes back to the scan view.
    EXPECT_EQ(scan.currentView(), QStringLiteral("scan"));
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}
