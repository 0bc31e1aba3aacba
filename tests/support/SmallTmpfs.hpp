#pragma once
// A small file system of its own, for tests of what happens when the disk
// fills up. Changes the calling process's mount namespace: call it in a
// forked child, which then does the work and ends with _exit.

#include <cstddef>
#include <filesystem>

namespace quorvane::testing {

// Moves the process into a mount namespace of its own (as root, or inside a
// user namespace of its own when the system allows one) and mounts there a
// tmpfs of at most bytes over folder. False when the system allows neither.
// The process must have one thread.
bool mountSmallTmpfs(const std::filesystem::path& folder, std::size_t bytes);

}  // namespace quorvane::testing
