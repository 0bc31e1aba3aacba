// The PDF scan report end to end through the command line: a full scan
// result becomes a multi-page A4 PDF with a footer on every page.

#include "QuorvaneCore/Model/FileSystem.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"
#include "tests/support/PDFInspection.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <regex>

using namespace quorvane;

TEST(ScanReportPDF, FullScanResultGivesAPagedA4ReportWithFooters)
{
    auto folder = fs::TemporaryDirectory::create("quorvane-scan-pdf-");
    ASSERT_TRUE(folder);
    const auto input = folder->path() / "result.json";
    const auto out = folder->path() / "report.pdf";
    ASSERT_FALSE(fs::writeAtomically(input, json::encodeText(quorvane::testing::fullScanResult())));
    AppInfo info;
    info.bundleName = "Sample <App>";
    info.bundleIdentifier = "com.example.sample";
    info.bundleShortVersion = "1.4";
    info.bundleVersion = "212";
    info.fileName = "Sample.ipa";
    info.fileSize = 12'345'678;
    const auto infoPath = folder->path() / "app.json";
    ASSERT_FALSE(fs::writeAtomically(infoPath, json::encodeText(info)));

    const auto run = quorvane::testing::runProgram(
        {quorvane::testing::cliBinary().string(), "report", input.string(), "--app-info", infoPath.string(), "--pdf",
         out.string()});
    ASSERT_EQ(run.exitCode, 0);

    const auto pdfinfo = quorvane::testing::runProgram({"pdfinfo", "-f", "1", "-l", "200", out.string()});
    ASSERT_EQ(pdfinfo.exitCode, 0);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(pdfinfo.output, match, std::regex(R"(Pages:\s+(\d+))")));
    const int pageCount = std::stoi(match[1]);
    EXPECT_GT(pageCount, 1);
    const std::regex a4(R"(Page\s+\d+ size:\s+595\.28 x 841\.89 pts)");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdfinfo.output.begin(), pdfinfo.output.end(), a4),
                            std::sregex_iterator()),
              pageCount);

    const auto pages = quorvane::testing::readPDFText(out);
    ASSERT_TRUE(pages);
    ASSERT_EQ(static_cast<int>(pages->size()), pageCount);
    bool sawAppName = false;
    for (int k = 1; k <= pageCount; ++k) {
        SCOPED_TRACE(k);
        std::vector<quorvane::testing::PDFWord> footer;
        for (const auto& word : (*pages)[static_cast<std::size_t>(k - 1)].words) {
            if (word.yMin > pdfpage::contentHeight && word.yMax - word.yMin < 8) {
                footer.push_back(word);
            }
            sawAppName = sawAppName || word.text == "<App>";
        }
        std::sort(footer.begin(), footer.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        ASSERT_GE(footer.size(), 4u);
        EXPECT_EQ(footer[1].text, std::to_string(k));
        EXPECT_EQ(footer[2].text, "/");
        EXPECT_EQ(footer[3].text, std::to_string(pageCount));
    }
    EXPECT_TRUE(sawAppName) << "the app name is shown as text, not taken as markup";
}
