// How the app ends and what it leaves: the unpacking folders named after
// their process, the launch's clean-up of what a killed run left (and of
// nothing else), and the real quorvane-app under SIGTERM, SIGINT, SIGHUP, SIGQUIT and SIGPIPE
// at awkward moments: it cancels its scan, removes what it unpacked and
// quits, keeping the interrupted scan for the next launch; a scan replaced
// by another ends in the background and quitting still waits for it. Last,
// the journey of a run killed outright during a large scan and relaunched.

#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/Quorvane/LaunchedApp.hpp"
#include "Quorvane/Scan/ExtractionFolders.hpp"
#include "tests/support/LargeArchive.hpp"
#include "tests/support/ZipBuilder.hpp"

extern char** environ;

using namespace quorvane::app;
using quorvane::app::testing::LaunchedApp;
using quorvane::app::testing::pumpUntil;
namespace sfs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string uuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// --- the folders

std::string folderOf(pid_t pid, unsigned long long start)
{
    return "quorvane-app-" + std::to_string(pid) + "-" + std::to_string(start) + "-" + uuid;
}

// The id of a process that has ended (a child, already reaped).
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void writeFile(const sfs::path& path, std::string_view bytes)
{
    sfs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(ExtractionFolders, NamesSayWhichProcessMadeThem)
{
    using extraction::Owner;
    const pid_t self = ::getpid();
    const auto start = extraction::processStartTime(self);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(extraction::prefixForThisProcess(),
              "quorvane-app-" + std::to_string(self) + "-" + std::to_string(*start) + "-");
    EXPECT_EQ(extraction::ownerOf(extraction::prefixForThisProcess() + uuid), (Owner{self, *start}));
    EXPECT_TRUE(extraction::isRunning(Owner{self, *start}));
    EXPECT_FALSE(extraction::isRunning(Owner{self, *start + 1}));
    EXPECT_FALSE(extraction::isRunning(Owner{endedProcess(), *start}));

    for (const std::string& name : {
             std::string("quorvane-app-12-34"),                        // no UUID
             "quorvane-app-12-34-" + uuid.substr(1),                   // a UUID cut short
             "quorvane-app-12-34-" + uuid + "x",                       // and something after it
             "quorvane-app--34-" + uuid,                               // no process
             "quorvane-app-0-34-" + uuid,                              // process 0
             "quorvane-app-1x-34-" + uuid,                             // not a number
             "quorvane-app-12--" + uuid,                               // no start time
             "quorvane-app-99999999999999999999999-34-" + uuid,        // out of range
             "quorvane-app-+12-34-" + uuid,                            // a sign
             "Quorvane-App-12-34-" + uuid,                             // another spelling
             uuid,                                                     // the command line's folders
             std::string(),
         }) {
        EXPECT_FALSE(extraction::ownerOf(name)) << name;
    }
}

// The crafted cases: only real directories of this user, named as the app
// names them, whose process has ended are removed; a running process's
// folder (this one's, or one whose id is in use by the same process), the
// command line's, look-alikes, links and files stay untouched.
TEST(ExtractionFolders, OnlyTheAppsFoldersOfEndedProcessesAreRemoved)
{
    QTemporaryDir scratch;
    const sfs::path tmp = sfs::path(scratch.path().toStdString()) / "tmp";
    const sfs::path elsewhere = sfs::path(scratch.path().toStdString()) / "elsewhere";
    const pid_t self = ::getpid();
    const unsigned long long start = *extraction::processStartTime(self);
    const pid_t ended = endedProcess();

    const sfs::path killed = tmp / folderOf(ended, 1234);
    const sfs::path reused = tmp / folderOf(self, start + 7);  // this id, another process's start
    const sfs::path running = tmp / folderOf(self, start);
    const sfs::path commandLine = tmp / uuid;
    const sfs::path lookAlike = tmp / ("quorvane-app-" + std::to_string(ended) + "-1234-not-a-uuid");
    const sfs::path file = tmp / folderOf(ended, 99);
    const sfs::path link = tmp / folderOf(ended, 98);
    writeFile(killed / "Payload/Big.app/Resources/zeros.bin", std::string(4096, '\0'));
    // A link inside the killed run's folder is removed, not followed.
    writeFile(elsewhere / "keep.txt", "keep");
    sfs::create_directory_symlink(elsewhere, killed / "Payload/Big.app/Link");
    writeFile(reused / "Payload/x", "x");
    writeFile(running / "Payload/x", "x");
    writeFile(commandLine / "Payload/x", "x");
    writeFile(lookAlike / "x", "x");
    writeFile(file, "not a folder");
    sfs::create_directory_symlink(elsewhere, link);
    // In a second directory (the one a run recorded), read once however it is named.
    const sfs::path recorded = sfs::path(scratch.path().toStdString()) / "recorded";
    const sfs::path killedThere = recorded / folderOf(ended, 555);
    writeFile(killedThere / "x", "x");

    auto removed = extraction::removeAbandoned({tmp, recorded, tmp / ".", recorded / "../recorded"});
    std::vector<sfs::path> expected{killed, reused, killedThere};
    std::sort(removed.begin(), removed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    EXPECT_FALSE(sfs::exists(killed));
    EXPECT_FALSE(sfs::exists(reused));
    EXPECT_FALSE(sfs::exists(killedThere));
    EXPECT_TRUE(sfs::exists(running / "Payload/x"));
    EXPECT_TRUE(sfs::exists(commandLine / "Payload/x"));
    EXPECT_TRUE(sfs::exists(lookAlike / "x"));
    EXPECT_TRUE(sfs::is_regular_file(file));
    EXPECT_TRUE(sfs::is_symlink(link));
    EXPECT_TRUE(sfs::exists(elsewhere / "keep.txt"));

    // Another user's folder is left alone (only root can make one here).
    if (::geteuid() == 0) {
        const sfs::path foreign = tmp / folderOf(ended, 4321);
        writeFile(foreign / "x", "x");
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_TRUE(extraction::removeAbandoned({tmp}).empty());
        EXPECT_TRUE(sfs::exists(foreign / "x"));
    }
    // Directories that are missing or unreadable are passed over.
    EXPECT_TRUE(extraction::removeAbandoned({scratch.path().toStdString() + "/missing", "/proc/self/fdinfo"}).empty());
}

// --- the real app

namespace {

// A run of the real quorvane-app with a private temporary directory,
// settings, data and runtime folder.
class AppProcess {
public:
    // ignoreHangup: started as nohup starts a program.
    AppProcess(const sfs::path& home, const sfs::path& tmp, const std::vector<std::string>& given,
               bool ignoreHangup = false)
    {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string_view entry(*variable);
            const auto name = entry.substr(0, entry.find('='));
            if (name != "TMPDIR" && !name.starts_with("XDG_") && name != "QT_QPA_PLATFORM" &&
                name != "QT_QUICK_BACKEND" && name != "QUORVANE_LOG") {
                environment.emplace_back(entry);
            }
        }
        environment.push_back("TMPDIR=" + tmp.string());
        environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
        environment.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
        environment.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("QT_QUICK_BACKEND=software");
        environment.push_back("QUORVANE_LOG=quiet");
        std::vector<std::string> arguments{QUORVANE_APP_BINARY, "-uitesting"};
        arguments.insert(arguments.end(), given.begin(), given.end());

        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        const std::string errors = (home / "stderr.txt").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls until exec.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) {
                ::signal(signal, SIG_DFL);
            }
            if (ignoreHangup) {
                ::signal(SIGHUP, SIG_IGN);
            }
            const int out = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (out >= 0) {
                ::dup2(out, STDERR_FILENO);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }

    ~AppProcess()
    {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }

    pid_t pid() const { return pid_; }
    void signal(int number) const { ::kill(pid_, number); }

    // The exit status once the process has ended ("exit N" or "signal N"),
    // or nothing when it still runs after limit (it is then killed).
    std::optional<std::string> wait(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!status_) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                status_ = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                            : "signal " + std::to_string(WTERMSIG(status));
                break;
            }
            if (std::chrono::steady_clock::now() > until) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(10ms);
        }
        return status_;
    }

    // Whether the process catches the signal, from the kernel's record of
    // its handlers: a loaded machine can take seconds to reach main().
    bool waitUntilItCatches(int number, std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (running()) {
            std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
            for (std::string line; std::getline(status, line);) {
                if (line.starts_with("SigCgt:")) {
                    const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
                    if ((caught >> (number - 1)) & 1ULL) {
                        return true;
                    }
                }
            }
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    bool running()
    {
        if (status_) {
            return false;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                        : "signal " + std::to_string(WTERMSIG(status));
            return false;
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    std::optional<std::string> status_;
};

// Everything a run of the app touches, made and removed by the test.
struct AppSandbox {
    QTemporaryDir scratch;
    sfs::path home = sfs::path(scratch.path().toStdString());
    sfs::path tmp = sfs::path(scratch.path().toStdString()) / "tmp";
    sfs::path builds = sfs::path(scratch.path().toStdString()) / "builds";

    AppSandbox()
    {
        for (const auto& folder : {home / "config/Quorvane", home / "data", home / "cache", tmp, builds}) {
            sfs::create_directories(folder);
        }
        sfs::create_directories(home / "runtime");
        sfs::permissions(home / "runtime", sfs::perms::owner_all, sfs::perm_options::replace);
        // The first-run guide has been seen.
        std::ofstream(ini()) << "[General]\nhasSeenOnboarding_v1=true\n";
    }

    sfs::path ini() const { return home / "config/Quorvane/Quorvane.ini"; }

    // The app's unpacking folders in the temporary directory.
    std::vector<sfs::path> unpackingFolders() const
    {
        std::vector<sfs::path> found;
        std::error_code error;
        for (const auto& entry : sfs::directory_iterator(tmp, error)) {
            if (entry.path().filename().string().starts_with("quorvane-app-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Everything left in the temporary directory.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : sfs::directory_iterator(tmp, error)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Waits until the app process unpacks: its folder holds file of at
    // least bytes.
    bool waitForUnpacking(pid_t pid, const std::string& file, std::uintmax_t bytes,
                          std::chrono::milliseconds limit = 60s) const
    {
        const std::string mark = "quorvane-app-" + std::to_string(pid) + "-";
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            for (const auto& folder : unpackingFolders()) {
                if (!folder.filename().string().starts_with(mark)) {
                    continue;
                }
                std::error_code error;
                if (sfs::file_size(folder / file, error) >= bytes && !error) {
                    return true;
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    QVariant setting(const char* key) const
    {
        return QSettings(QString::fromStdString(ini().string()), QSettings::IniFormat).value(QLatin1String(key));
    }
};

// A build that unpacks for a while: a gigabyte of zeros.
sfs::path largeBuild(const sfs::path& folder)
{
    const sfs::path archive = folder / "Large.ipa";
    if (!sfs::exists(archive)) {
        quorvane::testing::writeLargeIPA(archive, 1024ULL * 1024 * 1024);
    }
    return archive;
}
const std::string largeBuildFile = "Payload/Large.app/Resources/zeros.bin";

// A build whose analysis takes a while: a large main executable.
sfs::path slowBuild(const sfs::path& folder)
{
    std::string executable("\xCF\xFA\xED\xFE\x0C\x00\x00\x01", 8);
    executable.resize(32, '\0');
    for (int line = 0; executable.size() < (60u << 20); ++line) {
        executable += "symbol_" + std::to_string(line) + '\n';
    }
    const sfs::path archive = folder / "Slow.ipa";
    quorvane::testing::ZipBuilder()
        .file("Payload/Slow.app/Info.plist",
              "<plist><dict><key>CFBundleExecutable</key><string>Slow</string></dict></plist>")
        .file("Payload/Slow.app/Slow", executable, 0755)
        .write(archive);
    return archive;
}

}  // namespace

// SIGTERM, SIGINT, SIGHUP and SIGQUIT during the unpacking of a large build, one
// signal or two close together: the app stops the scan, removes what it
// unpacked and quits with 128 + the signal; the scan stays recorded as
// interrupted, so the next launch offers it again.
TEST(AppEnding, ASignalDuringTheUnpackingLeavesNothingBehind)
{
    AppSandbox sandbox;
    const sfs::path archive = largeBuild(sandbox.builds);
    struct Case {
        const char* name;
        std::vector<int> sent;
    };
    for (const Case& c : {Case{"SIGTERM", {SIGTERM}}, Case{"SIGINT", {SIGINT}}, Case{"SIGHUP", {SIGHUP}},
                          Case{"SIGQUIT", {SIGQUIT}},
                          Case{"SIGTERM then SIGINT", {SIGTERM, SIGINT}}, Case{"three SIGHUPs", {SIGHUP, SIGHUP, SIGHUP}}}) {
        SCOPED_TRACE(c.name);
        AppProcess app(sandbox.home, sandbox.tmp, {archive.string()});
        ASSERT_TRUE(sandbox.waitForUnpacking(app.pid(), largeBuildFile, 1)) << c.name;
        for (const int signal : c.sent) {
            app.signal(signal);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_EQ(app.wait(60s), "exit " + std::to_string(128 + c.sent.front()));
        EXPECT_EQ(sandbox.leftovers(), std::vector<std::string>{});
        EXPECT_EQ(sandbox.setting("quorvane_scan_was_running"), QVariant(QStringLiteral("true")));
        EXPECT_EQ(sandbox.setting("quorvane_interrupted_scan_path"), QVariant(QString::fromStdString(archive.string())));
    }
}

// The other moments: during the analysis of an unpacked build, with no scan
// at all, right at the start before the window shows, and SIGHUP when the
// app was started ignoring it (nohup): it goes on until SIGTERM.
TEST(AppEnding, SignalsAtOtherMomentsEndItCleanlyToo)
{
    AppSandbox sandbox;
    {
        SCOPED_TRACE("during the analysis");
        const sfs::path archive = slowBuild(sandbox.builds);
        AppProcess app(sandbox.home, sandbox.tmp, {archive.string()});
        ASSERT_TRUE(sandbox.waitForUnpacking(app.pid(), "Payload/Slow.app/Slow", 60u << 20));
        app.signal(SIGINT);
        EXPECT_EQ(app.wait(60s), "exit " + std::to_string(128 + SIGINT));
        EXPECT_EQ(sandbox.leftovers(), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("no scan");
        sfs::remove(sandbox.ini());
        AppProcess app(sandbox.home, sandbox.tmp, {});
        ASSERT_TRUE(app.waitUntilItCatches(SIGTERM, 60s));
        std::this_thread::sleep_for(500ms);
        ASSERT_TRUE(app.running());
        app.signal(SIGTERM);
        EXPECT_EQ(app.wait(30s), "exit " + std::to_string(128 + SIGTERM));
        EXPECT_EQ(sandbox.leftovers(), std::vector<std::string>{});
        EXPECT_FALSE(sandbox.setting("quorvane_scan_was_running").isValid());
    }
    {
        SCOPED_TRACE("at the start");
        const sfs::path archive = largeBuild(sandbox.builds);
        for (const auto delay : {0ms, 30ms, 300ms}) {
            AppProcess app(sandbox.home, sandbox.tmp, {archive.string()});
            std::this_thread::sleep_for(delay);
            app.signal(SIGTERM);
            const auto status = app.wait(60s);
            // Before the app has set its handler the signal's usual effect ends it.
            EXPECT_TRUE(status == "exit " + std::to_string(128 + SIGTERM) ||
                        status == "signal " + std::to_string(SIGTERM))
                << status.value_or("still running");
            EXPECT_EQ(sandbox.unpackingFolders(), std::vector<sfs::path>{});
        }
    }
    {
        // A closed output (or a SIGPIPE from anywhere) does not end the app:
        // it went down by the signal's usual effect with its build unpacked.
        SCOPED_TRACE("SIGPIPE");
        const sfs::path archive = largeBuild(sandbox.builds);
        AppProcess app(sandbox.home, sandbox.tmp, {archive.string()});
        ASSERT_TRUE(sandbox.waitForUnpacking(app.pid(), largeBuildFile, 1));
        app.signal(SIGPIPE);
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(app.running());
        app.signal(SIGTERM);
        EXPECT_EQ(app.wait(60s), "exit " + std::to_string(128 + SIGTERM));
        EXPECT_EQ(sandbox.leftovers(), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("started ignoring SIGHUP");
        const sfs::path archive = largeBuild(sandbox.builds);
        AppProcess app(sandbox.home, sandbox.tmp, {archive.string()}, true);
        ASSERT_TRUE(sandbox.waitForUnpacking(app.pid(), largeBuildFile, 1));
        app.signal(SIGHUP);
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(app.running());
        app.signal(SIGTERM);
        EXPECT_EQ(app.wait(60s), "exit " + std::to_string(128 + SIGTERM));
        EXPECT_EQ(sandbox.leftovers(), std::vector<std::string>{});
    }
}

// A scan replaced by another goes on ending in the background while the
// new one unpacks; quitting then still waits for both to remove what they
// unpacked.
TEST(AppEnding, AReplacedScanEndsInTheBackgroundAndQuitWaitsForIt)
{
    AppSandbox sandbox;
    const sfs::path archive = largeBuild(sandbox.builds);
    // The folders that hold part of the build already.
    const auto unpacking = [&] {
        std::vector<sfs::path> found;
        for (const auto& folder : sandbox.unpackingFolders()) {
            std::error_code error;
            if (sfs::file_size(folder / largeBuildFile, error) > 0 && !error) {
                found.push_back(folder);
            }
        }
        return found;
    };
    {
        LaunchedApp::Options options;
        options.root = sandbox.home;
        LaunchedApp app(options);
        ASSERT_NE(app.window(), nullptr);
        const QString file = QString::fromStdString(archive.string());
        app.app().openFile(file);
        ASSERT_TRUE(pumpUntil([&] { return unpacking().size() == 1; }, 60s)) << "the first scan never unpacked";
        const sfs::path first = unpacking().front();

        // The same build again, as a second launch hands it over.
        app.app().openFile(file);
        ASSERT_TRUE(pumpUntil(
            [&] {
                const auto folders = unpacking();
                return std::any_of(folders.begin(), folders.end(), [&](const sfs::path& f) { return f != first; });
            },
            60s))
            << "the second scan never unpacked";
        EXPECT_TRUE(pumpUntil([&] { return !sfs::exists(first); }, 60s)) << "the replaced scan's folder stays";
    }
    // Quit: the running scan was cancelled and waited for.
    EXPECT_EQ(sandbox.unpackingFolders(), std::vector<sfs::path>{});
}

// --- the journey: killed outright during a large scan, then relaunched

TEST(AppJourney, KilledDuringALargeScanTheRelaunchOffersItAgainAndLeavesNothing)
{
    AppSandbox sandbox;
    const sfs::path archive = largeBuild(sandbox.builds);
    {
        AppProcess app(sandbox.home, sandbox.tmp, {archive.string()});
        ASSERT_TRUE(sandbox.waitForUnpacking(app.pid(), largeBuildFile, 64u << 20));
        app.signal(SIGKILL);
        EXPECT_EQ(app.wait(30s), "signal " + std::to_string(SIGKILL));
    }
    // Killed outright: what it unpacked is still there.
    ASSERT_EQ(sandbox.unpackingFolders().size(), 1u);
    // Beside it, the folder of a command-line scan still running.
    const sfs::path commandLine = sandbox.tmp / uuid;
    writeFile(commandLine / "Payload/x", "x");

    // The relaunch, in this process, over the same settings, data and
    // temporary directory.
    {
        LaunchedApp::Options options;
        options.root = sandbox.home;
        LaunchedApp relaunched(options);
        ASSERT_NE(relaunched.window(), nullptr);
        QQuickItem* banner = relaunched.waitShown(QStringLiteral("recoveryBanner"));
        ASSERT_NE(banner, nullptr) << "no \"Scan Interrupted\" offer";
        EXPECT_EQ(relaunched.text(QStringLiteral("recoveryTitle"), banner), QStringLiteral("Scan Interrupted"));
        EXPECT_EQ(relaunched.text(QStringLiteral("recoveryFileName"), banner), QStringLiteral("Large.ipa"));
        EXPECT_TRUE(pumpUntil([&] { return sandbox.unpackingFolders().empty(); }))
            << "the killed run's folder is still there";
    }
    EXPECT_EQ(sandbox.leftovers(), std::vector<std::string>{uuid});
    EXPECT_TRUE(sfs::exists(commandLine / "Payload/x"));
}
