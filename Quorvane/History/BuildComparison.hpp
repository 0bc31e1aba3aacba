#pragma once
// The comparison sheet's choice of two builds: the "From build" (old) and
// "To build" (new) pickers over the candidates, the rule that keeps them
// apart, and the comparison of the two picked results.

#include "Quorvane/History/HistoryOverview.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::app::history {

enum class ComparisonSide { old_, new_ };

class BuildComparison {
public:
    // Starts on the two newest candidates (To the newest, From the one
    // before); with one candidate both sides name it, with none both are
    // empty. When both sides name the same candidate the To side moves at
    // once, as if the From side had just been picked.
    BuildComparison(HistoryDiffModel model, std::vector<HistoryComparisonCandidate> candidates);

    const HistoryDiffModel& model() const { return model_; }
    const std::vector<HistoryComparisonCandidate>& candidates() const { return candidates_; }
    const std::string& selectedOldID() const { return selectedOldID_; }
    const std::string& selectedNewID() const { return selectedNewID_; }

    // A pick in one menu. Picking the build the other side shows moves the
    // other side to the newest other build (with two candidates the sides
    // swap). False when nothing changed.
    bool pickOld(const std::string& id);
    bool pickNew(const std::string& id);

    // The comparison of the picked results (old, then new, labels "old" and
    // "new"); the model's own comparison when either id matches no
    // candidate. The sides are taken as picked, in any date order.
    ScanDiffReport currentDiff() const;

    // The picked candidate of a side, or null.
    const HistoryComparisonCandidate* candidate(ComparisonSide side) const;
    // candidateLabel of the side's candidate, else the model's file name of
    // that side.
    std::string sideLabel(ComparisonSide side) const;
    // "Compared builds: %@ → %@" with the two side labels.
    std::string subtitle() const;
    // The readiness scores of every candidate, oldest first.
    std::vector<std::int64_t> trendScores() const;

private:
    void ensureDistinctSelection(ComparisonSide changed);

    HistoryDiffModel model_;
    std::vector<HistoryComparisonCandidate> candidates_;
    std::string selectedOldID_;
    std::string selectedNewID_;
    bool isAutoAdjustingSelection_ = false;
};

// The file name, " • " and the scan date (medium date, short time) in the
// interface language.
std::string candidateLabel(const HistoryComparisonCandidate& candidate);

}  // namespace quorvane::app::history
