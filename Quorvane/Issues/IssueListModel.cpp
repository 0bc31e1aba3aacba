/*
 * Keeps the issue list on screen in step with its issues and filter. setIssues(), the search text
 * and the chip toggles change issues_ or filter_ and then call update(), which recomputes
 * sections_, makes missing cards, refills the row lists and lastly has publish() announce what
 * changed. Cards are made when first shown and stay in cards_ while filtered out; setIssues()
 * drops them once their issue is gone or differs. The row lists hold bare pointers to cards, so a
 * card must exist before fillLists() names it.
 */
#include "Quorvane/Issues/IssueListModel.hpp"

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

#include <set>
#include <utility>

namespace quorvane::issues {

namespace {

// Looks the key up at the moment of the call. The result does not follow a later language change,
// which is why refreshTexts() builds the rows again.
QString text(std::string_view key) { return QString::fromStdString(LocalizedString::text(key)); }

}  // namespace

// services is moved from first, so the feedback line has to take its scheduler from services_;
// that works because services_ is declared before feedback_. The objects made here are children of
// this model and are deleted with it.
IssueListModel::IssueListModel(IssueServices services, BriefActions brief, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      brief_(std::move(brief)),
      feedback_(new FeedbackLine(services_.scheduler, this)),
      severityChips_(new GadgetListModel<SeverityChip>(this)),
      groupChips_(new GadgetListModel<GroupChip>(this)),
      sectionList_(new GadgetListModel<IssueSectionRow>(this))
{
    // One card list per severity, made once and kept for the model's life. fillLists() reads them
    // with at(), which throws for a severity without an entry.
    for (auto severity : {AppIssueSeverity::critical, AppIssueSeverity::warning, AppIssueSeverity::info}) {
        sectionCards_[severity] = new app::Rows<IssueCardRow>(this);
    }
    // No issues yet, but the severity chips are there from the start. publish() then records the
    // starting values that later calls compare against.
    fillLists();
    publish();
}

void IssueListModel::setIssues(std::vector<AppIssue> issues)
{
    issues_ = std::move(issues);
    // Has to follow the new issues_, since the groups on offer are derived from them, and precede
    // update(), which filters with the result.
    filter_ = reconciledFilter(filter_, issues_);
    // A card stays with its id; one whose issue now reads otherwise is made
    // anew.
    std::map<std::string, const AppIssue*> byID;
    // The pointers lead into issues_, which is not touched again in this method. For a repeated
    // id, emplace keeps the first issue.
    for (const auto& issue : issues_) {
        byID.emplace(issue.id, &issue);
    }
    for (auto it = cards_.begin(); it != cards_.end();) {
        const auto found = byID.find(it->first);
        if (found != byID.end() && *found->second == it->second->issue()) {
            ++it;
        } else {
            // The explanation is stopped before the card goes. The row lists still hold this
            // pointer until update() refills them, so deletion is left to the event loop.
            it->second->ai()->cancel();
            it->second->deleteLater();
            it = cards_.erase(it);
        }
    }
    update();
}

IssueCardModel* IssueListModel::card(const std::string& id) const
{
    const auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : it->second;
}

std::vector<std::string> IssueListModel::displayedIDs() const
{
    std::vector<std::string> out;
    for (const auto& section : sections_.sections) {
        for (const auto& card : section.cards) {
            out.push_back(card.issue.id);
        }
    }
    return out;
}

void IssueListModel::update()
{
    // Taken before sections_ is replaced, as displayedIDs() reads the last computed sections; the
    // difference between before and after gives the cards that left the screen.
    const auto before = displayedIDs();
    sections_ = sections(issues_, filter_);
    const auto after = displayedIDs();
    const std::set<std::string> shown(after.begin(), after.end());
    for (const auto& section : sections_.sections) {
        for (const auto& entry : section.cards) {
            // A reference to the map's own slot, which is null for a new id, so the assignment
            // below also stores the card. startsExpanded counts only at this point: a card that
            // exists already keeps its state when it becomes first in its section.
            IssueCardModel*& card = cards_[entry.issue.id];
            if (!card) {
                card = new IssueCardModel(entry.issue, entry.startsExpanded, services_, this);
            }
            // Set on every pass, for old cards too, because typing a search text takes the mark
            // away and clearing it brings it back.
            card->setShowsFixFirst(entry.showsFixFirst);
        }
    }
    // A card that leaves the screen stops its explanation.
    for (const auto& id : before) {
        if (!shown.contains(id)) {
            // Null for a card that setIssues() has just removed and already cancelled.
            if (auto* gone = card(id)) {
                gone->ai()->cancel();
            }
        }
    }
    fillLists();
    publish();
}

void IssueListModel::publish()
{
    // All new values are stored before the first signal goes out, so a handler that changes the
    // model and gets back here compares against current values, not stale ones.
    const Shown before = std::exchange(shown_, Shown{count(), criticalCount(), headerSubtitle(), showsSearch(),
                                                     searchText(), hasActiveFilters(), showsEmptyState(),
                                                     showsCopyAll()});
    if (shown_.count != before.count) {
        emit countChanged();
    }
    if (shown_.criticalCount != before.criticalCount) {
        emit criticalCountChanged();
    }
    if (shown_.headerSubtitle != before.headerSubtitle) {
        emit headerSubtitleChanged();
    }
    if (shown_.showsSearch != before.showsSearch) {
        emit showsSearchChanged();
    }
    if (shown_.searchText != before.searchText) {
        emit searchTextChanged();
    }
    if (shown_.hasActiveFilters != before.hasActiveFilters) {
        emit hasActiveFiltersChanged();
    }
    if (shown_.showsEmptyState != before.showsEmptyState) {
        emit showsEmptyStateChanged();
    }
    if (shown_.showsCopyAll != before.showsCopyAll) {
        emit showsCopyAllChanged();
    }
}

QString IssueListModel::headerSubtitle() const { return QString::fromStdString(issues::headerSubtitle(issues_)); }

void IssueListModel::setSearchText(const QString& text)
{
    const std::string value = text.toStdString();
    // Unchanged text ends here, so a field that writes back the value it was just given does not
    // start another update.
    if (value != filter_.searchText) {
        filter_.searchText = value;
        update();
    }
}

void IssueListModel::fillLists()
{
    QList<SeverityChip> severities;
    const std::pair<AppIssueSeverity, const char*> chips[] = {
        {AppIssueSeverity::critical, "Critical (will be rejected)"},
        {AppIssueSeverity::warning, "Warnings (likely to trigger Information Needed)"}};
    for (const auto& [severity, title] : chips) {
        severities.append({qText(json::toText(severity)), text(title), qText(severityTone(severity)),
                           filter_.severities.contains(severity)});
    }
    severityChips_->setRows(std::move(severities));

    QList<GroupChip> groups;
    for (auto group : availableGroups(issues_)) {
        groups.append({qText(rawValue(group)), text(titleKey(group)), qText(systemImage(group)),
                       filter_.groups.contains(group)});
    }
    groupChips_->setRows(std::move(groups));

    // The cards first: a section that appears shows its cards at once.
    std::map<AppIssueSeverity, std::vector<IssueCardRow>> cards;
    for (const auto& section : sections_.sections) {
        auto& rows = cards[section.severity];
        for (const auto& entry : section.cards) {
            // Not null here, since update() makes a card for each entry of sections_ before it
            // calls this method.
            rows.push_back({card(entry.issue.id)});
        }
    }
    // Runs over all severities, not just those with a section: cards[severity] yields an empty
    // vector for the others, which clears rows left from before.
    for (auto& [severity, rows] : sectionCards_) {
        rows->set(std::move(cards[severity]));
    }

    QList<IssueSectionRow> list;
    for (const auto& section : sections_.sections) {
        list.append({qText(json::toText(section.severity)), text(section.titleKey).toUpper(),
                     qText(severityTone(section.severity)), sectionCards_.at(section.severity)});
    }
    sectionList_->setRows(std::move(list));
}

void IssueListModel::toggleSeverity(const QString& severity)
{
    const auto value = json::fromText<AppIssueSeverity>(severity.toStdString());
    if (!value) {
        return;
    }
    // erase() returns how many elements it removed: 1 means the chip was on and is now off, 0
    // means it was off and gets inserted. A text that names no severity changes nothing.
    if (!filter_.severities.erase(*value)) {
        filter_.severities.insert(*value);
    }
    update();
}

void IssueListModel::toggleCategoryGroup(const QString& group)
{
    const auto value = issueCategoryGroupFromRawValue(group.toStdString());
    if (!value) {
        return;
    }
    if (!filter_.groups.erase(*value)) {
        filter_.groups.insert(*value);
    }
    update();
}

void IssueListModel::clearFilters()
{
    filter_.severities.clear();
    filter_.groups.clear();
    update();
}

void IssueListModel::copyAllCriticalFixes()
{
    const auto markdown = allCriticalFixesMarkdown(
        issues_, [](const AppIssue& issue) { return AppIssueLocalizedDisplay::localizedTitle(issue); });
    // Without a single prompt the clipboard keeps its content and no feedback line appears.
    if (!markdown) {
        return;
    }
    if (services_.clipboard) {
        services_.clipboard->clear();
        services_.clipboard->setText(QString::fromStdString(*markdown));
    }
    feedback_->show(text("All critical fixes copied: paste in your AI assistant"));
}

void IssueListModel::copyBrief()
{
    // Calling an empty std::function throws, so a missing action must end here, before the
    // feedback claims a copy.
    if (!brief_.copy) {
        return;
    }
    brief_.copy();
    feedback_->show(text("Project AI brief copied"));
}

void IssueListModel::saveBrief()
{
    if (brief_.save) {
        brief_.save();
    }
}

void IssueListModel::focusSearch()
{
    if (showsSearch()) {
        emit searchFocusRequested();
    }
}

void IssueListModel::refreshTexts()
{
    // Includes cards that are filtered out now, so they have the new language when they return.
    // sections_ needs no new run, because it holds title keys and the search works on stored
    // texts; publish() picks up the changed header subtitle.
    for (auto& [id, card] : cards_) {
        card->refreshTexts();
    }
    fillLists();
    publish();
}

}  // namespace quorvane::issues
