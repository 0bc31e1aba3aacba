#pragma once
// The issue list: header counts, the search field and chips, the severity
// sections of issue cards, "Copy all critical fixes" and the AI hand-off
// row. It keeps only the state of its own controls and one card per issue
// id; the issues come from its creator, in the catalog's order.

#include <QObject>
#include <QString>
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

// A severity filter chip; severity is "critical" or "warning", tone the
// theme colour it is drawn in.
struct SeverityChip {
    Q_GADGET
    Q_PROPERTY(QString severity MEMBER severity FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(bool isOn MEMBER isOn FINAL)
public:
    QString severity;
    QString title;
    QString tone;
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

// A card of a severity section.
struct IssueCardRow {
    Q_GADGET
    Q_PROPERTY(quorvane::issues::IssueCardModel* card MEMBER card FINAL)
public:
    IssueCardModel* card = nullptr;
    bool operator==(const IssueCardRow&) const = default;
};

// A severity section: its heading, the theme colour it is drawn in and its
// cards (rows of IssueCardRow; each severity keeps its own list).
struct IssueSectionRow {
    Q_GADGET
    Q_PROPERTY(QString severity MEMBER severity FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(quorvane::app::RecordListModel* cards MEMBER cards FINAL)
public:
    QString severity;
    QString title;
    QString tone;
    app::RecordListModel* cards = nullptr;
    bool operator==(const IssueSectionRow&) const = default;
};

class IssueListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its creator with the issues")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(int criticalCount READ criticalCount NOTIFY criticalCountChanged FINAL)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY headerSubtitleChanged FINAL)
    Q_PROPERTY(bool showsSearch READ showsSearch NOTIFY showsSearchChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    // Rows of SeverityChip and of GroupChip.
    Q_PROPERTY(QAbstractListModel* severityChips READ severityChips CONSTANT FINAL)
    Q_PROPERTY(QAbstractListModel* groupChips READ groupChips CONSTANT FINAL)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY hasActiveFiltersChanged FINAL)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY showsEmptyStateChanged FINAL)
    // Rows of IssueSectionRow.
    Q_PROPERTY(QAbstractListModel* sections READ sectionList CONSTANT FINAL)
    Q_PROPERTY(bool showsCopyAll READ showsCopyAll NOTIFY showsCopyAllChanged FINAL)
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
    void countChanged();
    void criticalCountChanged();
    void headerSubtitleChanged();
    void showsSearchChanged();
    void searchTextChanged();
    void hasActiveFiltersChanged();
    void showsEmptyStateChanged();
    void showsCopyAllChanged();
    void searchFocusRequested();

private:
    // The values of the properties as last announced.
    struct Shown {
        int count = 0;
        int criticalCount = 0;
        QString headerSubtitle;
        bool showsSearch = false;
        QString searchText;
        bool hasActiveFilters = false;
        bool showsEmptyState = false;
        bool showsCopyAll = false;
    };

    void update();
    void fillLists();
    // Announces the properties whose values changed since last time.
    void publish();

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
    std::map<AppIssueSeverity, app::Rows<IssueCardRow>*> sectionCards_;
    Shown shown_;
};

}  // namespace quorvane::issues
