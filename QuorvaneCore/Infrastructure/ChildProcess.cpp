/*
 * Spawns a program with its output and error streams on two pipes, then loops in one thread
 * between checking for its exit and emptying the pipes. The loop ends when the child has been
 * reaped and both pipes are at their end, or when the deadline or the output cap is reached. Once
 * a child has been spawned, each return comes after it was reaped, and the descriptors close
 * themselves on the way out.
 */
#include "QuorvaneCore/Infrastructure/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace quorvane {

namespace {

// Owns one descriptor and closes it on destruction or reset; copying is barred because two owners
// would close the same number twice.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    void reset(int fd = -1)
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

bool makePipe(FileDescriptor& readEnd, FileDescriptor& writeEnd)
{
    int fds[2];
    // Close-on-exec keeps these four descriptors out of the new program, which gets just the dup2
    // copies on its standard streams.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    readEnd.reset(fds[0]);
    writeEnd.reset(fds[1]);
    // Only the read end is non-blocking, so drain can empty the pipe and return; the child keeps
    // ordinary blocking writes.
    return ::fcntl(fds[0], F_SETFL, O_NONBLOCK) == 0;
}

bool isExecutableFile(const std::filesystem::path& program)
{
    struct stat info {};
    // The file type is checked too, since a folder can also pass the X_OK test.
    if (::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::access(program.c_str(), X_OK) == 0;
}

// Reads what is available now. False at end of file or on an error.
bool drain(int fd, std::string* sink, std::size_t cap, bool& overflow)
{
    std::array<char, 65536> buffer{};
    while (true) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            if (sink != nullptr) {
                // Output of exactly cap bytes passes; with a cap of 100 and 90 held, a read of 20
                // sets overflow and appends nothing.
                if (sink->size() + static_cast<std::size_t>(n) > cap) {
                    overflow = true;
                    return false;
                }
                sink->append(buffer.data(), static_cast<std::size_t>(n));
            }
            continue;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        // An empty pipe that still has a writer counts as open, so the caller polls it again.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void killAndReap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught, so a blocking wait is enough; it is repeated when a signal
    // interrupts it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

ChildProcessRun runChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                std::chrono::milliseconds timeLimit, std::size_t maxOutputBytes)
{
    ChildProcessRun run;
    if (!isExecutableFile(program)) {
        run.outcome = ChildProcessRun::Outcome::notExecutable;
        return run;
    }
    FileDescriptor outRead, outWrite, errRead, errWrite;
    if (!makePipe(outRead, outWrite) || !makePipe(errRead, errWrite)) return run;

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return run;
    posix_spawn_file_actions_adddup2(&actions, outWrite.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errWrite.get(), STDERR_FILENO);

    std::vector<std::string> argumentCopies;
    argumentCopies.reserve(arguments.size() + 1);
    argumentCopies.push_back(program.string());
    argumentCopies.insert(argumentCopies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken once the list is complete, because growth could move the strings'
    // buffers.
    for (auto& argument : argumentCopies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int spawnError = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, the reads would never see end of file and the loop would
    // run to the deadline.
    outWrite.reset();
    errWrite.reset();
    if (spawnError != 0) return run;

    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    bool outOpen = true, errOpen = true, overflow = false;
    int status = 0;
    bool exited = false;
    while (true) {
        // A reaped pid may be given to another process, so exited guards each later wait and kill.
        if (!exited) {
            pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) exited = true;
        }
        if (exited && !outOpen && !errOpen) break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            if (!exited) {
                killAndReap(pid);
                run.outcome = ChildProcessRun::Outcome::timedOut;
                return run;
            }
            break;  // exited, but a descendant still holds a pipe: keep what was read
        }
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // poll skips an entry whose descriptor is -1; with both pipes closed the call is just a
        // short sleep between exit checks.
        std::array<pollfd, 2> fds{pollfd{outOpen ? outRead.get() : -1, POLLIN, 0},
                                  pollfd{errOpen ? errRead.get() : -1, POLLIN, 0}};
        // Short slices while the child runs so its exit is seen promptly.
        const int slice = static_cast<int>(std::min<long long>(remaining, (outOpen || errOpen) ? 50 : 10));
        int ready = ::poll(fds.data(), fds.size(), slice);
        if (ready < 0 && errno != EINTR) break;
        // A pipe closed with nothing left in it may report POLLHUP alone; draining it then finds
        // the end of file.
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            outOpen = drain(outRead.get(), &run.standardOutput, maxOutputBytes, overflow);
            if (overflow) {
                if (!exited) killAndReap(pid);
                run.outcome = ChildProcessRun::Outcome::outputTooLarge;
                run.standardOutput.clear();
                return run;
            }
        }
        // Errors are read even though they are dropped, as a full pipe would block the child.
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) errOpen = drain(errRead.get(), nullptr, 0, overflow);
    }
    if (!exited) {
        killAndReap(pid);
        run.outcome = ChildProcessRun::Outcome::launchFailed;
        return run;
    }
    if (WIFEXITED(status)) {
        run.outcome = ChildProcessRun::Outcome::exited;
        run.exitStatus = WEXITSTATUS(status);
    } else {
        // exitStatus keeps its initial -1 here, as a signalled child has no exit code.
        run.outcome = ChildProcessRun::Outcome::signalled;
    }
    return run;
}

}  // namespace quorvane
