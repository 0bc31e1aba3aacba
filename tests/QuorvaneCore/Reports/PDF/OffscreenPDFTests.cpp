// The PDF export end to end on the real web engine: HTML in, A4 pages with
// footers and vector text out, checked with poppler's tools.

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Reports/PDF/OffscreenPDF.hpp"
#include "QuorvaneCore/Reports/PDF/QtWebRenderEngine.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include "tests/support/PDFInspection.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace quorvane {
namespace {

using testing::PDFPageText;
using testing::readPDFText;

// A report-like document of several pages. Its print rules, its A4 page rule
// and its forced page break would all change the layout if the engine
// printed with them; the pages must follow the screen layout instead.
std::string multiPageDocument()
{
    std::string html = R"(<!DOCTYPE html><html lang="en"><head><meta charset="UTF-8"><style>
* { margin: 0; padding: 0; box-sizing: border-box; }
@page { size: A4; margin: 0; }
html, body { width: 595.28px; }
body { font-family: 'Liberation Sans', Arial, sans-serif; font-size: 11pt; line-height: 1.6; color: #1d1d1f; }
.container { padding: 20mm 10mm; }
.section { margin-bottom: 20px; }
.section-title { font-size: 20pt; font-weight: 700; margin-bottom: 10px; }
.first { page-break-after: always; }
.data-table { width: 100%; border-collapse: collapse; }
.data-table td { padding: 4px; border-bottom: 1px solid #ddd; }
@media print {
  p { font-size: 22pt; }
  .section { margin-bottom: 90px; }
  @page { size: A5; }
}
</style></head><body><div class="container">
)";
    // The labels run from 1.1 to 14.3 and must be unique as whole words, because the test looks
    // each one up across all pages. The table cells use 1.0 and 2.0, which no paragraph can have
    // since paragraphs count from 1.
    for (int section = 1; section <= 14; ++section) {
        const auto n = std::to_string(section);
        // The forced print break belongs to the first section alone; an engine that obeyed it
        // would end the first page after that section.
        html += "<div class=\"section" + std::string(section == 1 ? " first" : "") + "\">";
        html += "<div class=\"section-title\">Section " + n + "</div>";
        for (int p = 1; p <= 3; ++p) {
            html += "<p>Paragraph " + n + "." + std::to_string(p) +
                    " of the report body, long enough to wrap onto a second line of the page.</p>";
        }
        if (section % 4 == 0) {
            html += "<table class=\"data-table\"><tr><td>Row A</td><td>1.0</td></tr><tr><td>Row B</td><td>2.0</td></tr></table>";
        }
        html += "</div>\n";
    }
    html += "</div></body></html>\n";
    return html;
}

// Words whose box lies inside the page's content area. Text clipped away
// below a page's slice still shows here: every page's content holds the
// whole captured document.
std::vector<testing::PDFWord> visibleBodyWords(const PDFPageText& page)
{
    std::vector<testing::PDFWord> words;
    // A word counts when its whole box is inside, so one that reaches past the bottom edge is
    // dropped. The footer lies below the content height and is left out the same way.
    for (const auto& word : page.words) {
        if (word.yMin >= 0 && word.yMax <= pdfpage::contentHeight && word.xMin >= 0 && word.xMax <= page.width) {
            words.push_back(word);
        }
    }
    return words;
}

// Gives each test its own temporary folder and makes sure the Qt application exists before a page
// is made. A failed assertion in the set-up keeps the test body from running, so the bodies can
// use the folder without checking it.
class OffscreenPDF : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pdf::ensureApplication());
        folder_ = fs::TemporaryDirectory::create("quorvane-pdf-test-");
        ASSERT_TRUE(folder_);
    }

    std::filesystem::path path(const std::string& name) const { return folder_->path() / name; }

    // Filled in by the set-up, since creating the folder can fail. The path helper reads it
    // unchecked and may be called only after that.
    std::optional<fs::TemporaryDirectory> folder_;
};

TEST_F(OffscreenPDF, RendersAMultiPageDocumentToA4PagesWithFootersAndVectorText)
{
    const auto out = path("report.pdf");
    // An empty result means success. The message on the next line reads the error only when the
    // assertion fails, and then there is one to read.
    const auto error = pdf::renderHTMLToPDFFile(multiPageDocument(), out);
    ASSERT_FALSE(error) << error->localizedDescription();

    // The page range makes pdfinfo print a size line for each page instead of one for the whole
    // file. Its upper end of 100 lies well above the 8 pages accepted below.
    const auto info = testing::runProgram({"pdfinfo", "-f", "1", "-l", "100", out.string()});
    ASSERT_EQ(info.exitCode, 0);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info.output, match, std::regex(R"(Pages:\s+(\d+))")));
    const int pageCount = std::stoi(match[1]);
    EXPECT_GE(pageCount, 3);
    EXPECT_LE(pageCount, 8);
    const std::regex sizeRE(R"(Page\s+\d+ size:\s+595\.28 x 841\.89 pts \(A4\))");
    // Counts the size lines that match A4 exactly. The total must equal the page count, so a
    // single page of another size is enough to fail.
    const auto sizes = std::distance(std::sregex_iterator(info.output.begin(), info.output.end(), sizeRE),
                                     std::sregex_iterator());
    EXPECT_EQ(sizes, pageCount);

    const auto pages = readPDFText(out);
    ASSERT_TRUE(pages);
    ASSERT_EQ(static_cast<int>(pages->size()), pageCount);
    for (int k = 1; k <= pageCount; ++k) {
        SCOPED_TRACE(k);
        const auto& page = (*pages)[static_cast<std::size_t>(k - 1)];
        // The footer, in 7.5-point type under the content: the brand at the
        // left, "k / N" from 287.64, the date ending at 585.28.
        std::vector<testing::PDFWord> footer;
        // The height limit matters as well as the position: clipped body text can also lie below
        // the content, but its 11-point type makes taller boxes than the footer's.
        for (const auto& word : page.words) {
            if (word.yMin > pdfpage::contentHeight && word.yMax - word.yMin < 8) {
                footer.push_back(word);
            }
        }
        // Sorted by left edge, so the indexes below follow the line as it is read, whatever order
        // the words have in the file.
        std::sort(footer.begin(), footer.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        // Five is the least a full footer has: the brand, the page number, the slash, the page
        // count and at least one word of the date.
        ASSERT_GE(footer.size(), 5u);
        EXPECT_EQ(footer[0].text, "Quorvane");
        EXPECT_NEAR(footer[0].xMin, 10, 0.5);
        EXPECT_EQ(footer[1].text, std::to_string(k));
        EXPECT_NEAR(footer[1].xMin, 287.64, 0.5);
        EXPECT_EQ(footer[2].text, "/");
        EXPECT_EQ(footer[3].text, std::to_string(pageCount));
        EXPECT_NEAR(footer.back().xMax, 585.28, 0.5);

        // Body text is text, and each page after the first starts where a
        // section starts, just below the page's top margin: the breaks
        // follow the screen layout the break script measured, not a print
        // layout.
        const auto body = visibleBodyWords(page);
        ASSERT_FALSE(body.empty());
        const auto top = std::min_element(body.begin(), body.end(),
                                          [](const auto& a, const auto& b) { return a.yMin < b.yMin; });
        EXPECT_NE(page.find("Paragraph"), nullptr);
        // The first page is left out because it starts with the document's own padding and not
        // with the margin of a continued page.
        if (k > 1) {
            EXPECT_EQ(top->text, "Section");
            EXPECT_GE(top->yMin, pdfpage::continuationTopMargin);
            EXPECT_LT(top->yMin, pdfpage::continuationTopMargin + 20);
        }
    }
    // Every paragraph is on exactly one page: no page holds text of its
    // neighbours, not even hidden under the footer.
    for (int section = 1; section <= 14; ++section) {
        for (int p = 1; p <= 3; ++p) {
            const auto label = std::to_string(section) + "." + std::to_string(p);
            int found = 0;
            for (const auto& page : *pages) {
                // Compares whole words, so looking for 1.1 doesn't also count 11.1. Hidden words
                // are included on purpose, unlike in the body check above.
                found += static_cast<int>(std::count_if(page.words.begin(), page.words.end(),
                                                        [&](const auto& word) { return word.text == label; }));
            }
            EXPECT_EQ(found, 1) << label;
        }
    }
}

// Tiny loopback server that counts the connections it is offered.
class CountingServer {
public:
    // Binds to port 0 on the loopback address, so the system picks a free port, and reads the
    // choice back with getsockname. If a step fails, the port stays 0 and no thread is started,
    // which callers can test for.
    CountingServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 16) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        // The thread uses this object's members, so the object must outlive it; the destructor
        // sees to that by joining. Waiting at most 50 milliseconds per poll lets the loop notice
        // the stop flag even when nobody connects.
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 50) > 0) {
                    const int client = ::accept(fd_, nullptr, nullptr);
                    if (client >= 0) {
                        // The connection itself is what counts. It is closed without reading a
                        // request or sending a reply.
                        ++connections_;
                        ::close(client);
                    }
                }
            }
        });
    }
    ~CountingServer()
    {
        // The order matters: raise the flag, wait for the thread, then close the socket. Closing
        // it first would leave the thread polling a descriptor that is gone or already reused.
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int port() const { return port_; }
    int connections() const { return connections_; }

private:
    int fd_ = -1;
    int port_ = 0;
    // The flag and the counter are shared between the test's thread and the server's, hence
    // atomic. The descriptor and port are set before the thread starts and need no such care.
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

TEST_F(OffscreenPDF, LoadsNothingFromOutsideAndRunsNoScriptOfTheDocument)
{
    CountingServer server;
    // Without a listening server the final count of zero would prove nothing.
    ASSERT_NE(server.port(), 0);
    const std::string remote = "http://127.0.0.1:" + std::to_string(server.port());
    const auto localCSS = path("local.css");
    // If this sheet were applied, its marker word would be printed at the end of the body and so
    // could be found in the PDF text.
    ASSERT_FALSE(fs::writeAtomically(localCSS, "body::after { content: 'LOCALFILELOADED'; }"));

    // Tries eight ways to reach the server: refresh, linked sheet, import, font, background,
    // script, image and frame. A file URL to an existing sheet and an inline script that adds a
    // paragraph come on top. Each would leave a trace, either a connection or a marker word.
    const std::string html = "<!DOCTYPE html><html><head>"
                             "<meta http-equiv=\"refresh\" content=\"0; url=" + remote + "/refresh\">"
                             "<link rel=\"stylesheet\" href=\"" + remote + "/style.css\">"
                             "<link rel=\"stylesheet\" href=\"file://" + localCSS.string() + "\">"
                             "<style>@import url('" + remote + "/import.css');"
                             "@font-face { font-family: Remote; src: url('" + remote + "/font.woff'); }"
                             "body { font-family: Remote, sans-serif; background: url('" + remote + "/bg.png'); }</style>"
                             "<script src=\"" + remote + "/script.js\"></script>"
                             "</head><body><p>STATICTEXT</p>"
                             "<img src=\"" + remote + "/image.png\">"
                             "<iframe src=\"" + remote + "/frame.html\"></iframe>"
                             "<script>document.body.insertAdjacentHTML('beforeend', '<p>SCRIPTRAN</p>');</script>"
                             "</body></html>";
    const auto out = path("blocked.pdf");
    ASSERT_FALSE(pdf::renderHTMLToPDFFile(html, out));

    const auto pages = readPDFText(out);
    ASSERT_TRUE(pages);
    ASSERT_FALSE(pages->empty());
    // The document's own text must still be there, since a blank page would pass the other checks
    // as well.
    bool staticText = false;
    for (const auto& page : *pages) {
        staticText = staticText || page.find("STATICTEXT") != nullptr;
        EXPECT_EQ(page.find("SCRIPTRAN"), nullptr);
        EXPECT_EQ(page.find("LOCALFILELOADED"), nullptr);
    }
    EXPECT_TRUE(staticText);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(OffscreenPDF, RendersADocumentTooLargeToHandOverInOnePiece)
{
    // Mostly a comment: several megabytes to load, one short page to show.
    std::string html = "<!DOCTYPE html><html><body><!--";
    // Adds 3,145,728 letters inside the comment. None of them can end it, so the paragraph after
    // it is the sole visible content.
    html.append(3 * 1024 * 1024, 'x');
    html += "--><p>LARGEDOCUMENT</p></body></html>";
    const auto out = path("large.pdf");
    ASSERT_FALSE(pdf::renderHTMLToPDFFile(html, out));
    const auto pages = readPDFText(out);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_NE((*pages)[0].find("LARGEDOCUMENT"), nullptr);
}

TEST_F(OffscreenPDF, DrawsEmojiInBoldText)
{
    // Section titles are bold and start with an emoji; the emoji font has no
    // bold face, and a synthesised bold emoji would not be drawn at all.
    const std::string html = "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"></head>"
                             "<body><h2 style=\"font-weight: 700\">\xF0\x9F\x94\x92 Privacy</h2></body></html>";
    const auto out = path("emoji.pdf");
    ASSERT_FALSE(pdf::renderHTMLToPDFFile(html, out));
    // Text is black; the emoji is the only colour on the page.
    const auto root = path("emoji");
    // At 36 dots per inch a point is half a pixel, so the A4 page becomes roughly 298 by 421
    // pixels, small but enough to find colour. The single-file option writes to the given name
    // plus .ppm, with no page number added.
    ASSERT_EQ(testing::runProgram({"pdftoppm", "-r", "36", "-singlefile", out.string(), root.string()}).exitCode, 0);
    const auto ppm = fs::readFile(root.string() + ".ppm", 64 * 1024 * 1024);
    ASSERT_TRUE(ppm);
    // Binary PPM: "P6", width, height, maximum, then RGB triples.
    std::istringstream header(*ppm);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    header >> magic >> width >> height >> maximum;
    ASSERT_EQ(magic, "P6");
    // The stream stops right after the maximum value. Exactly one whitespace byte separates it
    // from the samples, so the pixel data starts one further on.
    const auto pixels = static_cast<std::size_t>(header.tellg()) + 1;
    // Three bytes per pixel and nothing left over confirms both the offset and the one-byte
    // samples before the loop relies on them.
    ASSERT_EQ(ppm->size(), pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    int colourful = 0;
    for (std::size_t i = pixels; i + 2 < ppm->size(); i += 3) {
        // The casts are needed because plain char may be signed, and a sample of 200 would then
        // read as a negative number.
        const int r = static_cast<unsigned char>((*ppm)[i]);
        const int b = static_cast<unsigned char>((*ppm)[i + 2]);
        // Black, grey and white have equal red and blue, so their difference is 0. A yellow such
        // as red 255 and blue 50 gives 205 and counts. The threshold of 80 keeps faint colour
        // fringes out.
        colourful += r - b > 80 ? 1 : 0;
    }
    EXPECT_GT(colourful, 10);
}

// A document of the given height whose elements sit at the offsets their
// inline styles give (direct children of the document are positioned).
std::string positionedDocument(int height, const std::string& elements)
{
    // The elements are positioned absolutely, so they don't push each other around and don't add
    // to the height of the container, which is set outright. An inline height or font size
    // overrides the small defaults.
    return "<!DOCTYPE html><html><head><style>html, body { margin: 0; } "
           "body > div.doc > * { position: absolute; left: 0; height: 5px; margin: 0; font-size: 4px; }</style></head>"
           "<body><div class=\"doc\" style=\"position: relative; height: " + std::to_string(height) + "px\">" +
           elements + "</div></body></html>";
}

// One document and the breaks expected for it, as offsets from its top in the same pixels as the
// inline styles. An empty list means the document fits on one page.
struct BreakCase {
    const char* name;
    int height;
    std::string elements;
    std::vector<double> breaks;
};

// Loads the case into a page of its own, so nothing is left over from the case before. A fatal
// assertion ends this function but not the caller's loop, so the remaining cases still run, and
// the trace names the one that failed.
void expectBreaks(HTMLRenderEngine& engine, const std::filesystem::path& folder, const BreakCase& c)
{
    SCOPED_TRACE(c.name);
    auto page = engine.createPage(pdfpage::width, pdfpage::width);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->load(positionedDocument(c.height, c.elements), folder, std::chrono::seconds(5)),
              HTMLRenderPage::LoadOutcome::finished);
    const auto breaks = ReportGenerator::measurePageBreaks(*page);
    // The number of breaks has to match before the loop uses one index for both lists.
    ASSERT_EQ(breaks.size(), c.breaks.size());
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        EXPECT_NEAR(breaks[i], c.breaks[i], 0.01) << i;
    }
    // The measured height must be the one asked for, which also shows that the positioned elements
    // did not stretch the document.
    EXPECT_DOUBLE_EQ(ReportGenerator::measureDocumentHeight(*page), c.height);
}

// The page-break script in the engine, on documents whose candidates sit at
// known offsets.
TEST_F(OffscreenPDF, PageBreakScriptSnapsToTheBestCandidateOfItsZone)
{
    // The zone is the last quarter of a page: 616.42 to 821.89 on the first,
    // and on later pages a quarter of what they hold below their top margin
    // (821.89 - 56.69 = 765.2).
    const BreakCase cases[] = {
        {"a block in its zone wins over a later heading", 900,
         R"(<div class="section" style="top:650px"></div><h3 style="top:700px">h</h3>)", {650}},
        {"a block before its zone loses to a row in the zone", 900,
         R"(<div class="section" style="top:500px"></div><p style="top:700px">p</p>)", {700}},
        {"candidates only past the page cut geometrically", 900,
         R"(<div class="section" style="top:850px"></div><p style="top:860px">p</p>)", {821.89}},
        {"fractional tops are kept", 900, R"(<div class="section" style="top:700.5px"></div>)", {700.5}},
        {"a document shorter than one page has no break", 821, R"(<div class="section" style="top:400px"></div>)", {}},
        {"breaks follow each other page by page, later pages holding less", 2300,
         R"(<div class="section" style="top:700px"></div><div class="section" style="top:1400px"></div>)",
         {700, 1400, 1400 + 765.2}},
        {"a later page ends above its top margin's worth", 1700,
         R"(<div class="section" style="top:700px"></div><div class="section" style="top:1450px"></div>)",
         {700, 1450}},
    };
    // One engine serves all the cases, while the helper asks it for a new page each time.
    pdf::QtWebRenderEngine engine;
    for (const auto& c : cases) {
        expectBreaks(engine, folder_->path(), c);
    }
}

// A card that does not fit is not moved whole when that would leave more
// than a quarter of the page blank: it breaks between its list items, and
// never through a chart.
TEST_F(OffscreenPDF, PageBreakScriptLeavesNoMoreThanAQuarterPageBlank)
{
    std::string items;
    // Makes 14 items of 30 pixels, 40 apart, from 20 to 540 within the card.
    for (int top = 20; top < 560; top += 40) {
        items += "<li style=\"position:absolute; top:" + std::to_string(top) + "px; height:30px\">item</li>";
    }
    // Moving the card at 450 would leave 371.89 pixels blank, more than the quarter page of
    // 205.47. Its items start at 470, 510 and so on, and 790 is the last start before 821.89. The
    // chart reaches from 650 to 900 and would be cut; breaking at 650 leaves just 171.89 blank.
    const BreakCase cases[] = {
        {"a long list card breaks between its items", 1300,
         R"(<div class="section card" style="top:450px; height:600px"><ul>)" + items + "</ul></div>", {790}},
        {"a chart across the cut moves to the next page whole", 1300,
         R"(<div class="section card" style="top:300px; height:500px"><h3 style="position:absolute; top:0">t</h3>)"
         R"(<svg style="position:absolute; top:350px" width="500" height="250"></svg></div>)",
         {650}},
    };
    pdf::QtWebRenderEngine engine;
    for (const auto& c : cases) {
        expectBreaks(engine, folder_->path(), c);
    }
}

TEST_F(OffscreenPDF, PageBreakScriptKeepsHeadingsWithWhatFollowsAndTheFooterWithWhatPrecedes)
{
    // In the first four cases the table or list item at 800 is the last candidate before 821.89.
    // The break then moves up over a heading directly above it, to 760, 730 or the box at 740, but
    // a row in between stops that. The footer runs from 790 to 850 and would be cut, so the break
    // goes to the row at 700, which then shares the last page with it.
    const BreakCase cases[] = {
        {"a heading above a table goes to the next page with it", 1200,
         R"(<p style="top:300px">p</p><div class="section-title" style="top:760px; height:20px">T</div>)"
         R"(<div class="data-table" style="top:800px"></div>)",
         {760}},
        {"a subtitle under a title takes the title along", 1200,
         R"(<div class="section-title" style="top:730px; height:20px">T</div>)"
         R"(<div class="section-subtitle" style="top:765px; height:15px">S</div>)"
         R"(<div class="data-table" style="top:800px"></div>)",
         {730}},
        {"a heading that opens a box takes the box along", 1200,
         R"(<div class="critical-issues-summary" style="top:740px; height:200px">)"
         R"(<div class="section-title" style="position:absolute; top:20px; height:20px">T</div>)"
         R"(<div class="critical-issue-item" style="position:absolute; top:60px; height:20px">i</div></div>)",
         {740}},
        {"a heading with a row between it and the break stays", 1200,
         R"(<div class="section-title" style="top:740px; height:20px">T</div><p style="top:765px">p</p>)"
         R"(<div class="data-table" style="top:800px"></div>)",
         {800}},
        {"the footer keeps the row before it on the last page", 1000,
         R"(<p style="top:500px">p</p><p style="top:700px">p</p>)"
         R"(<div class="footer" style="top:790px; height:60px"><p style="margin:0; padding-top:10px">f</p></div>)",
         {700}},
    };
    pdf::QtWebRenderEngine engine;
    for (const auto& c : cases) {
        expectBreaks(engine, folder_->path(), c);
    }
}

TEST_F(OffscreenPDF, PageBreakScriptCutsBetweenLinesWhereNoCandidateHelps)
{
    // Lines of 30 pixels from 710 on, with nothing the script looks for: the
    // cut at 821.89 would go through the fourth line (800 to 830).
    std::string lines;
    // The lines are bare text with line breaks between them, so the document has neither a section
    // nor a paragraph to break at.
    for (int i = 0; i < 10; ++i) {
        lines += "line " + std::to_string(i) + "<br>";
    }
    const auto html = positionedDocument(
        1200, R"(<div style="top:710px; height:auto; font-size:20px; line-height:30px">)" + lines + "</div>");
    pdf::QtWebRenderEngine engine;
    auto page = engine.createPage(pdfpage::width, pdfpage::width);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->load(html, folder_->path(), std::chrono::seconds(5)), HTMLRenderPage::LoadOutcome::finished);
    const auto breaks = ReportGenerator::measurePageBreaks(*page);
    ASSERT_EQ(breaks.size(), 1u);
    // The break must lie above the geometric cut but below 800, where the fourth line's box
    // starts. The 20-pixel text is shorter than its 30-pixel line, which leaves a little room
    // between the lines for the cut.
    EXPECT_LT(breaks[0], 821.89);
    EXPECT_GT(breaks[0], 800);
    // No line of text reaches over the break.
    const auto straddling = page->evaluate(
        "(function (cut) { var r = document.createRange(); var n = 0;"
        " var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
        " for (var t = w.nextNode(); t; t = w.nextNode()) { r.selectNodeContents(t); var rs = r.getClientRects();"
        " for (var i = 0; i < rs.length; i++) { if (rs[i].top < cut - 0.5 && rs[i].bottom > cut + 0.5) n++; } }"
        " return n; })(" + std::to_string(breaks[0]) + ")",
        std::chrono::seconds(5));
    // The script goes through the text nodes and counts the line rectangles that start above the
    // break and end below it, with half a pixel of tolerance. The type check comes first, because
    // a script that failed would give no number to read.
    ASSERT_TRUE(straddling && straddling->is_number());
    EXPECT_EQ(straddling->get<int>(), 0);
}

TEST_F(OffscreenPDF, SDKTableBadgesFitTheirColumnInEveryLanguage)
{
    auto result = testing::fullScanResult();
    // The sample's own SDKs are removed so that the number of badges follows from the loops below
    // alone.
    result.thirdPartySDKInventory.clear();
    const SDKRiskLevel levels[] = {SDKRiskLevel::high, SDKRiskLevel::medium, SDKRiskLevel::low, SDKRiskLevel::unknown};
    for (const auto level : levels) {
        // Four risk levels with and without a manifest make eight rows, which covers each badge
        // text the two columns can show for these values.
        for (const bool manifest : {false, true}) {
            result.thirdPartySDKInventory.push_back(ThirdPartySDK::make(
                std::nullopt, "SDK" + std::to_string(result.thirdPartySDKInventory.size()), "1.0",
                SDKType::framework, manifest, level));
        }
    }
    // Each badge inside its cell's content box, its text not cut short.
    const std::string check = R"JS((function () {
      var badges = document.querySelectorAll('.data-table .badge');
      var cut = [];
      for (var i = 0; i < badges.length; i++) {
        var badge = badges[i];
        var cell = badge.closest('td');
        var b = badge.getBoundingClientRect();
        var c = cell.getBoundingClientRect();
        var style = getComputedStyle(cell);
        if (b.left < c.left + parseFloat(style.paddingLeft) - 0.5 ||
            b.right > c.right - parseFloat(style.paddingRight) + 0.5 || badge.scrollWidth > badge.clientWidth) {
          cut.push(badge.textContent);
        }
      }
      return [badges.length, cut.join(' | ')];
    })())JS";
    testing::ScopedLanguage language("en");
    pdf::QtWebRenderEngine engine;
    for (const char* code : {"en", "fr", "es"}) {
        SCOPED_TRACE(code);
        // The language has to be set before the report is built, since the texts are looked up
        // while the HTML is put together.
        language.use(code);
        auto page = engine.createPage(pdfpage::width, pdfpage::width);
        ASSERT_TRUE(page);
        ASSERT_EQ(page->load(ReportGenerator::htmlReport(result, std::nullopt, std::nullopt, std::nullopt,
                                                         std::nullopt, std::nullopt),
                             folder_->path(), std::chrono::seconds(5)),
                  HTMLRenderPage::LoadOutcome::finished);
        page->settle(std::chrono::milliseconds(200));
        // The script returns the number of badges and the texts of those that fail. A badge fails
        // when it reaches more than half a pixel into the cell's padding, or when its content is
        // wider than the badge itself, which means that text is cut off.
        const auto value = page->evaluate(check, std::chrono::seconds(5));
        ASSERT_TRUE(value && value->is_array() && value->size() == 2);
        // Eight rows with a risk badge and a manifest badge each give 16. Without this count, a
        // table that was not drawn would pass with an empty list of failures.
        EXPECT_EQ((*value)[0].get<int>(), 16);
        EXPECT_EQ((*value)[1].get<std::string>(), "") << "cut short";
    }
}

}  // namespace
}  // namespace quorvane
