/*
 * Derives how long each scan phase lasted from the elapsed times of neighbouring log entries,
 * keeps the longest ones, and supplies the scale and the width for drawing them as bars.
 */
#include "Quorvane/Results/ScanPerformance.hpp"

#include <algorithm>
#include <cmath>

namespace quorvane::app::results {

std::string ScanPhaseTiming::id() const
{
    return std::to_string(percent) + "-" + phase + "-" + std::to_string(static_cast<long long>(std::round(duration)));
}

std::vector<ScanPhaseTiming> scanPhaseTimings(const std::vector<ScanLogEntry>& log)
{
    // Sorting pointers leaves the caller's log in its own order and copies no entries.
    std::vector<const ScanLogEntry*> ordered;
    for (const ScanLogEntry& entry : log) {
        ordered.push_back(&entry);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const ScanLogEntry* a, const ScanLogEntry* b) {
        return a->elapsedSeconds < b->elapsedSeconds;
    });
    std::vector<ScanPhaseTiming> timings;
    // Writing index + 1 < size keeps an empty log from wrapping below zero. Reports at 0, 4.2, 4.5
    // and 9 s give gaps of 4.2, 0.3 and 4.5 s: the second is dropped and the rest come out as 4.5,
    // 4.2. The last report opens no gap.
    for (std::size_t index = 0; index + 1 < ordered.size(); ++index) {
        const double gap = ordered[index + 1]->elapsedSeconds - ordered[index]->elapsedSeconds;
        if (gap >= 0.5) {
            const PhaseDisplay display = phaseDisplay(ordered[index]->step.toStdString());
            timings.push_back({display.title, display.symbol, gap, ordered[index]->percent});
        }
    }
    std::stable_sort(timings.begin(), timings.end(),
                     [](const ScanPhaseTiming& a, const ScanPhaseTiming& b) { return a.duration > b.duration; });
    if (timings.size() > 5) {
        timings.resize(5);
    }
    return timings;
}

double maxPhaseDuration(const std::vector<ScanPhaseTiming>& timings)
{
    double longest = 1.0;
    for (const ScanPhaseTiming& timing : timings) {
        longest = std::max(longest, timing.duration);
    }
    return longest;
}

double durationBarWidth(double trackWidth, double duration, double maxDuration)
{
    const double ratio = maxDuration > 0 ? duration / maxDuration : 0;
    double width = trackWidth * ratio;
    // On a track of 100 a ratio of 0.05 gives 8, which the final floor lifts to 16.
    if (ratio <= 0.08) {
        width = trackWidth * 0.08;
    } else if (ratio > 1) {
        width = trackWidth;
    }
    return std::max(width, 16.0);
}

}  // namespace quorvane::app::results
