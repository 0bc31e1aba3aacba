// A main window's behaviour: commands reach only the active window, what
// the window does when it first comes on screen, how it follows a scan,
// the actions its views hand to it, and its view off screen.

#include <gtest/gtest.h>

#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tests/Quorvane/FakeShell.hpp"
#include "tests/support/ScopedLanguage.hpp"
#include "Quorvane/Foundation/HistoryUseCase.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Foundation/PreferenceKeys.hpp"
#include "QuorvaneCore/Assistance/AIProvider.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "tests/support/SampleRecords.hpp"

using namespace quorvane;
using namespace quorvane::app;
using quorvane::app::testing::criteriaPack;
using quorvane::app::testing::FakeShell;
using quorvane::testing::ScopedLanguage;

namespace {

// Exports whose operations the tests watch, listed with the scan's calls.
class RecordingExports final : public ScanExports {
public:
    RecordingExports(ScanViewModel& scan, FakeShell& shell, QStringList& calls, const bool& copyFails)
        : ScanExports(scan, shell.fileDialogs, shell.clipboard, {}), calls_(calls), copyFails_(copyFails)
    {
    }
    void exportPDF() override { calls_ << QStringLiteral("exportPDF"); }
    void copyJSON() override
    {
        calls_ << QStringLiteral("copyJSON");
        if (copyFails_) {
            throw std::runtime_error("The data couldn’t be written because it isn’t in the correct format.");
        }
    }

private:
    QStringList& calls_;
    const bool& copyFails_;
};

// A scan view model whose scan-flow operations the tests watch.
class RecordingScan final : public ScanViewModel {
public:
    RecordingScan(FakeShell& shell)
        : ScanViewModel(HistoryUseCase(), shell.fileDialogs, shell.clipboard, shell.preferences)
    {
        setExports(new RecordingExports(*this, shell, calls, copyFails));
    }
    QStringList calls;
    bool copyFails = false;

    void rescan() override { calls << QStringLiteral("rescan"); }
    void pickFile() override { calls << QStringLiteral("pickFile"); }
    void openHistory() override { calls << QStringLiteral("openHistory"); }
    void scanFile(const QString& path, bool sample) override
    {
        calls << QStringLiteral("scanFile %1 %2").arg(path).arg(sample);
    }
    void startUITestSampleScan(std::optional<SampleProfile> profile) override
    {
        calls << QStringLiteral("startUITestSampleScan %1").arg(profile ? int(*profile) : -1);
    }
    void checkInterruptedScan() override { calls << QStringLiteral("checkInterruptedScan"); }
};

struct Window {
    std::unique_ptr<MainWindowModel> model;
    RecordingScan* scan;
};

Window openWindow(FakeShell& shell)
{
    Window window{shell.window(), nullptr};
    window.scan = new RecordingScan(shell);
    window.model->setScanViewModel(window.scan);
    return window;
}

}  // namespace

TEST(CommandBus, ACommandReachesOnlyTheActiveWindow)
{
    FakeShell shell;
    Window first = openWindow(shell);
    Window second = openWindow(shell);
    first.scan->setSelectedFile(QStringLiteral("/builds/First.ipa"));
    second.scan->setSelectedFile(QStringLiteral("/builds/Second.ipa"));

    // The window opened last takes commands until another is activated.
    EXPECT_TRUE(shell.bus.post(Command::rescan));
    EXPECT_TRUE(first.scan->calls.isEmpty());
    EXPECT_EQ(second.scan->calls, QStringList{"rescan"});

    shell.bus.activate(first.model->commands());
    shell.appState().triggerMenuItem(QStringLiteral("rescan"));  // the menu's ⌘R
    EXPECT_EQ(first.scan->calls, QStringList{"rescan"});
    EXPECT_EQ(second.scan->calls, QStringList{"rescan"});

    // The toolbar posts too, and its command goes to the active window.
    first.model->rescan();
    EXPECT_EQ(first.scan->calls.count(QStringLiteral("rescan")), 2);

    // A closed window is forgotten; the one active before it takes over.
    first.model.reset();
    EXPECT_TRUE(shell.bus.post(QStringLiteral("QuorvaneCommandExportPDF")));
    EXPECT_TRUE(second.scan->calls.contains(QStringLiteral("exportPDF")));
    second.model.reset();
    EXPECT_FALSE(shell.bus.post(Command::rescan));
    EXPECT_FALSE(shell.bus.post(QStringLiteral("QuorvaneCommandUnknown")));
}

TEST(CommandBus, NamesAndHandlersOfEveryCommand)
{
    for (Command command : {Command::scanFile, Command::chooseFile, Command::newScan, Command::rescan,
                            Command::exportPDF, Command::copyJSON, Command::openHistory, Command::searchIssues,
                            Command::showOnboarding, Command::showScan, Command::pickArchiveFolder}) {
        EXPECT_EQ(commandNamed(commandName(command)), command);
    }
    EXPECT_EQ(commandName(Command::newScan), QStringLiteral("QuorvaneCommandNewScan"));
    EXPECT_EQ(commandName(Command::scanFile), QStringLiteral("QuorvaneMenuBarDidDropFile"));

    FakeShell shell;
    Window window = openWindow(shell);
    RecordingScan& scan = *window.scan;

    // New scan: the window starts over on the scan screen.
    scan.setSelectedFile(QStringLiteral("/builds/App.ipa"));
    scan.setScanResult(quorvane::testing::fullScanResult());
    scan.setView(ScanViewModel::View::history);
    shell.bus.post(Command::newScan);
    EXPECT_FALSE(scan.hasResult());
    EXPECT_FALSE(scan.hasSelectedFile());
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);

    // A dropped file scans only when "url" holds a file URL.
    shell.bus.post(Command::scanFile, {});
    shell.bus.post(Command::scanFile, {{"url", QStringLiteral("/builds/Text.ipa")}});
    shell.bus.post(Command::scanFile, {{"other", QUrl::fromLocalFile("/builds/Other.ipa")}});
    EXPECT_FALSE(scan.calls.join(' ').contains(QStringLiteral("scanFile")));
    // A file handed over while the history shows brings the scan screen back.
    scan.setView(ScanViewModel::View::history);
    shell.bus.post(Command::scanFile, {{"url", QUrl::fromLocalFile("/builds/Dropped.ipa")}});
    EXPECT_TRUE(scan.calls.contains(QStringLiteral("scanFile /builds/Dropped.ipa 0")));
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);

    shell.bus.post(Command::chooseFile);
    shell.bus.post(Command::openHistory);
    EXPECT_TRUE(scan.calls.contains(QStringLiteral("pickFile")));
    EXPECT_TRUE(scan.calls.contains(QStringLiteral("openHistory")));

    // Copy JSON: a failure becomes the window's error text.
    scan.copyFails = true;
    shell.bus.post(Command::copyJSON);
    EXPECT_EQ(scan.errorMessage(),
              QStringLiteral("Error copying JSON: The data couldn’t be written because it isn’t in the correct format."));

    // The notification's activation raises the window onto the scan screen.
    QSignalSpy raised(window.model.get(), &MainWindowModel::raiseRequested);
    scan.setView(ScanViewModel::View::history);
    shell.bus.post(Command::showScan);
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);

    // The welcome guide: a sheet over whichever screen shows; the history
    // screen stays behind it.
    window.model->setShowOnboarding(false);
    scan.setView(ScanViewModel::View::history);
    shell.bus.post(Command::showOnboarding);
    EXPECT_TRUE(window.model->showOnboarding());
    EXPECT_EQ(scan.view(), ScanViewModel::View::history);
    scan.setView(ScanViewModel::View::scan);
    window.model->setShowOnboarding(false);
    shell.bus.post(Command::showOnboarding);
    EXPECT_TRUE(window.model->showOnboarding());

    // The search command is not the window's: it reaches the issue list
    // through the receiver's signal.
    QSignalSpy searched(window.model->commands(), &CommandReceiver::searchIssues);
    window.model->searchIssues();  // no result: disabled
    EXPECT_EQ(searched.count(), 0);
    scan.setScanResult(quorvane::testing::fullScanResult());
    window.model->searchIssues();
    EXPECT_EQ(searched.count(), 1);
}

TEST(MainWindow, FirstAppearanceAndLaunchTasks)
{
    FakeShell shell;
    Window window = openWindow(shell);
    window.model->appeared();
    window.model->appeared();
    // Once per window: the automated sample scan and the tray item; every
    // time: the interrupted-scan check; once: the launch tasks.
    EXPECT_EQ(window.scan->calls.count(QStringLiteral("startUITestSampleScan -1")), 1);
    EXPECT_EQ(window.scan->calls.count(QStringLiteral("checkInterruptedScan")), 2);
    EXPECT_EQ(shell.menuBarSetUps, 1);
    EXPECT_EQ(shell.criteria->checkCount, 1);

    // A second window sets the tray item up again.
    Window second = openWindow(shell);
    second.model->appeared();
    EXPECT_EQ(shell.menuBarSetUps, 2);

    // Automated runs: no tray item in any window; the sample profile is passed on.
    FakeShell automated;
    automated.launchArguments << "-uitesting" << "-uitest-ipa-profile" << "full-bad";
    Window run = openWindow(automated);
    run.model->appeared();
    Window runSecond = openWindow(automated);
    runSecond.model->appeared();
    EXPECT_EQ(automated.menuBarSetUps, 0);
    EXPECT_TRUE(run.scan->calls.contains(QStringLiteral("startUITestSampleScan 1")));
}

TEST(MainWindow, CriteriaPreferenceAtLaunchAndWhenSwitchedOn)
{
    FakeShell shell;
    shell.preferences->setValue(PreferenceKeys::autoCheckCriteriaUpdates, false);
    Window window = openWindow(shell);
    window.model->appeared();
    EXPECT_EQ(shell.criteria->checkCount, 0);

    shell.preferences->setValue(PreferenceKeys::autoCheckCriteriaUpdates, true);
    EXPECT_EQ(shell.criteria->checkCount, 1);
    EXPECT_TRUE(window.model->criteria()->checking());
    // Not user-initiated: the outcome sets no status line.
    shell.criteria->checks.front()(criteriaPack("1.4.0", "Changes"));
    EXPECT_FALSE(window.model->criteria()->hasStatusMessage());
    EXPECT_EQ(shell.notified.size(), 1u);
    // The window copied the changelog into its scan state.
    EXPECT_EQ(window.scan->currentCriteriaChangelogForResult(), QStringLiteral("Changes"));
    shell.preferences->setValue(PreferenceKeys::autoCheckCriteriaUpdates, false);
    EXPECT_EQ(shell.criteria->checkCount, 1);
}

TEST(MainWindow, TwoWindowsKeepTheirOwnCriteriaStatus)
{
    FakeShell shell;
    Window first = openWindow(shell);
    Window second = openWindow(shell);
    first.model->checkCriteria();
    EXPECT_TRUE(first.model->showCriteriaPopover());
    EXPECT_TRUE(first.model->criteria()->checking());
    EXPECT_FALSE(second.model->criteria()->checking());
    EXPECT_FALSE(second.model->showCriteriaPopover());
    // A second click while the check runs starts nothing new.
    first.model->checkCriteria();
    EXPECT_EQ(shell.criteria->checkCount, 1);
}

TEST(MainWindow, FollowsTheScanAndPlaysTheVerdictFeedback)
{
    FakeShell shell;
    Window window = openWindow(shell);
    RecordingScan& scan = *window.scan;
    QSignalSpy scrollReset(window.model.get(), &MainWindowModel::reportScrollReset);

    scan.setScanning(true);
    EXPECT_EQ(scrollReset.count(), 0);
    scan.setScanning(false);
    EXPECT_EQ(scrollReset.count(), 1);

    auto blocked = quorvane::testing::fullScanResult();
    ASSERT_EQ(blocked.submissionVerdict->decision, AppStoreDecision::blocked);
    scan.setScanResult(blocked);
    EXPECT_EQ(scrollReset.count(), 2);
    EXPECT_EQ(window.model->lastVerdictDecision(), QStringLiteral("blocked"));
    EXPECT_EQ(shell.feedback.count(FeedbackKind::error), 1);
    // The same result again is no change.
    scan.setScanResult(blocked);
    EXPECT_EQ(shell.feedback.total(), 1);

    auto ready = blocked;
    ready.submissionVerdict->decision = AppStoreDecision::ready;
    scan.setScanResult(ready);
    EXPECT_EQ(shell.feedback.count(FeedbackKind::success), 1);
    auto risky = blocked;
    risky.submissionVerdict->decision = AppStoreDecision::risky;
    scan.setScanResult(risky);
    EXPECT_EQ(shell.feedback.count(FeedbackKind::warning), 1);

    // A new scan removes the result; the last decision stays, no feedback.
    shell.bus.post(Command::newScan);
    EXPECT_FALSE(scan.hasResult());
    EXPECT_EQ(window.model->lastVerdictDecision(), QStringLiteral("risky"));
    EXPECT_EQ(shell.feedback.total(), 3);
}

TEST(MainWindow, DetailColumnRulesFromTheScanState)
{
    FakeShell shell;
    Window window = openWindow(shell);
    MainWindowModel& model = *window.model;
    RecordingScan& scan = *window.scan;
    EXPECT_EQ(model.column(), QStringLiteral("scan"));
    EXPECT_EQ(model.workBlock(), QStringLiteral("idle"));
    EXPECT_FALSE(model.errorFloats());
    EXPECT_EQ(model.criteriaVersion(), QStringLiteral("bundled"));
    EXPECT_FALSE(model.canRescan());

    scan.setSelectedFile(QStringLiteral("/builds/App.ipa"));
    EXPECT_TRUE(model.canRescan());
    scan.setScanning(true);
    EXPECT_FALSE(model.canRescan());  // disabled during a scan
    EXPECT_EQ(model.workBlock(), QStringLiteral("scanning"));
    EXPECT_TRUE(model.errorFloats());
    scan.setScanning(false);
    scan.setScanResult(quorvane::testing::fullScanResult());
    EXPECT_EQ(model.column(), QStringLiteral("results"));
    EXPECT_TRUE(model.errorFloats());
    EXPECT_EQ(model.overlayErrorTop(), 16);

    // AI mode: on with the switch and a key of the chosen model's provider.
    shell.preferences->setValue(PreferenceKeys::aiExplainerEnabled, true);
    EXPECT_FALSE(model.aiActive());
    shell.keyStore.setRawSecret(AIProvider::anthropic, "");
    shell.learnKeys();
    model.refreshAIActive();
    EXPECT_FALSE(model.aiActive());  // an empty key does not count
    shell.keyStore.setRawSecret(AIProvider::openAI, "sk-test-openai");
    shell.learnKeys();
    shell.preferences->setValue(PreferenceKeys::aiModel, std::string("gpt-5-mini"));
    EXPECT_TRUE(model.aiActive());
    EXPECT_EQ(model.overlayErrorTop(), 56);
    // An unknown model reads as the fallback (an Anthropic model).
    shell.preferences->setValue(PreferenceKeys::aiModel, std::string("no-such-model"));
    EXPECT_FALSE(model.aiActive());
}

TEST(MainWindow, ActionsOfTheViews)
{
    FakeShell shell;
    Window window = openWindow(shell);
    MainWindowModel& model = *window.model;
    RecordingScan& scan = *window.scan;

    // Error cards: dismiss clears only the text; new scan clears the result
    // and the file but keeps the screen.
    scan.setSelectedFile(QStringLiteral("/builds/App.ipa"));
    scan.setScanResult(quorvane::testing::fullScanResult());
    scan.setErrorMessage(QStringLiteral("Something failed"));
    model.dismissError();
    EXPECT_FALSE(scan.hasError());
    EXPECT_TRUE(scan.hasResult());
    scan.setErrorMessage(QStringLiteral("Something failed"));
    scan.setView(ScanViewModel::View::history);
    model.clearScan();
    EXPECT_FALSE(scan.hasError() || scan.hasResult() || scan.hasSelectedFile());
    EXPECT_EQ(scan.view(), ScanViewModel::View::history);

    // The header's logo starts over on the scan screen.
    model.startNewScan();
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);

    // Imports go from the screens to the window's review context, never
    // through the window. A failed one also puts its message into the
    // window's error text, for the overlay card besides the status the
    // screen shows; an imported one clears the text; a closed panel leaves
    // it as it was.
    scan.setScanResult(quorvane::testing::fullScanResult());
    ASSERT_EQ(model.reviewContext(), scan.reviewContext());
    ScanReviewContext& context = *model.reviewContext();
    std::vector<ReviewContextImportOutcome> finished;
    QObject::connect(&context, &ScanReviewContext::importFinished,
                     [&finished](const ReviewContextImportOutcome& outcome) { finished.push_back(outcome); });
    // A file import: the panel answered, then the outcome that follows.
    const auto fromFile = [&](bool metadata, std::optional<QString> path) {
        finished.clear();
        EXPECT_EQ((metadata ? context.importMetadataJSONFile() : context.importTransporterLogFile()).kind,
                  ReviewContextImportOutcome::Kind::pending);
        EXPECT_TRUE(shell.fileDialogs.answer(std::move(path)));
        return finished.size() == 1 ? finished.front() : ReviewContextImportOutcome::pending();
    };
    const auto sample = quorvane::SampleReviewContext::load(quorvane::ReviewContextSampleScenario::mixed);
    ASSERT_TRUE(sample);
    const QString missing = QStringLiteral("/no/such/upload.log");
    struct Import {
        const char* label;
        std::function<ReviewContextImportOutcome()> run;
        ReviewContextImportOutcome::Kind kind;
        QString message;       // the start of the outcome's message
        QString errorMessage;  // the start of the window's error text afterwards
    };
    const QString earlier = QStringLiteral("earlier");
    const std::vector<Import> imports{
        {"pasted log without diagnostics", [&] { return context.importTransporterLog(QStringLiteral("nothing")); },
         ReviewContextImportOutcome::Kind::failed, QStringLiteral("No ITMS diagnostics found in imported text."),
         QStringLiteral("No ITMS diagnostics found in imported text.")},
        {"pasted metadata of another shape", [&] { return context.importMetadataJSON(QStringLiteral("[1, 2]")); },
         ReviewContextImportOutcome::Kind::failed,
         QStringLiteral("Metadata JSON could not be decoded as AppStoreConnectMetadataInput."),
         QStringLiteral("Metadata JSON could not be decoded as AppStoreConnectMetadataInput.")},
        {"sample context on someone's own build",
         [&] { return context.applySample(quorvane::ReviewContextSampleScenario::mixed); },
         ReviewContextImportOutcome::Kind::failed,
         QStringLiteral("Apple Review sample context is only available on Quorvane's sample IPA."),
         QStringLiteral("Apple Review sample context is only available on Quorvane's sample IPA.")},
        {"log file that is gone", [&] { return fromFile(false, missing); }, ReviewContextImportOutcome::Kind::failed,
         QStringLiteral("File not found at path: ") + missing, QStringLiteral("File not found at path: ") + missing},
        {"metadata file that is gone", [&] { return fromFile(true, missing); },
         ReviewContextImportOutcome::Kind::failed, QStringLiteral("File not found at path: "),
         QStringLiteral("File not found at path: ")},
        {"log file panel closed", [&] { return fromFile(false, std::nullopt); },
         ReviewContextImportOutcome::Kind::cancelled, QString(), earlier},
        {"metadata file panel closed", [&] { return fromFile(true, std::nullopt); },
         ReviewContextImportOutcome::Kind::cancelled, QString(), earlier},
        {"pasted metadata", [&] { return context.importMetadataJSON(QString::fromStdString(sample->metadataText)); },
         ReviewContextImportOutcome::Kind::imported, QString(), QString()},
    };
    for (const Import& import : imports) {
        SCOPED_TRACE(import.label);
        scan.setErrorMessage(earlier);
        const ReviewContextImportOutcome outcome = import.run();
        EXPECT_EQ(outcome.kind, import.kind);
        EXPECT_TRUE(outcome.message.startsWith(import.message)) << outcome.message.toStdString();
        if (import.errorMessage.isEmpty()) {
            EXPECT_FALSE(scan.hasError()) << scan.errorMessage().toStdString();
        } else {
            EXPECT_TRUE(scan.errorMessage().startsWith(import.errorMessage)) << scan.errorMessage().toStdString();
        }
        // The card says what the screen says.
        if (import.kind == ReviewContextImportOutcome::Kind::failed) {
            EXPECT_EQ(scan.errorMessage(), outcome.message);
        }
    }
    // A failed import keeps the context that was there.
    EXPECT_TRUE(context.metadataAudit());
    (void)context.importMetadataJSON(QStringLiteral("{"));
    EXPECT_TRUE(context.metadataAudit());

    // Clearing the review context empties it, rebuilds the digest and
    // leaves the error text.
    scan.reviewContext()->setTransporterDiagnostics({ITMSDiagnostic{}});
    model.reviewContext()->clear();
    EXPECT_TRUE(scan.reviewContext()->transporterDiagnostics().empty());
    EXPECT_FALSE(scan.reviewContext()->metadataAudit());
    EXPECT_TRUE(scan.reviewContext()->hasDigest());
    EXPECT_TRUE(scan.hasError());

    // The screens reach the exports of the window's scan.
    EXPECT_EQ(model.exports(), scan.exports());

    // Export PDF from the results copies the criteria values first.
    shell.criteria->installed = std::nullopt;
    scan.setCurrentCriteriaVersionForResult(std::string("1.2.0"));
    model.checkCriteria();
    shell.criteria->checks.front()(criteriaPack("1.3.0"));
    scan.setCurrentCriteriaFreshnessWarning(std::nullopt);
    model.exportPDF();
    EXPECT_EQ(scan.currentCriteriaFreshnessWarning(),
              QStringLiteral("Criteria 1.3.0 is now available. Rescan recommended before submission."));
    EXPECT_TRUE(scan.calls.contains(QStringLiteral("exportPDF")));
    EXPECT_EQ(model.criteriaFreshnessWarningText(), scan.currentCriteriaFreshnessWarning());

    // Scanning one's own archive from the sample's results: clean start, then the panel.
    model.chooseFileForNewScan();
    EXPECT_FALSE(scan.hasResult());
    EXPECT_EQ(scan.calls.last(), QStringLiteral("pickFile"));

    // The help link opens through the http/https opener.
    model.openHelp();
    ASSERT_EQ(shell.urlOpener.opened().size(), 1u);
    EXPECT_EQ(shell.urlOpener.opened()[0].scheme(), QStringLiteral("https"));
}

// Each value the views read tells its bindings of a change of its own, and
// only of a real one.
TEST(MainWindow, EachValueNotifiesOnlyWhenItChanges)
{
    FakeShell shell;
    Window window = openWindow(shell);
    MainWindowModel& model = *window.model;
    RecordingScan& scan = *window.scan;
    QSignalSpy column(&model, &MainWindowModel::columnChanged);
    QSignalSpy workBlock(&model, &MainWindowModel::workBlockChanged);
    QSignalSpy canRescan(&model, &MainWindowModel::canRescanChanged);
    QSignalSpy hasResult(&model, &MainWindowModel::hasResultChanged);
    QSignalSpy headline(&model, &MainWindowModel::resultHeadlineChanged);
    QSignalSpy openHistory(&model, &MainWindowModel::showsOpenHistoryChanged);
    QSignalSpy sidebar(&model, &MainWindowModel::sidebarVisibleChanged);
    QSignalSpy onboarding(&model, &MainWindowModel::showOnboardingChanged);
    QSignalSpy announcement(&model, &MainWindowModel::announcementChanged);
    const auto counts = [&] {
        return std::vector<qsizetype>{column.size(),   workBlock.size(), canRescan.size(), hasResult.size(),
                                      headline.size(), openHistory.size(), sidebar.size(), onboarding.size(),
                                      announcement.size()};
    };

    // Changes of the scan that change none of them, and settings to the
    // values they hold.
    scan.setErrorMessage(QStringLiteral("Something failed"));
    scan.setErrorMessage(std::nullopt);
    model.setSidebarVisible(true);
    model.setShowOnboarding(false);
    model.setProductAnnouncement(std::nullopt);
    EXPECT_EQ(counts(), std::vector<qsizetype>(9, 0));

    // A chosen file makes a rescan possible and touches nothing else.
    scan.setSelectedFile(QStringLiteral("/builds/App.ipa"));
    EXPECT_EQ(counts(), (std::vector<qsizetype>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    // A result moves the window to the results column.
    scan.setScanResult(quorvane::testing::fullScanResult());
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 1, 1, 1, 1, 0, 0, 0, 0}));
    model.setSidebarVisible(false);
    model.setShowOnboarding(true);
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 1, 1, 1, 1, 0, 1, 1, 0}));

    // Nine stored scans: eight rows in the sidebar and the way into the rest.
    std::vector<ScanHistoryEntry> nine;
    for (int i = 0; i < 9; ++i) {
        nine.push_back(quorvane::testing::fullHistoryEntry("/builds/App" + std::to_string(i) + ".ipa",
                                                           Date{800'000'000.0 - i * 3600.0}));
    }
    scan.setScanHistory(nine);
    EXPECT_EQ(openHistory.size(), 1);
    EXPECT_TRUE(model.showsOpenHistory());
    ASSERT_EQ(model.recentScans()->count(), 8);
    const SidebarHistoryItem& newest = model.recentScans()->at(0);
    EXPECT_FALSE(newest.name.isEmpty());
    EXPECT_TRUE(newest.score.endsWith(QStringLiteral("/100"))) << newest.score.toStdString();
    EXPECT_TRUE(QStringList({"ready", "risky", "blocked"}).contains(newest.decision));
}

// The window's history: a choice by position, out of range or not, and the
// ways back to the scan screen.
TEST(MainWindow, HistoryActionsByPosition)
{
    FakeShell shell;
    Window window = openWindow(shell);
    RecordingScan& scan = *window.scan;
    history::WindowHistory& history = *window.model->history();
    // A stored scan without a result whose file is gone.
    scan.setScanHistory({quorvane::testing::minimalHistoryEntry("/no/such/App.ipa", Date{800'000'000.0})});

    scan.setView(ScanViewModel::View::history);
    history.selectAt(1);
    history.selectAt(-1);
    history.rescanAt(1);
    EXPECT_EQ(scan.view(), ScanViewModel::View::history);
    EXPECT_FALSE(scan.hasError());

    history.selectAt(0);
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);
    EXPECT_EQ(scan.errorMessage(), QStringLiteral("File no longer exists at: /no/such/App.ipa"));

    scan.setView(ScanViewModel::View::history);
    history.close();
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);
    EXPECT_FALSE(scan.calls.contains(QStringLiteral("pickFile")));
    scan.setView(ScanViewModel::View::history);
    history.startScan();
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);
    EXPECT_EQ(scan.calls.last(), QStringLiteral("pickFile"));
}

TEST(MainWindow, FirstRunGuideOncePerInstallation)
{
    FakeShell shell;
    Window window = openWindow(shell);
    window.model->showWelcomeGuideOnce();
    EXPECT_TRUE(window.model->showOnboarding());
    EXPECT_EQ(shell.preferences->boolean(PreferenceKeys::hasSeenOnboarding), true);
    window.model->setShowOnboarding(false);
    window.model->showWelcomeGuideOnce();
    EXPECT_FALSE(window.model->showOnboarding());
    Window second = openWindow(shell);
    second.model->showWelcomeGuideOnce();
    EXPECT_FALSE(second.model->showOnboarding());
    // The reset keeps the guide away.
    shell.preferences->resetToDefaults();
    second.model->showWelcomeGuideOnce();
    EXPECT_FALSE(second.model->showOnboarding());
}

TEST(MainWindow, AnnouncementActionOpensOnlyWebAddresses)
{
    FakeShell shell;
    Window window = openWindow(shell);
    ProductAnnouncement announcement{"a", "Title", "Message", std::string("Read"), std::string("https://quorvane.app/n"),
                                     AnnouncementTone::warning};
    window.model->setProductAnnouncement(announcement);
    EXPECT_TRUE(window.model->announcement().hasAction);
    window.model->openAnnouncementLink();
    EXPECT_EQ(shell.urlOpener.opened().size(), 1u);

    announcement.actionURL = "file:///etc/passwd";
    window.model->setProductAnnouncement(announcement);
    EXPECT_FALSE(window.model->announcement().hasAction);
    window.model->openAnnouncementLink();
    EXPECT_EQ(shell.urlOpener.opened().size(), 1u);

    announcement.actionTitle.reset();
    announcement.actionURL = "https://quorvane.app/n";
    window.model->setProductAnnouncement(announcement);
    EXPECT_FALSE(window.model->announcement().hasAction);
}

// The harness's banners are made by the window's own rule from what the
// configuration's reader makes of each announcement.
TEST(MainWindow, TheBannerPictureShowsAnnouncementsAsTheWindowDoes)
{
    FakeShell shell;
    Window window = openWindow(shell);
    const QJsonArray given = QJsonDocument::fromJson(R"([
        {"id": "web", "tone": "warning", "title": "Title", "message": "Message",
         "actionTitle": "Read", "actionURL": "https://quorvane.app/n"},
        {"id": "file", "tone": "success", "title": "Title", "message": "Message",
         "actionTitle": "Read", "actionURL": "file:///etc/passwd"},
        {"id": "long", "tone": "info", "title": "Two\nlines", "message": "@LONG@"},
        {"id": "refused", "tone": "shouting", "title": "Title", "message": "Message"}
    ])").array();
    QJsonArray announcements;
    for (QJsonValue item : given) {
        QJsonObject object = item.toObject();
        if (object.value("message") == QJsonValue("@LONG@")) {
            object.insert("message", QString(3000, QChar('m')));
        }
        announcements.append(object);
    }
    Fixture fixture;
    fixture.document.insert("announcements", announcements);
    QObject owner;
    auto* preview = qobject_cast<AnnouncementBannerPreviewModel*>(
        ViewRegistry::app().find("announcement-banner")->makeModel({fixture, shell.preferences, &owner}));
    ASSERT_NE(preview, nullptr);
    // The unknown tone is refused, as the configuration would be.
    ASSERT_EQ(preview->count(), 3);
    for (int i = 0; i < preview->count(); ++i) {
        const QByteArray text = QJsonDocument(announcements[i].toObject()).toJson(QJsonDocument::Compact);
        window.model->setProductAnnouncement(ProductAnnouncement::fromJSON(json::Json::parse(text.toStdString())));
        EXPECT_EQ(preview->banner(i), window.model->announcement()) << i;
    }
    EXPECT_TRUE(preview->banner(0).hasAction);
    EXPECT_FALSE(preview->banner(1).hasAction);
    EXPECT_FALSE(preview->banner(2).title.contains('\n'));
    EXPECT_LT(preview->banner(2).message.size(), 3000);
    EXPECT_EQ(preview->banner(3), AnnouncementValues{});
}

// Controls that ask for the same thing get the same action, whichever
// screen shows.
TEST(MainWindow, OneActionForEveryControlThatAsksForIt)
{
    FakeShell shell;
    Window window = openWindow(shell);
    MainWindowModel& model = *window.model;
    RecordingScan& scan = *window.scan;

    // Choosing a file (the drop zone, the guide's Open): the panel opens
    // over the scan screen, after the press's feedback.
    scan.setView(ScanViewModel::View::history);
    model.chooseFile();
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);
    EXPECT_EQ(scan.calls.last(), QStringLiteral("pickFile"));
    EXPECT_EQ(shell.feedback.count(FeedbackKind::impact), 1);

    // The history (the sidebar's link, the header's button).
    model.openHistory();
    EXPECT_EQ(scan.calls.last(), QStringLiteral("openHistory"));

    // Export and copy (the toolbar's menu, the results screen, the review
    // room) need a result; the export brings the criteria warning first.
    scan.calls.clear();
    model.exportPDF();
    model.copyJSON();
    EXPECT_TRUE(scan.calls.isEmpty());
    scan.setScanResult(quorvane::testing::fullScanResult());
    shell.criteria->installed = std::nullopt;
    scan.setCurrentCriteriaVersionForResult(std::string("1.2.0"));
    model.checkCriteria();
    shell.criteria->checks.front()(criteriaPack("1.3.0"));
    scan.setCurrentCriteriaFreshnessWarning(std::nullopt);
    model.exportPDF();
    EXPECT_EQ(scan.currentCriteriaFreshnessWarning(),
              QStringLiteral("Criteria 1.3.0 is now available. Rescan recommended before submission."));
    EXPECT_EQ(scan.calls, QStringList{QStringLiteral("exportPDF")});
    scan.copyFails = true;
    model.copyJSON();
    EXPECT_TRUE(scan.errorMessage().startsWith(QStringLiteral("Error copying JSON: ")));

    // Starting over (the sidebar, the header's logo, the menu) shows the
    // scan screen; clearing (the error card) keeps the screen shown.
    scan.setSelectedFile(QStringLiteral("/builds/App.ipa"));
    scan.setView(ScanViewModel::View::history);
    model.clearScan();
    EXPECT_FALSE(scan.hasSelectedFile() || scan.hasResult());
    EXPECT_EQ(scan.view(), ScanViewModel::View::history);
    scan.setSelectedFile(QStringLiteral("/builds/App.ipa"));
    model.startNewScan();
    EXPECT_FALSE(scan.hasSelectedFile());
    EXPECT_EQ(scan.view(), ScanViewModel::View::scan);
}

TEST(HistoryUseCase, ReadsAndWritesOneAtATimeInOrder)
{
    QTemporaryDir folder;
    auto queue = std::make_shared<SerialWork>();
    const HistoryUseCase history(ScanHistoryManager(folder.path().toStdString()), queue);

    // No file: an empty list, and no file made.
    std::optional<std::vector<ScanHistoryEntry>> loaded;
    QObject context;
    history.load(&context, [&loaded](LoadedHistory read) { loaded = std::move(read.entries); });
    (void)QTest::qWaitFor([&loaded] { return loaded.has_value(); }, 5000);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->empty());
    EXPECT_FALSE(QFile::exists(folder.filePath("scan_history.json")));

    // A save, a clear and a save queued back to back run in that order.
    history.save(quorvane::testing::minimalHistoryEntry("/a.ipa", Date::fromUnixSeconds(1'700'000'000)));
    history.clear();
    history.save(quorvane::testing::minimalHistoryEntry("/b.ipa", Date::fromUnixSeconds(1'700'000'100)));
    loaded.reset();
    history.load(&context, [&loaded](LoadedHistory read) { loaded = std::move(read.entries); });
    (void)QTest::qWaitFor([&loaded] { return loaded.has_value(); }, 5000);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 1u);
    EXPECT_EQ(loaded->front().filePath, "/b.ipa");

    // An asker that is gone gets no answer; the read still happens.
    bool answered = false;
    {
        QObject gone;
        history.load(&gone, [&answered](LoadedHistory) { answered = true; });
    }
    queue->drain();
    QTest::qWait(50);
    EXPECT_FALSE(answered);
}

namespace {
ViewHost& showMainWindow(ViewHost& host, const QByteArray& fixtureJSON, QSize size = {800, 900})
{
    const auto fixture = parseFixture(fixtureJSON);
    EXPECT_TRUE(fixture.fixture) << fixture.error.toStdString();
    ViewHostOptions options;
    options.size = size;
    EXPECT_TRUE(host.load(*ViewRegistry::app().find(QStringLiteral("main-window")), *fixture.fixture, options))
        << host.error().toStdString();
    host.grab();
    return host;
}

bool shown(QQuickItem* item) { return item && item->isVisible() && item->width() > 0; }
}  // namespace

TEST(MainWindowView, EmptyStateCarriesItsIdentifiersWithoutWarnings)
{
    ViewHost host;
    showMainWindow(host, "{}");
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    for (const char* name : {"main-window-content", "main-scroll-view", "submission-readiness-overview", "sidebar",
                             "scan-drop-zone", "header", "detailFooter", "toolbarRescan", "toolbarCriteria"}) {
        EXPECT_TRUE(shown(host.find(QString::fromLatin1(name)))) << name;
    }
    EXPECT_FALSE(shown(host.find(QStringLiteral("scan-inline-error-card"))));
    EXPECT_FALSE(shown(host.find(QStringLiteral("scan-error-card"))));
    EXPECT_FALSE(shown(host.find(QStringLiteral("announcementBanner"))));
    EXPECT_FALSE(host.find(QStringLiteral("toolbarRescan"))->isEnabled());
    EXPECT_FALSE(host.find(QStringLiteral("toolbarExport"))->isEnabled());
    EXPECT_TRUE(host.find(QStringLiteral("toolbarHelp"))->isEnabled());

    // The side padding follows the column: 6 % of it, at least 20.
    QQuickItem* detail = host.find(QStringLiteral("detailArea"));
    ASSERT_TRUE(detail);
    EXPECT_NEAR(detail->property("sidePadding").toDouble(), std::max(20.0, detail->width() * 0.06), 0.01);
}

TEST(MainWindowView, ErrorCardsSitWhereTheRuleSays)
{
    {
        ViewHost host;
        showMainWindow(host, R"({"window": {"errorMessage": "<b>Not bold</b> file refused"}})");
        EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
        QQuickItem* inlineCard = host.find(QStringLiteral("scan-inline-error-card"));
        EXPECT_TRUE(shown(inlineCard));
        EXPECT_FALSE(shown(host.find(QStringLiteral("scan-error-card"))));
        // Outside text is shown as plain text.
        QQuickItem* message = nullptr;
        for (QQuickItem* item : inlineCard->findChildren<QQuickItem*>(QStringLiteral("errorMessage"))) {
            message = item;
        }
        ASSERT_TRUE(message);
        EXPECT_EQ(message->property("textFormat").toInt(), 0);  // Text.PlainText
    }
    {
        ViewHost host;
        showMainWindow(host, R"({"window": {"errorMessage": "Copy failed", "isScanning": true,
                                             "selectedFile": "/builds/App.ipa"}})");
        EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
        EXPECT_TRUE(shown(host.find(QStringLiteral("scan-error-card"))));
        EXPECT_FALSE(shown(host.find(QStringLiteral("scan-inline-error-card"))));
        EXPECT_TRUE(shown(host.find(QStringLiteral("scan-progress-card"))));
        EXPECT_FALSE(shown(host.find(QStringLiteral("submission-readiness-overview"))));
        EXPECT_TRUE(host.find(QStringLiteral("sidebarScanning"))->isVisible());
    }
}

TEST(MainWindowView, SidebarAndAnnouncementFromTheFixture)
{
    ViewHost host;
    showMainWindow(host, R"({"window": {"selectedFile": "/builds/Chosen.ipa",
        "announcement": {"id": "x", "title": "Maintenance tonight", "message": "Criteria updates pause.",
                         "tone": "warning", "actionTitle": "Status", "actionURL": "https://quorvane.app/status"}}})");
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    EXPECT_TRUE(shown(host.find(QStringLiteral("announcementBanner"))));
    EXPECT_TRUE(host.find(QStringLiteral("announcementAction"))->isVisible());
    EXPECT_EQ(host.find(QStringLiteral("announcementTitle"))->property("text").toString(),
              QStringLiteral("Maintenance tonight"));
    EXPECT_TRUE(host.find(QStringLiteral("sidebarSelectedFile"))->isVisible());
    EXPECT_TRUE(host.find(QStringLiteral("toolbarRescan"))->isEnabled());
    EXPECT_FALSE(host.find(QStringLiteral("sidebarRecentScans"))->isVisible());
}

TEST(MainWindowView, ResultsColumnWithAResult)
{
    ViewHost host;
    const auto result = quorvane::testing::fullScanResult();
    const QByteArray fixture = QByteArray(R"({"window": {"selectedFile": "/builds/Shown.ipa"}, "scanResult": )") +
                               QByteArray::fromStdString(result.toJSON().dump()) + "}";
    showMainWindow(host, fixture);
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    EXPECT_TRUE(shown(host.find(QStringLiteral("scan-results-panel"))));
    EXPECT_TRUE(shown(host.find(QStringLiteral("main-scroll-view"))));
    EXPECT_FALSE(shown(host.find(QStringLiteral("scan-drop-zone"))));
    EXPECT_TRUE(host.find(QStringLiteral("toolbarExport"))->isEnabled());
}

// A scan's end switches the column to the results below the same header
// (its menus are not made again), and a new scan switches back the same way;
// each switch opens the column at its top.
TEST(MainWindowView, TheHeaderStaysWhileTheColumnSwitchesAndEachSwitchOpensAtTheTop)
{
    ViewHost host;
    showMainWindow(host, R"({"window": {"selectedFile": "/builds/Kept.ipa"}})", {800, 700});
    auto* model = qobject_cast<MainWindowModel*>(host.model());
    ASSERT_TRUE(model);
    const QPointer<QQuickItem> header = host.find(QStringLiteral("header"));
    ASSERT_TRUE(shown(header));
    QQuickItem* column = host.find(QStringLiteral("main-scroll-view"));
    ASSERT_TRUE(column);
    const auto flickable = [&] { return column->property("contentItem").value<QQuickItem*>(); };
    ASSERT_TRUE(flickable());

    model->scan()->setScanResult(quorvane::testing::fullScanResult());
    host.grab();
    EXPECT_TRUE(shown(host.find(QStringLiteral("scan-results-panel"))));
    EXPECT_FALSE(shown(host.find(QStringLiteral("scan-drop-zone"))));
    EXPECT_EQ(host.find(QStringLiteral("header")), header.data()) << "the header was made again";
    EXPECT_EQ(host.find(QStringLiteral("main-scroll-view")), column);

    // Read down the results, then start over: the scan column opens at its top.
    flickable()->setProperty("contentY", 400.0);
    host.grab();
    ASSERT_GT(flickable()->property("contentY").toDouble(), 0.0);
    model->scan()->setScanResult(std::nullopt);
    host.grab();
    EXPECT_TRUE(shown(host.find(QStringLiteral("scan-drop-zone"))));
    EXPECT_FALSE(shown(host.find(QStringLiteral("scan-results-panel"))));
    EXPECT_EQ(host.find(QStringLiteral("header")), header.data());
    EXPECT_DOUBLE_EQ(flickable()->property("contentY").toDouble(), 0.0);
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
}

TEST(MainWindowView, ANewInterfaceLanguageRebuildsTheWindowAndKeepsItsState)
{
    // The text table reads the window's store, as in the application.
    const auto saved = quorvane::Preferences::standard();
    ViewHost host;
    showMainWindow(host, R"({"settings": {"appLanguage": "fr"}, "window": {"selectedFile": "/builds/Kept.ipa"}})");
    auto* newScan = host.find(QStringLiteral("sidebarNewScan"));
    ASSERT_TRUE(newScan);
    EXPECT_EQ(newScan->property("text").toString(), QStringLiteral("Ouvrir une IPA…"));

    // The header's language menu (or the settings) stores another language.
    host.preferences()->setValue(PreferenceKeys::appLanguage, std::string("es"));
    host.grab();
    newScan = host.find(QStringLiteral("sidebarNewScan"));
    ASSERT_TRUE(newScan);
    EXPECT_EQ(newScan->property("text").toString(), QStringLiteral("Abrir IPA…"));
    auto* model = qobject_cast<MainWindowModel*>(host.model());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->scan()->currentLanguage(), QStringLiteral("es"));
    EXPECT_EQ(model->scan()->selectedFileName(), QStringLiteral("Kept.ipa"));
    EXPECT_TRUE(host.warnings().isEmpty()) << host.warnings().join('\n').toStdString();
    quorvane::Preferences::setStandard(saved);
}

// The sidebar's ages ("10 seconds ago") advance while the sidebar is in
// sight, and stand still while the window is hidden or minimised.
TEST(MainWindow, TheSidebarsAgesAdvanceOnlyWhileInSight)
{
    ScopedLanguage english("en");
    FakeShell shell;
    Window window = openWindow(shell);
    MainWindowModel& model = *window.model;
    const double now = static_cast<double>(shell.scheduler.now().toSecsSinceEpoch());
    window.scan->setScanHistory(
        {quorvane::testing::fullHistoryEntry("/builds/App.ipa", Date::fromUnixSeconds(now - 10))});
    ASSERT_EQ(model.recentScans()->count(), 1);
    const auto age = [&] { return model.recentScans()->at(0).age.toStdString(); };
    EXPECT_EQ(age(), "10 seconds ago");

    shell.scheduler.advance(5000);
    EXPECT_EQ(age(), "10 seconds ago") << "out of sight, the age stands still";
    model.setRecentScansInSight(true);
    EXPECT_EQ(age(), "15 seconds ago") << "back in sight, the age is the age of now";
    shell.scheduler.advance(5000);
    EXPECT_EQ(age(), "20 seconds ago");
    shell.scheduler.advance(60'000);
    EXPECT_EQ(age(), "1 minute ago");

    model.setRecentScansInSight(false);
    const std::string hidden = age();
    shell.scheduler.advance(10 * 60'000);
    EXPECT_EQ(age(), hidden);

    EXPECT_EQ(MainWindowModel::ageRefreshDelayMs(5), 1000);
    EXPECT_EQ(MainWindowModel::ageRefreshDelayMs(600), 15'000);
    EXPECT_EQ(MainWindowModel::ageRefreshDelayMs(7200), 60'000);
}
