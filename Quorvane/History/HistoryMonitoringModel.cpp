#include "Quorvane/History/HistoryMonitoringModel.hpp"

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/History/HistoryDates.hpp"
#include "Quorvane/History/HistoryReports.hpp"
#include "Quorvane/Foundation/DisplayText.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

HistoryMonitoringModel::HistoryMonitoringModel(HistoryServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)),
      history_(std::make_shared<const std::vector<ScanHistoryEntry>>())
{
}

void HistoryMonitoringModel::setHistory(std::shared_ptr<const std::vector<ScanHistoryEntry>> history)
{
    history_ = history ? std::move(history) : std::make_shared<const std::vector<ScanHistoryEntry>>();
    refresh();
}

void HistoryMonitoringModel::refresh()
{
    const QDateTime now = services_.clock ? services_.clock->now() : QDateTime::currentDateTimeUtc();
    figures_ = monitoringFigures(*history_, Date::fromUnixSeconds(static_cast<double>(now.toMSecsSinceEpoch()) / 1000.0));
    emit figuresChanged();
}

QVariantList HistoryMonitoringModel::tiles() const
{
    QVariantList list;
    for (const auto& tile : metricTiles(figures_)) {
        list.append(QVariantMap{{QStringLiteral("title"), qText(tile.title)},
                                {QStringLiteral("symbol"), qText(tile.symbol)},
                                {QStringLiteral("tone"), qText(toneName(tile.tone))},
                                {QStringLiteral("value"), qText(tile.value)}});
    }
    return list;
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
    return qText(history::deltaText(figures_.delta));
}

QString HistoryMonitoringModel::deltaTone() const
{
    return qText(toneName(figures_.delta < 0 ? Tone::error : Tone::successText));
}

QVariantList HistoryMonitoringModel::movement() const
{
    const std::string locale = cardLocale(L::currentLanguageCode());
    QVariantList list;
    for (const auto& row : figures_.recentMovement) {
        const bool falling = row.delta && *row.delta < 0;
        list.append(QVariantMap{
            {QStringLiteral("name"), nameLine(displayName(*row.entry))},
            {QStringLiteral("dateText"), qText(formattedDate(row.entry->scanDate, HistoryDateStyle::short_, locale))},
            {QStringLiteral("score"), static_cast<int>(row.score)},
            {QStringLiteral("scoreTone"), qText(toneName(decisionTone(decision(*row.entry))))},
            {QStringLiteral("hasDelta"), row.delta.has_value()},
            {QStringLiteral("deltaText"), row.delta ? qText(signedDelta(*row.delta)) : QString()},
            {QStringLiteral("deltaTone"), qText(toneName(falling ? Tone::error : Tone::successText))},
        });
    }
    return list;
}

QVariantMap HistoryMonitoringModel::texts() const
{
    return {
        {QStringLiteral("title"), localizedText("Monitoring")},
        {QStringLiteral("subtitle"), localizedText("30-day score evolution")},
        {QStringLiteral("exportPDF"), localizedText("Export PDF")},
        {QStringLiteral("trendOverview"), localizedText("Trend overview")},
        {QStringLiteral("recentMovement"), localizedText("Recent movement")},
        {QStringLiteral("none"), localizedText("None")},
        {QStringLiteral("errorTitle"), localizedText("Something went wrong")},
        {QStringLiteral("ok"), localizedText("OK")},
        {QStringLiteral("max"), localizedText("Max")},
        {QStringLiteral("min"), localizedText("Min")},
    };
}

void HistoryMonitoringModel::exportPDF()
{
    // The page is built from the figures at the moment the panel closes.
    exportReportPDF(
        services_, monitoringReportBaseName, this,
        [this] {
            refresh();
            return monitoringReportPage(figures_);
        },
        [this](const QString& error) { setExportError(error); });
}

void HistoryMonitoringModel::setExportError(const QString& error)
{
    exportError_ = error;
    emit exportErrorChanged();
}

void HistoryMonitoringModel::dismissExportError()
{
    if (exportError_) {
        exportError_.reset();
        emit exportErrorChanged();
    }
}

}  // namespace quorvane::app::history
