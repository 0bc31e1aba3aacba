#pragma once
// Left-to-right rows that wrap like words in a paragraph: the pure layout
// behind the FlowLayout item.

#include <optional>
#include <span>
#include <vector>

namespace quorvane::design {

struct FlowSize {
    double width = 0;
    double height = 0;
    friend constexpr bool operator==(const FlowSize&, const FlowSize&) = default;
};

struct FlowFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend constexpr bool operator==(const FlowFrame&, const FlowFrame&) = default;
};

struct FlowResult {
    std::vector<FlowFrame> frames;
    // The proposed width (not the widest row) and the rows' total height.
    FlowSize size;
};

// The width a flow assumes when none is proposed.
inline constexpr double flowUnspecifiedWidth = 10;

// Lays items of the given natural sizes into rows no wider than
// maxWidth (nothing: the unspecified width), spacing apart within a row and
// between rows. The first item of a row never wraps, so an item wider than
// the line stands alone on its row at full width. An infinite width gives
// one row.
FlowResult flowRows(std::span<const FlowSize> items, double spacing, std::optional<double> maxWidth);

}  // namespace quorvane::design
