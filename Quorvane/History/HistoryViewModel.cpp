/*
 * Keeps the state behind the history screen and passes the user's commands on to the window's
 * closures. setHistory swaps in a new read-only list, derives the latest diff, the overview, the
 * entry rows and the monitoring figures from it, and then announces the change. Selecting,
 * rescanning and clearing leave the list here untouched; it changes only through setHistory. The
 * clear alert, the comparison sheet and the recovery notice each have a field of their own, which
 * is set before its signal goes out.
 */
#include "Quorvane/History/HistoryViewModel.hpp"

#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <QTimer>

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

// history_ starts as an empty list and not as null, because count(), isEmpty() and history()
// dereference it unchecked. The monitoring model is given the member services_, since the
// parameter has been moved from by then.
HistoryViewModel::HistoryViewModel(HistoryActions actions, HistoryServices services, QObject* parent)
    : QObject(parent), actions_(std::move(actions)), services_(std::move(services)),
      history_(std::make_shared<const std::vector<ScanHistoryEntry>>()),
      overviewTiles_(new GadgetListModel<HistoryOverviewTile>(this)), entries_(new HistoryEntryListModel(this)),
      sampleChips_(new HistoryEntryChips(this)), monitoring_(new HistoryMonitoringModel(services_, this)),
      sections_(new GadgetListModel<HistorySection>(this))
{
    const HistoryTexts shown = texts();
    sections_->setRows({{QStringLiteral("entries"), shown.entriesSection},
                        {QStringLiteral("monitoring"), shown.monitoringSection}});
    sampleChips_->setRows({{QStringLiteral("scoreDelta"), QStringLiteral("+1"), QStringLiteral("arrow.up.right"),
                            QStringLiteral("successText")}});
}

void HistoryViewModel::setHistory(std::vector<ScanHistoryEntry> history)
{
    // A new list is made instead of changing the old one, so whoever still shares the old pointer
    // keeps an unchanged list.
    history_ = std::make_shared<const std::vector<ScanHistoryEntry>>(std::move(history));
    latestDiff_ = makeLatestDiffModel(*history_);
    // Reset first, so that an empty history leaves an empty card and no tiles from the list
    // before.
    overview_ = {};
    QList<HistoryOverviewTile> tiles;
    if (!history_->empty()) {
        const auto summary = latestBuildSummary(*history_, latestDiff_);
        for (const auto& tile : summary.tiles) {
            tiles.append({qText(tile.label), QString::number(tile.value), qText(toneName(tile.tone))});
        }
        overview_ = {qText(summary.symbol),
                     qText(toneName(summary.tone)),
                     nameLine(summary.appName),
                     summary.deltaText.has_value(),
                     summary.deltaText ? qText(*summary.deltaText) : QString(),
                     qText(toneName(summary.deltaTone))};
    }
    overviewTiles_->setRows(std::move(tiles));
    entries_->setEntries(*history_);
    monitoring_->setHistory(history_);
    // Emitted last: count, canCompare and overview are read again on this signal and must already
    // match the new list.
    emit historyChanged();
}

void HistoryViewModel::setSelectedSection(const QString& section)
{
    // An unknown key is ignored and the current section stays.
    if (section != QStringLiteral("entries") && section != QStringLiteral("monitoring")) {
        return;
    }
    if (section != selectedSection_) {
        selectedSection_ = section;
        // Refreshed on the switch to this section only; choosing it again while it is shown does
        // nothing.
        if (section == QStringLiteral("monitoring")) {
            monitoring_->refresh();
        }
        emit selectedSectionChanged();
    }
}

HistoryTexts HistoryViewModel::texts() const
{
    HistoryTexts texts;
    texts.title = localizedText("Scan History");
    texts.compare = localizedText("Compare");
    texts.clear = localizedText("Clear");
    texts.close = localizedText("Close");
    texts.sectionPicker = localizedText("History section");
    texts.entriesSection = localizedText("Scan History");
    texts.monitoringSection = localizedText("Monitoring");
    texts.latestBuild = localizedText("Latest build");
    texts.compareLatest = localizedText("Compare latest");
    texts.emptyTitle = localizedText("No Scan History");
    texts.emptyMessage = localizedText("Your scan history will appear here after you analyze your first app");
    texts.scanAnIPA = localizedText("Scan an IPA");
    texts.clearTitle = localizedText("Clear History");
    texts.clearMessage =
        localizedText("Are you sure you want to clear all scan history? This action cannot be undone.");
    texts.cancel = localizedText("Cancel");
    texts.viewResults = localizedText("View Results");
    texts.rescan = localizedText("Rescan");
    texts.outOf100 = localizedText("/ 100");
    return texts;
}

HistoryRecoveryNotice makeRecoveryNotice(const std::optional<HistoryRecovery>& recovery)
{
    // Without a recovery the notice is empty, and its empty title makes shown() false.
    if (!recovery) {
        return {};
    }
    HistoryRecoveryNotice notice;
    notice.title = localizedText("Some scan history could not be read");
    notice.dismiss = localizedText("Dismiss");
    // An empty setAsideAs means the file is still in its place, so the message names that file.
    // Otherwise it names the new path, and keptEntries picks the sentence: 3 says the readable
    // scans are listed, 0 says none could be read.
    if (recovery->setAsideAs.empty()) {
        notice.message = qText(L::format("The history file is damaged and could not be moved aside: %@. New scans are "
                                         "not added to the history until it is moved or removed.",
                                         {recovery->file.string()}));
    } else {
        const std::string path = recovery->setAsideAs.string();
        notice.message =
            recovery->keptEntries > 0
                ? qText(L::format("The history file was damaged. The scans that could be read are listed here; the "
                                  "file was moved to %@.",
                                  {path}))
                : qText(L::format("The history file was damaged and no scan in it could be read. The file was moved "
                                  "to %@.",
                                  {path}));
    }
    // One paragraph of plain text: no control or directional characters
    // from a path.
    notice.message = plainLine(notice.message.toStdString());
    return notice;
}

void HistoryViewModel::setRecovery(const std::optional<HistoryRecovery>& recovery)
{
    const HistoryRecoveryNotice notice = makeRecoveryNotice(recovery);
    // An equal notice sends no signal, so reporting the same recovery twice does not disturb the
    // view.
    if (notice != recoveryNotice_) {
        recoveryNotice_ = notice;
        emit recoveryNoticeChanged();
    }
}

void HistoryViewModel::dismissRecoveryNotice()
{
    if (actions_.onDismissRecovery) {
        actions_.onDismissRecovery();
    }
    // Hides the notice even without a closure. If the closure has already cleared it through
    // setRecovery, this changes nothing and sends no second signal.
    setRecovery(std::nullopt);
}

void HistoryViewModel::feedback(const char* kind)
{
    if (services_.feedback) {
        services_.feedback->perform(QString::fromLatin1(kind));
    }
}

void HistoryViewModel::compareLatest()
{
    // The comparison of the two newest entries, made afresh.
    auto model = makeLatestDiffModel(*history_);
    // Without a model nothing happens: no feedback, and a sheet already open stays.
    if (!model) {
        return;
    }
    feedback("selection");
    if (comparison_) {
        comparison_->deleteLater();
    }
    // The fresh model can be moved from, while latestDiff_ stays whole for canCompare(). Pointing
    // comparison_ at the new sheet here also means the later deletion of the old one does not
    // clear it.
    comparison_ = new ComparisonSheetModel(std::move(*model), comparisonCandidates(*history_), services_, this);
    connect(comparison_, &ComparisonSheetModel::closeRequested, this, &HistoryViewModel::closeComparison);
    emit comparisonChanged();
}

void HistoryViewModel::closeComparison()
{
    if (!comparison_) {
        return;
    }
    // The sheet's own signal may have called here: delete it later.
    comparison_->deleteLater();
    // Cleared by hand, because the pointer would turn null only when the deletion runs, and the
    // signal below must already find it null.
    comparison_ = nullptr;
    emit comparisonChanged();
}

void HistoryViewModel::setShowClearAlert(bool shown)
{
    // An unchanged value gives neither feedback nor signal, so cancelling an alert that is already
    // down is silent.
    if (shown != showClearAlert_) {
        showClearAlert_ = shown;
        feedback("warning");
        emit showClearAlertChanged();
    }
}

void HistoryViewModel::requestClear()
{
    if (!history_->empty()) {
        setShowClearAlert(true);
    }
}

void HistoryViewModel::confirmClear()
{
    // A confirmation counts only while the alert is up. A second one finds the flag false, so
    // onClear runs at most once for each alert.
    if (!showClearAlert_) {
        return;
    }
    setShowClearAlert(false);
    if (actions_.onClear) {
        actions_.onClear();
    }
}

void HistoryViewModel::cancelClear()
{
    setShowClearAlert(false);
}

void HistoryViewModel::close()
{
    feedback("selection");
    if (actions_.onClose) {
        actions_.onClose();
    }
}

void HistoryViewModel::startScan()
{
    // Checked before leaving, so that without a start closure the screen does not close either.
    if (!actions_.onStartScan) {
        return;
    }
    if (actions_.onClose) {
        actions_.onClose();
    }
    actions_.onStartScan();
}

void HistoryViewModel::selectEntry(int row)
{
    // With 3 entries, rows 0 to 2 pass; -1 and 3 are ignored, as a row from the view may no longer
    // fit the list.
    if (row < 0 || row >= count() || !actions_.onSelect) {
        return;
    }
    // A copy: the action may replace the list this entry lives in.
    const ScanHistoryEntry entry = (*history_)[static_cast<std::size_t>(row)];
    actions_.onSelect(entry);
}

void HistoryViewModel::rescanEntry(int row)
{
    if (row < 0 || row >= count() || !actions_.onRescan) {
        return;
    }
    // Copied for the same reason as in selectEntry: setHistory called from within the action can
    // free the old list while the entry is still in use.
    const ScanHistoryEntry entry = (*history_)[static_cast<std::size_t>(row)];
    actions_.onRescan(entry);
}

}  // namespace quorvane::app::history
