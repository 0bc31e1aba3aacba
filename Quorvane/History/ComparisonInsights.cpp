/*
 * Turns a comparison report into what the sheet shows: lists by bucket, a headline insight, a
 * readiness summary, two evolution cards and a trend over the candidates' scores. The functions
 * keep no state and work only from their arguments. Colour follows the direction of a score,
 * through directionTone for the risk and compliance tones, which the cards and the summary's level
 * label reuse.
 */
#include "Quorvane/History/ComparisonInsights.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

#include <algorithm>
#include <numeric>

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

// The views point at string literals, so they stay valid for the whole run. diffBucket reads these
// same names back, so changing one also changes what it accepts.
std::string_view rawValue(DiffBucket bucket)
{
    switch (bucket) {
    case DiffBucket::addedIssues: return "addedIssues";
    case DiffBucket::resolvedIssues: return "resolvedIssues";
    case DiffBucket::addedSDKs: return "addedSDKs";
    case DiffBucket::removedSDKs: return "removedSDKs";
    }
    return "addedIssues";
}

std::optional<DiffBucket> diffBucket(std::string_view raw)
{
    // The match is exact, including case: "addedSDKs" is found, "addedsdks" gives none. A new
    // bucket must be in allDiffBuckets as well to be found here.
    for (const auto bucket : allDiffBuckets) {
        if (rawValue(bucket) == raw) {
            return bucket;
        }
    }
    return std::nullopt;
}

bool isSDKBucket(DiffBucket bucket)
{
    return bucket == DiffBucket::addedSDKs || bucket == DiffBucket::removedSDKs;
}

BucketAppearance bucketAppearance(DiffBucket bucket)
{
    switch (bucket) {
    case DiffBucket::addedIssues: return {L::text("Added issues"), "exclamationmark.triangle.fill", Tone::error};
    case DiffBucket::resolvedIssues: return {L::text("Resolved issues"), "checkmark.circle.fill", Tone::success};
    case DiffBucket::addedSDKs: return {L::text("Added SDKs"), "plus.circle.fill", Tone::amber};
    case DiffBucket::removedSDKs: return {L::text("Removed SDKs"), "minus.circle.fill", Tone::info};
    }
    return {};
}

// The result refers into diff, so the report must outlive it; a temporary report would leave it
// dangling.
const std::vector<std::string>& bucketItems(const ScanDiffReport& diff, DiffBucket bucket)
{
    switch (bucket) {
    case DiffBucket::addedIssues: return diff.addedIssues;
    case DiffBucket::resolvedIssues: return diff.resolvedIssues;
    case DiffBucket::addedSDKs: return diff.addedSDKs;
    case DiffBucket::removedSDKs: return diff.removedSDKs;
    }
    return diff.addedIssues;
}

BucketDetail bucketDetail(const ScanDiffReport& diff, DiffBucket bucket)
{
    const auto& items = bucketItems(diff, bucket);
    BucketDetail detail;
    detail.total = static_cast<std::int64_t>(items.size());
    const auto shown = std::min(items.size(), bucketDetailRowLimit);
    detail.rows.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(shown));
    // The total keeps the full count while the rows are cut. If the limit were 5, 8 items would
    // give 5 rows and "+3 more"; exactly 5 would give no extra text.
    if (items.size() > bucketDetailRowLimit) {
        detail.moreText = L::format("+%lld more", {detail.total - static_cast<std::int64_t>(bucketDetailRowLimit)});
    }
    return detail;
}

PriorityInsight priorityInsight(const ScanDiffReport& diff)
{
    // Added issues win over resolved ones, and just the first entry of the list is quoted. SDK
    // changes have no influence here.
    if (!diff.addedIssues.empty()) {
        return {"exclamationmark.triangle.fill", Tone::error, L::text("Added issues"), diff.addedIssues.front()};
    }
    if (!diff.resolvedIssues.empty()) {
        return {"checkmark.circle.fill", Tone::successText, L::text("Resolved issues"), diff.resolvedIssues.front()};
    }
    return {"equal.circle.fill", Tone::secondaryText, L::text("scan.diff.no.issue.change"), L::text("None")};
}

namespace {
// The caller says what a rise means, because a higher risk score is bad and a higher compliance
// score is good. Risk going from 40 to 55 gives error; compliance doing the same gives success.
Tone directionTone(std::int64_t older, std::int64_t newer, Tone rises, Tone falls)
{
    if (newer > older) {
        return rises;
    }
    if (newer < older) {
        return falls;
    }
    return Tone::secondaryText;
}
}  // namespace

Tone riskTone(const ScanDiffReport& diff)
{
    return directionTone(diff.oldRiskScore, diff.newRiskScore, Tone::error, Tone::success);
}

Tone complianceTone(const ScanDiffReport& diff)
{
    return directionTone(diff.oldComplianceScore, diff.newComplianceScore, Tone::success, Tone::error);
}

ReadinessSummary readinessSummary(const ScanDiffReport& diff)
{
    ReadinessSummary summary;
    // Positive means the newer side scores better: 70 to 82 gives 12, and 82 to 70 gives -12.
    summary.delta = diff.newComplianceScore - diff.oldComplianceScore;
    if (summary.delta > 0) {
        summary.symbol = "arrow.up.circle.fill";
        summary.tone = Tone::success;
    } else if (summary.delta < 0) {
        summary.symbol = "arrow.down.circle.fill";
        summary.tone = Tone::error;
    } else {
        summary.symbol = "minus.circle.fill";
        summary.tone = Tone::secondaryText;
    }
    summary.sentence = L::readinessDeltaSummary(summary.delta);
    if (!diff.addedIssues.empty()) {
        summary.labels.push_back({L::newRisksSummary(static_cast<std::int64_t>(diff.addedIssues.size())),
                                  "exclamationmark.triangle.fill", Tone::error});
    }
    if (!diff.resolvedIssues.empty()) {
        summary.labels.push_back({L::risksFixedSummary(static_cast<std::int64_t>(diff.resolvedIssues.size())),
                                  "checkmark.circle.fill", Tone::success});
    }
    // The level text takes its tone from the compliance scores, not from the risk levels, so a
    // changed level with equal compliance scores stays in the secondary tone.
    if (diff.oldRiskLevel != diff.newRiskLevel) {
        summary.labels.push_back({L::localizedRiskLevel(diff.oldRiskLevel) + " \u2192 " +
                                      L::localizedRiskLevel(diff.newRiskLevel),
                                  "arrow.right.circle.fill", complianceTone(diff)});
    } else if (diff.addedIssues.empty() && diff.resolvedIssues.empty()) {
        // Reached when the level is unchanged and no issue came or went, so the summary has at
        // least one label in every case.
        summary.labels.push_back({L::text("scan.diff.no.issue.change"), "equal.circle.fill", Tone::secondaryText});
    }
    return summary;
}

std::array<EvolutionCard, 2> evolutionCards(const ScanDiffReport& diff)
{
    return {{
        {"exclamationmark.shield.fill", riskTone(diff), L::text("Risk evolution"),
         L::format("Risk: %@ (%lld) → %@ (%lld)", {L::localizedRiskLevel(diff.oldRiskLevel), diff.oldRiskScore,
                                                   L::localizedRiskLevel(diff.newRiskLevel), diff.newRiskScore})},
        {"chart.line.uptrend.xyaxis", complianceTone(diff), L::text("Compliance evolution"),
         L::format("Compliance score: %lld → %lld", {diff.oldComplianceScore, diff.newComplianceScore})},
    }};
}

std::vector<std::int64_t> trendScores(const std::vector<HistoryComparisonCandidate>& candidates)
{
    // Sorts positions instead of candidates, which leaves the caller's list untouched and copies
    // no results. Dates 3, 1, 2 give the order 1, 2, 0; the stable sort keeps equal dates in list
    // order.
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return candidates[a].scanDate < candidates[b].scanDate;
    });
    std::vector<std::int64_t> scores;
    scores.reserve(order.size());
    for (const auto index : order) {
        // Keeps each point within 0 to 100: 104 becomes 100 and -5 becomes 0.
        scores.push_back(std::clamp<std::int64_t>(effectiveVerdictScore(candidates[index].result), 0, 100));
    }
    return scores;
}

std::string trendLabel(const std::vector<std::int64_t>& scores)
{
    // Must come first, since front and back are undefined on an empty vector.
    if (scores.empty()) {
        return L::text("None");
    }
    // Expects scores oldest first and compares just the two ends, with 3 points as the smallest
    // change that counts. From 70, an end of 73 is improving, 67 is declining, and 72 is stable
    // whatever lies between; a single score is stable too.
    if (scores.back() >= scores.front() + 3) {
        return L::text("Improving");
    }
    if (scores.back() <= scores.front() - 3) {
        return L::text("Declining");
    }
    return L::text("Stable");
}

}  // namespace quorvane::app::history
