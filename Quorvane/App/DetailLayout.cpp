/*
 * Pure functions that turn a column width or a few state flags into layout choices; the work block
 * builds on the column choice.
 */
#include "Quorvane/App/DetailLayout.hpp"

#include <algorithm>

namespace quorvane::app {

// A width of 1000 gives 60; the floor holds below about 333 and the cap above about 1467.
double sidePadding(double columnWidth) { return std::min(88.0, std::max(20.0, columnWidth * 0.06)); }

DetailColumn detailColumn(const DetailState& state)
{
    return state.hasResult && !state.isScanning ? DetailColumn::results : DetailColumn::scan;
}

WorkBlock workBlock(const DetailState& state)
{
    if (detailColumn(state) == DetailColumn::results) {
        return WorkBlock::none;
    }
    if (state.isScanning) {
        return WorkBlock::scanning;
    }
    return state.isRestoring ? WorkBlock::empty : WorkBlock::idle;
}

bool errorFloats(const DetailState& state) { return state.hasResult || state.isScanning || state.showsHistory; }

double overlayErrorTopPadding(bool aiBarShown)
{
    return aiBarShown ? DetailMetrics::overlayErrorTopWithAIBar : DetailMetrics::overlayErrorTop;
}

}  // namespace quorvane::app
