/*
 * Holds two picked ids over a fixed list of candidates and derives the comparison, labels and
 * trend from them on request. A pick changes one id, and when both ids then match,
 * ensureDistinctSelection moves the other side. Lookups go by id each time, so an id that matches
 * no candidate is allowed: the comparison and that side's label then come from the model given at
 * construction.
 */
#include "Quorvane/History/BuildComparison.hpp"

#include "Quorvane/History/ComparisonInsights.hpp"
#include "Quorvane/History/HistoryDates.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"

#include <algorithm>

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;

namespace {
const HistoryComparisonCandidate* findCandidate(const std::vector<HistoryComparisonCandidate>& candidates,
                                                const std::string& id)
{
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const auto& c) { return c.id == id; });
    return found == candidates.end() ? nullptr : &*found;
}

// The id of the first candidate whose id differs from id, or none.
const std::string* firstOther(const std::vector<HistoryComparisonCandidate>& candidates, const std::string& id)
{
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const auto& c) { return c.id != id; });
    return found == candidates.end() ? nullptr : &found->id;
}
}  // namespace

BuildComparison::BuildComparison(HistoryDiffModel model, std::vector<HistoryComparisonCandidate> candidates)
    : model_(std::move(model)), candidates_(std::move(candidates))
{
    // Nothing is sorted here: the newest build is the default only if the caller lists candidates
    // newest first.
    if (candidates_.size() >= 2) {
        selectedNewID_ = candidates_[0].id;
        selectedOldID_ = candidates_[1].id;
    } else if (candidates_.size() == 1) {
        selectedNewID_ = selectedOldID_ = candidates_[0].id;
    }
    // Still equal when the first two entries share an id: with A, A, B the new side becomes B.
    if (selectedOldID_ == selectedNewID_) {
        ensureDistinctSelection(ComparisonSide::old_);
    }
}

bool BuildComparison::pickOld(const std::string& id)
{
    if (id == selectedOldID_) {
        return false;
    }
    // The id is not checked against the candidates. One call can change both sides, so a caller
    // that gets true must read both ids again.
    selectedOldID_ = id;
    if (!isAutoAdjustingSelection_ && selectedOldID_ == selectedNewID_) {
        ensureDistinctSelection(ComparisonSide::old_);
    }
    return true;
}

bool BuildComparison::pickNew(const std::string& id)
{
    if (id == selectedNewID_) {
        return false;
    }
    selectedNewID_ = id;
    if (!isAutoAdjustingSelection_ && selectedNewID_ == selectedOldID_) {
        ensureDistinctSelection(ComparisonSide::new_);
    }
    return true;
}

void BuildComparison::ensureDistinctSelection(ComparisonSide changed)
{
    if (candidates_.size() <= 1) {
        return;
    }
    isAutoAdjustingSelection_ = true;
    // The side that was not changed moves.
    std::string& moving = changed == ComparisonSide::new_ ? selectedOldID_ : selectedNewID_;
    const std::string& kept = changed == ComparisonSide::new_ ? selectedNewID_ : selectedOldID_;
    const std::string* target = nullptr;
    // Both ids are equal on entry, so the first candidate with another id separates them. With A,
    // B, C and C on the new side, picking C as old moves new to A; picking A as old while new is A
    // moves new to B. An id no candidate has ends up at A.
    if (const auto* current = findCandidate(candidates_, moving)) {
        target = firstOther(candidates_, current->id);
    } else {
        target = firstOther(candidates_, kept);
    }
    if (target) {
        moving = *target;
    }
    isAutoAdjustingSelection_ = false;
}

const HistoryComparisonCandidate* BuildComparison::candidate(ComparisonSide side) const
{
    return findCandidate(candidates_, side == ComparisonSide::old_ ? selectedOldID_ : selectedNewID_);
}

ScanDiffReport BuildComparison::currentDiff() const
{
    const auto* older = candidate(ComparisonSide::old_);
    const auto* newer = candidate(ComparisonSide::new_);
    // Both sides must resolve; a single unmatched id makes the whole comparison fall back to the
    // model's.
    if (older && newer) {
        return ComplianceArtifacts::diff(older->result, newer->result, "old", "new");
    }
    return model_.diff;
}

std::string BuildComparison::sideLabel(ComparisonSide side) const
{
    if (const auto* picked = candidate(side)) {
        return candidateLabel(*picked);
    }
    return side == ComparisonSide::old_ ? model_.previousFileName : model_.latestFileName;
}

std::string BuildComparison::subtitle() const
{
    return L::format("Compared builds: %@ → %@", {sideLabel(ComparisonSide::old_), sideLabel(ComparisonSide::new_)});
}

std::vector<std::int64_t> BuildComparison::trendScores() const
{
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // argument.
    return history::trendScores(candidates_);
}

std::string candidateLabel(const HistoryComparisonCandidate& candidate)
{
    return candidate.fileName + " \u2022 " + formattedDate(candidate.scanDate, HistoryDateStyle::medium);
}

}  // namespace quorvane::app::history
