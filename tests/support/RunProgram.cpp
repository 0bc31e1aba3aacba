/*
 * Starts child processes with posix_spawn, waits for them and hands back exit code and output. One
 * runner reads standard output through a pipe and lets the child inherit the environment; the
 * other builds the arguments and environment for the binary from cliBinary() and captures both
 * streams in files. The exit code stays -1 unless the child was started and exited normally.
 */
#include "tests/support/RunProgram.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/TestPaths.hpp"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvane::testing {

ProgramResult runProgram(const std::vector<std::string>& argv)
{
    ProgramResult result;
    if (argv.empty()) {
        return result;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    // In the child, standard output becomes the pipe's write end; the dup2 must come before both
    // original descriptors are closed.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent must give up its write end as well, or the read loop below would never see end of
    // file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return result;
    }
    char buffer[65536];
    for (;;) {
        // The pipe is drained before waitpid, since a child blocked on a full pipe would never
        // exit. An interrupted read is retried; another error ends the loop and keeps the output
        // so far.
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

CommandOutcome runQuorvane(const std::vector<std::string>& arguments, const std::filesystem::path& tmpdir,
                           const std::filesystem::path& scratch, const RunSettings& settings)
{
    std::vector<std::string> argv{cliBinary().string()};
    // With a limit of 500000 the shell runs ulimit -v 500000 first; if that fails, && stops there
    // and the shell's own status becomes the exit code.
    if (settings.addressSpaceKiB != 0) {
        // The shell sets the limit and becomes quorvane ($0, then "$@").
        argv = {"/bin/sh", "-c", "ulimit -v " + std::to_string(settings.addressSpaceKiB) + " && exec \"$0\" \"$@\"",
                cliBinary().string()};
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (auto& argument : argv) {
        args.push_back(argument.data());
    }
    args.push_back(nullptr);
    std::vector<std::string> environment{"TMPDIR=" + tmpdir.string(), "LANG=C"};
    // Inherited locale variables are dropped because LC_ALL, for one, would override LANG=C.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (!text.starts_with("TMPDIR=") && !text.starts_with("LANG=") && !text.starts_with("LC_")
            && !text.starts_with("LANGUAGE=")) {
            environment.push_back(text);
        }
    }
    // Applied last, so a setting can replace even TMPDIR. "A=1" drops an existing A entry and adds
    // the new one, "A" just drops it; matching on "A=" leaves AB=2 alone.
    for (const auto& change : settings.environment) {
        const auto name = change.substr(0, change.find('='));
        std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(name + "="); });
        if (change.find('=') != std::string::npos) {
            environment.push_back(change);
        }
    }
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // With files instead of two pipes, neither stream can fill up and block the child while the
    // parent waits.
    const auto outFile = scratch / "stdout.txt";
    const auto errFile = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    CommandOutcome result;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = fs::readFile(outFile, 1 << 24).value_or("");
    result.err = fs::readFile(errFile, 1 << 24).value_or("");
    std::error_code ignored;
    std::filesystem::remove(outFile, ignored);
    std::filesystem::remove(errFile, ignored);
    return result;
}

}  // namespace quorvane::testing
