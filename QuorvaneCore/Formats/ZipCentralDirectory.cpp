/*
 * Finds a ZIP archive's central directory and walks its entries straight from the stored bytes.
 * locateCentralDirectory searches the tail of the archive for the end record, lets a ZIP64 record
 * override its numbers, and returns a location checked against the file size. readCentralDirectory
 * takes that location and slides a bounded window over the directory, handing one decoded
 * CentralEntry at a time to the visitor. Both get bytes through the ReadAt callback and keep no
 * state between calls. The sizes and offset of an entry pass through readZip64Fields before the
 * visitor sees them.
 */
#include "QuorvaneCore/Formats/ZipCentralDirectory.hpp"

#include <algorithm>
#include <vector>

namespace quorvane::zip {

namespace {

constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t zip64EndSignature = 0x06064b50;
constexpr std::uint32_t zip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t centralSignature = 0x02014b50;
constexpr std::size_t endRecordSize = 22;
constexpr std::size_t zip64LocatorSize = 20;
constexpr std::size_t zip64EndSize = 56;
constexpr std::size_t centralHeaderSize = 46;
constexpr std::size_t maxCommentSize = 0xFFFF;

// ZIP numbers are little-endian and can sit at odd addresses, so they are put together byte by
// byte: the bytes 34 12 give 0x1234 on any host. The caller must have checked that the bytes are
// there.
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p)
{
    return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

constexpr std::uint16_t zip64ExtraTag = 0x0001;
constexpr std::uint32_t all32 = 0xFFFFFFFF;

// The ZIP64 extended information field holds, in this order, those of the
// uncompressed size, compressed size and local header offset whose 32-bit
// field is all ones.
void readZip64Fields(const unsigned char* extra, std::size_t length, CentralEntry& entry)
{
    // Pointers to the fields to replace, in the order the extra field stores them. If the
    // uncompressed size and the offset are all ones but the compressed size is not, wanted is 2
    // and the offset comes from bytes 8 to 15 of the data, not 16 to 23.
    std::uint64_t* fields[3] = {};
    std::size_t wanted = 0;
    if (entry.uncompressedSize == all32) {
        fields[wanted++] = &entry.uncompressedSize;
    }
    if (entry.compressedSize == all32) {
        fields[wanted++] = &entry.compressedSize;
    }
    if (entry.localHeaderOffset == all32) {
        fields[wanted++] = &entry.localHeaderOffset;
    }
    if (wanted == 0) {
        return;
    }
    std::size_t at = 0;
    while (at + 4 <= length) {
        const std::uint16_t tag = le16(extra + at);
        const std::size_t size = le16(extra + at + 2);
        // A block that claims more bytes than the extra field has left ends the search before
        // anything past the end is read.
        if (at + 4 + size > length) {
            break;
        }
        if (tag == zip64ExtraTag) {
            // Too short for what the 32-bit fields promised: nothing is half filled, and the entry
            // is marked below instead.
            if (size < wanted * 8) {
                break;
            }
            for (std::size_t i = 0; i < wanted; ++i) {
                *fields[i] = le64(extra + at + 4 + i * 8);
            }
            return;
        }
        at += 4 + size;
    }
    // Reached when no usable ZIP64 block turned up; the all-ones values stay in place, so a caller
    // must look at this flag before it trusts the sizes or the offset.
    entry.zip64FieldMissing = true;
}

}  // namespace

std::optional<CentralDirectoryLocation> locateCentralDirectory(const ReadAt& read, std::uint64_t fileSize)
{
    if (fileSize < endRecordSize) {
        return std::nullopt;
    }
    // The comment length has 16 bits, so the end record starts at most 22 + 65535 = 65557 bytes
    // before the end, and a longer tail need not be read.
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, endRecordSize + maxCommentSize);
    const std::uint64_t tailStart = fileSize - tailSize;
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    if (!read(tailStart, tail.data(), tail.size())) {
        return std::nullopt;
    }
    // The last end record whose comment reaches exactly to the end of the file
    // wins; failing that, the last one that fits at all.
    std::optional<std::size_t> found;
    std::optional<std::size_t> fitting;
    // Scans backwards. The test decrements pos, so the first position looked at is size - 22,
    // where a whole record just fits, and the last is 0; the fixed fields read below thus stay
    // inside tail.
    for (std::size_t pos = tail.size() - endRecordSize + 1; pos-- > 0;) {
        if (le32(&tail[pos]) != endSignature) {
            continue;
        }
        const std::size_t commentLength = le16(&tail[pos + 20]);
        if (pos + endRecordSize + commentLength == tail.size()) {
            found = pos;
            break;
        }
        // Going backwards, the first one kept is the last in the file. The scan goes on, since an
        // earlier record may still end exactly at the end of the file.
        if (!fitting && pos + endRecordSize + commentLength <= tail.size()) {
            fitting = pos;
        }
    }
    if (!found) {
        found = fitting;
    }
    if (!found) {
        return std::nullopt;
    }
    const unsigned char* end = &tail[*found];
    CentralDirectoryLocation where;
    where.entryCount = le16(end + 10);
    where.size = le32(end + 12);
    where.offset = le32(end + 16);

    const std::uint64_t endPosition = tailStart + *found;
    // The ZIP64 locator, when there is one, lies in the 20 bytes directly before the end record;
    // with fewer bytes there, none can exist.
    if (endPosition >= zip64LocatorSize) {
        unsigned char locator[zip64LocatorSize];
        if (read(endPosition - zip64LocatorSize, locator, sizeof locator) && le32(locator) == zip64LocatorSignature) {
            const std::uint64_t recordOffset = le64(locator + 8);
            unsigned char record[zip64EndSize];
            // The room is tested by subtraction, after the offset itself, because recordOffset +
            // 56 could wrap around for a huge stored offset.
            if (recordOffset <= fileSize && zip64EndSize <= fileSize - recordOffset &&
                read(recordOffset, record, sizeof record) && le32(record) == zip64EndSignature) {
                where.entryCount = le64(record + 32);
                where.size = le64(record + 40);
                where.offset = le64(record + 48);
            } else {
                // A locator that leads to no valid record refuses the archive rather than falling
                // back on the end record's own numbers, which may be mere all-ones markers.
                return std::nullopt;
            }
        }
    }
    // Comparing the offset first keeps the subtraction from wrapping, and offset + size is never
    // computed.
    if (where.offset > fileSize || where.size > fileSize - where.offset) {
        return std::nullopt;
    }
    return where;
}

std::string readCentralDirectory(const ReadAt& read, const CentralDirectoryLocation& where,
                                 const std::function<bool(const CentralEntry&)>& visit)
{
    // One entry is at most 46 + 3 * 65535 bytes, so a 1 MiB window always
    // holds a whole entry.
    constexpr std::size_t windowSize = 1 << 20;
    std::vector<unsigned char> window(static_cast<std::size_t>(std::min<std::uint64_t>(windowSize, where.size)));
    std::uint64_t windowStart = 0;  // relative to where.offset
    std::size_t windowLength = 0;

    // Returns a pointer to length bytes at position, or null when they pass the directory's end or
    // cannot be read. A refill overwrites the window, so pointers from earlier calls must not be
    // used after a new one.
    const auto ensure = [&](std::uint64_t position, std::size_t length) -> const unsigned char* {
        if (position > where.size || length > where.size - position) {
            return nullptr;
        }
        if (position >= windowStart && position - windowStart + length <= windowLength) {
            return &window[static_cast<std::size_t>(position - windowStart)];
        }
        // The new window begins at position itself, so what is asked for always lies at its front,
        // followed by as many later entries as fit.
        const std::size_t fill = static_cast<std::size_t>(std::min<std::uint64_t>(window.size(), where.size - position));
        if (fill < length || !read(where.offset + position, window.data(), fill)) {
            return nullptr;
        }
        windowStart = position;
        windowLength = fill;
        return window.data();
    };

    std::uint64_t position = 0;
    for (std::uint64_t index = 0; index < where.entryCount; ++index) {
        const unsigned char* header = ensure(position, centralHeaderSize);
        if (header == nullptr) {
            return "central directory ends early";
        }
        if (le32(header) != centralSignature) {
            return "central directory entry has a bad signature";
        }
        const std::size_t nameLength = le16(header + 28);
        const std::size_t extraLength = le16(header + 30);
        const std::size_t commentLength = le16(header + 32);
        const std::size_t total = centralHeaderSize + nameLength + extraLength + commentLength;
        // This call may move the window and so invalidate header; the lengths were taken out
        // before it, and the rest is read through whole.
        const unsigned char* whole = ensure(position, total);
        if (whole == nullptr) {
            return "central directory entry runs past the directory";
        }
        CentralEntry entry;
        entry.index = index;
        entry.versionMadeBy = le16(whole + 4);
        entry.flags = le16(whole + 8);
        entry.method = le16(whole + 10);
        entry.externalAttributes = le32(whole + 38);
        // A view into the window, not a copy: the next turn of the loop may overwrite the bytes.
        entry.rawName = std::string_view(reinterpret_cast<const char*>(whole + centralHeaderSize), nameLength);
        entry.crc32 = le32(whole + 16);
        entry.compressedSize = le32(whole + 20);
        entry.uncompressedSize = le32(whole + 24);
        entry.localHeaderOffset = le32(whole + 42);
        readZip64Fields(whole + centralHeaderSize + nameLength, extraLength, entry);
        if (!visit(entry)) {
            return {};
        }
        // The next header follows directly: an entry with a 5-byte name, no extra field and no
        // comment moves position on by 46 + 5 = 51.
        position += total;
    }
    return {};
}

}  // namespace quorvane::zip
