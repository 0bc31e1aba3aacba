/*
 * Turns stored scan entries into what a recent-scans list shows. Decision and score both prefer
 * the stored result and otherwise fall back on the entry's own risk fields, so the two share a
 * source. Rows keep the order of the history passed in and carry the scan time, since an age
 * depends on the moment of display; relativeAge words it then.
 */
#include "Quorvane/App/HistoryRows.hpp"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Quorvane/Foundation/DisplayText.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

namespace quorvane::app {

quorvane::AppStoreDecision historyDecision(const quorvane::ScanHistoryEntry& entry)
{
    if (entry.scanResult) {
        return quorvane::effectiveVerdict(*entry.scanResult).decision;
    }
    const QString level = QString::fromStdString(entry.riskLevel).toUpper();
    if (level == QLatin1String("HIGH")) {
        return quorvane::AppStoreDecision::blocked;
    }
    if (level == QLatin1String("MEDIUM")) {
        return quorvane::AppStoreDecision::risky;
    }
    return quorvane::AppStoreDecision::ready;
}

std::int64_t historyScore(const quorvane::ScanHistoryEntry& entry)
{
    if (entry.scanResult) {
        return quorvane::effectiveVerdictScore(*entry.scanResult);
    }
    return quorvane::ScanResult::complianceScore(entry.riskScore);
}

QString historyName(const quorvane::ScanHistoryEntry& entry)
{
    // Only presence is tested, so a bundle name that is present but empty still wins over the file
    // name.
    if (entry.appInfo.bundleName) {
        return nameLine(*entry.appInfo.bundleName);
    }
    return nameLine(entry.fileName);
}

SidebarHistory sidebarHistory(const std::vector<quorvane::ScanHistoryEntry>& history)
{
    SidebarHistory sidebar;
    const std::size_t count = std::min(history.size(), sidebarHistoryLimit);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& entry = history[i];
        sidebar.rows.push_back({QString::fromStdString(entry.id), historyName(entry), historyDecision(entry),
                                historyScore(entry), entry.scanDate.unixSeconds()});
    }
    sidebar.showsOpenHistory = history.size() > sidebarHistoryLimit;
    return sidebar;
}

QString relativeAge(double secondsAgo, std::string_view language)
{
    UErrorCode status = U_ZERO_ERROR;
    // A string_view need not end in a null byte, so the code is copied before c_str().
    const icu::Locale locale(std::string(language).c_str());
    icu::RelativeDateTimeFormatter formatter(locale, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // A scan date ahead of the clock counts as now.
    const double seconds = std::max(0.0, secondsAgo);
    icu::UnicodeString text;
    if (seconds < 1) {
        formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, text, status);
    } else {
        struct Unit {
            double seconds;
            URelativeDateTimeUnit unit;
        };
        // Largest first, as the first fit wins: 7200 seconds gives 2 hours, 364 days gives 12
        // months.
        static constexpr Unit units[] = {
            {365 * 86400.0, UDAT_REL_UNIT_YEAR}, {30 * 86400.0, UDAT_REL_UNIT_MONTH},
            {7 * 86400.0, UDAT_REL_UNIT_WEEK},   {86400.0, UDAT_REL_UNIT_DAY},
            {3600.0, UDAT_REL_UNIT_HOUR},        {60.0, UDAT_REL_UNIT_MINUTE},
        };
        double amount = std::floor(seconds);
        URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
        for (const Unit& candidate : units) {
            if (seconds >= candidate.seconds) {
                amount = std::floor(seconds / candidate.seconds);
                unit = candidate.unit;
                break;
            }
        }
        // A negative amount means the past, and the numeric form gives "1 day ago" rather than
        // "yesterday".
        formatter.formatNumeric(-amount, unit, text, status);
    }
    if (U_FAILURE(status)) {
        return {};
    }
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

}  // namespace quorvane::app
