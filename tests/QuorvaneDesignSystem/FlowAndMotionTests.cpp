/*
 * Table-driven checks of the layout and motion helpers: wrapping items into rows, moving an index
 * by arrow key, spring curves, and view transitions. The row, arrow and transition tests run a
 * list of cases through a function that takes all its input as arguments, so cases share no state
 * and can be reordered or added freely. The spring test instead ties several functions together:
 * the peak of a spring feeds the overshoot of an easing curve, which must then reach the same
 * peak. Expected values are worked out by hand, so a change to a preset or a rounding rule shows
 * up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QuorvaneDesignSystem/Layout/ArrowSteps.hpp"
#include "QuorvaneDesignSystem/Layout/FlowRows.hpp"
#include "QuorvaneDesignSystem/Motion/Spring.hpp"
#include "QuorvaneDesignSystem/Motion/Transitions.hpp"

using namespace quorvane::design;

TEST(FlowRows, BreaksRowsAtTheWidth)
{
    struct Case {
        const char* name;
        std::vector<FlowSize> items;
        double spacing;
        // No value and infinity are different inputs: without a width the line is 10 wide, while
        // an infinite width never wraps.
        std::optional<double> width;
        // One frame per item, in item order, as x, y, width, height.
        std::vector<FlowFrame> frames;
        FlowSize size;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // An item wraps when its right edge would pass the width, and the next row starts below the
    // tallest item of the last one. With spacing 8 and width 100, two items of 40 end at 88 and a
    // third would end at 136, so it moves to y = 30 + 8 = 38, for a total height of 48. The
    // resulting width is the given one, even when an item sticks out past it.
    const std::vector<Case> cases = {
        {"no items", {}, 8, 100, {}, {100, 0}},
        {"third item wraps",
         {{40, 20}, {40, 30}, {40, 10}},
         8,
         100,
         {{0, 0, 40, 20}, {48, 0, 40, 30}, {0, 38, 40, 10}},
         {100, 48}},
        {"an item that ends exactly at the edge stays",
         {{50, 10}, {42, 10}},
         8,
         100,
         {{0, 0, 50, 10}, {58, 0, 42, 10}},
         {100, 10}},
        {"an item wider than the line stands alone",
         {{30, 10}, {150, 12}, {30, 10}},
         4,
         100,
         {{0, 0, 30, 10}, {0, 14, 150, 12}, {0, 30, 30, 10}},
         {100, 40}},
        {"first item wider than the line does not wrap", {{150, 12}}, 4, 100, {{0, 0, 150, 12}}, {100, 12}},
        {"unspecified width is 10", {{6, 5}, {3, 5}, {2, 5}}, 1, std::nullopt,
         {{0, 0, 6, 5}, {7, 0, 3, 5}, {0, 6, 2, 5}}, {10, 11}},
        {"infinite width is one row", {{500, 5}, {500, 7}}, 8, inf, {{0, 0, 500, 5}, {508, 0, 500, 7}}, {inf, 7}},
        {"zero spacing", {{50, 10}, {50, 10}, {1, 10}}, 0, 100, {{0, 0, 50, 10}, {50, 0, 50, 10}, {0, 10, 1, 10}},
         {100, 20}},
    };
    for (const auto& c : cases) {
        const FlowResult result = flowRows(c.items, c.spacing, c.width);
        EXPECT_EQ(result.frames, c.frames) << c.name;
        EXPECT_EQ(result.size, c.size) << c.name;
    }
}

// Arrows in a grid of seven cards, three to a row (rows 0-2, 3-5, 6), and in
// a row of three tabs: they move to the neighbour and stop at the ends.
TEST(ArrowSteps, MoveToTheNeighbourAndStopAtTheEnds)
{
    using enum ArrowKey;
    struct Case {
        const char* name;
        int index, count, columns;
        ArrowKey key;
        int expected;
        // The default lets left-to-right cases leave this out.
        bool rightToLeft = false;
    };
    // Up and down move by the number of columns. From index 4 down would be 7, past the last card,
    // so it lands on 6; from 6, already in the last row, it stays.
    const Case cases[] = {
        {"right", 1, 7, 3, right, 2},
        {"right runs on into the next row", 2, 7, 3, right, 3},
        {"right stops at the last", 6, 7, 3, right, 6},
        {"left stops at the first", 0, 7, 3, left, 0},
        {"down a row", 1, 7, 3, down, 4},
        {"down into the shorter last row", 4, 7, 3, down, 6},
        {"down from the last row stays", 6, 7, 3, down, 6},
        {"up a row", 4, 7, 3, up, 1},
        {"up from the first row stays", 2, 7, 3, up, 2},
        {"home", 5, 7, 3, home, 0},
        {"end", 1, 7, 3, end, 6},
        {"a tab row: right", 0, 3, 3, right, 1},
        {"a tab row: down stays", 1, 3, 3, down, 1},
        {"no columns is one row", 1, 3, 0, up, 1},
        {"right to left swaps the sides", 1, 3, 3, right, 0, true},
        {"an index out of range starts at the first", 9, 3, 3, left, 0},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(arrowStep(each.index, each.count, each.columns, each.key, each.rightToLeft), each.expected)
            << each.name;
    }
    // With a count of zero no index is valid, so the result is -1 and callers must check for it
    // before using it.
    EXPECT_EQ(arrowStep(0, 0, 3, right), -1) << "nothing to move to";
}

TEST(Springs, PresetsAndTheirCurves)
{
    EXPECT_EQ(AppAnimations::standard, (Spring{0.5, 0.85, 0.25}));
    EXPECT_EQ(AppAnimations::snappy, (Spring{0.3, 0.7, 0.2}));
    EXPECT_EQ(AppAnimations::gentle, (Spring{0.6, 0.9, 0.3}));

    for (const Spring& spring : {AppAnimations::standard, AppAnimations::snappy, AppAnimations::gentle}) {
        EXPECT_DOUBLE_EQ(springProgress(spring, 0), 0);
        EXPECT_NEAR(springVelocity(spring, 0), 0, 1e-9);
        // The settling time has to scale with the response, and by then the curve must be within
        // about 0.2% of its target.
        const double settle = springSettlingTime(spring);
        EXPECT_GT(settle, spring.response * 0.5);
        EXPECT_LT(settle, spring.response * 3);
        EXPECT_NEAR(springProgress(spring, settle), 1, 0.0021);

        // The easing peaks where the spring does.
        const double peak = springPeak(spring);
        // Converts the peak height into the easing's overshoot parameter; a peak of 1 gives 0, an
        // easing that doesn't overshoot.
        const double s = outBackOvershootFor(peak);
        double easingPeak = 0;
        // Samples 1001 points, close enough together that the highest one is within 1e-4 of the
        // true peak.
        for (int i = 0; i <= 1000; ++i) {
            easingPeak = std::max(easingPeak, outBackEasing(s, i / 1000.0));
        }
        EXPECT_NEAR(easingPeak, peak, 1e-4);
        EXPECT_DOUBLE_EQ(outBackEasing(s, 0), 0);
        EXPECT_DOUBLE_EQ(outBackEasing(s, 1), 1);
    }
    EXPECT_EQ(outBackOvershootFor(1), 0);
    // For a damping fraction of 0.7 the overshoot is exp(-pi * 0.7 / sqrt(1 - 0.49)), about 0.046.
    EXPECT_NEAR(springPeak(AppAnimations::snappy), 1.046, 0.001);
    // The snappy spring overshoots its target; a damping fraction of 1 never does.
    double peak = 0;
    for (double t = 0; t < 1; t += 0.005) {
        peak = std::max(peak, springProgress(AppAnimations::snappy, t));
    }
    EXPECT_GT(peak, 1.01);
    const Spring critical{0.4, 1.0, 0};
    for (double t = 0; t < 2; t += 0.01) {
        // The tiny margin allows for floating-point rounding as the curve closes in on 1.
        EXPECT_LE(springProgress(critical, t), 1 + 1e-12);
    }
}

namespace {
::testing::AssertionResult same(const TransitionFrame& a, const TransitionFrame& b)
{
    // Compares within 1e-9 because interpolated values need not be exact. A NaN in either frame
    // fails every comparison it takes part in, so it counts as different.
    if (std::abs(a.opacity - b.opacity) < 1e-9 && std::abs(a.scale - b.scale) < 1e-9 && std::abs(a.x - b.x) < 1e-9 &&
        std::abs(a.y - b.y) < 1e-9) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "opacity " << a.opacity << " scale " << a.scale << " at (" << a.x << ", "
                                         << a.y << ") is not opacity " << b.opacity << " scale " << b.scale << " at ("
                                         << b.x << ", " << b.y << ")";
}
}  // namespace

TEST(Transitions, EachStartsFromItsOutsideLookAndEndsAtRest)
{
    EXPECT_EQ(AppAnimations::subtleScale, (Transition{0, 0.95, TransitionEdge::none}));
    EXPECT_EQ(AppAnimations::scaleFade, (Transition{0, 0, TransitionEdge::none}));
    EXPECT_EQ(AppAnimations::slideFromBottom, AppAnimations::fadeMove(TransitionEdge::bottom));
    EXPECT_EQ(AppAnimations::slideFromTop, AppAnimations::fadeMove(TransitionEdge::top));

    // A view 200 wide and 80 high, outside (progress 0) and halfway.
    struct Case {
        Transition transition;
        TransitionFrame outside;
        TransitionFrame halfway;
    };
    // Frames are opacity, scale, x, y. Values run linearly from outside to rest: 0.95 gives 0.975
    // halfway, and a bottom slide of the full height 80 has 40 left.
    const Case cases[] = {
        {AppAnimations::subtleScale, {0, 0.95, 0, 0}, {0.5, 0.975, 0, 0}},
        {AppAnimations::scaleFade, {0, 0, 0, 0}, {0.5, 0.5, 0, 0}},
        {AppAnimations::slideFromBottom, {0, 1, 0, 80}, {0.5, 1, 0, 40}},
        {AppAnimations::slideFromTop, {0, 1, 0, -80}, {0.5, 1, 0, -40}},
        {AppAnimations::fadeMove(TransitionEdge::leading), {0, 1, -200, 0}, {0.5, 1, -100, 0}},
        {AppAnimations::fadeMove(TransitionEdge::trailing), {0, 1, 200, 0}, {0.5, 1, 100, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(same(transitionFrame(c.transition, 200, 80, 0), c.outside));
        EXPECT_TRUE(same(transitionFrame(c.transition, 200, 80, 0.5), c.halfway));
        // A default frame is the rest look, which every transition must reach at progress 1.
        EXPECT_TRUE(same(transitionFrame(c.transition, 200, 80, 1), TransitionFrame{}));
        // Under Reduce Motion the view is at rest from the start.
        EXPECT_TRUE(same(transitionFrame(c.transition, 200, 80, 0, true), TransitionFrame{}));
    }
}

TEST(Transitions, ASpringsOvershootNeverMakesTheViewMoreThanOpaqueOrScaledBelowNothing)
{
    // Past its rest the view keeps going a little (the spring), but stays opaque.
    const TransitionFrame past = transitionFrame(AppAnimations::slideFromBottom, 200, 80, 1.1);
    EXPECT_EQ(past.opacity, 1);
    // The remaining offset is (1 - 1.1) * 80 = -8, so the view passes its rest by 8.
    EXPECT_NEAR(past.y, -8, 1e-9);
    EXPECT_NEAR(transitionFrame(AppAnimations::scaleFade, 200, 80, 1.1).scale, 1.1, 1e-9);
    // Scale is held at 0 from below but not capped above, whereas opacity is held between 0 and 1.
    EXPECT_EQ(transitionFrame(AppAnimations::scaleFade, 200, 80, -0.2).scale, 0);
    EXPECT_EQ(transitionFrame(AppAnimations::scaleFade, 200, 80, -0.2).opacity, 0);
    // A view with no size yet does not move; a broken progress is rest.
    EXPECT_EQ(transitionFrame(AppAnimations::slideFromTop, -5, -5, 0).y, 0);
    EXPECT_EQ(transitionFrame(AppAnimations::slideFromTop, 200, 80, std::nan("")), TransitionFrame{});
}
