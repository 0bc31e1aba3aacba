#pragma once
// Runs a program as a child process with an argument list (no shell), a time
// limit and a cap on its standard output. Standard error is read and dropped;
// environment and working directory are inherited. A child that outlives its
// time limit is killed and reaped; no child is ever left behind.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct ChildProcessRun {
    enum class Outcome {
        exited,          // ran to its end; exitStatus holds its status
        notExecutable,   // no executable regular file at the path
        launchFailed,    // pipes or spawn failed
        timedOut,        // killed after the time limit
        outputTooLarge,  // killed after writing more than the cap
        signalled,       // ended by a signal
    };
    Outcome outcome = Outcome::launchFailed;
    int exitStatus = -1;
    std::string standardOutput;  // complete only for `exited`
};

ChildProcessRun runChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                std::chrono::milliseconds timeLimit, std::size_t maxOutputBytes);

}  // namespace quorvane
