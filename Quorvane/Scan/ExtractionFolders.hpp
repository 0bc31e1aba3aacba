#pragma once
// The folders the app unpacks builds into, under the temporary directory.
// Each is named after the process that made it:
//   quorvane-app-<pid>-<start time>-<UUID>
// (the start time is the process's, in clock ticks since boot, so a process
// id used again later is not mistaken for the one that made the folder).
// A scan removes its own folder on every way it ends, a cancellation and
// an interrupt included; a run killed outright (SIGKILL, a power cut)
// leaves it, and the next launch removes it. Folders of processes that
// still run (another window's app, the command line's scans, which are not
// named this way) are never touched.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace quorvane::app::extraction {

// "quorvane-app-<pid>-<start time>-": how this process's folders begin.
std::string prefixForThisProcess();

// The process a folder name says made it.
struct Owner {
    pid_t pid = 0;
    unsigned long long startTime = 0;
    bool operator==(const Owner&) const = default;
};
// Nothing for a name not made by prefixForThisProcess() of some process.
std::optional<Owner> ownerOf(std::string_view folderName);

// The start time of a running process; nothing when there is no such
// process or it cannot be read.
std::optional<unsigned long long> processStartTime(pid_t pid);

// Whether the owner still runs: a process with its id and start time. A
// process that exists but cannot be looked at counts as running.
bool isRunning(const Owner& owner);

// Removes, from each directory, the app's folders whose process no longer
// runs: real directories (not links) of this user whose names say they are
// the app's. Anything else is left as it is. Returns what was removed.
std::vector<std::filesystem::path> removeAbandoned(const std::vector<std::filesystem::path>& directories);

}  // namespace quorvane::app::extraction
