#pragma once
// The insight cards of the comparison sheet, as values: the priority card,
// the readiness summary, the two evolution cards, the score trend and the
// four lists of added and resolved issues and SDKs.

#include "Quorvane/History/HistoryEntryFacts.hpp"
#include "Quorvane/History/HistoryOverview.hpp"
#include "QuorvaneCore/Reports/ScanDiffReport.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::app::history {

enum class DiffBucket { addedIssues, resolvedIssues, addedSDKs, removedSDKs };
inline constexpr std::array<DiffBucket, 4> allDiffBuckets{DiffBucket::addedIssues, DiffBucket::resolvedIssues,
                                                          DiffBucket::addedSDKs, DiffBucket::removedSDKs};
// "addedIssues", "resolvedIssues", "addedSDKs", "removedSDKs".
std::string_view rawValue(DiffBucket bucket);
std::optional<DiffBucket> diffBucket(std::string_view raw);
bool isSDKBucket(DiffBucket bucket);

struct BucketAppearance {
    std::string title;
    std::string symbol;
    Tone tone;
};
BucketAppearance bucketAppearance(DiffBucket bucket);
const std::vector<std::string>& bucketItems(const ScanDiffReport& diff, DiffBucket bucket);

// The detail card of a bucket: the first six lines and, from seven lines
// on, "+%lld more" with the number of lines not shown.
struct BucketDetail {
    std::vector<std::string> rows;
    std::int64_t total = 0;
    std::optional<std::string> moreText;
};
inline constexpr std::size_t bucketDetailRowLimit = 6;
BucketDetail bucketDetail(const ScanDiffReport& diff, DiffBucket bucket);

struct PriorityInsight {
    std::string symbol;
    Tone tone;
    std::string title;
    std::string detail;
};
// The first added line, else the first resolved line, else no change.
PriorityInsight priorityInsight(const ScanDiffReport& diff);

struct SummaryLabel {
    std::string text;
    std::string symbol;
    Tone tone;
    bool operator==(const SummaryLabel&) const = default;
};
struct ReadinessSummary {
    std::int64_t delta = 0;  // new compliance score minus old
    std::string symbol;
    Tone tone;
    std::string sentence;
    std::vector<SummaryLabel> labels;
};
ReadinessSummary readinessSummary(const ScanDiffReport& diff);

// Rises, falls, unchanged: risk score error / success / secondaryText;
// compliance score success / error / secondaryText.
Tone riskTone(const ScanDiffReport& diff);
Tone complianceTone(const ScanDiffReport& diff);

struct EvolutionCard {
    std::string symbol;
    Tone tone;
    std::string title;
    std::string value;
};
// The risk card, then the compliance card.
std::array<EvolutionCard, 2> evolutionCards(const ScanDiffReport& diff);

// The readiness score of each candidate's result, in ascending order of
// scan date (equal dates keep their list order).
std::vector<std::int64_t> trendScores(const std::vector<HistoryComparisonCandidate>& candidates);
// "None" without scores; "Improving" when the last is at least the first
// plus 3; "Declining" when at most the first minus 3; else "Stable".
std::string trendLabel(const std::vector<std::int64_t>& scores);

}  // namespace quorvane::app::history
