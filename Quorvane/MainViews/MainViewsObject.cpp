/*
 * Converts the loose values QML passes (a null or { percent, step } report, a list of log lines)
 * into the std types that the scan and error rules take, and wraps the answers in Qt records. The
 * helpers at the top unpack a report or a log; the MainViews methods hand the results to free
 * functions that hold the actual rules. The two row models keep state of their own: a setter
 * ignores an unchanged value, otherwise stores it, rebuilds the rows and only then signals the
 * change.
 */
#include "Quorvane/MainViews/MainViewsObject.hpp"

#include <QFontDatabase>

#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/MainViews/ScanErrorClassification.hpp"
#include "Quorvane/Scan/ScanLog.hpp"
#include "Quorvane/Scan/ScanPhaseDisplay.hpp"
#include "Quorvane/MainViews/ScanningCard.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneDesignSystem/Qml/QtColor.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

// A null report converts to an empty map and so gives no value, which stays distinct from a report
// at 0 percent.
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
    // The test is on percent, not step, so that this and reportedPercent agree on whether there is
    // a report. A report without a step gives an empty string, not nullopt, and so still wins over
    // the log in engineStep.
    if (!map.contains(QStringLiteral("percent"))) {
        return std::nullopt;
    }
    return map.value(QStringLiteral("step")).toString().toStdString();
}

// Lines are appended oldest first, so the last one holds the newest step.
std::optional<std::string> lastLogStep(const QVariant& scanLog)
{
    const QVariantList lines = scanLog.toList();
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    return lines.last().toMap().value(QStringLiteral("step")).toString().toStdString();
}

ScanPhaseValues shownPhase(const PhaseDisplay& phase)
{
    return {true, QString::fromStdString(phase.symbol), QString::fromStdString(phase.title)};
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

// These strings reach QML as the card's kind. A class without a case of its own here would be
// reported as generic.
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
    // In 8-bit channels this is about 94, 92, 230 for dark and 88, 86, 214 for light.
    return dark ? QColor::fromRgbF(0.369f, 0.361f, 0.902f) : QColor::fromRgbF(0.345f, 0.337f, 0.839f);
}

ScanPhaseValues MainViewsObject::phaseDisplay(const QString& step) const
{
    // The app:: qualifier is needed, since the member of the same name hides the free function.
    return shownPhase(app::phaseDisplay(step.toStdString()));
}

ScanPhaseValues MainViewsObject::currentPhase(const QVariant& progress, const QVariant& scanLog) const
{
    const auto phase = app::currentPhase(reportedStep(progress), lastLogStep(scanLog));
    // A default record has shown set to false, which marks that there is no phase.
    return phase ? shownPhase(*phase) : ScanPhaseValues();
}

QList<ScanLogRow> scanLogRows(const QVariantList& scanLog)
{
    QList<ScanLogRow> rows;
    rows.reserve(scanLog.size());
    for (const QVariant& line : scanLog) {
        const QVariantMap map = line.toMap();
        const QString step = map.value(QStringLiteral("step")).toString();
        const int percent = map.value(QStringLiteral("percent")).toInt();
        // The values follow the declaration order of ScanLogRow. Absent keys give empty texts and
        // 0. The elapsed label is taken as handed over, while the percent text and phase title are
        // worked out here.
        rows.append({map.value(QStringLiteral("id")).toString(), step, percent,
                     QString::fromStdString(app::logPercentText(percent)),
                     map.value(QStringLiteral("elapsedLabel")).toString(),
                     QString::fromStdString(app::phaseDisplay(step.toStdString()).title)});
    }
    return rows;
}

void ScanLogRows::setSource(const QVariantList& source)
{
    if (source == source_) {
        return;
    }
    // The source is stored first because the rebuild reads it, and rows_ is replaced inside
    // resetWith because rowTotal and rowAt read it directly.
    source_ = source;
    resetWith([&] { rows_ = scanLogRows(source_); });
    emit sourceChanged();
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
        // The index, not phase.id, sets the phase against the percentage, so the order of
        // trackerPhases matters.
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
    // Filled here because the setters skip an unchanged value: setting 0 percent and the light
    // scheme would otherwise leave the list empty.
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
    // Dividing by a double keeps the fraction, so 1500 ms is passed on as 1.5. A now before start
    // gives a negative value.
    return app::elapsedLabel(static_cast<double>(start.msecsTo(now)) / 1000.0);
}

QString MainViewsObject::logPercentText(int percent) const { return QString::fromStdString(app::logPercentText(percent)); }

QString MainViewsObject::engineStep(const QVariant& progress, const QVariant& scanLog) const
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

ScanErrorCardValues MainViewsObject::errorCard(const QString& error) const
{
    const ScanErrorCard card = classifyScanError(error.toStdString());
    return {className(card.kind), QString::fromStdString(card.title), QString::fromStdString(card.message),
            QString::fromStdString(card.suggestion), QString::fromStdString(scanErrorAccessibilityLabel(card))};
}

}  // namespace quorvane::app
