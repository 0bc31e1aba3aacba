// The issue and privacy views off screen: filters and cards on screen, a
// card's action chips, an explanation streamed from a fake provider into
// its card, a card that goes away mid-answer, the folds of long lists. Any
// QML warning fails.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlExtensionPlugin>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <map>

#include "Quorvane/Foundation/CommandBus.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/Issues/IssueViews.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Assistance/AIExplainer.hpp"
#include "QuorvaneCore/Assistance/AIKeyStore.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "tests/support/LoopbackServer.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane;
using namespace quorvane::app;
using namespace quorvane::issues;
using namespace std::chrono_literals;
using quorvane::testing::LoopbackConnection;
using quorvane::testing::LoopbackRequest;
using quorvane::testing::LoopbackServer;

namespace {

bool spinUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

std::string delta(std::string_view text)
{
    nlohmann::json event = {{"type", "content_block_delta"}, {"delta", {{"type", "text_delta"}, {"text", text}}}};
    return "data: " + event.dump() + "\n\n";
}

AppIssue issue(std::string id, AppIssueSeverity severity, AppIssueCategory category, std::string title)
{
    AppIssue out;
    out.id = std::move(id);
    out.severity = severity;
    out.category = category;
    out.title = std::move(title);
    out.impact = "Impact of " + out.id;
    out.fix = "Fix for " + out.id;
    out.actions = {AppIssueAction::copyAssistantPrompt("Copy AI fix prompt", "Explain " + out.id)};
    return out;
}

std::vector<AppIssue> sampleIssues()
{
    return {issue("c1", AppIssueSeverity::critical, AppIssueCategory::privacyManifest, "Privacy manifest missing"),
            issue("c2", AppIssueSeverity::critical, AppIssueCategory::riskySDK, "Risky SDK"),
            issue("w1", AppIssueSeverity::warning, AppIssueCategory::ats, "ATS exceptions"),
            issue("i1", AppIssueSeverity::info, AppIssueCategory::icon, "Icon alpha")};
}

// A view of the issue family shown with the test's services.
class IssueViewTest : public ::testing::Test {
protected:
    IssueViewTest()
    {
        preferences->setValue(aiExplainerEnabledPreferenceKey, true);
        (void)keys.saveKey("sk-ant-test-key-0001", AIProvider::anthropic);
    }

    IssueViewsPreview* show(const QString& view, std::function<void(IssueViewsPreview&)> fill,
                            const LoopbackServer* server = nullptr)
    {
        IssueServices services;
        services.clipboard = &clipboard;
        services.scheduler = &clock;
        services.fileDialogs = &dialogs;
        services.urlOpener = &opener;
        services.preferences = preferences;
        services.keyStore = &keys;
        if (server) {
            AIExplainer::Options options;
            options.endpoints.anthropic = server->url("");
            options.endpoints.openAI = server->url("");
            options.idleTimeout = 5s;
            services.explainer = std::make_shared<AIExplainer>(options, preferences);
        }
        IssueViewsPreview* shown = nullptr;
        const ViewEntry entry{view, QString(), QStringLiteral("Quorvane.Issues"), QStringLiteral("IssueViewsPreview"),
                              [&](const ViewContext& context) -> QObject* {
                                  shown = new IssueViewsPreview(view, services, context.parent);
                                  fill(*shown);
                                  return shown;
                              }};
        ViewHostOptions options;
        options.size = QSize(900, 1400);
        options.fontFamily = QStringLiteral("DejaVu Sans");
        EXPECT_TRUE(host->load(entry, Fixture{}, options)) << host->error().toStdString();
        host->grab();
        return shown;
    }

    QQuickItem* find(const QString& name) const { return host->find(name); }
    bool shown(const QString& name) const
    {
        auto* item = find(name);
        return item && item->isVisible();
    }
    void click(const QString& name)
    {
        auto* item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(item, "clicked");
        QCoreApplication::processEvents();
        host->grab();
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(host->warnings().isEmpty()) << host->warnings().join('\n').toStdString();
    }

    quorvane::testing::ScopedLanguage english{"en"};
    std::shared_ptr<InMemoryPreferences> preferences = std::make_shared<InMemoryPreferences>();
    InMemoryAIKeyStore keys;
    InMemoryClipboard clipboard;
    ManualScheduler clock;
    ScriptedFileDialogs dialogs;
    RecordingUrlOpener opener;
    std::unique_ptr<ViewHost> host = std::make_unique<ViewHost>();
};

}  // namespace

TEST_F(IssueViewTest, FiltersSectionsAndCardsOnScreen)
{
    show(QStringLiteral("issue-list"), [](IssueViewsPreview& p) { p.issueList()->setIssues(sampleIssues()); });
    ASSERT_NE(find(QStringLiteral("issue-decision-list")), nullptr);
    EXPECT_TRUE(shown(QStringLiteral("issue-search-field")));
    EXPECT_EQ(find(QStringLiteral("issueListCount"))->property("text").toString(), QStringLiteral("4"));
    EXPECT_EQ(find(QStringLiteral("issueListSubtitle"))->property("text").toString(),
              QStringLiteral("2 critical \u00B7 1 warnings"));
    // The first critical card starts open with "Fix first"; the others closed.
    auto* first = find(QStringLiteral("issue-decision-card-c1"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shown(QStringLiteral("issueCardBody")));
    EXPECT_FALSE(first->findChild<QQuickItem*>(QStringLiteral("issueCardImpactPreview"))->isVisible());
    EXPECT_TRUE(first->findChild<QQuickItem*>(QStringLiteral("fixFirstBadge"))->isVisible());
    auto* warning = find(QStringLiteral("issue-decision-card-w1"));
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->findChild<QQuickItem*>(QStringLiteral("issueCardBody"))->isVisible());
    EXPECT_FALSE(shown(QStringLiteral("clearFiltersChip")));

    // The warning chip: only the warning section; "Clear" appears.
    click(QStringLiteral("severityChip-warning"));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("issue-decision-card-c1")) == nullptr; }));
    EXPECT_NE(find(QStringLiteral("issue-decision-card-w1")), nullptr);
    EXPECT_TRUE(shown(QStringLiteral("clearFiltersChip")));
    click(QStringLiteral("clearFiltersChip"));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("issue-decision-card-c1")) != nullptr; }));

    // A search matching nothing: the empty state and the field's clear button.
    auto* field = find(QStringLiteral("issueSearchInput"));
    field->setProperty("text", QStringLiteral("zzz"));
    QMetaObject::invokeMethod(field, "textEdited");
    host->grab();
    EXPECT_TRUE(shown(QStringLiteral("noMatchingIssues")));
    EXPECT_TRUE(shown(QStringLiteral("issueSearchClear")));
    click(QStringLiteral("issueSearchClear"));
    EXPECT_FALSE(shown(QStringLiteral("noMatchingIssues")));
    EXPECT_FALSE(shown(QStringLiteral("issueSearchClear")));

    // The window's search command focuses the field.
    CommandReceiver commands;
    find(QStringLiteral("issue-decision-list"))->setProperty("commands", QVariant::fromValue(&commands));
    EXPECT_FALSE(field->hasFocus());
    commands.deliver(Command::searchIssues);
    EXPECT_TRUE(field->hasFocus());

    // Copy all critical fixes: the line shows in the hand-off row, then goes.
    click(QStringLiteral("copyAllCriticalFixes"));
    EXPECT_TRUE(clipboard.text().contains(QStringLiteral("## Critical Fix 2: Risky SDK")));
    EXPECT_TRUE(shown(QStringLiteral("issueListFeedback")));
    clock.advance(2000);
    host->grab();
    EXPECT_FALSE(shown(QStringLiteral("issueListFeedback")));
    expectNoWarnings();
}

// A card's action chips on screen, in chip order with their captions; a
// chip does what its row says.
TEST_F(IssueViewTest, ACardsActionChipsShowAndAct)
{
    auto issues = sampleIssues();
    issues[0].docURL = "https://developer.apple.com/documentation/bundleresources/privacy_manifest_files";
    show(QStringLiteral("issue-list"), [&](IssueViewsPreview& p) { p.issueList()->setIssues(issues); });
    auto* card = find(QStringLiteral("issue-decision-card-c1"));
    ASSERT_NE(card, nullptr);
    // The chips are the Repeater's items: searched among the visual children.
    const std::function<QQuickItem*(QQuickItem*, const QString&)> below = [&](QQuickItem* item, const QString& name) {
        for (auto* child : item->childItems()) {
            if (child->objectName() == name) {
                return child;
            }
            if (auto* found = below(child, name)) {
                return found;
            }
        }
        return static_cast<QQuickItem*>(nullptr);
    };
    const auto inCard = [&](const QString& name) { return below(card, name); };
    auto* prompt = inCard(QStringLiteral("issueAction-0"));
    auto* docs = inCard(QStringLiteral("issueAction-1"));
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(inCard(QStringLiteral("issueAction-2")), nullptr);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->property("title").toString(), QStringLiteral("Copy AI fix prompt"));
    EXPECT_EQ(prompt->property("symbolName").toString(), QStringLiteral("sparkles"));
    EXPECT_EQ(docs->property("title").toString(), QStringLiteral("Apple docs"));
    // The caption under the prompt chip, none under the docs chip.
    const auto captions = [](QQuickItem* chip) {
        QStringList out;
        for (auto* sibling : chip->parentItem()->childItems()) {
            if (sibling != chip && sibling->isVisible()) {
                out << sibling->property("text").toString();
            }
        }
        return out;
    };
    EXPECT_EQ(captions(prompt), QStringList{QStringLiteral("Paste into your coding assistant")});
    EXPECT_EQ(captions(docs), QStringList{});

    QMetaObject::invokeMethod(prompt, "clicked");
    host->grab();
    EXPECT_EQ(clipboard.text(), QStringLiteral("Explain c1"));
    EXPECT_TRUE(inCard(QStringLiteral("issueCardFeedback"))->isVisible());
    QMetaObject::invokeMethod(docs, "clicked");
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0].host(), QStringLiteral("developer.apple.com"));
    expectNoWarnings();
}

TEST_F(IssueViewTest, AStreamedExplanationAppearsPieceByPieceInItsCard)
{
    std::atomic<int> step{0};
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        while (step < 1 && c.sleep(10ms)) {
        }
        c.sendChunk(delta("Declare "));
        while (step < 2 && c.sleep(10ms)) {
        }
        c.sendChunk(delta("the reason."));
        while (step < 3 && c.sleep(10ms)) {
        }
        c.endChunks();
    });
    show(QStringLiteral("issue-list"), [](IssueViewsPreview& p) { p.issueList()->setIssues(sampleIssues()); }, &server);
    auto* card = find(QStringLiteral("issue-decision-card-c1"));
    ASSERT_NE(card, nullptr);
    const auto inCard = [&](const char* name) { return card->findChild<QQuickItem*>(QString::fromLatin1(name)); };

    QMetaObject::invokeMethod(inCard("aiExplainButton"), "clicked");
    host->grab();
    EXPECT_TRUE(inCard("aiWaitingRow")->isVisible());
    EXPECT_TRUE(inCard("aiCancelButton")->isVisible());
    EXPECT_FALSE(inCard("aiExplainButton")->isEnabled());
    EXPECT_FALSE(inCard("aiExplanationBox")->isVisible());

    step = 1;
    ASSERT_TRUE(spinUntil([&] { return inCard("aiExplanationText")->property("text").toString() == QStringLiteral("Declare "); }));
    host->grab();
    EXPECT_TRUE(inCard("aiExplanationBox")->isVisible());
    EXPECT_FALSE(inCard("aiWaitingRow")->isVisible());
    step = 2;
    ASSERT_TRUE(spinUntil(
        [&] { return inCard("aiExplanationText")->property("text").toString() == QStringLiteral("Declare the reason."); }));
    step = 3;
    ASSERT_TRUE(spinUntil([&] { return inCard("aiExplainButton")->isEnabled(); }));
    host->grab();
    EXPECT_FALSE(inCard("aiCancelButton")->isVisible());
    EXPECT_FALSE(inCard("aiErrorLine")->isVisible());
    expectNoWarnings();
}

// What a person reads in an open card is read to a screen reader too: the
// impact, evidence, fix, rule, feedback line and the AI texts, each a
// static text with its label as the name and its words as the description.
// "Explain with AI" hands its keyboard focus to Cancel, and Cancel hands it
// back when the answer ends.
TEST_F(IssueViewTest, AnOpenCardIsReadAndItsAIButtonsKeepTheFocus)
{
    std::atomic<int> step{0};
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk(delta("Declare the reason."));
        while (step < 1 && c.sleep(10ms)) {
        }
        c.endChunks();
    });
    auto issues = sampleIssues();
    issues[0].why = "Found NSPrivacyAccessedAPITypes missing";
    issues[0].evidence = {"Frameworks/Kit.framework/Kit"};
    show(QStringLiteral("issue-list"), [&](IssueViewsPreview& p) { p.issueList()->setIssues(issues); }, &server);
    auto* card = find(QStringLiteral("issue-decision-card-c1"));
    ASSERT_NE(card, nullptr);
    const auto inCard = [&](const char* name) { return card->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    if (!inCard("issueCardBody")->isVisible()) {
        QMetaObject::invokeMethod(inCard("issueCardHeader"), "clicked");
        host->grab();
    }
    ASSERT_TRUE(inCard("issueCardBody")->isVisible());

    // Every shown static text of the card: its name and description.
    const auto readTexts = [&] {
        std::map<QString, QString> read;
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item->isVisible()) {
                return;
            }
            if (QAccessibleInterface* element = QAccessible::queryAccessibleInterface(item);
                element && element->role() == QAccessible::StaticText) {
                read[element->text(QAccessible::Name)] = element->text(QAccessible::Description);
            }
            for (QQuickItem* child : item->childItems()) {
                walk(child);
            }
        };
        walk(card);
        return read;
    };
    std::map<QString, QString> read = readTexts();
    const std::pair<const char*, const char*> expected[] = {
        {"Impact", "Impact of c1"},
        {"Detected evidence", "Found NSPrivacyAccessedAPITypes missing"},
        {"Evidence", "Frameworks/Kit.framework/Kit"},
        {"Fix", "Fix for c1"},
        {"Rule", "c1"},
    };
    for (const auto& [name, description] : expected) {
        ASSERT_TRUE(read.contains(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(read[QString::fromLatin1(name)].contains(QString::fromLatin1(description)))
            << name << ": " << read[QString::fromLatin1(name)].toStdString();
    }

    QQuickItem* explain = inCard("aiExplainButton");
    explain->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(host->window(), Qt::Key_Space);
    host->grab();
    EXPECT_FALSE(explain->isEnabled());
    EXPECT_TRUE(inCard("aiCancelButton")->hasActiveFocus()) << "the focus went to Cancel";
    EXPECT_TRUE(inCard("aiCancelButton")->property("visualFocus").toBool());
    ASSERT_TRUE(spinUntil([&] { return inCard("aiExplanationBox")->isVisible(); }));
    host->grab();
    read = readTexts();
    EXPECT_EQ(read[QStringLiteral("AI Explanation")], QStringLiteral("Declare the reason."));
    step = 1;
    ASSERT_TRUE(spinUntil([&] { return explain->isEnabled() && explain->hasActiveFocus(); }))
        << "the focus came back to Explain with AI";

    // The copy's feedback line is read as it shows. (The chips are the
    // Repeater's items: searched among the visual children.)
    const std::function<QQuickItem*(QQuickItem*)> chip = [&](QQuickItem* item) -> QQuickItem* {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == QLatin1String("issueAction-0")) {
                return child;
            }
            if (QQuickItem* found = chip(child)) {
                return found;
            }
        }
        return nullptr;
    };
    QQuickItem* copyPrompt = chip(card);
    ASSERT_NE(copyPrompt, nullptr);
    QMetaObject::invokeMethod(copyPrompt, "clicked");
    host->grab();
    read = readTexts();
    const QString feedback = inCard("issueCardFeedback")->property("text").toString();
    EXPECT_FALSE(feedback.isEmpty());
    EXPECT_TRUE(read.contains(feedback)) << [&] {
        std::string names;
        for (const auto& [name, words] : read) {
            names += name.toStdString() + " | ";
        }
        return names;
    }();
    expectNoWarnings();
}

TEST_F(IssueViewTest, ACardThatGoesAwayMidAnswerCancelsCleanly)
{
    std::atomic<bool> release{false};
    LoopbackServer server([&](const LoopbackRequest&, LoopbackConnection& c) {
        c.beginChunked(200);
        c.sendChunk(delta("first"));
        while (!release && c.sleep(10ms)) {
        }
        c.sendChunk(delta(" never shown"));
        c.endChunks();
    });
    IssueViewsPreview* preview =
        show(QStringLiteral("issue-list"), [](IssueViewsPreview& p) { p.issueList()->setIssues(sampleIssues()); }, &server);
    auto* card = find(QStringLiteral("issue-decision-card-c1"));
    QMetaObject::invokeMethod(card->findChild<QQuickItem*>(QStringLiteral("aiExplainButton")), "clicked");
    ASSERT_TRUE(spinUntil([&] {
        auto* text = find(QStringLiteral("aiExplanationText"));
        return text && text->property("text").toString() == QStringLiteral("first");
    }));

    // A new scan without that issue: the card and its request go.
    auto rest = sampleIssues();
    rest.erase(rest.begin());
    preview->issueList()->setIssues(rest);
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("issue-decision-card-c1")) == nullptr; }));
    release = true;
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 100) {
        QCoreApplication::processEvents();
    }
    host->grab();
    expectNoWarnings();

    // Another card streams while the whole view goes away.
    release = false;
    QMetaObject::invokeMethod(find(QStringLiteral("issue-decision-card-c2"))->findChild<QQuickItem*>(QStringLiteral("aiExplainButton")),
                              "clicked");
    ASSERT_TRUE(spinUntil([&] { return server.requests().size() == 2; }));
}

TEST_F(IssueViewTest, LongListsStartFoldedAndOpenOnTheirHeader)
{
    ScanResult result;
    for (int i = 0; i < 25; ++i) {
        result.frameworks.push_back({"Kit" + std::to_string(i), i % 2 ? std::optional<std::string>("1." + std::to_string(i)) : std::nullopt});
    }
    for (int i = 0; i < 11; ++i) {
        result.thirdPartySDKInventory.push_back(ThirdPartySDK::make(std::nullopt, "SDK" + std::to_string(i), std::nullopt,
                                                                    SDKType::framework, i % 3 == 0, SDKRiskLevel::medium));
    }
    show(QStringLiteral("frameworks"), [&](IssueViewsPreview& p) { p.privacy()->setResult(result); });
    EXPECT_FALSE(shown(QStringLiteral("frameworkChips")));
    click(QStringLiteral("frameworksHeader"));
    EXPECT_TRUE(shown(QStringLiteral("frameworkChips")));
    click(QStringLiteral("copyFrameworkList"));
    EXPECT_TRUE(clipboard.text().startsWith(QStringLiteral("Kit0\tN/A\nKit1\t1.1\n")));
    expectNoWarnings();

    host = std::make_unique<ViewHost>();
    show(QStringLiteral("sdk-inventory"), [&](IssueViewsPreview& p) { p.privacy()->setResult(result); });
    EXPECT_FALSE(shown(QStringLiteral("sdkInventoryTable")));
    click(QStringLiteral("sdkInventoryHeader"));
    EXPECT_TRUE(shown(QStringLiteral("sdkInventoryTable")));
    EXPECT_NE(find(QStringLiteral("sdkRow-framework-SDK10")), nullptr);
    expectNoWarnings();
}

TEST_F(IssueViewTest, AccessibilityCriteriaAndTheInspectorsClose)
{
    ScanResult result;
    result.accessibilityNutritionLabels = AccessibilityNutritionLabelsResult{};
    result.accessibilityNutritionLabels->detectedSignals = {"Dark Mode supported", "Spoken name set"};
    result.frameworks = {{"A", "1"}};
    show(QStringLiteral("accessibility-labels"), [&](IssueViewsPreview& p) { p.privacy()->setResult(result); });
    EXPECT_EQ(find(QStringLiteral("accessibilityStatus"))->property("text").toString(), QStringLiteral("No issues detected"));
    EXPECT_TRUE(shown(QStringLiteral("accessibilitySignals")));
    EXPECT_FALSE(shown(QStringLiteral("accessibilityRecommendations")));
    EXPECT_FALSE(shown(QStringLiteral("accessibilityCriteria-content")));
    click(QStringLiteral("accessibilityCriteria-header"));
    EXPECT_TRUE(shown(QStringLiteral("accessibilityCriteria-content")));
    int dividers = 0;
    int buildTime = 0;
    std::vector<QQuickItem*> items;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        items.push_back(item);
        for (auto* child : item->childItems()) {
            collect(child);
        }
    };
    collect(host->rootItem());
    for (auto* item : items) {
        if (item->objectName() == QStringLiteral("featureDivider") && item->isVisible()) {
            ++dividers;
        }
        if (item->objectName() == QStringLiteral("featureChip") &&
            item->property("text").toString() == QStringLiteral("Build-time check")) {
            ++buildTime;
        }
    }
    EXPECT_EQ(dividers, 8);
    EXPECT_EQ(buildTime, 1);
    click(QStringLiteral("resourceLink-0"));
    ASSERT_EQ(opener.opened().size(), 1u);
    expectNoWarnings();

    // The inspector asks its owner to close it from its button and Escape.
    host = std::make_unique<ViewHost>();
    AppInfo info;
    info.bundleName = "Moss Ledger";
    show(QStringLiteral("build-inspector"), [&](IssueViewsPreview& p) { p.privacy()->setResult(result, info); });
    auto* inspector = find(QStringLiteral("build-inspector-view"));
    ASSERT_NE(inspector, nullptr);
    QSignalSpy closes(inspector, SIGNAL(closeRequested()));
    EXPECT_EQ(find(QStringLiteral("inspectorBundleName"))->property("text").toString(), QStringLiteral("Moss Ledger"));
    QQuickItem* manifestRow = find(QStringLiteral("inspectorRow-Privacy manifest"));
    ASSERT_NE(manifestRow, nullptr);
    // Each row is read as its label and its value.
    QAccessibleInterface* readRow = QAccessible::queryAccessibleInterface(manifestRow);
    ASSERT_NE(readRow, nullptr);
    EXPECT_EQ(readRow->role(), QAccessible::StaticText);
    EXPECT_EQ(readRow->text(QAccessible::Name), QStringLiteral("Privacy manifest"));
    EXPECT_EQ(readRow->text(QAccessible::Description),
              find(QStringLiteral("inspectorRow-Privacy manifest"))->findChild<QQuickItem*>(QStringLiteral("inspectorValue"))
                  ->property("text").toString());
    EXPECT_FALSE(readRow->text(QAccessible::Description).isEmpty());
    click(QStringLiteral("buildInspectorClose"));
    EXPECT_EQ(closes.count(), 1);
    host->window()->requestActivate();
    QTest::keyClick(host->window(), Qt::Key_Escape);
    EXPECT_EQ(closes.count(), 2);
    expectNoWarnings();
}
