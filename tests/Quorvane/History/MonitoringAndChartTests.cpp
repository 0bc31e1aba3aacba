// The monitoring figures over the 30-day window, the trend chart's points
// in a frame and its SVG form, byte for byte.

#include "Quorvane/History/MonitoringFigures.hpp"
#include "Quorvane/History/TrendChart.hpp"
#include "tests/Quorvane/History/HistoryTestData.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::app::history;
using namespace quorvane::testing::history;
using quorvane::testing::ScopedLanguage;

namespace {

// Forty days after the base date, so the 30-day window opens at dateAt(10 * day) and scans dated
// on days 20, 30 and 39 fall inside it.
const Date now = dateAt(40 * day);

std::vector<std::string> movementIds(const MonitoringFigures& figures)
{
    std::vector<std::string> ids;
    for (const auto& row : figures.recentMovement) {
        ids.push_back(row.entry->id);
    }
    return ids;
}

// An empty delta means the row has no older scan in the window to compare with, as opposed to 0
// for an unchanged score.
std::vector<std::optional<std::int64_t>> movementDeltas(const MonitoringFigures& figures)
{
    std::vector<std::optional<std::int64_t>> deltas;
    for (const auto& row : figures.recentMovement) {
        deltas.push_back(row.delta);
    }
    return deltas;
}

}  // namespace

TEST(MonitoringFigures, TheWindowIsThirtyCalendarDaysAndInclusive)
{
    // Run under TZ=UTC: thirty days are 2,592,000 seconds.
    EXPECT_EQ(monitoringWindowStart(now), Date{now.secondsSinceReferenceDate - 30 * day});
    // The window start keeps the fraction of a second instead of rounding to a whole one. A
    // quarter is exact in binary, so the equality check is not upset by rounding.
    const Date fractional{now.secondsSinceReferenceDate + 0.25};
    EXPECT_EQ(monitoringWindowStart(fractional), Date{fractional.secondsSinceReferenceDate - 30 * day});

    // Newest first as stored; the oldest two lie on and just past the edge.
    const std::vector<ScanHistoryEntry> history = {
        scoredEntry("inside", dateAt(39 * day), 80),
        scoredEntry("edge", Date{now.secondsSinceReferenceDate - 30 * day}, 70),
        scoredEntry("outside", Date{now.secondsSinceReferenceDate - 30 * day - 1}, 10),
    };
    // A scan exactly on the window's start counts, and one a single second earlier does not.
    const auto figures = monitoringFigures(history, now);
    ASSERT_EQ(figures.recentEntries.size(), 2u);
    // recentEntries and recentScores run oldest first, the reverse of the stored history, while
    // recentMovement runs newest first. That is why its first delta below is 80 - 70 = 10.
    EXPECT_EQ(figures.recentEntries[0]->id, "edge");
    EXPECT_EQ(figures.recentEntries[1]->id, "inside");
    EXPECT_EQ(figures.recentScores, (std::vector<std::int64_t>{70, 80}));
    EXPECT_EQ(figures.minimum, 70) << "the scan outside the window takes no part";
    // The oldest recent row has no delta: the scan before the window is
    // never its comparison.
    EXPECT_EQ(movementDeltas(figures), (std::vector<std::optional<std::int64_t>>{10, std::nullopt}));
}

TEST(MonitoringFigures, FiguresAndTiles)
{
    ScopedLanguage language("en");
    struct Case {
        const char* name;
        std::vector<std::int64_t> scoresOldestFirst;
        std::vector<std::string> tiles;  // values: latest, average, trend, max, min, scans
        std::string trendSymbol;
        Tone trendTone;
        std::string delta;
    };
    // The average drops its fraction: 90 and 85 give 87.5, shown as 87, and 60, 95 and 72 give
    // 75.67, shown as 75. The trend is the latest score minus the oldest in the window, so the
    // last row is 72 - 60 = +12 although the latest step went down from 95. No change counts as
    // rising, and an empty window shows zeros.
    const std::vector<Case> cases = {
        {"none", {}, {"0", "0", "+0", "0", "0", "0"}, "arrow.up.right", Tone::successText, "Delta +0"},
        {"one", {77}, {"77", "77", "+0", "77", "77", "1"}, "arrow.up.right", Tone::successText, "Delta +0"},
        {"falling", {90, 85}, {"85", "87", "-5", "90", "85", "2"}, "arrow.down.right", Tone::error, "Delta -5"},
        {"rising", {60, 95, 72}, {"72", "75", "+12", "95", "60", "3"}, "arrow.up.right", Tone::successText,
         "Delta +12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScanHistoryEntry> history;
        for (std::size_t i = 0; i < c.scoresOldestFirst.size(); ++i) {
            // Scores are listed oldest first, so each later scan, an hour younger than the one
            // before, goes in at the front to keep the history newest first.
            history.insert(history.begin(),
                           scoredEntry("e" + std::to_string(i), dateAt(20 * day + static_cast<double>(i) * 3600),
                                       c.scoresOldestFirst[i]));
        }
        const auto figures = monitoringFigures(history, now);
        const auto tiles = metricTiles(figures);
        std::vector<std::string> values;
        for (const auto& tile : tiles) {
            values.push_back(tile.value);
        }
        EXPECT_EQ(values, c.tiles);
        // Index 2 is the trend tile; its symbol and tone depend on the sign of the delta, which
        // deltaText also prints.
        EXPECT_EQ(tiles[2].symbol, c.trendSymbol);
        EXPECT_EQ(tiles[2].tone, c.trendTone);
        EXPECT_EQ(deltaText(figures.delta), c.delta);
    }
    // Titles, and symbols other than the trend's, do not depend on the scores, so default figures
    // are enough; their delta of 0 gives the trend tile its rising arrow.
    const auto titles = metricTiles(MonitoringFigures{});
    const std::vector<std::tuple<std::string, std::string, Tone>> expected = {
        {"Latest", "dot.radiowaves.left.and.right", Tone::accent}, {"Monthly average", "sum", Tone::info},
        {"Trend", "arrow.up.right", Tone::successText}, {"Max", "arrow.up.circle.fill", Tone::successText},
        {"Min", "arrow.down.circle.fill", Tone::amber}, {"Scans", "number", Tone::secondaryText},
    };
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(titles[i].title, std::get<0>(expected[i]));
        EXPECT_EQ(titles[i].symbol, std::get<1>(expected[i]));
        EXPECT_EQ(titles[i].tone, std::get<2>(expected[i]));
    }
}

TEST(MonitoringFigures, RecentMovementShowsSixRowsNewestFirst)
{
    // Score i belongs to entry "s" plus i, which is i hours older than the newest. At least count
    // scores are needed, as they are read by index.
    const auto history = [](int count, std::vector<std::int64_t> scores) {
        std::vector<ScanHistoryEntry> entries;  // newest first
        for (int i = 0; i < count; ++i) {
            entries.push_back(scoredEntry("s" + std::to_string(i), dateAt(39 * day - i * 3600.0),
                                          scores[static_cast<std::size_t>(i)]));
        }
        return entries;
    };
    // Seven recent scans: six rows, the sixth compared with the seventh.
    const auto seven = history(7, {90, 90, 84, 80, 86, 70, 75});
    // Each delta is a score minus the next older one: 90 - 90 = 0, 90 - 84 = 6, 84 - 80 = 4, 80 -
    // 86 = -6, 86 - 70 = 16, 70 - 75 = -5. The seventh scan gets no row but still serves as the
    // comparison for the sixth.
    const auto withSeven = monitoringFigures(seven, now);
    EXPECT_EQ(movementIds(withSeven), (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "s5"}));
    EXPECT_EQ(movementDeltas(withSeven), (std::vector<std::optional<std::int64_t>>{0, 6, 4, -6, 16, -5}));
    // Exactly six: the sixth row has no badge.
    const auto six = history(6, {90, 90, 84, 80, 86, 70});
    EXPECT_EQ(movementDeltas(monitoringFigures(six, now)).back(), std::nullopt);

    // Equal dates keep their history order in both directions.
    std::vector<ScanHistoryEntry> tied = {scoredEntry("first", dateAt(30 * day), 50),
                                          scoredEntry("second", dateAt(30 * day), 60)};
    const auto figures = monitoringFigures(tied, now);
    // The two lists run in opposite directions, yet "first" leads both, so neither may be made by
    // simply reversing the other. In the movement rows "second" then counts as the older scan,
    // giving 50 - 60 = -10.
    EXPECT_EQ(figures.recentEntries[0]->id, "first");
    EXPECT_EQ(movementIds(figures), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(figures.recentMovement[0].delta, -10);
}

// Points are spread evenly over the width, and y grows downwards, so the minimum lies at the full
// height and the maximum at 0. For 40, 100, 70 in 200 by 100 the step is 200 / 2 = 100, and 70
// lies 30 / 60 of the way up, at y 50.
TEST(TrendChart, PointsInAFrame)
{
    struct Case {
        std::vector<std::int64_t> values;
        double width;
        double height;
        std::vector<ChartPoint> points;
        std::int64_t minimum;
        std::int64_t maximum;
    };
    // Equal values have a range of 0, which must not become a divisor; they all land on the base
    // line. A single value sits at x 0 on the base line, and an empty list gives no points with
    // both limits 0.
    const std::vector<Case> cases = {
        {{}, 300, 160, {}, 0, 0},
        {{70}, 300, 160, {{0, 160}}, 70, 70},
        {{50, 80}, 300, 160, {{0, 160}, {300, 0}}, 50, 80},
        {{70, 70, 70}, 300, 160, {{0, 160}, {150, 160}, {300, 160}}, 70, 70},
        {{60, 61}, 300, 160, {{0, 160}, {300, 0}}, 60, 61},
        {{40, 100, 70}, 200, 100, {{0, 100}, {100, 0}, {200, 50}}, 40, 100},
    };
    for (const auto& c : cases) {
        const auto geometry = trendChartPoints(c.values, c.width, c.height);
        EXPECT_EQ(geometry.points, c.points) << c.values.size();
        EXPECT_EQ(geometry.minimum, c.minimum);
        EXPECT_EQ(geometry.maximum, c.maximum);
    }
}

TEST(TrendChart, SVGNumbersAreShortestRoundTripWithAFraction)
{
    // Whole numbers keep one decimal, and negative zero loses its sign. The long values need all
    // their digits to read back as the same double, so 119.99999999999999 must not turn into
    // 120.0. The value 720 / 7 is the step between eight scores across the chart's width.
    const std::vector<std::pair<double, const char*>> numbers = {
        {0.0, "0.0"}, {-0.0, "0.0"}, {360.0, "360.0"}, {105.0, "105.0"}, {720.0 / 7, "102.85714285714286"},
        {0.1 + 0.2, "0.30000000000000004"}, {119.99999999999999, "119.99999999999999"}, {2.5, "2.5"},
    };
    for (const auto& [value, text] : numbers) {
        EXPECT_EQ(svgNumber(value), text);
    }
}

namespace {

// The chart's fixed lines around the parts that depend on the scores.
std::string expectedChart(const std::string& points, const std::string& circles, const std::string& labels)
{
    // The raw strings need the svg delimiter because the text itself contains a closing bracket
    // followed by a quote, as in url(#monitoringArea)", which would end a plain raw string. Line
    // breaks and indentation are part of the compared text. The same points are used twice: the
    // line runs through them, and the area also starts and ends on the base line at 210.
    return R"svg(<svg viewBox="0 0 720 250" width="100%" height="230" role="img" aria-label="Trend chart">
  <defs>
    <linearGradient id="monitoringStroke" x1="0%" y1="0%" x2="100%" y2="0%">
      <stop offset="0%" stop-color="#64d2ff"/>
      <stop offset="100%" stop-color="#0a84ff"/>
    </linearGradient>
    <linearGradient id="monitoringArea" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0%" stop-color="#0a84ff" stop-opacity="0.25"/>
      <stop offset="100%" stop-color="#0a84ff" stop-opacity="0.03"/>
    </linearGradient>
  </defs>
  <line x1="0" y1="0" x2="720" y2="0" stroke="#e5e5ea" stroke-width="1" />
  <line x1="0" y1="70" x2="720" y2="70" stroke="#e5e5ea" stroke-width="1" />
  <line x1="0" y1="140" x2="720" y2="140" stroke="#e5e5ea" stroke-width="1" />
  <line x1="0" y1="210" x2="720" y2="210" stroke="#d1d1d6" stroke-width="1.5" />
  <polygon points="0,210.0 )svg" + points + R"svg( 720.0,210.0" fill="url(#monitoringArea)" />
  <polyline fill="none" stroke="url(#monitoringStroke)" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" points=")svg" +
           points + R"svg(" />
  )svg" + circles + "\n" + labels + "\n</svg>";
}

// The order is Min, Max, Delta, although Delta is drawn between the other two at x 300. The caller
// passes the colour, green for a rise or no change and red for a fall, and writes the sign into
// the delta itself.
std::string labels(const std::string& min, const std::string& max, const std::string& colour, const std::string& delta)
{
    return R"svg(  <text x="0" y="238" fill="#6e6e73" font-size="12">Min )svg" + min + "</text>\n" +
           R"svg(  <text x="620" y="238" fill="#6e6e73" font-size="12">Max )svg" + max + "</text>\n" +
           R"svg(  <text x="300" y="238" fill=")svg" + colour + R"svg(" font-size="12">Delta )svg" + delta + "</text>";
}

// The colours and ids must match those written into expectedChart. The first colour starts the
// line's gradient; the second ends it and also fills the area and the last point.
const TrendChartSVGStyle monitoringStyle{"#64d2ff", "#0a84ff", "monitoringStroke", "monitoringArea"};

}  // namespace

// The plot is 720 wide and 210 high. For 50, 70, 90 the step is 720 / 2 = 360, and 70 lies at 210
// - 20 * 210 / 40 = 105. The last score gets a larger, coloured circle, and the delta is the last
// score minus the first, 90 - 50 = +40.
TEST(TrendChart, SVGByteForByte)
{
    // The expected charts contain English words, so the language is fixed before the first is
    // drawn.
    ScopedLanguage language("en");
    // Rising: the whole chart written out.
    EXPECT_EQ(trendChartSVG({50, 70, 90}, monitoringStyle),
              R"svg(<svg viewBox="0 0 720 250" width="100%" height="230" role="img" aria-label="Trend chart">
  <defs>
    <linearGradient id="monitoringStroke" x1="0%" y1="0%" x2="100%" y2="0%">
      <stop offset="0%" stop-color="#64d2ff"/>
      <stop offset="100%" stop-color="#0a84ff"/>
    </linearGradient>
    <linearGradient id="monitoringArea" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0%" stop-color="#0a84ff" stop-opacity="0.25"/>
      <stop offset="100%" stop-color="#0a84ff" stop-opacity="0.03"/>
    </linearGradient>
  </defs>
  <line x1="0" y1="0" x2="720" y2="0" stroke="#e5e5ea" stroke-width="1" />
  <line x1="0" y1="70" x2="720" y2="70" stroke="#e5e5ea" stroke-width="1" />
  <line x1="0" y1="140" x2="720" y2="140" stroke="#e5e5ea" stroke-width="1" />
  <line x1="0" y1="210" x2="720" y2="210" stroke="#d1d1d6" stroke-width="1.5" />
  <polygon points="0,210.0 0.0,210.0 360.0,105.0 720.0,0.0 720.0,210.0" fill="url(#monitoringArea)" />
  <polyline fill="none" stroke="url(#monitoringStroke)" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" points="0.0,210.0 360.0,105.0 720.0,0.0" />
  <circle cx="0.0" cy="210.0" r="3.2" fill="#8e8e93" /><circle cx="360.0" cy="105.0" r="3.2" fill="#8e8e93" /><circle cx="720.0" cy="0.0" r="5.2" fill="#0a84ff" />
  <text x="0" y="238" fill="#6e6e73" font-size="12">Min 50</text>
  <text x="620" y="238" fill="#6e6e73" font-size="12">Max 90</text>
  <text x="300" y="238" fill="#34c759" font-size="12">Delta +40</text>
</svg>)svg");

    // Falling.
    EXPECT_EQ(trendChartSVG({90, 70}, monitoringStyle),
              expectedChart("0.0,0.0 720.0,210.0",
                            R"svg(<circle cx="0.0" cy="0.0" r="3.2" fill="#8e8e93" /><circle cx="720.0" cy="210.0" r="5.2" fill="#0a84ff" />)svg",
                            labels("70", "90", "#ff3b30", "-20")));
    // Flat: range 1, both points on the base line.
    EXPECT_EQ(trendChartSVG({80, 80}, monitoringStyle),
              expectedChart("0.0,210.0 720.0,210.0",
                            R"svg(<circle cx="0.0" cy="210.0" r="3.2" fill="#8e8e93" /><circle cx="720.0" cy="210.0" r="5.2" fill="#0a84ff" />)svg",
                            labels("80", "80", "#34c759", "+0")));
    // A spread of one counts as one: 61 on the top edge.
    EXPECT_NE(trendChartSVG({60, 61}, monitoringStyle).find(R"svg(points="0.0,210.0 720.0,0.0")svg"), std::string::npos);
    // Steps that are not whole numbers.
    EXPECT_NE(trendChartSVG({10, 10, 10, 10, 10, 10, 10, 80}, monitoringStyle)
                  .find(R"svg(points="0.0,210.0 102.85714285714286,210.0 205.71428571428572,210.0 )svg"),
              std::string::npos);

    // One score, or none: the muted block.
    EXPECT_EQ(trendChartSVG({70}, monitoringStyle), R"svg(<div class="muted">None</div>)svg");
    // The SVG needs at least two scores. trendChartPoints does place a single value, but here it
    // gives the same block as an empty list.
    EXPECT_EQ(trendChartSVG({}, monitoringStyle), R"svg(<div class="muted">None</div>)svg");

    // The texts come from the table in the interface language, escaped.
    language.use("fr");
    // The scores are those of the first chart, so only the words should differ from it.
    const auto french = trendChartSVG({50, 70, 90}, monitoringStyle);
    EXPECT_NE(french.find(R"svg(aria-label="Graphique de tendance")svg"), std::string::npos);
    EXPECT_NE(french.find(">Min. 50</text>"), std::string::npos);
    // The escape takes exactly four hex digits, so the c and a that follow stay letters of the
    // word although they are hex digits too.
    EXPECT_NE(french.find("font-size=\"12\">\u00c9cart +40</text>"), std::string::npos);
}
