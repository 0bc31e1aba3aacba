#include "QuorvaneCore/Reports/PDFPageAssembly.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include "tests/support/PDFInspection.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace quorvane {
namespace {

using testing::makeTestPDF;
using testing::PDFPageText;
using testing::PDFWord;
using testing::readPDFText;
using testing::TestPDFPage;

constexpr double tolerance = 0.3;

// pdftotext boxes run from a Helvetica glyph's ascent (0.718 em) to its
// descent (0.207 em); the baseline lies in between.
double baselineFromTop(const PDFWord& word)
{
    return word.yMin + (word.yMax - word.yMin) * 0.718 / 0.925;
}

// A page of a test PDF with a word whose baseline is `fromTop` below the top.
TestPDFPage pageWith(double width, double height, std::vector<std::pair<std::string, double>> words)
{
    TestPDFPage page{width, height, {}};
    for (auto& [text, fromTop] : words) {
        page.texts.push_back({100, height - fromTop, text});
    }
    return page;
}

void expectWordAt(const PDFPageText& page, const std::string& text, double fromTop)
{
    const auto* word = page.find(text);
    ASSERT_NE(word, nullptr) << text;
    EXPECT_NEAR(baselineFromTop(*word), fromTop, tolerance) << text;
}

void expectFooter(const PDFPageText& page, int number, int count, const std::string& dateLastWord)
{
    EXPECT_NEAR(page.width, pdfpage::width, 0.01);
    EXPECT_NEAR(page.height, pdfpage::height, 0.01);
    const double footerBaseline = pdfpage::height - 7;

    const auto* brand = page.find("Quorvane");
    ASSERT_NE(brand, nullptr);
    EXPECT_NEAR(brand->xMin, 10, tolerance);
    EXPECT_NEAR(baselineFromTop(*brand), footerBaseline, tolerance);

    // "k / N" starts at 287.64 whatever its width.
    const PDFWord* first = nullptr;
    for (const auto& word : page.words) {
        if (word.text == std::to_string(number) && std::abs(baselineFromTop(word) - footerBaseline) < 1) {
            first = &word;
            break;
        }
    }
    ASSERT_NE(first, nullptr) << "page number " << number;
    EXPECT_NEAR(first->xMin, 287.64, tolerance);
    const auto* total = page.find(std::to_string(count));
    ASSERT_NE(total, nullptr);
    EXPECT_NE(page.find("/"), nullptr);

    // The date ends at 585.28: the right edge is measured with Helvetica's
    // own widths.
    const auto* date = page.find(dateLastWord);
    ASSERT_NE(date, nullptr);
    EXPECT_NEAR(date->xMax, 585.28, tolerance);
    EXPECT_NEAR(baselineFromTop(*date), footerBaseline, tolerance);
}

const std::string footerDate = "12 f\xC3\xA9vr. 2025, 14:30\xE2\x80\xAFPM";  // "févr." and a narrow no-break space

TEST(AssemblePagedPDF, PutsEachPieceAtTheTopOfItsOwnA4PageWithAFooter)
{
    std::vector<std::string> pieces;
    for (int k = 1; k <= 3; ++k) {
        const auto n = std::to_string(k);
        // The last piece is taller than a page's content area, as when the
        // last slice absorbed a start from the final 40 points.
        const double height = k == 3 ? 850 : 821.89;
        pieces.push_back(makeTestPDF({pageWith(pdfpage::width, height, {{"TOP" + n, 10}, {"MID" + n, 400}})}));
    }
    const auto document = ReportGenerator::assemblePagedPDF(pieces, footerDate);
    ASSERT_TRUE(document);
    const auto pages = readPDFText(*document);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const auto& page = (*pages)[static_cast<std::size_t>(k - 1)];
        expectWordAt(page, "TOP" + std::to_string(k), 10);
        expectWordAt(page, "MID" + std::to_string(k), 400);
        expectFooter(page, k, 3, "PM");
    }
    // The date went through WinAnsi: the accented letter survives.
    EXPECT_NE((*pages)[0].find("f\xC3\xA9vr."), nullptr);
}

TEST(AssemblePagedPDF, RefusesWhenAnyPieceIsUnusable)
{
    const auto good = makeTestPDF({pageWith(pdfpage::width, 500, {{"A", 10}})});
    const auto twoPages = makeTestPDF({pageWith(pdfpage::width, 500, {}), pageWith(pdfpage::width, 500, {})});
    const auto noPage = makeTestPDF({});
    const struct {
        const char* name;
        std::vector<std::string> pieces;
    } cases[] = {
        {"no pieces", {}},
        {"one unreadable piece among five", {good, good, "not a PDF at all", good, good}},
        {"an empty piece", {good, ""}},
        {"a piece with two pages", {good, twoPages}},
        {"a piece without pages", {noPage}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ReportGenerator::assemblePagedPDF(c.pieces, footerDate)) << c.name;
    }
}

TEST(SliceTallPDF, LeavesDocumentsOfOnePageOrUnreadableInputAlone)
{
    const auto square = makeTestPDF({pageWith(pdfpage::width, 800, {{"A", 10}})});
    EXPECT_EQ(ReportGenerator::sliceTallPDF(square, {}, footerDate), square);
    const auto exactTolerance = makeTestPDF({pageWith(pdfpage::width, pdfpage::onePageTolerance, {})});
    EXPECT_EQ(ReportGenerator::sliceTallPDF(exactTolerance, {}, footerDate), exactTolerance);
    EXPECT_EQ(ReportGenerator::sliceTallPDF("garbage", {100}, footerDate), "garbage");
    EXPECT_EQ(ReportGenerator::sliceTallPDF("", {}, footerDate), "");
}

TEST(SliceTallPDF, PagesADocumentJustOverOnePage)
{
    const auto tall = makeTestPDF({pageWith(pdfpage::width, 843, {{"TOP", 10}})});
    const auto sliced = ReportGenerator::sliceTallPDF(tall, {}, footerDate);
    ASSERT_NE(sliced, tall);
    const auto pages = readPDFText(sliced);
    ASSERT_TRUE(pages);
    // The start at 821.89 lies within 40 points of the end: one page.
    ASSERT_EQ(pages->size(), 1u);
    expectWordAt((*pages)[0], "TOP", 10);
    expectFooter((*pages)[0], 1, 1, "PM");
}

TEST(SliceTallPDF, CutsAcrossTheSourcePagesAtTheBreaks)
{
    // Two source pages stacked: 600 and 1200 points, 1800 in all.
    const auto tall = makeTestPDF({pageWith(pdfpage::width, 600, {{"AAA", 100}}),
                                   pageWith(pdfpage::width, 1200, {{"BBB", 50}, {"CCC", 400}, {"DDD", 1000}})});
    const auto sliced = ReportGenerator::sliceTallPDF(tall, {700}, footerDate);
    const auto pages = readPDFText(sliced);
    ASSERT_TRUE(pages);
    // Slices (0, 700), (700, 1521.89), (1521.89, 1800).
    ASSERT_EQ(pages->size(), 3u);
    expectWordAt((*pages)[0], "AAA", 100);
    expectWordAt((*pages)[0], "BBB", 650);
    expectWordAt((*pages)[1], "CCC", 1000 - 700);
    expectWordAt((*pages)[2], "DDD", 1600 - 1521.89);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        expectFooter((*pages)[static_cast<std::size_t>(k - 1)], k, 3, "PM");
    }
}

TEST(CropDocumentPDF, CutsARectangleOutOfAScaledPrintOverSeveralPages)
{
    // The engine printed the document at 0.75 points per pixel over two
    // pages of 600 points (800 document pixels) each.
    const double w = pdfpage::width * 0.75;
    const auto print = makeTestPDF({pageWith(w, 600, {{"PPP", 450}}), pageWith(w, 600, {{"QQQ", 100}})});
    const auto crop = ReportGenerator::cropDocumentPDF(print, {0, 550, pdfpage::width, 400}, pdfpage::width);
    ASSERT_TRUE(crop);
    const auto pages = readPDFText(*crop);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_NEAR((*pages)[0].width, pdfpage::width, 0.01);
    EXPECT_NEAR((*pages)[0].height, 400, 0.01);
    // PPP at document offset 600, QQQ at 800 + 133.33.
    expectWordAt((*pages)[0], "PPP", 600 - 550);
    expectWordAt((*pages)[0], "QQQ", 800 + 100 / 0.75 - 550);
    const auto* ppp = (*pages)[0].find("PPP");
    ASSERT_NE(ppp, nullptr);
    EXPECT_NEAR(ppp->xMin, 100 / 0.75, tolerance);
}

TEST(CropDocumentPDF, RefusesEmptyRectanglesAndUnreadableInput)
{
    const auto print = makeTestPDF({pageWith(400, 600, {})});
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF(print, {0, 0, pdfpage::width, 0}, pdfpage::width));
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF(print, {0, 0, 0, 100}, pdfpage::width));
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF("", {0, 0, pdfpage::width, 100}, pdfpage::width));
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF("%PDF-1.4 junk", {0, 0, pdfpage::width, 100}, pdfpage::width));
}

TEST(FooterText, DateFollowsTheLanguage)
{
    // 12 March 2025 at noon UTC: the same day in every time zone.
    const auto moment = std::chrono::sys_days{std::chrono::year{2025} / 3 / 12} + std::chrono::hours{12};
    const auto en = ReportGenerator::footerDateText("en", moment);
    const auto fr = ReportGenerator::footerDateText("fr", moment);
    const auto es = ReportGenerator::footerDateText("es", moment);
    EXPECT_NE(en.find("Mar 12, 2025"), std::string::npos) << en;
    EXPECT_NE(fr.find("12 mars 2025"), std::string::npos) << fr;
    EXPECT_NE(es.find("12 mar 2025"), std::string::npos) << es;
}

TEST(FooterText, TranscodesToWinAnsi)
{
    const struct {
        std::string utf8;
        std::string winAnsi;
    } cases[] = {
        {"2:30\xE2\x80\xAFPM", "2:30 PM"},    // narrow no-break space
        {"12\xC2\xA0mars", "12 mars"},         // no-break space
        {"f\xC3\xA9vr.", "f\xE9vr."},           // Latin-1 letters keep their code
        {"\xE2\x82\xAC \xE2\x80\x93", "\x80 \x96"},  // euro sign and en dash from the 0x80 row
        {"\xF0\x9F\x98\x80", "?"},              // nothing for an emoji
        {"a\xFFz", "a?z"},                      // broken UTF-8
        {"tab\there", "tab?here"},              // control characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportGenerator::winAnsiFromUTF8(c.utf8), c.winAnsi) << c.utf8;
    }
}

}  // namespace
}  // namespace quorvane
