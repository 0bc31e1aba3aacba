#pragma once
// The one way Quorvane unpacks a ZIP archive: app builds (.ipa, .zip) and
// criteria packs both come through here. An archive is outside input, so:
//
// - entry names are refused when empty, absolute, holding NUL or a ".."
//   component; encrypted entries and unknown compression methods are refused;
// - nothing is written through a link: folders are opened one component at a
//   time without following links, files are created with O_EXCL|O_NOFOLLOW;
// - link entries are made last, and only when their target (followed through
//   the archive's other links) stays inside the destination;
// - setuid, setgid and sticky bits are dropped; files get at least 0600 and
//   folders at least 0700 for the owner, never group or other write;
// - the number of entries and the total unpacked size are capped, and so is
//   the unpacked total against the archive's own size (real builds unpack to
//   a few times their size; a bomb to a thousand times); entries whose data
//   overlap (many names over one stored stream) are refused; all of this
//   before anything is written; every entry is held to its declared size
//   and its CRC-32 is checked;
// - a file system that fills up is told apart from a damaged archive;
// - on any failure, everything this call created is removed again; the
//   destination folder itself stays (it belongs to the caller).
//
// The central directory is read once; entries are inflated in parallel, each
// worker reading stored and deflated entries straight from the archive (other
// methods through a libzip handle of its own), streaming through a fixed
// buffer, so memory stays flat whatever the archive's size.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace quorvane {

struct ZipLimits {
    std::uint64_t maxTotalBytes = 8ULL << 30;  // sum of the unpacked sizes of all entries
    // The sum of the unpacked sizes may be at most maxRatio times the
    // archive's size, or ratioFreeBytes, whichever is more (a small archive
    // of highly compressible data is harmless).
    std::uint64_t maxRatio = 100;
    std::uint64_t ratioFreeBytes = 256ULL << 20;
    std::uint64_t maxEntries = 200'000;
    std::size_t maxLinkTargetBytes = 1024;
    std::size_t maxDepth = 256;  // path components of an entry name
    unsigned workers = 0;  // 0: one per hardware thread, fewer for a small archive
};

struct ZipExtractError {
    enum class Kind {
        archiveUnreadable,    // the archive file cannot be opened or read
        archiveDamaged,       // not a ZIP archive, or its structures do not hold together (entries whose data overlap)
        destinationUnusable,  // the destination is missing, not a folder, or already holds an entry's name
        tooManyEntries,
        tooLarge,             // the unpacked total exceeds the cap or the ratio, or an entry grows past its declared size
        unsafeName,           // empty, absolute, NUL or ".." names, names nested too deep; conflicting or duplicate entries
        unsafeLink,           // a link whose target leaves the destination
        encryptedEntry,
        unsupportedEntry,     // unknown compression method, device or pipe entries
        checksumMismatch,
        writeFailed,          // the file system refused a write
        cancelled,
        diskFull,             // the destination's file system is full, or the user's quota used up
    };
    Kind kind = Kind::archiveDamaged;
    std::string message;  // English, for logs; names the entry when one is at fault

    bool operator==(const ZipExtractError&) const = default;
};

struct ZipExtractSummary {
    std::uint64_t files = 0;
    std::uint64_t directories = 0;
    std::uint64_t links = 0;
    std::uint64_t bytes = 0;  // bytes written into files
};

struct ZipExtractResult {
    std::optional<ZipExtractError> error;
    ZipExtractSummary summary;

    bool ok() const { return !error.has_value(); }
    explicit operator bool() const { return ok(); }
};

// How far an extraction has come: the bytes written into files so far and
// the bytes all its files will hold.
using ZipExtractProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// How often an extraction reports while it unpacks files.
inline constexpr std::chrono::milliseconds zipProgressInterval{100};

class ZipExtractor {
public:
    // Unpacks archivePath into destination, which must be an existing folder
    // in which none of the archive's top-level names exists yet. Never throws.
    // A stop request is seen within one read buffer of every worker (and
    // between entries while the archive is read), then everything written is
    // removed. progress, when given, is called on the calling thread every
    // zipProgressInterval while files are unpacked (a quick extraction makes
    // no report at all), never after extract returns.
    static ZipExtractResult extract(const std::filesystem::path& archivePath, const std::filesystem::path& destination,
                                    const ZipLimits& limits = {}, std::stop_token stop = {},
                                    const ZipExtractProgress& progress = {});
};

const char* toString(ZipExtractError::Kind kind);

}  // namespace quorvane
