#pragma once
// Where an arrow key moves the focus in a row of tabs or a grid of cards,
// as desktop tab bars and grids do: left and right to the neighbour in
// reading order, up and down a whole row, Home and End to the first and
// last; never past an end (no wrapping).

namespace quorvane::design {

enum class ArrowKey { left, right, up, down, home, end };

// The index the key moves to from index in count items laid out in rows of
// columns (columns < 1 or >= count: one row). Right to left swaps left and
// right. An index out of range moves to the first item.
int arrowStep(int index, int count, int columns, ArrowKey key, bool rightToLeft = false);

}  // namespace quorvane::design
