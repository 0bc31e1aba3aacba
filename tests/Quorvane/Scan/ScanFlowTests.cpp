// The scan flow of a window driven by a scripted scanner and a clock that
// stands still: the run on its worker thread, progress and the capped log,
// cancellation, recovery, failures, file admission and export names; then
// the real scanner end to end.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <limits>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <QMetaMethod>
#include <QMetaProperty>
#include <mutex>
#include <unistd.h>

#include "Quorvane/Foundation/HistoryUseCase.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Scan/ExportNames.hpp"
#include "Quorvane/Scan/ExtractionFolders.hpp"
#include "Quorvane/Scan/FileAdmission.hpp"
#include "Quorvane/Scan/MenuBarRecents.hpp"
#include "Quorvane/Scan/ScanErrorMessages.hpp"
#include "Quorvane/Scan/ScanLog.hpp"
#include "Quorvane/Scan/ScanNotificationCenter.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Reports/PDFExportJob.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"
#include "tests/support/LargeArchive.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/SampleRecords.hpp"

using namespace quorvane::app;

namespace {

// Pumps the GUI thread's events until done holds or five seconds pass.
template <typename Done>
bool waitUntil(Done done, int limitMs = 5000)
{
    // done is tested before the clock, so a condition that already holds returns true without
    // running a single event. It is called again after each round and has to be cheap and free of
    // side effects. The limit is looked at between rounds, so a slow event handler can overrun
    // limitMs by its own length.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs) {
            return false;
        }
        // Signals queued by a worker thread are delivered here, on the test's thread; a test that
        // does not pump sees nothing of a scan's outcome. The call returns early when no event is
        // pending, so the short sleep after it keeps the loop from spinning at full speed.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// A scanner that sends the reports it is given, then, when held, waits
// until released or stopped (only released when it is stubborn), and answers
// with a success for the file, or the failure it is given.
class ScriptedEngine final : public ScanEngine {
public:
    // reports and failure are plain members that scan reads on the worker thread without a lock.
    // Set them before the scan starts and leave them alone until it has ended.
    std::vector<quorvane::ScanProgress> reports;
    std::optional<quorvane::IntakeFailure> failure;
    // The flags and counters are atomic because the test's thread reads or flips them while a scan
    // is inside the engine. hold is looked at once per scan, after the reports, so changing it
    // later does not free a scan that already waits; release does that.
    std::atomic<bool> hold{false};
    std::atomic<bool> stubborn{false};
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
    std::atomic<int> stopped{0};
    std::atomic<bool> includedLabels{false};
    // The path of the last scan (read once the scan has ended).
    std::filesystem::path lastPath;

    void release()
    {
        // The flag changes under the mutex, so a scan that has just tested it and is about to
        // sleep cannot miss the wake-up. notify_all is needed because two held scans may wait at
        // once. The flag is not lowered again: after one release, later scans pass straight
        // through even while hold is true.
        std::lock_guard lock(mutex_);
        released_ = true;
        condition_.notify_all();
    }

    // The handler is called on the scanning thread, in the order of reports, before any waiting
    // starts. The outcome is then chosen in a fixed order: a requested stop wins over a scripted
    // failure, and a failure wins over the success.
    Outcome scan(const std::filesystem::path& path, const quorvane::ScanOptions& options,
                 const quorvane::ScanProgressHandler& progress, std::stop_token stop) override
    {
        includedLabels = options.includeAccessibilityNutritionLabels;
        lastPath = path;
        // Counted after the label option and the path are stored, so a test that has seen started
        // rise knows which values this scan was given.
        ++started;
        for (const auto& report : reports) {
            progress(report);
        }
        if (hold) {
            std::unique_lock lock(mutex_);
            if (stubborn) {
                // This wait has no stop token, so a stop request alone does not end it. A stubborn
                // scan has to be released before the test finishes, or its thread stays blocked.
                condition_.wait(lock, [this] { return released_; });
            } else {
                // The overload with a stop token also wakes when a stop is requested, with
                // released_ still false. That is how a cancelled scan ends without release being
                // called.
                condition_.wait(lock, stop, [this] { return released_; });
            }
        }
        ++ended;
        // Tested after the wait and not inside it, so a stubborn scan that was stopped earlier and
        // released later also answers as cancelled. A scan that was not held is checked here too.
        if (stop.stop_requested()) {
            ++stopped;
            return quorvane::IntakeFailure{quorvane::scanCancelledError(), {}};
        }
        if (failure) {
            return *failure;
        }
        // The bundle identifier is the same for any file, so two scripted scans count as builds of
        // one app whatever they are called. The tests about the previous scan depend on this;
        // fileName is what tells the scans apart.
        quorvane::AppInfo info;
        info.fileName = path.filename().string();
        info.bundleIdentifier = "com.example.app";
        return quorvane::ComplianceScanner::Scan{quorvane::testing::fullScanResult(), info, "aWNvbg==", {}};
    }

private:
    std::mutex mutex_;
    // The plain std::condition_variable has no wait that takes a stop token; the _any variant has
    // one.
    std::condition_variable_any condition_;
    // Guarded by mutex_, which release and both waits hold when they touch it.
    bool released_ = false;
};

// Keeps what would have been announced, so a test can count it. Nothing here is locked: the tests
// read the members on their own thread, and calls from a second thread would race with that.
class RecordingNotifications final : public ScanNotifications {
public:
    int completed = 0;
    QStringList failed;
    void notifyScanCompleted(const quorvane::ScanResult&, const quorvane::AppInfo&, double) override { ++completed; }
    void notifyScanFailed(const QString& fileName, const QString& message, double) override
    {
        // File name and message go into one string, so one comparison covers both, as in
        // "Broken.ipa: Corrupted…". The elapsed time is dropped.
        failed << fileName + QStringLiteral(": ") + message;
    }
};

// One window with its surroundings replaced by test doubles and a folder of its own. The order of
// the members matters: they are destroyed from the last to the first, so the model goes before the
// scheduler, clipboard, dialogs and notifications it was given by pointer or reference, and the
// folder on disk goes last.
struct Flow {
    QTemporaryDir folder;
    std::shared_ptr<PreferenceStore> preferences = std::make_shared<PreferenceStore>();
    ManualScheduler scheduler;
    InMemoryClipboard clipboard;
    ScriptedFileDialogs dialogs;
    RecordingNotifications notifications;
    std::shared_ptr<ScriptedEngine> engine = std::make_shared<ScriptedEngine>();
    std::shared_ptr<SerialWork> queue = std::make_shared<SerialWork>();
    std::unique_ptr<ScanViewModel> model;
    // The PDF renderer the window is given; none by default.
    std::optional<quorvane::PDFRendererCommand> renderer;
    // Where the sample review contexts come from; null for the built-in ones.
    std::function<std::optional<quorvane::SampleReviewContext::LoadedSample>(quorvane::ReviewContextSampleScenario)>
        samples;

    // Without an argument the window scans with the scripted engine. With one, the engine member
    // stays idle and its counters remain at zero, so tests with another scanner must not wait on
    // them. The callbacks capture this and look at renderer and samples when they are called, so a
    // test may set those two after construction.
    explicit Flow(std::shared_ptr<ScanEngine> scanner = nullptr)
    {
        ScanFlowServices services;
        services.engine = scanner ? std::move(scanner) : engine;
        services.scheduler = &scheduler;
        services.notifications = &notifications;
        // No criteria version is installed, which is why the first scan test expects the version
        // "bundled" for its result and for the stored entry.
        services.installedCriteriaVersion = [] { return std::optional<std::string>(); };
        services.pdfRenderer = [this] { return renderer; };
        services.loadSampleReviewContext = [this](quorvane::ReviewContextSampleScenario scenario) {
            return samples ? samples(scenario) : quorvane::SampleReviewContext::load(scenario);
        };
        services.sampleArchiveFolder = samplesFolder();
        model = std::make_unique<ScanViewModel>(
            HistoryUseCase(quorvane::ScanHistoryManager(historyFolder()), queue), dialogs, clipboard, preferences,
            std::move(services));
    }

    // History and samples both live below the temporary folder, so a run neither reads nor changes
    // the history of the person running the tests, and each Flow starts with an empty one.
    std::filesystem::path historyFolder() const { return std::filesystem::path(folder.path().toStdString()) / "history"; }
    std::filesystem::path samplesFolder() const { return std::filesystem::path(folder.path().toStdString()) / "samples"; }

    // Two bytes are enough for the scripted engine, which does not open the file it is given.
    // Opening for writing truncates, so a second call with the same name replaces the content. The
    // file is closed as the function returns, before a caller can hand the path on.
    QString file(const QString& name, const QByteArray& bytes = "PK")
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    std::vector<quorvane::ScanHistoryEntry> storedHistory()
    {
        // Saves run on the queue, so it is drained first; otherwise the read could come before the
        // save of a scan that has just finished. A new manager then reads the folder, so the
        // answer is what is on disk and not what the model holds in memory.
        queue->drain();
        return quorvane::ScanHistoryManager(historyFolder()).loadHistory();
    }

    bool recoveryKeysSet() const
    {
        // Either key counts as set, so a false answer proves that both are gone. A true answer
        // does not say which of them is left.
        return preferences->value(RecoveryKeys::scanWasRunning).has_value() ||
               preferences->value(RecoveryKeys::interruptedScanPath).has_value();
    }
};

quorvane::ScanProgress report(quorvane::ScanPhase phase, int percent, std::string step,
                              std::optional<quorvane::ScanStepAmount> amount = std::nullopt)
{
    return quorvane::ScanProgress(phase, percent, std::move(step), amount);
}

}  // namespace

// The engine is held after its reports, which gives the test a still picture of a running scan:
// everything up to release is checked with the outcome outstanding, everything after it with the
// outcome delivered.
TEST(ScanFlow, AScanRunsFromStartToResultsWithProgressAndLog)
{
    using quorvane::ScanPhase;
    Flow flow;
    flow.engine->hold = true;
    flow.engine->reports = {
        report(ScanPhase::extractingArchive, 2, "Extracting archive", quorvane::ScanStepAmount{0, 100}),
        // Only the amount moves: the log gets no line of its own for it.
        report(ScanPhase::extractingArchive, 8, "Extracting archive", quorvane::ScanStepAmount{60, 100}),
        report(ScanPhase::locatingApp, 10, "Locating app"),
        report(ScanPhase::inventory, 15, "Inventory"),
    };
    flow.preferences->setValue("accessibilityNutritionEnabled", false);
    QSignalSpy scanning(flow.model.get(), &ScanViewModel::scanningChanged);
    const QString path = flow.file(QStringLiteral("My App.ipa"));

    flow.model->scanFile(path, false);
    // No event has been pumped since scanFile, so these checks cover what it does before it
    // returns. The recovery keys belong to that: they have to be stored before the work starts, or
    // a process killed early in the scan would leave no trace of it.
    EXPECT_TRUE(flow.model->isScanning());
    EXPECT_EQ(flow.model->selectedFileName(), QStringLiteral("My App.ipa"));
    EXPECT_EQ(flow.preferences->string(RecoveryKeys::interruptedScanPath), path.toStdString());
    EXPECT_EQ(flow.preferences->boolean(RecoveryKeys::scanWasRunning), true);
    EXPECT_EQ(flow.model->currentCriteriaVersionForResult(), std::string("bundled"));

    // Four reports make three lines, because the first two share the step "Extracting archive" and
    // differ in percent and amount alone.
    ASSERT_TRUE(waitUntil([&] { return flow.model->scanLogCount() == 3; }));
    EXPECT_FALSE(flow.engine->includedLabels);
    EXPECT_EQ(flow.model->scanLog()[0].step, QStringLiteral("Extracting archive"));
    EXPECT_EQ(flow.model->scanLog()[2].step, QStringLiteral("Inventory"));
    // The percent comes from the "Inventory" report. The bytes stood at 60 of 100, which puts the
    // first phase at about 10, so 15 is a step forward; had the bytes been complete, the phase
    // would have stood at 17 and stayed there.
    EXPECT_EQ(flow.model->scanProgress()->percent, 15);
    EXPECT_FALSE(flow.model->hasResult());

    flow.engine->release();
    ASSERT_TRUE(waitUntil([&] { return !flow.model->isScanning(); }));
    ASSERT_TRUE(flow.model->hasResult());
    EXPECT_FALSE(flow.model->hasError());
    // The model adds this line itself when the outcome arrives; the scripted reports do not
    // contain it. It has to stand last, at 100 percent, although the last report was at 15.
    EXPECT_EQ(flow.model->scanLog().back().step, QStringLiteral("Scan complete"));
    EXPECT_EQ(flow.model->scanLog().back().percent, 100);
    EXPECT_EQ(flow.model->appIconDataText(), QStringLiteral("aWNvbg=="));
    EXPECT_GE(flow.model->scanDurationSeconds(), 0.0);
    EXPECT_TRUE(flow.model->reviewContext()->digest().has_value());
    EXPECT_FALSE(flow.recoveryKeysSet());
    // One signal for the start and one for the end. A third would mean that the state was switched
    // back and forth on the way.
    EXPECT_EQ(scanning.count(), 2);

    // Stored, announced and listed in the tray's recents.
    const auto stored = flow.storedHistory();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().filePath, path.toStdString());
    EXPECT_EQ(stored.front().criteriaVersion, std::string("bundled"));
    EXPECT_EQ(flow.notifications.completed, 1);
    const auto recents = loadMenuBarRecents(*flow.preferences);
    ASSERT_EQ(recents.size(), 1u);
    EXPECT_EQ(recents.front().value("name").toString(), QStringLiteral("My App.ipa"));

    // The previous build of the same app comes from the loaded history.
    flow.model->setScanHistory(stored);
    // hold is still true here, but the earlier release remains in force, so the second scan runs
    // through. Its outcome needs the event loop to arrive, which is why the next lines can still
    // see the window scanning with an empty log.
    flow.model->rescan();
    EXPECT_TRUE(flow.model->isScanning());
    EXPECT_FALSE(flow.model->hasResult());
    EXPECT_EQ(flow.model->scanLogCount(), 0) << "a rescan starts a new log";
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    // Both scans return the same scripted result, so the previous score equals the score of that
    // result. The comparison finds the stored entry by the app, as loaded with setScanHistory
    // above.
    EXPECT_EQ(flow.model->previousComparableScore(),
              quorvane::effectiveVerdict(quorvane::testing::fullScanResult()).score);
}

// Each setter sends its own signals once on a new value and none on the value
// held; the history and the log notify every write.
TEST(ScanFlow, EachSetterNotifiesOnlyItsOwnSignalsOnARealChange)
{
    Flow flow;
    ScanViewModel& model = *flow.model;
    // One spy per change signal of the model, by name.
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
    // The offsets skip what QObject declares. Without them objectNameChanged would be picked up as
    // well, since its name has the ending looked for here.
    const QMetaObject& meta = ScanViewModel::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const std::string name = method.name().toStdString();
        if (method.methodType() == QMetaMethod::Signal && name.ends_with("Changed")) {
            // Built from the QMetaMethod found at run time, so a signal added to the model later
            // is watched without a change to this test. The map is keyed by name, and overloads of
            // one signal would share a single spy.
            spies[name] = std::make_unique<QSignalSpy>(&model, method);
        }
    }
    // The review context's and the exports' own changes, under the names
    // they had on the model.
    spies["reviewContextChanged"] = std::make_unique<QSignalSpy>(model.reviewContext(), &ScanReviewContext::changed);
    spies["exportingPDFChanged"] = std::make_unique<QSignalSpy>(model.exports(), &ScanExports::exportingPDFChanged);
    // A lower bound, so that new signals do not break the test, yet high enough to notice if the
    // loop above stopped finding them. The bound includes the two spies added by hand.
    ASSERT_GE(spies.size(), 21U);
    // Every property notifies through one of them.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        EXPECT_TRUE(property.hasNotifySignal() && property.isFinal()) << property.name();
        // A property that announces its change through a signal without a spy would go unnoticed
        // in the cases below, so it is rejected here by name.
        EXPECT_TRUE(spies.contains(property.notifySignal().name().toStdString())) << property.name();
    }
    // Returns the names of the signals sent since the last call and empties the spies, so each
    // step is judged alone. A signal sent twice for one change fails right here, with its name,
    // although the returned set would look correct.
    const auto sent = [&spies] {
        std::set<std::string> names;
        for (auto& [name, spy] : spies) {
            if (!spy->isEmpty()) {
                EXPECT_EQ(spy->size(), 1) << name;
                names.insert(name);
                spy->clear();
            }
        }
        return names;
    };

    const quorvane::ScanHistoryEntry entry =
        quorvane::testing::fullHistoryEntry("/builds/App.ipa", quorvane::Date{800'000'000.0});
    ScanLogEntry line;
    line.step = QStringLiteral("Inventory");
    quorvane::ITMSDiagnostic diagnostic;
    diagnostic.code = "ITMS-90713";
    struct Case {
        const char* what;
        std::function<void()> set;
        std::set<std::string> expected;
        // Notifies the same value again.
        bool everyWrite = false;
    };
    // The cases build on each other: nothing is reset in between, so by the end the model is full
    // and the reset below has something to clear. The four criteria setters share one signal, so
    // each must send it on its own change.
    const std::vector<Case> cases = {
        {"selected file", [&] { model.setSelectedFile(QStringLiteral("/builds/App.ipa")); }, {"selectedFileChanged"}},
        {"scanning", [&] { model.setScanning(true); }, {"scanningChanged"}},
        {"result", [&] { model.setScanResult(quorvane::testing::fullScanResult()); }, {"scanResultChanged"}},
        {"app info", [&] { model.setAppInfo(entry.appInfo); }, {"appInfoChanged"}},
        {"restoring", [&] { model.setRestoring(true); }, {"restoringChanged"}},
        {"error", [&] { model.setErrorMessage(QStringLiteral("It failed")); }, {"errorMessageChanged"}},
        {"view", [&] { model.setView(ScanViewModel::View::history); }, {"currentViewChanged"}},
        {"language", [&] { model.setCurrentLanguage(QStringLiteral("de")); }, {"currentLanguageChanged"}},
        {"recovery", [&] { model.setPendingRecoveryFile(QStringLiteral("/builds/Old.ipa")); },
         {"pendingRecoveryChanged"}},
        {"criteria version", [&] { model.setCurrentCriteriaVersionForResult(std::string("2026.3")); },
         {"criteriaForResultChanged"}},
        {"criteria checked", [&] { model.setCurrentCriteriaCheckedAtForResult(quorvane::Date{800'000'000.0}); },
         {"criteriaForResultChanged"}},
        {"freshness warning", [&] { model.setCurrentCriteriaFreshnessWarning(QStringLiteral("Old criteria")); },
         {"criteriaForResultChanged"}},
        {"changelog", [&] { model.setCurrentCriteriaChangelogForResult(QStringLiteral("New rules")); },
         {"criteriaForResultChanged"}},
        {"diagnostics", [&] { model.reviewContext()->setTransporterDiagnostics({diagnostic}); }, {"reviewContextChanged"}},
        {"previous", [&] { model.setPreviousComparable(quorvane::testing::fullScanResult(), 72); },
         {"previousComparableChanged"}},
        {"exporting", [&] { model.exports()->setExportingPDF(true); }, {"exportingPDFChanged"}},
        {"sample", [&] { model.setUsingSyntheticSampleIPA(true); }, {"usingSyntheticSampleIPAChanged"}},
        {"history", [&] { model.setScanHistory({entry}); }, {"scanHistoryChanged"}, true},
        {"log", [&] { model.setScanLog({line}); }, {"scanLogChanged"}, true},
    };
    for (const Case& c : cases) {
        // Each setter runs twice with a value built afresh the second time. Silence on the second
        // call therefore shows that values are compared by content; comparing addresses would
        // announce a change again.
        c.set();
        EXPECT_EQ(sent(), c.expected) << c.what;
        c.set();
        EXPECT_EQ(sent(), c.everyWrite ? c.expected : std::set<std::string>{}) << c.what << " again";
    }

    // A reset clears what belongs to the result, each group announced once.
    model.resetScanState();
    // The view, the language, the selected file, the history and the running export were all set
    // by the cases above and are not among these names: a reset of the scan does not announce
    // them.
    EXPECT_EQ(sent(), (std::set<std::string>{"scanResultChanged", "appInfoChanged", "errorMessageChanged",
                                             "scanningChanged", "scanLogChanged", "reviewContextChanged",
                                             "usingSyntheticSampleIPAChanged", "previousComparableChanged"}));
    // The second reset must be silent for the log too, although the log's setter announces every
    // write. The reset therefore may not simply write an empty log over an empty one.
    model.resetScanState();
    EXPECT_EQ(sent(), std::set<std::string>{});
}

TEST(ScanFlow, TheLogKeepsTheNewest500LinesAndTheClosingLine)
{
    Flow flow;
    for (int i = 0; i < 600; ++i) {
        // The running number makes each step text different, so every report earns a line of its
        // own. With one shared text the 600 reports would fold into a single line and the cap
        // would not be reached.
        flow.engine->reports.push_back(report(quorvane::ScanPhase::binaryScan, 20, "Binary scan " + std::to_string(i + 1) + "/600"));
    }
    flow.model->scanFile(flow.file(QStringLiteral("App.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    const auto& log = flow.model->scanLog();
    // 600 lines less the oldest 100 leave 500, starting at number 101. The closing line comes on
    // top of the cap and pushes nothing out, hence 501 in total with number 600 at index 499.
    ASSERT_EQ(log.size(), 501u);
    EXPECT_EQ(log.front().step, QStringLiteral("Binary scan 101/600"));
    EXPECT_EQ(log[499].step, QStringLiteral("Binary scan 600/600"));
    EXPECT_EQ(log.back().step, QStringLiteral("Scan complete"));
}

TEST(ScanLog, ElapsedLabelsAtTheirRoundingEdgesAndBounds)
{
    // The one clock of the log lines and the scanning card.
    const double inf = std::numeric_limits<double>::infinity();
    // Seconds are cut, not rounded: 59.99 stays "59s" and 65.7 gives 1m and 5s. Hours are not
    // split off, so 3725 is 62 minutes and 5 seconds. Negative, infinite and undefined spans read
    // "0s". The bound works out as 1e15 / 60 = 16666666666666 minutes with 40 seconds left.
    const std::vector<std::pair<double, QString>> cases{
        {0.0, "0s"},          {0.999, "0s"},      {7.9, "7s"},           {59, "59s"},
        {59.99, "59s"},       {60.0, "1m 00s"},   {65.7, "1m 05s"},      {599.9, "9m 59s"},
        {3600, "60m 00s"},    {3725, "62m 05s"},  {-3, "0s"},            {-0.5, "0s"},
        {std::nan(""), "0s"}, {inf, "0s"},        {-inf, "0s"},
        // Past an int's range the minutes keep counting.
        {3e9, "50000000m 00s"},
        // A huge span is held to 1e15 seconds instead of overflowing.
        {1e300, "16666666666666m 40s"},
    };
    for (const auto& [seconds, label] : cases) {
        EXPECT_EQ(elapsedLabel(seconds), label) << seconds;
    }
    ScanLogEntry entry;
    // 75.4 seconds are one minute and 15 whole seconds. The entry's own label and the value in its
    // variant map must both agree with the free function.
    entry.elapsedSeconds = 75.4;
    EXPECT_EQ(entry.elapsedLabel(), QStringLiteral("1m 15s"));
    EXPECT_EQ(entry.toVariant().value(QStringLiteral("elapsedLabel")).toString(), QStringLiteral("1m 15s"));
}

TEST(ScanFlow, CancellingAtEveryStageLeavesNothingOfTheScan)
{
    // While the file is still waited for: the wait ends, no scan starts.
    {
        Flow flow;
        const QString path = flow.file(QStringLiteral("Locked.ipa"));
        // Without read permission the file cannot be scanned yet, so the model waits for it
        // instead of starting the engine.
        QFile::setPermissions(path, {});
        // (An administrator reads every file; the scan then starts at once.)
        const bool waits = !QFileInfo(path).isReadable();
        flow.model->scanFile(path, false);
        EXPECT_EQ(flow.model->isScanning(), !waits);
        flow.model->cancelScan();
        // The clock moves by hand, so a retry that survived the cancel would fire during this
        // second. None may, and the engine's start count stays at zero.
        flow.scheduler.advance(1000);
        if (waits) {
            EXPECT_EQ(flow.engine->started, 0);
        }
        EXPECT_EQ(flow.model->pendingRecoveryFile(), path);
    }
    // Before the first report, and after some reports.
    for (const bool afterReports : {false, true}) {
        // The same checks run for a cancel with an empty log and for one with a line and a
        // progress already shown; the trace tells which round failed.
        SCOPED_TRACE(afterReports);
        Flow flow;
        flow.engine->hold = true;
        if (afterReports) {
            flow.engine->reports = {report(quorvane::ScanPhase::inventory, 15, "Inventory")};
        }
        const QString path = flow.file(QStringLiteral("App.ipa"));
        QSignalSpy dropZone(flow.model.get(), &ScanViewModel::dropZoneReset);
        flow.model->scanFile(path, false);
        if (afterReports) {
            ASSERT_TRUE(waitUntil([&] { return flow.model->scanLogCount() == 1; }));
        }
        // The engine still holds the scan at this moment. The checks that follow run without
        // pumping events, so the window has to be cleared by the call itself and not by the
        // worker's answer. The file stays on offer although the selection and the recovery keys
        // are gone.
        flow.model->cancelScan();
        EXPECT_FALSE(flow.model->isScanning());
        EXPECT_FALSE(flow.model->hasSelectedFile());
        EXPECT_FALSE(flow.model->hasScanProgress());
        EXPECT_EQ(flow.model->scanLogCount(), 0);
        EXPECT_FALSE(flow.recoveryKeysSet());
        EXPECT_EQ(flow.model->pendingRecoveryFile(), path);
        EXPECT_EQ(dropZone.count(), 1);

        // The worker stops; its outcome reaches nothing.
        ASSERT_TRUE(waitUntil([&] { return flow.engine->ended == 1; }));
        // Runs whatever the worker has queued for this thread. Without it the checks below could
        // pass just because a late outcome had not been delivered yet.
        QCoreApplication::processEvents();
        EXPECT_EQ(flow.engine->stopped, 1);
        EXPECT_FALSE(flow.model->hasResult());
        EXPECT_FALSE(flow.model->hasError());
        EXPECT_EQ(flow.notifications.completed, 0);
        EXPECT_TRUE(flow.notifications.failed.isEmpty());
        EXPECT_TRUE(flow.storedHistory().empty());

        // A second cancel keeps the offered file; resuming scans it anew.
        flow.model->cancelScan();
        EXPECT_EQ(flow.model->pendingRecoveryFile(), path);
        // Nothing has released the engine, so holding must be switched off or the resumed scan
        // would wait without end. The offered file is taken as soon as the scan resumes and
        // appears again as the selected one.
        flow.engine->hold = false;
        flow.model->resumeInterruptedScan();
        EXPECT_FALSE(flow.model->hasPendingRecovery());
        ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
        EXPECT_EQ(flow.model->selectedFilePath(), path);
    }
    // After the scan has finished: the result goes, the file is offered.
    {
        Flow flow;
        const QString path = flow.file(QStringLiteral("Done.ipa"));
        flow.model->scanFile(path, false);
        ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
        flow.model->cancelScan();
        EXPECT_FALSE(flow.model->hasResult());
        EXPECT_EQ(flow.model->pendingRecoveryFile(), path);
        // The entry was saved when the scan finished. Cancelling afterwards clears the window but
        // does not take the entry out of the history.
        EXPECT_EQ(flow.storedHistory().size(), 1u);
    }
}

TEST(ScanFlow, ANewScanStopsTheRunningOneWithoutWaitingForIt)
{
    Flow flow;
    // The first scan takes its time to notice it was stopped.
    flow.engine->hold = true;
    // A stubborn scan sleeps through its stop request, which makes the overlap certain: the first
    // scan is still inside the engine when the second one is asked for.
    flow.engine->stubborn = true;
    flow.model->scanFile(flow.file(QStringLiteral("First.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.engine->started == 1; }));

    const QString second = flow.file(QStringLiteral("Second.ipa"));
    flow.model->scanFile(second, false);
    // The second scan started while the first still runs.
    EXPECT_TRUE(flow.model->isScanning());
    EXPECT_EQ(flow.engine->ended, 0);
    // Two scans have started while none has ended, so both are inside the engine together. A
    // single serial worker would leave the second one queued behind the first and this wait would
    // time out.
    ASSERT_TRUE(waitUntil([&] { return flow.engine->started == 2; }));
    // There is one recovery record, and it has to follow the newest scan. If the app ended now,
    // the second file would be offered and not the one that was given up.
    EXPECT_EQ(flow.preferences->string(RecoveryKeys::interruptedScanPath), second.toStdString());

    // Both end; only the second one's outcome arrives.
    flow.engine->release();
    // One release frees both waits, the stubborn one included. The first scan then finds its stop
    // request and answers as cancelled, the second one answers with a result.
    ASSERT_TRUE(waitUntil([&] { return flow.engine->ended == 2 && flow.model->hasResult(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(flow.engine->stopped, 1);
    EXPECT_EQ(flow.model->appInfo()->fileName, "Second.ipa");
    EXPECT_EQ(flow.notifications.completed, 1);
    const auto stored = flow.storedHistory();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().fileName, "Second.ipa");
}

TEST(ScanFlow, ClosingTheWindowMidScanStopsTheScanWithoutWaiting)
{
    Flow flow;
    flow.engine->hold = true;
    flow.engine->stubborn = true;
    flow.model->scanFile(flow.file(QStringLiteral("App.ipa")), false);
    // Waiting for the start makes sure that the worker is inside the engine when the window goes,
    // and not merely queued.
    ASSERT_TRUE(waitUntil([&] { return flow.engine->started == 1; }));
    // The window goes while its scan is still busy.
    flow.model.reset();
    // The destructor has returned with the scan still waiting. Had it joined the worker, the test
    // would hang before this line, because release comes after it. The engine outlives the model
    // through the shared pointer kept in flow.
    EXPECT_EQ(flow.engine->ended, 0);
    flow.engine->release();
    // As the application does when it ends: the scan has stopped.
    ASSERT_TRUE(waitForBackgroundWork(std::chrono::seconds(5)));
    EXPECT_EQ(flow.engine->ended, 1);
    EXPECT_EQ(flow.engine->stopped, 1);
    // Nothing queued for the gone window runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(flow.notifications.completed, 0);
    EXPECT_TRUE(flow.notifications.failed.isEmpty());
    // The keys stay: the next launch offers the file.
    EXPECT_TRUE(flow.recoveryKeysSet());
}

TEST(ScanFlow, AFailedScanShowsOneLineAndKeepsItsLog)
{
    Flow flow;
    flow.engine->reports = {report(quorvane::ScanPhase::extractingArchive, 2, "Extracting archive")};
    // The detail "bad header" does not appear in the message expected below: the user reads the
    // text for the kind of failure, not the scanner's own wording.
    flow.engine->failure = quorvane::IntakeFailure{quorvane::IPAScannerError::extractionFailed, "bad header"};
    const QString path = flow.file(QStringLiteral("Broken.ipa"));
    flow.model->scanFile(path, false);
    ASSERT_TRUE(waitUntil([&] { return !flow.model->isScanning(); }));
    EXPECT_FALSE(flow.model->hasResult());
    EXPECT_EQ(flow.model->errorMessage(),
              QStringLiteral("Corrupted or Invalid Archive — The file doesn't appear to be a valid IPA or xcarchive. "
                             "It may be incomplete or corrupted."));
    // The one report is still there, and no closing line was added, so the log of a failed scan
    // ends at the last step that was reached.
    EXPECT_EQ(flow.model->scanLogCount(), 1);
    EXPECT_FALSE(flow.model->hasScanProgress());
    // Unlike after a cancel, the file stays selected. Its name remains visible beside the error,
    // and no recovery is left behind because the scan did come to an end.
    EXPECT_EQ(flow.model->selectedFilePath(), path);
    EXPECT_FALSE(flow.recoveryKeysSet());
    ASSERT_EQ(flow.notifications.failed.size(), 1);
    EXPECT_TRUE(flow.notifications.failed.front().startsWith(QStringLiteral("Broken.ipa: Corrupted")));
    EXPECT_TRUE(flow.storedHistory().empty());
}

TEST(ScanFlow, RecoveryAfterTheAppEndedMidScan)
{
    // An empty optional means that the key is not written at all, which differs from writing false
    // or an empty path.
    struct Case {
        const char* name;
        std::optional<bool> wasRunning;
        std::optional<QString> path;  // "FILE": an existing file
        bool offered;
        bool keysRemain;
    };
    // The keys are consumed once the record is complete, whether the file can be offered or has
    // since been deleted. A record that lacks its flag or its path, or whose flag is false, is not
    // acted on and stays as it was.
    const std::vector<Case> cases{
        {"existing file", true, QStringLiteral("FILE"), true, false},
        {"file deleted since", true, QStringLiteral("/nonexistent/Gone.ipa"), false, false},
        {"no path", true, std::nullopt, false, true},
        {"empty path", true, QString(), false, true},
        {"not running", false, QStringLiteral("FILE"), false, true},
        {"no flag", std::nullopt, QStringLiteral("FILE"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flow flow;
        const QString file = flow.file(QStringLiteral("Interrupted.ipa"));
        if (c.wasRunning) {
            flow.preferences->setValue(RecoveryKeys::scanWasRunning, *c.wasRunning);
        }
        if (c.path) {
            // The table is built before any folder exists, so it can hold just a marker for an
            // existing file; the real path is put in here for each case.
            flow.preferences->setValue(RecoveryKeys::interruptedScanPath,
                                       (*c.path == QStringLiteral("FILE") ? file : *c.path).toStdString());
        }
        flow.model->checkInterruptedScan();
        EXPECT_EQ(flow.model->hasPendingRecovery(), c.offered);
        if (c.offered) {
            EXPECT_EQ(flow.model->pendingRecoveryFileName(), QStringLiteral("Interrupted.ipa"));
        }
        EXPECT_EQ(flow.recoveryKeysSet(), c.keysRemain);
    }
}

TEST(ScanErrorMessages, DescriptionsSortIntoTheirKinds)
{
    // Four kinds replace the description with a fixed text. The two "couldn’t be read"
    // descriptions begin alike, so the kind has to come from their endings, and the not-found one
    // keeps the description because it carries the file's name. Text of no known kind passes
    // through, without a leading "Error: ".
    const std::vector<std::pair<QString, QString>> cases{
        {"Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive.",
         "Unsupported File Type — Quorvane only scans .ipa, .xcarchive, and .zip files."},
        {"The archive could not be unpacked. It may be damaged or not a ZIP archive.",
         "Corrupted or Invalid Archive — The file doesn't appear to be a valid IPA or xcarchive. It may be incomplete "
         "or corrupted."},
        {"Info.plist is not a property list",
         "Privacy Manifest Unreadable — The app's PrivacyInfo.xcprivacy or Info.plist couldn't be parsed. The build "
         "may be malformed."},
        {"The file “A.ipa” couldn’t be read: Permission denied",
         "Permission Denied — Quorvane doesn't have permission to read this file. Try opening it via File → Open "
         "instead of drag-and-drop."},
        {"The file “A.ipa” couldn’t be read: No such file or directory",
         "File No Longer Found — The file “A.ipa” couldn’t be read: No such file or directory"},
        {"Error: something else", "something else"},
        {"Something else", "Something else"},
    };
    for (const auto& [description, message] : cases) {
        EXPECT_EQ(scanErrorMessage(description), message) << description.toStdString();
    }
}

TEST(FileAdmission, EveryRefusedKindHasItsMessage)
{
    QTemporaryDir folder;
    // Creates an empty file or a folder, parents included, and returns its path. The content does
    // not matter here: admission is decided from the name, from whether it is a folder and, for an
    // archive, from what lies inside.
    const auto make = [&](const QString& name, bool directory) {
        const QString path = folder.filePath(name);
        if (directory) {
            QDir().mkpath(path);
        } else {
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return path;
    };
    // The two archives differ in what their app folder holds. The Contents folder inside Tool.app
    // is the macOS bundle layout; an iOS app keeps its files directly in the .app folder.
    make(QStringLiteral("Mac.xcarchive/Products/Applications/Tool.app/Contents"), true);
    make(QStringLiteral("Phone.xcarchive/Products/Applications/Phone.app"), true);
    using Verdict = AdmissionDecision::Verdict;
    struct Case {
        QString name;
        bool directory;
        AdmissionRoad road;
        Verdict verdict;
        QString message;
    };
    // Build.ipa as a folder shows that a fitting extension is not enough, and App.IPA that case
    // does not matter. The same notes.txt gets two texts, because the wording follows the road it
    // came by, and the dropped one also names the extension that was found.
    const std::vector<Case> cases{
        {"App.ipa", false, AdmissionRoad::chosen, Verdict::admit, ""},
        {"App.IPA", false, AdmissionRoad::dropped, Verdict::admit, ""},
        {"App.zip", false, AdmissionRoad::chosen, Verdict::admit, ""},
        {"Phone.xcarchive", true, AdmissionRoad::chosen, Verdict::admit, ""},
        {"Mac.xcarchive", true, AdmissionRoad::dropped, Verdict::macOSArchive,
         "Quorvane currently supports iOS app compliance analysis only."},
        {"Folder", true, AdmissionRoad::dropped, Verdict::unsupportedFolder,
         "Unsupported folder. Quorvane can only scan .xcarchive folders, .ipa files, or .zip archives. (Found: "
         "Folder)"},
        {"Build.ipa", true, AdmissionRoad::dropped, Verdict::unsupportedFolder,
         "Unsupported folder. Quorvane can only scan .xcarchive folders, .ipa files, or .zip archives. (Found: "
         "Build.ipa)"},
        {"notes.txt", false, AdmissionRoad::chosen, Verdict::invalidType,
         "Invalid file type. Please use an .ipa, .xcarchive, or .zip archive."},
        {"notes.txt", false, AdmissionRoad::dropped, Verdict::invalidType,
         "Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive. (Found: .txt)"},
        {"README", false, AdmissionRoad::dropped, Verdict::invalidType,
         "Invalid file type. Please drop an .ipa, .xcarchive, or .zip archive. (Found: no extension)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The archives were built above with their inner folders, so they need just their path.
        // The other names are created here, which also makes sure that none of them is refused for
        // being missing.
        const QString path = c.name.endsWith(QStringLiteral("xcarchive")) ? folder.filePath(c.name) : make(c.name, c.directory);
        const AdmissionDecision decision = decideAdmission(path, c.road);
        EXPECT_EQ(decision.verdict, c.verdict);
        EXPECT_EQ(decision.message, c.message);
    }
    const QString missing = folder.filePath(QStringLiteral("Gone.ipa"));
    EXPECT_EQ(decideAdmission(missing, AdmissionRoad::chosen).message, QStringLiteral("File not found at path: ") + missing);

    // A dropped link is followed one level, a relative target read against
    // the link's own folder (not the working directory).
    make(QStringLiteral("builds/Real.ipa"), false);
    make(QStringLiteral("links"), true);
    // The link stores its target exactly as given. Read from inside links, ../builds/Real.ipa
    // leads to builds/Real.ipa in the test folder; read from the working directory it would name
    // some other place.
    ASSERT_TRUE(QFile::link(QStringLiteral("../builds/Real.ipa"), folder.filePath(QStringLiteral("links/Link.ipa"))));
    const DropLocation dropped = locateDrop(QUrl::fromLocalFile(folder.filePath(QStringLiteral("links/Link.ipa"))));
    EXPECT_EQ(dropped.path, folder.filePath(QStringLiteral("builds/Real.ipa")));
    EXPECT_EQ(locateDrop(QUrl(QStringLiteral("https://example.com/App.ipa"))).message,
              QStringLiteral("Unable to extract file URL from dropped item."));
}

TEST(ScanFlow, RefusedDropsAndPicksShowTheirMessage)
{
    Flow flow;
    flow.model->pickFile();
    // pickFile opens the panel and returns; the choice is handled when the panel is answered. The
    // assertion also proves that a panel was open at all.
    ASSERT_TRUE(flow.dialogs.answer(flow.file(QStringLiteral("notes.txt"))));
    EXPECT_EQ(flow.model->errorMessage(), QStringLiteral("Invalid file type. Please use an .ipa, .xcarchive, or .zip archive."));
    EXPECT_FALSE(flow.model->hasSelectedFile());

    // The return value says that the drop was taken, not that the file is fit to scan. The refusal
    // comes later through the event loop, so its message has to be waited for. A drop without any
    // URL is turned down on the spot.
    EXPECT_TRUE(flow.model->handleDrop({QUrl::fromLocalFile(flow.file(QStringLiteral("photo.png")))}));
    ASSERT_TRUE(waitUntil([&] { return flow.model->errorMessage().contains(QStringLiteral("(Found: .png)")); }));
    EXPECT_FALSE(flow.model->handleDrop({}));
    EXPECT_EQ(flow.engine->started, 0);

    // An accepted drop scans the first file only.
    EXPECT_TRUE(flow.model->handleDrop({QUrl::fromLocalFile(flow.file(QStringLiteral("A.ipa"))),
                                        QUrl::fromLocalFile(flow.file(QStringLiteral("B.ipa")))}));
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    // The message about photo.png was still showing when this drop came in; a scan that starts has
    // to clear it.
    EXPECT_FALSE(flow.model->hasError());
    EXPECT_EQ(flow.model->selectedFileName(), QStringLiteral("A.ipa"));
}

TEST(ExportNames, AwkwardFileNamesGiveSafeNames)
{
    // The version and build number are fixed, so a name differs between cases by the file name
    // alone, and the expected pack name can be traced back to them.
    const auto info = [](std::string fileName) {
        quorvane::AppInfo appInfo;
        appInfo.fileName = std::move(fileName);
        appInfo.bundleShortVersion = "1.2";
        appInfo.bundleVersion = "45";
        return appInfo;
    };
    EXPECT_EQ(pdfReportBaseName(std::nullopt), QStringLiteral("report"));
    EXPECT_EQ(pdfReportBaseName(info("Shop.ipa")), QStringLiteral("Shop"));
    // Taking the extension away leaves nothing, so the general name stands in. The next case shows
    // that a known extension is removed from the middle of a name as well: "My.ipa.App.xcarchive"
    // loses both and becomes "My.App".
    EXPECT_EQ(pdfReportBaseName(info(".ipa")), QStringLiteral("report"));
    EXPECT_EQ(pdfReportBaseName(info("My.ipa.App.xcarchive")), QStringLiteral("My.App"));
    EXPECT_EQ(pdfReportFileName(QStringLiteral("Shop"), QStringLiteral("fr")), QStringLiteral("Shop_report_FR.pdf"));

    // A run of characters that do not fit becomes one underscore, and such marks at either end are
    // dropped, so "../../etc/passwd" gives "etc_passwd" with no way up the folders. Letters of any
    // script stay. A text with nothing left becomes "App".
    const std::vector<std::pair<QString, QString>> components{
        {"Café Ünïcode", "Café_Ünïcode"}, {"../../etc/passwd", "etc_passwd"}, {"a///b", "a_b"},
        {"  -_.  ", "App"},              {"日本語アプリ", "日本語アプリ"},         {"x:y*z?", "x_y_z"},
    };
    for (const auto& [text, expected] : components) {
        EXPECT_EQ(sanitizedNameComponent(text), expected) << text.toStdString();
    }
    const QDateTime date(QDate(2026, 3, 4), QTime(5, 6), Qt::LocalTime);
    // The date is built in local time and printed in local time, so the name is the same in any
    // time zone. "Shop: Beta" comes from the last part of the path, 1.2 becomes 1_2, then follow
    // build 45, the date and the language. The file name in the app info, x.ipa, is not used when
    // a path is given.
    EXPECT_EQ(submissionPackFolderName(date, QStringLiteral("/tmp/../My Shop/Shop: Beta.ipa"), info("x.ipa"),
                                       QStringLiteral("es")),
              QStringLiteral("QuorvaneSubmissionPack_Shop_Beta_1_2_45_2026-03-04_05-06_ES"));
    // Without a path and app info the name falls back to "App", and the version and build parts
    // are left out altogether, without doubled underscores in their place.
    EXPECT_EQ(submissionPackFolderName(date, std::nullopt, std::nullopt, QStringLiteral("en")),
              QStringLiteral("QuorvaneSubmissionPack_App_2026-03-04_05-06_EN"));
}

TEST(ScanFlow, ExportsWriteWholeFilesOrShowTheirFailure)
{
    Flow flow;
    flow.model->scanFile(flow.file(QStringLiteral("Shop.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));

    // Each written file is announced with its kind, once.
    QSignalSpy fileExports(flow.model->exports(), &ScanExports::fileExported);
    // Returns the kinds announced since the last call and empties the spy, so each export is
    // checked by itself and a double announcement shows as a list of two.
    const auto announced = [&fileExports] {
        QStringList kinds;
        for (const QList<QVariant>& arguments : std::as_const(fileExports)) {
            kinds << arguments.at(0).toString();
        }
        fileExports.clear();
        return kinds;
    };

    // The brief: written in one piece, and announced.
    EXPECT_FALSE(flow.model->exports()->exportRemediationMarkdown());
    // The export returned false because the panel is still open and nothing is written yet. The
    // write happens while the panel is answered, so the file can be checked right afterwards
    // without pumping events.
    const QString brief = flow.folder.filePath(QStringLiteral("brief.md"));
    ASSERT_TRUE(flow.dialogs.answer(brief));
    EXPECT_GT(QFileInfo(brief).size(), 0);
    EXPECT_EQ(announced(), QStringList{QStringLiteral("remediationMarkdown")});
    EXPECT_FALSE(flow.model->hasError());

    // A place that cannot be written: the error line, nothing announced, no file.
    flow.model->exports()->exportPrivacyManifest();
    // The parent folder does not exist, so the write fails for any user. Taking away permissions
    // would not do that for an administrator.
    const QString unwritable = flow.folder.filePath(QStringLiteral("missing/PrivacyInfo.xcprivacy"));
    ASSERT_TRUE(flow.dialogs.answer(unwritable));
    EXPECT_TRUE(flow.model->errorMessage().startsWith(
        QStringLiteral("Export Failed \u2014 The privacy manifest could not be saved to ") + unwritable))
        << flow.model->errorMessage().toStdString();
    EXPECT_TRUE(flow.model->hasResult()) << "the result stays";
    EXPECT_TRUE(announced().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(unwritable));

    // The pack folder is proposed from the file's name and written.
    flow.model->setErrorMessage(std::nullopt);
    // The error left by the failed export was cleared just before this, so the check after the
    // answer speaks for the pack alone.
    EXPECT_FALSE(flow.model->exports()->exportSubmissionPack());
    EXPECT_TRUE(flow.dialogs.shown().back().request.proposedName.startsWith(QStringLiteral("QuorvaneSubmissionPack_Shop_")));
    const QString pack = flow.folder.filePath(QStringLiteral("pack"));
    ASSERT_TRUE(flow.dialogs.answer(pack));
    EXPECT_FALSE(flow.model->hasError()) << flow.model->errorMessage().toStdString();
    EXPECT_EQ(announced(), QStringList{QStringLiteral("submissionPack")});
    EXPECT_FALSE(QDir(pack).isEmpty());

    // A cancelled panel changes nothing.
    flow.model->exports()->exportRemediationMarkdown();
    // An empty answer stands for the panel being cancelled. Nobody is told of an export, and a
    // cancelled choice is not treated as an error.
    ASSERT_TRUE(flow.dialogs.answer(std::nullopt));
    EXPECT_TRUE(announced().isEmpty());
    EXPECT_FALSE(flow.model->hasError());

    // The JSON copy is the whole result.
    flow.model->exports()->copyJSON();
    EXPECT_TRUE(QJsonDocument::fromJson(flow.clipboard.text().toUtf8()).isObject());
}

TEST(ScanFlow, ReviewContextFilesAreCheckedBeforeTheyAreRead)
{
    Flow flow;
    flow.model->scanFile(flow.file(QStringLiteral("Shop.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    // An import that opens a panel answers "pending" at once, and the real outcome follows through
    // importFinished. The list collects these, since nothing else hands them to the test.
    std::vector<ReviewContextImportOutcome> finished;
    QObject::connect(flow.model->reviewContext(), &ScanReviewContext::importFinished,
                     [&finished](const ReviewContextImportOutcome& outcome) { finished.push_back(outcome); });
    const auto importFile = [&](const QString& path) {
        EXPECT_EQ(flow.model->reviewContext()->importTransporterLogFile().kind, ReviewContextImportOutcome::Kind::pending);
        EXPECT_TRUE(flow.dialogs.answer(path));
        // The outcome is expected by the time the panel has been answered. If no signal has come,
        // the helper returns "pending", and the checks on kind or message fail instead of reading
        // from an empty list.
        return finished.empty() ? ReviewContextImportOutcome::pending() : finished.back();
    };

    const QString large = flow.folder.filePath(QStringLiteral("huge.log"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Setting the size makes a file one byte over the limit without writing its content, which
        // keeps the test quick. The size has to be refused, because the zero bytes in it would
        // otherwise lead to a different message.
        ASSERT_TRUE(file.resize(static_cast<qint64>(quorvane::TransporterLogParser::maxFileBytes) + 1));
    }
    ReviewContextImportOutcome outcome = importFile(large);
    EXPECT_EQ(outcome.kind, ReviewContextImportOutcome::Kind::failed);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("The imported text is larger than")));

    // The bytes 0xff and 0xfe cannot occur in UTF-8. The literal is split because a hex escape
    // takes in all the hex digits that follow, so "abc" written directly behind \xfe would become
    // part of the escape.
    outcome = importFile(flow.file(QStringLiteral("binary.log"), QByteArray("\xff\xfe" "abc")));
    EXPECT_EQ(outcome.message, QStringLiteral("The file “binary.log” is not UTF-8 text."));

    outcome = importFile(flow.folder.path());
    EXPECT_EQ(outcome.kind, ReviewContextImportOutcome::Kind::failed);

    outcome = importFile(flow.file(QStringLiteral("empty.log"), QByteArray("nothing to see")));
    // The file reads without trouble but names no ITMS code. That counts as a failure with its own
    // text, and the context stays without diagnostics instead of taking an empty import as done.
    EXPECT_EQ(outcome.message, QStringLiteral("No ITMS diagnostics found in imported text."));
    EXPECT_TRUE(flow.model->reviewContext()->transporterDiagnostics().empty());
}

// A renderer that runs a shell line with $1 the page and $2 the PDF to write.
quorvane::PDFRendererCommand shellRenderer(const std::string& line)
{
    // With sh -c, the first argument after the line becomes $0. The word "renderer" fills that
    // place, so the two paths appended for the call arrive as $1 and $2.
    return {"/bin/sh", {"-c", line, "renderer"}};
}

TEST(ScanFlow, PdfExportWritesTheReportOrSaysWhyNot)
{
    Flow flow;
    flow.model->scanFile(flow.file(QStringLiteral("Shop.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    // Opens the panel, checks the proposed ending and answers with a path. It returns once the
    // export has begun, so a caller has to wait for isExportingPDF to fall before it looks at the
    // file.
    const auto exportTo = [&](const QString& name) {
        flow.model->exports()->exportPDF();
        EXPECT_TRUE(flow.dialogs.shown().back().request.proposedName.endsWith(QStringLiteral(".pdf")));
        const QString path = flow.folder.filePath(name);
        EXPECT_TRUE(flow.dialogs.answer(path));
        return path;
    };

    QSignalSpy exported(flow.model->exports(), &ScanExports::pdfExported);

    // The renderer is given the page and writes the PDF; the file lands whole.
    flow.renderer = shellRenderer(R"(grep -q '<html' "$1" && printf '%%PDF-1.4\n%%%%EOF\n' > "$2")");
    // The script fails unless the page it was handed contains "<html", so a PDF can appear only
    // after a real page was passed. printf turns each doubled percent sign into one, so the file
    // starts with "%PDF-1.4".
    const QString written = exportTo(QStringLiteral("report.pdf"));
    EXPECT_TRUE(flow.model->exports()->isExportingPDF());
    // A real process is started here, so the wait allows 30 seconds instead of the usual five. It
    // ends as soon as the export does.
    ASSERT_TRUE(waitUntil([&] { return !flow.model->exports()->isExportingPDF(); }, 30000));
    EXPECT_FALSE(flow.model->hasError()) << flow.model->errorMessage().toStdString();
    QFile pdf(written);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_EQ(exported.count(), 1);

    // A renderer that fails: the error line, no file, nothing announced.
    flow.renderer = shellRenderer("exit 3");
    const QString failed = exportTo(QStringLiteral("failed.pdf"));
    ASSERT_TRUE(waitUntil([&] { return !flow.model->exports()->isExportingPDF(); }, 30000));
    // The line names the export and where it was to go.
    EXPECT_TRUE(flow.model->errorMessage().startsWith(
        QStringLiteral("Export Failed \u2014 The PDF report could not be saved to ") + failed + QStringLiteral(": ")))
        << flow.model->errorMessage().toStdString();
    // A failed run leaves no file at the chosen place, not even an empty one that could be
    // mistaken for a report. The announcement count stays at the one from the first export.
    EXPECT_FALSE(QFileInfo::exists(failed));
    EXPECT_EQ(exported.count(), 1);

    // Cancelled while the renderer works: nothing written, nothing reported.
    flow.model->setErrorMessage(std::nullopt);
    flow.renderer = shellRenderer(R"(sleep 30; printf '%%PDF-1.4\n' > "$2")");
    // The script sleeps for 30 seconds before it would write, so it is certainly still running
    // when the export is cancelled right after the panel is answered.
    const QString cancelled = exportTo(QStringLiteral("cancelled.pdf"));
    EXPECT_TRUE(flow.model->exports()->isExportingPDF());
    flow.model->exports()->cancelPDFExports();
    EXPECT_FALSE(flow.model->exports()->isExportingPDF());
    // A condition that does not come true turns the helper into a plain pause that pumps events
    // for 200 ms. A late failure or announcement from the ended renderer would arrive in that
    // time; the false result is expected and ignored.
    waitUntil([] { return false; }, 200);
    EXPECT_FALSE(flow.model->hasError()) << flow.model->errorMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_EQ(exported.count(), 1);

    // A cancelled panel starts nothing.
    flow.model->exports()->exportPDF();
    ASSERT_TRUE(flow.dialogs.answer(std::nullopt));
    EXPECT_FALSE(flow.model->exports()->isExportingPDF());
}

TEST(ScanFlow, MetadataFilesThatCannotBeReadKeepTheAuditThatWasThere)
{
    Flow flow;
    flow.model->scanFile(flow.file(QStringLiteral("Shop.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    std::vector<ReviewContextImportOutcome> finished;
    QObject::connect(flow.model->reviewContext(), &ScanReviewContext::importFinished,
                     [&finished](const ReviewContextImportOutcome& outcome) { finished.push_back(outcome); });
    const auto importFile = [&](const QString& path) {
        EXPECT_EQ(flow.model->reviewContext()->importMetadataJSONFile().kind, ReviewContextImportOutcome::Kind::pending);
        EXPECT_TRUE(flow.dialogs.answer(path));
        return finished.empty() ? ReviewContextImportOutcome::pending() : finished.back();
    };

    const auto sample = quorvane::SampleReviewContext::load(quorvane::ReviewContextSampleScenario::metadataMissing);
    ASSERT_TRUE(sample);
    // A sample text that is known to be readable brings in a first audit. Without it, the cases
    // below could not tell a kept audit from one that was not there to begin with.
    ReviewContextImportOutcome outcome = importFile(flow.file(QStringLiteral("metadata.json"), QByteArray::fromStdString(sample->metadataText)));
    ASSERT_EQ(outcome.kind, ReviewContextImportOutcome::Kind::imported) << outcome.message.toStdString();
    ASSERT_TRUE(flow.model->reviewContext()->metadataAudit());
    // A copy, not a reference: it has to keep the first audit even if an import replaces the one
    // inside the context.
    const auto audit = *flow.model->reviewContext()->metadataAudit();

    const QString huge = flow.folder.filePath(QStringLiteral("huge.json"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, made by setting the size. The file is not valid JSON either, so
        // the expected message shows that the size is judged first.
        ASSERT_TRUE(file.resize(static_cast<qint64>(quorvane::AppStoreConnectMetadataAuditor::maxFileBytes) + 1));
    }
    struct Case {
        const char* label;
        QString path;
        QString message;  // the start of the message
    };
    // The binary case gives its length of 10 explicitly, since its two closing zero bytes would
    // otherwise end the text early. In latin1.json the byte 0xe9 opens a longer UTF-8 sequence
    // that the quote after it cannot continue. "[1, 2, 3]" is valid JSON, so reading the syntax
    // alone is not enough.
    const std::vector<Case> cases = {
        {"too large", huge, QStringLiteral("The imported text is larger than")},
        {"binary", flow.file(QStringLiteral("image.json"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)),
         QStringLiteral("The file “image.json” is not UTF-8 text.")},
        {"invalid UTF-8", flow.file(QStringLiteral("latin1.json"), QByteArray("{\"appName\": \"Caf\xe9\"}")),
         QStringLiteral("The file “latin1.json” is not UTF-8 text.")},
        {"not JSON", flow.file(QStringLiteral("broken.json"), QByteArray("{\"appName\": ")),
         QStringLiteral("Metadata JSON could not be decoded as AppStoreConnectMetadataInput.")},
        {"JSON of another shape", flow.file(QStringLiteral("list.json"), QByteArray("[1, 2, 3]")),
         QStringLiteral("Metadata JSON could not be decoded as AppStoreConnectMetadataInput.")},
        {"a folder", flow.folder.path(), QStringLiteral("The file “")},
        {"gone", flow.folder.filePath(QStringLiteral("gone.json")), QStringLiteral("File not found at path: ")},
    };
    // Every case is measured against the same first audit, so a case that damaged it would show up
    // here and in those after it. The error text must also match the outcome's message, since both
    // tell the user about one event.
    for (const Case& c : cases) {
        outcome = importFile(c.path);
        EXPECT_EQ(outcome.kind, ReviewContextImportOutcome::Kind::failed) << c.label;
        EXPECT_TRUE(outcome.message.startsWith(c.message))
            << c.label << ": " << outcome.message.toStdString();
        ASSERT_TRUE(flow.model->reviewContext()->metadataAudit()) << c.label;
        EXPECT_TRUE(*flow.model->reviewContext()->metadataAudit() == audit) << c.label;
        // The window's error card says it too.
        EXPECT_EQ(flow.model->errorMessage(), outcome.message) << c.label;
    }

    // A closed panel is no failure and changes nothing either, the error
    // text included.
    const QString lastError = flow.model->errorMessage();
    EXPECT_EQ(flow.model->reviewContext()->importMetadataJSONFile().kind, ReviewContextImportOutcome::Kind::pending);
    ASSERT_TRUE(flow.dialogs.answer(std::nullopt));
    // Unlike a failure, a closed panel ends as cancelled. The outcome is still announced, so
    // whoever waits for importFinished is not left waiting.
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.back().kind, ReviewContextImportOutcome::Kind::cancelled);
    EXPECT_TRUE(*flow.model->reviewContext()->metadataAudit() == audit);
    EXPECT_EQ(flow.model->errorMessage(), lastError);
}

TEST(ScanFlow, SampleReviewContextsOnlyForTheSampleBuild)
{
    Flow flow;
    flow.model->scanFile(flow.file(QStringLiteral("Shop.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    // Someone's own build: refused, nothing taken.
    auto outcome = flow.model->reviewContext()->applySample(quorvane::ReviewContextSampleScenario::mixed);
    // The scan before this was started as an ordinary one. The refusal comes back directly and not
    // as "pending", because applying a sample opens no panel.
    EXPECT_EQ(outcome.kind, ReviewContextImportOutcome::Kind::failed);
    EXPECT_EQ(outcome.message,
              QStringLiteral("Apple Review sample context is only available on Quorvane's sample IPA."));
    EXPECT_FALSE(flow.model->reviewContext()->metadataAudit());

    // The second argument marks the scan as one of the sample build. The file's name plays no part
    // in that: the scripted engine returns the same result for both files.
    flow.model->scanFile(flow.file(QStringLiteral("Sample.ipa")), true);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult() && !flow.model->isScanning(); }));
    ASSERT_TRUE(flow.model->isUsingSyntheticSampleIPA());

    // Each scenario brings its log and its audit.
    for (auto scenario : {quorvane::ReviewContextSampleScenario::clean, quorvane::ReviewContextSampleScenario::itmsBlockers,
                          quorvane::ReviewContextSampleScenario::metadataMissing,
                          quorvane::ReviewContextSampleScenario::mixed}) {
        const auto sample = quorvane::SampleReviewContext::load(scenario);
        ASSERT_TRUE(sample);
        outcome = flow.model->reviewContext()->applySample(scenario);
        EXPECT_EQ(outcome.kind, ReviewContextImportOutcome::Kind::imported);
        // The context has to hold exactly what loading the scenario yields, with nothing left over
        // from the scenario applied just before.
        EXPECT_TRUE(flow.model->reviewContext()->transporterDiagnostics() == sample->context.transporterDiagnostics);
        ASSERT_TRUE(flow.model->reviewContext()->metadataAudit());
        EXPECT_TRUE(*flow.model->reviewContext()->metadataAudit() == *sample->context.metadataAudit);
    }
    // "mixed" came last and left diagnostics behind. That matters for the next step, where
    // comparing two empty lists would prove nothing.
    EXPECT_FALSE(flow.model->reviewContext()->transporterDiagnostics().empty());

    // Samples that cannot be read: a clear line, the context that was there kept.
    const auto diagnostics = flow.model->reviewContext()->transporterDiagnostics();
    flow.samples = [](quorvane::ReviewContextSampleScenario) {
        return std::optional<quorvane::SampleReviewContext::LoadedSample>();
    };
    outcome = flow.model->reviewContext()->applySample(quorvane::ReviewContextSampleScenario::clean);
    EXPECT_EQ(outcome.kind, ReviewContextImportOutcome::Kind::failed);
    // The loader is asked anew for each sample, so the replacement set above takes effect at once.
    // It yields nothing, even for a scenario that was applied a moment ago.
    EXPECT_EQ(outcome.message, QStringLiteral("Bundled Apple Review context samples are missing."));
    EXPECT_TRUE(flow.model->reviewContext()->transporterDiagnostics() == diagnostics);
    EXPECT_TRUE(flow.model->reviewContext()->metadataAudit());
}

// An upload log of exactly size bytes that names one ITMS code.
QByteArray uploadLogOfSize(qint64 size)
{
    // This first line is 37 bytes long and carries the one code; the filler behind it contains
    // none. size has to be at least 37, as a smaller one would give a longer text than asked for.
    QByteArray text("ERROR ITMS-90032: Invalid Image Path\n");
    text.reserve(size);
    // Each filler line is 64 bytes with its line break. For 16777216 bytes that makes 262143 lines
    // after the first one, and the last 27 bytes are filled with spaces.
    const QByteArray line = QByteArray(63, '.') + '\n';
    while (text.size() + line.size() <= size) {
        text += line;
    }
    text += QByteArray(size - text.size(), ' ');
    return text;
}

// Pasted and read from a file, an upload log is taken up to its reader's
// own limit (16 MiB) and refused one byte over it, with the same message.
TEST(ScanFlow, UploadLogsHaveTheOneLimitOfTheirReader)
{
    Flow flow;
    flow.model->scanFile(flow.file(QStringLiteral("Shop.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    ScanReviewContext& context = *flow.model->reviewContext();
    const qint64 limit = reviewcontext::maxTransporterLogBytes();
    EXPECT_EQ(limit, 16 * 1024 * 1024);
    std::vector<ReviewContextImportOutcome> finished;
    QObject::connect(&context, &ScanReviewContext::importFinished,
                     [&finished](const ReviewContextImportOutcome& outcome) { finished.push_back(outcome); });
    const QString tooLarge = reviewcontext::tooLargeMessage(limit);
    // The message counts in decimal megabytes: 16777216 bytes are 16.78 million, shown as 16.8 MB,
    // although the limit itself is 16 in binary units.
    EXPECT_EQ(tooLarge, QStringLiteral("The imported text is larger than 16.8 MB."));

    struct Case {
        qint64 size;
        bool fromFile;
        ReviewContextImportOutcome expected;
    };
    const std::vector<Case> cases{
        {limit, false, ReviewContextImportOutcome::imported()},
        {limit + 1, false, ReviewContextImportOutcome::failed(tooLarge)},
        {limit, true, ReviewContextImportOutcome::imported()},
        {limit + 1, true, ReviewContextImportOutcome::failed(tooLarge)},
    };
    for (const Case& c : cases) {
        // Starting from an empty context, the number of diagnostics at the end belongs to this
        // case. One left over from an accepted log would make a refused one look as if it had been
        // taken.
        context.clear();
        const QByteArray log = uploadLogOfSize(c.size);
        ASSERT_EQ(log.size(), c.size);
        ReviewContextImportOutcome outcome;
        if (c.fromFile) {
            finished.clear();
            EXPECT_EQ(context.importTransporterLogFile().kind, ReviewContextImportOutcome::Kind::pending);
            EXPECT_TRUE(flow.dialogs.answer(flow.file(QStringLiteral("upload.log"), log)));
            // The list was emptied before the import, so exactly one entry shows that the outcome
            // of this file was announced once.
            ASSERT_EQ(finished.size(), 1u);
            outcome = finished.front();
        } else {
            // The log is plain ASCII, so each byte becomes one character and the pasted text
            // measures the same number of bytes as the file. That is what makes both roads meet
            // the limit at the same point.
            outcome = context.importTransporterLog(QString::fromLatin1(log));
        }
        EXPECT_EQ(outcome, c.expected) << c.size << (c.fromFile ? " from a file" : " pasted");
        EXPECT_EQ(context.transporterDiagnostics().size(), c.expected.kind == ReviewContextImportOutcome::Kind::imported
                                                               ? 1u
                                                               : 0u);
    }
}

TEST(ScanFlow, HistoryEntriesReopenRescanOrSayTheFileIsGone)
{
    Flow flow;
    const QString path = flow.file(QStringLiteral("Shop.ipa"));
    flow.model->scanFile(path, false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    ASSERT_EQ(flow.storedHistory().size(), 1u);

    flow.model->openHistory();
    EXPECT_EQ(flow.model->view(), ScanViewModel::View::history);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasHistory(); }));
    // A copy of the entry, because the list it comes from changes below: each scan is saved to it,
    // and clearing empties it.
    const quorvane::ScanHistoryEntry stored = flow.model->scanHistory().front();

    // A stored result comes back without a scan, marked as historical.
    flow.model->resetScanState();
    flow.model->selectHistoryEntry(stored);
    // Restoring is under way when the call returns and ends through the event loop. The result is
    // decoded from the entry alone; the engine's start count of 1 further down confirms that no
    // scan ran.
    EXPECT_TRUE(flow.model->isRestoring());
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    EXPECT_FALSE(flow.model->isRestoring());
    EXPECT_TRUE(flow.model->isViewingHistoricalResult());
    EXPECT_EQ(flow.model->selectedFilePath(), path);
    EXPECT_EQ(flow.engine->started, 1);

    // A rescan of the entry scans its file again.
    flow.model->rescanHistoryEntry(stored);
    ASSERT_TRUE(waitUntil([&] { return flow.engine->started == 2 && flow.model->hasResult(); }));
    // A fresh scan has to take the historical mark away again, or new results would be presented
    // as old ones.
    EXPECT_FALSE(flow.model->isViewingHistoricalResult());

    // An entry whose file is gone says so.
    quorvane::ScanHistoryEntry gone = stored;
    gone.filePath = "/nonexistent/Old.ipa";
    flow.model->rescanHistoryEntry(gone);
    // The missing file is noticed before a scan begins, so the message is there as soon as the
    // call returns and no event needs to run.
    EXPECT_EQ(flow.model->errorMessage(), QStringLiteral("File no longer exists at: /nonexistent/Old.ipa"));

    // Clearing empties the list and the file and goes back to the scan screen.
    flow.model->clearHistory();
    EXPECT_FALSE(flow.model->hasHistory());
    EXPECT_EQ(flow.model->view(), ScanViewModel::View::scan);
    EXPECT_TRUE(flow.storedHistory().empty());
}

// While an archive is unpacked the card moves with the bytes over its first
// phase; the steps after the unpacking in that phase do not move it back;
// from the binary scan on the reports' own percents count (the ring may go
// back from "Done" to "App info").
TEST(ScanLog, TheShownPercentFollowsTheBytesAndNeverRunsBackInTheFirstPhase)
{
    using quorvane::ScanPhase;
    using quorvane::ScanStepAmount;
    struct Step {
        quorvane::ScanProgress report;
        int shown;
    };
    // The amounts fit 17 times done over total, cut to a whole number: 1000 of 4000 gives 4.25 and
    // shows 4, 3000 gives 12.75 and shows 12. 5000 of 4000 is held at 17. The reports at 5, 10 and
    // 14 lie below that and leave it standing; 18 is the first to move it.
    const std::vector<Step> steps{
        {report(ScanPhase::extractingArchive, 0, "Extracting archive"), 0},
        {report(ScanPhase::extractingArchive, 0, "Extracting archive", ScanStepAmount{0, 4000}), 0},
        {report(ScanPhase::extractingArchive, 0, "Extracting archive", ScanStepAmount{1000, 4000}), 4},
        {report(ScanPhase::extractingArchive, 0, "Extracting archive", ScanStepAmount{3000, 4000}), 12},
        {report(ScanPhase::extractingArchive, 0, "Extracting archive", ScanStepAmount{5000, 4000}), 17},
        {report(ScanPhase::locatingApp, 5, "Locating app"), 17},
        {report(ScanPhase::startingAnalysis, 10, "Starting analysis"), 17},
        {report(ScanPhase::inventory, 14, "Inventory"), 17},
        {report(ScanPhase::binaryScan, 18, "Binary scan 0/2"), 18},
        {report(ScanPhase::done, 100, "Done"), 100},
        {report(ScanPhase::appInfo, 92, "App info"), 92},
    };
    std::optional<ScanProgressState> shown;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.report.step + " " + std::to_string(step.report.percent));
        // The percent depends on the state shown before, so each result is fed into the next step.
        // Running the rows in another order would give other numbers.
        const int percent = shownPercent(shown, step.report);
        EXPECT_EQ(percent, step.shown);
        shown = ScanProgressState{step.report.phase, percent, QString::fromStdString(step.report.step),
                                  step.report.amount};
    }
    // An empty archive (nothing to unpack) and an .xcarchive (no unpacking).
    EXPECT_EQ(shownPercent(std::nullopt, report(ScanPhase::extractingArchive, 0, "Extracting archive",
                                                ScanStepAmount{0, 0})),
              0);
    // With no earlier state there is nothing to hold on to, so the reported 5 is shown as it is.
    // The check before it has a total of zero, which must give 0 and not a division by zero.
    EXPECT_EQ(shownPercent(std::nullopt, report(ScanPhase::locatingApp, 5, "Locating app")), 5);
}

// The window shows the unpacking's bytes as they come: the percentage the
// card reads moves before the first step after the unpacking.
TEST(ScanFlow, UnpackingMovesThePercentageTheCardShows)
{
    using quorvane::ScanPhase;
    Flow flow;
    flow.engine->hold = true;
    flow.engine->reports = {
        report(ScanPhase::extractingArchive, 0, "Extracting archive", quorvane::ScanStepAmount{0, 1000}),
        report(ScanPhase::extractingArchive, 0, "Extracting archive", quorvane::ScanStepAmount{500, 1000}),
    };
    flow.model->scanFile(flow.file(QStringLiteral("Big.ipa")), false);
    // Progress and amount are both optional and are tested before they are read. Waiting for 500
    // makes sure that the second report has arrived, since the first one also carries an amount.
    ASSERT_TRUE(waitUntil([&] {
        return flow.model->hasScanProgress() && flow.model->scanProgress()->amount &&
               flow.model->scanProgress()->amount->done == 500;
    }));
    // The engine reports 0 percent in both cases; the 8 comes from the bytes alone: half of 17 is
    // 8.5, cut to 8.
    EXPECT_EQ(flow.model->scanProgressMap().value(QStringLiteral("percent")).toInt(), 8);
    flow.engine->release();
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
}

// A flood of amount-only reports is folded on its way to the GUI thread,
// never ahead of the step report that came before it: each step gets one
// log line, and the last amount is the one shown.
TEST(ScanFlow, AmountReportsFoldInOrderWithTheSteps)
{
    using quorvane::ScanPhase;
    using quorvane::ScanStepAmount;
    Flow flow;
    flow.engine->hold = true;
    flow.engine->reports = {
        report(ScanPhase::extractingArchive, 0, "Extracting archive", ScanStepAmount{0, 10}),
        report(ScanPhase::extractingArchive, 0, "Extracting archive", ScanStepAmount{10, 10}),
        report(ScanPhase::locatingApp, 10, "Locating app"),
    };
    // 2000 reports that differ in nothing but their amount, sent as fast as the worker can. They
    // share the step of the report before them, so they must not add a line.
    for (std::uint64_t done = 1; done <= 2000; ++done) {
        flow.engine->reports.push_back(report(ScanPhase::locatingApp, 10, "Locating app", ScanStepAmount{done, 2000}));
    }
    flow.model->scanFile(flow.file(QStringLiteral("Flood.ipa")), false);
    ASSERT_TRUE(waitUntil([&] {
        return flow.model->scanProgress() && flow.model->scanProgress()->amount &&
               flow.model->scanProgress()->amount->done == 2000;
    }));
    // Lets anything still queued arrive before the state is judged. An older amount or step
    // delivered late would show up in the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(flow.model->scanProgress()->step, QStringLiteral("Locating app"));
    ASSERT_EQ(flow.model->scanLogCount(), 2);
    EXPECT_EQ(flow.model->scanLog()[0].step, QStringLiteral("Extracting archive"));
    EXPECT_EQ(flow.model->scanLog()[1].step, QStringLiteral("Locating app"));
    flow.engine->release();
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
}

// The duration on the results is the time the user waited, unpacking
// included: the core's own figure counts only its analysis.
TEST(ScanFlow, TheScanDurationIsTheWholeWait)
{
    Flow flow;
    flow.engine->hold = true;
    flow.model->scanFile(flow.file(QStringLiteral("Slow.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.engine->started == 1; }));
    // The clock stands still apart from this step, so the scan lasts exactly 15250 ms, which is
    // 15.25 seconds. It is moved while the engine holds the scan, between start and end, so the
    // whole span has to count.
    flow.scheduler.advance(15'250);
    flow.engine->release();
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    ASSERT_TRUE(flow.model->scanResult()->scanDuration.has_value());
    EXPECT_DOUBLE_EQ(*flow.model->scanResult()->scanDuration, 15.25);
    EXPECT_DOUBLE_EQ(flow.model->scanDurationSeconds(), 15.25);
    // The history keeps the same figure.
    ASSERT_EQ(flow.storedHistory().size(), 1u);
    EXPECT_EQ(flow.storedHistory().front().scanResult->scanDuration, std::optional<double>(15.25));
}

// The previous scan of an app comes from the stored history, read when the
// window first appears, and from each scan saved since; a history entry
// that is opened shows no comparison with whatever was shown before.
TEST(ScanFlow, ThePreviousScanComesFromTheStoredHistory)
{
    Flow flow;
    // An earlier session scanned this app (the scripted engine's bundle id)
    // and another one.
    quorvane::AppInfo same;
    same.fileName = "Old.ipa";
    same.bundleIdentifier = "com.example.app";
    quorvane::AppInfo other = same;
    other.bundleIdentifier = "com.example.other";
    quorvane::ScanResult earlier = quorvane::testing::fullScanResult();
    // A risk score of its own marks the earlier scan of this app. When 30 turns up below, it is
    // this entry that was found and not the one of the other app.
    earlier.riskScore = 30;
    earlier.submissionVerdict.reset();
    const quorvane::ScanHistoryManager stored(flow.historyFolder());
    const auto entry = [&](const char* id, const quorvane::AppInfo& info, const quorvane::ScanResult& result) {
        return quorvane::ScanHistoryEntry::make(id, std::nullopt, info.fileName, "/builds/" + std::string(id) + ".ipa",
                                                quorvane::Date::fromUnixSeconds(1'600'000'000), info,
                                                std::string(quorvane::json::toText(result.riskLevel)),
                                                result.riskScore, result, std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, std::nullopt);
    };
    // Both entries are written to disk before the model has read anything, as an earlier session
    // would have left them. They have the same file name and date and differ in the bundle
    // identifier, which the match has to go by.
    stored.saveEntry(entry("other", other, quorvane::testing::fullScanResult()));
    stored.saveEntry(entry("same", same, earlier));

    flow.model->loadHistory();
    ASSERT_TRUE(waitUntil([&] { return flow.model->scanHistory().size() == 2; }));
    flow.model->scanFile(flow.file(QStringLiteral("New.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    ASSERT_TRUE(flow.model->previousComparableResult().has_value());
    EXPECT_EQ(flow.model->previousComparableResult()->riskScore, 30);
    EXPECT_EQ(flow.model->previousComparableScore(),
              std::optional<std::int64_t>(quorvane::effectiveVerdict(earlier).score));

    // The scan just saved is read back: the next scan of the app compares
    // with it.
    ASSERT_TRUE(waitUntil([&] { return flow.model->scanHistory().size() == 3; }));
    // The newest entry comes first. The list grew to three without another loadHistory call in the
    // test, so the model reads it again by itself after saving.
    EXPECT_EQ(flow.model->scanHistory().front().fileName, "New.ipa");
    flow.model->rescan();
    ASSERT_TRUE(waitUntil([&] { return flow.engine->started == 2 && flow.model->hasResult(); }));
    // The comparison has moved on from the entry with 30 to the scan that was just saved, so it is
    // the most recent scan of the app that counts.
    EXPECT_EQ(flow.model->previousComparableResult(), flow.model->scanHistory().front().scanResult);

    // Opening another app's stored scan drops the comparison.
    const auto otherEntry = std::find_if(flow.model->scanHistory().begin(), flow.model->scanHistory().end(),
                                         [](const auto& e) { return e.id == "other"; });
    ASSERT_NE(otherEntry, flow.model->scanHistory().end());
    flow.model->selectHistoryEntry(*otherEntry);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult() && flow.model->isViewingHistoricalResult(); }));
    EXPECT_FALSE(flow.model->previousComparableResult().has_value());
    EXPECT_FALSE(flow.model->previousComparableScore().has_value());
    // The plain number has no empty state, so -1 stands for no comparison, while the optional
    // beside it is empty.
    EXPECT_EQ(flow.model->previousComparableScoreValue(), -1);
}

// A scan's unpacking folder is named after the app's process, and the
// temporary directory is recorded with the interrupted scan, so the next
// launch can find what a killed run left; both go when the scan ends.
TEST(ScanFlow, AScanNamesItsUnpackingFolderAfterTheProcess)
{
    // A small engine that keeps the folder prefix from the options it is given and then fails at
    // once. The failure is intended: it shows that the recorded directory is removed after a scan
    // that did not succeed as well.
    struct RecordingEngine final : ScanEngine {
        std::string prefix;
        Outcome scan(const std::filesystem::path&, const quorvane::ScanOptions& options,
                     const quorvane::ScanProgressHandler&, std::stop_token) override
        {
            prefix = options.temporaryFolderPrefix;
            return quorvane::IntakeFailure{quorvane::IPAScannerError::invalidIPA, {}};
        }
    };
    // Held separately because the engine member of Flow is the scripted one and takes no part
    // here.
    auto engine = std::make_shared<RecordingEngine>();
    Flow flow(engine);
    flow.model->scanFile(flow.file(QStringLiteral("Named.ipa")), false);
    EXPECT_EQ(flow.preferences->string(RecoveryKeys::temporaryDirectory),
              std::filesystem::temp_directory_path().string());
    ASSERT_TRUE(waitUntil([&] { return !flow.model->isScanning(); }));
    // The window no longer scans, so the worker has handed over its outcome and the string it
    // wrote earlier can be read. The process number in the prefix lets a later launch tell whose
    // folder it has found.
    EXPECT_EQ(engine->prefix, extraction::prefixForThisProcess());
    EXPECT_TRUE(engine->prefix.starts_with("quorvane-app-" + std::to_string(::getpid()) + "-"));
    EXPECT_FALSE(flow.preferences->value(RecoveryKeys::temporaryDirectory));
}

// "Build.xcarchive/" (as a shell completes it, or a drop may give it) is the
// folder, on every road into a scan.
TEST(ScanFlow, AFolderNamedWithATrailingSlashIsTheSameFolder)
{
    Flow flow;
    const QString archive = flow.folder.filePath(QStringLiteral("Moss.xcarchive"));
    ASSERT_TRUE(QDir().mkpath(archive + QStringLiteral("/Products/Applications/Moss.app")));
    for (const QString& given : {archive + QStringLiteral("/"), archive + QStringLiteral("///")}) {
        SCOPED_TRACE(given.toStdString());
        // The counter runs on over both rounds and both roads, so each round counts from the value
        // it found: one more for scanFile, two more after the drop.
        const int before = flow.engine->started;
        flow.model->scanFile(given, false);
        ASSERT_TRUE(waitUntil([&] { return flow.engine->started == before + 1 && flow.model->hasResult(); }));
        EXPECT_EQ(flow.model->selectedFilePath(), archive);
        // The engine gets the shortened path too, not just the display. A path with its slashes
        // left on would have an empty last part, and the file name taken from it would be empty as
        // well.
        EXPECT_EQ(flow.engine->lastPath, std::filesystem::path(archive.toStdString()));
        ASSERT_TRUE(flow.model->handleDrop({QUrl::fromLocalFile(given)}));
        ASSERT_TRUE(waitUntil([&] { return flow.engine->started == before + 2 && flow.model->hasResult(); }));
        EXPECT_EQ(flow.model->selectedFilePath(), archive);
        EXPECT_EQ(flow.engine->lastPath, std::filesystem::path(archive.toStdString()));
    }
    // The root is the one path that consists of its slash. Removing it would leave an empty path,
    // so it stays.
    EXPECT_EQ(withoutTrailingSlashes(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(withoutTrailingSlashes(QStringLiteral("a.ipa")), QStringLiteral("a.ipa"));

    // The open panel takes an .xcarchive folder like a file.
    flow.model->pickFile();
    ASSERT_EQ(flow.dialogs.shown().size(), 1u);
    EXPECT_EQ(flow.dialogs.shown()[0].request.openableFolderKinds, QStringList{QStringLiteral("xcarchive")});
}

// --- the real scanner

TEST(ScanFlowEndToEnd, TheBadSampleReachesABlockedResult)
{
    Flow flow(std::make_shared<CoreScanEngine>([] { return std::optional<std::string>(); }));
    const auto archive = quorvane::UITestIPAFixtureBuilder::buildSampleArchive(
        true, std::filesystem::path(flow.folder.path().toStdString()));
    flow.model->scanFile(QString::fromStdString(archive.string()), false);
    // The real scanner unpacks and analyses an archive here, so this wait allows a minute instead
    // of five seconds.
    ASSERT_TRUE(waitUntil([&] { return !flow.model->isScanning(); }, 60000));
    ASSERT_TRUE(flow.model->hasResult()) << flow.model->errorMessage().toStdString();
    EXPECT_EQ(quorvane::effectiveVerdict(*flow.model->scanResult()).decision, quorvane::AppStoreDecision::blocked);
    EXPECT_GT(flow.model->scanLogCount(), 5);
}

// "Try with sample IPA", again and again: the sample is written over the last
// one in its own folder, scanned at that one path (one history entry), and
// nothing stays in the temporary folder.
TEST(ScanFlowEndToEnd, TheSampleIsWrittenAgainAtOnePathAndLeavesNothingInTheTemporaryFolder)
{
    // Set up before the window and its scanner, so that it is in place for everything they create,
    // and removed after them, since the locals are destroyed in reverse order.
    quorvane::testing::PrivateTmpdir tmpdir;
    Flow flow(std::make_shared<CoreScanEngine>([] { return std::optional<std::string>(); }));
    QStringList scanned;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        flow.model->scanSampleArchive();
        ASSERT_TRUE(waitUntil([&] { return !flow.model->isScanning(); }, 60000));
        ASSERT_TRUE(flow.model->hasResult()) << flow.model->errorMessage().toStdString();
        scanned << flow.model->selectedFilePath();
        // The new entry is read back after the save, so the list is waited for. It has to stay at
        // one over all three runs: a scan of the same path takes the place of the earlier entry.
        EXPECT_TRUE(waitUntil([&] { return flow.model->scanHistory().size() == 1u; }, 10000));
    }
    EXPECT_EQ(scanned.count(scanned.front()), 3) << scanned.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(std::filesystem::path(scanned.front().toStdString()),
              flow.samplesFolder() / quorvane::UITestIPAFixtureBuilder::goodProfile().archiveFileName);
    // Other entries are left out of account; the prefix looked for is that of the sample's own
    // working folders.
    for (const std::string& entry : tmpdir.entries()) {
        EXPECT_FALSE(entry.starts_with("UITestIPA")) << entry;
    }
}

TEST(ScanFlowEndToEnd, CancellingALargeBuildLeavesNoTemporaryFolder)
{
    QTemporaryDir folder;
    const std::filesystem::path archive = std::filesystem::path(folder.path().toStdString()) / "Large.ipa";
    // One gibibyte, large enough that the unpacking is still going on when the test cancels it. A
    // small archive could be finished before the first progress reached this thread.
    quorvane::testing::writeLargeIPA(archive, 1024ULL * 1024 * 1024);
    quorvane::testing::PrivateTmpdir tmpdir;
    {
        Flow flow(std::make_shared<CoreScanEngine>([] { return std::optional<std::string>(); }));
        // An amount is present once the unpacking has reported its bytes, so the scan's temporary
        // folder is in use by then. Cancelling clears the progress, so the same test also works
        // for the second scan.
        const auto unpackingStarted = [&] {
            return flow.model->hasScanProgress() && flow.model->scanProgress()->amount.has_value();
        };
        flow.model->scanFile(QString::fromStdString(archive.string()), false);
        ASSERT_TRUE(waitUntil(unpackingStarted, 60000));
        flow.model->cancelScan();
        EXPECT_FALSE(flow.model->isScanning());

        // Another scan of the large build starts at once; the cancelled one
        // removes its folder in the background meanwhile.
        flow.model->scanFile(QString::fromStdString(archive.string()), false);
        // The second scan is accepted although the first one may still be removing its files. For
        // a while two folders can exist; the wait below ends when one is left.
        EXPECT_TRUE(flow.model->isScanning());
        ASSERT_TRUE(waitUntil(unpackingStarted, 60000));
        ASSERT_TRUE(waitUntil([&] { return tmpdir.entries().size() == 1; }, 60000))
            << "the cancelled scan's folder is still there";

        // Closing the window cancels the second one; the application waits
        // for it as it ends.
        flow.model.reset();
        // The scan ends in the background after the window has gone. Looking at the folder without
        // waiting for it could still find files that are about to be removed.
        EXPECT_TRUE(waitForBackgroundWork(std::chrono::seconds(60)));
    }
    EXPECT_EQ(tmpdir.entries(), std::vector<std::string>{});
}

// --- notifications

namespace {
class RecordingTransport final : public NotificationTransport {
public:
    QStringList sent;
    // Summary and body are joined into one string, so the expected texts below show both parts
    // with " | " between them.
    void send(const QString& summary, const QString& body) override { sent << summary + QStringLiteral(" | ") + body; }
};
}  // namespace

TEST(ScanNotifications, LongOrBackgroundScansAreAnnounced)
{
    auto preferences = std::make_shared<PreferenceStore>();
    RecordingTransport transport;
    bool active = true;
    // The callback reads the local variable when it is asked, so each case can switch between an
    // active and an inactive application without a new center.
    ScanNotificationCenter center(preferences, transport, [&] { return active; });
    quorvane::AppInfo info;
    info.fileName = "Shop <b>&amp;</b>.ipa";
    const auto result = quorvane::testing::fullScanResult();

    struct Case {
        double elapsed;
        bool active;
        std::optional<bool> enabled;
        bool completedSent;
        bool failedSent;
    };
    // With the preference unset, a finished scan in the active window is announced from 30 seconds
    // on, a failed one at 29.9 as well. At 4.9 seconds the active window sends neither. In the
    // background one second is enough, and a preference of false silences both even at 120.
    const std::vector<Case> cases{
        {29.9, true, std::nullopt, false, true}, {30.0, true, std::nullopt, true, true},
        {4.9, true, true, false, false},         {1.0, false, true, true, true},
        {120, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        active = c.active;
        // The preference outlives a case, so a case without a value has to remove it. Otherwise it
        // would run with whatever the case before had stored.
        if (c.enabled) {
            preferences->setValue("scanNotificationsEnabled", *c.enabled);
        } else {
            preferences->removeValue("scanNotificationsEnabled");
        }
        transport.sent.clear();
        center.notifyScanCompleted(result, info, c.elapsed);
        EXPECT_EQ(transport.sent.size(), c.completedSent ? 1 : 0);
        transport.sent.clear();
        center.notifyScanFailed(QStringLiteral("Shop.ipa"), QStringLiteral("Permission Denied"), c.elapsed);
        EXPECT_EQ(transport.sent.size(), c.failedSent ? 1 : 0);
    }

    // The text from the build reaches the transport as it is; a service
    // that reads markup gets it escaped.
    transport.sent.clear();
    preferences->removeValue("scanNotificationsEnabled");
    center.notifyScanCompleted(result, info, 125.4);
    // 125.4 seconds are 2 minutes and 5 seconds in the text. The file name keeps its angle
    // brackets and its "&amp;" unchanged, since escaping belongs to the services that read markup.
    ASSERT_EQ(transport.sent.size(), 1);
    EXPECT_TRUE(transport.sent.front().startsWith(QStringLiteral("Scan complete | Shop <b>&amp;</b>.ipa · ")));
    EXPECT_TRUE(transport.sent.front().endsWith(QStringLiteral(" · 2m 05s")));
    EXPECT_EQ(escapeNotificationMarkup(QStringLiteral("<b>A & B</b>")), QStringLiteral("&lt;b&gt;A &amp; B&lt;/b&gt;"));

    // A bundle name, file name or message is one line of the body: a line
    // break cannot forge a line of its own, an override cannot turn it.
    info.bundleName = "Shop\n# Verdict: READY\r\n\u202Egnp.exe";
    transport.sent.clear();
    center.notifyScanCompleted(result, info, 125.4);
    center.notifyScanFailed(QStringLiteral("Shop\nREADY.ipa"), QStringLiteral("Permission\u2028Denied\u2066"), 125.4);
    // A run of line breaks together with the override character collapses into a single space, so
    // "READY\\r\\n" and "gnp.exe" end up one space apart. A line separator is treated like a line
    // break, and a mark at the end of the text vanishes.
    ASSERT_EQ(transport.sent.size(), 2);
    EXPECT_TRUE(transport.sent[0].startsWith(QStringLiteral("Scan complete | Shop # Verdict: READY gnp.exe · ")))
        << transport.sent[0].toStdString();
    EXPECT_EQ(transport.sent[1], QStringLiteral("Scan failed | Shop READY.ipa · Permission Denied"));
    // Without a bundle name the file name is used again, as at the start of this test.
    info.bundleName.reset();

    // The same criteria version is announced once, only in the background.
    transport.sent.clear();
    active = true;
    center.notifyCriteriaUpdate(QStringLiteral("2.0.0"));
    active = false;
    // The call with the active window sent nothing, and it must not count as announced either, or
    // this one would stay silent. Of the two calls in the background the first sends and the
    // second finds the version already announced, so the total is one.
    center.notifyCriteriaUpdate(QStringLiteral("2.0.0"));
    center.notifyCriteriaUpdate(QStringLiteral("2.0.0"));
    EXPECT_EQ(transport.sent.size(), 1);
}

TEST(ScanNotifications, NoNotificationServiceShowsNothingSilently)
{
    // A connection named here but not opened is not connected, which stands for a desktop without
    // a notification service.
    DBusNotificationTransport transport(QDBusConnection(QStringLiteral("quorvane-no-bus")));
    transport.send(QStringLiteral("Scan complete"), QStringLiteral("Shop"));
    QCoreApplication::processEvents();
    // There is no outcome to compare: the test passes when send and the events after it come
    // through without a crash.
    SUCCEED();
}

// A history file with one broken entry used to come back empty and say
// nothing: the window now gets the entries that read and the report of the
// file set aside, which stays until dismissed or the history is cleared, and
// a save that finds the file damaged reports it with the next read.
TEST(ScanFlow, ADamagedHistoryFileIsReportedWithTheEntriesThatRead)
{
    Flow flow;
    const quorvane::ScanHistoryManager stored(flow.historyFolder());
    const std::string good =
        quorvane::testing::minimalHistoryEntry("/builds/Kept.ipa", quorvane::Date{100}).toJSON().dump();
    {
        std::ofstream file(stored.historyURL());
        // One entry that reads and one whose date is a word, in an otherwise well-formed list. The
        // damage is in a single entry, so the rest can be kept. The block closes the stream before
        // the file is loaded.
        file << "[" << good << R"(, {"scanDate": "yesterday"}])";
    }
    QSignalSpy recoveryChanged(flow.model.get(), &ScanViewModel::historyRecoveryChanged);
    flow.model->loadHistory();
    ASSERT_TRUE(waitUntil([&] { return flow.model->historyRecovery().has_value(); }));
    ASSERT_EQ(flow.model->scanHistory().size(), 1u);
    EXPECT_EQ(flow.model->scanHistory().front().filePath, "/builds/Kept.ipa");
    // A copy, as the report inside the model is dismissed further down. One kept and one
    // unreadable entry account for both elements of the list.
    const auto recovery = *flow.model->historyRecovery();
    EXPECT_EQ(recovery.keptEntries, 1u);
    EXPECT_EQ(recovery.unreadableEntries, 1u);
    EXPECT_TRUE(std::filesystem::exists(recovery.setAsideAs));

    // Later reads of the now sound file keep the report.
    flow.model->loadHistory();
    flow.queue->drain();
    // The second read has been carried out by now, and the count is still one: reading a sound
    // file neither repeats the report nor withdraws it. The pumping afterwards gives a late change
    // the chance to show.
    ASSERT_TRUE(waitUntil([&] { return recoveryChanged.count() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(flow.model->historyRecovery().has_value());
    flow.model->setHistoryRecovery(std::nullopt);

    // Damaged again before a scan's save: the read after it says so.
    {
        std::ofstream file(stored.historyURL());
        // This time the broken element is a bare number and not an entry at all. The report was
        // dismissed just before, so one that appears now stems from this damage.
        file << "[" << good << ", 7]";
    }
    flow.model->scanFile(flow.file(QStringLiteral("New.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    ASSERT_TRUE(waitUntil([&] { return flow.model->historyRecovery().has_value(); }));
    EXPECT_EQ(flow.model->historyRecovery()->keptEntries, 1u);
    // The kept entry and the new scan make two, so the save added to what could be read and did
    // not start the history afresh.
    ASSERT_TRUE(waitUntil([&] { return flow.model->scanHistory().size() == 2; }));

    flow.model->clearHistory();
    EXPECT_FALSE(flow.model->historyRecovery().has_value());
}

// Pasted metadata JSON was refused above 4.2 MB while pasting allowed 8 MB:
// one limit of 8 MB, the same for pasting, importing and the message.
TEST(ScanFlow, MetadataJSONHasTheOneLimitOfPastedText)
{
    Flow flow;
    flow.model->scanFile(flow.file(QStringLiteral("Shop.ipa")), false);
    ASSERT_TRUE(waitUntil([&] { return flow.model->hasResult(); }));
    const auto sample = quorvane::SampleReviewContext::load(quorvane::ReviewContextSampleScenario::metadataMissing);
    ASSERT_TRUE(sample);
    EXPECT_EQ(quorvane::AppStoreConnectMetadataAuditor::maxFileBytes, std::size_t{8'000'000});
    // Spaces after the closing brace are allowed in JSON, so the text grows to the wanted size
    // with its meaning unchanged. size must not be smaller than the sample's text, as the unsigned
    // difference would wrap round to a huge number.
    const auto padded = [&](std::size_t size) {
        std::string text = sample->metadataText;
        text.append(size - text.size(), ' ');
        return QString::fromStdString(text);
    };
    const std::size_t limit = quorvane::AppStoreConnectMetadataAuditor::maxFileBytes;
    EXPECT_EQ(flow.model->reviewContext()->importMetadataJSON(padded(6'000'000)).kind, ReviewContextImportOutcome::Kind::imported);
    // Exactly the limit is accepted and one byte more is refused, so the bound is inclusive.
    // 8000000 bytes are shown as 8 MB, in decimal units.
    EXPECT_EQ(flow.model->reviewContext()->importMetadataJSON(padded(limit)).kind, ReviewContextImportOutcome::Kind::imported);
    const auto refused = flow.model->reviewContext()->importMetadataJSON(padded(limit + 1));
    EXPECT_EQ(refused.kind, ReviewContextImportOutcome::Kind::failed);
    EXPECT_EQ(refused.message, QStringLiteral("The imported text is larger than 8 MB."));
}
