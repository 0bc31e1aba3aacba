/*
 * Turns the shared history into the monitoring figures and keeps what the tab shows in step with
 * them. New history, an explicit refresh and an export all go through refresh, which replaces
 * figures_, refills the two row lists and then signals. The chart and delta getters hold nothing
 * of their own: they read figures_ on demand. A failed export is kept apart as an optional message
 * until it is dismissed.
 */
#include "Quorvane/History/HistoryMonitoringModel.hpp"

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/History/HistoryDates.hpp"
#include "Quorvane/History/HistoryReports.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

// Starts with an empty history rather than a null pointer, since refresh dereferences history_
// without a check.
HistoryMonitoringModel::HistoryMonitoringModel(HistoryServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)),
      history_(std::make_shared<const std::vector<ScanHistoryEntry>>()),
      tiles_(new GadgetListModel<MonitoringTile>(this)), movement_(new GadgetListModel<MonitoringMovement>(this))
{
}

void HistoryMonitoringModel::setHistory(std::shared_ptr<const std::vector<ScanHistoryEntry>> history)
{
    // A null history is replaced by an empty one, which keeps history_ non-null.
    history_ = history ? std::move(history) : std::make_shared<const std::vector<ScanHistoryEntry>>();
    refresh();
}

void HistoryMonitoringModel::refresh()
{
    // Falls back to the system time when the services carry no clock. Dividing by 1000.0 below
    // keeps the fraction: 1500 ms becomes 1.5 s.
    const QDateTime now = services_.clock ? services_.clock->now() : QDateTime::currentDateTimeUtc();
    figures_ = monitoringFigures(*history_, Date::fromUnixSeconds(static_cast<double>(now.toMSecsSinceEpoch()) / 1000.0));
    QList<MonitoringTile> tiles;
    for (const auto& tile : metricTiles(figures_)) {
        tiles.append({qText(tile.title), qText(tile.symbol), qText(toneName(tile.tone)), qText(tile.value)});
    }
    tiles_->setRows(std::move(tiles));
    QList<MonitoringMovement> movement;
    for (const auto& row : figures_.recentMovement) {
        // A missing delta counts as not falling, so that row gets an empty text and the success
        // tone; hasDelta is what tells it from a real change.
        const bool falling = row.delta && *row.delta < 0;
        movement.append({nameLine(displayName(*row.entry)),
                         qText(formattedDate(row.entry->scanDate, HistoryDateStyle::short_)),
                         static_cast<int>(row.score),
                         qText(toneName(decisionTone(decision(*row.entry)))),
                         row.delta.has_value(),
                         row.delta ? qText(signedDelta(*row.delta)) : QString(),
                         qText(toneName(falling ? Tone::error : Tone::successText))});
    }
    movement_->setRows(std::move(movement));
    // Emitted last, so that whoever rereads the properties finds the figures and both lists
    // already new.
    emit figuresChanged();
}

QVariantList HistoryMonitoringModel::chartValues() const
{
    QVariantList list;
    for (const auto score : figures_.recentScores) {
        list.append(static_cast<int>(score));
    }
    return list;
}

QString HistoryMonitoringModel::deltaText() const
{
    // The qualifier is needed: inside the class, the plain name would find this method instead of
    // the free function.
    return qText(history::deltaText(figures_.delta));
}

QString HistoryMonitoringModel::deltaTone() const
{
    return qText(toneName(figures_.delta < 0 ? Tone::error : Tone::successText));
}

MonitoringTexts HistoryMonitoringModel::texts() const
{
    // Filled by position, and every field is a QString, so the order must match the declaration in
    // MonitoringTexts; two swapped entries would still compile.
    return {localizedText("Monitoring"),     localizedText("30-day score evolution"),
            localizedText("Export PDF"),     localizedText("Trend overview"),
            localizedText("Recent movement"), localizedText("None"),
            localizedText("Something went wrong"), localizedText("OK"),
            localizedText("Max"),            localizedText("Min")};
}

void HistoryMonitoringModel::exportPDF()
{
    // The page is built from the figures at the moment the panel closes.
    exportReportPDF(
        services_, monitoringReportBaseName, this,
        [this] {
            // Also updates the tab, so the screen and the page are made from the same figures.
            refresh();
            return monitoringReportPage(figures_);
        },
        [this](const QString& error) { setExportError(error); });
}

void HistoryMonitoringModel::setExportError(const QString& error)
{
    // Once set, even an empty message counts as an error, because hasExportError tests the
    // optional and not the text.
    exportError_ = error;
    emit exportErrorChanged();
}

void HistoryMonitoringModel::dismissExportError()
{
    // Signals only if there was an error, so a second dismissal does nothing.
    if (exportError_) {
        exportError_.reset();
        emit exportErrorChanged();
    }
}

}  // namespace quorvane::app::history
