// The command line and its PDF renderer: the command line maps no Qt, finds
// the renderer only beside itself or in its libexec folder (never in the
// current directory or on the PATH), hands render-html's arguments on to it,
// and says plainly, with an error code, when it is missing.

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace sfs = std::filesystem;

constexpr std::string_view missingRenderer = "this build has no PDF renderer";

// A stand-in renderer: prints its arguments, one per line, after "renderer".
void writeFakeRenderer(const sfs::path& path)
{
    sfs::create_directories(path.parent_path());
    ASSERT_FALSE(fs::writeAtomically(path, "#!/bin/sh\necho renderer\nfor a; do echo \"$a\"; done\n"));
    ::chmod(path.c_str(), 0755);
}

// A folder next to the built command line with a hard link of it in bin/
// (cheap, and the link's own folder is what it searches from).
class PdfRendererLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (testing::cliBinary().parent_path() / "renderer-lookup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        sfs::create_directories(root_ / "bin");
        std::error_code ec;
        sfs::create_hard_link(testing::cliBinary(), quorvane(), ec);
        if (ec) {
            GTEST_SKIP() << "cannot link the command line: " << ec.message();
        }
    }
    void TearDown() override
    {
        std::error_code ec;
        sfs::remove_all(root_, ec);
    }

    sfs::path quorvane() const { return root_ / "bin" / "quorvane"; }

    // Runs the linked command line in folder with PATH set to folder;
    // standard output and error together.
    testing::ProgramResult run(const std::vector<std::string>& arguments, const sfs::path& folder) const
    {
        std::vector<std::string> argv{"/bin/sh", "-c", "cd \"$1\" && shift && PATH=\"$PWD:$PATH\" exec \"$@\" 2>&1",
                                      "sh", folder.string(), quorvane().string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return testing::runProgram(argv);
    }

    sfs::path root_;
};

}  // namespace

TEST(PdfRenderer, CommandLineLinksNoQt)
{
    const auto ldd = testing::runProgram({"ldd", testing::cliBinary().string()});
    if (ldd.exitCode != 0) {
        GTEST_SKIP() << "no ldd";
    }
    EXPECT_EQ(ldd.output.find("libQt"), std::string::npos) << ldd.output;
    EXPECT_EQ(ldd.output.find("WebEngine"), std::string::npos) << ldd.output;
}

TEST_F(PdfRendererLookup, RendererIsFoundOnlyBesideTheProgramOrInItsLibexecFolder)
{
    const auto here = root_ / "here";
    writeFakeRenderer(here / "quorvane-pdf-renderer");  // in the current directory and on the PATH

    // None where it belongs: the one in the current directory is not used.
    auto out = run({"render-html", "in.html", "out.pdf"}, here);
    EXPECT_EQ(out.exitCode, 3);
    EXPECT_NE(out.output.find(missingRenderer), std::string::npos) << out.output;
    EXPECT_EQ(out.output.find("renderer\n"), std::string::npos) << out.output;

    // Installed: bin/../libexec/quorvane; the arguments are handed on.
    writeFakeRenderer(root_ / "libexec" / "quorvane" / "quorvane-pdf-renderer");
    out = run({"render-html", "in.html", "out.pdf", "--lang", "fr"}, here);
    EXPECT_EQ(out.exitCode, 0) << out.output;
    EXPECT_EQ(out.output, "renderer\n--lang\nfr\n--\nin.html\nout.pdf\n");

    // A build tree: beside the program, which comes first.
    const auto beside = root_ / "bin" / "quorvane-pdf-renderer";
    ASSERT_FALSE(fs::writeAtomically(beside, "#!/bin/sh\necho beside\n"));
    ::chmod(beside.c_str(), 0755);
    out = run({"render-html", "in.html", "out.pdf"}, here);
    EXPECT_EQ(out.output, "beside\n");
}

TEST_F(PdfRendererLookup, PdfCommandsWithoutRendererFailClearly)
{
    const auto here = root_ / "here";
    sfs::create_directories(here);
    ASSERT_FALSE(fs::writeAtomically(here / "result.json", json::encodeText(testing::fullScanResult())));

    // export-pdf says so before it scans anything (the build need not exist).
    auto out = run({"export-pdf", "missing.ipa"}, here);
    EXPECT_EQ(out.exitCode, 3);
    EXPECT_NE(out.output.find(missingRenderer), std::string::npos) << out.output;
    EXPECT_EQ(out.output.find("missing.ipa"), std::string::npos) << out.output;

    // report --pdf writes the other outputs and fails.
    out = run({"report", "result.json", "--pdf", "report.pdf", "--markdown", "report.md"}, here);
    EXPECT_NE(out.exitCode, 0);
    EXPECT_NE(out.output.find(missingRenderer), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("report.pdf was not written"), std::string::npos) << out.output;
    EXPECT_FALSE(sfs::exists(here / "report.pdf"));
    EXPECT_TRUE(sfs::exists(here / "report.md"));
}

}  // namespace quorvane
