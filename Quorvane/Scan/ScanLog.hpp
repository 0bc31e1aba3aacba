#pragma once
// The progress log of a scan as the window keeps it: one line per progress
// report (the newest 500 while the scan runs), closed by "Scan complete".

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <optional>
#include <string>
#include <vector>

#include "QuorvaneCore/Model/ScanProgress.hpp"

namespace quorvane::app {

struct ScanLogEntry {
    QUuid id;
    QDateTime timestamp;
    // The step text as the scan words it (English); the final line of a
    // finished scan carries the localized "Scan complete".
    QString step;
    int percent = 0;
    // Seconds from the scan's start to this line.
    double elapsedSeconds = 0;

    // "59s" below a minute, "1m 05s" from a minute on (seconds truncated).
    QString elapsedLabel() const;
    QVariantMap toVariant() const;
    bool operator==(const ScanLogEntry&) const = default;
};

// The elapsed-time label of a log line and of the scanning card's clock:
// the seconds truncated to a whole number (not a number or negative as 0),
// up to 59 "Ns", above that minutes and two-digit seconds ("1m 05s",
// "62m 05s").
QString elapsedLabel(double seconds);

// Lines kept while a scan runs; the closing line comes on top.
inline constexpr std::size_t scanLogLimit = 500;

// Appends line and drops the oldest lines beyond the limit.
void appendCapped(std::vector<ScanLogEntry>& log, ScanLogEntry line, std::size_t limit = scanLogLimit);

// The last progress report of a running scan, as the window shows it.
struct ScanProgressState {
    quorvane::ScanPhase phase = quorvane::ScanPhase::startingAnalysis;
    int percent = 0;
    QString step;
    // How far a long step has come (bytes unpacked, executables read).
    std::optional<quorvane::ScanStepAmount> amount;

    QVariantMap toVariant() const;
    bool operator==(const ScanProgressState&) const = default;
};

// The last percent of the scanning card's first phase (unpacking, locating
// the app, inventory); the binary scan starts at the next.
inline constexpr int unpackingPhaseLastPercent = 17;

// The percent the window shows for a report, given what it showed before:
// while an archive is unpacked, the share of its bytes unpacked so far over
// the first phase (0 to 17), so a large build does not sit at 0% for most
// of its scan; the steps after the unpacking that still belong to that
// phase ("Locating app" at 5, ...) do not move it back. From the binary
// scan on, the report's own percent.
int shownPercent(const std::optional<ScanProgressState>& shown, const quorvane::ScanProgress& report);

}  // namespace quorvane::app
