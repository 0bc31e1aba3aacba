// The PDF export end to end on the real web engine: HTML in, A4 pages with
// footers and vector text out, checked with poppler's tools.

#include "QuorvaneCore/Model/FileSystem.hpp"
#include "QuorvaneCore/Reports/PDF/OffscreenPDF.hpp"
#include "QuorvaneCore/Reports/PDF/QtWebRenderEngine.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include "tests/support/PDFInspection.hpp"
#include "tests/support/RunProgram.hpp"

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
    for (int section = 1; section <= 14; ++section) {
        const auto n = std::to_string(section);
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
    for (const auto& word : page.words) {
        if (word.yMin >= 0 && word.yMax <= pdfpage::contentHeight && word.xMin >= 0 && word.xMax <= page.width) {
            words.push_back(word);
        }
    }
    return words;
}

class OffscreenPDF : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pdf::ensureApplication());
        folder_ = fs::TemporaryDirectory::create("quorvane-pdf-test-");
        ASSERT_TRUE(folder_);
    }

    std::filesystem::path path(const std::string& name) const { return folder_->path() / name; }

    std::optional<fs::TemporaryDirectory> folder_;
};

TEST_F(OffscreenPDF, RendersAMultiPageDocumentToA4PagesWithFootersAndVectorText)
{
    const auto out = path("report.pdf");
    const auto error = pdf::renderHTMLToPDFFile(multiPageDocument(), out);
    ASSERT_FALSE(error) << error->localizedDescription();

    const auto info = testing::runProgram({"pdfinfo", "-f", "1", "-l", "100", out.string()});
    ASSERT_EQ(info.exitCode, 0);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info.output, match, std::regex(R"(Pages:\s+(\d+))")));
    const int pageCount = std::stoi(match[1]);
    EXPECT_GE(pageCount, 3);
    EXPECT_LE(pageCount, 8);
    const std::regex sizeRE(R"(Page\s+\d+ size:\s+595\.28 x 841\.89 pts \(A4\))");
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
        for (const auto& word : page.words) {
            if (word.yMin > pdfpage::contentHeight && word.yMax - word.yMin < 8) {
                footer.push_back(word);
            }
        }
        std::sort(footer.begin(), footer.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        ASSERT_GE(footer.size(), 5u);
        EXPECT_EQ(footer[0].text, "Quorvane");
        EXPECT_NEAR(footer[0].xMin, 10, 0.5);
        EXPECT_EQ(footer[1].text, std::to_string(k));
        EXPECT_NEAR(footer[1].xMin, 287.64, 0.5);
        EXPECT_EQ(footer[2].text, "/");
        EXPECT_EQ(footer[3].text, std::to_string(pageCount));
        EXPECT_NEAR(footer.back().xMax, 585.28, 0.5);

        // Body text is text, and each page after the first starts where a
        // section starts: the breaks follow the screen layout the break
        // script measured, not a print layout.
        const auto body = visibleBodyWords(page);
        ASSERT_FALSE(body.empty());
        const auto top = std::min_element(body.begin(), body.end(),
                                          [](const auto& a, const auto& b) { return a.yMin < b.yMin; });
        EXPECT_NE(page.find("Paragraph"), nullptr);
        if (k > 1) {
            EXPECT_EQ(top->text, "Section");
            EXPECT_LT(top->yMin, 20);
        }
    }
}

// Tiny loopback server that counts the connections it is offered.
class CountingServer {
public:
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
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 50) > 0) {
                    const int client = ::accept(fd_, nullptr, nullptr);
                    if (client >= 0) {
                        ++connections_;
                        ::close(client);
                    }
                }
            }
        });
    }
    ~CountingServer()
    {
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
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

TEST_F(OffscreenPDF, LoadsNothingFromOutsideAndRunsNoScriptOfTheDocument)
{
    CountingServer server;
    ASSERT_NE(server.port(), 0);
    const std::string remote = "http://127.0.0.1:" + std::to_string(server.port());
    const auto localCSS = path("local.css");
    ASSERT_FALSE(fs::writeAtomically(localCSS, "body::after { content: 'LOCALFILELOADED'; }"));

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
    const auto pixels = static_cast<std::size_t>(header.tellg()) + 1;
    ASSERT_EQ(ppm->size(), pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    int colourful = 0;
    for (std::size_t i = pixels; i + 2 < ppm->size(); i += 3) {
        const int r = static_cast<unsigned char>((*ppm)[i]);
        const int b = static_cast<unsigned char>((*ppm)[i + 2]);
        colourful += r - b > 80 ? 1 : 0;
    }
    EXPECT_GT(colourful, 10);
}

// The page-break script in the engine, on documents whose candidates sit at
// known offsets.
TEST_F(OffscreenPDF, PageBreakScriptSnapsToTheBestCandidateOfItsZone)
{
    const struct {
        const char* name;
        int height;
        std::string elements;
        std::vector<double> breaks;
    } cases[] = {
        {"a block in its zone wins over a later heading", 900,
         R"(<div class="section" style="top:400px"></div><h3 style="top:700px">h</h3>)", {400}},
        {"a block before its zone loses to a row in the row zone", 900,
         R"(<div class="section" style="top:300px"></div><p style="top:600px">p</p>)", {600}},
        {"candidates only past the page cut geometrically", 900,
         R"(<div class="section" style="top:850px"></div><p style="top:860px">p</p>)", {821.89}},
        {"fractional tops are kept", 900, R"(<div class="section" style="top:400.5px"></div>)", {400.5}},
        {"a document shorter than one page has no break", 821, R"(<div class="section" style="top:400px"></div>)", {}},
        {"breaks follow each other page by page", 2100,
         R"(<div class="section" style="top:500px"></div><div class="section" style="top:1200px"></div>)",
         {500, 1200, 1200 + 821.89}},
    };
    pdf::QtWebRenderEngine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string html =
            "<!DOCTYPE html><html><head><style>html, body { margin: 0; } "
            "body > div.doc > * { position: absolute; left: 0; height: 5px; margin: 0; font-size: 4px; }</style></head>"
            "<body><div class=\"doc\" style=\"position: relative; height: " + std::to_string(c.height) + "px\">" +
            c.elements + "</div></body></html>";
        auto page = engine.createPage(pdfpage::width, pdfpage::width);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->load(html, folder_->path(), std::chrono::seconds(5)), HTMLRenderPage::LoadOutcome::finished);
        const auto breaks = ReportGenerator::measurePageBreaks(*page);
        ASSERT_EQ(breaks.size(), c.breaks.size());
        for (std::size_t i = 0; i < breaks.size(); ++i) {
            EXPECT_NEAR(breaks[i], c.breaks[i], 0.01) << i;
        }
        EXPECT_DOUBLE_EQ(ReportGenerator::measureDocumentHeight(*page), c.height);
    }
}

}  // namespace
}  // namespace quorvane
