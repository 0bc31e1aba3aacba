/*
 * Maps a series of scores to line chart coordinates, and writes such a chart as SVG text.
 * trendChartPoints serves a frame of any size, while trendChartSVG does its own scaling for a
 * fixed plot 720 wide and 210 high. Both spread the scores evenly from left to right and turn the
 * vertical axis over, so the highest score lies at y = 0 and the lowest on the bottom edge.
 * svgNumber formats the SVG's computed coordinates, so their text does not depend on the locale.
 */
#include "Quorvane/History/TrendChart.hpp"

#include "Quorvane/History/HistoryEntryFacts.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>

namespace quorvane::app::history {

namespace L = quorvane::LocalizedString;
using ReportGenerator::htmlEscapedFull;

TrendChartGeometry trendChartPoints(const std::vector<std::int64_t>& values, double width, double height)
{
    TrendChartGeometry geometry;
    if (values.empty()) {
        return geometry;
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    geometry.minimum = *low;
    geometry.maximum = *high;
    // Both ends become doubles before the subtraction, which could overflow in 64-bit integers.
    // The floor of 1 avoids 0 / 0 when all values are equal; they then lie on the bottom edge.
    const double span = std::max(static_cast<double>(geometry.maximum) - static_cast<double>(geometry.minimum), 1.0);
    // A single value would make this zero; with 1 it lands at x = 0.
    const double steps = static_cast<double>(std::max<std::size_t>(values.size() - 1, 1));
    geometry.points.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = static_cast<double>(i) * width / steps;
        // Values 60, 80, 70 in a frame of 200 × 100 give the points (0, 100), (100, 0) and (200,
        // 50).
        const double y = height - ((static_cast<double>(values[i]) - static_cast<double>(geometry.minimum)) / span) * height;
        geometry.points.push_back({x, y});
    }
    return geometry;
}

std::string svgNumber(double value)
{
    // to_chars would write "inf" or "nan" for these, which SVG does not accept as coordinates.
    if (!std::isfinite(value)) {
        return "0.0";
    }
    char buffer[64];
    // Without a precision argument to_chars picks the shortest text that reads back exactly, and
    // fixed rules out exponents. It writes no terminating zero, so the string is built up to
    // result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // Negative zero prints as "-0"; dropping the sign lets it end as "0.0" like plain zero.
    if (text == "-0") {
        text = "0";
    }
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

namespace {
std::string pointText(const ChartPoint& point)
{
    return svgNumber(point.x) + "," + svgNumber(point.y);
}
}  // namespace

std::string trendChartSVG(const std::vector<std::int64_t>& scores, const TrendChartSVGStyle& style)
{
    // Two scores or more also guarantee that steps below is at least 1, so the division for x is
    // defined.
    if (scores.size() < 2) {
        return "<div class=\"muted\">" + htmlEscapedFull(L::text("None")) + "</div>";
    }
    const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
    const std::int64_t minimum = *low;
    const std::int64_t maximum = *high;
    const double spread = static_cast<double>(maximum) - static_cast<double>(minimum);
    // The spread is a whole number, so this replaces just 0, for equal scores, and leaves 1 as it
    // is.
    const double range = spread < 2 ? 1.0 : spread;
    std::int64_t delta = 0;
    // Where the difference does not fit, the delta is held at the limit on its own side, so its
    // sign, which picks the label's colour, stays right.
    if (__builtin_sub_overflow(scores.back(), scores.front(), &delta)) {
        delta = scores.back() < scores.front() ? INT64_MIN : INT64_MAX;
    }
    const double steps = static_cast<double>(scores.size() - 1);

    std::vector<ChartPoint> points;
    points.reserve(scores.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const double x = static_cast<double>(i) * 720.0 / steps;
        // 210 is the y of the lowest grid line, so the minimum rests on it; the space down to 250
        // holds the labels.
        const double y = 210.0 - (static_cast<double>(scores[i]) - static_cast<double>(minimum)) / range * 210.0;
        points.push_back({x, y});
    }

    std::string pointList;
    std::string circles;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool last = i + 1 == points.size();
        if (i > 0) {
            pointList += ' ';
        }
        pointList += pointText(points[i]);
        circles += "<circle cx=\"" + svgNumber(points[i].x) + "\" cy=\"" + svgNumber(points[i].y) + "\" r=\"" +
                   (last ? "5.2" : "3.2") + "\" fill=\"" + std::string(last ? style.endColour : "#8e8e93") + "\" />";
    }
    // The score line runs from x = 0 to x = 720, so adding these two baseline corners closes the
    // shape beneath it.
    const std::string area = "0,210.0 " + pointList + " 720.0,210.0";
    const std::string strokeId(style.strokeGradientId);
    const std::string areaId(style.areaGradientId);
    const std::string start(style.startColour);
    const std::string end(style.endColour);

    std::string svg;
    svg += "<svg viewBox=\"0 0 720 250\" width=\"100%\" height=\"230\" role=\"img\" aria-label=\"" +
           htmlEscapedFull(L::text("Trend chart")) + "\">\n";
    svg += "  <defs>\n";
    // Ids are shared by a whole document, so charts placed in the same one need different gradient
    // ids in their styles. The url(#...) references below must use the same strings.
    svg += "    <linearGradient id=\"" + strokeId + "\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\">\n";
    svg += "      <stop offset=\"0%\" stop-color=\"" + start + "\"/>\n";
    svg += "      <stop offset=\"100%\" stop-color=\"" + end + "\"/>\n";
    svg += "    </linearGradient>\n";
    svg += "    <linearGradient id=\"" + areaId + "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">\n";
    svg += "      <stop offset=\"0%\" stop-color=\"" + end + "\" stop-opacity=\"0.25\"/>\n";
    svg += "      <stop offset=\"100%\" stop-color=\"" + end + "\" stop-opacity=\"0.03\"/>\n";
    svg += "    </linearGradient>\n";
    svg += "  </defs>\n";
    svg += "  <line x1=\"0\" y1=\"0\" x2=\"720\" y2=\"0\" stroke=\"#e5e5ea\" stroke-width=\"1\" />\n";
    svg += "  <line x1=\"0\" y1=\"70\" x2=\"720\" y2=\"70\" stroke=\"#e5e5ea\" stroke-width=\"1\" />\n";
    svg += "  <line x1=\"0\" y1=\"140\" x2=\"720\" y2=\"140\" stroke=\"#e5e5ea\" stroke-width=\"1\" />\n";
    svg += "  <line x1=\"0\" y1=\"210\" x2=\"720\" y2=\"210\" stroke=\"#d1d1d6\" stroke-width=\"1.5\" />\n";
    // SVG paints in document order: the area covers the grid, the line covers the area, and the
    // dots come after both.
    svg += "  <polygon points=\"" + area + "\" fill=\"url(#" + areaId + ")\" />\n";
    svg += "  <polyline fill=\"none\" stroke=\"url(#" + strokeId +
           ")\" stroke-width=\"5\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"" + pointList +
           "\" />\n";
    svg += "  " + circles + "\n";
    svg += "  <text x=\"0\" y=\"238\" fill=\"#6e6e73\" font-size=\"12\">" + htmlEscapedFull(L::text("Min")) + " " +
           std::to_string(minimum) + "</text>\n";
    svg += "  <text x=\"620\" y=\"238\" fill=\"#6e6e73\" font-size=\"12\">" + htmlEscapedFull(L::text("Max")) + " " +
           std::to_string(maximum) + "</text>\n";
    svg += "  <text x=\"300\" y=\"238\" fill=\"" + std::string(delta < 0 ? "#ff3b30" : "#34c759") +
           "\" font-size=\"12\">" + htmlEscapedFull(L::text("Delta")) + " " + plusOrMinus(delta) + "</text>\n";
    svg += "</svg>";
    return svg;
}

}  // namespace quorvane::app::history
