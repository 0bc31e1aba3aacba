#pragma once
// The monitoring tab's figures: the readiness scores of the scans of the
// last 30 days, their average, trend, maximum and minimum, and the most
// recent movements between successive scans.

#include "Quorvane/History/HistoryEntryFacts.hpp"
#include "QuorvaneCore/Model/Date.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::app::history {

// Thirty calendar days before now in the local time zone (the same wall
// clock time, so a change to or from summer time moves it by an hour).
Date monitoringWindowStart(Date now);

struct MovementRow {
    const ScanHistoryEntry* entry = nullptr;
    std::int64_t score = 0;
    // The change against the next older recent entry; none for the oldest.
    std::optional<std::int64_t> delta;
};

inline constexpr std::size_t movementRowLimit = 6;

struct MonitoringFigures {
    // The entries scanned at or after the window's start, oldest first
    // (equal dates keep their history order). They point into the history
    // the figures were made from.
    std::vector<const ScanHistoryEntry*> recentEntries;
    std::vector<std::int64_t> recentScores;
    std::int64_t latest = 0;   // the newest recent score, 0 without any
    std::int64_t average = 0;  // whole-number mean, remainder dropped
    std::int64_t delta = 0;    // newest minus oldest
    std::int64_t maximum = 0;
    std::int64_t minimum = 0;
    std::int64_t scans = 0;
    // At most six recent entries, newest first.
    std::vector<MovementRow> recentMovement;
};

MonitoringFigures monitoringFigures(const std::vector<ScanHistoryEntry>& history, Date now);

struct MetricTile {
    std::string title;
    std::string symbol;
    Tone tone;
    std::string value;
};
// Latest, Monthly average, Trend, Max, Min, Scans.
std::array<MetricTile, 6> metricTiles(const MonitoringFigures& figures);

// "Delta +4", "Delta +0", "Delta -7".
std::string deltaText(std::int64_t delta);

}  // namespace quorvane::app::history
