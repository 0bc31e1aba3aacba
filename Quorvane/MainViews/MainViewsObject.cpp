#include "Quorvane/MainViews/MainViewsObject.hpp"

#include <QFontDatabase>

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/MainViews/ScanErrorClassification.hpp"
#include "Quorvane/Scan/ScanPhaseDisplay.hpp"
#include "Quorvane/MainViews/ScanningCard.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneDesignSystem/Qml/QtColor.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

std::optional<int> reportedPercent(const QVariant& progress)
{
    const QVariantMap map = progress.toMap();
    if (!map.contains(QStringLiteral("percent"))) {
        return std::nullopt;
    }
    return map.value(QStringLiteral("percent")).toInt();
}

std::optional<std::string> reportedStep(const QVariant& progress)
{
    const QVariantMap map = progress.toMap();
    if (!map.contains(QStringLiteral("percent"))) {
        return std::nullopt;
    }
    return map.value(QStringLiteral("step")).toString().toStdString();
}

std::optional<std::string> lastLogStep(const QVariantList& scanLog)
{
    if (scanLog.isEmpty()) {
        return std::nullopt;
    }
    return scanLog.last().toMap().value(QStringLiteral("step")).toString().toStdString();
}

QVariantMap toMap(const PhaseDisplay& phase)
{
    return {{QStringLiteral("symbol"), QString::fromStdString(phase.symbol)},
            {QStringLiteral("title"), QString::fromStdString(phase.title)}};
}

QString stateName(TrackerState state)
{
    switch (state) {
    case TrackerState::done: return QStringLiteral("done");
    case TrackerState::active: return QStringLiteral("active");
    case TrackerState::pending: break;
    }
    return QStringLiteral("pending");
}

QString className(ScanErrorClass kind)
{
    switch (kind) {
    case ScanErrorClass::unsupportedFileType: return QStringLiteral("unsupportedFileType");
    case ScanErrorClass::corruptedArchive: return QStringLiteral("corruptedArchive");
    case ScanErrorClass::unreadablePrivacyManifest: return QStringLiteral("unreadablePrivacyManifest");
    case ScanErrorClass::permissionDenied: return QStringLiteral("permissionDenied");
    case ScanErrorClass::fileNoLongerFound: return QStringLiteral("fileNoLongerFound");
    case ScanErrorClass::networkUnavailable: return QStringLiteral("networkUnavailable");
    case ScanErrorClass::iOSAppsOnly: return QStringLiteral("iOSAppsOnly");
    case ScanErrorClass::exportFailed: return QStringLiteral("exportFailed");
    case ScanErrorClass::generic: break;
    }
    return QStringLiteral("generic");
}

}  // namespace

QString MainViewsObject::monospaceFamily() const
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QColor MainViewsObject::indigo(bool dark) const
{
    return dark ? QColor::fromRgbF(0.369f, 0.361f, 0.902f) : QColor::fromRgbF(0.345f, 0.337f, 0.839f);
}

QVariantMap MainViewsObject::phaseDisplay(const QString& step) const
{
    return toMap(app::phaseDisplay(step.toStdString()));
}

QVariant MainViewsObject::currentPhase(const QVariant& progress, const QVariantList& scanLog) const
{
    const auto phase = app::currentPhase(reportedStep(progress), lastLogStep(scanLog));
    return phase ? QVariant(toMap(*phase)) : QVariant();
}

int MainViewsObject::displayPercent(const QVariant& progress, int simulatedPercent) const
{
    return app::displayPercent(reportedPercent(progress), simulatedPercent);
}

int MainViewsObject::advanceSimulatedProgress(int simulatedPercent) const
{
    return app::advanceSimulatedProgress(simulatedPercent);
}

int MainViewsObject::initialSimulatedPercent(bool reduceMotion) const
{
    return app::initialSimulatedPercent(reduceMotion);
}

int MainViewsObject::simulatedProgressInterval() const { return simulatedProgressIntervalMs; }

QList<ScanPhaseRow> scanPhaseRows(int percent, bool dark)
{
    QList<ScanPhaseRow> rows;
    for (std::size_t i = 0; i < trackerPhases.size(); ++i) {
        const TrackerPhase& phase = trackerPhases[i];
        const TrackerState state = trackerState(i, percent);
        const TrackerLook look = trackerLook(state, phase.symbol, dark);
        rows.append({phase.id, QString::fromStdString(L::text(phase.title)),
                     QString::fromStdString(look.symbol), stateName(state), qText(look.tint), look.fillOpacity,
                     look.semibold, look.secondaryTitle, QString::fromStdString(L::text(look.accessibilityValue))});
    }
    return rows;
}

ScanPhaseRows::ScanPhaseRows(QObject* parent) : GadgetListModel<ScanPhaseRow>(parent)
{
    setRows(scanPhaseRows(percent_, dark_));
}

void ScanPhaseRows::setPercent(int percent)
{
    if (percent != percent_) {
        percent_ = percent;
        setRows(scanPhaseRows(percent_, dark_));
        emit percentChanged();
    }
}

void ScanPhaseRows::setDark(bool dark)
{
    if (dark != dark_) {
        dark_ = dark;
        setRows(scanPhaseRows(percent_, dark_));
        emit darkChanged();
    }
}

QString MainViewsObject::elapsedText(const QDateTime& start, const QDateTime& now) const
{
    if (!start.isValid() || !now.isValid()) {
        return {};
    }
    return QString::fromStdString(app::elapsedText(static_cast<double>(start.msecsTo(now)) / 1000.0));
}

QString MainViewsObject::elapsedSecondsText(double seconds) const
{
    return QString::fromStdString(app::elapsedText(seconds));
}

QString MainViewsObject::logPercentText(int percent) const { return QString::fromStdString(app::logPercentText(percent)); }

QString MainViewsObject::engineStep(const QVariant& progress, const QVariantList& scanLog) const
{
    if (const auto step = reportedStep(progress)) {
        return QString::fromStdString(*step);
    }
    return QString::fromStdString(lastLogStep(scanLog).value_or(std::string()));
}

QString MainViewsObject::scanningAccessibilityValue(const QVariant& progress, int simulatedPercent) const
{
    return QString::fromStdString(
        app::scanningAccessibilityValue(reportedPercent(progress), reportedStep(progress), simulatedPercent));
}

QVariantMap MainViewsObject::errorCard(const QString& error) const
{
    const ScanErrorCard card = classifyScanError(error.toStdString());
    return {
        {QStringLiteral("kind"), className(card.kind)},
        {QStringLiteral("title"), QString::fromStdString(card.title)},
        {QStringLiteral("message"), QString::fromStdString(card.message)},
        {QStringLiteral("suggestion"), QString::fromStdString(card.suggestion)},
        {QStringLiteral("accessibilityLabel"), QString::fromStdString(scanErrorAccessibilityLabel(card))},
    };
}

}  // namespace quorvane::app
