#pragma once
// A small reader of a ZIP archive's central directory, used beside libzip to
// see the entry names as they are stored (libzip quietly turns a NUL inside a
// name into a space) and the general-purpose flags. It reads through a
// callback so that it works on a file and, in tests and fuzzing, on memory.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::zip {

// Reads exactly length bytes at offset into buffer; false when it cannot.
using ReadAt = std::function<bool(std::uint64_t offset, void* buffer, std::size_t length)>;

struct CentralDirectoryLocation {
    std::uint64_t entryCount = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    bool operator==(const CentralDirectoryLocation&) const = default;
};

// Finds the end record (and its ZIP64 form when present) in the last bytes of
// an archive of fileSize bytes. Nothing when there is none or it does not fit.
std::optional<CentralDirectoryLocation> locateCentralDirectory(const ReadAt& read, std::uint64_t fileSize);

struct CentralEntry {
    std::uint64_t index = 0;
    std::string_view rawName;    // the stored bytes, NULs included; valid during the callback only
    std::uint16_t flags = 0;     // general-purpose bit flags
    std::uint16_t versionMadeBy = 0;
    std::uint16_t method = 0;
    std::uint32_t externalAttributes = 0;
    // Where the entry's data is and what it holds: sizes and offset from the
    // ZIP64 extra field when the 32-bit fields say so (all ones).
    std::uint32_t crc32 = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint64_t localHeaderOffset = 0;
    // A field marked as being in the ZIP64 extra field that is not there.
    bool zip64FieldMissing = false;
};

inline constexpr std::uint16_t flagEncrypted = 0x0001;
inline constexpr std::uint16_t flagStrongEncryption = 0x0040;

// Calls visit for each entry of the central directory, in order. Returns an
// empty text when every entry was read, else what was wrong. visit returns
// false to stop early (not an error). Memory use does not grow with the
// directory: it is read in pieces.
std::string readCentralDirectory(const ReadAt& read, const CentralDirectoryLocation& where,
                                 const std::function<bool(const CentralEntry&)>& visit);

}  // namespace quorvane::zip
