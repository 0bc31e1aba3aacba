/*
 * Provides the file operations for stored data: choosing the data folder, replacing a file in one
 * step, reading a file up to a size limit, and owning a temporary folder that is deleted with its
 * object. Random names from makeUUID() keep temporary files and folders from colliding. Failures
 * of reads, writes and folder creation are reported through return values, with system error codes
 * where a caller can use them.
 */
#include "QuorvaneCore/Model/FileSystem.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <random>

namespace quorvane::fs {

namespace stdfs = std::filesystem;

// Only picks a path and creates nothing; writeAtomically() makes missing parent folders. A
// relative XDG_DATA_HOME is ignored, since it would depend on the current folder.
stdfs::path applicationSupportDirectory()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return stdfs::path(xdg) / "Quorvane";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return stdfs::path(home) / ".local" / "share" / "Quorvane";
    }
    return stdfs::temp_directory_path() / "Quorvane";
}

std::string makeUUID()
{
    unsigned char b[16];
    // RAND_bytes returns 1 on success; otherwise the bytes come from the standard library's random
    // device.
    if (RAND_bytes(b, sizeof b) != 1) {
        std::random_device rd;
        for (auto& c : b) {
            c = static_cast<unsigned char>(rd());
        }
    }
    // These two lines set the version 4 and variant bits of a random UUID and leave the rest
    // alone: 0xFF becomes 0x4F in byte 6 and 0xBF in byte 8.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before these bytes give the usual 8-4-4-4-12 digit groups.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out.push_back(hex[b[i] >> 4]);
        out.push_back(hex[b[i] & 0xF]);
    }
    return out;
}

// Writes a temporary file beside the target and renames it over it, so a reader sees the old
// content or the new, never a part. The result is a new file with the mode chosen here, not that
// of the file it replaces; a symbolic link at path is itself replaced.
std::error_code writeAtomically(const stdfs::path& path, std::string_view bytes, bool privateFile)
{
    std::error_code ec;
    // A bare file name has an empty parent, which stands for the current folder.
    const auto parent = path.parent_path().empty() ? stdfs::path(".") : path.parent_path();
    stdfs::create_directories(parent, ec);
    if (ec) {
        return ec;
    }
    // The temporary file must share the target's folder because a rename cannot cross file
    // systems.
    const auto temp = parent / ("." + path.filename().string() + ".tmp-" + makeUUID());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateFile ? 0600 : 0644);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    std::size_t written = 0;
    // write() may accept fewer bytes than asked, so the loop goes on from what was taken; an
    // interrupted call is simply repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // errno is saved first because the cleanup calls can overwrite it.
            const std::error_code err(errno, std::generic_category());
            ::close(fd);
            ::unlink(temp.c_str());
            return err;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::error_code err(errno, std::generic_category());
        ::unlink(temp.c_str());
        return err;
    }
    // The rename comes after the flush, so the target name is not given to a file whose data has
    // yet to reach the disk.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::error_code err(errno, std::generic_category());
        ::unlink(temp.c_str());
        return err;
    }
    return {};
}

// Returns the whole content, or nothing with the reason stored if failure is not null; on success
// failure is left untouched. O_NOFOLLOW makes a symbolic link as the last path component fail as
// cannotOpen, though links in parent folders are followed.
std::optional<std::string> readFile(const stdfs::path& path, std::size_t maxBytes, ReadFailure* failure)
{
    const auto fail = [failure](ReadFailure reason) -> std::optional<std::string> {
        if (failure != nullptr) {
            *failure = std::move(reason);
        }
        return std::nullopt;
    };
    // O_NONBLOCK: opening a named pipe must not wait for a writer (the file
    // is refused just below); reads of a regular file are not affected.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return fail({ReadFailure::Kind::cannotOpen, std::error_code(errno, std::generic_category())});
    }
    struct stat st {};
    // The checks use the open descriptor rather than the path, so they apply to the very file that
    // is read even if the name is given to another meanwhile.
    if (::fstat(fd, &st) != 0) {
        const std::error_code error(errno, std::generic_category());
        ::close(fd);
        return fail({ReadFailure::Kind::readError, error});
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail({ReadFailure::Kind::notRegularFile, {}});
    }
    // A file of exactly maxBytes is accepted. The test precedes the allocation, so an oversized
    // file costs no memory.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail({ReadFailure::Kind::tooLarge, {}, static_cast<std::uint64_t>(st.st_size), maxBytes});
    }
    std::string out;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const std::error_code error(errno, std::generic_category());
            ::close(fd);
            return fail({ReadFailure::Kind::readError, error});
        }
        // The file may have shrunk since its size was taken; the buffer is then trimmed to what
        // was read. Bytes appended after that moment are not read.
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return out;
}

std::optional<TemporaryDirectory> TemporaryDirectory::create(std::string_view prefix, const stdfs::path& parent)
{
    std::error_code ec;
    stdfs::path base = parent.empty() ? stdfs::temp_directory_path(ec) : parent;
    if (ec) {
        return std::nullopt;
    }
    // Only a name already in use is worth another attempt, at most eight in all; other errors,
    // such as a missing parent folder, end the search at once. Since mkdir fails on an existing
    // name, the folder returned was newly made here, with access for its owner only.
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto candidate = base / (std::string(prefix) + makeUUID());
        if (::mkdir(candidate.c_str(), 0700) == 0) {
            return TemporaryDirectory(candidate);
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

TemporaryDirectory::TemporaryDirectory(TemporaryDirectory&& other) noexcept : path_(std::move(other.path_))
{
    // A moved-from path has no guaranteed value, so it is cleared; otherwise both objects might
    // delete the same folder.
    other.path_.clear();
}

TemporaryDirectory& TemporaryDirectory::operator=(TemporaryDirectory&& other) noexcept
{
    if (this != &other) {
        // The folder held so far is deleted before the other one is taken over, and the
        // self-assignment test keeps an object from deleting its own.
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

TemporaryDirectory::~TemporaryDirectory() { remove(); }

// Hands the folder to the caller, who must delete it; the destructor then finds an empty path and
// does nothing.
stdfs::path TemporaryDirectory::release()
{
    auto p = std::move(path_);
    path_.clear();
    return p;
}

// An empty path means nothing is owned. Errors are dropped because this runs in the destructor,
// and the path is cleared even if deletion failed, so there is no second attempt.
void TemporaryDirectory::remove()
{
    if (!path_.empty()) {
        std::error_code ec;
        stdfs::remove_all(path_, ec);
        path_.clear();
    }
}

}  // namespace quorvane::fs
