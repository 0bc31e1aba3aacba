// The PDF export job with stand-in renderers (shell scripts), so that its
// own part -- starting, finishing, cancelling, cleaning up, writing the
// file -- is tested without a web engine. The real renderer is exercised
// through the command line by the tests of the PDF report.

#include "QuorvaneCore/Reports/PDFExportJob.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

using testing::PrivateTmpdir;

// A renderer that runs script with $1 the HTML file, $2 the PDF to write and
// $4 the footer language.
PDFRendererCommand shellRenderer(const std::string& script) { return {"/bin/sh", {"-c", script, "renderer"}}; }

std::string read(const std::filesystem::path& path) { return fs::readFile(path, 1 << 20).value_or("<missing>"); }

// Whether the process still runs (a zombie waiting to be reaped does not).
bool running(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return false;
    }
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

class PDFExportJobTest : public ::testing::Test {
protected:
    PrivateTmpdir tmp;
    std::filesystem::path out = tmp.path() / "out";

    void SetUp() override { std::filesystem::create_directories(out); }

    // Nothing of a job is left in the temporary directory.
    void expectNothingLeft() { EXPECT_EQ(tmp.entries(), std::vector<std::string>{"out"}); }
};

TEST_F(PDFExportJobTest, RendersInItsOwnProcessAndWritesThePDF)
{
    // The renderer gets the page, the output path and the language, and a
    // temporary directory of the job's own, where it leaves a file behind.
    const auto renderer = shellRenderer(
        "cat \"$1\" > \"$2\" && echo \"$3 $4\" > \"" + (out / "args").string() +
        "\" && echo \"$TMPDIR\" > \"" + (out / "tmpdir").string() + "\" && touch \"$TMPDIR/left-behind\"");
    std::atomic<int> completions = 0;
    PDFExportJob::Outcome reported = PDFExportError{ReportError::pdfConversionFailed()};
    PDFExportJob::Options options;
    options.languageCode = "fr";
    const PDFExportJob job(renderer, "%PDF-1.7 <p>report</p>", out / "report.pdf", options,
                           [&](const PDFExportJob::Outcome& outcome) {
                               reported = outcome;
                               ++completions;
                           });
    EXPECT_FALSE(job.wait().has_value());
    EXPECT_TRUE(job.isFinished());
    EXPECT_EQ(completions.load(), 1);
    EXPECT_FALSE(reported.has_value());
    EXPECT_EQ(read(out / "report.pdf"), "%PDF-1.7 <p>report</p>");
    EXPECT_EQ(read(out / "args"), "--lang fr\n");
    const std::filesystem::path rendererTmp(read(out / "tmpdir").substr(0, read(out / "tmpdir").size() - 1));
    EXPECT_EQ(rendererTmp.parent_path().parent_path(), tmp.path()) << "a folder of the job's own";
    EXPECT_FALSE(std::filesystem::exists(rendererTmp));
    std::filesystem::remove(out / "args");
    std::filesystem::remove(out / "tmpdir");
    std::filesystem::remove(out / "report.pdf");
    expectNothingLeft();
}

// A caller that waits sees what the completion did, however late the
// completion's thread gets to run it (on a busy machine it may be last).
TEST_F(PDFExportJobTest, WaitReturnsOnlyOnceTheCompletionHasRun)
{
    std::atomic<int> completions = 0;
    const PDFExportJob job(shellRenderer("echo pdf > \"$2\""), "<html></html>", out / "report.pdf", {},
                           [&](const PDFExportJob::Outcome&) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(200));
                               ++completions;
                           });
    EXPECT_FALSE(job.wait().has_value());
    EXPECT_EQ(completions.load(), 1);
    std::filesystem::remove(out / "report.pdf");
    expectNothingLeft();
}

TEST_F(PDFExportJobTest, FailuresLeaveTheDestinationAlone)
{
    const auto existing = out / "report.pdf";
    std::ofstream(existing) << "previous report";
    struct Case {
        const char* name;
        PDFRendererCommand renderer;
        std::filesystem::path path;
        PDFExportError expected;
    };
    const PDFExportError conversion{ReportError::pdfConversionFailed()};
    const std::vector<Case> cases{
        {"renderer fails", shellRenderer("echo broken >&2; exit 3"), existing, conversion},
        {"renderer writes nothing", shellRenderer("exit 0"), existing, conversion},
        {"renderer crashes", shellRenderer("echo partial > \"$2\"; kill -SEGV $$"), existing, conversion},
        {"no renderer", {"/nonexistent/renderer", {}}, existing, conversion},
        {"folder missing", shellRenderer("echo pdf > \"$2\""), out / "missing" / "report.pdf",
         PDFExportError{std::make_error_code(std::errc::no_such_file_or_directory)}},
    };
    for (const auto& c : cases) {
        const PDFExportJob job(c.renderer, "<html></html>", c.path);
        EXPECT_EQ(job.wait(), c.expected) << c.name;
        EXPECT_EQ(read(existing), "previous report") << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(out / "missing"));
    std::filesystem::remove(existing);
    expectNothingLeft();
}

// Starting returns at once; cancelling stops the renderer and everything it
// started, and the job ends with the cancellation error and no file.
TEST_F(PDFExportJobTest, CancelStopsTheRendererAndItsChildren)
{
    const auto pids = out / "pids";
    const auto renderer = shellRenderer("sleep 60 & echo $$ $! > \"" + pids.string() + ".tmp\"; mv \"" +
                                        pids.string() + ".tmp\" \"" + pids.string() + "\"; wait");
    const auto started = std::chrono::steady_clock::now();
    PDFExportJob job(renderer, "<html></html>", out / "report.pdf");
    EXPECT_FALSE(job.isFinished());
    while (!std::filesystem::exists(pids) && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(std::filesystem::exists(pids));
    EXPECT_FALSE(job.isFinished());

    job.cancel();
    const auto outcome = job.wait();
    ASSERT_TRUE(outcome.has_value());
    ASSERT_NE(outcome->fileError(), nullptr);
    EXPECT_EQ(*outcome->fileError(), std::errc::operation_canceled);
    EXPECT_FALSE(std::filesystem::exists(out / "report.pdf"));
    std::ifstream in(pids);
    pid_t shell = 0;
    pid_t sleeper = 0;
    in >> shell >> sleeper;
    ASSERT_GT(sleeper, 0);
    EXPECT_FALSE(running(shell)) << "the renderer is gone";
    // The renderer is reaped by the job; what it started was killed with it
    // but is nobody's child here, so it may take a moment to be gone.
    for (int i = 0; i < 2000 && running(sleeper); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(running(sleeper)) << "and so is what it started";
    std::filesystem::remove(pids);
    expectNothingLeft();
}

TEST_F(PDFExportJobTest, ARendererOverItsTimeLimitIsStopped)
{
    PDFExportJob::Options options;
    options.timeLimit = std::chrono::milliseconds(200);
    const PDFExportJob job(shellRenderer("sleep 60"), "<html></html>", out / "report.pdf", options);
    EXPECT_EQ(job.wait(), PDFExportError{ReportError::pdfConversionFailed()});
    expectNothingLeft();
}

// A job dropped while it runs is cancelled and cleaned up on the way.
TEST_F(PDFExportJobTest, DestroyingARunningJobCancelsIt)
{
    std::atomic<bool> cancelled = false;
    {
        const PDFExportJob job(shellRenderer("sleep 60"), "<html></html>", out / "report.pdf", {},
                               [&](const PDFExportJob::Outcome& outcome) {
                                   cancelled = outcome && outcome->fileError() &&
                                               *outcome->fileError() == std::errc::operation_canceled;
                               });
    }
    EXPECT_TRUE(cancelled.load());
    expectNothingLeft();
}


// Without a language of its own the job gives the renderer the one handed to
// it, never the interface language of the moment; one it names wins.
TEST_F(PDFExportJobTest, TheRendererGetsTheLanguageHandedToTheJob)
{
    const testing::ScopedLanguage preferences("es");
    const auto french = LocalizedString::localizationBundle("fr");
    const auto renderer = shellRenderer("echo \"$4\" > \"$2\"");
    PDFExportJob::Options english;
    english.languageCode = "en";
    struct Case {
        const char* name;
        std::function<std::unique_ptr<PDFExportJob>(const std::filesystem::path&)> start;
        const char* language;
    };
    const Case cases[] = {
        {"no options", [&](const auto& path) { return std::make_unique<PDFExportJob>(renderer, "<p/>", path, french); },
         "fr"},
        {"options without a language",
         [&](const auto& path) {
             return std::make_unique<PDFExportJob>(renderer, "<p/>", path, PDFExportJob::Options{}, nullptr, french);
         },
         "fr"},
        {"options naming a language",
         [&](const auto& path) {
             return std::make_unique<PDFExportJob>(renderer, "<p/>", path, english, nullptr, french);
         },
         "en"},
    };
    for (const auto& c : cases) {
        const auto path = out / "report.pdf";
        const auto job = c.start(path);
        EXPECT_FALSE(job->wait().has_value()) << c.name;
        EXPECT_EQ(read(path), std::string(c.language) + "\n") << c.name;
        std::filesystem::remove(path);
    }
    expectNothingLeft();
}

}  // namespace
}  // namespace quorvane
