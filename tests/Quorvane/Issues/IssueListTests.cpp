// The issue list and issue card: filters, sections, "Fix first", copied
// texts and the feedback line's timing, without a display.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <set>
#include <utility>

#include "Quorvane/Issues/IssueCardLogic.hpp"
#include "Quorvane/Issues/IssueCardModel.hpp"
#include "Quorvane/Issues/IssueListLogic.hpp"
#include "Quorvane/Issues/IssueListModel.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "tests/support/ScopedLanguage.hpp"

using namespace quorvane;
using namespace quorvane::issues;
using Severity = AppIssueSeverity;
using Category = AppIssueCategory;

namespace {

AppIssue makeIssue(std::string id, Severity severity, Category category = Category::other, std::string title = "")
{
    AppIssue issue;
    issue.id = id;
    issue.severity = severity;
    issue.category = category;
    issue.title = title.empty() ? "Title " + id : title;
    issue.impact = "Impact of " + id;
    issue.fix = "Fix for " + id;
    return issue;
}

AppIssue withPrompt(AppIssue issue, std::string prompt)
{
    issue.actions.push_back(AppIssueAction::copyAssistantPrompt("Copy AI fix prompt", std::move(prompt)));
    return issue;
}

std::vector<std::string> ids(const std::vector<AppIssue>& issues)
{
    std::vector<std::string> out;
    for (const auto& issue : issues) {
        out.push_back(issue.id);
    }
    return out;
}

// Two critical, three warnings, one info, over several groups.
std::vector<AppIssue> mixedIssues()
{
    auto c1 = makeIssue("c1", Severity::critical, Category::privacyManifest, "Privacy manifest missing");
    c1.why = "Found NSPrivacyAccessedAPICategoryUserDefaults in the binary";
    return {c1,
            makeIssue("c2", Severity::critical, Category::riskySDK, "Risky SDK embedded"),
            makeIssue("w1", Severity::warning, Category::riskySDK, "SDK without manifest"),
            makeIssue("w2", Severity::warning, Category::ats, "ATS exceptions"),
            makeIssue("w3", Severity::warning, Category::entitlements, "Entitlement unused"),
            makeIssue("i1", Severity::info, Category::icon, "Icon alpha")};
}

// A role of a row as QML reads it.
QVariant role(const QAbstractItemModel& model, int row, const QByteArray& name)
{
    return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

// The issue ids of a section's cards, as its delegates see them.
std::vector<std::string> cardIDs(const IssueSectionRow& section)
{
    std::vector<std::string> out;
    for (int row = 0; row < section.cards->rowCount(); ++row) {
        auto* card = role(*section.cards, row, "card").value<IssueCardModel*>();
        out.push_back(card ? card->issue().id : "(none)");
    }
    return out;
}

class IssueListTest : public ::testing::Test {
protected:
    quorvane::testing::ScopedLanguage english{"en"};
};

}  // namespace

TEST_F(IssueListTest, EveryCategoryBelongsToExactlyOneGroup)
{
    for (auto category : json::allCases<AppIssueCategory>()) {
        int owners = 0;
        for (auto group : allIssueCategoryGroups) {
            const auto& members = categories(group);
            owners += static_cast<int>(std::count(members.begin(), members.end(), category));
        }
        EXPECT_EQ(owners, 1) << json::toText(category);
    }
    EXPECT_EQ(issueCategoryGroupFromRawValue("appStore"), IssueCategoryGroup::appStore);
    EXPECT_FALSE(issueCategoryGroupFromRawValue("AppStore"));
    EXPECT_FALSE(issueCategoryGroupFromRawValue("other"));
}

TEST_F(IssueListTest, HeaderSubtitleCountsAllIssuesWhateverTheFilters)
{
    const auto issue = [](Severity s, int n) {
        std::vector<AppIssue> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(makeIssue(std::string(json::toText(s)) + std::to_string(i), s));
        }
        return out;
    };
    const auto concat = [](std::vector<AppIssue> a, const std::vector<AppIssue>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::pair<std::vector<AppIssue>, std::string>> table = {
        {concat(issue(Severity::critical, 2), issue(Severity::warning, 3)), "2 critical \xC2\xB7 3 warnings"},
        {issue(Severity::warning, 3), "3 warnings"},
        {issue(Severity::critical, 1), "1 critical"},
        {issue(Severity::info, 2), "Sorted by severity"},
        {{}, "Sorted by severity"},
    };
    for (const auto& [issues, expected] : table) {
        EXPECT_EQ(headerSubtitle(issues), expected);
    }
}

TEST_F(IssueListTest, SearchIgnoresCaseReadsTheStoredTextsAndTheWhy)
{
    auto issues = mixedIssues();
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"PRIVACY MANIFEST", {"c1"}},
        {"privacy manifest", {"c1"}},
        {"nsprivacyaccessedapicategoryuserdefaults", {"c1"}},  // the why alone matches
        {"fix for w", {"w1", "w2", "w3"}},
        {" ", {"c1", "c2", "w1", "w2", "w3", "i1"}},  // a blank is a search, every title has one
        {"zzz", {}},
    };
    for (const auto& [query, expected] : table) {
        EXPECT_EQ(ids(filteredIssues(issues, {query, {}, {}})), expected) << query;
    }
    // An issue without a why is never found through one.
    issues[0].why.reset();
    EXPECT_TRUE(filteredIssues(issues, {"userdefaults", {}, {}}).empty());
    // Non-ASCII letters fold too.
    issues[5].title = "\xC3\x89TIQUETTE";  // ÉTIQUETTE
    EXPECT_EQ(ids(filteredIssues(issues, {"\xC3\xA9tiquette", {}, {}})), std::vector<std::string>{"i1"});
}

TEST_F(IssueListTest, ChipsCombineSeveritiesAndGroups)
{
    const auto issues = mixedIssues();
    IssueFilter filter;
    filter.severities = {Severity::critical, Severity::warning};
    EXPECT_EQ(ids(filteredIssues(issues, filter)), (std::vector<std::string>{"c1", "c2", "w1", "w2", "w3"}));
    filter.groups = {IssueCategoryGroup::sdks};
    EXPECT_EQ(ids(filteredIssues(issues, filter)), (std::vector<std::string>{"c2", "w1"}));
    filter.groups.insert(IssueCategoryGroup::entitlements);
    EXPECT_EQ(ids(filteredIssues(issues, filter)), (std::vector<std::string>{"c2", "w1", "w3"}));

    // Groups are offered for what the whole list holds, in chip order.
    EXPECT_EQ(availableGroups(issues),
              (std::vector<IssueCategoryGroup>{IssueCategoryGroup::privacy, IssueCategoryGroup::sdks,
                                               IssueCategoryGroup::entitlements, IssueCategoryGroup::appStore}));
    EXPECT_EQ(availableGroups({makeIssue("x", Severity::info, Category::backgroundModes)}),
              std::vector<IssueCategoryGroup>{IssueCategoryGroup::entitlements});
}

TEST_F(IssueListTest, SectionsEmptyStateFirstExpandedCardAndFixFirst)
{
    const auto issues = mixedIssues();
    const auto all = sections(issues, {});
    ASSERT_EQ(all.sections.size(), 3u);
    EXPECT_EQ(all.sections[0].titleKey, "Critical (will be rejected)");
    EXPECT_EQ(all.sections[1].titleKey, "Warnings (likely to trigger Information Needed)");
    EXPECT_EQ(all.sections[2].titleKey, "Recommendations");
    EXPECT_TRUE(all.sections[0].cards[0].startsExpanded);
    EXPECT_TRUE(all.sections[0].cards[0].showsFixFirst);
    EXPECT_FALSE(all.sections[0].cards[1].startsExpanded);
    EXPECT_FALSE(all.sections[0].cards[1].showsFixFirst);
    EXPECT_FALSE(all.sections[1].cards[0].startsExpanded);

    // One character of search hides the badge, even on a matching card.
    const auto searched = sections(issues, {"privacy", {}, {}});
    ASSERT_EQ(searched.sections.size(), 1u);
    EXPECT_EQ(searched.sections[0].cards[0].issue.id, "c1");
    EXPECT_FALSE(searched.sections[0].cards[0].showsFixFirst);

    // A chip that filters the first critical issue out: no card has the
    // badge, and the first critical card shown starts expanded.
    const auto sdks = sections(issues, {"", {}, {IssueCategoryGroup::sdks}});
    ASSERT_EQ(sdks.sections[0].cards[0].issue.id, "c2");
    EXPECT_FALSE(sdks.sections[0].cards[0].showsFixFirst);
    EXPECT_TRUE(sdks.sections[0].cards[0].startsExpanded);

    // Nothing passing shows the empty state only for a search or a chip.
    EXPECT_TRUE(sections(issues, {"zzz", {}, {}}).showsEmptyState);
    EXPECT_TRUE(sections({makeIssue("i", Severity::info)}, {"", {Severity::critical}, {}}).showsEmptyState);
    const auto none = sections({}, {});
    EXPECT_FALSE(none.showsEmptyState);
    EXPECT_TRUE(none.sections.empty());
}

TEST_F(IssueListTest, CriticalPromptsAreNumberedByPositionAndIgnoreFilters)
{
    const auto title = [](const AppIssue& issue) { return issue.title; };
    const std::vector<AppIssue> issues = {withPrompt(makeIssue("a", Severity::critical, Category::other, "A"), "PA"),
                                          makeIssue("b", Severity::critical, Category::other, "B"),
                                          withPrompt(makeIssue("c", Severity::critical, Category::other, "C"),
                                                     "PC\nline two"),
                                          withPrompt(makeIssue("w", Severity::warning), "PW")};
    EXPECT_EQ(allCriticalFixesMarkdown(issues, title),
              "# All Critical Fixes \xE2\x80\x94 paste in your AI assistant\n\n"
              "## Critical Fix 1: A\n\nPA\n\n---\n\n## Critical Fix 3: C\n\nPC\nline two");
    // Only the first prompt of an issue counts.
    auto twice = withPrompt(withPrompt(makeIssue("d", Severity::critical, Category::other, "D"), "first"), "second");
    EXPECT_EQ(allCriticalFixesMarkdown({twice}, title),
              "# All Critical Fixes \xE2\x80\x94 paste in your AI assistant\n\n## Critical Fix 1: D\n\nfirst");
    EXPECT_FALSE(allCriticalFixesMarkdown({makeIssue("b", Severity::critical), withPrompt(makeIssue("w", Severity::warning), "P")},
                                          title));

    // Through the model: filters do not change the text; without a prompt
    // nothing is copied and no line shows.
    app::InMemoryClipboard clipboard;
    app::ManualScheduler clock;
    IssueServices services;
    services.clipboard = &clipboard;
    services.scheduler = &clock;
    IssueListModel list(services);
    list.setIssues(issues);
    list.toggleSeverity(QStringLiteral("warning"));
    list.setSearchText(QStringLiteral("zzz"));
    list.copyAllCriticalFixes();
    EXPECT_TRUE(clipboard.text().startsWith(QStringLiteral("# All Critical Fixes")));
    EXPECT_TRUE(clipboard.text().contains(QStringLiteral("## Critical Fix 3: C")));
    EXPECT_EQ(list.feedback()->message(), QStringLiteral("All critical fixes copied: paste in your AI assistant"));

    clipboard.setText(QStringLiteral("untouched"));
    IssueListModel bare(services);
    bare.setIssues({makeIssue("b", Severity::critical)});
    bare.copyAllCriticalFixes();
    EXPECT_EQ(clipboard.text(), QStringLiteral("untouched"));
    EXPECT_FALSE(bare.feedback()->shown());
}

TEST_F(IssueListTest, FiltersThatCanNoLongerBeSeenAreCleared)
{
    auto issues = mixedIssues();
    IssueFilter filter{"risk", {Severity::critical}, {IssueCategoryGroup::sdks, IssueCategoryGroup::privacy}};
    // Still four issues or more: only the group no issue belongs to goes.
    std::vector<AppIssue> noPrivacy(issues.begin() + 1, issues.end());
    EXPECT_EQ(reconciledFilter(filter, noPrivacy),
              (IssueFilter{"risk", {Severity::critical}, {IssueCategoryGroup::sdks}}));
    EXPECT_EQ(reconciledFilter(filter, issues), filter);
    // Three issues: no field and no chips, so nothing may keep filtering.
    EXPECT_EQ(reconciledFilter(filter, {issues.begin(), issues.begin() + 3}), IssueFilter{});

    IssueListModel list({});
    list.setIssues(issues);
    list.setSearchText(QStringLiteral("zzz"));
    list.toggleCategoryGroup(QStringLiteral("sdks"));
    EXPECT_TRUE(list.showsEmptyState());
    list.setIssues({issues.begin(), issues.begin() + 2});
    EXPECT_FALSE(list.showsSearch());
    EXPECT_FALSE(list.showsEmptyState());
    EXPECT_EQ(list.displayedIDs(), (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(IssueListTest, CardsKeepTheirStateWhileTheyStayInTheList)
{
    IssueListModel list({});
    auto issues = mixedIssues();
    list.setIssues(issues);
    EXPECT_TRUE(list.card("c1")->expanded());
    EXPECT_FALSE(list.card("w2")->expanded());
    list.card("w2")->setExpanded(true);
    list.card("c1")->setExpanded(false);

    // Filtering away and back, and a new list holding the same issues,
    // keep the cards and their state.
    list.toggleSeverity(QStringLiteral("critical"));
    EXPECT_EQ(list.displayedIDs(), (std::vector<std::string>{"c1", "c2"}));
    list.clearFilters();
    auto* w2 = list.card("w2");
    list.setIssues(issues);
    EXPECT_EQ(list.card("w2"), w2);
    EXPECT_TRUE(list.card("w2")->expanded());
    EXPECT_FALSE(list.card("c1")->expanded());
    EXPECT_TRUE(list.card("c1")->showsFixFirst());
    list.setSearchText(QStringLiteral("P"));
    EXPECT_FALSE(list.card("c1")->showsFixFirst());

    // The search command focuses the field only while it is shown.
    int focused = 0;
    QObject::connect(&list, &IssueListModel::searchFocusRequested, [&] { ++focused; });
    list.focusSearch();
    EXPECT_EQ(focused, 1);
    list.setIssues({issues.begin(), issues.begin() + 3});
    list.focusSearch();
    EXPECT_EQ(focused, 1);
}

// The sections hold their cards as rows with a card role; each severity
// keeps its own list, so a section whose cards stay is not redrawn.
TEST_F(IssueListTest, SectionsHoldTheirCardsAsRows)
{
    IssueListModel list({});
    list.setIssues(mixedIssues());
    const auto& rows = list.sectionList()->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].severity, QStringLiteral("critical"));
    EXPECT_EQ(rows[0].tone, QStringLiteral("error"));
    EXPECT_EQ(rows[1].tone, QStringLiteral("amberForScheme"));
    EXPECT_EQ(rows[2].tone, QStringLiteral("info"));
    EXPECT_EQ(cardIDs(rows[0]), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(cardIDs(rows[1]), (std::vector<std::string>{"w1", "w2", "w3"}));
    EXPECT_EQ(cardIDs(rows[2]), (std::vector<std::string>{"i1"}));
    EXPECT_EQ(role(*rows[0].cards, 0, "card").value<IssueCardModel*>(), list.card("c1"));

    // A search that keeps every critical card: their list is not reset.
    auto* critical = rows[0].cards;
    int criticalResets = 0;
    QObject::connect(critical, &QAbstractItemModel::modelReset, [&] { ++criticalResets; });
    list.setSearchText(QStringLiteral("ed"));
    ASSERT_EQ(list.sectionList()->size(), 2);
    EXPECT_EQ(list.sectionList()->rows()[0].cards, critical);
    EXPECT_EQ(cardIDs(list.sectionList()->rows()[0]), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(cardIDs(list.sectionList()->rows()[1]), (std::vector<std::string>{"w3"}));
    EXPECT_EQ(criticalResets, 0);

    // A severity filtered away: its section goes and its list empties.
    list.setSearchText({});
    list.toggleSeverity(QStringLiteral("warning"));
    ASSERT_EQ(list.sectionList()->size(), 1);
    EXPECT_EQ(cardIDs(list.sectionList()->rows()[0]), (std::vector<std::string>{"w1", "w2", "w3"}));
    EXPECT_EQ(critical->rowCount(), 0);
    EXPECT_EQ(list.severityChips()->at(1).tone, QStringLiteral("amberForScheme"));
    EXPECT_TRUE(list.severityChips()->at(1).isOn);
}

// Each property of the list is announced by its own signal and only when
// its value changed.
TEST_F(IssueListTest, EachListPropertyIsAnnouncedOnlyWhenItChanges)
{
    IssueListModel list({});
    std::set<std::string> heard;
    const std::pair<void (IssueListModel::*)(), const char*> announced[] = {
        {&IssueListModel::countChanged, "count"},
        {&IssueListModel::criticalCountChanged, "criticalCount"},
        {&IssueListModel::headerSubtitleChanged, "headerSubtitle"},
        {&IssueListModel::showsSearchChanged, "showsSearch"},
        {&IssueListModel::searchTextChanged, "searchText"},
        {&IssueListModel::hasActiveFiltersChanged, "hasActiveFilters"},
        {&IssueListModel::showsEmptyStateChanged, "showsEmptyState"},
        {&IssueListModel::showsCopyAllChanged, "showsCopyAll"}};
    for (const auto& [signal, name] : announced) {
        QObject::connect(&list, signal, [&heard, name = std::string(name)] { heard.insert(name); });
    }
    using Names = std::set<std::string>;
    const auto take = [&] { return std::exchange(heard, {}); };
    const auto issues = mixedIssues();

    list.setIssues(issues);
    EXPECT_EQ(take(), (Names{"count", "criticalCount", "headerSubtitle", "showsSearch", "showsCopyAll"}));
    list.setIssues(issues);
    list.setSearchText({});
    list.refreshTexts();
    EXPECT_EQ(take(), Names{});

    list.toggleCategoryGroup(QStringLiteral("sdks"));
    EXPECT_EQ(take(), Names{"hasActiveFilters"});
    list.toggleCategoryGroup(QStringLiteral("privacy"));
    EXPECT_EQ(take(), Names{});
    list.setSearchText(QStringLiteral("nothing like it"));
    EXPECT_EQ(take(), (Names{"searchText", "showsEmptyState"}));
    list.clearFilters();
    EXPECT_EQ(take(), Names{"hasActiveFilters"});
    list.toggleSeverity(QStringLiteral("none such"));
    EXPECT_EQ(take(), Names{});

    // Another language: only the texts that read otherwise.
    {
        quorvane::testing::ScopedLanguage french{"fr"};
        list.refreshTexts();
        EXPECT_EQ(take(), Names{"headerSubtitle"});
    }
    list.refreshTexts();
    EXPECT_EQ(take(), Names{"headerSubtitle"});

    // Fewer than four issues: the field goes, and the search with it.
    list.setIssues({issues.begin(), issues.begin() + 1});
    EXPECT_EQ(take(), (Names{"count", "criticalCount", "headerSubtitle", "showsSearch", "searchText",
                             "showsEmptyState"}));
}

TEST_F(IssueListTest, FeedbackLineIsClearedByTheEarliestTimer)
{
    app::ManualScheduler clock;
    int copies = 0;
    IssueServices services;
    services.scheduler = &clock;
    IssueListModel list(services, {[&] { ++copies; }, {}});
    EXPECT_TRUE(list.canCopyBrief());
    EXPECT_FALSE(list.canSaveBrief());

    list.copyBrief();
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(list.feedback()->message(), QStringLiteral("Project AI brief copied"));
    clock.advance(1500);
    list.copyBrief();
    EXPECT_TRUE(list.feedback()->shown());
    // 2 s after the first copy the line goes, although the second is only 0.5 s old.
    clock.advance(499);
    EXPECT_TRUE(list.feedback()->shown());
    clock.advance(1);
    EXPECT_FALSE(list.feedback()->shown());
    clock.advance(2000);
    EXPECT_FALSE(list.feedback()->shown());
    // Saving the brief shows no line of its own.
    list.saveBrief();
    EXPECT_FALSE(list.feedback()->shown());
}

TEST_F(IssueListTest, IssueMarkdownBadgesAndEvidence)
{
    auto issue = makeIssue("w", Severity::warning, Category::ats, "T");
    issue.impact = "I\nsecond line";
    issue.fix = "F";
    issue.why = "not copied";
    issue.evidence = {"e1"};
    EXPECT_EQ(issueMarkdown(issue), "## [WARNING] T\n\n**Impact:** I\nsecond line\n\n**Fix:** F\n\n*via Quorvane*");

    EXPECT_EQ(severityBadge(Severity::critical).text, "WILL REJECT");
    EXPECT_EQ(severityBadge(Severity::warning).symbol, "exclamationmark.triangle.fill");
    EXPECT_EQ(severityBadge(Severity::info).text, "OPTIONAL");
    EXPECT_FALSE(confidenceChip(IssueConfidence::confirmed));
    EXPECT_EQ(confidenceChip(IssueConfidence::likely), "Likely");
    EXPECT_EQ(confidenceChip(IssueConfidence::heuristic), "Heuristic");

    // The code line needs evidence lines and a non-empty code.
    const std::vector<std::tuple<std::vector<std::string>, std::optional<std::string>, bool, bool>> table = {
        {{"a", "b"}, "ITMS-91053", true, true},
        {{"a"}, "", true, false},
        {{"a"}, std::nullopt, true, false},
        {{}, "ITMS-91053", false, false},
    };
    for (const auto& [evidence, code, box, codeLine] : table) {
        issue.evidence = evidence;
        issue.appleRejectionCode = code;
        const auto shown = evidenceBox(issue);
        EXPECT_EQ(shown.has_value(), box);
        if (shown) {
            EXPECT_EQ(shown->lines.front(), "\xE2\x80\xA2 a");
            EXPECT_EQ(shown->appleCodeLine.has_value(), codeLine);
            if (codeLine) {
                EXPECT_EQ(*shown->appleCodeLine, "Apple code: ITMS-91053");
            }
        }
    }
}

TEST_F(IssueListTest, ActionChipsKeepTheIssuesOrderAndEndWithTheDocs)
{
    auto issue = makeIssue("x", Severity::critical);
    EXPECT_TRUE(actionChips(issue).empty());
    issue.docURL = "https://developer.apple.com/x";
    auto chips = actionChips(issue);
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_EQ(chips[0].title, "Apple docs");
    EXPECT_EQ(chips[0].kind, ActionChip::Kind::appleDocs);

    issue.actions = {AppIssueAction::copyPayload("Copy patch", "same"), AppIssueAction::copyPayload("Copy patch", "same"),
                     AppIssueAction::generateFile("Save manifest", "PrivacyInfo.xcprivacy", "<plist/>"),
                     AppIssueAction::copyCodeSnippet("Copy snippet", "code"),
                     AppIssueAction::copyAssistantPrompt("Copy AI fix prompt", "prompt"),
                     AppIssueAction::openDocumentation("Read more", "https://developer.apple.com/y")};
    chips = actionChips(issue);
    std::vector<std::string> symbols;
    for (const auto& chip : chips) {
        symbols.push_back(chip.symbol);
    }
    EXPECT_EQ(symbols, (std::vector<std::string>{"doc.on.doc", "doc.on.doc", "square.and.arrow.down", "curlybraces",
                                                 "sparkles", "arrow.up.forward", "arrow.up.forward"}));
    EXPECT_EQ(chips[4].caption, "Paste into your coding assistant");
    EXPECT_EQ(copyFeedback(chips[0]), "Copied Copy patch");
    EXPECT_EQ(copyFeedback(chips[4]), "Fix prompt copied");
}

TEST_F(IssueListTest, CardActionsCopySaveAndOpen)
{
    app::InMemoryClipboard clipboard;
    app::ManualScheduler clock;
    app::ScriptedFileDialogs dialogs;
    app::RecordingUrlOpener opener;
    IssueServices services{&clipboard, &clock, &dialogs, &opener, nullptr, nullptr, nullptr, nullptr};
    auto issue = makeIssue("x", Severity::critical, Category::privacyManifest, "T");
    issue.docURL = "https://developer.apple.com/docs";
    issue.actions = {AppIssueAction::copyAssistantPrompt("Copy AI fix prompt", "the prompt"),
                     AppIssueAction::generateFile("Save manifest", "../PrivacyInfo.xcprivacy", "<plist/>\n"),
                     AppIssueAction::openDocumentation("Local", "file:///etc/passwd")};
    IssueCardModel card(issue, false, services);

    card.activateAction(0);
    EXPECT_EQ(clipboard.text(), QStringLiteral("the prompt"));
    EXPECT_EQ(card.feedback()->message(), QStringLiteral("Fix prompt copied"));

    // Saving: the display name, not the file name, is reported; only a
    // name is proposed.
    QTemporaryDir folder;
    card.activateAction(1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].request.title, QStringLiteral("Save fix payload"));
    EXPECT_EQ(dialogs.shown()[0].request.proposedName, QStringLiteral("PrivacyInfo.xcprivacy"));
    const QString path = folder.filePath(QStringLiteral("PrivacyInfo.xcprivacy"));
    dialogs.answer(path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("<plist/>\n"));
    EXPECT_EQ(card.feedback()->message(), QStringLiteral("Wrote Save manifest"));

    // A folder that does not exist fails visibly; a cancelled dialog says nothing.
    card.activateAction(1);
    dialogs.answer(folder.filePath(QStringLiteral("missing/PrivacyInfo.xcprivacy")));
    EXPECT_TRUE(card.feedback()->message().startsWith(QStringLiteral("Save failed: ")));
    clock.advance(2000);
    card.activateAction(1);
    dialogs.answer(std::nullopt);
    EXPECT_FALSE(card.feedback()->shown());

    // Links: only http and https leave the app.
    card.activateAction(2);
    card.activateAction(3);
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0], QUrl(QStringLiteral("https://developer.apple.com/docs")));

    card.copyMarkdown();
    EXPECT_TRUE(clipboard.text().startsWith(QStringLiteral("## [CRITICAL] T\n\n**Impact:** ")));
    EXPECT_FALSE(card.feedback()->shown());
}

// The chips as QML reads them: one row per chip, in chip order (the row is
// what activateAction takes), each with its kind, symbol, title and
// caption; another language changes them in place.
TEST_F(IssueListTest, CardActionsAreRowsInChipOrder)
{
    auto issue = makeIssue("x", Severity::warning);
    issue.docURL = "https://developer.apple.com/docs";
    issue.actions = {AppIssueAction::copyAssistantPrompt("Copy AI fix prompt", "p"),
                     AppIssueAction::generateFile("Save manifest", "PrivacyInfo.xcprivacy", "<plist/>")};
    IssueCardModel card(issue, false, {});
    EXPECT_EQ(card.severityTone(), QStringLiteral("amberForScheme"));
    const auto& actions = *card.actions();
    ASSERT_EQ(actions.rowCount(), 3);
    const std::vector<std::array<const char*, 4>> expected = {
        {"copyAssistantPrompt", "sparkles", "Copy AI fix prompt", "Paste into your coding assistant"},
        {"generateFile", "square.and.arrow.down", "Save manifest", ""},
        {"appleDocs", "arrow.up.forward", "Apple docs", ""}};
    for (int row = 0; row < 3; ++row) {
        const auto& want = expected[static_cast<std::size_t>(row)];
        EXPECT_EQ(role(actions, row, "kind").toString(), QLatin1String(want[0])) << row;
        EXPECT_EQ(role(actions, row, "symbol").toString(), QLatin1String(want[1])) << row;
        EXPECT_EQ(role(actions, row, "title").toString(), QLatin1String(want[2])) << row;
        EXPECT_EQ(role(actions, row, "caption").toString(), QLatin1String(want[3])) << row;
    }

    int texts = 0;
    int resets = 0;
    QObject::connect(&card, &IssueCardModel::textsChanged, [&] { ++texts; });
    QObject::connect(card.actions(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    card.refreshTexts();
    EXPECT_EQ(texts, 0);
    {
        quorvane::testing::ScopedLanguage french{"fr"};
        card.refreshTexts();
    }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(card.actions()->rowCount(), 3);
}
