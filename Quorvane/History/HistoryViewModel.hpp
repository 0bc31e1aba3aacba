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

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace quorvane::app::history {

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
    // {symbol, tone, appName, hasDelta, deltaText, deltaTone, tiles: [{label, value, tone}]}
    Q_PROPERTY(QVariantMap overview READ overview NOTIFY historyChanged FINAL)
    Q_PROPERTY(quorvane::app::history::HistoryEntryListModel* entries READ entries CONSTANT FINAL)
    Q_PROPERTY(quorvane::app::history::HistoryMonitoringModel* monitoring READ monitoring CONSTANT FINAL)
    // The sheet's model while the sheet is shown, else null.
    Q_PROPERTY(quorvane::app::history::ComparisonSheetModel* comparison READ comparison NOTIFY comparisonChanged FINAL)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT FINAL)

public:
    HistoryViewModel(HistoryActions actions, HistoryServices services, QObject* parent = nullptr);

    // The window's list (newest first); everything is drawn again from it.
    void setHistory(std::vector<ScanHistoryEntry> history);
    const std::vector<ScanHistoryEntry>& history() const { return *history_; }

    int count() const { return static_cast<int>(history_->size()); }
    bool isEmpty() const { return history_->empty(); }
    bool hasStartScan() const { return static_cast<bool>(actions_.onStartScan); }
    QString selectedSection() const { return selectedSection_; }
    void setSelectedSection(const QString& section);
    bool showClearAlert() const { return showClearAlert_; }
    bool canCompare() const { return latestDiff_.has_value(); }
    QVariantMap overview() const { return overview_; }
    HistoryEntryListModel* entries() const { return entries_; }
    HistoryMonitoringModel* monitoring() const { return monitoring_; }
    ComparisonSheetModel* comparison() const { return comparison_; }
    QVariantMap texts() const;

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

private:
    void setShowClearAlert(bool shown);
    void feedback(const char* kind);

    HistoryActions actions_;
    HistoryServices services_;
    std::shared_ptr<const std::vector<ScanHistoryEntry>> history_;
    std::optional<HistoryDiffModel> latestDiff_;
    QVariantMap overview_;
    QString selectedSection_ = QStringLiteral("entries");
    bool showClearAlert_ = false;
    HistoryEntryListModel* entries_;
    HistoryMonitoringModel* monitoring_;
    QPointer<ComparisonSheetModel> comparison_;
};

}  // namespace quorvane::app::history
