/*
 * Stateless rules that turn a percent into what the card draws. The caller keeps the simulated
 * percent and passes each result of the climb back in as the next input. The same shown percent
 * then places every tracker row, and a row's state picks its look.
 */
#include "Quorvane/MainViews/ScanningCard.hpp"

#include <algorithm>
#include <string>

namespace quorvane::app {

int displayPercent(std::optional<int> reportedPercent, int simulatedPercent)
{
    return reportedPercent ? std::clamp(*reportedPercent, 0, 100) : simulatedPercent;
}

int advanceSimulatedProgress(int simulatedPercent)
{
    if (simulatedPercent > 94) {
        return simulatedPercent;
    }
    // The step is chosen from the value before the tick, so 39 goes to 42 and 74 to 76; from 94
    // the last tick lands on 95.
    const int step = simulatedPercent < 40 ? 3 : simulatedPercent < 75 ? 2 : 1;
    return std::min(simulatedPercent + step, 95);
}

int initialSimulatedPercent(bool reduceMotion) { return reduceMotion ? 50 : 0; }

TrackerState trackerState(std::size_t phaseIndex, int percent)
{
    // phaseIndex must be below 6, as the table is read with it unchecked. Row 3 covers 65 to 67:
    // it is done at 68. The last row's limit of 101 keeps it active at 100.
    const int limit = phaseIndex + 1 < trackerPhases.size() ? trackerPhases[phaseIndex + 1].start : 101;
    if (percent >= limit) {
        return TrackerState::done;
    }
    if (percent < trackerPhases[phaseIndex].start) {
        return TrackerState::pending;
    }
    return TrackerState::active;
}

TrackerLook trackerLook(TrackerState state, std::string_view phaseSymbol, bool dark)
{
    const double badge = dark ? 0.18 : 0.12;
    switch (state) {
    case TrackerState::done: return {"successText", badge, "checkmark.circle.fill", false, false, "Done"};
    case TrackerState::active: return {"accent", badge, std::string(phaseSymbol), true, false, "Current"};
    case TrackerState::pending: break;
    }
    return {"pending", 0, "circle", false, true, "Pending"};
}

std::string logPercentText(int percent) { return "[" + std::to_string(percent) + "%]"; }

std::string scanningAccessibilityValue(std::optional<int> reportedPercent, const std::optional<std::string>& step,
                                       int simulatedPercent)
{
    if (reportedPercent) {
        return std::to_string(*reportedPercent) + "% " + step.value_or(std::string());
    }
    return std::to_string(simulatedPercent) + "%";
}

}  // namespace quorvane::app
