// The `quorvane` binary end to end: scan, score and sample on the built-in
// samples, a real build and broken inputs, each run with a private TMPDIR
// so that anything left behind shows.

#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/LargeArchive.hpp"
#include "tests/support/PrivateTmpdir.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/SmallTmpfs.hpp"
#include "tests/support/TestPaths.hpp"
#include "tests/support/ZipBuilder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace quorvane {
namespace {

namespace sfs = std::filesystem;

using Outcome = testing::CommandOutcome;

// Whether this program (and the quorvane built with it) runs under the
// address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

class CommandLineTest : public ::testing::Test {
protected:
    testing::PrivateTmpdir tmp;
    sfs::path work = tmp.path() / "work";

    void SetUp() override { sfs::create_directories(work); }

    // Runs quorvane with TMPDIR set to the private folder; its output goes
    // to files in the work folder.
    Outcome run(const std::vector<std::string>& arguments)
    {
        return testing::runQuorvane(arguments, tmp.path(), work);
    }

    // Starts quorvane with the given arguments, sends it signal (times
    // times, a millisecond apart) once ready() holds (its standard error
    // holding marker, say), and waits for it to end: its exit code, or
    // -signal when the signal ended it.
    int interruptWhen(const std::vector<std::string>& arguments, const std::function<bool(const std::string& err)>& ready,
                      int signal, int times = 1)
    {
        std::vector<std::string> argv{testing::cliBinary().string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args;
        for (auto& argument : argv) {
            args.push_back(argument.data());
        }
        args.push_back(nullptr);
        const std::string tmpdir = "TMPDIR=" + tmp.path().string();
        std::vector<char*> envp{const_cast<char*>(tmpdir.c_str())};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (!std::string_view(*entry).starts_with("TMPDIR=")) {
                envp.push_back(*entry);
            }
        }
        envp.push_back(nullptr);
        const auto errFile = work / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            return -1000;
        }
        // A loaded machine (or a sanitizer build) can take many seconds to
        // reach the marker; a signal sent before it would hit the process
        // before it watches for interrupts, so give up only after a minute,
        // and then say so rather than reporting the signal's default effect.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool reached = false;
        while (!(reached = ready(fs::readFile(errFile, 1 << 20).value_or(""))) &&
               std::chrono::steady_clock::now() < deadline) {
            ::usleep(1'000);
        }
        if (!reached) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            ADD_FAILURE() << "the process never reached the point to interrupt";
            return -2000;
        }
        for (int i = 0; i < times; ++i) {
            ::kill(pid, signal);
            ::usleep(1'000);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        sfs::remove(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    int interrupt(const std::vector<std::string>& arguments, const std::string& marker, int signal)
    {
        return interruptWhen(
            arguments, [&](const std::string& err) { return err.find(marker) != std::string::npos; }, signal);
    }

    // Whether a scan has its extraction folder in the private TMPDIR.
    bool extracting() const { return tmp.entries().size() > 1; }

    void expectNothingLeft() { EXPECT_EQ(tmp.entries(), std::vector<std::string>{"work"}); }

    static std::size_t lineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(CommandLineTest, SamplesScanToTheirVerdicts)
{
    // full-bad is blocked (SDKs without privacy manifests, tracking framework
    // without its usage text, icon with alpha). full-good has no critical
    // issue; its warnings (iPad support without iPad orientations, no PIE
    // flag in its placeholder executable) make it risky.
    struct Case {
        const char* profile;
        const char* archive;
        std::vector<int> exitCodes;
        std::vector<std::string> verdicts;
    };
    for (const Case& c : {Case{"full-good", "MossLedger.ipa", {1}, {"RISKY"}},
                          Case{"full-bad", "SnapBargain.ipa", {2}, {"BLOCKED"}}}) {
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
    // The verdict line names the verdict in the language too.
    const auto line = [](const std::string& out, const std::string& word) {
        const auto start = out.find(word);
        return start == std::string::npos ? std::string() : out.substr(start, out.find('\n', start) - start);
    };
    EXPECT_NE(line(french.out, "Verdict").find("BLOQUÉ"), std::string::npos) << french.out;
    EXPECT_EQ(line(french.out, "Verdict").find("BLOCKED"), std::string::npos) << french.out;
    const auto spanish = run({"scan", path, "--language", "es"});
    EXPECT_NE(line(spanish.out, "Veredicto").find("BLOQUEADA"), std::string::npos) << spanish.out;
    EXPECT_EQ(line(spanish.out, "Veredicto").find("BLOCKED"), std::string::npos) << spanish.out;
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
    // Usage errors are one line as well, with the error code.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"scan"}, {"scan", noApp.string(), "--bogus"}, {"sample", "full-ugly"}, {"score", "a", "b"}}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.exitCode, 3) << arguments[0];
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_EQ(lineCount(result.err), 1u) << result.err;
        EXPECT_TRUE(result.err.starts_with("quorvane: ")) << result.err;
    }
    const auto score = run({"score", noApp.string()});
    EXPECT_EQ(score.exitCode, 3);
    EXPECT_TRUE(score.out.empty()) << score.out;
    EXPECT_FALSE(sfs::exists(tmp.path() / "evil.txt"));
    EXPECT_FALSE(sfs::exists(tmp.path().parent_path() / "evil.txt"));
    expectNothingLeft();
}

// An interrupt during a scan cancels it: the process ends by itself with the
// signal's usual exit code (or with its verdict when the scan was already
// past its last cancellation point), and the unpacked archive is gone.
TEST_F(CommandLineTest, InterruptedScanLeavesNothingBehind)
{
    const auto archive = work / "SnapBargain.ipa";
    ASSERT_EQ(run({"sample", "full-bad", "--out", work.string()}).exitCode, 0);
    for (const auto& [marker, signal] : std::vector<std::pair<std::string, int>>{
             {"Extracting archive", SIGINT}, {"Inventory", SIGTERM}, {"Readiness extras", SIGINT},
             {"Extracting archive", SIGQUIT}, {"Inventory", SIGQUIT}}) {
        SCOPED_TRACE(marker);
        const int code = interrupt({"scan", archive.string(), "--progress"}, marker, signal);
        EXPECT_TRUE(code == 128 + signal || code == 2) << code;
        expectNothingLeft();
    }
}

// Review and pack had no interrupt handling (the unpacked build stayed), and
// a second interrupt during a scan ended the process before its clean-up.
TEST_F(CommandLineTest, EveryScanningCommandCleansUpOnRepeatedInterrupts)
{
    // A build whose scan takes a while: a large main executable.
    std::string executable("\xCF\xFA\xED\xFE\x0C\x00\x00\x01", 8);
    executable.resize(32, '\0');
    for (int line = 0; executable.size() < (40u << 20); ++line) {
        executable += "symbol_" + std::to_string(line) + '\n';
    }
    const auto archive = work / "Slow.ipa";
    testing::ZipBuilder()
        .file("Payload/Slow.app/Info.plist",
              "<plist><dict><key>CFBundleExecutable</key><string>Slow</string></dict></plist>")
        .file("Payload/Slow.app/Slow", executable, 0755)
        .write(archive);
    const auto pack = work / "pack";
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"scan", archive.string()}, {"review", archive.string()}, {"pack", archive.string(), "--out", pack.string()}}) {
        SCOPED_TRACE(arguments.front());
        for (const int times : {1, 2}) {
            SCOPED_TRACE(times);
            const int code = interruptWhen(arguments, [&](const std::string&) { return extracting(); }, SIGINT, times);
            EXPECT_EQ(code, 128 + SIGINT);
            expectNothingLeft();
        }
    }
    EXPECT_FALSE(sfs::exists(pack));
}

// A closed output ends a scan like an interrupt: `quorvane scan --progress
// BIG.ipa 2>&1 | head -n 3` died of SIGPIPE during the unpacking and left
// hundreds of megabytes in the temporary folder. Now the scan is cancelled,
// cleans up and ends with 128 + SIGPIPE; so does one started with SIGPIPE
// ignored, which sees the closed output as a failed write.
TEST_F(CommandLineTest, AClosedOutputEndsTheScanAndLeavesNothingBehind)
{
    const auto archive = work / "Large.ipa";
    testing::writeLargeIPA(archive, 1ULL << 30);
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "started ignoring SIGPIPE" : "SIGPIPE as usual");
        int channel[2];
        ASSERT_EQ(::pipe2(channel, O_CLOEXEC), 0);
        std::string binary = testing::cliBinary().string();
        std::string scan = "scan";
        std::string path = archive.string();
        std::string progress = "--progress";
        std::array<char*, 5> argv{binary.data(), scan.data(), path.data(), progress.data(), nullptr};
        const std::string tmpdir = "TMPDIR=" + tmp.path().string();
        std::vector<char*> envp{const_cast<char*>(tmpdir.c_str())};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (!std::string_view(*entry).starts_with("TMPDIR=")) {
                envp.push_back(*entry);
            }
        }
        envp.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);
            ::dup2(channel[1], STDOUT_FILENO);
            ::dup2(channel[1], STDERR_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(channel[1]);
        // Read as `head` does until the unpacking has begun, then stop reading.
        std::string seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(seen.find("Extracting archive") != std::string::npos && extracting()) &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd readable{channel[0], POLLIN, 0};
            if (::poll(&readable, 1, 10) > 0) {
                char buffer[4096];
                const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                seen.append(buffer, static_cast<std::size_t>(n));
            }
        }
        const bool reached = seen.find("Extracting archive") != std::string::npos && extracting();
        ::close(channel[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(reached) << seen;
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGPIPE);
        expectNothingLeft();
    }
}

// A full temporary folder is told as such, not as a damaged archive, and
// what was unpacked is removed.
TEST_F(CommandLineTest, AFullTemporaryFolderSaysTheDiskIsFull)
{
    std::string noise(3 << 20, '\0');
    std::mt19937 random(11);
    for (auto& c : noise) {
        c = static_cast<char>(random());
    }
    const auto archive = work / "Noisy.ipa";
    testing::ZipBuilder()
        .file("Payload/Noisy.app/Info.plist", "<plist><dict/></plist>")
        .file("Payload/Noisy.app/noise.bin", noise, 0644, testing::ZipBuilder::Compression::store)
        .write(archive);
    const auto small = work / "small";
    sfs::create_directory(small);
    const auto errFile = work / "stderr.txt";
    std::string binary = testing::cliBinary().string();
    std::string scan = "scan";
    std::string path = archive.string();
    std::array<char*, 4> argv{binary.data(), scan.data(), path.data(), nullptr};
    const std::string tmpdir = "TMPDIR=" + small.string();
    std::vector<char*> envp{const_cast<char*>(tmpdir.c_str())};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with("TMPDIR=")) {
            envp.push_back(*entry);
        }
    }
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // A 1 MiB file system for TMPDIR, seen by this child and the scan only.
        if (!testing::mountSmallTmpfs(small, 1 << 20)) {
            ::_exit(100);
        }
        const pid_t scanner = ::fork();
        if (scanner == 0) {
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            ::dup2(err, STDERR_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(scanner, &status, 0);
        std::error_code ec;
        if (!sfs::is_empty(small, ec) || ec) {
            ::_exit(101);
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 102);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) {
        GTEST_SKIP() << "no private mount of a small file system here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 3) << "101: left files behind";
    const auto err = fs::readFile(errFile, 1 << 20).value_or("");
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
    EXPECT_EQ(err.find("not a readable app archive"), std::string::npos) << err;
    expectNothingLeft();
}

// A build of 1,200 frameworks is scanned by a few workers: a thread per
// framework (each with its stack of 8 MiB) made the scan fail under an
// address-space limit of a few GiB.
TEST_F(CommandLineTest, ManyFrameworksScanUnderAnAddressSpaceLimit)
{
    if (sanitized) {
        GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit";
    }
    const std::string binary = std::string("\xCF\xFA\xED\xFE\x0C\x00\x00\x01", 8) + std::string(24, '\0') + "NSUserDefaults";
    testing::ZipBuilder zip;
    zip.file("Payload/Many.app/Info.plist",
             "<plist><dict><key>CFBundleExecutable</key><string>Many</string></dict></plist>")
        .file("Payload/Many.app/Many", binary, 0755);
    for (int i = 0; i < 1200; ++i) {
        const std::string name = "Kit" + std::to_string(i);
        zip.file("Payload/Many.app/Frameworks/" + name + ".framework/" + name, binary, 0755);
    }
    const auto archive = work / "Many.ipa";
    zip.write(archive);
    testing::RunSettings limited;
    limited.addressSpaceKiB = 4ULL << 20;  // 4 GiB
    const auto result = testing::runQuorvane({"scan", archive.string()}, tmp.path(), work, limited);
    EXPECT_GE(result.exitCode, 0);
    EXPECT_LE(result.exitCode, 2) << result.err;
    EXPECT_TRUE(result.out.starts_with("Score ")) << result.out << result.err;
    expectNothingLeft();
}

TEST_F(CommandLineTest, XcarchiveFolderIsScannedInPlace)
{
    // A sample written to a folder named relative to the working directory.
    const auto relativeOut = sfs::relative(work / "samples", sfs::current_path());
    const auto written = run({"sample", "full-good", "--out", relativeOut.string()});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const auto ipa = work / "samples" / "MossLedger.ipa";
    ASSERT_TRUE(sfs::is_regular_file(ipa)) << written.out << written.err;

    // The same app laid out as an .xcarchive.
    const auto unpacked = IPAScanner::extractArchive(ipa);
    ASSERT_TRUE(unpacked.has_value());
    const auto archive = work / "Moss.xcarchive";
    sfs::create_directories(archive / "Products");
    sfs::rename(*unpacked / "Payload", archive / "Products" / "Applications");
    sfs::remove_all(*unpacked);

    const auto fromIPA = run({"score", ipa.string()});
    // A trailing slash, as a shell completes a folder name, names the same folder.
    for (const auto& path : {archive.string(), archive.string() + "/"}) {
        SCOPED_TRACE(path);
        const auto scanned = run({"scan", path, "--progress"});
        EXPECT_EQ(scanned.exitCode, fromIPA.exitCode) << scanned.err;
        EXPECT_TRUE(scanned.err.starts_with("[  5%] Locating app\n")) << scanned.err;
        EXPECT_EQ(scanned.err.find("Extracting archive"), std::string::npos);
        const auto score = run({"score", path});
        EXPECT_EQ(score.out, fromIPA.out);
        // Every command that scans takes the path the same way.
        for (const auto& command : {std::vector<std::string>{"review", path, "--memo"},
                                    std::vector<std::string>{"manifest", path},
                                    std::vector<std::string>{"pack", path, "--out", (work / "pack").string()}}) {
            const auto out = run(command);
            EXPECT_LE(out.exitCode, 2) << command[0] << ": " << out.err;
        }
        sfs::remove_all(work / "pack");
    }
    EXPECT_TRUE(sfs::is_directory(archive / "Products" / "Applications" / "ScreenshotTestApp.app"));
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
