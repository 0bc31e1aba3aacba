/*
 * Works out the new focus index by arithmetic alone, returning -1 when there are no items and
 * otherwise an index within the count.
 */
#include "QuorvaneDesignSystem/Layout/ArrowSteps.hpp"

#include <algorithm>

namespace quorvane::design {

int arrowStep(int index, int count, int columns, ArrowKey key, bool rightToLeft)
{
    if (count <= 0) {
        return -1;
    }
    if (index < 0 || index >= count) {
        return 0;
    }
    // One row makes perRow equal to count, so up and down then stay put.
    const int perRow = columns < 1 || columns > count ? count : columns;
    if (rightToLeft && (key == ArrowKey::left || key == ArrowKey::right)) {
        key = key == ArrowKey::left ? ArrowKey::right : ArrowKey::left;
    }
    switch (key) {
    case ArrowKey::left:
        return std::max(0, index - 1);
    case ArrowKey::right:
        return std::min(count - 1, index + 1);
    case ArrowKey::up:
        return index - perRow >= 0 ? index - perRow : index;
    case ArrowKey::down:
        // Into a shorter last row: its last card.
        if (index + perRow < count) {
            return index + perRow;
        }
        // With 7 items in 3 columns, down from 5 would reach 8, so it lands on 6; from 6, already
        // in the last row, it stays.
        return (index / perRow) < ((count - 1) / perRow) ? count - 1 : index;
    case ArrowKey::home:
        return 0;
    case ArrowKey::end:
        return count - 1;
    }
    return index;
}

}  // namespace quorvane::design
