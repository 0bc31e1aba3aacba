#pragma once
// File-system helpers shared by the whole core: the data folder, private
// temporary folders and atomic writes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace quorvane::fs {

// $XDG_DATA_HOME/Quorvane, or ~/.local/share/Quorvane. Not created.
std::filesystem::path applicationSupportDirectory();

// Writes bytes to a temporary file beside path, flushes it and renames it over
// path, so readers see the old file or the new one, never half of one. The
// file gets mode 0644 (0600 when privateFile). Creates missing parent folders.
std::error_code writeAtomically(const std::filesystem::path& path, std::string_view bytes, bool privateFile = false);

// Why a file could not be read whole.
struct ReadFailure {
    enum class Kind {
        cannotOpen,      // error says why (missing, no permission, a link, ...)
        notRegularFile,  // a folder, a pipe, a device
        tooLarge,        // size is above limit
        readError,       // error says why
    };
    Kind kind = Kind::cannotOpen;
    std::error_code error;
    std::uint64_t size = 0;
    std::uint64_t limit = 0;
};

// Why writeOutputFile refused a path.
enum class OutputFileError {
    symbolicLink = 1,  // a link to anything but a pipe or a character device
    unsupportedKind,   // a folder, a socket, a block device
    noReader,          // a pipe that no program reads
};
const std::error_category& outputFileCategory();
std::error_code make_error_code(OutputFileError error);

// Writes a file the user named for an output (a report). A regular file, or
// a path where nothing is yet, is written atomically as by writeAtomically.
// A pipe or a character device, the path followed
// (a terminal, /dev/null, a named pipe), is written straight into, as is
// /dev/stdout, /dev/stderr or /dev/fd/N (/proc/self/fd/N), which write to
// this process's descriptor whatever it is. Anything else is refused with
// nothing written: a link is never replaced.
std::error_code writeOutputFile(const std::filesystem::path& path, std::string_view bytes);
// Whether writeOutputFile would write into what path names in place (a
// descriptor of this process, a pipe, a character device) rather than
// replace a file.
bool writesStraight(const std::filesystem::path& path);

// Reads a whole regular file of at most maxBytes. Links are not followed.
// On failure, failure (when given) says why.
std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    ReadFailure* failure = nullptr);

// A new folder with mode 0700 under the temporary directory (or under parent),
// removed with everything in it when the object goes away, unless released.
class TemporaryDirectory {
public:
    static std::optional<TemporaryDirectory> create(std::string_view prefix = "quorvane-",
                                                    const std::filesystem::path& parent = {});
    TemporaryDirectory(TemporaryDirectory&& other) noexcept;
    TemporaryDirectory& operator=(TemporaryDirectory&& other) noexcept;
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const std::filesystem::path& path() const { return path_; }
    // Keeps the folder on disk; the caller owns it from now on.
    std::filesystem::path release();
    void remove();

private:
    explicit TemporaryDirectory(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

// A random RFC 4122 version 4 UUID in upper case, "8-4-4-4-12".
std::string makeUUID();

// "MyApp.xcarchive/", as a shell or a file manager may give a folder, is
// that folder: the scanner tells an .xcarchive by the exact end of its path.
// "/" stays "/".
std::filesystem::path withoutTrailingSlashes(const std::filesystem::path& path);

}  // namespace quorvane::fs

template <>
struct std::is_error_code_enum<quorvane::fs::OutputFileError> : std::true_type {};
