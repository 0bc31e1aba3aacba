#pragma once
// The issue list: header counts, the search field and chips, the severity
// sections of issue cards, "Copy all critical fixes" and the AI hand-off
// row. It keeps only the state of its own controls and one card per issue
// id; the issues come from its creator, in the catalog's order.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <vector>

#include "Quorvane/Foundation/GadgetListModel.hpp"
#include "Quorvane/Issues/FeedbackLine.hpp"
#include "Quorvane/Issues/IssueCardModel.hpp"
#include "Quorvane/Issues/IssueListLogic.hpp"
#include "Quorvane/Issues/IssueServices.hpp"

namespace quorvane::issues {

// A severity filter chip; severity is "critical" or "warning".
struct SeverityChip {
    Q_GADGET
    Q_PROPERTY(QString severity MEMBER severity FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(bool isOn MEMBER isOn FINAL)
public:
    QString severity;
    QString title;
    bool isOn = false;
    bool operator==(const SeverityChip&) const = default;
};

// A category group's filter chip; group is the group's raw value.
struct GroupChip {
    Q_GADGET
    Q_PROPERTY(QString group MEMBER group FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(bool isOn MEMBER isOn FINAL)
public:
    QString group;
    QString title;
    QString symbol;
    bool isOn = false;
    bool operator==(const GroupChip&) const = default;
};

// A severity section: its heading and its cards (IssueCardModel objects).
struct IssueSectionRow {
    Q_GADGET
    Q_PROPERTY(QString severity MEMBER severity FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QVariantList cards MEMBER cards FINAL)
public:
    QString severity;
    QString title;
    QVariantList cards;
    bool operator==(const IssueSectionRow&) const = default;
};

class IssueListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its creator with the issues")
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    Q_PROPERTY(int criticalCount READ criticalCount NOTIFY changed FINAL)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed FINAL)
    Q_PROPERTY(bool showsSearch READ showsSearch NOTIFY changed FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed FINAL)
    // Rows of SeverityChip and of GroupChip.
    Q_PROPERTY(QAbstractListModel* severityChips READ severityChips CONSTANT FINAL)
    Q_PROPERTY(QAbstractListModel* groupChips READ groupChips CONSTANT FINAL)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY changed FINAL)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY changed FINAL)
    // Rows of IssueSectionRow.
    Q_PROPERTY(QAbstractListModel* sections READ sectionList CONSTANT FINAL)
    Q_PROPERTY(bool showsCopyAll READ showsCopyAll NOTIFY changed FINAL)
    Q_PROPERTY(bool canCopyBrief READ canCopyBrief CONSTANT FINAL)
    Q_PROPERTY(bool canSaveBrief READ canSaveBrief CONSTANT FINAL)
    Q_PROPERTY(quorvane::issues::FeedbackLine* feedback READ feedback CONSTANT FINAL)

public:
    struct BriefActions {
        std::function<void()> copy;  // empty: no "Copy brief" chip
        std::function<void()> save;  // empty: no "Save brief…" chip
    };

    IssueListModel(IssueServices services, BriefActions brief = {}, QObject* parent = nullptr);

    // New issues keep the cards of ids still present (their state stays);
    // filters that can no longer be seen are cleared.
    void setIssues(std::vector<AppIssue> issues);
    const std::vector<AppIssue>& issues() const { return issues_; }
    const IssueFilter& filter() const { return filter_; }
    // The card of an issue id, made when first shown; null when none.
    IssueCardModel* card(const std::string& id) const;
    // The ids of the cards on screen, in order.
    std::vector<std::string> displayedIDs() const;

    int count() const { return static_cast<int>(issues_.size()); }
    int criticalCount() const { return issues::criticalCount(issues_); }
    QString headerSubtitle() const;
    bool showsSearch() const { return issues_.size() >= searchThreshold; }
    QString searchText() const { return QString::fromStdString(filter_.searchText); }
    void setSearchText(const QString& text);
    GadgetListModel<SeverityChip>* severityChips() const { return severityChips_; }
    GadgetListModel<GroupChip>* groupChips() const { return groupChips_; }
    bool hasActiveFilters() const { return filter_.hasActiveFilters(); }
    bool showsEmptyState() const { return sections_.showsEmptyState; }
    GadgetListModel<IssueSectionRow>* sectionList() const { return sectionList_; }
    bool showsCopyAll() const { return criticalCount() > 0; }
    bool canCopyBrief() const { return static_cast<bool>(brief_.copy); }
    bool canSaveBrief() const { return static_cast<bool>(brief_.save); }
    FeedbackLine* feedback() const { return feedback_; }

    // "critical" or "warning".
    Q_INVOKABLE void toggleSeverity(const QString& severity);
    // A group's raw value.
    Q_INVOKABLE void toggleCategoryGroup(const QString& group);
    // Both chip sets off; the search text stays.
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void copyAllCriticalFixes();
    Q_INVOKABLE void copyBrief();
    Q_INVOKABLE void saveBrief();
    // The search command: focuses the field when it is shown.
    Q_INVOKABLE void focusSearch();
    // The interface language changed.
    Q_INVOKABLE void refreshTexts();

signals:
    void changed();
    void searchFocusRequested();

private:
    void update();
    void fillLists();

    IssueServices services_;
    BriefActions brief_;
    std::vector<AppIssue> issues_;
    IssueFilter filter_;
    IssueSections sections_;
    std::map<std::string, IssueCardModel*> cards_;
    FeedbackLine* feedback_;
    GadgetListModel<SeverityChip>* severityChips_;
    GadgetListModel<GroupChip>* groupChips_;
    GadgetListModel<IssueSectionRow>* sectionList_;
};

}  // namespace quorvane::issues
