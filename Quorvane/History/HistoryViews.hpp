#pragma once
// The history views in the view registry (screenshot harness, view tests):
//   "history"             the history screen, Scan History section
//   "history-monitoring"  the history screen, Monitoring section
//   "history-comparison"  the comparison sheet of the two newest builds
// Their fixture may hold "history" (the stored entries, newest first, in
// the history file's form) and "now" (seconds since 2001-01-01T00:00:00Z,
// the moment the 30-day window is measured from; the current time without).

#include "Quorvane/History/HistoryServices.hpp"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace quorvane::app {
class ViewRegistry;
}

namespace quorvane::app::history {

void registerHistoryViews(ViewRegistry& registry);

// The fixture's entries; an error text when "history" is there but cannot
// be read as a list of entries.
struct FixtureHistory {
    std::vector<ScanHistoryEntry> entries;
    std::optional<Date> now;
    // "historyRecovery": {"keptEntries", "unreadableEntries", "setAsideAs",
    // "file"}: a damaged file's notice.
    std::optional<HistoryRecovery> recovery;
    QString error;
};
FixtureHistory fixtureHistory(const QJsonObject& document);

}  // namespace quorvane::app::history
