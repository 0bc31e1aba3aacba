#pragma once
// Where the time of a scan went: the gaps of half a second or more between
// consecutive progress reports, each named after the phase whose report
// opened it, the five longest first, with their bars and duration texts.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Quorvane/Scan/ScanPhaseDisplay.hpp"
#include "Quorvane/Scan/ScanLog.hpp"

namespace quorvane::app::results {

// Each timing is named as the scanning card names its step.
using app::PhaseDisplay;
using app::phaseDisplay;

struct ScanPhaseTiming {
    std::string phase;
    std::string symbol;
    double duration = 0;
    std::int64_t percent = 0;  // of the report that opened the gap
    // "40-Building app inventory…-4": percent, phase and the rounded duration.
    std::string id() const;
};

// Gaps of at least 0.5 s between neighbours in time order, longest first
// (stable), at most five.
std::vector<ScanPhaseTiming> scanPhaseTimings(const std::vector<ScanLogEntry>& log);
// The longest duration, never less than 1 second.
double maxPhaseDuration(const std::vector<ScanPhaseTiming>& timings);
// The filled width of a bar on a track: 8 % of it at a ratio of 0.08 or
// less, the whole track above 1, else the ratio's share; never under 16.
double durationBarWidth(double trackWidth, double duration, double maxDuration);

}  // namespace quorvane::app::results
