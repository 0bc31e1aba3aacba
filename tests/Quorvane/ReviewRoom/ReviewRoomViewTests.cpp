// The review room's model without a display, then its views off screen:
// loaded with the bad sample build, driven through their controls, found
// by objectName, and failing on any QML warning.

#include <gtest/gtest.h>

#include <functional>

// Before any Qt header: the scanner's headers use names Qt takes as keywords.
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"

#include <QAccessible>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <unistd.h>

#include "Quorvane/App/MainWindowModel.hpp"
#include "Quorvane/Scan/ScanActions.hpp"
#include "Quorvane/Scan/ScanReviewContext.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Foundation/PreferenceStore.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Results/ResultsScreenModel.hpp"
#include "Quorvane/Results/ResultsViews.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomModel.hpp"
#include "Quorvane/ReviewRoom/ReviewRoomViews.hpp"
#include "tests/Quorvane/FakeShell.hpp"
#include "tests/support/ScopedLanguage.hpp"

namespace quorvane::app {
namespace {


// Builds one of the two sample archives in a temporary folder, scans it and returns the result
// alone. A scan that fails gives an empty ScanResult instead of an error, and an empty result
// reads as PASS in the review room, so such a failure shows up in the tests that expect BLOCK.
quorvane::ScanResult scannedSample(bool bad)
{
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder. Both samples use the same path within one process, which works because each call
    // removes the folder before it returns.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quorvane-review-room-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto archive = quorvane::UITestIPAFixtureBuilder::buildSampleArchive(bad, folder);
    auto scan = quorvane::ComplianceScanner().scan(archive, quorvane::ScanOptions::resultOnly());
    // The archive is gone once this returns, so a test can use the scan's result but cannot go
    // back to the file it came from.
    std::filesystem::remove_all(folder);
    return scan ? scan->result : quorvane::ScanResult{};
}

// The built-in sample builds, scanned once for the whole program.
const quorvane::ScanResult& badSample()
{
    // Built and scanned on the first call, then handed out by const reference. A run filtered to
    // tests that need no sample pays for no scan, and no test can alter the result for the next
    // one.
    static const quorvane::ScanResult result = scannedSample(true);
    return result;
}

const quorvane::ScanResult& goodSample()
{
    static const quorvane::ScanResult result = scannedSample(false);
    return result;
}

// Text that does not parse gives an empty object, not a failure, so a slip in one of the raw
// strings below acts like "{}" and the test runs with no options at all.
QJsonObject options(const char* json) { return QJsonDocument::fromJson(json).object(); }

// The registered review room's model over result with these options, in
// the language in force; owner keeps it and its window.
ReviewRoomModel* roomPreview(const quorvane::ScanResult& result, const QJsonObject& reviewRoom, QObject* owner)
{
    Fixture fixture;
    fixture.scanResult = result;
    fixture.document.insert(QStringLiteral("reviewRoom"), reviewRoom);
    auto preferences = std::make_shared<PreferenceStore>();
    // The language is copied from the one in force at this moment, so a test must create its
    // ScopedLanguage before it calls this function; one created later would not reach these
    // preferences.
    preferences->setValue(std::string(quorvane::LocalizedString::appLanguageKey),
                          quorvane::LocalizedString::currentLanguageCode());
    // The window reads its language from the standard preferences, as in
    // the application; the test's own come back afterwards.
    const std::shared_ptr<quorvane::Preferences> saved = quorvane::Preferences::standard();
    // Making the model is the step that may replace the standard preferences, so it has to stay
    // between the lines that save and restore them. Otherwise one test's preferences would leak
    // into the next.
    QObject* model = ViewRegistry::app().find(QStringLiteral("review-room"))->makeModel({fixture, preferences, owner});
    quorvane::Preferences::setStandard(saved);
    return qobject_cast<ReviewRoomModel*>(model);
}

// --- the model

TEST(ReviewRoomModel, ANewResultResetsTheRoomNewContextKeepsItsSelection)
{
    // Comes first because roomPreview reads the current language, and because the titles and
    // messages compared below are the English ones.
    quorvane::testing::ScopedLanguage language("en");
    QObject owner;
    ReviewRoomModel* model = roomPreview(badSample(), options(R"({"allowsSampleContext": true})"), &owner);
    EXPECT_EQ(model->selectedTab(), "review");
    EXPECT_EQ(model->selectedGateKind(), "binaryUpload");  // the first blocking gate

    // Moves everything away from its default, so that the checks after the import can tell a kept
    // selection from one that was reset and happens to look the same.
    model->selectTab("fixes");
    model->selectGate("sdks");
    model->setShowEvidence(true);
    model->applyOutcome(ReviewContextImportOutcome::failed("Nope."));
    ASSERT_TRUE(model->hasStatus());

    // New context for the same result: selection, evidence and status stay.
    model->openLab();
    // No scenario was chosen, so this applies the one the lab preselects. It also closes the lab,
    // which is checked a few lines below.
    model->applySelectedScenario();
    EXPECT_TRUE(model->hasImportedContext());
    EXPECT_EQ(model->selectedTab(), "fixes");
    EXPECT_EQ(model->selectedGateKind(), "sdks");
    EXPECT_TRUE(model->showEvidence());
    // The outcome of the apply has taken the place of "Nope.". Had the new context reset the room
    // as a new result does, there would be no status here.
    EXPECT_EQ(model->statusTitle(), "Context imported");
    EXPECT_FALSE(model->showLab());

    // A new result: the Review tab, the default gate, no status.
    ReviewRoomModel::Inputs inputs = model->inputs();
    // The changed result is what makes the room start over. The issue rows belong to the old
    // result, so they are emptied with it to keep the inputs consistent.
    inputs.scan->result = quorvane::ScanResult{};
    inputs.issues.clear();
    model->setInputs(std::move(inputs));
    EXPECT_EQ(model->selectedTab(), "review");
    EXPECT_FALSE(model->showEvidence());
    EXPECT_FALSE(model->hasStatus());
}

TEST(ReviewRoomModel, ImpactsAreComputedWhenTheLabOpensAndWhenInputsChangeOnly)
{
    quorvane::testing::ScopedLanguage language("en");
    QObject owner;
    ReviewRoomModel* model = roomPreview(badSample(), options(R"({"allowsSampleContext": true})"), &owner);
    int reads = 0;
    // Counts the reads and passes each on to the real loader, so the previews still hold real data
    // while the test sees when it is fetched.
    model->setSampleLoader([&reads](ReviewContextSampleScenario scenario) {
        ++reads;
        return SampleReviewContext::load(scenario);
    });
    EXPECT_EQ(reads, 0);  // the lab is closed
    model->openLab();
    // Opening the lab reads each of the four scenarios once, because every card shows the impact
    // its scenario would have.
    EXPECT_EQ(reads, 4);
    // Reading what the views show, and choosing a scenario, reads nothing.
    for (int i = 0; i < 10; ++i) {
        // Asked ten times over, so that a getter which loads on demand would push the count past
        // 4.
        EXPECT_EQ(model->scenarioCardRows().size(), 4u);
        EXPECT_TRUE(model->preview().available);
    }
    model->selectScenario("mixed");
    EXPECT_EQ(model->preview().title, "Mixed review");
    EXPECT_EQ(reads, 4);
    // New inputs while the lab is open: the impacts follow.
    ReviewRoomModel::Inputs inputs = model->inputs();
    // Any difference in the context will do here. An impact compares the room before and after a
    // scenario, so a new starting point makes all of them out of date.
    inputs.context.transporterDiagnostics = {{"ITMS-90032", "m", std::nullopt, "gap", "f", std::nullopt}};
    model->setInputs(std::move(inputs));
    // Four reads from opening the lab and four more for the changed inputs.
    EXPECT_EQ(reads, 8);
}

TEST(ReviewRoomModel, HostilePastesKeepThePreviousContext)
{
    quorvane::testing::ScopedLanguage language("en");
    QObject owner;
    ReviewRoomModel* model = roomPreview(
        badSample(), options(R"({"allowsSampleContext": true, "scenario": "mixed"})"), &owner);
    // A copy of the context, taken before any paste, so that the comparison after the loop is with
    // the old values and not with the model's current ones.
    const ReviewRoomContext before = model->inputs().context;
    ASSERT_TRUE(before.hasImportedContext());
    int handedOn = 0;
    ReviewRoomModel::Actions actions;
    // These actions would report success. A bad paste that got this far would therefore show
    // twice: in handedOn, and as "Context imported" in place of the refusal.
    actions.pasteTransporterLog = [&handedOn](const QString&) {
        ++handedOn;
        return ReviewContextImportOutcome::imported();
    };
    // The copied function holds the same reference, so both kinds of paste add to the one counter.
    actions.pasteMetadataJSON = actions.pasteTransporterLog;
    model->setActions(actions);
    model->openLab();

    struct Row {
        QString clipboard;
        QString message;
    };
    // One row with control characters, one with nothing but blanks. Each is pasted both as a log
    // and as metadata, which shows that the two paths share these checks and their words.
    const std::vector<Row> rows{
        {QString("ERROR ITMS-90032") + QChar(0) + QChar(1) + "\x7f",
         "The imported text looks like binary data, not a log or JSON text."},
        {"   \n\n", "Clipboard has no text to import."},
    };
    int errors = 0;
    for (const Row& row : rows) {
        for (const bool metadata : {false, true}) {
            model->clipboard()->setText(row.clipboard);
            metadata ? model->pasteMetadataJSON() : model->pasteTransporterLog();
            EXPECT_EQ(model->statusTitle(), "Import not applied");
            EXPECT_EQ(model->statusMessage(), row.message);
            EXPECT_TRUE(model->statusIsError());
            // Each refusal adds exactly one error feedback: two rows pasted two ways take the
            // count from 1 to 4. A repeated message still counts, even though the text of the
            // banner stays the same.
            EXPECT_EQ(model->errorFeedbackCount(), ++errors);
            // A refused paste leaves the lab open for another try; the accepted one at the end of
            // this test closes it.
            EXPECT_TRUE(model->showLab());
        }
    }
    // The refusals come from the room itself, before the action is called.
    EXPECT_EQ(handedOn, 0);
    EXPECT_EQ(model->inputs().context, before);

    // Leading blank lines are kept when the text is handed on.
    QString received;
    actions.pasteTransporterLog = [&received](const QString& text) {
        received = text;
        return ReviewContextImportOutcome::imported();
    };
    model->setActions(actions);
    model->clipboard()->setText("\n\nERROR ITMS-90032: x");
    model->pasteTransporterLog();
    // The blank test decides only whether there is text to import. It must not trim what it passes
    // on, so the two leading line breaks arrive too.
    EXPECT_EQ(received, "\n\nERROR ITMS-90032: x");
    EXPECT_EQ(model->statusTitle(), "Context imported");
    EXPECT_FALSE(model->showLab());
}

// A change tells only the bindings that read what changed.
TEST(ReviewRoomModel, EachChangeNotifiesOnlyWhatItChanges)
{
    quorvane::testing::ScopedLanguage language("en");
    QObject owner;
    ReviewRoomModel* model = roomPreview(badSample(), options(R"({"allowsSampleContext": true})"), &owner);
    // Opened before the spies exist, so the signals of opening it are not counted. The scenario
    // and preview steps below need it open, since the impacts are computed then.
    model->openLab();
    QSignalSpy tab(model, &ReviewRoomModel::selectedTabChanged);
    QSignalSpy gate(model, &ReviewRoomModel::selectedGateKindChanged);
    QSignalSpy panel(model, &ReviewRoomModel::panelChanged);
    QSignalSpy scenario(model, &ReviewRoomModel::selectedScenarioChanged);
    QSignalSpy preview(model, &ReviewRoomModel::previewChanged);
    QSignalSpy status(model, &ReviewRoomModel::statusChanged);
    // The tabs change in place (their delegates, and the focus on one,
    // stay); they are never reset.
    QSignalSpy tabsChanged(model->tabs(), &QAbstractItemModel::dataChanged);
    QSignalSpy tabsReset(model->tabs(), &QAbstractItemModel::modelReset);
    QSignalSpy gatesReset(model->gates(), &QAbstractItemModel::modelReset);
    QSignalSpy cardsReset(model->scenarioCards(), &QAbstractItemModel::modelReset);
    // The order of the numbers in every expectation below: tab, gate, panel, scenario, preview,
    // status, tabs changed in place, cards reset. The spies are not cleared between steps, so each
    // expected list is the one before it plus what the new step adds.
    const auto counts = [&] {
        return std::vector<qsizetype>{tab.count(), gate.count(), panel.count(), scenario.count(),
                                      preview.count(), status.count(), tabsChanged.count(), cardsReset.count()};
    };

    // Another tab: the tabs show it; the header, the action and the gate stay.
    model->selectTab("fixes");
    // Two tabs change, the one left and the one chosen, yet the list reports them in a single
    // dataChanged, hence 1 in the seventh place.
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(model->tabRows()[1].selected);

    // Another gate: its detail follows.
    model->selectGate("sdks");
    // Adds one gate change and one panel change. The tab figures stay at 1, so choosing a gate
    // does not redraw the tab row.
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 1, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(model->gate().kind, "sdks");

    // Another scenario: its card and its preview; the room stays.
    model->selectScenario("mixed");
    // Adds the scenario, its preview and one reset of the cards. Unlike the tabs, the cards are
    // replaced as a whole when the choice moves.
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(model->preview().title, "Mixed review");

    // A status: the banner alone; asked again, nothing.
    model->applyOutcome(ReviewContextImportOutcome::failed("Nope."));
    // This scenario is already the chosen one. Setting it again must emit nothing, so the only
    // number that grows is the status from the line before.
    model->selectScenario("mixed");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(tabsReset.count(), 0);
    EXPECT_EQ(gatesReset.count(), 0);
}

// The lists show each property of their rows as a role of that name.
TEST(ReviewRoomModel, ListsShowTheirRowsPropertiesAsRoles)
{
    quorvane::testing::ScopedLanguage language("en");
    QObject owner;
    ReviewRoomModel* model = roomPreview(badSample(), {}, &owner);
    QAbstractItemModel* gates = model->gates();
    ASSERT_EQ(gates->rowCount(), static_cast<int>(model->gateRows().size()));
    ASSERT_GT(gates->rowCount(), 0);
    const QHash<int, QByteArray> roles = gates->roleNames();
    QStringList names;
    for (const QByteArray& name : roles) {
        names << QString::fromLatin1(name);
    }
    // A QHash has no fixed order, so the names are sorted before they are compared with the
    // alphabetical list.
    names.sort();
    // The complete set is compared, so a property added to the gate rows or renamed there fails
    // here until this list follows. Delegates in the views find these values by name.
    EXPECT_EQ(names, (QStringList{"kind", "selected", "summary", "symbol", "tint", "title", "word"}));
    const reviewroom::GateCard& first = model->gateRows().front();
    const QModelIndex index = gates->index(0, 0);
    // roles maps numbers to names, so key() looks the number up in reverse; the test does not
    // depend on which numbers the list gives its roles.
    EXPECT_EQ(gates->data(index, roles.key("kind")).toString(), first.kind);
    EXPECT_EQ(gates->data(index, roles.key("selected")).toBool(), first.selected);
    EXPECT_EQ(gates->data(index, roles.key("title")).toString(), first.title);
    // Outside the rows and the roles: nothing.
    EXPECT_FALSE(gates->data(gates->index(gates->rowCount(), 0), roles.key("kind")).isValid());
    // The list offers its own named roles alone, so a generic view that asks for the display text
    // gets an invalid value.
    EXPECT_FALSE(gates->data(index, Qt::DisplayRole).isValid());
    EXPECT_EQ(model->tabs()->property("count").toInt(), 3);
}

TEST(ReviewRoomModel, RecommendedActionAndPackActions)
{
    quorvane::testing::ScopedLanguage language("en");
    QObject owner;
    // A clean build without context: the action opens the lab.
    ReviewRoomModel* clean = roomPreview(quorvane::ScanResult{}, {}, &owner);
    EXPECT_EQ(clean->decision().word, "PASS");
    EXPECT_EQ(clean->action().title, "Add context");
    clean->performRecommendedAction();
    EXPECT_TRUE(clean->showLab());
    EXPECT_EQ(clean->selectionFeedbackCount(), 1);

    // With context imported it exports the pack; the alert only on success.
    clean->applyOutcome(ReviewContextImportOutcome::imported());
    ReviewRoomModel::Inputs inputs = clean->inputs();
    inputs.context.metadataAudit = AppStoreConnectMetadataAuditResult{"ready", {}};
    clean->setInputs(std::move(inputs));
    EXPECT_EQ(clean->action().title, "Export submission pack");
    bool saved = false;
    ReviewRoomModel::Actions actions;
    // Reads saved through a reference at the time of the call, so changing the variable later
    // changes the answer without setting the actions again.
    actions.exportSubmissionPack = [&saved] { return saved; };
    clean->setActions(actions);
    clean->performRecommendedAction();
    // The export was asked for but reported false, as a cancelled or failed save would. The alert
    // depends on that return value, not on the button having been pressed.
    EXPECT_FALSE(clean->showPackSavedAlert());
    saved = true;
    clean->performRecommendedAction();
    EXPECT_TRUE(clean->showPackSavedAlert());

    // The bad sample: a blocking gate, so the Review tab with the default gate.
    ReviewRoomModel* bad = roomPreview(badSample(), {}, &owner);
    // Leaves the default tab and gate first; otherwise the action could do nothing and the two
    // checks below would still pass.
    bad->selectTab("dossier");
    bad->selectGate("reviewerNotes");
    // Taken after the two selections above, so the difference measured below belongs to the
    // recommended action alone.
    const int before = bad->selectionFeedbackCount();
    bad->performRecommendedAction();
    EXPECT_EQ(bad->selectedTab(), "review");
    EXPECT_EQ(bad->selectedGateKind(), "binaryUpload");
    // The gate moves as well, from reviewerNotes back to binaryUpload, but adds no feedback of its
    // own; a third count would be one tap too many.
    EXPECT_EQ(bad->selectionFeedbackCount(), before + 2);  // the button and the tab change

    // Copies: the evidence as three lines, the memo with its status.
    bad->copyEvidenceMarkdown(0);
    ASSERT_FALSE(bad->gateEvidenceRows().empty());
    const reviewroom::GateEvidenceRow& first = bad->gateEvidenceRows().front();
    EXPECT_EQ(bad->clipboard()->text(), first.label + "\n" + first.source + "\n" + first.detail);
    bad->copyReviewerMemo();
    EXPECT_EQ(bad->clipboard()->text(), QString::fromStdString(bad->digest()->reviewerMemo.draft));
    EXPECT_EQ(bad->statusMessage(), "Reviewer memo copied");
    bad->copySubmissionChecklist();
    EXPECT_TRUE(bad->clipboard()->text().startsWith("# App Store Submission Checklist\n"));
    EXPECT_TRUE(bad->showChecklistCopiedAlert());
}

// Bound to a window, the room follows its scan view model's result and
// context, and its clear action reaches the window.
TEST(ReviewRoomModel, FollowsTheWindowItIsBoundTo)
{
    quorvane::testing::ScopedLanguage language("en");
    // Declared before the window and the room, and so destroyed after both, because they keep
    // using its clipboard, feedback and other services until they go.
    testing::FakeShell shell;
    MainWindowModel window(shell.services(), shell.appState());
    ReviewRoomModel model;
    model.setServices(&shell.clipboard, &shell.feedback);
    model.bindWindow(&window);
    // Binding alone brings no result, since the window has not scanned anything yet.
    EXPECT_FALSE(model.hasResult());

    window.scan()->setScanResult(badSample());
    ASSERT_TRUE(model.hasResult());
    EXPECT_EQ(model.decision().word, "BLOCK");
    EXPECT_EQ(model.chip().text, "No imported context");
    EXPECT_GT(model.issueList()->count(), 0);

    model.selectTab("fixes");
    // Set on the window's review context and not on the room, so the new chip text shows that the
    // room listens to the window and needs no call of its own.
    window.reviewContext()->setTransporterDiagnostics({{"ITMS-90032", "m", std::nullopt, "gap", "f", std::nullopt}});
    EXPECT_EQ(model.chip().text, "1 ITMS diagnostic(s)");
    EXPECT_EQ(model.selectedTab(), "fixes");  // new context keeps the room as it was

    // A file import's outcome that arrives after its panel closed.
    emit window.reviewContext()->importFinished(ReviewContextImportOutcome::failed(QStringLiteral("Unreadable.")));
    EXPECT_EQ(model.statusTitle(), "Import not applied");
    EXPECT_EQ(model.statusMessage(), "Unreadable.");

    model.clearContext();
    // The clear travels from the room to the window's context, and the change comes back to the
    // room as the chip text checked next.
    EXPECT_TRUE(window.reviewContext()->transporterDiagnostics().empty());
    EXPECT_EQ(model.chip().text, "No imported context");
    // The shell has received exactly as many selection feedbacks as the room counted, so none was
    // lost on the way and none was given twice.
    EXPECT_EQ(shell.feedback.count(FeedbackKind::selection), model.selectionFeedbackCount());
}

// The room hands a pasted upload log to the window's review context, which
// alone judges its size: up to the log reader's own limit, not a byte more.
TEST(ReviewRoomModel, PastedLogsMeetTheOneLimitOfTheReviewContext)
{
    quorvane::testing::ScopedLanguage language("en");
    testing::FakeShell shell;
    MainWindowModel window(shell.services(), shell.appState());
    ReviewRoomModel model;
    model.setServices(&shell.clipboard, &shell.feedback);
    model.bindWindow(&window);
    window.scan()->setScanResult(badSample());
    const qint64 limit = reviewcontext::maxTransporterLogBytes();
    // Makes a log of exactly the given size. The first line has 37 characters including its line
    // break, and dots fill the rest, so a size of 1000 gets 963 dots. All are ASCII, so characters
    // and bytes agree. The dots hold no code, which leaves one diagnostic to be found.
    const auto logOfSize = [](qint64 size) {
        QString text = QStringLiteral("ERROR ITMS-90032: Invalid Image Path\n");
        text.reserve(size);
        text += QString(size - text.size(), QChar('.'));
        return text;
    };
    struct Row {
        qint64 size;
        QString title;
        QString message;
        std::size_t diagnostics;
    };
    // The refused size comes first, while the context is still empty, so its 0 shows that nothing
    // was taken from the oversized log. At the limit itself the same first line gives 1.
    const std::vector<Row> rows{
        {limit + 1, "Import not applied", reviewcontext::tooLargeMessage(limit), 0},
        {limit, "Context imported", "Review Room updated with this offline context.", 1},
    };
    for (const Row& row : rows) {
        model.openLab();
        shell.clipboard.setText(logOfSize(row.size));
        model.pasteTransporterLog();
        EXPECT_EQ(model.statusTitle(), row.title) << row.size;
        EXPECT_EQ(model.statusMessage(), row.message) << row.size;
        EXPECT_EQ(window.reviewContext()->transporterDiagnostics().size(), row.diagnostics) << row.size;
    }
    EXPECT_EQ(model.chip().text, "1 ITMS diagnostic(s)");
}

// The previews import through the window's rules: the same paste gives the
// same outcome, the same words and the same context in both.
TEST(ReviewRoomModel, ThePreviewImportsAsTheWindowDoes)
{
    quorvane::testing::ScopedLanguage language("en");
    // This scenario has both a log and metadata, which the rows below use as their good input and,
    // cut short, as one of the bad ones.
    const auto sample = quorvane::SampleReviewContext::load(quorvane::ReviewContextSampleScenario::mixed);
    ASSERT_TRUE(sample);
    ASSERT_FALSE(sample->transporterText.empty());
    struct Row {
        const char* name;
        bool metadata;
        QString text;
    };
    const std::vector<Row> rows{
        {"a log with diagnostics", false, QString::fromStdString(sample->transporterText)},
        {"a log without any", false, QStringLiteral("Upload finished.\nNo errors.")},
        {"metadata JSON", true, QString::fromStdString(sample->metadataText)},
        {"metadata JSON cut short", true, QString::fromStdString(sample->metadataText).chopped(2)},
        {"JSON of another shape", true, QStringLiteral("{\"appName\": 3}")},
        {"JSON too deep for the reader", true, QString(300, QChar('[')) + QString(300, QChar(']'))},
    };
    // Preview and window are made anew for each row, so the context from one paste cannot hide the
    // effect of the next.
    for (const Row& row : rows) {
        QObject owner;
        ReviewRoomModel* preview = roomPreview(badSample(), {}, &owner);

        testing::FakeShell shell;
        MainWindowModel window(shell.services(), shell.appState());
        window.scan()->setScanResult(badSample());
        ReviewRoomModel room;
        room.setServices(&shell.clipboard, &shell.feedback);
        room.bindWindow(&window);

        for (ReviewRoomModel* model : {preview, &room}) {
            // Each model gets the text on its own clipboard, then runs the same paste.
            model->clipboard()->setText(row.text);
            row.metadata ? model->pasteMetadataJSON() : model->pasteTransporterLog();
        }
        // The two rooms are compared with each other and not with fixed words, so a message may be
        // reworded without touching this test, as long as both rooms change together.
        EXPECT_EQ(preview->statusTitle(), room.statusTitle()) << row.name;
        EXPECT_EQ(preview->statusMessage(), room.statusMessage()) << row.name;
        EXPECT_EQ(preview->statusIsError(), room.statusIsError()) << row.name;
        EXPECT_EQ(preview->inputs().context, room.inputs().context) << row.name;
        EXPECT_EQ(preview->chip().text, room.chip().text) << row.name;
    }
}

// The preview's room is a window's: the fixture's context was imported by
// the window, and what the room imports or clears lands in its review
// context.
TEST(ReviewRoomModel, ThePreviewsRoomIsAWindowsRoom)
{
    quorvane::testing::ScopedLanguage language("en");
    QObject owner;
    ReviewRoomModel* room =
        roomPreview(badSample(), options(R"({"allowsSampleContext": true, "scenario": "itmsBlockers"})"), &owner);
    // The preview's room is a child of the window behind it, and this is how the test reaches that
    // window's own scan and context.
    auto* window = qobject_cast<ScanActions*>(room->parent());
    ASSERT_NE(window, nullptr);
    const ScanViewModel& scan = *window->scan();
    // A reference to the window's live context, so each check below sees what the room has just
    // done to it.
    const ScanReviewContext& context = *window->reviewContext();
    EXPECT_TRUE(scan.isUsingSyntheticSampleIPA());
    ASSERT_FALSE(context.transporterDiagnostics().empty());
    EXPECT_EQ(room->inputs().context.transporterDiagnostics, context.transporterDiagnostics());

    room->clipboard()->setText(QStringLiteral("ERROR ITMS-90683: Missing purpose string in Info.plist"));
    room->pasteTransporterLog();
    EXPECT_EQ(room->statusTitle(), "Context imported");
    // A new log replaces the diagnostics and does not add to them. The itmsBlockers scenario
    // brings several, and after a paste with one error exactly one is left.
    ASSERT_EQ(context.transporterDiagnostics().size(), 1u);
    // The word ERROR is dropped from the message, while the code stays in front of the text.
    EXPECT_EQ(context.transporterDiagnostics()[0].message, "ITMS-90683: Missing purpose string in Info.plist");

    room->clearContext();
    EXPECT_TRUE(context.transporterDiagnostics().empty());
    EXPECT_FALSE(room->hasImportedContext());
}

// --- the views

struct Shown {
    ViewHost host;
    // Null until show() has loaded the view. It is taken from the host, and nothing here deletes
    // it.
    ReviewRoomModel* model = nullptr;
};

// Loads a registered view off screen and finds its model. It returns void because gtest's ASSERT
// macros need that; a failed ASSERT leaves this function only, not the test that called it. Motion
// is reduced unless a test asks for it, so controls are in place when they are clicked.
void show(Shown& shown, const char* view, const quorvane::ScanResult& result, const char* reviewRoom, QSize size,
          bool reduceMotion = true)
{
    Fixture fixture;
    fixture.scanResult = result;
    fixture.document.insert(QStringLiteral("reviewRoom"), options(reviewRoom));
    ViewHostOptions hostOptions;
    hostOptions.size = size;
    // A named font, so that text widths, and with them the places of the controls, depend less on
    // the machine's default font.
    hostOptions.fontFamily = QStringLiteral("DejaVu Sans");
    hostOptions.reduceMotion = reduceMotion;
    ASSERT_TRUE(shown.host.load(*ViewRegistry::app().find(QString::fromLatin1(view)), fixture, hostOptions))
        << shown.host.error().toStdString();
    shown.model = qobject_cast<ReviewRoomModel*>(shown.host.model());
    ASSERT_NE(shown.model, nullptr);
    // Draws one frame, so that the items have their sizes and positions before the first click is
    // aimed at them.
    shown.host.grab();
}

// Sends a real mouse click to the middle of the named item, so that an item covered by another
// one, or without a handler, does not pass. It does not scroll, which is why the tests that use it
// ask for very tall windows.
void click(Shown& shown, const char* objectName)
{
    QQuickItem* item = shown.host.find(QString::fromLatin1(objectName));
    ASSERT_NE(item, nullptr) << objectName;
    ASSERT_TRUE(item->isVisible()) << objectName;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(shown.host.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // Draws again, so that what the click changed is laid out before the test looks at it.
    shown.host.grab();
}

QString textOf(Shown& shown, const char* objectName)
{
    QQuickItem* item = shown.host.find(QString::fromLatin1(objectName));
    // A missing item gives a text that names it, so the comparison in the test fails with a useful
    // message and no null pointer is read.
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// Every text the views draw is plain text: outside text never becomes markup.
// (Walked through the items' tree: blocks made later lie outside the
// objects' tree.)
void expectPlainTextOnly(QQuickItem* root)
{
    // Held in a std::function because the lambda calls itself by name for the children.
    std::function<void(QQuickItem*)> walk = [&walk](QQuickItem* item) {
        const QByteArray type = item->metaObject()->className();
        // Matches by the start of the class name, since a type extended in QML carries a suffix
        // after it. Classes that share the prefix but have no textFormat, such as the single-line
        // input, are left out by the second condition.
        if (type.startsWith("QQuickText") && item->property("textFormat").isValid()) {
            // 0 is Qt::PlainText. The default of a Text item is to guess the format, which would
            // let markup in a pasted log take effect, so each Text has to set it.
            EXPECT_EQ(item->property("textFormat").toInt(), 0) << type.constData() << " "
                                                                << item->property("text").toString().toStdString();
        }
        for (QQuickItem* child : item->childItems()) {
            walk(child);
        }
    };
    walk(root);
}

TEST(ReviewRoomViews, TheLabRefusesAHostileUploadLogAndKeepsTheContext)
{
    quorvane::testing::ScopedLanguage language("en");
    Shown shown;
    show(shown, "review-context-lab", badSample(), R"({"allowsSampleContext": true, "scenario": "mixed"})",
         QSize(1000, 2600));
    const ReviewRoomContext before = shown.model->inputs().context;
    const QString chip = shown.model->chip().text;
    EXPECT_FALSE(shown.host.find("reviewContextStatusBanner")->isVisible());

    // Mixes markup with control characters: the text has to be refused as binary, and its tags
    // must not appear in the banner either.
    shown.model->clipboard()->setText(QString("ERROR ITMS-90032 <b>x</b>") + QChar(0) + "\x01\x02");
    click(shown, "import_pasteTransporterLog");
    EXPECT_TRUE(shown.host.find("reviewContextStatusBanner")->isVisible());
    EXPECT_EQ(textOf(shown, "reviewContextStatusTitle"), "Import not applied");
    EXPECT_EQ(textOf(shown, "reviewContextStatusMessage"),
              "The imported text looks like binary data, not a log or JSON text.");

    // One character past the limit. A digit takes one byte, so the length in characters is also
    // the length in bytes.
    shown.model->clipboard()->setText(QString(reviewcontext::maxMetadataJSONBytes() + 1, QChar('9')));
    click(shown, "import_pasteMetadataJSON");
    EXPECT_EQ(textOf(shown, "reviewContextStatusMessage"), "The imported text is larger than 8 MB.");

    // A log without any ITMS code reaches the import and is refused there.
    shown.model->clipboard()->setText("<i>Upload finished</i>\n");
    click(shown, "import_pasteTransporterLog");
    EXPECT_EQ(textOf(shown, "reviewContextStatusMessage"), "No ITMS diagnostics found in imported text.");

    // After three refusals of different kinds the context equals the copy taken at the start, and
    // the chip and the clear button still speak of it.
    EXPECT_EQ(shown.model->inputs().context, before);
    EXPECT_EQ(shown.model->chip().text, chip);
    EXPECT_TRUE(shown.model->showLab());
    EXPECT_TRUE(shown.host.find("clearReviewContext")->isVisible());

    // Dismissing removes the status; the banner leaves with its transition.
    click(shown, "dismissImportStatus");
    EXPECT_FALSE(shown.model->hasStatus());
    // The model drops the status at once, but the banner stays visible while it moves out, so this
    // waits up to two seconds instead of checking straight away.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.host.find("reviewContextStatusBanner")->isVisible(); }, 2000));

    // The raw inputs open on demand and show the scenario's files as text.
    EXPECT_FALSE(shown.host.find("scenarioRawTransporter")->isVisible());
    click(shown, "scenarioRawInputsToggle");
    EXPECT_TRUE(shown.host.find("scenarioRawTransporter")->isVisible());
    EXPECT_EQ(textOf(shown, "scenarioRawMetadata"), shown.model->preview().rawMetadata);
    EXPECT_TRUE(textOf(shown, "scenarioRawMetadata").startsWith("{"));

    // Checked last, with the raw inputs open, so that the scenario's files are among the texts
    // being walked.
    expectPlainTextOnly(shown.host.rootItem());
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

// A log copied from a CI page keeps its colours: the lab takes it, without
// the colour sequences.
TEST(ReviewRoomViews, TheLabTakesALogCopiedWithItsColours)
{
    quorvane::testing::ScopedLanguage language("en");
    Shown shown;
    show(shown, "review-context-lab", badSample(), R"({"allowsSampleContext": true})", QSize(1000, 2600));
    // Besides the colours, the text has a Windows line ending and a terminal title sequence. One
    // colour reset stands between the code and its colon, so the exact message expected below
    // appears only if the sequences are cut out and the text around them is joined.
    shown.model->clipboard()->setText(QStringLiteral("\x1b[1;31mERROR\x1b[0m \x1b[33mITMS-90683\x1b[0m: "
                                                     "Missing purpose string in Info.plist\r\n\x1b]0;upload\x07"));
    click(shown, "import_pasteTransporterLog");
    EXPECT_EQ(textOf(shown, "reviewContextStatusTitle"), "Context imported");
    ASSERT_EQ(shown.model->inputs().context.transporterDiagnostics.size(), 1u);
    EXPECT_EQ(shown.model->inputs().context.transporterDiagnostics[0].message,
              "ITMS-90683: Missing purpose string in Info.plist");
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

// A log with many codes and a long message makes long gate summaries and
// evidence rows: the review tab shows them cut to a readable length, and
// copies them whole.
TEST(ReviewRoomViews, LongTextsOfTheReviewTabAreCutAndCopiedWhole)
{
    quorvane::testing::ScopedLanguage language("en");
    Shown shown;
    show(shown, "review-room", badSample(), R"({"allowsSampleContext": true, "tab": "review"})", QSize(1000, 3200));
    // One message with 5000 letters, then the 150 codes from 90000 to 90149. The long one uses
    // 90999, outside that range, so its evidence row can be told from the others.
    QString log = QStringLiteral("ERROR ITMS-90999: ") + QString(5000, QLatin1Char('y')) + QStringLiteral("\n");
    for (int code = 90000; code < 90150; ++code) {
        log += QStringLiteral("ERROR ITMS-%1: something\n").arg(code);
    }
    shown.model->clipboard()->setText(log);
    shown.model->pasteTransporterLog();
    ASSERT_EQ(shown.model->statusTitle(), "Context imported");

    // The gate the log blocks: its card, then its detail.
    QString kind;
    QString full;
    // Looks for the gate by the start of its summary, so the test need not know which gate a
    // transporter error blocks.
    for (const reviewroom::GateCard& gate : shown.model->gateRows()) {
        if (gate.summary.startsWith("Transporter reported ITMS-90999")) {
            kind = gate.kind;
        }
    }
    ASSERT_FALSE(kind.isEmpty());
    // The digest holds the uncut summary, the reference for both the shortened text and the copy.
    // Its kind is converted to text to compare it with the card's.
    for (const auto& gate : shown.model->digest()->gates) {
        if (QString::fromStdString(std::string(quorvane::json::toText(gate.kind))) == kind) {
            full = QString::fromStdString(gate.summary);
        }
    }
    // Well over the limit, so that the checks below really see a cut; a summary that fitted would
    // be shown whole.
    ASSERT_GT(full.size(), reviewroom::maxGateSummaryCharacters + 100);
    click(shown, ("reviewGate_" + kind.toStdString()).c_str());
    const QString summary = textOf(shown, "reviewGateDetailSummary");
    // The limit counts the characters kept from the summary, and the ellipsis comes on top of it,
    // hence the one more.
    EXPECT_EQ(summary.size(), reviewroom::maxGateSummaryCharacters + 1);
    EXPECT_TRUE(summary.endsWith(QChar(0x2026)));
    // With the ellipsis taken off, what remains must be the beginning of the full summary,
    // unchanged.
    EXPECT_TRUE(full.startsWith(summary.chopped(1)));
    click(shown, "reviewGateCopySummary");
    EXPECT_EQ(shown.model->clipboard()->text(), full);

    // The evidence row of the long message.
    click(shown, "reviewGateEvidenceToggle");
    const std::vector<reviewroom::GateEvidenceRow>& evidence = shown.model->gateEvidenceRows();
    int index = -1;
    for (std::size_t i = 0; i < evidence.size(); ++i) {
        if (evidence[i].label == "ITMS-90999") {
            index = static_cast<int>(i);
        }
    }
    ASSERT_GE(index, 0);
    const QString shownDetail = evidence[static_cast<std::size_t>(index)].detail;
    EXPECT_EQ(shownDetail.size(), reviewroom::maxEvidenceDetailCharacters + 1);
    QQuickItem* row = shown.host.find(QStringLiteral("reviewGateEvidence_%1").arg(index));
    ASSERT_NE(row, nullptr);
    bool drawn = false;
    // The label inside the row is looked for by its text, so the row may be rearranged without
    // breaking the test.
    for (QQuickItem* item : row->findChildren<QQuickItem*>()) {
        drawn = drawn || item->property("text").toString() == shownDetail;
    }
    EXPECT_TRUE(drawn);
    shown.model->copyEvidenceMarkdown(index);
    // The copy is made from the full message and not from the row's shortened text. A run of 4000
    // of the 5000 letters is enough to show it.
    EXPECT_TRUE(shown.model->clipboard()->text().contains(QString(4000, QLatin1Char('y'))));
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

TEST(ReviewRoomViews, ApplyingAScenarioChangesTheVerdictInTheHeader)
{
    quorvane::testing::ScopedLanguage language("en");
    Shown shown;
    // Starts from an empty result with the verdict PASS, so that a BLOCK later on can come only
    // from the scenario.
    show(shown, "review-room", quorvane::ScanResult{}, R"({"allowsSampleContext": true})", QSize(1100, 1800));
    EXPECT_EQ(textOf(shown, "reviewRoomVerdictPill"), "PASS");
    EXPECT_EQ(textOf(shown, "reviewRoomContextChip"), "No imported context");
    EXPECT_EQ(textOf(shown, "recommendedActionTitle"), "Add context");

    click(shown, "reviewRoomContextChip");
    ASSERT_TRUE(shown.model->showLab());
    EXPECT_EQ(shown.model->preview().title, "Clean App Review");
    shown.model->selectScenario("itmsBlockers");
    // The preview foretells the verdict before anything is applied. The header must show the same
    // word afterwards, which is checked below.
    EXPECT_EQ(shown.model->preview().after.word, "BLOCK");
    shown.model->applySelectedScenario();
    // The scenario was applied through the model and not by a click, so the frame has to be drawn
    // here.
    shown.host.grab();

    EXPECT_FALSE(shown.model->showLab());
    EXPECT_EQ(textOf(shown, "reviewRoomVerdictPill"), "BLOCK");
    EXPECT_EQ(textOf(shown, "reviewRoomContextChip"), "3 ITMS diagnostic(s) · 0 metadata finding(s)");
    EXPECT_EQ(textOf(shown, "reviewContextStatusTitle"), "Context imported");
    EXPECT_EQ(textOf(shown, "recommendedActionTitle"), "Review blocker");
    EXPECT_EQ(textOf(shown, "reviewRoomTabBadge_review"), "3");  // upload, privacy, submit decision

    // The gates: a card tap selects it and the detail follows; the evidence
    // opens the Fixes tab.
    click(shown, "reviewGate_privacy");
    EXPECT_EQ(textOf(shown, "reviewGateDetailTitle"), "Privacy");
    click(shown, "reviewGateEvidenceToggle");
    EXPECT_TRUE(shown.host.find("reviewGateEvidenceList")->isVisible());
    click(shown, "reviewRoomTab_dossier");
    EXPECT_TRUE(shown.host.find("packAction_copyReviewerMemo")->isVisible());
    click(shown, "packAction_copyReviewerMemo");
    EXPECT_EQ(textOf(shown, "reviewContextStatusMessage"), "Reviewer memo copied");

    expectPlainTextOnly(shown.host.rootItem());
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

// From the keyboard: a tab chosen with Space, or a gate with Return, keeps
// the focus; the arrows walk the tab row and the grid of gates (three to a
// row), choosing what they reach; a screen reader hears the chosen gate as
// selected.
TEST(ReviewRoomViews, TabsAndGatesKeepTheFocusAndFollowTheArrows)
{
    quorvane::testing::ScopedLanguage language("en");
    Shown shown;
    show(shown, "review-room", quorvane::ScanResult{}, R"({"allowsSampleContext": true})", QSize(1100, 1800));
    QQuickWindow* window = shown.host.window();
    const auto focusedName = [&] {
        QQuickItem* focused = window->activeFocusItem();
        return focused ? focused->objectName().toStdString() : std::string("<none>");
    };
    // The frame drawn after each key gives the views time to react; an item that was rebuilt by
    // the change would have lost the focus by the time it is checked.
    const auto key = [&](Qt::Key pressed) {
        QTest::keyClick(window, pressed);
        shown.host.grab();
    };

    QQuickItem* review = shown.host.find("reviewRoomTab_review");
    ASSERT_NE(review, nullptr);
    // The reason matters: a control shows its focus ring only when the focus came from the
    // keyboard, and visualFocus is checked below.
    review->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Right);
    EXPECT_EQ(shown.model->selectedTab(), "fixes");
    EXPECT_EQ(focusedName(), "reviewRoomTab_fixes");
    EXPECT_TRUE(shown.host.find("reviewRoomTab_fixes")->property("visualFocus").toBool());
    key(Qt::Key_End);
    EXPECT_EQ(shown.model->selectedTab(), "dossier");
    EXPECT_EQ(focusedName(), "reviewRoomTab_dossier");
    key(Qt::Key_Right);
    EXPECT_EQ(shown.model->selectedTab(), "dossier") << "no wrapping past the last tab";
    // Home returns to the first tab. Space then chooses the tab that has the focus already, and
    // this must not take the focus away.
    key(Qt::Key_Home);
    key(Qt::Key_Space);
    EXPECT_EQ(shown.model->selectedTab(), "review");
    EXPECT_EQ(focusedName(), "reviewRoomTab_review") << "Space dropped the focus";

    // The gates, in the order the grid shows them.
    std::vector<std::string> kinds;
    // The kinds are copied as strings, because the rows themselves may be replaced each time a
    // gate is chosen.
    for (const auto& gate : shown.model->gateRows()) {
        kinds.push_back(gate.kind.toStdString());
    }
    // The walk below reaches index 4, so it needs two rows with at least five gates.
    ASSERT_GE(kinds.size(), 5u);
    QQuickItem* first = shown.host.find(QString::fromStdString("reviewGate_" + kinds[0]));
    ASSERT_NE(first, nullptr);
    first->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_EQ(shown.model->gate().kind.toStdString(), kinds[0]);
    EXPECT_EQ(focusedName(), "reviewGate_" + kinds[0]) << "Return dropped the focus";
    struct Step {
        Qt::Key key;
        std::size_t expected;
    };
    // With three gates to a row, Right goes from 0 to 1, Down adds three and gives 4, Left gives 3
    // and Up takes three away and gives 0. The second Up is in the top row already and must stay
    // at 0.
    const Step steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 4}, {Qt::Key_Left, 3}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}};
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(shown.model->gate().kind.toStdString(), kinds[step.expected]) << "key " << step.key;
        EXPECT_EQ(focusedName(), "reviewGate_" + kinds[step.expected]) << "key " << step.key;
    }
    // The walk ended on the first gate and passed through the second, so the second must have
    // given up its selected state again.
    for (const std::string& kind : {kinds[0], kinds[1]}) {
        QAccessibleInterface* gate = QAccessible::queryAccessibleInterface(shown.host.find(QString::fromStdString("reviewGate_" + kind)));
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->state().selected, kind == kinds[0]) << kind;
    }
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

// A new tab's content slides in from the trailing edge while it fades in;
// under Reduce Motion it only fades.
TEST(ReviewRoomViews, TabContentSlidesInUnlessMotionIsReduced)
{
    quorvane::testing::ScopedLanguage language("en");
    for (const bool reduce : {false, true}) {
        Shown shown;
        show(shown, "review-room", badSample(), "{}", QSize(1000, 1600), reduce);
        QQuickItem* workspace = shown.host.find("reviewRoomWorkspace");
        ASSERT_NE(workspace, nullptr);
        EXPECT_DOUBLE_EQ(workspace->opacity(), 1.0);
        click(shown, "reviewRoomTab_dossier");
        // Read right after the first frame that follows the click, while the fade is still
        // running. A view that switched at once would already be at 1.
        EXPECT_LT(workspace->opacity(), 1.0) << "fades in, reduce " << reduce;
        if (reduce) {
            EXPECT_DOUBLE_EQ(workspace->property("shift").toDouble(), 0.0);
        } else {
            EXPECT_GT(workspace->property("shift").toDouble(), 0.0);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return workspace->opacity() == 1.0; }, 2000));
        // Once the content is fully opaque it also rests at its normal place, so the slide must
        // not outlast the fade.
        EXPECT_DOUBLE_EQ(workspace->property("shift").toDouble(), 0.0);
        EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
    }
}

TEST(ReviewRoomViews, RealArchivesGetTheNoteInPlaceOfTheScenarios)
{
    quorvane::testing::ScopedLanguage language("en");
    Shown shown;
    // The options do not allow sample context, so the lab shows the note, and with no context
    // imported there is nothing to clear.
    show(shown, "review-context-lab", badSample(), "{}", QSize(900, 1400));
    EXPECT_TRUE(shown.host.find("sampleScenariosUnavailableNote")->isVisible());
    // The card must exist and be hidden; find() is expected to return it even when it is not
    // shown.
    EXPECT_FALSE(shown.host.find("sampleScenariosCard")->isVisible());
    EXPECT_FALSE(shown.host.find("clearReviewContext")->isVisible());
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

// --- in the results screen

struct ShownResults {
    ViewHost host;
    // These three are filled in by showResults and point into what the host loaded, so they are of
    // use only as long as the host lives.
    ResultsScreenModel* screen = nullptr;
    ReviewRoomModel* room = nullptr;
    MainWindowModel* window = nullptr;
};

void showResults(ShownResults& shown, const quorvane::ScanResult& result, QSize size = {1100, 2400})
{
    Fixture fixture;
    fixture.scanResult = result;
    fixture.document.insert(QStringLiteral("results"), options(R"({"isSyntheticSample": true})"));
    ViewHostOptions hostOptions;
    hostOptions.size = size;
    hostOptions.fontFamily = QStringLiteral("DejaVu Sans");
    ASSERT_TRUE(shown.host.load(*ViewRegistry::app().find(QStringLiteral("results")), fixture, hostOptions))
        << shown.host.error().toStdString();
    shown.host.grab();
    QQuickItem* panel = shown.host.find(QStringLiteral("scan-results-panel"));
    ASSERT_NE(panel, nullptr);
    // The host's model here is the preview around the screen, so the screen's own model is read
    // from the panel that shows it, and the room and the window are reached from there.
    shown.screen = qobject_cast<ResultsScreenModel*>(panel->property("screen").value<QObject*>());
    ASSERT_NE(shown.screen, nullptr);
    shown.room = shown.screen->reviewRoom();
    ASSERT_NE(shown.room, nullptr);
    shown.window = qobject_cast<MainWindowModel*>(qobject_cast<ResultsPreviewModel*>(shown.host.model())->window());
}

// Scrolls every list around the item so that it is on screen.
void reveal(QQuickItem* item)
{
    for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
        // Lists and scroll areas inherit from Flickable. Other parents are passed over, and the
        // walk goes on outwards, so nested lists are all moved.
        if (!parent->inherits("QQuickFlickable")) {
            continue;
        }
        auto* content = parent->property("contentItem").value<QQuickItem*>();
        const double top = item->mapToItem(content, QPointF(0, 0)).y();
        // The furthest the content can scroll, or 0 when all of it fits.
        const double last = std::max(0.0, parent->property("contentHeight").toDouble() - parent->height());
        // Leaves 40 pixels above the item where possible. With content 1500 high in a view of 800,
        // the last position is 700: an item at 1000 asks for 960 and gets 700, and one at 20 asks
        // for -20 and gets 0.
        parent->setProperty("contentY", std::clamp(top - 40, 0.0, last));
    }
}

void click(ShownResults& shown, const char* objectName)
{
    QQuickItem* item = shown.host.find(QString::fromLatin1(objectName));
    ASSERT_NE(item, nullptr) << objectName;
    ASSERT_TRUE(item->isVisible()) << objectName;
    reveal(item);
    shown.host.grab();
    // Worked out after the scrolling and the new frame, because both move the item.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // A click outside the window would reach nothing, and the test would fail later for no visible
    // reason, so it stops here and names the item.
    ASSERT_TRUE(QRectF(0, 0, shown.host.window()->width(), shown.host.window()->height()).contains(centre))
        << objectName << " is off the window";
    QTest::mouseClick(shown.host.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    shown.host.grab();
}

// Every item of the window (its pop-ups included), in tree order: the
// screen makes some of its blocks in place later, outside its objects' tree.
QList<QQuickItem*> windowItems(ShownResults& shown)
{
    QList<QQuickItem*> items;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        items << item;
        for (QQuickItem* child : item->childItems()) {
            walk(child);
        }
    };
    // Starts at the window's content item and not at the view's root, because the overlay that
    // holds the pop-ups is a child of the former.
    walk(shown.host.window()->contentItem());
    return items;
}

bool popupShown(ShownResults& shown, const char* objectName)
{
    // A pop-up's own item lies on the window's overlay, a child of the pop-up.
    for (QQuickItem* item : windowItems(shown)) {
        // This is the QObject parent and not the visual one; for a pop-up's item the two differ,
        // and only the first leads to the pop-up with its name.
        QObject* popup = item->parent();
        if (popup && popup->objectName() == QLatin1String(objectName) && popup->property("visible").toBool()) {
            return true;
        }
    }
    return false;
}

int visibleBanners(ShownResults& shown)
{
    int count = 0;
    // Counts every banner of that name, since the room and the lab can each have one, and looking
    // one up by name would not reveal a second.
    for (QQuickItem* item : windowItems(shown)) {
        count += item->objectName() == QLatin1String("reviewContextStatusBanner") && item->isVisible() ? 1 : 0;
    }
    return count;
}

TEST(ReviewRoomInResults, TheBadSampleShowsTheRoomWithItsIssuesAndOneSharedState)
{
    quorvane::testing::ScopedLanguage language("en");
    ShownResults shown;
    showResults(shown, badSample());
    ASSERT_TRUE(shown.host.find("review-room")->isVisible());
    EXPECT_EQ(shown.host.find("reviewRoomVerdictPill")->property("text").toString(), "BLOCK");
    EXPECT_EQ(shown.screen->hero().decision, "blocked");
    // Compares the pointers: the room and the screen must use the very same state object, so a
    // change made by either side needs no copying.
    EXPECT_EQ(shown.room->state(), shown.screen->state()) << "the room keeps no states of its own";
    EXPECT_EQ(shown.screen->state()->selectedReviewGateKind(), shown.screen->defaultReviewGateKind());

    // The room's tab is the screen's, whichever side changes it.
    click(shown, "reviewRoomTab_fixes");
    EXPECT_EQ(shown.screen->state()->selectedReviewRoomTab(), "fixes");
    // The expected number comes from the same catalogue applied to the same sample, so it follows
    // when the sample or the rules change.
    const auto issues = quorvane::AppIssueCatalog::issues(badSample());
    ASSERT_FALSE(issues.empty());
    QQuickItem* list = shown.host.find("quorvane-issues-section");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(shown.host.find("issueListCount")->property("text").toString(), QString::number(issues.size()));
    EXPECT_FALSE(shown.host.find("reviewRoomFixesEmpty")->isVisible());
    // Now the other direction: the screen's state is set, and both the room and its view have to
    // follow.
    shown.screen->state()->setSelectedReviewRoomTab("review");
    shown.host.grab();
    EXPECT_EQ(shown.room->selectedTab(), "review");
    EXPECT_TRUE(shown.host.find("reviewGatesGrid")->isVisible());

    // The reviewer memo's status shows in one banner, in the room.
    click(shown, "reviewRoomTab_dossier");
    click(shown, "packAction_copyReviewerMemo");
    EXPECT_EQ(shown.screen->state()->reviewContextStatusMessage(), "Reviewer memo copied");
    EXPECT_EQ(visibleBanners(shown), 1);

    // The checklist copy raises the screen's alert.
    click(shown, "packAction_copySubmissionChecklist");
    EXPECT_TRUE(shown.screen->state()->showChecklistCopiedAlert());
    EXPECT_TRUE(popupShown(shown, "checklistCopiedAlert"));
    EXPECT_TRUE(shown.window->services().clipboard->text().startsWith("# App Store Submission Checklist\n"));

    expectPlainTextOnly(shown.host.rootItem());
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

TEST(ReviewRoomInResults, ApplyingAScenarioInTheLabChangesTheVerdictInTheHeader)
{
    quorvane::testing::ScopedLanguage language("en");
    ShownResults shown;
    showResults(shown, goodSample());
    const QString before = shown.screen->hero().decision;
    // The sample must not be blocked to begin with, or the "blocked" expected after the scenario
    // would prove nothing.
    ASSERT_NE(before, "blocked");

    click(shown, "reviewRoomContextChip");
    ASSERT_TRUE(shown.screen->state()->showReviewContextImporter());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupShown(shown, "reviewContextLabSheet"); }, 2000));
    // The sheet counts as visible from the start of its entrance. A click aimed at a card still in
    // motion could miss it, so the test lets the sheet settle first.
    QTest::qWait(250);  // the sheet's entrance
    shown.host.grab();
    EXPECT_EQ(shown.room->scenarioCardRows().size(), 4u);
    click(shown, "scenarioCard_itmsBlockers");
    EXPECT_EQ(shown.screen->state()->selectedReviewContextScenario(), "itmsBlockers");
    EXPECT_EQ(shown.host.find("scenarioAfterWord")->property("text").toString(), "BLOCK");
    click(shown, "applyScenarioButton");

    EXPECT_FALSE(shown.screen->state()->showReviewContextImporter());
    EXPECT_EQ(shown.screen->hero().decision, "blocked");
    EXPECT_EQ(shown.host.find("reviewRoomVerdictPill")->property("text").toString(), "BLOCK");
    EXPECT_EQ(shown.screen->state()->reviewContextStatusTitle(), "Context imported");
    EXPECT_TRUE(shown.window->reviewContext()->digest().has_value());
    // The digests are compared by value, so the room may hold its own copy, as long as it says the
    // same as the one behind the header.
    EXPECT_EQ(*shown.room->digest(), *shown.window->reviewContext()->digest())
        << "the room shows the digest the header shows";
    shown.host.grab();
    // Waits for exactly one banner, as the sheet and the banner need some time for their
    // transitions.
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleBanners(shown) == 1; }, 2000));
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

TEST(ReviewRoomInResults, SavingThePackRaisesItsAlertOnlyOnceWritten)
{
    quorvane::testing::ScopedLanguage language("en");
    ShownResults shown;
    showResults(shown, badSample());
    // The preview's window has file dialogs that open nothing: they record each request and wait
    // for the test to answer it.
    auto* dialogs = dynamic_cast<ScriptedFileDialogs*>(shown.window->services().fileDialogs);
    ASSERT_NE(dialogs, nullptr);

    click(shown, "reviewRoomTab_dossier");
    // A cancelled save panel: no alert.
    click(shown, "packAction_exportSubmissionPack");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    // An empty answer stands for the cancelled panel.
    EXPECT_TRUE(dialogs->answer(std::nullopt));
    EXPECT_FALSE(shown.screen->state()->showSubmissionPackSavedAlert());

    // A folder that cannot be written: no alert either.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quorvane-pack-" + std::to_string(::getpid()));
    // Removes what an earlier run with the same process id may have left, so that the file check
    // at the end cannot be met by an old pack.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the file at once. All that matters is that a regular file of this
        // name exists.
        std::ofstream blocker(folder / "file");
    }
    click(shown, "packAction_exportSubmissionPack");
    // The path leads through a regular file, so no folder can be made there whoever runs the test;
    // taking away write permission would not stop a privileged user.
    EXPECT_TRUE(dialogs->answer(QString::fromStdString((folder / "file" / "pack").string())));
    EXPECT_FALSE(shown.screen->state()->showSubmissionPackSavedAlert());

    click(shown, "packAction_exportSubmissionPack");
    EXPECT_TRUE(dialogs->answer(QString::fromStdString((folder / "pack").string())));
    // The pack must be on disk as well as announced, so the alert cannot pass on its own.
    EXPECT_TRUE(std::filesystem::exists(folder / "pack" / "REVIEW_ROOM.md"));
    EXPECT_TRUE(shown.screen->state()->showSubmissionPackSavedAlert());
    shown.host.grab();
    EXPECT_TRUE(popupShown(shown, "submissionPackSavedAlert"));
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(shown.host.warnings().isEmpty()) << shown.host.warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace quorvane::app
