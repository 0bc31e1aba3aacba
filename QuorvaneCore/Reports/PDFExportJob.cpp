/*
 * Turns a report's HTML into a PDF by running a separate renderer program, from a worker thread
 * that each job starts in its constructor. The HTML goes into a temporary folder, the renderer
 * writes its PDF beside it, and that document is read back and written to the requested path.
 * Meanwhile the worker polls for the renderer's end, a cancel request or the time limit. One mutex
 * guards the flags and the outcome shared with callers. An export passes two stages: finished,
 * when the outcome is set, and completed, when the completion has returned.
 */
#include "QuorvaneCore/Reports/PDFExportJob.hpp"

#include "QuorvaneCore/Reports/PDFReportWriter.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

extern char** environ;

namespace quorvane {

namespace {

constexpr std::string_view logCategory = "report";
constexpr std::size_t maxPDFBytes = 512u * 1024u * 1024u;
constexpr std::size_t maxLogBytes = 64u * 1024u;
// The renderer's end does not notify the condition variable, so it is noticed by polling, up to
// this much late; a cancel request wakes the wait at once.
constexpr auto pollInterval = std::chrono::milliseconds(20);
// How long a renderer asked to stop may take before it is killed.
constexpr auto terminationGrace = std::chrono::milliseconds(500);

// Reads errno as it stands, so call it before anything else can change it.
std::error_code lastError() { return {errno, std::generic_category()}; }

// The caller gets this one error for every way the rendering itself fails; the details go to the
// log.
PDFExportError conversionFailed() { return PDFExportError{ReportError::pdfConversionFailed()}; }

// The renderer's environment: ours, with the temporary directory moved into
// the job's folder.
std::vector<std::string> rendererEnvironment(const std::filesystem::path& temporaryDirectory)
{
    std::vector<std::string> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        // Comparing all seven characters, with the "=", keeps a variable such as TMPDIRX. The
        // inherited entry is dropped because a lookup could find it before the one appended below.
        if (std::strncmp(*entry, "TMPDIR=", 7) != 0) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("TMPDIR=" + temporaryDirectory.string());
    return environment;
}

// The errors the renderer logged (why its web engine failed, such as an
// address-space limit too small for it) are the export's errors too: each
// once, without the renderer's level and category.
void relayErrors(std::string_view said)
{
    constexpr std::string_view prefix = "[error] ";
    std::vector<std::string> relayed;
    // Stops after five distinct messages, so a renderer that repeats itself cannot flood the log.
    for (std::size_t at = 0; at < said.size() && relayed.size() < 5;) {
        auto end = said.find('\n', at);
        if (end == std::string_view::npos) {
            end = said.size();
        }
        auto line = said.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(prefix)) {
            continue;
        }
        line.remove_prefix(prefix.size());
        // The text up to the first ": " counts as the category: "[error] web: out of memory" is
        // relayed as "out of memory". A line without ": " is kept whole.
        if (const auto category = line.find(": "); category != std::string_view::npos) {
            line.remove_prefix(category + 2);
        }
        std::string text;
        for (const char c : line.substr(0, 500)) {
            // Control characters become spaces, so a message stays on one log line. Without the
            // cast, bytes above 0x7f would be negative where char is signed, and UTF-8 text would
            // be blanked.
            text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
        }
        if (std::find(relayed.begin(), relayed.end(), text) == relayed.end()) {
            log::error(logCategory, "The PDF renderer: " + text);
            relayed.push_back(std::move(text));
        }
    }
}

// The array execve expects, ended by a null pointer. The pointers lead into the strings
// themselves, so texts must outlive the result and stay unchanged while it is used.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> out;
    out.reserve(texts.size() + 1);
    for (auto& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}

// Starts the renderer as the leader of a new process group, so that it and
// every process it starts can be stopped together. -1 when it cannot start.
pid_t spawnRenderer(const PDFRendererCommand& renderer, std::vector<std::string> arguments,
                    std::vector<std::string> environment, const std::filesystem::path& logFile)
{
    // The program's path is also argv[0], followed by the renderer's own arguments and then the
    // job's. execve does not search PATH, so it has to be a real path.
    std::vector<std::string> argv{renderer.program.string()};
    argv.insert(argv.end(), renderer.arguments.begin(), renderer.arguments.end());
    argv.insert(argv.end(), std::make_move_iterator(arguments.begin()), std::make_move_iterator(arguments.end()));
    // Both arrays are built before the fork, because the child may not allocate memory.
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(environment);

    // Close-on-exec keeps both descriptors out of other programs this process starts; the copies
    // dup2 makes in the child do not inherit that flag.
    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const int logFd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (nullFd < 0 || logFd < 0) {
        if (nullFd >= 0) {
            ::close(nullFd);
        }
        if (logFd >= 0) {
            ::close(logFd);
        }
        return -1;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        ::setpgid(0, 0);
        // The renderer goes when the thread that started it does.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, its death signal would never come. The
        // changed parent id reveals that case.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        // A blocked signal mask and ignored signals survive exec. Without this reset the renderer
        // could be deaf to the SIGTERM that asks it to stop.
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            ::sigaction(signal, &standard, nullptr);
        }
        ::dup2(nullFd, STDIN_FILENO);
        ::dup2(nullFd, STDOUT_FILENO);
        ::dup2(logFd, STDERR_FILENO);
        ::execve(argvPointers[0], argvPointers.data(), envPointers.data());
        ::_exit(127);
    }
    ::close(nullFd);
    ::close(logFd);
    if (pid > 0) {
        ::setpgid(pid, pid);  // also here, so that the group exists before any signal is sent
    }
    // A failed exec is not seen here: the pid is valid, and the child ends with status 127, which
    // run() reports as a failed rendering.
    return pid;
}

// Whether the renderer has ended, without reaping it: while it is not
// reaped its id stays its own, and so does its process group's.
bool hasEnded(pid_t pid)
{
    // With WNOHANG, waitid also returns 0 when nothing has ended, and then leaves the id at zero;
    // hence the cleared structure and the comparison of ids.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Ends the renderer's whole process group and reaps the renderer; its exit
// status (as waitpid gives it).
int endGroupAndReap(pid_t pid, bool askFirst)
{
    // A renderer that has already ended keeps its exit status through the SIGKILL below, so this
    // also serves the normal end.
    if (askFirst && !hasEnded(pid)) {
        ::kill(-pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + terminationGrace;
        while (!hasEnded(pid) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Whatever the renderer left running in its group goes with it.
    ::kill(-pid, SIGKILL);
    // Reaping comes after the last signal: once the renderer is reaped its id may be reused, and a
    // signal could then hit an unrelated process group.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

PDFExportJob::PDFExportJob(PDFRendererCommand renderer, std::string html, std::filesystem::path path,
                           Options options, Completion onFinished, const LocalizationBundle& in)
    : onFinished_(std::move(onFinished))
{
    // The bundle is read here, on the caller's thread, so it need not outlive the constructor.
    if (options.languageCode.empty()) {
        options.languageCode = in.languageCode();
    }
    // Started in the body, when the members the worker uses are already constructed.
    worker_ = std::thread(&PDFExportJob::run, this, std::move(renderer), std::move(html), std::move(path),
                          std::move(options));
}

PDFExportJob::~PDFExportJob()
{
    // Has no effect when the job is destroyed from its completion, as finished_ is set by then.
    // Otherwise the join below waits for the renderer to be stopped and for the completion to run.
    cancel();
    if (worker_.joinable()) {
        if (worker_.get_id() == std::this_thread::get_id()) {
            // Destroyed from its own completion: the worker must not touch
            // the job once the completion returns.
            *alive_ = false;
            worker_.detach();
        } else {
            worker_.join();
        }
    }
}

void PDFExportJob::cancel()
{
    const std::lock_guard lock(mutex_);
    // Once there is an outcome it stays. A request that arrives after the renderer has ended is
    // not looked at any more, so the export can still succeed.
    if (!finished_) {
        cancelRequested_ = true;
        changed_.notify_all();
    }
}

bool PDFExportJob::isFinished() const
{
    const std::lock_guard lock(mutex_);
    // Already true while the completion runs, when wait() still blocks.
    return finished_;
}

PDFExportJob::Outcome PDFExportJob::wait() const
{
    std::unique_lock lock(mutex_);
    // Must not be called from the completion: completed_ is set after the completion returns, so
    // the worker would wait for itself.
    changed_.wait(lock, [this] { return completed_; });
    return outcome_;
}

std::optional<PDFRendererCommand> PDFExportJob::commandLineRenderer()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !self.is_absolute()) {
        return std::nullopt;
    }
    // For a program in /opt/app/bin, the renderer is sought in /opt/app/bin first, then in
    // /opt/app/libexec/quorvane.
    const auto folder = self.parent_path();
    for (const auto& candidate : {folder / pdfRendererProgramName,
                                  folder / ".." / "libexec" / "quorvane" / pdfRendererProgramName}) {
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
            return PDFRendererCommand{candidate.lexically_normal(), {}};
        }
    }
    return std::nullopt;
}

void PDFExportJob::finish(Outcome outcome)
{
    {
        const std::lock_guard lock(mutex_);
        outcome_ = std::move(outcome);
        finished_ = true;
    }
    // wait() returns only once the completion has run, so a caller that
    // waits sees everything the completion did.
    if (onFinished_) {
        // A copy of the pointer, because the completion may destroy the job and its members with
        // it. The mutex is not held during the call, so the completion can use cancel() and
        // isFinished().
        const auto alive = alive_;
        onFinished_(outcome_);
        if (!*alive) {
            return;
        }
    }
    const std::lock_guard lock(mutex_);
    completed_ = true;
    changed_.notify_all();
}

void PDFExportJob::run(PDFRendererCommand renderer, std::string html, std::filesystem::path path, Options options)
{
    const auto cancelled = [this] {
        const std::lock_guard lock(mutex_);
        return cancelRequested_;
    };
    Outcome outcome;
    try {
        outcome = [&]() -> Outcome {
            // Cleared so that an older error is not reported as the reason the folder could not be
            // created.
            errno = 0;
            auto folder = fs::TemporaryDirectory::create("quorvane-pdf-job-");
            if (!folder) {
                return PDFExportError{errno != 0 ? lastError() : std::make_error_code(std::errc::io_error)};
            }
            const auto input = folder->path() / "report.html";
            const auto output = folder->path() / "report.pdf";
            const auto temporary = folder->path() / "tmp";
            const auto logFile = folder->path() / "renderer.log";
            if (const auto error = fs::writeAtomically(input, html, true)) {
                return PDFExportError{error};
            }
            // Frees the text, which can be large, before the renderer needs memory of its own.
            html.clear();
            html.shrink_to_fit();
            std::error_code ec;
            std::filesystem::create_directory(temporary, ec);
            if (ec) {
                return PDFExportError{ec};
            }
            if (cancelled()) {
                return PDFExportError{std::make_error_code(std::errc::operation_canceled)};
            }

            const pid_t pid = spawnRenderer(renderer, {input.string(), output.string(), "--lang", options.languageCode},
                                            rendererEnvironment(temporary), logFile);
            if (pid < 0) {
                log::error(logCategory, std::string("The PDF renderer could not be started: ") + std::strerror(errno));
                return conversionFailed();
            }
            const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
            bool stopped = false;
            bool timedOut = false;
            {
                // Held throughout the loop except inside wait_for, which releases it; that is when
                // cancel() gets in.
                std::unique_lock lock(mutex_);
                // The order decides ties: a renderer that has ended counts as ended even if a
                // cancel came or the time ran out, and a cancel goes before a timeout.
                while (!hasEnded(pid)) {
                    if (cancelRequested_) {
                        stopped = true;
                        break;
                    }
                    if (std::chrono::steady_clock::now() >= deadline) {
                        timedOut = true;
                        break;
                    }
                    changed_.wait_for(lock, pollInterval, [this] { return cancelRequested_; });
                }
            }
            const int status = endGroupAndReap(pid, stopped || timedOut);
            // Tested before the status, which after a stop says nothing useful: the renderer may
            // have died by the signal or exited with 0.
            if (stopped) {
                return PDFExportError{std::make_error_code(std::errc::operation_canceled)};
            }
            if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                log::error(logCategory, timedOut              ? std::string("The PDF renderer did not finish in time")
                                        : WIFSIGNALED(status) ? "The PDF renderer ended by signal " +
                                                                    std::to_string(WTERMSIG(status))
                                                              : "The PDF renderer failed with exit status " +
                                                                    std::to_string(WEXITSTATUS(status)));
                if (const auto said = fs::readFile(logFile, maxLogBytes); said && !said->empty()) {
                    log::debug(logCategory, "The PDF renderer said: " + *said);
                    relayErrors(*said);
                }
                return conversionFailed();
            }
            const auto document = fs::readFile(output, maxPDFBytes);
            // Exit status 0 is not enough; a missing or empty document fails the export too.
            if (!document || document->empty()) {
                log::error(logCategory, "The PDF renderer wrote no document");
                return conversionFailed();
            }
            // The first use of the target path, so a failure before this point leaves an existing
            // file there as it was.
            return ReportGenerator::writePDFDocument(*document, path);
        }();
    } catch (const std::exception& e) {
        log::error(logCategory, std::string("The PDF export stopped: ") + e.what());
        outcome = conversionFailed();
    }
    // Reached on success, failure and cancellation alike, so that wait() is released. It is
    // outside the try: an exception leaving the completion would end the program.
    finish(std::move(outcome));
}

}  // namespace quorvane
