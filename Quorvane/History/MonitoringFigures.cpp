/*
 * Turns a scan history into the numbers and texts of a monitoring display. monitoringFigures finds
 * the window's start, keeps pointers to the entries from then on, sorts them oldest first and
 * scores them; the totals and movement rows are then read from those two parallel lists.
 * metricTiles and deltaText format finished figures without going back to the history. Since the
 * result points into the history vector, that vector must outlive the figures and stay unmodified
 * while they are in use.
 */
#include "Quorvane/History/MonitoringFigures.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

Date monitoringWindowStart(Date now)
{
    const double unix = now.unixSeconds();
    if (!std::isfinite(unix)) {
        return Date{-HUGE_VAL};
    }
    // Whole seconds go through the calendar; the fraction is kept as it is.
    const double whole = std::floor(unix);
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(whole), Qt::LocalTime);
    const QDateTime start = moment.addDays(-30);
    if (!moment.isValid() || !start.isValid()) {
        // Every entry counts when the calendar cannot say.
        return Date{-HUGE_VAL};
    }
    // secsTo is negative here: usually -2,592,000 seconds, thirty days of 86,400, and 3,600 more
    // or less when a one-hour clock change lies between. Adding it to unix keeps the fraction that
    // floor took off.
    return Date::fromUnixSeconds(unix + static_cast<double>(moment.secsTo(start)));
}

MonitoringFigures monitoringFigures(const std::vector<ScanHistoryEntry>& history, Date now)
{
    MonitoringFigures figures;
    const Date start = monitoringWindowStart(now);
    for (const auto& entry : history) {
        if (entry.scanDate >= start) {
            figures.recentEntries.push_back(&entry);
        }
    }
    std::stable_sort(figures.recentEntries.begin(), figures.recentEntries.end(),
                     [](const ScanHistoryEntry* a, const ScanHistoryEntry* b) { return a->scanDate < b->scanDate; });
    for (const auto* entry : figures.recentEntries) {
        figures.recentScores.push_back(readinessScore(*entry));
    }
    const auto& scores = figures.recentScores;
    figures.scans = static_cast<std::int64_t>(scores.size());
    if (!scores.empty()) {
        figures.latest = scores.back();
        // The check above keeps the divisor from being zero. Scores 70, 75 and 81 sum to 226, and
        // 226 / 3 gives 75.
        figures.average = std::accumulate(scores.begin(), scores.end(), std::int64_t{0}) / figures.scans;
        figures.delta = scores.back() - scores.front();
        figures.maximum = *std::max_element(scores.begin(), scores.end());
        figures.minimum = *std::min_element(scores.begin(), scores.end());
    }

    // Sorting indices instead of reversing the list keeps equal dates in history order here too,
    // and one index finds both entry and score.
    std::vector<std::size_t> newestFirst(figures.recentEntries.size());
    std::iota(newestFirst.begin(), newestFirst.end(), std::size_t{0});
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [&](std::size_t a, std::size_t b) {
        return figures.recentEntries[b]->scanDate < figures.recentEntries[a]->scanDate;
    });
    for (std::size_t i = 0; i < newestFirst.size() && i < movementRowLimit; ++i) {
        MovementRow row;
        row.entry = figures.recentEntries[newestFirst[i]];
        row.score = scores[newestFirst[i]];
        // This looks past the row limit: with seven recent entries the sixth row still gets its
        // delta from the seventh, which has no row.
        if (i + 1 < newestFirst.size()) {
            row.delta = row.score - scores[newestFirst[i + 1]];
        }
        figures.recentMovement.push_back(row);
    }
    return figures;
}

std::array<MetricTile, 6> metricTiles(const MonitoringFigures& figures)
{
    // A delta of 0 counts as rising, so it gets the up arrow and the success tone.
    const bool falling = figures.delta < 0;
    return {{
        {L::text("Latest"), "dot.radiowaves.left.and.right", Tone::accent, std::to_string(figures.latest)},
        {L::text("Monthly average"), "sum", Tone::info, std::to_string(figures.average)},
        {L::text("Trend"), falling ? "arrow.down.right" : "arrow.up.right", falling ? Tone::error : Tone::successText,
         plusOrMinus(figures.delta)},
        {L::text("Max"), "arrow.up.circle.fill", Tone::successText, std::to_string(figures.maximum)},
        {L::text("Min"), "arrow.down.circle.fill", Tone::amber, std::to_string(figures.minimum)},
        {L::text("Scans"), "number", Tone::secondaryText, std::to_string(figures.scans)},
    }};
}

std::string deltaText(std::int64_t delta)
{
    return L::text("Delta") + " " + plusOrMinus(delta);
}

}  // namespace quorvane::app::history
