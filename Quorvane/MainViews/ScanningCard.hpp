#pragma once
// The rules of the scanning card: the percentage it shows (the report's,
// else the simulated one), the simulated climb before the first report,
// the six-phase tracker and the card's spoken value.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::app {

// --- percentage

// The report's percent clamped into 0 to 100, else the simulated percent.
int displayPercent(std::optional<int> reportedPercent, int simulatedPercent);

// Before the first report the card climbs on its own: 3 a tick below 40,
// 2 below 75, then 1, never past 95; above 94 a tick changes nothing.
int advanceSimulatedProgress(int simulatedPercent);
// One tick every 120 ms.
inline constexpr int simulatedProgressIntervalMs = 120;
// Where the simulation starts: 0, or 50 at once (and no ticks) under
// Reduce Motion.
int initialSimulatedPercent(bool reduceMotion);

// --- the phase tracker

enum class TrackerState { done, active, pending };

struct TrackerPhase {
    int id;
    int start;  // the percent at which the phase begins
    std::string_view symbol;
    std::string_view title;  // English wording, the text table's key
};

inline constexpr std::array<TrackerPhase, 6> trackerPhases{{
    {0, 0, "shippingbox.fill", "Unpacking"},
    {1, 18, "cpu", "Binary scan"},
    {2, 40, "key.fill", "Sensitive APIs"},
    {3, 65, "lock.shield.fill", "Privacy manifests"},
    {4, 68, "checkmark.shield.fill", "Release checks"},
    {5, 92, "scope", "Verdict"},
}};

// Done once the percent reaches the next phase's start (101 for the last),
// pending below its own start, else active.
TrackerState trackerState(std::size_t phaseIndex, int percent);

// How a row looks in a state: the badge's tint ("successText", "accent" or
// "pending": the secondary text at 0.45), its fill opacity, its icon, the
// title's weight and colour, and the state word read to assistive tools.
struct TrackerLook {
    std::string_view tint;
    double fillOpacity;
    std::string symbol;
    bool semibold;
    bool secondaryTitle;
    std::string_view accessibilityValue;  // English wording, the text table's key
};
TrackerLook trackerLook(TrackerState state, std::string_view phaseSymbol, bool dark);

// --- log

// "[42%]" of a log row.
std::string logPercentText(int percent);

// What assistive tools read as the card's value: the report's percent and
// step ("42% Sensitive API scan"), else the simulated percent ("12%").
std::string scanningAccessibilityValue(std::optional<int> reportedPercent, const std::optional<std::string>& step,
                                       int simulatedPercent);

}  // namespace quorvane::app
