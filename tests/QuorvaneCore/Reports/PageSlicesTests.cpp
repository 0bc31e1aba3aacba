/*
 * Checks how a document height and a list of wanted break positions are cut into page slices. Each
 * row of the table names a case and goes through one parameterized test, which compares the
 * returned starts and ends with the expected ones at the real content height. In the rows with
 * output, the slices join without gaps from 0 to the document height. A separate test covers page
 * heights of zero and below.
 */
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quorvane {
namespace {

struct SlicesCase {
    const char* name;
    std::vector<double> breaks;
    double height;
    std::vector<PDFDocumentSlice> expected;
};

class PageSlicesTest : public ::testing::TestWithParam<SlicesCase> {};

TEST_P(PageSlicesTest, CutsTheDocument)
{
    const auto& c = GetParam();
    const auto slices = ReportGenerator::pageSlices(c.breaks, c.height, pdfpage::contentHeight);
    // This has to stop the test on a mismatch, because the loop indexes both lists by the same
    // counter.
    ASSERT_EQ(slices.size(), c.expected.size());
    for (std::size_t i = 0; i < slices.size(); ++i) {
        EXPECT_NEAR(slices[i].start, c.expected[i].start, 1e-9) << "slice " << i;
        EXPECT_NEAR(slices[i].end, c.expected[i].end, 1e-9) << "slice " << i;
    }
}

// NaN compares false with everything, so a range check written as a rejection would let it
// through, and sorting it with real breaks has no defined order.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, PageSlicesTest,
    ::testing::Values(
        SlicesCase{"EmptyDocument", {}, 0, {}},
        SlicesCase{"NegativeHeight", {}, -10, {}},
        SlicesCase{"NoStartFurtherThan40FromTheEnd", {}, 30, {}},
        SlicesCase{"ShortDocument", {}, 500, {{0, 500}}},
        SlicesCase{"ExactlyOnePage", {}, 821.89, {{0, 821.89}}},
        // Pages after the first hold 821.89 less their 56.69 top margin.
        SlicesCase{"GeometricPages", {}, 1700, {{0, 821.89}, {821.89, 1587.09}, {1587.09, 1700}}},
        SlicesCase{"LastStartTooCloseToTheEnd", {800}, 830, {{0, 830}}},
        SlicesCase{"DuplicateBreaksCollapse", {700, 700}, 1000, {{0, 700}, {700, 1000}}},
        SlicesCase{"BreaksOutsideTheDocument", {-5, 0, 2000}, 1000, {{0, 821.89}, {821.89, 1000}}},
        SlicesCase{"FillContinuesAfterTheLastBreak", {500}, 2000, {{0, 500}, {500, 1265.2}, {1265.2, 2000}}},
        SlicesCase{"UnsortedBreaks", {1200, 600}, 1500, {{0, 600}, {600, 1200}, {1200, 1500}}},
        SlicesCase{"NaNBreakIgnored", {nan, 500}, 900, {{0, 500}, {500, 900}}},
        SlicesCase{"NaNHeight", {}, nan, {}},
        SlicesCase{"InfiniteHeight", {}, inf, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With such a height the next start would never move past the current one.
TEST(PageSlices, NonPositivePageHeightGivesNothingInsteadOfLoopingForever)
{
    EXPECT_TRUE(ReportGenerator::pageSlices({}, 1000, 0).empty());
    EXPECT_TRUE(ReportGenerator::pageSlices({}, 1000, -1).empty());
}

}  // namespace
}  // namespace quorvane
