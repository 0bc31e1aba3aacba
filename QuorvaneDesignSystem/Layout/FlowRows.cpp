/*
 * One pass places the items at a running x and y, closing a row when the next item would cross the
 * limit.
 */
#include "QuorvaneDesignSystem/Layout/FlowRows.hpp"

#include <algorithm>

namespace quorvane::design {

FlowResult flowRows(std::span<const FlowSize> items, double spacing, std::optional<double> maxWidth)
{
    const double limit = maxWidth.value_or(flowUnspecifiedWidth);
    FlowResult result;
    result.frames.reserve(items.size());
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (const FlowSize& item : items) {
        // With three items 40 wide, spacing 10 and limit 100, the third would end at 140, so it
        // opens a new row.
        if (x > 0 && x + item.width > limit) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        result.frames.push_back({x, y, item.width, item.height});
        x += item.width + spacing;
        rowHeight = std::max(rowHeight, item.height);
    }
    result.size = {limit, y + rowHeight};
    return result;
}

}  // namespace quorvane::design
