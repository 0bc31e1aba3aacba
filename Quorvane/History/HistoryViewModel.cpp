#include "Quorvane/History/HistoryViewModel.hpp"

#include "Quorvane/Platform/DisplayText.hpp"
#include "Quorvane/Platform/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <QTimer>

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

namespace {
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
QString text(std::string_view key)
{
    return qs(L::text(key));
}
}  // namespace

HistoryViewModel::HistoryViewModel(HistoryActions actions, HistoryServices services, QObject* parent)
    : QObject(parent), actions_(std::move(actions)), services_(std::move(services)),
      history_(std::make_shared<const std::vector<ScanHistoryEntry>>()),
      entries_(new HistoryEntryListModel(this)), monitoring_(new HistoryMonitoringModel(services_, this))
{
}

void HistoryViewModel::setHistory(std::vector<ScanHistoryEntry> history)
{
    history_ = std::make_shared<const std::vector<ScanHistoryEntry>>(std::move(history));
    latestDiff_ = makeLatestDiffModel(*history_);
    overview_.clear();
    if (!history_->empty()) {
        const auto summary = latestBuildSummary(*history_, latestDiff_);
        QVariantList tiles;
        for (const auto& tile : summary.tiles) {
            tiles.append(QVariantMap{{QStringLiteral("label"), qs(tile.label)},
                                     {QStringLiteral("value"), static_cast<qlonglong>(tile.value)},
                                     {QStringLiteral("tone"), qs(toneName(tile.tone))}});
        }
        overview_ = {
            {QStringLiteral("symbol"), qs(summary.symbol)},
            {QStringLiteral("tone"), qs(toneName(summary.tone))},
            {QStringLiteral("appName"), nameLine(summary.appName)},
            {QStringLiteral("hasDelta"), summary.deltaText.has_value()},
            {QStringLiteral("deltaText"), summary.deltaText ? qs(*summary.deltaText) : QString()},
            {QStringLiteral("deltaTone"), qs(toneName(summary.deltaTone))},
            {QStringLiteral("tiles"), tiles},
        };
    }
    entries_->setEntries(*history_);
    monitoring_->setHistory(history_);
    emit historyChanged();
}

void HistoryViewModel::setSelectedSection(const QString& section)
{
    if (section != QStringLiteral("entries") && section != QStringLiteral("monitoring")) {
        return;
    }
    if (section != selectedSection_) {
        selectedSection_ = section;
        if (section == QStringLiteral("monitoring")) {
            monitoring_->refresh();
        }
        emit selectedSectionChanged();
    }
}

QVariantMap HistoryViewModel::texts() const
{
    return {
        {QStringLiteral("title"), text("Scan History")},
        {QStringLiteral("compare"), text("Compare")},
        {QStringLiteral("clear"), text("Clear")},
        {QStringLiteral("close"), text("Close")},
        {QStringLiteral("sectionPicker"), text("History section")},
        {QStringLiteral("entriesSection"), text("Scan History")},
        {QStringLiteral("monitoringSection"), text("Monitoring")},
        {QStringLiteral("latestBuild"), text("Latest build")},
        {QStringLiteral("compareLatest"), text("Compare latest")},
        {QStringLiteral("emptyTitle"), text("No Scan History")},
        {QStringLiteral("emptyMessage"), text("Your scan history will appear here after you analyze your first app")},
        {QStringLiteral("scanAnIPA"), text("Scan an IPA")},
        {QStringLiteral("clearTitle"), text("Clear History")},
        {QStringLiteral("clearMessage"),
         text("Are you sure you want to clear all scan history? This action cannot be undone.")},
        {QStringLiteral("cancel"), text("Cancel")},
        {QStringLiteral("viewResults"), text("View Results")},
        {QStringLiteral("rescan"), text("Rescan")},
        {QStringLiteral("outOf100"), text("/ 100")},
    };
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
    if (!model) {
        return;
    }
    feedback("selection");
    if (comparison_) {
        comparison_->deleteLater();
    }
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
    comparison_ = nullptr;
    emit comparisonChanged();
}

void HistoryViewModel::setShowClearAlert(bool shown)
{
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
    const ScanHistoryEntry entry = (*history_)[static_cast<std::size_t>(row)];
    actions_.onRescan(entry);
}

}  // namespace quorvane::app::history
