/*
 * Reads, writes and names files through POSIX calls. writeOutputFile looks at what a path names,
 * then hands over to writeAtomically, which replaces a file through a renamed sibling, or to
 * writeAll, which pushes bytes into an open descriptor. makeUUID gives unique names to those
 * siblings and to the folders of TemporaryDirectory, whose object owns its folder until it is
 * released or removed. Failed system calls come back as errno codes, while refused output paths
 * use a category of their own.
 */
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string_view>

namespace quorvane::fs {

namespace stdfs = std::filesystem;

stdfs::path applicationSupportDirectory()
{
    // A relative XDG_DATA_HOME is ignored, as the XDG rules require, and HOME is tried next.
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
    // The kernel's random source first: it needs no set-up, where the first
    // RAND_bytes of a process starts OpenSSL's generators.
    const bool fromKernel = ::getrandom(b, sizeof b, 0) == static_cast<ssize_t>(sizeof b);
    // A short or failed getrandom falls through to OpenSSL, and std::random_device is used only
    // when that fails too.
    if (!fromKernel && RAND_bytes(b, sizeof b) != 1) {
        std::random_device rd;
        for (auto& c : b) {
            c = static_cast<unsigned char>(rd());
        }
    }
    // Byte 6 gets the version in its high nibble (0xAB becomes 0x4B) and byte 8 the variant in its
    // top two bits (0xFF becomes 0xBF).
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out.push_back(hex[b[i] >> 4]);
        out.push_back(hex[b[i] & 0xF]);
    }
    return out;
}

std::error_code writeAtomically(const stdfs::path& path, std::string_view bytes, bool privateFile)
{
    std::error_code ec;
    // A bare file name has an empty parent, and "." then stands for the current folder.
    const auto parent = path.parent_path().empty() ? stdfs::path(".") : path.parent_path();
    stdfs::create_directories(parent, ec);
    if (ec) {
        return ec;
    }
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    const auto temp = parent / ("." + path.filename().string() + ".tmp-" + makeUUID());
    // O_EXCL fails if the name exists, even as a link, so nothing already there is written
    // through. The umask can still clear bits of the mode.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateFile ? 0600 : 0644);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so each round continues from what has been
        // written.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // errno is saved first, because close and unlink may change it.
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
    // The rename comes after the flush: the other way round, a crash could leave the final name on
    // incomplete data. It replaces an existing file in one step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::error_code err(errno, std::generic_category());
        ::unlink(temp.c_str());
        return err;
    }
    return {};
}

namespace {

// A category of its own keeps these values apart from errno numbers, so symbolicLink (1) is never
// equal to an errno of 1.
class OutputFileCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "output file"; }
    std::string message(int value) const override
    {
        switch (static_cast<OutputFileError>(value)) {
        case OutputFileError::symbolicLink: return "it is a symbolic link, which is not replaced";
        case OutputFileError::unsupportedKind: return "it is not a regular file, a pipe or a character device";
        case OutputFileError::noReader: return "no program is reading from the pipe";
        }
        return "unknown error";
    }
};

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or
// /proc/self/fd/N names; -1 for any other path.
int ownDescriptor(const stdfs::path& path)
{
    // The text is compared as written and nothing is resolved, so another spelling of the same
    // path gives -1.
    const std::string& text = path.native();
    if (text == "/dev/stdout") {
        return STDOUT_FILENO;
    }
    if (text == "/dev/stderr") {
        return STDERR_FILENO;
    }
    for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        // One to six digits and nothing after them, which also keeps stoi within the range of int.
        // "/dev/fd/12" gives 12, "/dev/fd/1x" gives -1.
        if (text.size() > prefix.size() && text.size() <= prefix.size() + 6 && text.starts_with(prefix) &&
            text.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
            return std::stoi(text.substr(prefix.size()));
        }
    }
    return -1;
}

// Leaves fd open, since it may be the process's own standard output. After an error, bytes already
// written stay written.
std::error_code writeAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {errno, std::generic_category()};
        }
        written += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace

const std::error_category& outputFileCategory()
{
    // There is one instance for the whole program because error categories are compared by
    // address.
    static const OutputFileCategory category;
    return category;
}

// Together with the is_error_code_enum specialisation in the header, this lets an OutputFileError
// be returned or assigned directly as a std::error_code.
std::error_code make_error_code(OutputFileError error) { return {static_cast<int>(error), outputFileCategory()}; }

// stat follows links, so a link to /dev/null counts as the device. A path that cannot be examined
// gives false.
bool writesStraight(const stdfs::path& path)
{
    struct stat target {};
    return ownDescriptor(path) >= 0 ||
           (::stat(path.c_str(), &target) == 0 && (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode)));
}

std::error_code writeOutputFile(const stdfs::path& path, std::string_view bytes)
{
    // This comes before any look at the file type, so standard output redirected to a regular file
    // is written in place and not replaced.
    if (const int fd = ownDescriptor(path); fd >= 0) {
        return writeAll(fd, bytes);
    }
    struct stat item {};
    // lstat sees a link itself and not its target. A dangling link therefore does not count as a
    // free path: it passes here, fails the stat below and is refused as a symbolic link.
    if (::lstat(path.c_str(), &item) != 0) {
        return errno == ENOENT ? writeAtomically(path, bytes) : std::error_code(errno, std::generic_category());
    }
    if (S_ISREG(item.st_mode)) {
        return writeAtomically(path, bytes);
    }
    struct stat target {};
    const bool reached = ::stat(path.c_str(), &target) == 0;
    if (!reached || !(S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode))) {
        return S_ISLNK(item.st_mode) ? OutputFileError::symbolicLink : OutputFileError::unsupportedKind;
    }
    // Not blocking: a pipe nobody reads is an error, not a wait.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENXIO means a missing reader only for a pipe; from a device it is passed on as it is.
        return errno == ENXIO && S_ISFIFO(target.st_mode) ? make_error_code(OutputFileError::noReader)
                                                          : std::error_code(errno, std::generic_category());
    }
    struct stat opened {};
    std::error_code error;
    // The earlier checks went by name; this one goes by the open descriptor, so it holds for what
    // is really written to. O_NONBLOCK is then cleared, because writeAll would treat EAGAIN from a
    // full pipe as a failure.
    if (::fstat(fd, &opened) != 0 || !(S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode))) {
        error = OutputFileError::unsupportedKind;  // replaced since it was looked at
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = {errno, std::generic_category()};
    } else {
        error = writeAll(fd, bytes);
    }
    ::close(fd);
    return error;
}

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
    // Type and size are taken from the open descriptor, so they describe the file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        const std::error_code error(errno, std::generic_category());
        ::close(fd);
        return fail({ReadFailure::Kind::readError, error});
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail({ReadFailure::Kind::notRegularFile, {}});
    }
    // The limit is checked before the buffer is allocated; a file of exactly maxBytes is accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail({ReadFailure::Kind::tooLarge, {}, static_cast<std::uint64_t>(st.st_size), maxBytes});
    }
    std::string out;
    // The size is fixed here: bytes appended later are not read, and if the file shrinks, read
    // returns 0 and the buffer is cut to what arrived.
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
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return out;
}

// mkdir makes one level only, so the parent must already exist.
std::optional<TemporaryDirectory> TemporaryDirectory::create(std::string_view prefix, const stdfs::path& parent)
{
    std::error_code ec;
    stdfs::path base = parent.empty() ? stdfs::temp_directory_path(ec) : parent;
    if (ec) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto candidate = base / (std::string(prefix) + makeUUID());
        if (::mkdir(candidate.c_str(), 0700) == 0) {
            return TemporaryDirectory(candidate);
        }
        // Only a name clash is worth another UUID; another error would most likely repeat, so it
        // ends the attempts at once.
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

TemporaryDirectory::TemporaryDirectory(TemporaryDirectory&& other) noexcept : path_(std::move(other.path_))
{
    // A moved-from path has no guaranteed value. Were it not emptied, the old object's destructor
    // could delete the folder that now belongs to the new one.
    other.path_.clear();
}

TemporaryDirectory& TemporaryDirectory::operator=(TemporaryDirectory&& other) noexcept
{
    // Without this check a self-assignment would delete the folder. Otherwise the folder held so
    // far is removed before the new one is taken over.
    if (this != &other) {
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

TemporaryDirectory::~TemporaryDirectory() { remove(); }

stdfs::path TemporaryDirectory::release()
{
    auto p = std::move(path_);
    // With path_ empty the destructor has nothing to delete, and a second release returns an empty
    // path.
    path_.clear();
    return p;
}

// Errors are dropped, as the destructor has no way to report them. path_ is emptied in either
// case, so further calls do nothing.
void TemporaryDirectory::remove()
{
    if (!path_.empty()) {
        std::error_code ec;
        stdfs::remove_all(path_, ec);
        path_.clear();
    }
}

std::filesystem::path withoutTrailingSlashes(const std::filesystem::path& path)
{
    std::string chosen = path.native();
    // The size check keeps a lone "/"; "a//" becomes "a".
    while (chosen.size() > 1 && chosen.back() == '/') {
        chosen.pop_back();
    }
    return chosen;
}

}  // namespace quorvane::fs
