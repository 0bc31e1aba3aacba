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

#include "Quorvane/Scan/ScanLog.hpp"

namespace quorvane::app::results {

// A progress step as the user sees it: a symbol and a localized phase
// title, recognised by lower-cased keywords in a fixed order; a step no
// keyword matches keeps its own text with "magnifyingglass".
struct PhaseDisplay {
    std::string symbol;
    std::string title;
    bool operator==(const PhaseDisplay&) const = default;
};
PhaseDisplay phaseDisplay(std::string_view step);
// "binary scan 3/12" gives (3, 12); the text must be lower-cased already.
std::optional<std::pair<std::int64_t, std::int64_t>> binaryScanProgress(std::string_view lowercasedStep);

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
