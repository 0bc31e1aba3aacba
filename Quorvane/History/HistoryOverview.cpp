/*
 * Derives the history screen's summary values from a list that is read as newest first, keeping no
 * state between calls. Entry 0 is the latest build and entry 1 the one before it. The comparison
 * made by makeLatestDiffModel is passed on to latestBuildSummary, which takes its issue counts
 * from it but works out the score change from the entries themselves.
 */
#include "Quorvane/History/HistoryOverview.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"

#include <QUuid>

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

std::optional<HistoryDiffModel> makeLatestDiffModel(const std::vector<ScanHistoryEntry>& history)
{
    // The size test must come first, as it guards the two index reads. Only these two entries
    // count: if entry 1 has no result, no older one is tried.
    if (history.size() < 2 || !history[0].scanResult || !history[1].scanResult) {
        return std::nullopt;
    }
    HistoryDiffModel model;
    model.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    model.previousFileName = history[1].fileName;
    model.latestFileName = history[0].fileName;
    // The older result goes first; swapping the two would exchange added and resolved issues.
    model.diff = ComplianceArtifacts::diff(*history[1].scanResult, *history[0].scanResult, "old", "new");
    return model;
}

std::vector<HistoryComparisonCandidate> comparisonCandidates(const std::vector<ScanHistoryEntry>& history)
{
    std::vector<HistoryComparisonCandidate> candidates;
    for (const auto& entry : history) {
        if (entry.scanResult) {
            // Copies the whole result, so a candidate does not depend on the history staying
            // alive.
            candidates.push_back({entry.id, entry.scanIdentifier, entry.fileName, entry.scanDate, *entry.scanResult});
        }
    }
    return candidates;
}

std::string scoreDeltaText(std::int64_t delta)
{
    if (delta == 0) {
        return L::text("scan.diff.readiness.unchanged");
    }
    return L::format("%@ pts vs previous scan", {signedDelta(delta)});
}

LatestBuildSummary latestBuildSummary(const std::vector<ScanHistoryEntry>& history,
                                      const std::optional<HistoryDiffModel>& latest)
{
    LatestBuildSummary summary;
    // An empty history returns the defaults, with no tiles and no delta, before front() is called.
    if (history.empty()) {
        return summary;
    }
    const auto& newest = history.front();
    summary.decision = decision(newest);
    summary.symbol = std::string(decisionSymbol(summary.decision));
    summary.tone = decisionTone(summary.decision);
    summary.appName = displayName(newest);
    if (history.size() >= 2) {
        // Both scores lie within 0 to 100, so the difference stays within -100 to 100: 82 after 75
        // gives 7. It needs no stored results, so a delta can appear while the issue tiles show 0.
        summary.scoreDelta = readinessScore(newest) - readinessScore(history[1]);
        summary.deltaText = scoreDeltaText(*summary.scoreDelta);
        summary.deltaTone = *summary.scoreDelta < 0 ? Tone::error : Tone::successText;
    }
    summary.tiles = {
        {L::text("Added issues"), latest ? static_cast<std::int64_t>(latest->diff.addedIssues.size()) : 0, Tone::error},
        {L::text("Resolved issues"), latest ? static_cast<std::int64_t>(latest->diff.resolvedIssues.size()) : 0,
         Tone::successText},
        {L::text("Scans"), static_cast<std::int64_t>(history.size()), Tone::info},
    };
    return summary;
}

}  // namespace quorvane::app::history
