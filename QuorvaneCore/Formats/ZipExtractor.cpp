/*
 * Unpacks a ZIP archive into a folder, or leaves none of the archive's top-level names behind when
 * it fails or is cancelled. Extraction::run plans first: it checks names, sizes, kinds and
 * overlaps of all entries and that the destination is free, before writing anything. Then it
 * creates folders, lets worker threads unpack files, and creates links last, so that no file is
 * written through one. The workers share the run list, the archive descriptor and the first
 * recorded error, which makes the others stop. Stored and deflated data are read directly; other
 * methods go through libzip.
 */
#include "QuorvaneCore/Formats/ZipExtractor.hpp"

#include "QuorvaneCore/Formats/ZipCentralDirectory.hpp"
#include "QuorvaneCore/Formats/ZipEntryPath.hpp"
#include "QuorvaneCore/Infrastructure/PositionalRead.hpp"
#include "QuorvaneCore/Infrastructure/UsableCores.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <span>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvane {

namespace stdfs = std::filesystem;
using Kind = ZipExtractError::Kind;

// Gives each kind its enumerator's own spelling. The switch has no default, so a compiler can warn
// about a new kind left out here; the last return serves values outside the enumeration.
const char* toString(ZipExtractError::Kind kind)
{
    switch (kind) {
    case Kind::archiveUnreadable: return "archiveUnreadable";
    case Kind::archiveDamaged: return "archiveDamaged";
    case Kind::destinationUnusable: return "destinationUnusable";
    case Kind::tooManyEntries: return "tooManyEntries";
    case Kind::tooLarge: return "tooLarge";
    case Kind::unsafeName: return "unsafeName";
    case Kind::unsafeLink: return "unsafeLink";
    case Kind::encryptedEntry: return "encryptedEntry";
    case Kind::unsupportedEntry: return "unsupportedEntry";
    case Kind::checksumMismatch: return "checksumMismatch";
    case Kind::writeFailed: return "writeFailed";
    case Kind::cancelled: return "cancelled";
    case Kind::diskFull: return "diskFull";
    }
    return "archiveDamaged";
}

namespace {

constexpr std::size_t readAheadSize = 256 * 1024;
constexpr std::size_t copyBufferSize = 1024 * 1024;
// Unless told how many, one worker per this many bytes to unpack (at least
// one): a small archive is not worth starting a thread per core for.
constexpr std::uint64_t bytesPerWorker = 4 * 1024 * 1024;
// Entries at least this big are handed out first, largest first, so one big
// framework binary does not start last; smaller ones follow in archive order,
// in runs of up to runFiles entries of one folder, the folders' runs taken
// in turn: workers then mostly create files in different folders, where in
// one folder the file system lets them create one at a time.
constexpr std::uint64_t bigEntryBytes = 1024 * 1024;
constexpr std::size_t runFiles = 32;
constexpr std::size_t directoryCacheLimit = 32;
// What a worker reads of an entry's compressed data at a time.
constexpr std::size_t compressedReadSize = 256 * 1024;
constexpr std::uint32_t localHeaderSignature = 0x04034b50;
constexpr std::size_t localHeaderSize = 30;
constexpr std::uint16_t methodStored = 0;
constexpr std::uint16_t methodDeflated = 8;

// Sole owner of a descriptor, with -1 for none. Moving empties the source, so one descriptor is
// never closed twice.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives up ownership without closing; extractFile uses it to call close itself and see the
    // result.
    int release() { return std::exchange(fd_, -1); }
    void reset()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
};

// What a failed write into the destination says: a full file system (or
// quota) is told apart from the other refusals.
Kind writeFailure(int error)
{
    return error == ENOSPC || error == EDQUOT ? Kind::diskFull : Kind::writeFailed;
}

// A short read counts as a failure, so on true the whole buffer is filled.
bool readFully(int fd, std::uint64_t offset, void* buffer, std::size_t length)
{
    return fs::readAt(fd, offset, buffer, length) == length;
}

// write may take just part of the data, so the loop goes on from where it stopped, and repeats a
// call that a signal interrupted. On false, some of the data may already be in the file.
bool writeFully(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// A read-only libzip source over a shared descriptor. Each libzip handle gets
// its own position and read-ahead buffer; pread keeps the handles from
// disturbing each other.
struct ArchiveSource {
    // Borrowed: the source never closes it, so the descriptor must stay open as long as a libzip
    // handle uses this source.
    int fd = -1;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    // Allocated on the first read that needs it, no bigger than the archive,
    // and left uninitialised: only what a read fills is ever copied out.
    std::unique_ptr<unsigned char[]> cache;
    // The cache holds the archive's bytes from cacheStart up to cacheStart + cacheLength; a length
    // of 0 means it holds nothing.
    std::uint64_t cacheStart = 0;
    std::size_t cacheLength = 0;
    zip_error_t error{};

    ArchiveSource(int descriptor, std::uint64_t fileSize) : fd(descriptor), size(fileSize) { zip_error_init(&error); }
    ~ArchiveSource() { zip_error_fini(&error); }
    ArchiveSource(const ArchiveSource&) = delete;
    ArchiveSource& operator=(const ArchiveSource&) = delete;

    // Fills data from the cache, or directly for large requests, and returns the bytes delivered.
    // With 100,000 bytes left and 200,000 asked for, wanted is 100,000; the first turn fills the
    // cache, the second copies from it. At or past the end the result is 0, which libzip takes as
    // end of file.
    zip_int64_t read(void* data, zip_uint64_t length)
    {
        const std::uint64_t available = position < size ? size - position : 0;
        std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, available));
        auto* out = static_cast<unsigned char*>(data);
        std::size_t done = 0;
        while (done < wanted) {
            if (position >= cacheStart && position < cacheStart + cacheLength) {
                const std::size_t from = static_cast<std::size_t>(position - cacheStart);
                const std::size_t n = std::min(wanted - done, cacheLength - from);
                std::memcpy(out + done, cache.get() + from, n);
                done += n;
                position += n;
                continue;
            }
            const std::size_t rest = wanted - done;
            // A request this large would gain nothing from read-ahead, so it goes straight into
            // the caller's memory; the cache keeps its old, still valid range.
            if (rest >= readAheadSize) {
                if (!readFully(fd, position, out + done, rest)) {
                    zip_error_set(&error, ZIP_ER_READ, errno);
                    return -1;
                }
                done += rest;
                position += rest;
                continue;
            }
            if (!cache) {
                cache.reset(new unsigned char[static_cast<std::size_t>(std::min<std::uint64_t>(readAheadSize, size))]);
            }
            // Stops at the end of the archive, because readFully would treat a shorter read there
            // as an error.
            const std::size_t fill = static_cast<std::size_t>(std::min<std::uint64_t>(readAheadSize, size - position));
            if (!readFully(fd, position, cache.get(), fill)) {
                zip_error_set(&error, ZIP_ER_READ, errno);
                // The failed read may have overwritten part of the buffer, so its old contents no
                // longer count.
                cacheLength = 0;
                return -1;
            }
            cacheStart = position;
            cacheLength = fill;
        }
        return static_cast<zip_int64_t>(done);
    }

    // Answers libzip's commands for one source. Failures return -1 and leave their reason in
    // error, which libzip fetches with ZIP_SOURCE_ERROR.
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* self = static_cast<ArchiveSource*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            // Only the position starts over; the cache is keyed by archive offset and stays good
            // across reopening.
            self->position = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return self->read(data, length);
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
            if (st == nullptr) {
                return -1;
            }
            zip_stat_init(st);
            st->size = self->size;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error, data, length);
        case ZIP_SOURCE_FREE:
            // libzip sends this once it is done with the source, so the object must come from new
            // and must not be touched afterwards.
            delete self;
            return 0;
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t to = zip_source_seek_compute_offset(self->position, self->size, data, length, &self->error);
            if (to < 0) {
                return -1;
            }
            self->position = static_cast<std::uint64_t>(to);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(self->position);
        case ZIP_SOURCE_SUPPORTS:
            // This set of commands covers reading and seeking but no writing, which matches the
            // ZIP_RDONLY open in openHandle.
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        default:
            zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

// Owns an open archive. zip_discard closes without writing anything back and also frees the source
// behind the handle.
struct ZipHandle {
    zip_t* archive = nullptr;
    ZipHandle() = default;
    ZipHandle(const ZipHandle&) = delete;
    ZipHandle& operator=(const ZipHandle&) = delete;
    ~ZipHandle()
    {
        if (archive != nullptr) {
            zip_discard(archive);
        }
    }
};

// Owns an entry opened for reading. It must go before its archive handle, which holds in the
// callers because the ZipFile is a local of the function that uses the handle.
struct ZipFile {
    zip_file_t* file = nullptr;
    ZipFile() = default;
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;
    ~ZipFile()
    {
        if (file != nullptr) {
            zip_fclose(file);
        }
    }
};

// Opens a libzip handle over the descriptor; on failure fills message and
// returns false. zip_open error codes that mean "not a ZIP" are told apart.
bool openHandle(ZipHandle& handle, int fd, std::uint64_t size, Kind& kind, std::string& message)
{
    // A raw pointer because ownership moves on: to the source once that is created, and to the
    // archive handle once that is open.
    auto* state = new ArchiveSource(fd, size);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&ArchiveSource::callback, state, &error);
    if (source == nullptr) {
        // No source took the state over, so it is still ours to delete.
        delete state;
        kind = Kind::archiveUnreadable;
        message = std::string("cannot read the archive: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        return false;
    }
    handle.archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (handle.archive == nullptr) {
        // A failed open leaves the source with the caller, unlike a successful one, where
        // zip_discard frees it later.
        zip_source_free(source);  // also frees state
        const int code = zip_error_code_zip(&error);
        // Trouble with reading or memory says nothing about the archive's contents; other codes
        // are put down to the archive itself.
        kind = code == ZIP_ER_READ || code == ZIP_ER_MEMORY ? Kind::archiveUnreadable : Kind::archiveDamaged;
        message = code == ZIP_ER_NOZIP ? std::string("not a ZIP archive")
                                       : std::string("cannot open the archive: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    return true;
}

enum class EntryType { file, directory, link };

// Where an entry's data lies, from the central directory read once: the
// workers read stored and deflated entries straight from the archive with
// pread, without a libzip handle of their own (each would read the whole
// central directory again, and convert every entry's date under the C
// library's time-zone lock).
struct EntryLocation {
    std::uint16_t method = 0;
    std::uint32_t crc32 = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint64_t localHeaderOffset = 0;
    std::size_t nameLength = 0;
    // Where the next entry's local header (or the central directory) starts:
    // the entry's data ends there at the latest.
    std::uint64_t dataLimit = 0;
    bool sizesKnown = false;  // its fields complete
    bool readable = false;    // stored or deflated, its fields complete
};

struct PlannedEntry {
    // The place in the central directory, the same for libzip and for locations_.
    zip_uint64_t index = 0;
    EntryType type = EntryType::file;
    zip::EntryPath path;
    std::string name;  // as stored (after libzip's decoding), for messages
    // Stays 0 for links, which are created without a mode of their own.
    mode_t mode = 0;
    // The declared unpacked size, to which the written bytes are held. Folders keep 0.
    std::uint64_t size = 0;
    time_t mtime = 0;
    bool hasTime = false;
};

// Keeps the stored permission bits, makes sure the owner can read and write, and removes write
// access for group and others: 0777 becomes 0755 and 0444 becomes 0644. Set-user-ID, set-group-ID
// and sticky bits fall away with the 0777 mask.
mode_t fileMode(bool hasUnixMode, mode_t stored)
{
    if (!hasUnixMode) {
        return 0644;
    }
    return static_cast<mode_t>(((stored & 0777) | 0600) & ~static_cast<mode_t>(022));
}

// Like fileMode, but the owner also keeps the search bit, without which nothing could be created
// inside: 0555 becomes 0755.
mode_t directoryMode(bool hasUnixMode, mode_t stored)
{
    if (!hasUnixMode) {
        return 0755;
    }
    return static_cast<mode_t>(((stored & 0777) | 0700) & ~static_cast<mode_t>(022));
}

// Opens (O_PATH, no links followed) the folder named by the first count
// components below root. -1 with errno set on failure.
int openFolderChain(int root, const std::vector<std::string>& components, std::size_t count)
{
    // Starting from a duplicate lets the loop close each step alike without closing root, and
    // gives the caller a descriptor of its own even when count is 0.
    int current = ::fcntl(root, F_DUPFD_CLOEXEC, 0);
    for (std::size_t i = 0; i < count && current >= 0; ++i) {
        // One component per openat: O_NOFOLLOW guards just the last component of a path, so
        // opening the joined path in one go would follow links in the middle.
        const int next = ::openat(current, components[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // close may change errno, and the callers build their message from the reason openat gave.
        const int saved = errno;
        ::close(current);
        errno = saved;
        current = next;
    }
    return current;
}

// Yields the key for an entry's folder when count leaves out the last component; a top-level entry
// gives the empty text.
std::string joinFirst(const std::vector<std::string>& components, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            out.push_back('/');
        }
        out += components[i];
    }
    return out;
}

// One extraction from start to end, used for a single run. The planning steps fill the lists on
// the calling thread; during extractFiles the workers only read those lists, apart from the
// counters and the error, which are atomic or under a mutex.
class Extraction {
public:
    Extraction(const stdfs::path& archivePath, const stdfs::path& destination, const ZipLimits& limits,
               std::stop_token stop, const ZipExtractProgress& progress)
        : archivePath_(archivePath), destination_(destination), limits_(limits), stop_(std::move(stop)),
          progress_(progress)
    {
    }

    ZipExtractResult run()
    {
        ZipExtractResult result;
        // The order matters: plan needs the open archive, and checkDestinationIsFree needs the
        // top-level names that plan collects. Up to here nothing has been written, so a failure
        // needs no clean-up.
        if (!openArchive() || !openDestination() || !plan() || !checkDestinationIsFree()) {
            result.error = takeError();
            return result;
        }
        // Set before the first folder is made, so that an exception from any later step also leads
        // to a clean-up.
        wroteSomething_ = true;
        if (createFolders() && extractFiles() && createLinks() && !cancelled()) {
            result.summary = summary_;
            return result;
        }
        // A stop asked for after the last step has succeeded has not been recorded by anyone yet,
        // so it is recorded here.
        if (!failed_.load()) {
            fail(Kind::cancelled, "extraction cancelled");
        }
        removeWhatWasWritten();
        result.error = takeError();
        return result;
    }

    // For exceptions that escaped run. An error recorded earlier still wins, as fail keeps the
    // first one.
    void failFromException(const char* what)
    {
        fail(Kind::writeFailed, std::string("extraction stopped: ") + what);
        if (wroteSomething_) {
            removeWhatWasWritten();
        }
    }

    // Returns a copy; the fallback covers a failed step that recorded no reason.
    ZipExtractError takeError()
    {
        std::lock_guard lock(errorMutex_);
        return error_.value_or(ZipExtractError{Kind::archiveDamaged, "extraction failed"});
    }

private:
    // May be called from several workers at once. The first reason is kept, since later failures
    // are often just its consequences, and the flag makes the other workers stop at their next
    // check.
    void fail(Kind kind, std::string message)
    {
        std::lock_guard lock(errorMutex_);
        if (!error_) {
            error_ = ZipExtractError{kind, std::move(message)};
        }
        failed_.store(true);
    }

    bool cancelled() { return stop_.stop_requested(); }

    // The check that the loops make between steps. A stop request is turned into a recorded error
    // here, so a caller that gets true can simply return false.
    bool stopNow()
    {
        if (failed_.load()) {
            return true;
        }
        if (cancelled()) {
            fail(Kind::cancelled, "extraction cancelled");
            return true;
        }
        return false;
    }

    bool openArchive()
    {
        // O_NONBLOCK keeps the open from waiting when the path is a FIFO without a writer; the
        // fstat check then refuses it as not a regular file.
        archiveFd_ = FileDescriptor(::open(archivePath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!archiveFd_.valid()) {
            fail(Kind::archiveUnreadable, std::string("cannot open the archive: ") + std::strerror(errno));
            return false;
        }
        struct stat st {};
        if (::fstat(archiveFd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            fail(Kind::archiveUnreadable, "the archive is not a regular file");
            return false;
        }
        // The size at this moment bounds the later offset checks and feeds the ratio limit.
        archiveSize_ = static_cast<std::uint64_t>(st.st_size);
        Kind kind = Kind::archiveDamaged;
        std::string message;
        if (!openHandle(main_, archiveFd_.get(), archiveSize_, kind, message)) {
            fail(kind, message);
            return false;
        }
        return true;
    }

    bool openDestination()
    {
        // O_PATH is enough, because the descriptor serves only as the starting point for calls
        // such as openat and fstatat.
        destinationFd_ = FileDescriptor(::open(destination_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!destinationFd_.valid()) {
            fail(Kind::destinationUnusable, std::string("the destination is not a usable folder: ") + std::strerror(errno));
            return false;
        }
        return true;
    }

    // Reads every entry's header, checks names, kinds, sizes and conflicts,
    // and builds the lists of folders, files and links to create.
    bool plan()
    {
        const zip_int64_t count = zip_get_num_entries(main_.archive, 0);
        if (count < 0) {
            fail(Kind::archiveDamaged, "cannot count the archive's entries");
            return false;
        }
        if (static_cast<std::uint64_t>(count) > limits_.maxEntries) {
            fail(Kind::tooManyEntries, "the archive holds " + std::to_string(count) + " entries, more than the " +
                                           std::to_string(limits_.maxEntries) + " allowed");
            return false;
        }
        // Runs before the loop below because libzip's names no longer show a stored NUL byte, and
        // because it fills locations_.
        if (!checkStoredNames(static_cast<std::uint64_t>(count))) {
            return false;
        }

        std::vector<PlannedEntry> entries;
        entries.reserve(static_cast<std::size_t>(count));
        std::uint64_t total = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            if (stopNow()) {
                return false;
            }
            PlannedEntry entry;
            if (!describe(static_cast<zip_uint64_t>(i), entry)) {
                return false;
            }
            if (entry.type != EntryType::directory) {
                // Tests without adding, so the sum cannot wrap: with a limit of 100 and 70 already
                // planned, an entry of 40 fails because 70 > 100 - 40. The first half keeps that
                // subtraction from going below zero.
                if (entry.size > limits_.maxTotalBytes || total > limits_.maxTotalBytes - entry.size) {
                    fail(Kind::tooLarge, "the archive unpacks to more than " + std::to_string(limits_.maxTotalBytes) +
                                             " bytes");
                    return false;
                }
                total += entry.size;
            }
            entries.push_back(std::move(entry));
        }
        // The product is capped at the largest value instead of wrapping; the max avoids a
        // division by zero when maxRatio is 0.
        const std::uint64_t proportional = archiveSize_ > UINT64_MAX / std::max<std::uint64_t>(limits_.maxRatio, 1)
                                               ? UINT64_MAX
                                               : archiveSize_ * limits_.maxRatio;
        // The larger allowance counts: with a maxRatio of 100, an archive of 2,000,000 bytes may
        // unpack to 200,000,000, or to ratioFreeBytes if that is more.
        if (total > std::max(limits_.ratioFreeBytes, proportional)) {
            fail(Kind::tooLarge, "the archive (" + std::to_string(archiveSize_) + " bytes) unpacks to " +
                                     std::to_string(total) + " bytes, more than " + std::to_string(limits_.maxRatio) +
                                     " times its size");
            return false;
        }
        return arrange(std::move(entries));
    }

    // The names as stored, read past libzip: NUL bytes and encryption flags.
    bool checkStoredNames(std::uint64_t expectedCount)
    {
        const int fd = archiveFd_.get();
        const zip::ReadAt read = [fd](std::uint64_t offset, void* buffer, std::size_t length) {
            return readFully(fd, offset, buffer, length);
        };
        const auto where = zip::locateCentralDirectory(read, archiveSize_);
        // Both readers must see the same number of entries, since locations_ is later indexed with
        // libzip's entry numbers.
        if (!where || where->entryCount != expectedCount) {
            fail(Kind::archiveDamaged, "the archive's central directory does not hold together");
            return false;
        }
        std::string problem;
        // Goes with problem, and changes from the name error only when the encryption flags refuse
        // an entry.
        Kind kind = Kind::unsafeName;
        locations_.clear();
        locations_.reserve(static_cast<std::size_t>(expectedCount));
        // The visitor stops the walk by returning false, which the reader does not report as an
        // error; problem therefore carries the reason out.
        const std::string readError = zip::readCentralDirectory(read, *where, [&](const zip::CentralEntry& entry) {
            if (entry.rawName.empty()) {
                problem = "entry " + std::to_string(entry.index) + ": empty entry name";
                return false;
            }
            if (entry.rawName.find('\0') != std::string_view::npos) {
                problem = "entry " + std::to_string(entry.index) + ": entry name holds a NUL byte";
                return false;
            }
            if ((entry.flags & (zip::flagEncrypted | zip::flagStrongEncryption)) != 0) {
                kind = Kind::encryptedEntry;
                problem = "entry " + std::to_string(entry.index) + " is encrypted";
                return false;
            }
            EntryLocation location;
            location.method = entry.method;
            location.crc32 = entry.crc32;
            location.compressedSize = entry.compressedSize;
            location.uncompressedSize = entry.uncompressedSize;
            location.localHeaderOffset = entry.localHeaderOffset;
            location.nameLength = entry.rawName.size();
            // Without its ZIP64 values the compressed size is still the all-ones marker, so it
            // must not be used in the range check.
            location.sizesKnown = !entry.zip64FieldMissing;
            location.readable =
                (entry.method == methodStored || entry.method == methodDeflated) && !entry.zip64FieldMissing;
            locations_.push_back(location);
            // A stop request ends the walk with neither readError nor problem set; the stopNow
            // call at the end of this function records it.
            return !stop_.stop_requested();
        });
        if (!readError.empty()) {
            fail(Kind::archiveDamaged, readError);
            return false;
        }
        if (!problem.empty()) {
            fail(kind, problem);
            return false;
        }
        return checkDataRanges(where->offset) && !stopNow();
    }

    // Each entry's local header, name and data lie before the next entry's
    // local header (or the central directory), as in every archive a tool
    // writes. Entries whose data overlap are refused: seven names over one
    // deflate stream of a gigabyte make a 1 MB archive write seven. The
    // extra field of a local header is not known yet; the data's end is
    // held to the same limit when the entry is unpacked.
    bool checkDataRanges(std::uint64_t centralDirectoryOffset)
    {
        // Entry numbers sorted by local header offset. locations_ itself keeps its order, because
        // it is looked up by entry number.
        std::vector<std::size_t> order(locations_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return locations_[a].localHeaderOffset < locations_[b].localHeaderOffset;
        });
        for (std::size_t k = 0; k < order.size(); ++k) {
            auto& here = locations_[order[k]];
            const std::uint64_t limit =
                k + 1 < order.size() ? locations_[order[k + 1]].localHeaderOffset : centralDirectoryOffset;
            // The smallest room the local part can take, before any extra field: 30 bytes of
            // header plus the name.
            const std::uint64_t fixed = localHeaderSize + here.nameLength;
            const std::uint64_t data = here.sizesKnown ? here.compressedSize : 0;
            // For a header at 0 with a 5-byte name and the next header at 100, 65 bytes are left:
            // a compressed size of 65 passes and 66 is refused. Two entries with the same offset
            // leave no room at all, so the first of them fails. The tests run in this order to
            // keep the subtractions from wrapping.
            if (here.localHeaderOffset > limit || limit - here.localHeaderOffset < fixed ||
                limit - here.localHeaderOffset - fixed < data) {
                fail(Kind::archiveDamaged,
                     k + 1 < order.size()
                         ? "entries " + std::to_string(order[k]) + " and " + std::to_string(order[k + 1]) +
                               " overlap: their data share bytes of the archive"
                         : "entry " + std::to_string(order[k]) + " overlaps the central directory");
                return false;
            }
            // copyDirect holds the real end of the data to this, once the local header has told
            // the length of its extra field.
            here.dataLimit = limit;
        }
        return true;
    }

    // Fills entry from libzip's view of one entry, or records why it is refused. It only reads the
    // directory's information; no data is unpacked.
    bool describe(zip_uint64_t index, PlannedEntry& entry)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(main_.archive, index, 0, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0 ||
            st.name == nullptr) {
            fail(Kind::archiveDamaged, "cannot read entry " + std::to_string(index));
            return false;
        }
        entry.index = index;
        entry.name = st.name;
        // Checks the name after libzip's decoding, which is the form used to create the file.
        auto check = zip::checkEntryName(entry.name);
        if (!check.path) {
            fail(Kind::unsafeName, "\"" + entry.name + "\": " + check.rejection.reason);
            return false;
        }
        entry.path = std::move(*check.path);
        // The entry's own name counts as a component too, so with a maxDepth of 2, "a/b" passes
        // and "a/b/c" is refused.
        if (entry.path.components.size() > limits_.maxDepth) {
            fail(Kind::unsafeName, "\"" + entry.name.substr(0, 200) + "…\" lies more than " +
                                       std::to_string(limits_.maxDepth) + " folders deep");
            return false;
        }

        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE) {
            fail(Kind::encryptedEntry, "\"" + entry.name + "\" is encrypted");
            return false;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(main_.archive, index, 0, &opsys, &attributes) != 0) {
            fail(Kind::archiveDamaged, "cannot read the attributes of \"" + entry.name + "\"");
            return false;
        }
        // For archives made on Unix or OS X, the upper 16 bits hold the file's mode: 0x81A40000
        // gives 0100644, a regular file. All zeros means that no mode was stored, and the defaults
        // apply.
        const bool unixMode = (opsys == ZIP_OPSYS_UNIX || opsys == ZIP_OPSYS_OS_X) && (attributes >> 16) != 0;
        const auto stored = static_cast<mode_t>(attributes >> 16);
        const mode_t format = stored & S_IFMT;

        // A trailing slash makes a folder whatever the mode says. Folders return early, so they
        // need no size, method or time.
        if (entry.path.isDirectory || (unixMode && format == S_IFDIR)) {
            entry.type = EntryType::directory;
            entry.mode = directoryMode(unixMode, stored);
            return true;
        }
        // The entry's data is the link's target. A format of 0, with just permission bits stored,
        // counts as a regular file further down; devices, FIFOs and sockets are refused.
        if (unixMode && format == S_IFLNK) {
            entry.type = EntryType::link;
        } else if (unixMode && format != 0 && format != S_IFREG) {
            fail(Kind::unsupportedEntry, "\"" + entry.name + "\" is neither a file, a folder nor a link");
            return false;
        } else {
            entry.type = EntryType::file;
            entry.mode = fileMode(unixMode, stored);
        }
        // Every later limit rests on the declared size, so an entry without one cannot be planned.
        if ((st.valid & ZIP_STAT_SIZE) == 0) {
            fail(Kind::archiveDamaged, "\"" + entry.name + "\" has no size");
            return false;
        }
        entry.size = st.size;
        // Asked while planning, so that an archive with a method this libzip cannot unpack fails
        // before anything is written.
        if ((st.valid & ZIP_STAT_COMP_METHOD) != 0 && !zip_compression_method_supported(st.comp_method, 0)) {
            fail(Kind::unsupportedEntry, "\"" + entry.name + "\" uses an unsupported compression method (" +
                                             std::to_string(st.comp_method) + ")");
            return false;
        }
        // Refuses by the declared size; readLinkTarget counts the bytes that really arrive as
        // well.
        if (entry.type == EntryType::link && entry.size > limits_.maxLinkTargetBytes) {
            fail(Kind::unsafeLink, "\"" + entry.name + "\": link target too long");
            return false;
        }
        if ((st.valid & ZIP_STAT_MTIME) != 0) {
            entry.mtime = st.mtime;
            entry.hasTime = true;
        }
        return true;
    }

    // Sorts entries into folders, files and links; refuses duplicates and
    // entries that would sit below a file or a link.
    bool arrange(std::vector<PlannedEntry> entries)
    {
        struct Known {
            EntryType type;
            mode_t mode;
            bool explicitEntry;
        };
        // Maps each joined path to what will stand there. Paths are compared after checkEntryName
        // has reduced them, so "a/b" and "./a//b" count as the same.
        std::unordered_map<std::string, Known> known;
        known.reserve(entries.size() * 2);
        for (const auto& entry : entries) {
            auto [it, inserted] = known.try_emplace(entry.path.joined(), Known{entry.type, entry.mode, true});
            if (!inserted) {
                // A folder may be listed repeatedly, and its first mode stays in force. A file or
                // link may share its path with nothing else.
                if (it->second.type == EntryType::directory && entry.type == EntryType::directory) {
                    continue;
                }
                fail(Kind::unsafeName, "\"" + entry.name + "\" appears more than once");
                return false;
            }
        }
        // A second pass, because a folder's own entry may come after the files inside it; by now
        // all listed paths are known, whatever their order.
        for (const auto& entry : entries) {
            std::string prefix;
            // Visits the parents only: for a/b/c the prefixes are "a" and "a/b". Missing ones are
            // added as folders with mode 0755.
            for (std::size_t i = 0; i + 1 < entry.path.components.size(); ++i) {
                if (i > 0) {
                    prefix.push_back('/');
                }
                prefix += entry.path.components[i];
                auto [it, inserted] = known.try_emplace(prefix, Known{EntryType::directory, 0755, false});
                if (!inserted && it->second.type != EntryType::directory) {
                    fail(Kind::unsafeName, "\"" + entry.name + "\" lies below a file or link of the same name");
                    return false;
                }
            }
        }
        for (auto& [path, info] : known) {
            if (info.type == EntryType::directory) {
                folders_.push_back({path, info.mode});
            }
        }
        // A path sorts before the longer ones that begin with it, so "a" comes before "a/b" and
        // createFolders finds each parent already made.
        std::sort(folders_.begin(), folders_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::set<std::string> topLevel;
        for (auto& entry : entries) {
            // The first components are all that can newly appear directly in the destination; they
            // serve for the check that it is free and for the clean-up.
            topLevel.insert(entry.path.components.front());
            if (entry.type == EntryType::file) {
                files_.push_back(std::move(entry));
            } else if (entry.type == EntryType::link) {
                links_.push_back(std::move(entry));
            }
        }
        topLevel_.assign(topLevel.begin(), topLevel.end());
        // Big entries first, largest first; the rest in archive order.
        std::stable_partition(files_.begin(), files_.end(), [](const PlannedEntry& e) { return e.size >= bigEntryBytes; });
        // After the partition, the first small entry marks where the big ones end. Sizes of 0.5,
        // 3, 0.2 and 8 MiB end up as 8, 3, 0.5, 0.2, with bigEnd at the third.
        const auto bigEnd = std::find_if(files_.begin(), files_.end(), [](const PlannedEntry& e) { return e.size < bigEntryBytes; });
        std::stable_sort(files_.begin(), bigEnd, [](const PlannedEntry& a, const PlannedEntry& b) { return a.size > b.size; });
        planRuns(static_cast<std::size_t>(bigEnd - files_.begin()));
        return true;
    }

    // Orders files_ in the runs the workers take: each of the first big
    // entries alone, then the rest as runFiles says.
    void planRuns(std::size_t bigCount)
    {
        runs_.clear();
        std::vector<PlannedEntry> ordered;
        ordered.reserve(files_.size());
        for (std::size_t index = 0; index < bigCount; ++index) {
            // Runs are index ranges into ordered, which takes the place of files_ at the end, so
            // both must grow in step.
            runs_.emplace_back(ordered.size(), ordered.size() + 1);
            ordered.push_back(std::move(files_[index]));
        }
        // The small entries by folder, folders in the order they first come.
        std::unordered_map<std::string, std::size_t> folderOf;
        std::vector<std::vector<std::size_t>> folders;
        for (std::size_t index = bigCount; index < files_.size(); ++index) {
            const auto& parts = files_[index].path.components;
            // The number for a new folder is the current size of folders, and the emplace_back
            // below then creates the list with that very index.
            const auto [it, added] = folderOf.try_emplace(joinFirst(parts, parts.size() - 1), folders.size());
            if (added) {
                folders.emplace_back();
            }
            folders[it->second].push_back(index);
        }
        // A run from each folder that has entries left, in turn.
        std::vector<std::size_t> left(folders.size());
        std::iota(left.begin(), left.end(), std::size_t{0});
        // Each round takes up to 32 entries per folder. With 40 files in a and 10 in b, the runs
        // are [0, 32) from a, [32, 42) from b and, in the next round, [42, 50) from a.
        for (std::size_t start = 0; !left.empty(); start += runFiles) {
            std::size_t kept = 0;
            for (const std::size_t folder : left) {
                const auto& members = folders[folder];
                const std::size_t end = std::min(start + runFiles, members.size());
                runs_.emplace_back(ordered.size(), ordered.size() + (end - start));
                for (std::size_t member = start; member < end; ++member) {
                    ordered.push_back(std::move(files_[members[member]]));
                }
                if (end < members.size()) {
                    // Compacts the list in place: kept never gets ahead of the folder being read,
                    // so no unread value is overwritten.
                    left[kept++] = folder;
                }
            }
            left.resize(kept);
        }
        // Entries were moved out of the old vector one by one, so it must be replaced as a whole
        // before anyone uses files_ again.
        files_ = std::move(ordered);
    }

    // Nothing existing is merged into or replaced. The clean-up relies on this too, as it deletes
    // these names with all they contain.
    bool checkDestinationIsFree()
    {
        for (const auto& name : topLevel_) {
            struct stat st {};
            // Links are not followed, so even a dangling link counts as taken. An error other than
            // "no such file" also refuses, because it does not show that the name is free.
            if (::fstatat(destinationFd_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
                fail(Kind::destinationUnusable, "the destination already holds \"" + name + "\"");
                return false;
            }
        }
        return true;
    }

    bool createFolders()
    {
        for (const auto& [joined, mode] : folders_) {
            if (stopNow()) {
                return false;
            }
            // Cuts the joined path into components again; these came out of checkEntryName once
            // already, so it is not expected to refuse them.
            const auto components = zip::checkEntryName(joined).path;
            if (!components) {
                fail(Kind::unsafeName, "\"" + joined + "\": bad folder name");
                return false;
            }
            const auto& parts = components->components;
            FileDescriptor parent(openFolderChain(destinationFd_.get(), parts, parts.size() - 1));
            if (!parent.valid()) {
                fail(Kind::writeFailed, "cannot open the folder of \"" + joined + "\": " + std::strerror(errno));
                return false;
            }
            // An existing name here is an error, even for a folder: repeated entries were merged
            // in arrange. It can happen when two names of the archive are the same to the file
            // system, for instance where it ignores case.
            if (::mkdirat(parent.get(), parts.back().c_str(), 0700) != 0) {
                const int saved = errno;
                fail(saved == EEXIST ? Kind::unsafeName : writeFailure(saved),
                     "cannot create the folder \"" + joined + "\": " + std::strerror(saved));
                return false;
            }
            // Reopened for reading because fchmod does not work on an O_PATH descriptor. It sets
            // the exact mode, which mkdirat would have cut down by the umask.
            FileDescriptor folder(::openat(parent.get(), parts.back().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!folder.valid() || ::fchmod(folder.get(), mode) != 0) {
                fail(Kind::writeFailed, "cannot set up the folder \"" + joined + "\": " + std::strerror(errno));
                return false;
            }
            ++summary_.directories;
        }
        return true;
    }

    // Starts the workers, reports progress in the meantime, and returns once all of them have
    // ended.
    bool extractFiles()
    {
        if (files_.empty()) {
            return true;
        }
        std::uint64_t total = 0;
        std::uint64_t largest = 0;
        for (const auto& file : files_) {
            total += file.size;
            largest = std::max(largest, file.size);
        }
        unsigned workers = limits_.workers;
        if (workers == 0) {
            workers = usableCores();
            // With 10 MiB to unpack this gives 10 / 4 + 1 = 3 workers, or fewer when fewer cores
            // are usable.
            workers = static_cast<unsigned>(std::min<std::uint64_t>(workers, total / bytesPerWorker + 1));
        }
        // Each worker's copy buffer: no bigger than the largest file needs.
        bufferSize_ = static_cast<std::size_t>(std::clamp<std::uint64_t>(largest, 4096, copyBufferSize));
        // More workers than runs would find nothing to do, so their number is capped there and at
        // 256, also when the limits ask for more.
        workers = std::max(1U, std::min<unsigned>(workers, static_cast<unsigned>(std::min<std::size_t>(runs_.size(), 256))));
        std::vector<std::jthread> threads;
        threads.reserve(workers);
        try {
            for (unsigned i = 0; i < workers; ++i) {
                threads.emplace_back([this] { work(); });
            }
        } catch (const std::exception& e) {
            // Threads that did start see the failure at their next check and are joined below as
            // usual.
            fail(Kind::writeFailed, std::string("cannot start extraction workers: ") + e.what());
        }
        if (progress_) {
            // Takes the number of threads really started, not the number planned; otherwise it
            // would wait for ends that never come.
            reportWhileWorking(threads.size());
        }
        // Must come before the return: the workers use this object's members, and their last
        // errors have to be recorded before failed_ is read.
        threads.clear();  // joins
        return !failed_.load();
    }

    // On the calling thread, while the workers unpack: the bytes written so
    // far, every progress interval, until every worker has ended.
    void reportWhileWorking(std::size_t workers)
    {
        std::uint64_t total = 0;
        for (const auto& file : files_) {
            total += file.size;
        }
        std::unique_lock lock(workersMutex_);
        // False means that the interval passed with workers still running, which is when a report
        // is due. An archive that unpacks within one interval gets no report.
        while (!workersDone_.wait_for(lock, zipProgressInterval, [&] { return workersEnded_ >= workers; })) {
            // The callback runs without the lock, so that a slow one does not hold up workers that
            // are ending.
            lock.unlock();
            progress_(std::min(bytesWritten_.load(), total), total);
            lock.lock();
        }
    }

    // Body of one worker thread: takes runs until none are left, something fails or a stop is
    // asked for.
    void work()
    {
        // Counts the worker as ended on every way out. It is declared outside the try block, so
        // its destructor runs after a caught exception has been recorded.
        struct Ended {
            Extraction& extraction;
            ~Ended()
            {
                const std::lock_guard lock(extraction.workersMutex_);
                ++extraction.workersEnded_;
                extraction.workersDone_.notify_all();
            }
        } ended{*this};
        try {
            // Opened only for an entry the worker cannot read itself.
            ZipHandle handle;
            // Left uninitialised: only what a read fills is ever written out.
            const std::unique_ptr<char[]> storage(new char[bufferSize_]);
            const std::span<char> buffer(storage.get(), bufferSize_);
            std::unordered_map<std::string, FileDescriptor> folders;
            std::uint64_t written = 0;
            std::uint64_t count = 0;
            for (bool going = true; going && !stopNow();) {
                // The atomic step gives each run to exactly one worker. Each worker may overshoot
                // the end once, which the comparison below catches.
                const std::size_t run = nextRun_.fetch_add(1);
                if (run >= runs_.size()) {
                    break;
                }
                for (std::size_t next = runs_[run].first; next < runs_[run].second; ++next) {
                    // Checked before every file, so a failure elsewhere does not have to wait for
                    // the rest of a run.
                    if (stopNow() || !extractFile(handle, files_[next], buffer, folders, written)) {
                        going = false;
                        break;
                    }
                    ++count;
                }
            }
            // Totals are kept locally and added once, so the workers do not compete for this lock
            // with every file.
            std::lock_guard lock(summaryMutex_);
            summary_.files += count;
            summary_.bytes += written;
        } catch (const std::exception& e) {
            // An exception leaving a thread's function would end the whole process, so it becomes
            // an ordinary failure here.
            fail(Kind::writeFailed, std::string("extraction stopped: ") + e.what());
        }
    }

    // Returns a descriptor of the entry's folder that the cache owns; the caller must not close
    // it, and it is good only until the next call. Each worker has its own cache, so no lock is
    // needed.
    int folderFor(const PlannedEntry& entry, std::unordered_map<std::string, FileDescriptor>& cache)
    {
        const auto& parts = entry.path.components;
        std::string key = joinFirst(parts, parts.size() - 1);
        if (auto it = cache.find(key); it != cache.end()) {
            return it->second.get();
        }
        FileDescriptor fd(openFolderChain(destinationFd_.get(), parts, parts.size() - 1));
        if (!fd.valid()) {
            return -1;
        }
        // Bounds the open descriptors to 32 per worker by closing all of them at once. This
        // happens before the new one goes in, so the returned descriptor stays open.
        if (cache.size() >= directoryCacheLimit) {
            cache.clear();
        }
        return cache.emplace(std::move(key), std::move(fd)).first->second.get();
    }

    // Creates one file, fills it, then sets mode and time and closes it. written grows only when
    // all of that has worked; a file left incomplete by a failure goes in run's clean-up.
    bool extractFile(ZipHandle& handle, const PlannedEntry& entry, std::span<char> buffer,
                     std::unordered_map<std::string, FileDescriptor>& folders, std::uint64_t& written)
    {
        const int parent = folderFor(entry, folders);
        if (parent < 0) {
            fail(Kind::writeFailed, "cannot open the folder of \"" + entry.name + "\": " + std::strerror(errno));
            return false;
        }
        // O_EXCL refuses anything already under that name, links included. The file stays private
        // with mode 0600 until its contents are complete.
        FileDescriptor out(::openat(parent, entry.path.components.back().c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out.valid()) {
            const int saved = errno;
            fail(saved == EEXIST ? Kind::unsafeName : writeFailure(saved),
                 "cannot create \"" + entry.name + "\": " + std::strerror(saved));
            return false;
        }
        std::uint64_t total = 0;
        const EntryLocation* location = entry.index < locations_.size() ? &locations_[entry.index] : nullptr;
        // The direct way is taken only if both readers agree on the unpacked size; otherwise
        // libzip, whose size was planned with, does the unpacking.
        const bool direct = location != nullptr && location->readable && location->uncompressedSize == entry.size;
        if (direct ? !copyDirect(entry, *location, out.get(), buffer, total)
                   : !copyThroughLibzip(handle, entry, out.get(), buffer, total)) {
            return false;
        }
        // Only too little data can show up here, as writePiece has already refused too much.
        if (total != entry.size) {
            fail(Kind::archiveDamaged, "\"" + entry.name + "\" is shorter than its declared size");
            return false;
        }
        if (::fchmod(out.get(), entry.mode) != 0) {
            fail(Kind::writeFailed, "cannot set the mode of \"" + entry.name + "\": " + std::strerror(errno));
            return false;
        }
        if (entry.hasTime) {
            // Leaves the access time alone and sets the modification time in whole seconds. The
            // result is ignored, so a file system that refuses times does not fail the extraction.
            // It comes after the last write, which would change the time again.
            const struct timespec times[2] = {{0, UTIME_OMIT}, {entry.mtime, 0}};
            (void)::futimens(out.get(), times);
        }
        // Closed by hand because some file systems report a failed write only at this point, and
        // the destructor would drop that error.
        if (::close(out.release()) != 0) {
            const int saved = errno;
            fail(writeFailure(saved), "cannot write \"" + entry.name + "\": " + std::strerror(saved));
            return false;
        }
        written += total;
        return true;
    }

    // Writes what a piece of the entry's data holds, held to the entry's declared size.
    bool writePiece(const PlannedEntry& entry, int out, const char* data, std::size_t length, std::uint64_t& total)
    {
        // Counted before writing, so the piece that would pass the declared size is refused as a
        // whole and never reaches the disk.
        total += length;
        if (total > entry.size) {
            fail(Kind::tooLarge, "\"" + entry.name + "\" unpacks to more than its declared size");
            return false;
        }
        if (!writeFully(out, data, length)) {
            const int saved = errno;
            fail(writeFailure(saved), "cannot write \"" + entry.name + "\": " + std::strerror(saved));
            return false;
        }
        // For progress only, and counts unfinished files too. Relaxed order is enough, since no
        // other data depends on the value.
        bytesWritten_.fetch_add(static_cast<std::uint64_t>(length), std::memory_order_relaxed);
        return true;
    }

    // An entry's data read straight from the archive: its local header says
    // where the data starts; stored data is copied, deflated data inflated,
    // and the CRC-32 of what was written checked against the directory's.
    bool copyDirect(const PlannedEntry& entry, const EntryLocation& where, int out, std::span<char> buffer,
                    std::uint64_t& total)
    {
        const int fd = archiveFd_.get();
        unsigned char header[localHeaderSize];
        // Returns 64 bits so that the upper half of the signature can be shifted by 16 without
        // overflowing an int.
        const auto le16 = [](const unsigned char* p) { return static_cast<std::uint64_t>(p[0] | (p[1] << 8)); };
        // The offset comes from the archive, so it is checked for room for a whole header before
        // the read.
        if (where.localHeaderOffset > archiveSize_ || localHeaderSize > archiveSize_ - where.localHeaderOffset ||
            !readFully(fd, where.localHeaderOffset, header, sizeof header) ||
            (le16(header) | (le16(header + 2) << 16)) != localHeaderSignature) {
            fail(Kind::archiveDamaged, "cannot read \"" + entry.name + "\": its local header is missing or damaged");
            return false;
        }
        // The lengths come from the local header, whose extra field may differ from the one in the
        // central directory. A header at 100 with a 5-byte name and 20 bytes of extra field puts
        // the data at 100 + 30 + 5 + 20 = 155.
        const std::uint64_t dataStart =
            where.localHeaderOffset + localHeaderSize + le16(header + 26) + le16(header + 28);
        if (dataStart > archiveSize_ || where.compressedSize > archiveSize_ - dataStart) {
            fail(Kind::archiveDamaged, "cannot read \"" + entry.name + "\": its data runs past the end of the archive");
            return false;
        }
        // The check that planning had to leave open: a long local extra field can push the data
        // into the next entry although the sizes seemed to fit.
        if (dataStart > where.dataLimit || where.compressedSize > where.dataLimit - dataStart) {
            fail(Kind::archiveDamaged, "cannot read \"" + entry.name + "\": its data overlap the next entry's");
            return false;
        }
        uLong crc = ::crc32(0L, Z_NULL, 0);
        // Both methods send their output through here, so checksum and size limit cover the same
        // bytes in the same order.
        const auto emit = [&](const char* data, std::size_t length) {
            crc = ::crc32_z(crc, reinterpret_cast<const Bytef*>(data), length);
            return writePiece(entry, out, data, length, total);
        };
        std::uint64_t position = dataStart;
        std::uint64_t remaining = where.compressedSize;
        if (where.method == methodStored) {
            while (remaining > 0) {
                if (stopNow()) {
                    return false;
                }
                // Reads at most one buffer at a time, which bounds the memory and lets a stop
                // request take effect between pieces.
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, buffer.size()));
                if (!readFully(fd, position, buffer.data(), n)) {
                    fail(Kind::archiveUnreadable, "cannot unpack \"" + entry.name + "\": " + std::strerror(errno));
                    return false;
                }
                position += n;
                remaining -= n;
                if (!emit(buffer.data(), n)) {
                    return false;
                }
            }
        } else if (!inflateDirect(entry, position, remaining, buffer, emit)) {
            return false;
        }
        // A short entry is reported as such by the caller.
        if (total == entry.size && crc != where.crc32) {
            fail(Kind::checksumMismatch, "cannot unpack \"" + entry.name + "\": CRC error");
            return false;
        }
        return true;
    }

    // Inflates raw deflate data of remaining bytes from position, one buffer at a time, and hands
    // each piece to emit. True means that the stream reached its own end marker; size and CRC are
    // left to the callers.
    template <typename Emit>
    bool inflateDirect(const PlannedEntry& entry, std::uint64_t position, std::uint64_t remaining,
                       std::span<char> buffer, Emit& emit)
    {
        struct Stream {
            z_stream z{};
            // Set after inflateInit2 has succeeded, so that inflateEnd runs on every way out but
            // not on a stream that never started.
            bool open = false;
            ~Stream()
            {
                if (open) {
                    inflateEnd(&z);
                }
            }
        } stream;
        // The negative window size tells zlib to expect bare deflate data, as ZIP stores it,
        // without the zlib header and checksum.
        if (inflateInit2(&stream.z, -MAX_WBITS) != Z_OK) {
            fail(Kind::writeFailed, "cannot unpack \"" + entry.name + "\": the inflater could not start");
            return false;
        }
        stream.open = true;
        // No bigger than the entry's compressed data, but at least one byte, so that the buffer is
        // not empty for a compressed size of 0.
        std::vector<unsigned char> input(
            static_cast<std::size_t>(std::clamp<std::uint64_t>(remaining, 1, compressedReadSize)));
        const auto damaged = [&](std::string_view what) {
            fail(Kind::archiveDamaged, "cannot unpack \"" + entry.name + "\": " + std::string(what));
            return false;
        };
        for (;;) {
            if (stopNow()) {
                return false;
            }
            // Refills only when everything has been consumed, because the read overwrites the
            // buffer from its start.
            if (stream.z.avail_in == 0 && remaining > 0) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, input.size()));
                if (!readFully(archiveFd_.get(), position, input.data(), n)) {
                    fail(Kind::archiveUnreadable, "cannot unpack \"" + entry.name + "\": " + std::strerror(errno));
                    return false;
                }
                position += n;
                remaining -= n;
                stream.z.next_in = input.data();
                stream.z.avail_in = static_cast<uInt>(n);
            }
            // The whole buffer is free again on each turn, as emit has written out the previous
            // piece.
            stream.z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.z.avail_out = static_cast<uInt>(std::min<std::size_t>(buffer.size(), UINT32_MAX));
            const int status = inflate(&stream.z, Z_NO_FLUSH);
            const std::size_t produced = buffer.size() - stream.z.avail_out;
            // Comes before the status is looked at: the call that ends the stream can also deliver
            // its last bytes.
            if (produced > 0 && !emit(buffer.data(), produced)) {
                return false;
            }
            if (status == Z_STREAM_END) {
                return true;
            }
            // No progress, no input and nothing left to read: without this check a truncated
            // stream would keep the loop going forever. With input still to come, the same status
            // just leads to a refill.
            if (status == Z_BUF_ERROR && stream.z.avail_in == 0 && remaining == 0) {
                return damaged("the compressed data ends early");
            }
            if (status != Z_OK && status != Z_BUF_ERROR) {
                return damaged("Compressed data invalid");
            }
        }
    }

    // An entry through libzip (other compression methods, or fields the
    // directory reader did not make out), on the worker's own handle.
    bool copyThroughLibzip(ZipHandle& handle, const PlannedEntry& entry, int out, std::span<char> buffer,
                           std::uint64_t& total)
    {
        // Opened at the worker's first such entry and kept for the later ones. Workers do not
        // share a handle, since libzip does not allow one to be used by several threads at once.
        if (handle.archive == nullptr) {
            Kind kind = Kind::archiveDamaged;
            std::string message;
            if (!openHandle(handle, archiveFd_.get(), archiveSize_, kind, message)) {
                fail(kind, message);
                return false;
            }
        }
        ZipFile in;
        in.file = zip_fopen_index(handle.archive, entry.index, 0);
        if (in.file == nullptr) {
            fail(Kind::archiveDamaged, "cannot read \"" + entry.name + "\": " + zip_strerror(handle.archive));
            return false;
        }
        for (;;) {
            if (stopNow()) {
                return false;
            }
            const zip_int64_t n = zip_fread(in.file, buffer.data(), buffer.size());
            if (n < 0) {
                zip_error_t* error = zip_file_get_error(in.file);
                const int code = zip_error_code_zip(error);
                // libzip checks the CRC itself when it reaches the end of the entry, so a mismatch
                // arrives as a read error and is sorted out here.
                const Kind kind = code == ZIP_ER_CRC    ? Kind::checksumMismatch
                                  : code == ZIP_ER_READ ? Kind::archiveUnreadable
                                                        : Kind::archiveDamaged;
                fail(kind, "cannot unpack \"" + entry.name + "\": " + zip_error_strerror(error));
                return false;
            }
            if (n == 0) {
                return true;
            }
            if (!writePiece(entry, out, buffer.data(), static_cast<std::size_t>(n), total)) {
                return false;
            }
        }
    }

    // Uses main_, which is free for this: links are read on the calling thread after the workers
    // have been joined.
    bool readLinkTarget(const PlannedEntry& entry, std::string& target)
    {
        ZipFile in;
        in.file = zip_fopen_index(main_.archive, entry.index, 0);
        if (in.file == nullptr) {
            fail(Kind::archiveDamaged, "cannot read \"" + entry.name + "\": " + zip_strerror(main_.archive));
            return false;
        }
        target.clear();
        char chunk[512];
        for (;;) {
            const zip_int64_t n = zip_fread(in.file, chunk, sizeof chunk);
            if (n < 0) {
                zip_error_t* error = zip_file_get_error(in.file);
                fail(zip_error_code_zip(error) == ZIP_ER_CRC ? Kind::checksumMismatch : Kind::archiveDamaged,
                     "cannot unpack \"" + entry.name + "\": " + zip_error_strerror(error));
                return false;
            }
            if (n == 0) {
                break;
            }
            target.append(chunk, static_cast<std::size_t>(n));
            // Tested after every chunk, so data longer than declared can pass the limit by no more
            // than 512 bytes in memory.
            if (target.size() > limits_.maxLinkTargetBytes) {
                fail(Kind::unsafeLink, "\"" + entry.name + "\": link target too long");
                return false;
            }
        }
        if (auto rejection = zip::checkLinkTarget(target, limits_.maxLinkTargetBytes)) {
            fail(Kind::unsafeLink, "\"" + entry.name + "\": " + rejection->reason);
            return false;
        }
        return true;
    }

    // Works in three passes: read all targets, check all links, create all links. A link can lead
    // through another one, so each check needs the complete set of targets, and no link is created
    // until all have passed.
    bool createLinks()
    {
        if (links_.empty() || stopNow()) {
            // False if stopNow has just recorded a cancellation, true if there was simply nothing
            // to do.
            return !failed_.load();
        }
        std::unordered_map<std::string, std::string> targets;
        targets.reserve(links_.size());
        for (const auto& entry : links_) {
            std::string target;
            if (!readLinkTarget(entry, target)) {
                return false;
            }
            // The key has the same joined form that linkStaysInside passes to the lookup. arrange
            // has refused duplicates, so no target is lost here.
            targets.emplace(entry.path.joined(), std::move(target));
        }
        const zip::LinkLookup lookup = [&targets](const std::string& path) -> const std::string* {
            const auto it = targets.find(path);
            // The pointer leads into targets, which no longer changes once the first pass is over.
            return it == targets.end() ? nullptr : &it->second;
        };
        for (const auto& entry : links_) {
            if (stopNow()) {
                return false;
            }
            const std::string& target = targets.at(entry.path.joined());
            if (!zip::linkStaysInside(entry.path.components, target, lookup)) {
                fail(Kind::unsafeLink, "\"" + entry.name + "\" links outside the destination (\"" + target + "\")");
                return false;
            }
        }
        for (const auto& entry : links_) {
            const auto& parts = entry.path.components;
            FileDescriptor parent(openFolderChain(destinationFd_.get(), parts, parts.size() - 1));
            if (!parent.valid()) {
                fail(Kind::writeFailed, "cannot open the folder of \"" + entry.name + "\": " + std::strerror(errno));
                return false;
            }
            // The target is written as stored, not resolved; the check above has followed it
            // through the archive's other links.
            if (::symlinkat(targets.at(entry.path.joined()).c_str(), parent.get(), parts.back().c_str()) != 0) {
                const int saved = errno;
                fail(saved == EEXIST ? Kind::unsafeName : writeFailure(saved),
                     "cannot create the link \"" + entry.name + "\": " + std::strerror(saved));
                return false;
            }
            ++summary_.links;
        }
        return true;
    }

    // Deletes whole top-level trees, which is right only because checkDestinationIsFree found
    // these names unused. Call it once the workers have ended, or they could still be creating
    // files.
    void removeWhatWasWritten()
    {
        for (const auto& name : topLevel_) {
            std::error_code ec;
            // The error code form does not throw on file system errors, so one name that cannot be
            // removed does not keep the others from being tried.
            stdfs::remove_all(destination_ / name, ec);
        }
    }

    stdfs::path archivePath_;
    stdfs::path destination_;
    ZipLimits limits_;
    std::stop_token stop_;
    // A reference to the caller's callback, which must outlive this object. It may be empty, and
    // then no progress is reported.
    const ZipExtractProgress& progress_;

    FileDescriptor archiveFd_;
    std::uint64_t archiveSize_ = 0;
    FileDescriptor destinationFd_;
    // Declared after archiveFd_ and therefore destroyed before it, so the descriptor its source
    // reads from is still open.
    ZipHandle main_;
    // Filled by checkStoredNames and dataLimit by checkDataRanges; the workers read it without a
    // lock because it no longer changes then.
    std::vector<EntryLocation> locations_;  // by entry index

    // Joined path and final mode, sorted so that parents come first.
    std::vector<std::pair<std::string, mode_t>> folders_;
    std::vector<PlannedEntry> files_;
    std::vector<PlannedEntry> links_;
    std::vector<std::string> topLevel_;
    bool wroteSomething_ = false;

    std::size_t bufferSize_ = copyBufferSize;
    // The runs of files_ the workers take one at a time: [first, second).
    std::vector<std::pair<std::size_t, std::size_t>> runs_;
    // The next run to hand out; it may end up past the size of runs_.
    std::atomic<std::size_t> nextRun_{0};
    // Lets stopNow look for a failure without taking errorMutex_.
    std::atomic<bool> failed_{false};
    std::mutex errorMutex_;
    std::optional<ZipExtractError> error_;
    std::mutex summaryMutex_;
    // The workers add files and bytes under summaryMutex_; folders and links are counted on the
    // calling thread while no worker runs.
    ZipExtractSummary summary_;

    std::atomic<std::uint64_t> bytesWritten_{0};
    std::mutex workersMutex_;
    std::condition_variable workersDone_;
    // Guarded by workersMutex_, so the waiting thread cannot miss the last worker's notification.
    std::size_t workersEnded_ = 0;
};

}  // namespace

ZipExtractResult ZipExtractor::extract(const stdfs::path& archivePath, const stdfs::path& destination,
                                       const ZipLimits& limits, std::stop_token stop,
                                       const ZipExtractProgress& progress)
{
    // Lives outside the try block so that the handler can still reach it to record the error and
    // remove what was written.
    std::optional<Extraction> extraction;
    try {
        extraction.emplace(archivePath, destination, limits, std::move(stop), progress);
        return extraction->run();
    } catch (const std::exception& e) {
        ZipExtractResult result;
        // Empty if the constructor itself threw; nothing has been written then, and there is just
        // the error to report.
        if (extraction) {
            extraction->failFromException(e.what());
            result.error = extraction->takeError();
        } else {
            result.error = ZipExtractError{Kind::writeFailed, std::string("extraction stopped: ") + e.what()};
        }
        return result;
    }
}

}  // namespace quorvane
