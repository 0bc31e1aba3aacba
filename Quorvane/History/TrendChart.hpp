#pragma once
// The score line chart: where its points lie in a frame (the chart drawn in
// the window) and its SVG form (the chart in the PDF reports).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::app::history {

struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};

struct TrendChartGeometry {
    std::vector<ChartPoint> points;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

// The points of values in a frame of width × height, origin at the top
// left: value i at x = i × width / max(n − 1, 1) and y = height − (value −
// min) / max(max − min, 1) × height. No values: no points, 0 and 0.
TrendChartGeometry trendChartPoints(const std::vector<std::int64_t>& values, double width, double height);

// A number of the SVG chart: the shortest decimal text that reads back as
// the same double, always with a fractional part ("0.0", "102.85714285714286").
std::string svgNumber(double value);

struct TrendChartSVGStyle {
    std::string_view startColour;
    std::string_view endColour;
    std::string_view strokeGradientId;
    std::string_view areaGradientId;
};

// The chart of scores (oldest first) as SVG lines joined by line feeds, no
// final line feed: 720 × 250 user units with a grid, the shaded area, the
// line, a dot per score and the Min, Max and Delta labels. Fewer than two
// scores give the muted "None" block instead. Texts are in the interface
// language and escaped.
std::string trendChartSVG(const std::vector<std::int64_t>& scores, const TrendChartSVGStyle& style);

}  // namespace quorvane::app::history
