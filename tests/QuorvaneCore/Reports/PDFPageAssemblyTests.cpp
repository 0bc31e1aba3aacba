#include "QuorvaneCore/Reports/PDFPageAssembly.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include "tests/support/PDFInspection.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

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
    TestPDFPage page{width, height, {}, {}, {}};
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

// Each piece at the top of its page; pages after the first keep the
// continuation margin above it.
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
        const double margin = k == 1 ? 0 : pdfpage::continuationTopMargin;
        expectWordAt(page, "TOP" + std::to_string(k), 10 + margin);
        expectWordAt(page, "MID" + std::to_string(k), 400 + margin);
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
    // Slices (0, 700), (700, 1465.2), (1465.2, 1800): later pages hold less
    // by their top margin and show their slice below it.
    ASSERT_EQ(pages->size(), 3u);
    const double margin = pdfpage::continuationTopMargin;
    expectWordAt((*pages)[0], "AAA", 100);
    expectWordAt((*pages)[0], "BBB", 650);
    expectWordAt((*pages)[1], "CCC", 1000 - 700 + margin);
    expectWordAt((*pages)[2], "DDD", 1600 - 1465.2 + margin);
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
    const auto crop = ReportGenerator::cropDocumentPDF(print, {0, 550, pdfpage::width, 400}, 0.75);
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
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF(print, {0, 0, pdfpage::width, 0}, 0.75));
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF(print, {0, 0, 0, 100}, 0.75));
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF(print, {0, 0, pdfpage::width, 100}, 0));
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF("", {0, 0, pdfpage::width, 100}, 0.75));
    EXPECT_FALSE(ReportGenerator::cropDocumentPDF("%PDF-1.4 junk", {0, 0, pdfpage::width, 100}, 0.75));
}

// A print as the web engine makes it: one page, 0.75 points per document
// pixel, 1500 pixels tall, with text, a form XObject and filled shapes at
// known document offsets. It is cut into the slices (0, 700), (700, 1400) and
// (1400, 1500).
class PrintedPieces : public ::testing::Test {
protected:
    static constexpr double scale = 0.75;
    static constexpr double heightPixels = 1500;
    static constexpr double heightPoints = heightPixels * scale;
    static constexpr double size = 12;  // points: 16 document pixels

    // PDF y of a document offset.
    static double printY(double offset) { return heightPoints - offset * scale; }
    static std::string n(double value) { return std::to_string(value); }
    static std::string textAt(double x, double baseline, const std::string& text)
    {
        return "BT /F1 " + n(size) + " Tf " + n(x * scale) + " " + n(printY(baseline)) + " Td (" + text + ") Tj ET\n";
    }

    std::vector<double> cuts = {0, 700, 1400, heightPixels};

    std::string print()
    {
        TestPDFPage page{596 * scale, heightPoints, {}, {}, {}};
        // A dark red block ending a third of a pixel below the first cut, as
        // a pixel-snapped cover does, and a hairline well inside the second
        // slice.
        page.content += "q 0.5 0 0 rg 0 " + n(printY(700.3)) + " " + n(596 * scale) + " " + n(700.3 * scale) +
                        " re f Q\n";
        page.content += "q 0 0 0 rg 0 " + n(printY(900.3)) + " " + n(596 * scale) + " 0.3 re f Q\n";
        page.content += textAt(40, 100, "ALPHA");
        // Two lines across the first cut: most of the first above it, most
        // of the second below.
        page.content += textAt(40, 703, "UPPERCUT");
        page.content += textAt(300, 708, "LOWERCUT");
        // One text object whose first line is on the first page, its second
        // on the second: the font and the line start carry over.
        page.content += "BT /F1 " + n(size) + " Tf " + n(40 * scale) + " " + n(printY(650)) +
                        " Td (FIRSTLINE) Tj 0 " + n(-110 * scale) + " Td (SECONDLINE) Tj ET\n";
        // A form over the cut, from 550 to 750, with a line on each side.
        page.content += "q 1 0 0 1 0 " + n(printY(750)) + " cm /Fm1 Do Q\n";
        page.xobjects.push_back({"Fm1", "/Subtype /Form /BBox [0 0 447 150] /Resources << /Font << /F1 3 0 R >> >>",
                                 "BT /F1 12 Tf 30 " + n(150 - 50 * scale) + " Td (FORMTOP) Tj ET\n" +
                                     "BT /F1 12 Tf 30 " + n(150 - 190 * scale) + " Td (FORMBOTTOM) Tj ET\n"});
        page.content += textAt(40, 1000, "BETA");
        page.content += textAt(40, 1450, "OMEGA");
        return makeTestPDF({page});
    }

    std::optional<std::string> assembled()
    {
        auto printed = ReportGenerator::PrintedDocument::open(print(), scale);
        if (!printed) {
            return std::nullopt;
        }
        std::vector<std::string> pieces;
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            auto piece = printed->crop({0, cuts[i], pdfpage::width, cuts[i + 1] - cuts[i]});
            if (!piece) {
                return std::nullopt;
            }
            pieces.push_back(std::move(*piece));
        }
        return ReportGenerator::assemblePagedPDF(pieces, footerDate);
    }
};

TEST_F(PrintedPieces, EveryLineIsOnExactlyThePageThatShowsIt)
{
    const auto document = assembled();
    ASSERT_TRUE(document);
    const auto pages = readPDFText(*document);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 3u);
    const struct {
        const char* word;
        std::size_t page;
        double baseline;  // document offset
    } expected[] = {
        {"ALPHA", 0, 100},       {"UPPERCUT", 0, 703},  {"FIRSTLINE", 0, 650}, {"FORMTOP", 0, 600},
        {"LOWERCUT", 1, 708},    {"SECONDLINE", 1, 760}, {"FORMBOTTOM", 1, 740}, {"BETA", 1, 1000},
        {"OMEGA", 2, 1450},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.word);
        for (std::size_t k = 0; k < pages->size(); ++k) {
            const auto& words = (*pages)[k].words;
            const auto count = std::count_if(words.begin(), words.end(), [&](const auto& w) { return w.text == e.word; });
            EXPECT_EQ(count, k == e.page ? 1 : 0) << "page " << k + 1;
        }
        // At its place: offsets are kept, pixels become points, and pages
        // after the first start below their top margin.
        const auto* word = (*pages)[e.page].find(e.word);
        ASSERT_NE(word, nullptr);
        EXPECT_NEAR(baselineFromTop(*word), e.baseline - cuts[e.page] + pdfpage::sliceTop(e.page == 0), 0.5);
    }
}

TEST_F(PrintedPieces, ShapesBelongToThePagesTheyReallyReach)
{
    const auto document = assembled();
    ASSERT_TRUE(document);
    auto folder = fs::TemporaryDirectory::create("quorvane-test-pieces-");
    ASSERT_TRUE(folder);
    const auto path = folder->path() / "pieces.pdf";
    ASSERT_FALSE(fs::writeAtomically(path, *document));
    // At 144 dpi a point is two pixels.
    const auto first = testing::renderPDFPage(path, 1, 144);
    const auto second = testing::renderPDFPage(path, 2, 144);
    ASSERT_TRUE(first && second);
    // Pixels of the rows that are red (the block) or dark and grey (text,
    // the hairline).
    auto count = [](const testing::PDFRaster& raster, int fromRow, int toRow, bool red) {
        int found = 0;
        for (int y = fromRow; y < toRow; ++y) {
            for (int x = 0; x < raster.width; ++x) {
                const auto [r, g, b] = raster.at(x, y);
                found += red ? (r - g > 40 ? 1 : 0) : (r - g < 20 && r + g + b < 600 ? 1 : 0);
            }
        }
        return found;
    };
    // The block fills the first page down to the cut...
    EXPECT_GT(count(*first, 1390, 1398, true), 1000);
    // ...and leaves no line across the top of the second page, whose slice
    // starts below the top margin.
    const int top = static_cast<int>(std::lround(pdfpage::sliceTop(false) * 2));
    EXPECT_EQ(count(*second, 0, top + 4, true), 0);
    // The hairline lies wholly inside the second slice and is drawn there.
    EXPECT_GT(count(*second, top + 396, top + 404, false), 500);
}

TEST_F(PrintedPieces, FontsAndImagesAreWrittenOnceWhateverThePageCount)
{
    // Words every 100 pixels and one small image drawn near the top and the
    // bottom of the print.
    auto countObjects = [&](const std::vector<double>& at) -> std::optional<std::pair<std::size_t, std::size_t>> {
        TestPDFPage page{596 * scale, heightPoints, {}, {}, {}};
        for (int y = 50; y < heightPixels; y += 100) {
            page.content += textAt(40, y, "WORD" + std::to_string(y));
        }
        page.xobjects.push_back(
            {"Im1", "/Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8",
             std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12)});
        for (const double y : {120.0, 1320.0}) {
            page.content += "q 30 0 0 30 300 " + n(printY(y)) + " cm /Im1 Do Q\n";
        }
        auto printed = ReportGenerator::PrintedDocument::open(makeTestPDF({page}), scale);
        if (!printed) {
            return std::nullopt;
        }
        std::vector<std::string> pieces;
        for (std::size_t i = 0; i + 1 < at.size(); ++i) {
            pieces.push_back(printed->crop({0, at[i], pdfpage::width, at[i + 1] - at[i]}).value_or(""));
        }
        const auto document = ReportGenerator::assemblePagedPDF(pieces, footerDate);
        auto folder = fs::TemporaryDirectory::create("quorvane-test-pieces-");
        if (!document || !folder || fs::writeAtomically(folder->path() / "d.pdf", *document)) {
            return std::nullopt;
        }
        const auto fonts = testing::pdfFontObjects(folder->path() / "d.pdf");
        const auto images = testing::pdfImageObjects(folder->path() / "d.pdf");
        if (!fonts || !images || images->size() != 2) {
            return std::nullopt;
        }
        return std::pair{std::set<std::string>(fonts->begin(), fonts->end()).size(),
                         std::set<std::string>(images->begin(), images->end()).size()};
    };
    const auto two = countObjects({0, 700, heightPixels});
    const auto six = countObjects({0, 250, 500, 750, 1000, 1250, heightPixels});
    ASSERT_TRUE(two && six);
    EXPECT_EQ(six->first, two->first) << "font objects";
    EXPECT_EQ(two->second, 1u) << "image objects";
    EXPECT_EQ(six->second, 1u) << "image objects";
}

TEST(SliceTallPDF, PutsEveryLineOnExactlyOnePage)
{
    // A tall page of 1000 points cut at 700: one line just above the cut's
    // middle, one just below, one line every 100 points elsewhere.
    std::vector<std::pair<std::string, double>> words = {{"UPPERCUT", 702}, {"LOWERCUT", 706}};
    for (int y = 50; y < 1000; y += 100) {
        words.emplace_back("LINE" + std::to_string(y), y);
    }
    const auto sliced = ReportGenerator::sliceTallPDF(makeTestPDF({pageWith(pdfpage::width, 1000, words)}), {700},
                                                      footerDate);
    const auto pages = readPDFText(sliced);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 2u);
    for (const auto& [word, baseline] : words) {
        SCOPED_TRACE(word);
        const std::size_t page = word == "UPPERCUT" || baseline < 700 ? 0 : 1;
        for (std::size_t k = 0; k < 2; ++k) {
            const auto& all = (*pages)[k].words;
            EXPECT_EQ(std::count_if(all.begin(), all.end(), [&text = word](const auto& w) { return w.text == text; }),
                      k == page ? 1 : 0)
                << "page " << k + 1;
        }
        const auto* found = (*pages)[page].find(word);
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR(baselineFromTop(*found), baseline - (page == 0 ? 0 : 700 - pdfpage::continuationTopMargin),
                    tolerance);
    }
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
