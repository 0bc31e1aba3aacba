#pragma once
// The history views in the view registry (screenshot harness, view tests):
//   "history"             the history screen, Scan History section
//   "history-monitoring"  the history screen, Monitoring section
//   "history-comparison"  the comparison sheet of the two newest builds
// Each is the history of a main window, whose scan takes the fixture's
// history as a read of its history store answers it; the screen and the
// sheet are the ones the window makes, with the window's actions. Their
// fixture may hold "history" (the stored entries, newest first, in the
// history file's form), "historyRecovery" (a damaged file's report) and
// "now" (seconds since 2001-01-01T00:00:00Z: where the window's clock
// stands, the moment the 30-day window is measured from; the current time
// without; see App/MainWindowView.hpp).

#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "Quorvane/History/HistoryServices.hpp"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace quorvane::app::history {

// makeWindow makes the window whose history the views show (the shell's
// main window model).
void registerHistoryViews(ViewRegistry& registry, ViewFactory makeWindow);

// The fixture's entries; an error text when "history" is there but cannot
// be read as a list of entries.
struct FixtureHistory {
    std::vector<ScanHistoryEntry> entries;
    // "historyRecovery": {"keptEntries", "unreadableEntries", "setAsideAs",
    // "file"}: a damaged file's notice.
    std::optional<HistoryRecovery> recovery;
    QString error;
};
FixtureHistory fixtureHistory(const QJsonObject& document);

}  // namespace quorvane::app::history
