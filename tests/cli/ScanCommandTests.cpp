// The `quorvane` binary end to end: scan, score and sample on the built-in
// samples, a real build and broken inputs, each run with a private TMPDIR
// so that anything left behind shows.

#include "QuorvaneCore/Model/FileSystem.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/TestPaths.hpp"
#include "tests/support/ZipBuilder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace quorvane {
namespace {

namespace sfs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CommandLineTest : public ::testing::Test {
protected:
    testing::PrivateTmpdir tmp;
    sfs::path work = tmp.path() / "work";

    void SetUp() override { sfs::create_directories(work); }

    // Runs quorvane with TMPDIR set to the private folder; its output goes
    // to files in the work folder.
    Outcome run(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv{testing::cliBinary().string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args;
        for (auto& argument : argv) {
            args.push_back(argument.data());
        }
        args.push_back(nullptr);
        std::vector<std::string> environment{"TMPDIR=" + tmp.path().string(), "LANG=C"};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            if (!text.starts_with("TMPDIR=") && !text.starts_with("LANG=") && !text.starts_with("LC_")
                && !text.starts_with("LANGUAGE=")) {
                environment.push_back(text);
            }
        }
        std::vector<char*> envp;
        for (auto& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);

        const auto outFile = work / "stdout.txt";
        const auto errFile = work / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        Outcome result;
        if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = fs::readFile(outFile, 1 << 24).value_or("");
        result.err = fs::readFile(errFile, 1 << 24).value_or("");
        sfs::remove(outFile);
        sfs::remove(errFile);
        return result;
    }

    void expectNothingLeft() { EXPECT_EQ(tmp.entries(), std::vector<std::string>{"work"}); }

    static std::size_t lineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(CommandLineTest, SamplesScanToTheirVerdicts)
{
    // full-bad is not ready for its risky SDKs; blocked needs the manifest and
    // readiness checks as well, so either code of a not-ready verdict holds.
    struct Case {
        const char* profile;
        const char* archive;
        std::vector<int> exitCodes;
        std::vector<std::string> verdicts;
    };
    // full-good has no critical issue; the hardening check's warning on its
    // empty executable can make it risky.
    for (const Case& c : {Case{"full-good", "MossLedger.ipa", {0, 1}, {"READY TO SUBMIT", "RISKY"}},
                          Case{"full-bad", "SnapBargain.ipa", {1, 2}, {"RISKY", "BLOCKED"}}}) {
        SCOPED_TRACE(c.profile);
        const auto written = run({"sample", c.profile, "--out", work.string()});
        ASSERT_EQ(written.exitCode, 0) << written.err;
        const auto archive = work / c.archive;
        EXPECT_EQ(written.out, archive.string() + "\n");

        const auto scanned = run({"scan", archive.string(), "--progress"});
        const auto code = std::find(c.exitCodes.begin(), c.exitCodes.end(), scanned.exitCode);
        ASSERT_NE(code, c.exitCodes.end()) << scanned.exitCode << scanned.err;
        const auto& verdict = c.verdicts[static_cast<std::size_t>(code - c.exitCodes.begin())];
        EXPECT_TRUE(scanned.out.starts_with("Score ")) << scanned.out;
        EXPECT_NE(scanned.out.find("Verdict: " + verdict + " · readiness"), std::string::npos) << scanned.out;
        EXPECT_NE(scanned.err.find("Extracting archive"), std::string::npos);
        EXPECT_NE(scanned.err.find("[100%] Done"), std::string::npos);

        const auto json = run({"scan", archive.string(), "--json"});
        EXPECT_EQ(json.exitCode, scanned.exitCode);
        const auto parsed = nlohmann::json::parse(json.out, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << json.out;
        EXPECT_TRUE(parsed.contains("submissionVerdict"));

        const auto readiness = std::to_string(parsed["submissionVerdict"]["score"].get<int>());
        const auto score = run({"score", archive.string()});
        EXPECT_EQ(score.exitCode, scanned.exitCode);
        EXPECT_EQ(score.out, readiness + "\n");
        // The summary line shows the same 0-100 score.
        EXPECT_TRUE(scanned.out.starts_with("Score " + readiness + "/100")) << scanned.out;
    }
    expectNothingLeft();
}

TEST_F(CommandLineTest, LanguageOptionTranslatesTheReport)
{
    const auto archive = run({"sample", "full-bad", "--out", work.string()}).out;
    const auto path = archive.substr(0, archive.size() - 1);
    const auto french = run({"scan", path, "--language", "fr"});
    EXPECT_GE(french.exitCode, 1);
    EXPECT_LE(french.exitCode, 2);
    EXPECT_NE(french.out.find("Verdict : "), std::string::npos) << french.out;
    EXPECT_NE(french.out.find("préparation"), std::string::npos) << french.out;
    EXPECT_EQ(run({"scan", path, "--language", "de"}).exitCode, 3);
    expectNothingLeft();
}

TEST_F(CommandLineTest, BrokenInputsFailWithOneLineAndNoLeftovers)
{
    const auto notZip = work / "notes.ipa";
    std::ofstream(notZip) << "plain text, not an archive";
    const auto noApp = work / "empty.ipa";
    testing::ZipBuilder().file("Payload/readme.txt", "nothing").write(noApp);
    const auto slip = work / "slip.ipa";
    testing::ZipBuilder().file("Payload/Demo.app/Info.plist", "x").file("../../evil.txt", "x").write(slip);

    struct Case {
        sfs::path file;
        const char* message;
    };
    for (const Case& c : {Case{work / "missing.ipa", "cannot read the file"}, Case{notZip, "not a readable app archive"},
                          Case{noApp, "no app found"}, Case{slip, "not a readable app archive"}}) {
        SCOPED_TRACE(c.file.filename().string());
        const auto result = run({"scan", c.file.string()});
        EXPECT_GE(result.exitCode, 3);
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_EQ(lineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    const auto score = run({"score", noApp.string()});
    EXPECT_EQ(score.exitCode, 3);
    EXPECT_TRUE(score.out.empty()) << score.out;
    EXPECT_FALSE(sfs::exists(tmp.path() / "evil.txt"));
    EXPECT_FALSE(sfs::exists(tmp.path().parent_path() / "evil.txt"));
    expectNothingLeft();
}

TEST_F(CommandLineTest, RealBuildsScanOrFailCleanly)
{
    const auto fixtures = testing::realFixtures();
    if (!fixtures || !sfs::is_directory(*fixtures / "ipa")) {
        GTEST_SKIP() << "real fixtures absent";
    }
    struct Case {
        const char* file;
        bool scans;
    };
    for (const Case& c : {Case{"fastlane_core_very-capable-app.ipa", true},
                          Case{"fastlane_example_cocoapods_ExampleProductName.ipa", true},
                          Case{"fastlane_core_no-app-bundle.ipa", false}, Case{"fastlane_core_not-an-ipa.ipa", false}}) {
        SCOPED_TRACE(c.file);
        const auto result = run({"scan", (*fixtures / "ipa" / c.file).string()});
        if (c.scans) {
            EXPECT_LE(result.exitCode, 2) << result.err;
            EXPECT_TRUE(result.out.starts_with("Score ")) << result.out;
        } else {
            EXPECT_EQ(result.exitCode, 3);
            EXPECT_EQ(lineCount(result.err), 1u) << result.err;
        }
    }
    expectNothingLeft();
}

}  // namespace
}  // namespace quorvane
