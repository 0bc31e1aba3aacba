/*
 * Gives the process a mount namespace of its own and mounts a size-limited tmpfs in it. The order
 * matters: first the namespace, then / is made private so that mounts do not propagate out, then
 * the tmpfs.
 */
#include "tests/support/SmallTmpfs.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace quorvane::testing {

namespace {

bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

bool enterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0) {
        return true;
    }
    // Read before unshare, since inside a new user namespace without a map both would come back as
    // the overflow id.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    // Root inside the new user namespace, as this user outside it.
    (void)writeProcFile("/proc/self/setgroups", "deny");
    // An unprivileged process may write gid_map only after setgroups is denied. For user 1000 the
    // uid map is "0 1000 1".
    return writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

}  // namespace

bool mountSmallTmpfs(const std::filesystem::path& folder, std::size_t bytes)
{
    if (!enterOwnMountNamespace()) {
        return false;
    }
    // What is mounted here stays here.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return false;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    return ::mount("quorvane-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

}  // namespace quorvane::testing
