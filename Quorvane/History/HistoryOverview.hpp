#pragma once
// The history screen's own values: the comparison of the two newest scans,
// the builds the comparison sheet offers, and the overview strip that sums
// up the newest build.

#include "Quorvane/History/HistoryEntryFacts.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Reports/ScanDiffReport.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::app::history {

// What the comparison sheet is opened with: the comparison of an older and
// a newer build, with a new random id each time one is made.
struct HistoryDiffModel {
    std::string id;
    std::string previousFileName;
    std::string latestFileName;
    ScanDiffReport diff;
};

// One build the comparison sheet offers: an entry with a stored result.
struct HistoryComparisonCandidate {
    std::string id;
    std::string scanIdentifier;
    std::string fileName;
    Date scanDate;
    ScanResult result;
};

// The comparison of the second entry's result (old) with the first's
// (new); none with fewer than two entries or when either lacks a result.
std::optional<HistoryDiffModel> makeLatestDiffModel(const std::vector<ScanHistoryEntry>& history);

// One candidate per entry with a stored result, in the history's order.
std::vector<HistoryComparisonCandidate> comparisonCandidates(const std::vector<ScanHistoryEntry>& history);

struct PreviewTile {
    std::string label;
    std::int64_t value = 0;
    Tone tone = Tone::info;
};

// The overview strip of a non-empty history.
struct LatestBuildSummary {
    AppStoreDecision decision = AppStoreDecision::ready;
    std::string symbol;
    Tone tone = Tone::successText;
    std::string appName;
    // With at least two entries: the newest score minus the one before.
    std::optional<std::int64_t> scoreDelta;
    std::optional<std::string> deltaText;
    Tone deltaTone = Tone::successText;
    // "Added issues", "Resolved issues" (0 without a comparison), "Scans".
    std::vector<PreviewTile> tiles;
};

// Needs a non-empty history; latest is makeLatestDiffModel of it.
LatestBuildSummary latestBuildSummary(const std::vector<ScanHistoryEntry>& history,
                                      const std::optional<HistoryDiffModel>& latest);

// The unchanged sentence for 0, else "%@ pts vs previous scan" with the
// signed delta (+7, -12).
std::string scoreDeltaText(std::int64_t delta);

}  // namespace quorvane::app::history
