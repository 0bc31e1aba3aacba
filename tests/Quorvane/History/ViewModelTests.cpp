// The history view models without a display: the screen's actions and
// their order, the comparison sheet's picks and buckets, the monitoring
// window following the clock, and the export flow through a save panel and
// a PDF writer that tests answer.

#include "Quorvane/History/ComparisonSheetModel.hpp"
#include "Quorvane/History/HistoryPDFWriter.hpp"
#include "Quorvane/History/HistoryViewModel.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "tests/Quorvane/History/HistoryTestData.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace quorvane;
using namespace quorvane::app;
using namespace quorvane::app::history;
using namespace quorvane::testing::history;
using quorvane::testing::ScopedLanguage;

namespace {

// Records every page it is given and answers with the outcome set.
class RecordingPDFWriter final : public HistoryPDFWriter {
public:
    // Kept in call order, so a test can read the first request, the last one, or check that the
    // count did not grow.
    std::vector<Request> requests;
    // Empty means the write succeeded; a text is the error to report. It stays set for later
    // writes until a test changes or resets it.
    std::optional<QString> outcome;
    // Answers before it returns and ignores the context object, so a test sees the result as soon
    // as the save panel is answered, with no event loop. The outcome must therefore be set before
    // that answer.
    void write(Request request, QObject*, Done done) override
    {
        requests.push_back(std::move(request));
        done(outcome);
    }
};

// The surroundings of a history screen, with each action logged as text in one list. The actions
// capture this object and the services carry a pointer to its feedback sink, so the harness must
// outlive the models made from it and must not be copied or moved while they exist.
struct Harness {
    std::vector<std::string> calls;
    // Stands at day 10 of the test calendar and moves only when a test advances it, so the
    // monitoring window does not depend on the day the tests run. The scheduler takes
    // milliseconds, hence the factor of 1000.
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>(
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(dateAt(10 * day).unixSeconds() * 1000), Qt::UTC));
    std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
    std::shared_ptr<RecordingPDFWriter> writer = std::make_shared<RecordingPDFWriter>();
    FeedbackSink feedback;

    // Models made from one harness share its clock, dialogs, writer and feedback sink, so counts
    // and requests add up across them.
    HistoryServices services()
    {
        return {clock, dialogs, writer, &feedback};
    }
    HistoryActions actions(bool withStartScan = true)
    {
        HistoryActions a;
        a.onSelect = [this](const ScanHistoryEntry& e) { calls.push_back("select " + e.id); };
        a.onRescan = [this](const ScanHistoryEntry& e) { calls.push_back("rescan " + e.id); };
        a.onClear = [this] { calls.push_back("clear"); };
        // Logs how many selection feedbacks had been played when the screen closed. This turns the
        // order into something a test can compare: "close after 1 selection" means that the
        // feedback came first.
        a.onClose = [this] {
            calls.push_back("close after " + std::to_string(feedback.count(FeedbackKind::selection)) + " selection");
        };
        // Without this the action stays an empty function, which is how the model learns that no
        // new scan can be offered.
        if (withStartScan) {
            a.onStartScan = [this] { calls.push_back("start scan"); };
        }
        return a;
    }
};

// Three scans with results, newest first: n (90), m (70), o (50).
std::vector<ScanHistoryEntry> threeScans()
{
    // At days 9, 5 and 1, these scans are 1, 5 and 9 days old when the clock stands at day 10.
    return {scoredEntry("n", dateAt(9 * day), 90), scoredEntry("m", dateAt(5 * day), 70),
            scoredEntry("o", dateAt(day), 50)};
}

}  // namespace

TEST(HistoryViewModel, EmptyHistoryOffersOnlyCloseAndANewScan)
{
    Harness h;
    HistoryViewModel model(h.actions(), h.services());
    model.setHistory({});
    EXPECT_TRUE(model.isEmpty());
    EXPECT_FALSE(model.canCompare());
    EXPECT_TRUE(model.overview().isEmpty());
    EXPECT_EQ(model.overviewTiles()->size(), 0);
    EXPECT_TRUE(model.hasStartScan());
    model.requestClear();
    EXPECT_FALSE(model.showClearAlert()) << "nothing to clear";

    // "Scan an IPA": leave the screen first, then scan.
    model.startScan();
    // The 0 shows that leaving through a new scan plays no selection feedback, unlike the Close
    // button.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"close after 0 selection", "start scan"}));

    HistoryViewModel withoutStart(h.actions(false), h.services());
    EXPECT_FALSE(withoutStart.hasStartScan());
    // Both models write to the same log, so the first one's entries have to go before the empty
    // log can say anything about the second.
    h.calls.clear();
    // With no start action the screen is not closed either; otherwise the user would leave it and
    // nothing would follow.
    withoutStart.startScan();
    EXPECT_TRUE(h.calls.empty());
}

// A damaged history file used to leave the screen empty without a word: the
// screen says that some history could not be read and where the file went,
// in the interface language and as one line of plain text, until dismissed.
TEST(HistoryViewModel, ADamagedFileIsToldWithWhereItWent)
{
    ScopedLanguage language("en");
    Harness h;
    bool dismissed = false;
    auto actions = h.actions();
    // Has to be set before the actions are moved into the model. It captures a local flag by
    // reference, and that flag is declared before the model and so outlives it.
    actions.onDismissRecovery = [&] { dismissed = true; };
    HistoryViewModel model(std::move(actions), h.services());
    EXPECT_FALSE(model.recoveryNotice().shown());
    QSignalSpy changed(&model, &HistoryViewModel::recoveryNoticeChanged);

    struct Case {
        const char* language;
        std::size_t kept;
        const char* setAsideAs;
        QString title;
        QString message;
    };
    // Two values choose the message. An empty setAsideAs means that the file could not be moved,
    // and the text then names the original file whatever number was kept. Otherwise a kept count
    // of 0 selects the wording that no scan could be read. The second case also puts a line break
    // and a right-to-left override in the path: the break becomes a space and the override
    // disappears, so a file name cannot alter the layout of the notice.
    const Case cases[] = {
        {"en", 3, "/home/me/.local/share/Quorvane/scan_history.json.corrupt-20261217-231500",
         QStringLiteral("Some scan history could not be read"),
         QStringLiteral("The history file was damaged. The scans that could be read are listed here; the file was "
                        "moved to /home/me/.local/share/Quorvane/scan_history.json.corrupt-20261217-231500.")},
        {"en", 0, "/data/scan_history.json.corrupt-1\n# forged\u202e",
         QStringLiteral("Some scan history could not be read"),
         QStringLiteral("The history file was damaged and no scan in it could be read. The file was moved to "
                        "/data/scan_history.json.corrupt-1 # forged.")},
        {"en", 1, "", QStringLiteral("Some scan history could not be read"),
         QStringLiteral("The history file is damaged and could not be moved aside: /data/scan_history.json. New scans "
                        "are not added to the history until it is moved or removed.")},
        {"fr", 2, "/d/h.corrupt-1", QStringLiteral("Une partie de l’historique des analyses n’a pas pu être lue"),
         QStringLiteral("Le fichier d’historique était endommagé. Les analyses lisibles sont listées ici ; le fichier "
                        "a été déplacé vers /d/h.corrupt-1.")},
        {"es", 0, "/d/h.corrupt-1", QStringLiteral("No se pudo leer parte del historial de análisis"),
         QStringLiteral("El archivo del historial estaba dañado y no se pudo leer ningún análisis. El archivo se movió "
                        "a /d/h.corrupt-1.")},
    };
    // One model takes the cases in turn, so each recovery must fully replace the notice before it.
    // The language is switched first because the texts are made when the recovery is set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        language.use(c.language);
        HistoryRecovery recovery;
        recovery.file = "/data/scan_history.json";
        recovery.keptEntries = c.kept;
        recovery.setAsideAs = c.setAsideAs;
        model.setRecovery(recovery);
        EXPECT_TRUE(model.recoveryNotice().shown());
        EXPECT_EQ(model.recoveryNotice().title, c.title);
        EXPECT_EQ(model.recoveryNotice().message, c.message);
        EXPECT_FALSE(model.recoveryNotice().dismiss.isEmpty());
    }
    // One signal for each of the five recoveries, including the first two, which share a title.
    // The count is taken before the dismissal.
    EXPECT_EQ(changed.count(), 5);
    // Dismissing does two things: it tells the owner through the action and hides the notice in
    // the model itself.
    model.dismissRecoveryNotice();
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(model.recoveryNotice().shown());
}

TEST(HistoryViewModel, ActionsReachTheWindowInOrder)
{
    Harness h;
    HistoryViewModel model(h.actions(), h.services());
    QSignalSpy alert(&model, &HistoryViewModel::showClearAlertChanged);
    model.setHistory(threeScans());
    EXPECT_EQ(model.count(), 3);

    // Clear, then Cancel: nothing happens to the history.
    model.requestClear();
    EXPECT_TRUE(model.showClearAlert());
    model.cancelClear();
    EXPECT_FALSE(model.showClearAlert());
    EXPECT_TRUE(h.calls.empty());
    // Clear, then Clear: onClear exactly once; a second confirmation does nothing.
    model.requestClear();
    model.confirmClear();
    model.confirmClear();
    EXPECT_EQ(h.calls, (std::vector<std::string>{"clear"}));
    // Shown, cancelled, shown, confirmed: four changes. The second confirmation finds the alert
    // already closed, so it adds neither a signal nor a feedback.
    EXPECT_EQ(alert.count(), 4);
    EXPECT_EQ(h.feedback.count(FeedbackKind::warning), 4) << "warning feedback on every change of the alert";

    // Close plays the selection feedback before leaving.
    h.calls.clear();
    model.close();
    // The warnings played for the alert are a different kind, so the only selection counted here
    // is the one from close itself.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"close after 1 selection"}));

    h.calls.clear();
    // Rows count from 0, newest first: 1 is m and 2 is o. With three rows, 3 lies just past the
    // end and -1 before the start, and neither reaches an action.
    model.selectEntry(1);
    model.rescanEntry(2);
    model.selectEntry(3);
    model.rescanEntry(-1);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"select m", "rescan o"}));

    model.setSelectedSection(QStringLiteral("monitoring"));
    EXPECT_EQ(model.selectedSection(), QStringLiteral("monitoring"));
    // A section name the screen does not know is ignored and the current section stays, so a wrong
    // name cannot leave the screen without a tab.
    model.setSelectedSection(QStringLiteral("settings"));
    EXPECT_EQ(model.selectedSection(), QStringLiteral("monitoring"));
}

TEST(HistoryViewModel, CompareOpensTheSheetOnTheTwoNewestBuilds)
{
    Harness h;
    HistoryViewModel model(h.actions(), h.services());
    auto scans = threeScans();
    // The two older scans still have results, yet comparing is refused: the newest scan must be
    // one of the pair, and the model does not fall back to the next two.
    scans[0].scanResult.reset();
    model.setHistory(scans);
    EXPECT_FALSE(model.canCompare()) << "the newest scan keeps no result";
    // Called although canCompare is false, to show that the method checks for itself and does not
    // rely on a disabled button.
    model.compareLatest();
    EXPECT_EQ(model.comparison(), nullptr);

    model.setHistory(threeScans());
    ASSERT_TRUE(model.canCompare());
    QSignalSpy sheet(&model, &HistoryViewModel::comparisonChanged);
    model.compareLatest();
    ASSERT_NE(model.comparison(), nullptr);
    // The sink has been counting since the start of the test, so this one selection covers both
    // compareLatest calls.
    EXPECT_EQ(h.feedback.count(FeedbackKind::selection), 1);
    // Candidates are listed newest first, so the older side is at index 1 (m) and the newer at 0
    // (n). The third build is still offered in the pickers, and the trend runs over all three,
    // oldest first.
    EXPECT_EQ(model.comparison()->selectedOldIndex(), 1);
    EXPECT_EQ(model.comparison()->selectedNewIndex(), 0);
    EXPECT_EQ(model.comparison()->candidateLabels().size(), 3);
    EXPECT_EQ(model.comparison()->trendValues(), (QVariantList{50, 70, 90}));

    // The sheet's Close clears it.
    model.comparison()->close();
    EXPECT_EQ(model.comparison(), nullptr);
    // One signal for opening and one for closing. The spy was made after the refused attempt, so
    // that one is not part of the count.
    EXPECT_EQ(sheet.count(), 2);

    // The overview strip: 90 against 70.
    const auto overview = model.overview();
    EXPECT_EQ(overview.appName, QStringLiteral("n.ipa"));
    EXPECT_EQ(overview.deltaText, QStringLiteral("+20 pts vs previous scan"));
    EXPECT_EQ(model.overviewTiles()->size(), 3);
}

TEST(ComparisonSheetModel, PicksAndBucketsFollowTheSelection)
{
    ScopedLanguage language("en");
    Harness h;
    ResultSpec a;
    a.missingManifests = {"A"};
    a.sdks = {{"Kit", "2.0"}};
    ResultSpec b;
    b.missingManifests = {"B", "C"};
    b.sdks = {{"Kit", "1.0"}};
    std::vector<HistoryComparisonCandidate> candidates = {{"a", "QV-a", "a.ipa", dateAt(day), result(a)},
                                                          {"b", "QV-b", "b.ipa", dateAt(), result(b)}};
    // The diff model is left at its defaults, so the buckets checked below come from the
    // candidates' own results.
    ComparisonSheetModel sheet(HistoryDiffModel{}, candidates, h.services());
    EXPECT_TRUE(sheet.hasPickers());
    // Reads the rows afresh on each call, so the same lambda serves before and after a pick.
    const auto counts = [&] {
        std::vector<int> list;
        for (const auto& bucket : sheet.buckets()->rows()) {
            list.push_back(bucket.count);
        }
        return list;
    };
    // The order is added issues, resolved issues, added SDKs, removed SDKs. From b to a, manifest
    // A is new (1), B and C are gone (2), and Kit 1.0 giving way to 2.0 counts once as added and
    // once as removed.
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(sheet.detail().rows, QStringList{"Missing manifest: A"});
    EXPECT_EQ(sheet.priority().heading, QStringLiteral("PRIORITY DELTA"));

    QSignalSpy selection(&sheet, &ComparisonSheetModel::selectionChanged);
    // Build 0 was the newer side. Picking it as the older one moves the other build across, so a
    // build is never compared with itself here. The issue counts trade places, from 1 and 2 to 2
    // and 1.
    sheet.pickOld(0);  // the two sides swap
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(sheet.selectedOldIndex(), 0);
    EXPECT_EQ(sheet.selectedNewIndex(), 1);
    EXPECT_EQ(counts(), (std::vector<int>{2, 1, 1, 1}));
    sheet.pickOld(7);
    EXPECT_EQ(selection.count(), 1) << "an index outside the list changes nothing";

    sheet.selectBucket(QStringLiteral("removedSDKs"));
    EXPECT_EQ(sheet.selectedBucket(), QStringLiteral("removedSDKs"));
    // After the swap a is the older build, so the removed version is its Kit 2.0; before the swap
    // it would have been 1.0.
    EXPECT_EQ(sheet.detail().rows, QStringList{"Kit v2.0"});
    EXPECT_TRUE(sheet.detail().isSDK);
    // Bucket names are matched with their exact case. One that does not match leaves the current
    // bucket selected.
    sheet.selectBucket(QStringLiteral("RemovedSDKs"));
    EXPECT_EQ(sheet.selectedBucket(), QStringLiteral("removedSDKs"));
}

TEST(HistoryExport, SavePanelNameThePageAndFailures)
{
    ScopedLanguage language("es");
    Harness h;
    HistoryViewModel model(h.actions(), h.services());
    model.setHistory(threeScans());
    model.compareLatest();
    ComparisonSheetModel* sheet = model.comparison();
    ASSERT_NE(sheet, nullptr);

    // A cancelled panel writes nothing and sets nothing.
    sheet->exportPDF();
    // The panel is only recorded at this point; exportPDF returns and the export goes on when the
    // test answers. Recorded panels stay in the list, so later steps look at the last one.
    ASSERT_EQ(h.dialogs->shown().size(), 1u);
    EXPECT_EQ(h.dialogs->shown()[0].kind, ScriptedFileDialogs::Kind::save);
    EXPECT_EQ(h.dialogs->shown()[0].request.proposedName, QStringLiteral("Quorvane-Comparison_ES.pdf"));
    EXPECT_EQ(h.dialogs->shown()[0].request.nameFilters, QStringList{QStringLiteral("PDF (*.pdf)")});
    h.dialogs->answer(std::nullopt);
    EXPECT_TRUE(h.writer->requests.empty());
    EXPECT_FALSE(sheet->hasExportError());

    // A chosen path: the comparison page in the interface language.
    sheet->exportPDF();
    h.dialogs->answer(QStringLiteral("/tmp/out.pdf"));
    ASSERT_EQ(h.writer->requests.size(), 1u);
    EXPECT_EQ(h.writer->requests[0].path, QStringLiteral("/tmp/out.pdf"));
    EXPECT_EQ(h.writer->requests[0].languageCode, "es");
    EXPECT_NE(h.writer->requests[0].html.find("Informe de an"), std::string::npos);
    // The gradient id belongs to the comparison chart, so finding it shows that this is the
    // comparison page and that the chart is in it.
    EXPECT_NE(h.writer->requests[0].html.find("trendStrokeDiff"), std::string::npos);
    EXPECT_FALSE(sheet->hasExportError());

    // Two failures in a row each leave their own text; OK clears it.
    QSignalSpy errors(sheet, &ComparisonSheetModel::exportErrorChanged);
    for (const auto* text : {"Failed to convert HTML to PDF", "No such file or directory"}) {
        // Set before the panel is answered, because the recording writer reports its outcome
        // during the write.
        h.writer->outcome = QString::fromUtf8(text);
        sheet->exportPDF();
        h.dialogs->answer(QStringLiteral("/tmp/out.pdf"));
        EXPECT_TRUE(sheet->hasExportError());
        EXPECT_EQ(sheet->exportError(), QString::fromUtf8(text));
    }
    // One signal per failure. The second text replaces the first directly, with no extra signal
    // for clearing the old error when the new export starts.
    EXPECT_EQ(errors.count(), 2);
    sheet->dismissExportError();
    EXPECT_FALSE(sheet->hasExportError());

    // The monitoring report, from the tab.
    language.use("fr");
    // The last failure is still set in the writer and would make this export fail too.
    h.writer->outcome.reset();
    model.monitoring()->exportPDF();
    // The models were made under Spanish, but the proposed name is French: the language is read
    // when the export starts.
    EXPECT_EQ(h.dialogs->shown().back().request.proposedName, QStringLiteral("Quorvane-Monitoring_FR.pdf"));
    h.dialogs->answer(QStringLiteral("/tmp/monitoring.pdf"));
    EXPECT_NE(h.writer->requests.back().html.find("monitoringStroke"), std::string::npos);
    EXPECT_EQ(h.writer->requests.back().languageCode, "fr");
    h.writer->outcome = QStringLiteral("disk full");
    model.monitoring()->exportPDF();
    h.dialogs->answer(QStringLiteral("/tmp/monitoring.pdf"));
    // The monitoring tab keeps its own error, separate from the one on the comparison sheet.
    EXPECT_EQ(model.monitoring()->exportError(), QStringLiteral("disk full"));

    // A panel answered after the sheet went away does nothing.
    model.compareLatest();
    // The model is asked for the sheet again, so this step does not depend on the earlier pointer
    // still being the open one.
    model.comparison()->exportPDF();
    const auto written = h.writer->requests.size();
    model.closeComparison();
    // No event loop runs in this test, so deferred deletions are carried out by hand. A sheet
    // released with deleteLater would otherwise still exist when the panel is answered, and the
    // late answer would not be tested against a destroyed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    h.dialogs->answer(QStringLiteral("/tmp/late.pdf"));
    EXPECT_EQ(h.writer->requests.size(), written);
}

TEST(HistoryMonitoringModel, TheWindowFollowsTheClock)
{
    Harness h;
    HistoryViewModel model(h.actions(), h.services());
    // The clock stands at day 10: all three scans are within 30 days.
    model.setHistory(threeScans());
    HistoryMonitoringModel* monitoring = model.monitoring();
    // The chart runs oldest first, and the delta is its last value minus its first: 90 - 50 = +40.
    EXPECT_EQ(monitoring->chartValues(), (QVariantList{50, 70, 90}));
    EXPECT_EQ(monitoring->deltaText(), QStringLiteral("Delta +40"));
    ASSERT_EQ(monitoring->movement()->size(), 3);
    // The movement list runs the other way, newest first, and each delta is against the scan
    // before it in time: 90 - 70 = +20. The oldest row, at index 2, has nothing to be measured
    // against, so it has no delta.
    const auto& newest = monitoring->movement()->at(0);
    EXPECT_EQ(newest.name, QStringLiteral("n.ipa"));
    EXPECT_EQ(newest.deltaText, QStringLiteral("+20"));
    EXPECT_EQ(newest.scoreTone, QStringLiteral("successText"));
    EXPECT_FALSE(monitoring->movement()->at(2).hasDelta);

    // 25 days later the oldest scan has left the window; switching to the
    // tab measures it again.
    for (int i = 0; i < 25; ++i) {
        // One day in milliseconds is 86,400,000, which fits an int. The full 25 days would be
        // 2,160,000,000, more than a 32-bit int holds, so the steps must not be folded into one
        // int product.
        h.clock->advance(86400 * 1000);
    }
    model.setSelectedSection(QStringLiteral("monitoring"));
    // The clock is now at day 35. The scan of day 1 is 34 days old and drops out; the one of day 5
    // is exactly 30 days old and stays, so the edge of the window counts as inside.
    EXPECT_EQ(monitoring->chartValues(), (QVariantList{70, 90}));
    // The tile at index 5 holds the number of scans in the window, so this check also depends on
    // the order of the tiles.
    EXPECT_EQ(monitoring->tiles()->at(5).value, QStringLiteral("2"));
}
