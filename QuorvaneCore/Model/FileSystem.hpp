#pragma once
// File-system helpers shared by the whole core: the data folder, private
// temporary folders and atomic writes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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

}  // namespace quorvane::fs
