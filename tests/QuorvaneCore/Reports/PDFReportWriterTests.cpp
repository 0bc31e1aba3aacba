/*
 * Runs the HTML-to-PDF conversion against a scripted engine, so that loading, waiting, measuring,
 * capturing and the tall fallback can be checked without a browser. A test queues scripts, one for
 * each page the engine may make; the fake engine hands them out in order, and each fake page
 * answers from its script while noting the calls in a log. Captures are real PDFs with words at
 * known offsets, so the finished document can be read back and compared with the expected slice
 * starts. The log belongs to the engine and the pages hold a reference to it, so the engine must
 * outlive its pages.
 */
#include "QuorvaneCore/Reports/PDFReportWriter.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Reports/PDFPageAssembly.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include "tests/support/PDFInspection.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <set>
#include <sstream>

namespace quorvane {
namespace {

using testing::makeTestPDF;
using testing::readPDFText;
using testing::TestPDFPage;
using LoadOutcome = HTMLRenderPage::LoadOutcome;
using std::chrono::milliseconds;

// What one fake page does. The first page a render makes serves the
// per-page path, the second the tall fallback.
struct FakePageScript {
    // Left as they are, the defaults give a page that loads, asks for no breaks and is 1000 points
    // tall, which makes two slices: (0, 821.89) and (821.89, 1000).
    LoadOutcome loadOutcome = LoadOutcome::finished;
    // JSON rather than a list of numbers, so that a test can answer with the wrong type. No value
    // at all stands for a script that gave no answer, which differs from an empty array.
    std::optional<nlohmann::json> breaks = nlohmann::json::array();
    std::optional<nlohmann::json> height = 1000;
    int failingCapture = 0;       // 1-based; 0: none fails
    // Applies to every capture of the page except the failing one, because capturePDF looks at
    // failingCapture first.
    std::optional<std::string> captureOverride;  // returned instead of a PDF
    // Readiness answers: "not ready" this many times, then "ready"; nothing:
    // the page does not answer the question.
    std::optional<int> readyAfter;

    // The setters return a reference to the object they are called on, which in the tests is often
    // the temporary from fakePage(). The chained result has to be copied within the same
    // expression, as the script lists and "auto script = ..." do; binding it to a reference would
    // leave that dangling.
    FakePageScript& loading(LoadOutcome outcome) { loadOutcome = outcome; return *this; }
    FakePageScript& withBreaks(std::optional<nlohmann::json> value) { breaks = std::move(value); return *this; }
    FakePageScript& withHeight(std::optional<nlohmann::json> value) { height = std::move(value); return *this; }
    FakePageScript& failingAt(int capture) { failingCapture = capture; return *this; }
    FakePageScript& returning(std::string bytes) { captureOverride = std::move(bytes); return *this; }
    FakePageScript& readyAfterAsking(int times) { readyAfter = times; return *this; }
};

FakePageScript fakePage()
{
    return {};
}

// Everything the fake engine saw.
struct FakeLog {
    // Also the index of the next page: a page is given this value before it is raised, so the
    // first page logs under captures[0] and the fallback under captures[1].
    int pagesMade = 0;
    // Raised by the page's constructor and lowered by its destructor, so zero after a conversion
    // shows that the pages were released, on failure too.
    int pagesAlive = 0;
    std::vector<milliseconds> loadTimeouts;
    std::vector<milliseconds> settles;
    std::vector<std::filesystem::path> baseFolders;
    // Sampled during load, because the folder is expected to be gone by the time a test can look.
    std::vector<bool> baseFolderExisted;
    std::vector<std::vector<DocumentRect>> captures;  // per page
};

// The fake document has a word every 100 points, "Y0", "Y100", ... A capture
// returns a PDF of the rectangle showing the words inside it at their place.
std::string captureOf(const DocumentRect& rect)
{
    // The page is exactly as large as the rectangle, so the size of the PDF tells what was asked
    // for.
    TestPDFPage page{rect.width, rect.height, {}, {}, {}};
    for (int y = 0; y < 20000; y += 100) {
        // For a slice starting at 821.89, Y800 gives -11.89 and is left out, while Y900 lands
        // 88.11 below the top.
        const double fromTop = y + 10 - rect.y;  // baselines 10 below each multiple of 100
        if (fromTop > 0 && fromTop < rect.height) {
            // PDF coordinates grow upwards from the bottom edge, hence the subtraction from the
            // height.
            page.texts.push_back({50, rect.height - fromTop, "Y" + std::to_string(y)});
        }
    }
    return makeTestPDF({page});
}

class FakePage final : public HTMLRenderPage {
public:
    FakePage(FakePageScript script, FakeLog& log, std::size_t index) : script_(std::move(script)), log_(log), index_(index)
    {
        ++log_.pagesAlive;
        // Adds this page's own list, which keeps the captures in step with the index. Without it,
        // captures[index_] would be out of range.
        log_.captures.emplace_back();
    }
    ~FakePage() override { --log_.pagesAlive; }

    LoadOutcome load(std::string_view, const std::filesystem::path& baseFolder, milliseconds timeout) override
    {
        log_.loadTimeouts.push_back(timeout);
        log_.baseFolders.push_back(baseFolder);
        log_.baseFolderExisted.push_back(std::filesystem::is_directory(baseFolder));
        return script_.loadOutcome;
    }
    // Only notes the request and returns at once, so tests with long pauses take no real time.
    void settle(milliseconds duration) override { log_.settles.push_back(duration); }
    std::optional<nlohmann::json> evaluate(std::string_view script, milliseconds) override
    {
        // Scripts are recognised by their full text, so the production functions must pass exactly
        // what these getters return. Any other script falls through to "no answer".
        if (script == ReportGenerator::pageBreakScript()) {
            return script_.breaks;
        }
        if (script == ReportGenerator::documentHeightScript()) {
            return script_.height;
        }
        if (script == ReportGenerator::pageReadinessScript() && script_.readyAfter) {
            // Counts the question after comparing: with readyAfter 3, questions one to three give
            // false and the fourth gives true, hence three waits between them.
            return readinessAsked_++ >= *script_.readyAfter;
        }
        return std::nullopt;
    }
    std::optional<std::string> capturePDF(const DocumentRect& rect, milliseconds) override
    {
        auto& captures = log_.captures[index_];
        // Noted before the failure check, so a failed capture appears in the log as well.
        captures.push_back(rect);
        if (static_cast<int>(captures.size()) == script_.failingCapture) {
            return std::nullopt;
        }
        if (script_.captureOverride) {
            return script_.captureOverride;
        }
        return captureOf(rect);
    }
    // The view is square, as createPage expects, so this is also the height assumed for a document
    // that cannot be measured.
    double viewHeight() const override { return pdfpage::width; }

private:
    FakePageScript script_;
    FakeLog& log_;
    std::size_t index_;
    int readinessAsked_ = 0;
};

class FakeEngine final : public HTMLRenderEngine {
public:
    explicit FakeEngine(std::deque<FakePageScript> scripts) : scripts_(std::move(scripts)) {}

    std::unique_ptr<HTMLRenderPage> createPage(double width, double height) override
    {
        EXPECT_DOUBLE_EQ(width, pdfpage::width);
        EXPECT_DOUBLE_EQ(height, pdfpage::width);
        if (scripts_.empty()) {
            // Running out of scripts plays an engine that cannot make a page; pagesMade stays as
            // it was.
            return nullptr;
        }
        // The script is copied into the page before it is popped. The page count is read here and
        // raised only afterwards, so indexes start at 0.
        auto page = std::make_unique<FakePage>(scripts_.front(), log, static_cast<std::size_t>(log.pagesMade));
        scripts_.pop_front();
        ++log.pagesMade;
        return page;
    }

    FakeLog log;

private:
    std::deque<FakePageScript> scripts_;
};

// Takes each slice as its start and end, not its height, so that neighbouring pairs visibly share
// a cut: a gap or an overlap between slices shows up as a mismatch.
void expectRects(const std::vector<DocumentRect>& actual, const std::vector<std::pair<double, double>>& startsEnds)
{
    ASSERT_EQ(actual.size(), startsEnds.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_DOUBLE_EQ(actual[i].x, 0) << i;
        EXPECT_DOUBLE_EQ(actual[i].width, pdfpage::width) << i;
        // Starts are sums such as 821.89 + 765.2, which need not be exact in binary, hence the
        // small tolerance.
        EXPECT_NEAR(actual[i].y, startsEnds[i].first, 1e-9) << i;
        EXPECT_NEAR(actual[i].y + actual[i].height, startsEnds[i].second, 1e-9) << i;
    }
}

// Every page of the document is A4 with its footer, and shows the first
// fake word of its slice near its top.
void expectPagedDocument(const std::string& pdf, const std::vector<double>& sliceStarts)
{
    const auto pages = readPDFText(pdf);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), sliceStarts.size());
    const auto count = std::to_string(sliceStarts.size());
    for (std::size_t i = 0; i < pages->size(); ++i) {
        const auto& page = (*pages)[i];
        EXPECT_NEAR(page.width, pdfpage::width, 0.01);
        EXPECT_NEAR(page.height, pdfpage::height, 0.01);
        EXPECT_NE(page.find("Quorvane"), nullptr) << i;
        EXPECT_NE(page.find(count), nullptr) << i;
        // Rounds the start up to a multiple of 100: 821.89 becomes 821, then 920 / 100 * 100 =
        // 900, while 700 stays 700 because its word lies 10 points inside the slice.
        const int firstWord = (static_cast<int>(sliceStarts[i]) + 99) / 100 * 100;
        const auto* word = page.find("Y" + std::to_string(firstWord));
        ASSERT_NE(word, nullptr) << "page " << i;
        // Pages after the first show their slice below the top margin.
        const double margin = i == 0 ? 0 : pdfpage::continuationTopMargin;
        // The first word's baseline is less than 110 points into the slice, and the rest of the
        // 120 leaves room for the part of the box below the baseline.
        EXPECT_LT(word->yMax, 120 + margin) << "page " << i;
        EXPECT_GT(word->yMax, margin) << "page " << i;
    }
}

TEST(PDFReportWriter, CapturesOneRectanglePerSliceAndAssemblesThem)
{
    // The first slice stops at the requested break, 700. The next takes a full continuation page
    // of 765.2 points and ends at 1465.2; the remaining 234.8 points become the last page.
    FakeEngine engine({fakePage().withBreaks(nlohmann::json::array({700})).withHeight(1700)});
    const auto pdf = ReportGenerator::convertHTMLToPDF(engine, "<html></html>");
    ASSERT_TRUE(pdf);
    EXPECT_EQ(engine.log.pagesMade, 1);
    EXPECT_EQ(engine.log.pagesAlive, 0);
    expectRects(engine.log.captures[0], {{0, 700}, {700, 1465.2}, {1465.2, 1700}});
    expectPagedDocument(*pdf, {0, 700, 1465.2});
    // The working folder existed while loading and is gone now.
    ASSERT_EQ(engine.log.baseFolders.size(), 1u);
    EXPECT_TRUE(engine.log.baseFolderExisted[0]);
    EXPECT_FALSE(std::filesystem::exists(engine.log.baseFolders[0]));
}

// Without a language in the options the footers are dated in the one handed
// to the conversion, whatever the preferences name.
TEST(PDFReportWriter, FootersAreDatedInTheLanguageHandedToTheConversion)
{
    const testing::ScopedLanguage preferences("en");
    const auto words = [](const std::string& text) {
        std::set<std::string> out;
        std::istringstream in(text);
        for (std::string word; in >> word;) {
            out.insert(word);
        }
        return out;
    };
    for (const std::string code : {"fr", "es"}) {
        // The footer's moment lies somewhere between these two readings of the clock, so only
        // words found in the dates of both can be relied on.
        const auto before = std::chrono::system_clock::now();
        FakeEngine engine({fakePage().withHeight(900)});
        const auto pdf = ReportGenerator::convertHTMLToPDF(engine, "<html></html>", {},
                                                           LocalizedString::localizationBundle(code));
        const auto after = std::chrono::system_clock::now();
        ASSERT_TRUE(pdf) << code;
        const auto pages = readPDFText(*pdf);
        ASSERT_TRUE(pages && !pages->empty()) << code;
        // The words of the date in that language that English does not write
        // (the month's name, at least), however the clock turned meanwhile.
        std::vector<std::string> own;
        const auto english = words(ReportGenerator::footerDateText("en", before));
        const auto later = words(ReportGenerator::footerDateText(code, after));
        for (const auto& word : words(ReportGenerator::footerDateText(code, before))) {
            // Dropping words that English shares, such as the year, keeps a footer wrongly dated
            // in English from passing. Dropping those missing from the later date guards against a
            // minute or day that turned during the conversion.
            if (!english.contains(word) && later.contains(word)) {
                own.push_back(word);
            }
        }
        // Without this check an empty list would let the loop below pass without testing anything.
        ASSERT_FALSE(own.empty()) << code;
        for (const auto& word : own) {
            EXPECT_NE(pages->front().find(word), nullptr) << code << ": " << word;
        }
    }
}

TEST(PDFReportWriter, LoadsThatFailOrNeverEndAreMeasuredAndCapturedAnyway)
{
    for (const auto outcome : {LoadOutcome::timedOut, LoadOutcome::failed}) {
        FakeEngine engine({fakePage().loading(outcome).withHeight(900)});
        const auto pdf = ReportGenerator::convertHTMLToPDF(engine, "<html></html>");
        ASSERT_TRUE(pdf);
        // The wait is bounded at 5 s, then 0.5 s to settle.
        EXPECT_EQ(engine.log.loadTimeouts, std::vector<milliseconds>{milliseconds(5000)});
        EXPECT_EQ(engine.log.settles, std::vector<milliseconds>{milliseconds(500)});
        // The 78.11 points left after the first page exceed 40, so they get a page of their own.
        expectRects(engine.log.captures[0], {{0, 821.89}, {821.89, 900}});
    }
}

// The page is measured as soon as it says it is ready (asked every 10 ms),
// never later than the settle pause; a page that cannot say gets the pause.
TEST(PDFReportWriter, WaitsForThePageToBeReadyNotAFixedPause)
{
    struct Case {
        std::optional<int> readyAfter;
        std::vector<milliseconds> settles;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {3, {milliseconds(10), milliseconds(10), milliseconds(10)}},
        {std::nullopt, {milliseconds(500)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readyAfter ? std::to_string(*c.readyAfter) : "no answer");
        auto script = fakePage().withHeight(900);
        // Set directly because the case may hold no value, while readyAfterAsking takes a plain
        // int.
        script.readyAfter = c.readyAfter;
        FakeEngine engine({script});
        ASSERT_TRUE(ReportGenerator::convertHTMLToPDF(engine, "<html></html>"));
        EXPECT_EQ(engine.log.settles, c.settles);
    }
    // A page never ready is measured when the pause is over: the waits add up to it.
    auto never = fakePage().withHeight(900).readyAfterAsking(1'000'000);
    FakeEngine engine({never});
    PDFRenderOptions options;
    options.timings.settlePause = milliseconds(50);
    ASSERT_TRUE(ReportGenerator::convertHTMLToPDF(engine, "<html></html>", options));
    // The fake does not sleep, so the bound is checked on the sum of the waits requested. A writer
    // that ignored the pause would ask a million times before this page said it was ready.
    milliseconds total{0};
    for (const auto wait : engine.log.settles) {
        EXPECT_LE(wait, milliseconds(10));
        total += wait;
    }
    EXPECT_LE(total, milliseconds(50));
}

TEST(PDFReportWriter, UnmeasurableBreaksCutAtWholePages)
{
    // A failed break script: three pages starting at 0, 821.89 and 1587.09
    // (later pages hold 765.2 below their top margin); the last is 112.91
    // tall, more than 40, so it stays.
    for (const auto& breaks : {std::optional<nlohmann::json>(), std::optional<nlohmann::json>("oops")}) {
        // No answer and an answer of the wrong type must both cut as an empty list of breaks
        // would.
        FakeEngine engine({fakePage().withBreaks(breaks).withHeight(1700)});
        const auto pdf = ReportGenerator::convertHTMLToPDF(engine, "<html></html>");
        ASSERT_TRUE(pdf);
        expectRects(engine.log.captures[0], {{0, 821.89}, {821.89, 1587.09}, {1587.09, 1700}});
    }
}

TEST(PDFReportWriter, AFailedPageCaptureFallsBackToOneTallCapture)
{
    // Six slices; the third capture fails, so all six are dropped and the
    // document is loaded again and captured whole.
    FakeEngine engine({fakePage().withHeight(4000).failingAt(3), fakePage().withHeight(4000)});
    const auto pdf = ReportGenerator::convertHTMLToPDF(engine, "<html></html>");
    ASSERT_TRUE(pdf);
    EXPECT_EQ(engine.log.pagesMade, 2);
    EXPECT_EQ(engine.log.pagesAlive, 0);
    // Two captures that worked and the one that failed: the remaining three slices are no longer
    // asked for.
    EXPECT_EQ(engine.log.captures[0].size(), 3u);
    expectRects(engine.log.captures[1], {{0, 4000}});
    // The tall capture is cut at the same starts the per-page path would have used, 821.89 and
    // then every 765.2 points, so the fallback does not change the paging.
    expectPagedDocument(*pdf, {0, 821.89, 1587.09, 2352.29, 3117.49, 3882.69});
}

TEST(PDFReportWriter, AnEmptyDocumentBecomesOneSquarePageWithoutFooter)
{
    // A height of 0 yields no slices, so the first page captures nothing and the fallback takes
    // over, which needs the second script.
    FakeEngine engine({fakePage().withHeight(0), fakePage().withHeight(0)});
    const auto pdf = ReportGenerator::convertHTMLToPDF(engine, "");
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(engine.log.captures[0].empty());
    expectRects(engine.log.captures[1], {{0, pdfpage::width}});
    const auto pages = readPDFText(*pdf);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 1u);
    // A capture this short fits on one page and is passed through uncut, which is why it keeps its
    // square shape and gets no footer.
    EXPECT_NEAR((*pages)[0].height, pdfpage::width, 0.01);
    EXPECT_EQ((*pages)[0].find("Quorvane"), nullptr);
}

TEST(PDFReportWriter, AHeightThatCannotBeMeasuredIsTheViewHeight)
{
    FakeEngine engine({fakePage().withHeight("tall"), fakePage().withHeight(std::nullopt)});
    const auto pdf = ReportGenerator::convertHTMLToPDF(engine, "");
    ASSERT_TRUE(pdf);
    expectRects(engine.log.captures[0], {{0, pdfpage::width}});
}

TEST(PDFReportWriter, FailsWithoutWritingWhenNothingCanBeCaptured)
{
    auto folder = fs::TemporaryDirectory::create();
    ASSERT_TRUE(folder);
    const auto path = folder->path() / "report.pdf";
    // Returns an error on failure, so a false result means the file was written. Its content is
    // the marker that must survive each failed export.
    ASSERT_FALSE(fs::writeAtomically(path, "previous"));

    // A height of 0 takes the per-page path out of play, so in the second and third cases the
    // outcome rests on the bytes of the tall capture alone.
    const struct {
        const char* name;
        std::deque<FakePageScript> scripts;
    } cases[] = {
        {"both captures fail", {fakePage().withHeight(2000).failingAt(1), fakePage().withHeight(2000).failingAt(1)}},
        {"the tall capture is empty", {fakePage().withHeight(0), fakePage().withHeight(0).returning("")}},
        {"the tall capture is no PDF", {fakePage().withHeight(0), fakePage().withHeight(0).returning("<html>")}},
        {"no page can be made", {}},
    };
    for (const auto& c : cases) {
        FakeEngine engine(c.scripts);
        const auto error = ReportGenerator::writePDF(engine, "<html></html>", path);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(*error, PDFExportError{ReportError::pdfConversionFailed()}) << c.name;
        EXPECT_EQ(fs::readFile(path, 100), "previous") << c.name;
        EXPECT_EQ(engine.log.pagesAlive, 0) << c.name;
    }
}

TEST(PDFReportWriter, WritesOverAnExistingFileButNotIntoAMissingFolder)
{
    auto folder = fs::TemporaryDirectory::create();
    ASSERT_TRUE(folder);
    const auto path = folder->path() / "report.pdf";
    ASSERT_FALSE(fs::writeAtomically(path, "previous"));

    // One script for each of the two writePDF calls below: the per-page path succeeds with a
    // single page, so the second is still queued for the export to the missing folder.
    FakeEngine engine({fakePage().withHeight(1000), fakePage().withHeight(1000)});
    EXPECT_FALSE(ReportGenerator::writePDF(engine, "<html></html>", path));
    const auto written = fs::readFile(path, 10'000'000);
    ASSERT_TRUE(written);
    // rfind with position 0 can match only at the very start, so this tests for the PDF header as
    // a prefix.
    EXPECT_EQ(written->rfind("%PDF-", 0), 0u);
    const auto pages = readPDFText(path);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->size(), 2u);

    const auto missing = folder->path() / "missing" / "report.pdf";
    const auto error = ReportGenerator::writePDF(engine, "<html></html>", missing);
    ASSERT_TRUE(error);
    // Tells a file error from a failed conversion, and must hold before the pointer is
    // dereferenced.
    ASSERT_NE(error->fileError(), nullptr);
    EXPECT_EQ(*error->fileError(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(std::filesystem::exists(folder->path() / "missing"));
    // Nothing but the report is left in the folder (no temporary file).
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder->path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

TEST(PDFReportWriter, MeasuresOnlyWhatTheScriptsReallyReturn)
{
    // A single entry that is not a number discards the whole list: [400, "x"] gives no breaks
    // rather than just 400. A boolean does not count as a number, and a bare 400 is not a list.
    const struct {
        std::optional<nlohmann::json> value;
        std::vector<double> breaks;
    } breakCases[] = {
        {nlohmann::json::array({400, 1200.5}), {400, 1200.5}},
        {nlohmann::json::array(), {}},
        {nlohmann::json::array({400, "x"}), {}},
        {nlohmann::json::array({true}), {}},
        {nlohmann::json(400), {}},
        {nlohmann::json(nullptr), {}},
        {std::nullopt, {}},
    };
    for (const auto& c : breakCases) {
        FakeEngine engine({fakePage().withBreaks(c.value)});
        // Made straight from the engine, without a conversion, so only the measuring function is
        // tested. The engine is declared first and so is destroyed after the page, whose
        // destructor still writes to its log.
        auto page = engine.createPage(pdfpage::width, pdfpage::width);
        EXPECT_EQ(ReportGenerator::measurePageBreaks(*page), c.breaks) << (c.value ? c.value->dump() : "none");
    }

    // Whole and fractional numbers are both accepted, but the string "900" is not parsed; whatever
    // is not a number gives the view height.
    const struct {
        std::optional<nlohmann::json> value;
        double height;
    } heightCases[] = {
        {nlohmann::json(1234.5), 1234.5},
        {nlohmann::json(900), 900},
        {nlohmann::json("900"), pdfpage::width},
        {nlohmann::json(nullptr), pdfpage::width},
        {nlohmann::json(false), pdfpage::width},
        {std::nullopt, pdfpage::width},
    };
    for (const auto& c : heightCases) {
        FakeEngine engine({fakePage().withHeight(c.value)});
        auto page = engine.createPage(pdfpage::width, pdfpage::width);
        EXPECT_DOUBLE_EQ(ReportGenerator::measureDocumentHeight(*page), c.height)
            << (c.value ? c.value->dump() : "none");
    }
}

TEST(ReportErrorText, IsTheFixedEnglishText)
{
    EXPECT_EQ(ReportError::pdfConversionFailed().localizedDescription(),
              "Failed to convert HTML to PDF with the off-screen web engine (QtWebEngine)");
    EXPECT_EQ(ReportError::pdfToolNotFound("/tmp/r.html").localizedDescription(),
              "PDF conversion failed. HTML report saved to: /tmp/r.html\n\n"
              "You can open the HTML file in a browser and print to PDF (Ctrl+P)");
    const PDFExportError fileError{std::make_error_code(std::errc::permission_denied)};
    // The wording comes from the system, so it is compared with the error code's own message
    // instead of a literal.
    EXPECT_EQ(fileError.localizedDescription(), std::make_error_code(std::errc::permission_denied).message());
}

}  // namespace
}  // namespace quorvane
