#pragma once
// The sidebar's recent scans: the first eight entries of the in-memory
// history, each with its name, decision, score and age, and whether the way
// into the full history screen is offered (nine entries or more).

#include <QString>
#include <string_view>
#include <vector>

#include "QuorvaneCore/Model/AppStoreDecision.hpp"
#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"

namespace quorvane::app {

inline constexpr std::size_t sidebarHistoryLimit = 8;

struct HistoryRow {
    QString id;
    // The bundle name, else the file name.
    QString name;
    quorvane::AppStoreDecision decision = quorvane::AppStoreDecision::ready;
    std::int64_t score = 0;
    // Seconds since 1970.
    double scanDate = 0;
};

// From the stored result's verdict when there is one; else from the risk
// level ("HIGH" blocked, "MEDIUM" risky, anything else ready; letter case
// ignored).
quorvane::AppStoreDecision historyDecision(const quorvane::ScanHistoryEntry& entry);
// The stored result's verdict score, else the compliance score of the risk score.
std::int64_t historyScore(const quorvane::ScanHistoryEntry& entry);
QString historyName(const quorvane::ScanHistoryEntry& entry);

struct SidebarHistory {
    std::vector<HistoryRow> rows;
    bool showsOpenHistory = false;
};
SidebarHistory sidebarHistory(const std::vector<quorvane::ScanHistoryEntry>& history);

// "now", "5 minutes ago", "il y a 2 heures": the time since a scan in the
// interface language (en, fr or es), counted in the largest whole unit.
QString relativeAge(double secondsAgo, std::string_view language);

}  // namespace quorvane::app
