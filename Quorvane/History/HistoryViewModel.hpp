#pragma once
// The history screen: the stored scans newest first, the overview of the
// latest build, the section picker, the clear confirmation and the
// comparison sheet. It holds no data of its own beyond the list it is
// given; every action on the stored scans goes through the window's
// closures.

// moc cannot read the core's C++20 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "Quorvane/History/ComparisonSheetModel.hpp"
#include "Quorvane/History/HistoryEntryListModel.hpp"
#include "Quorvane/History/HistoryMonitoringModel.hpp"
#include "Quorvane/History/HistoryOverview.hpp"
#include "Quorvane/History/HistoryServices.hpp"
#endif

#include "Quorvane/Foundation/GadgetListModel.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace quorvane::app::history {

// The overview strip's latest build: its verdict symbol and tone, its name
// and the change from the build before it. Tones are colour token names.
struct HistoryOverviewCard {
    Q_GADGET
    QML_VALUE_TYPE(historyOverview)
    Q_PROPERTY(QString symbol MEMBER symbol FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(QString appName MEMBER appName FINAL)
    Q_PROPERTY(bool hasDelta MEMBER hasDelta FINAL)
    Q_PROPERTY(QString deltaText MEMBER deltaText FINAL)
    Q_PROPERTY(QString deltaTone MEMBER deltaTone FINAL)
public:
    QString symbol;
    QString tone;
    QString appName;
    bool hasDelta = false;
    QString deltaText;
    QString deltaTone;
    bool isEmpty() const { return appName.isEmpty() && symbol.isEmpty(); }
};

// One of the strip's three tiles; value is the number as shown.
struct HistoryOverviewTile {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
public:
    QString label;
    QString value;
    QString tone;
    bool operator==(const HistoryOverviewTile&) const = default;
};

// One section of the screen's picker: "entries" or "monitoring", and its title.
struct HistorySection {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
public:
    QString key;
    QString title;
    bool operator==(const HistorySection&) const = default;
};

// The history screen's fixed texts in the interface language.
struct HistoryTexts {
    Q_GADGET
    QML_VALUE_TYPE(historyTexts)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString compare MEMBER compare FINAL)
    Q_PROPERTY(QString clear MEMBER clear FINAL)
    Q_PROPERTY(QString close MEMBER close FINAL)
    Q_PROPERTY(QString sectionPicker MEMBER sectionPicker FINAL)
    Q_PROPERTY(QString entriesSection MEMBER entriesSection FINAL)
    Q_PROPERTY(QString monitoringSection MEMBER monitoringSection FINAL)
    Q_PROPERTY(QString latestBuild MEMBER latestBuild FINAL)
    Q_PROPERTY(QString compareLatest MEMBER compareLatest FINAL)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle FINAL)
    Q_PROPERTY(QString emptyMessage MEMBER emptyMessage FINAL)
    Q_PROPERTY(QString scanAnIPA MEMBER scanAnIPA FINAL)
    Q_PROPERTY(QString clearTitle MEMBER clearTitle FINAL)
    Q_PROPERTY(QString clearMessage MEMBER clearMessage FINAL)
    Q_PROPERTY(QString cancel MEMBER cancel FINAL)
    Q_PROPERTY(QString viewResults MEMBER viewResults FINAL)
    Q_PROPERTY(QString rescan MEMBER rescan FINAL)
    Q_PROPERTY(QString outOf100 MEMBER outOf100 FINAL)
public:
    QString title;
    QString compare;
    QString clear;
    QString close;
    QString sectionPicker;
    QString entriesSection;
    QString monitoringSection;
    QString latestBuild;
    QString compareLatest;
    QString emptyTitle;
    QString emptyMessage;
    QString scanAnIPA;
    QString clearTitle;
    QString clearMessage;
    QString cancel;
    QString viewResults;
    QString rescan;
    QString outOf100;
};

// The notice of a history file that could not be read whole: what became
// of it and where the file went. Not shown while title is empty.
struct HistoryRecoveryNotice {
    Q_GADGET
    QML_VALUE_TYPE(historyRecoveryNotice)
    Q_PROPERTY(bool shown READ shown FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    Q_PROPERTY(QString dismiss MEMBER dismiss FINAL)
public:
    QString title;
    QString message;
    QString dismiss;
    bool shown() const { return !title.isEmpty(); }
    bool operator==(const HistoryRecoveryNotice&) const = default;
};

// The notice's texts in the interface language; none without a recovery.
// The folder's path is shown as it is, without control or directional
// characters.
HistoryRecoveryNotice makeRecoveryNotice(const std::optional<HistoryRecovery>& recovery);

class HistoryViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the main window or the view registry")
    Q_PROPERTY(int count READ count NOTIFY historyChanged FINAL)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY historyChanged FINAL)
    Q_PROPERTY(bool hasStartScan READ hasStartScan CONSTANT FINAL)
    // "entries" or "monitoring".
    Q_PROPERTY(QString selectedSection READ selectedSection WRITE setSelectedSection NOTIFY selectedSectionChanged FINAL)
    Q_PROPERTY(bool showClearAlert READ showClearAlert NOTIFY showClearAlertChanged FINAL)
    // The two newest entries both keep a result.
    Q_PROPERTY(bool canCompare READ canCompare NOTIFY historyChanged FINAL)
    // Empty without history.
    Q_PROPERTY(quorvane::app::history::HistoryOverviewCard overview READ overview NOTIFY historyChanged FINAL)
    // Rows of HistoryOverviewTile.
    Q_PROPERTY(QAbstractListModel* overviewTiles READ overviewTiles CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::history::HistoryEntryListModel* entries READ entries CONSTANT FINAL)
    // Rows of HistoryEntryChip: one chip, for the card that sizes every card.
    Q_PROPERTY(quorvane::app::RecordListModel* sampleChips READ sampleChips CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::history::HistoryMonitoringModel* monitoring READ monitoring CONSTANT FINAL)
    // The sheet's model while the sheet is shown, else null.
    Q_PROPERTY(quorvane::app::history::ComparisonSheetModel* comparison READ comparison NOTIFY comparisonChanged FINAL)
    Q_PROPERTY(quorvane::app::history::HistoryTexts texts READ texts CONSTANT FINAL)
    // Rows of HistorySection, in the picker's order.
    Q_PROPERTY(quorvane::app::RecordListModel* sections READ sections CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::history::HistoryRecoveryNotice recoveryNotice READ recoveryNotice NOTIFY
                   recoveryNoticeChanged FINAL)

public:
    HistoryViewModel(HistoryActions actions, HistoryServices services, QObject* parent = nullptr);

    // The window's list (newest first); everything is drawn again from it.
    void setHistory(std::vector<ScanHistoryEntry> history);
    const std::vector<ScanHistoryEntry>& history() const { return *history_; }
    // The window's damaged-history report, or none.
    void setRecovery(const std::optional<HistoryRecovery>& recovery);
    HistoryRecoveryNotice recoveryNotice() const { return recoveryNotice_; }
    // The notice's "Dismiss".
    Q_INVOKABLE void dismissRecoveryNotice();

    int count() const { return static_cast<int>(history_->size()); }
    bool isEmpty() const { return history_->empty(); }
    bool hasStartScan() const { return static_cast<bool>(actions_.onStartScan); }
    QString selectedSection() const { return selectedSection_; }
    void setSelectedSection(const QString& section);
    bool showClearAlert() const { return showClearAlert_; }
    bool canCompare() const { return latestDiff_.has_value(); }
    HistoryOverviewCard overview() const { return overview_; }
    GadgetListModel<HistoryOverviewTile>* overviewTiles() const { return overviewTiles_; }
    HistoryEntryListModel* entries() const { return entries_; }
    HistoryEntryChips* sampleChips() const { return sampleChips_; }
    HistoryMonitoringModel* monitoring() const { return monitoring_; }
    ComparisonSheetModel* comparison() const { return comparison_; }
    HistoryTexts texts() const;
    GadgetListModel<HistorySection>* sections() const { return sections_; }

    // "Compare" and "Compare latest": the sheet on the two newest builds.
    Q_INVOKABLE void compareLatest();
    Q_INVOKABLE void closeComparison();
    // "Clear", then the alert's "Clear" or "Cancel" (or any dismissal).
    Q_INVOKABLE void requestClear();
    Q_INVOKABLE void confirmClear();
    Q_INVOKABLE void cancelClear();
    Q_INVOKABLE void close();
    // The empty state's "Scan an IPA": leave, then start a scan.
    Q_INVOKABLE void startScan();
    // A card's tap or "View Results", and its "Rescan".
    Q_INVOKABLE void selectEntry(int row);
    Q_INVOKABLE void rescanEntry(int row);

signals:
    void historyChanged();
    void selectedSectionChanged();
    void showClearAlertChanged();
    void comparisonChanged();
    void recoveryNoticeChanged();

private:
    void setShowClearAlert(bool shown);
    void feedback(const char* kind);

    HistoryActions actions_;
    HistoryServices services_;
    std::shared_ptr<const std::vector<ScanHistoryEntry>> history_;
    std::optional<HistoryDiffModel> latestDiff_;
    HistoryOverviewCard overview_;
    GadgetListModel<HistoryOverviewTile>* overviewTiles_;
    QString selectedSection_ = QStringLiteral("entries");
    bool showClearAlert_ = false;
    HistoryEntryListModel* entries_;
    HistoryEntryChips* sampleChips_;
    HistoryMonitoringModel* monitoring_;
    QPointer<ComparisonSheetModel> comparison_;
    HistoryRecoveryNotice recoveryNotice_;
    GadgetListModel<HistorySection>* sections_;
};

}  // namespace quorvane::app::history
