// The PDF scan report end to end through the command line: a full scan
// result, and a scan of the full-bad sample, become multi-page A4 PDFs with a
// footer "k / N" on every page; export-pdf puts its PDF into a private
// folder under a name made safe from the bundle identifier.

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"
#include "tests/support/PDFInspection.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/TestPaths.hpp"
#include "tests/support/ZipBuilder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

// Runs the built command as a child process and judges it by its exit code, its output, the PDF it
// writes and what it leaves on disk. The tests start it through runCLI, through the fixture's
// exportPDF, which controls environment and memory, or by a direct spawn where a signal must reach
// it while it works. Finished PDFs go through expectPagedA4WithFooters, whose returned page words
// then serve showsWord and the checks on the cover. An empty result means the PDF could not be
// read, so callers test for it before using a page. The environ declared here is what the direct
// spawn hands to its child.
extern char** environ;

using namespace quorvane;

namespace {

// Takes args without the program name and puts the binary in front. It returns only when the
// command has ended, so it cannot serve a test that must signal a running export.
quorvane::testing::ProgramResult runCLI(std::vector<std::string> args)
{
    args.insert(args.begin(), quorvane::testing::cliBinary().string());
    return quorvane::testing::runProgram(args);
}

// Checks that pdf has several A4 pages, each with the footer "k / N", and
// returns its pages' words.
std::vector<quorvane::testing::PDFPageText> expectPagedA4WithFooters(const std::filesystem::path& pdf)
{
    // The page range makes pdfinfo print a "Page n size:" line for each page instead of a single
    // "Page size:" line. The range ends at 200, so a longer report would give fewer size lines
    // than pages and fail the count below.
    const auto pdfinfo = quorvane::testing::runProgram({"pdfinfo", "-f", "1", "-l", "200", pdf.string()});
    EXPECT_EQ(pdfinfo.exitCode, 0);
    std::smatch match;
    if (!std::regex_search(pdfinfo.output, match, std::regex(R"(Pages:\s+(\d+))"))) {
        ADD_FAILURE() << "no page count: " << pdfinfo.output;
        return {};
    }
    const int pageCount = std::stoi(match[1]);
    EXPECT_GT(pageCount, 1);
    // A4 is 210 x 297 mm, which is 595.28 x 841.89 points at 72 points to the inch. A 12-page
    // report must match 12 times, so one page of another size is enough to fail.
    const std::regex a4(R"(Page\s+\d+ size:\s+595\.28 x 841\.89 pts)");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdfinfo.output.begin(), pdfinfo.output.end(), a4),
                            std::sregex_iterator()),
              pageCount);

    auto pages = quorvane::testing::readPDFText(pdf);
    if (!pages) {
        ADD_FAILURE() << "pdftotext cannot read " << pdf;
        return {};
    }
    EXPECT_EQ(static_cast<int>(pages->size()), pageCount);
    for (int k = 1; k <= static_cast<int>(pages->size()); ++k) {
        SCOPED_TRACE(k);
        std::vector<quorvane::testing::PDFWord> footer;
        for (const auto& word : (*pages)[static_cast<std::size_t>(k - 1)].words) {
            // A footer word starts below the content area and is less than 8 points high; the
            // height test keeps larger text that reaches down there from being counted.
            if (word.yMin > pdfpage::contentHeight && word.yMax - word.yMin < 8) {
                footer.push_back(word);
            }
        }
        // Sorting by the left edge makes the indexes below mean reading order, whatever order the
        // words were extracted in. Index 0 is the leftmost word, and "k / N" follows as three
        // separate words: page 3 of 12 gives "3", "/", "12" at 1, 2 and 3.
        std::sort(footer.begin(), footer.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        // Guards the indexes up to 3; the loop goes on so that other pages are still checked.
        if (footer.size() < 4u) {
            ADD_FAILURE() << "no footer";
            continue;
        }
        EXPECT_EQ(footer[1].text, std::to_string(k));
        EXPECT_EQ(footer[2].text, "/");
        EXPECT_EQ(footer[3].text, std::to_string(pageCount));
    }
    // Dereferencing the optional gives an lvalue, so without the move every page's words would be
    // copied.
    return std::move(*pages);
}

// Looks for one whole extracted word, so text with a space in it cannot be asked for. With no
// pages the answer is false.
bool showsWord(const std::vector<quorvane::testing::PDFPageText>& pages, const std::string& text)
{
    return std::any_of(pages.begin(), pages.end(), [&](const auto& page) { return page.find(text) != nullptr; });
}

}  // namespace

TEST(ScanReportPDF, FullScanResultGivesAPagedA4ReportWithFooters)
{
    auto folder = fs::TemporaryDirectory::create("quorvane-scan-pdf-");
    ASSERT_TRUE(folder);
    const auto input = folder->path() / "result.json";
    const auto out = folder->path() / "report.pdf";
    // writeAtomically returns an error when it fails, so false means the file was written.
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

    const auto run = runCLI({"report", input.string(), "--app-info", infoPath.string(), "--pdf", out.string()});
    ASSERT_EQ(run.exitCode, 0);
    const auto pages = expectPagedA4WithFooters(out);
    EXPECT_TRUE(showsWord(pages, "<App>")) << "the app name is shown as text, not taken as markup";
}

TEST(ScanReportPDF, ScanOfTheBadSampleWritesItsReport)
{
    auto folder = fs::TemporaryDirectory::create("quorvane-scan-pdf-");
    ASSERT_TRUE(folder);
    ASSERT_EQ(runCLI({"sample", "full-bad", "--out", folder->path().string()}).exitCode, 0);
    const auto out = folder->path() / "out.pdf";
    const auto scan = runCLI({"scan", (folder->path() / "SnapBargain.ipa").string(), "--pdf", out.string()});
    // A blocked verdict has its own exit code, yet the report must still be written; this is not
    // treated as a failed run.
    EXPECT_EQ(scan.exitCode, 2) << "blocked";
    const auto pages = expectPagedA4WithFooters(out);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(std::any_of(pages.front().words.begin(), pages.front().words.end(),
                            [](const auto& word) { return word.text.starts_with("BLOCKED"); }))
        << "the cover shows the verdict";
    EXPECT_TRUE(showsWord(pages, "FBSDKCoreKit.framework"));
    // Each font is written once, not once per page.
    const auto fonts = quorvane::testing::pdfFontObjects(out);
    ASSERT_TRUE(fonts);
    // The bound does not grow with the report: three fonts embedded anew on each of five pages
    // would already make 15.
    EXPECT_LE(fonts->size(), 8u) << pages.size() << " pages";
}

TEST(ScanReportPDF, ExportPutsThePDFIntoAPrivateFolderUnderASafeName)
{
    quorvane::testing::PrivateTmpdir tmp;
    const auto archive = tmp.path() / "Odd.ipa";
    // The identifier holds slashes, parent steps and a space. Slashes and the space become
    // underscores while dots stay, so "../../com.example/odd id" turns into
    // ".._.._com.example_odd_id", a single path component that cannot climb out of its folder.
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>../../com.example/odd id</string>
<key>CFBundleName</key><string>Odd</string>
<key>CFBundleExecutable</key><string>Odd</string>
</dict></plist>
)";
    quorvane::testing::ZipBuilder().directory("Payload/Odd.app/").file("Payload/Odd.app/Info.plist", plist).write(archive);

    const auto run = runCLI({"export-pdf", archive.string()});
    ASSERT_EQ(run.exitCode, 0);
    std::string printed = run.output;
    // The command prints the path followed by a newline, which would otherwise become part of the
    // file name. The empty check keeps back() off an empty string.
    while (!printed.empty() && printed.back() == '\n') {
        printed.pop_back();
    }
    const std::filesystem::path pdf(printed);
    EXPECT_EQ(pdf.filename(), "Quorvane-.._.._com.example_odd_id-report.pdf");
    EXPECT_EQ(pdf.parent_path().parent_path(), tmp.path()) << "one private folder under the temporary directory";
    struct stat info{};
    ASSERT_EQ(::stat(pdf.parent_path().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: access for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_FALSE(expectPagedA4WithFooters(pdf).empty());
    // The export leaves its folder for the caller, so the test removes it, after the PDF has been
    // read.
    std::filesystem::remove_all(pdf.parent_path());
}

// The export in surroundings the renderer must cope with: a display named but
// not there, no runtime folder, an address-space limit too small for the web
// engine. It writes its PDF, or fails at once with an error that says so, and
// leaves nothing in the temporary directory.
class ExportSurroundings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Input and output live apart from the command's temporary directory, so whatever
        // leftInTmp finds there was left by the export.
        work_ = fs::TemporaryDirectory::create("quorvane-pdf-surroundings-");
        tmp_ = fs::TemporaryDirectory::create("quorvane-pdf-tmp-");
        // Has to come before input(), which dereferences work_.
        ASSERT_TRUE(work_ && tmp_);
        ASSERT_FALSE(fs::writeAtomically(input(), json::encodeText(quorvane::testing::fullScanResult())));
    }

    std::filesystem::path input() const { return work_->path() / "result.json"; }
    std::filesystem::path output() const { return work_->path() / "report.pdf"; }

    // An entry with "=" sets a variable and a bare name removes it. The settings are a copy, so
    // the two names added here do not reach the caller's list.
    quorvane::testing::CommandOutcome exportPDF(quorvane::testing::RunSettings settings)
    {
        // No runtime folder: the engine would otherwise make one in TMPDIR.
        // The log as a user sees it.
        settings.environment.push_back("XDG_RUNTIME_DIR");
        settings.environment.push_back("QUORVANE_LOG");
        return quorvane::testing::runQuorvane({"report", input().string(), "--pdf", output().string()}, tmp_->path(),
                                              work_->path(), settings);
    }

    std::vector<std::string> leftInTmp() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp_->path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::optional<fs::TemporaryDirectory> work_;
    std::optional<fs::TemporaryDirectory> tmp_;
};

TEST_F(ExportSurroundings, ANamedDisplayThatCannotBeOpenedIsNotNeeded)
{
    const struct {
        const char* name;
        std::vector<std::string> environment;
    } cases[] = {
        {"no platform chosen", {"DISPLAY=:4817", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}},
        {"the X11 platform chosen", {"DISPLAY=:4817", "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the PDF of the first case could pass for that of the second. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(output());
        const auto run = exportPDF({c.environment, 0});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(expectPagedA4WithFooters(output()).empty());
        EXPECT_EQ(leftInTmp(), std::vector<std::string>{});
    }
}

TEST_F(ExportSurroundings, AnAddressSpaceTooSmallForTheEngineFailsCleanly)
{
    // 4 GiB: enough for the command, far too little for the engine's
    // renderer, which reserves tens of gigabytes of address space.
    const auto run = exportPDF({{}, 4UL * 1024 * 1024});
    // Differs from the 2 of a blocked scan, so a script can tell a failed export from a bad
    // verdict.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("Failed to convert HTML to PDF with the off-screen web engine"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("ulimit -v"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("macOS"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(output()));
    EXPECT_EQ(leftInTmp(), std::vector<std::string>{});
}

// An interrupt while the PDF is rendered cancels the export: the renderer
// stops, and its folder and the export's own are removed.
TEST(ScanReportPDF, AnInterruptCancelsTheExportAndLeavesNothing)
{
    quorvane::testing::PrivateTmpdir tmp;
    // The sample sits inside the private directory, so "work" is the one entry expected at the
    // end.
    const auto work = tmp.path() / "work";
    std::filesystem::create_directory(work);
    const auto sample = runCLI({"sample", "full-bad", "--out", work.string()});
    ASSERT_EQ(sample.exitCode, 0);
    const auto archive = work / "SnapBargain.ipa";

    std::string binary = quorvane::testing::cliBinary().string();
    std::string command = "export-pdf";
    std::string file = archive.string();
    // posix_spawn wants mutable, null-terminated strings, hence the named std::string variables,
    // which must outlive the call.
    char* argv[] = {binary.data(), command.data(), file.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so 0 is success.
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The export's folder appears once the scan is done and the rendering starts.
    for (int waited = 0; waited < 30'000; ++waited) {
        const auto names = tmp.entries();
        if (std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("quorvane-export-"); })) {
            break;
        }
        ::usleep(1'000);
    }
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The command has to catch the signal, clean up and exit by itself; a process killed by SIGINT
    // would fail here. Having waited for its end, the test can then check the directory without
    // racing the cleanup.
    ASSERT_TRUE(WIFEXITED(status));
    // The shell convention for an interrupted command: 128 + 2 = 130.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"work"});
}
