#include "Quorvane/Issues/IssueListModel.hpp"

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

#include <set>

namespace quorvane::issues {

namespace {

QString text(std::string_view key) { return QString::fromStdString(LocalizedString::text(key)); }

}  // namespace

IssueListModel::IssueListModel(IssueServices services, BriefActions brief, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      brief_(std::move(brief)),
      feedback_(new FeedbackLine(services_.scheduler, this)),
      severityChips_(new GadgetListModel<SeverityChip>(this)),
      groupChips_(new GadgetListModel<GroupChip>(this)),
      sectionList_(new GadgetListModel<IssueSectionRow>(this))
{
    // The lists follow the issues, the filters and the interface language.
    connect(this, &IssueListModel::changed, this, &IssueListModel::fillLists);
    fillLists();
}

void IssueListModel::setIssues(std::vector<AppIssue> issues)
{
    issues_ = std::move(issues);
    filter_ = reconciledFilter(filter_, issues_);
    // A card stays with its id; one whose issue now reads otherwise is made
    // anew.
    std::map<std::string, const AppIssue*> byID;
    for (const auto& issue : issues_) {
        byID.emplace(issue.id, &issue);
    }
    for (auto it = cards_.begin(); it != cards_.end();) {
        const auto found = byID.find(it->first);
        if (found != byID.end() && *found->second == it->second->issue()) {
            ++it;
        } else {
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
    const auto before = displayedIDs();
    sections_ = sections(issues_, filter_);
    const auto after = displayedIDs();
    const std::set<std::string> shown(after.begin(), after.end());
    for (const auto& section : sections_.sections) {
        for (const auto& entry : section.cards) {
            IssueCardModel*& card = cards_[entry.issue.id];
            if (!card) {
                card = new IssueCardModel(entry.issue, entry.startsExpanded, services_, this);
            }
            card->setShowsFixFirst(entry.showsFixFirst);
        }
    }
    // A card that leaves the screen stops its explanation.
    for (const auto& id : before) {
        if (!shown.contains(id)) {
            if (auto* gone = card(id)) {
                gone->ai()->cancel();
            }
        }
    }
    emit changed();
}

QString IssueListModel::headerSubtitle() const { return QString::fromStdString(issues::headerSubtitle(issues_)); }

void IssueListModel::setSearchText(const QString& text)
{
    const std::string value = text.toStdString();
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
        severities.append({qText(json::toText(severity)), text(title), filter_.severities.contains(severity)});
    }
    severityChips_->setRows(std::move(severities));

    QList<GroupChip> groups;
    for (auto group : availableGroups(issues_)) {
        groups.append({qText(rawValue(group)), text(titleKey(group)), qText(systemImage(group)),
                       filter_.groups.contains(group)});
    }
    groupChips_->setRows(std::move(groups));

    QList<IssueSectionRow> list;
    for (const auto& section : sections_.sections) {
        QVariantList cards;
        for (const auto& entry : section.cards) {
            cards << QVariant::fromValue<QObject*>(card(entry.issue.id));
        }
        list.append({qText(json::toText(section.severity)), text(section.titleKey).toUpper(), cards});
    }
    sectionList_->setRows(std::move(list));
}

void IssueListModel::toggleSeverity(const QString& severity)
{
    const auto value = json::fromText<AppIssueSeverity>(severity.toStdString());
    if (!value) {
        return;
    }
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
    const auto markdown = allCriticalFixesMarkdown(issues_, AppIssueLocalizedDisplay::localizedTitle);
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
    for (auto& [id, card] : cards_) {
        card->refreshTexts();
    }
    emit changed();
}

}  // namespace quorvane::issues
