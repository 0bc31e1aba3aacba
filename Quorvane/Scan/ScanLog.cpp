/*
 * Turns scan progress into what the window displays: capped log lines, elapsed-time labels, a
 * percent that holds steady through the first phase, and variant maps of both. A report passes
 * through shownPercent together with the state shown before it, so that state has to be kept from
 * one report to the next. The functions hold no state of their own; the log and the last progress
 * belong to the caller.
 */
#include "Quorvane/Scan/ScanLog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorvane::app {

QString elapsedLabel(double seconds)
{
    // A span that is not a number or runs backwards reads 0; a huge one is
    // held to 1e15 seconds, well inside a long long.
    const double bounded = std::isfinite(seconds) ? std::clamp(std::trunc(seconds), 0.0, 1e15) : 0.0;
    const auto whole = static_cast<qlonglong>(bounded);
    // The fraction is already cut off, so 59.9 reads "59s" and 60 reads "1m 00s".
    if (whole <= 59) {
        return QStringLiteral("%1s").arg(whole);
    }
    // Minutes are not carried into hours, and the seconds are padded to two digits.
    return QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// The app:: qualifier is needed: inside the struct the bare name finds this member, which takes no
// argument, and hides the free function.
QString ScanLogEntry::elapsedLabel() const { return app::elapsedLabel(elapsedSeconds); }

QVariantMap ScanLogEntry::toVariant() const
{
    // The label is worked out from elapsedSeconds on each call, so the two values in the map
    // cannot disagree.
    return {
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("timestamp"), timestamp},
        {QStringLiteral("step"), step},
        {QStringLiteral("percent"), percent},
        {QStringLiteral("elapsedSeconds"), elapsedSeconds},
        {QStringLiteral("elapsedLabel"), elapsedLabel()},
    };
}

void appendCapped(std::vector<ScanLogEntry>& log, ScanLogEntry line, std::size_t limit)
{
    log.push_back(std::move(line));
    // The line is added before trimming, so with a limit of 500 the 501st line pushes out the
    // first. The size check also keeps the unsigned subtraction below from wrapping around.
    if (log.size() > limit) {
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() - limit));
    }
}

namespace {
QString phaseName(quorvane::ScanPhase phase)
{
    // There is no default case, so a compiler with switch warnings on can point out a phase added
    // without a name. A value outside the enumeration gives an empty string.
    switch (phase) {
    case quorvane::ScanPhase::extractingArchive: return QStringLiteral("extractingArchive");
    case quorvane::ScanPhase::locatingApp: return QStringLiteral("locatingApp");
    case quorvane::ScanPhase::startingAnalysis: return QStringLiteral("startingAnalysis");
    case quorvane::ScanPhase::inventory: return QStringLiteral("inventory");
    case quorvane::ScanPhase::binaryScan: return QStringLiteral("binaryScan");
    case quorvane::ScanPhase::sensitiveAPIScan: return QStringLiteral("sensitiveAPIScan");
    case quorvane::ScanPhase::privacyManifestChecks: return QStringLiteral("privacyManifestChecks");
    case quorvane::ScanPhase::appStoreReadiness: return QStringLiteral("appStoreReadiness");
    case quorvane::ScanPhase::readinessExtras: return QStringLiteral("readinessExtras");
    case quorvane::ScanPhase::plistAndSizeChecks: return QStringLiteral("plistAndSizeChecks");
    case quorvane::ScanPhase::binaryMetadata: return QStringLiteral("binaryMetadata");
    case quorvane::ScanPhase::iconValidation: return QStringLiteral("iconValidation");
    case quorvane::ScanPhase::policyValidation: return QStringLiteral("policyValidation");
    case quorvane::ScanPhase::reviewExtras: return QStringLiteral("reviewExtras");
    case quorvane::ScanPhase::networkReviewSignals: return QStringLiteral("networkReviewSignals");
    case quorvane::ScanPhase::binaryReviewSignals: return QStringLiteral("binaryReviewSignals");
    case quorvane::ScanPhase::privacyReviewSignals: return QStringLiteral("privacyReviewSignals");
    case quorvane::ScanPhase::trackingCoherence: return QStringLiteral("trackingCoherence");
    case quorvane::ScanPhase::readinessSummary: return QStringLiteral("readinessSummary");
    case quorvane::ScanPhase::riskCalculation: return QStringLiteral("riskCalculation");
    case quorvane::ScanPhase::done: return QStringLiteral("done");
    case quorvane::ScanPhase::appInfo: return QStringLiteral("appInfo");
    case quorvane::ScanPhase::finalizing: return QStringLiteral("finalizing");
    }
    return {};
}
}  // namespace

int shownPercent(const std::optional<ScanProgressState>& shown, const quorvane::ScanProgress& report)
{
    int percent = report.percent;
    // A total of 0 would divide by zero, so such a report keeps its own percent.
    if (report.phase == quorvane::ScanPhase::extractingArchive && report.amount && report.amount->total > 0) {
        // A done count above the total is held to the total, which keeps the share at 17 or below.
        const auto done = std::min(report.amount->done, report.amount->total);
        // Whole-number division rounds down: 300 of 1000 bytes gives 300 * 17 / 1000 = 5, and all
        // 1000 give 17.
        percent = static_cast<int>(done * static_cast<std::uint64_t>(unpackingPhaseLastPercent) / report.amount->total);
    }
    // The percent is held only when both the old and the new value lie in the first phase. After
    // 17 from unpacking, a report of 5 still shows 17; once 40 has been shown, or when 40 is
    // reported, the new value passes unchanged.
    if (percent <= unpackingPhaseLastPercent && shown && shown->percent <= unpackingPhaseLastPercent) {
        percent = std::max(percent, shown->percent);
    }
    return percent;
}

QVariantMap ScanProgressState::toVariant() const
{
    QVariantMap map{
        {QStringLiteral("phase"), phaseName(phase)},
        {QStringLiteral("percent"), percent},
        {QStringLiteral("step"), step},
        {QStringLiteral("hasAmount"), amount.has_value()},
    };
    // Both counts are left out when there is no amount, so a reader checks hasAmount first. As
    // doubles they are exact up to 2^53.
    if (amount) {
        map.insert(QStringLiteral("done"), static_cast<double>(amount->done));
        map.insert(QStringLiteral("total"), static_cast<double>(amount->total));
    }
    return map;
}

}  // namespace quorvane::app
