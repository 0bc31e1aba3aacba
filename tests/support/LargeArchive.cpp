/*
 * Builds the archive without compressing or holding the whole big resource: one MiB of zeros is
 * deflated once, and its compressed bytes are written again and again. writeLargeIPA works out the
 * sizes and checksums first, since a local header goes out before its data. It then writes header
 * and data entry by entry, noting each offset, and after them the central directory, which needs
 * those offsets, and the end record. Sizes and offsets are 32-bit fields here, which is why the
 * zeros must stay below 4 GiB.
 */
#include "tests/support/LargeArchive.hpp"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane::testing {

namespace {

constexpr std::uint64_t chunkBytes = 1 << 20;

// ZIP fields are little-endian, so the low byte goes first whatever the host's order: 0x0314
// becomes 14 03.
void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Raw deflate of one MiB of zeros that neither refers back before itself nor
// ends the stream, and the final empty block that does.
std::pair<std::string, std::string> zeroChunkAndEnd()
{
    z_stream stream{};
    // Window bits of -15 ask for raw deflate without zlib's header and checksum, the form a ZIP
    // entry holds.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    std::vector<unsigned char> zeros(chunkBytes, 0);
    std::vector<unsigned char> out(chunkBytes);
    const auto run = [&](int flush, bool withInput) {
        stream.next_in = withInput ? zeros.data() : nullptr;
        stream.avail_in = withInput ? static_cast<uInt>(zeros.size()) : 0;
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        const int status = deflate(&stream, flush);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw std::runtime_error("deflate failed");
        }
        return std::string(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    };
    // After a full flush the compressor starts afresh, so the second chunk's
    // bytes stand on their own and can be repeated.
    (void)run(Z_FULL_FLUSH, true);
    auto chunk = run(Z_FULL_FLUSH, true);
    // With no input left, finishing emits just the closing block, which has to follow the last
    // repeated chunk.
    auto end = run(Z_FINISH, false);
    deflateEnd(&stream);
    return {std::move(chunk), std::move(end)};
}

// What both headers of a file need. The offset of the local header is unknown until writing
// reaches the entry, so centralHeader must not run before it is set.
struct Entry {
    std::string name;
    std::uint32_t mode;
    std::uint16_t method;  // 0 stored, 8 deflated
    std::uint32_t crc;
    std::uint64_t compressedSize;
    std::uint64_t size;
    std::uint32_t offset = 0;
};

std::string localHeader(const Entry& e)
{
    std::string h;
    put32(h, 0x04034b50);
    put16(h, 20);
    // Flags of 0 promise that the checksum and sizes stand in this header and not in a descriptor
    // after the data.
    put16(h, 0);
    put16(h, e.method);
    put16(h, 0);
    put16(h, 0x21);  // 1980-01-01
    put32(h, e.crc);
    put32(h, static_cast<std::uint32_t>(e.compressedSize));
    put32(h, static_cast<std::uint32_t>(e.size));
    put16(h, static_cast<std::uint32_t>(e.name.size()));
    put16(h, 0);
    return h + e.name;
}

std::string centralHeader(const Entry& e)
{
    std::string h;
    put32(h, 0x02014b50);
    // The high byte 3 marks the entry as made on Unix, which tells a reader to look for a file
    // mode in the external attributes below.
    put16(h, (3 << 8) | 20);
    put16(h, 20);
    put16(h, 0);
    put16(h, e.method);
    put16(h, 0);
    put16(h, 0x21);
    put32(h, e.crc);
    put32(h, static_cast<std::uint32_t>(e.compressedSize));
    put32(h, static_cast<std::uint32_t>(e.size));
    put16(h, static_cast<std::uint32_t>(e.name.size()));
    put16(h, 0);
    put16(h, 0);
    put16(h, 0);
    put16(h, 0);
    // The Unix mode sits in the upper half, with the regular-file bit: 0755 gives 0100755, which
    // is 0x81ED, stored as 0x81ED0000.
    put32(h, (0100000u | e.mode) << 16);
    put32(h, e.offset);
    return h + e.name;
}

std::uint32_t crcOf(const std::string& data)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace

std::uint64_t writeLargeIPA(const std::filesystem::path& path, std::uint64_t zeroBytes, bool bomb)
{
    // Rounds up to whole chunks, with at least one: 0 and 1 both give 1, and 1048577 gives 2.
    const std::uint64_t chunks = std::max<std::uint64_t>(1, (zeroBytes + chunkBytes - 1) / chunkBytes);
    if (chunks * chunkBytes >= (std::uint64_t{1} << 32)) {
        throw std::runtime_error("writeLargeIPA: 4 GiB or more needs ZIP64");
    }
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>CFBundleIdentifier</key><string>com.example.large</string>"
        "<key>CFBundleExecutable</key><string>Large</string>"
        "<key>CFBundleName</key><string>Large</string></dict></plist>\n";
    const std::string executable = std::string("\xcf\xfa\xed\xfe", 4) + std::string(28, '\0') + "large_app\0";

    const auto [chunk, end] = zeroChunkAndEnd();
    const std::vector<unsigned char> zeros(chunkBytes, 0);
    const uLong chunkCRC = crc32(0, zeros.data(), static_cast<uInt>(zeros.size()));
    uLong zerosCRC = 0;
    for (std::uint64_t i = 0; i < chunks; ++i) {
        // Extends the checksum by one more MiB from the two checksums alone, so the zeros are not
        // read again.
        zerosCRC = crc32_combine(zerosCRC, chunkCRC, static_cast<z_off_t>(chunkBytes));
    }

    // Bytes that do not compress, from a fixed seed.
    std::string noise(bomb ? 0 : static_cast<std::size_t>(chunks * chunkBytes / 64), '\0');
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i < noise.size(); i += 8) {
        // A xorshift step. The state must never be 0, because it would then stay 0.
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        for (std::size_t b = 0; b < 8 && i + b < noise.size(); ++b) {
            noise[i + b] = static_cast<char>(state >> (8 * b));
        }
    }

    // The compressed size of zeros.bin counts one chunk per MiB plus the end block, and must equal
    // what the loop below writes.
    std::vector<Entry> entries{
        {"Payload/Large.app/Info.plist", 0644, 0, crcOf(plist), plist.size(), plist.size()},
        {"Payload/Large.app/Large", 0755, 0, crcOf(executable), executable.size(), executable.size()},
        {"Payload/Large.app/Resources/zeros.bin", 0644, 8, static_cast<std::uint32_t>(zerosCRC),
         chunk.size() * chunks + end.size(), chunks * chunkBytes},
    };
    if (!noise.empty()) {
        entries.push_back({"Payload/Large.app/Resources/noise.bin", 0644, 0, crcOf(noise), noise.size(), noise.size()});
    }

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::uint64_t offset = 0;
    const auto write = [&](const std::string& bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        offset += bytes.size();
    };
    for (auto& entry : entries) {
        entry.offset = static_cast<std::uint32_t>(offset);
        write(localHeader(entry));
        if (entry.method == 0) {
            write(entry.name.ends_with("Info.plist") ? plist : entry.name.ends_with("noise.bin") ? noise : executable);
        } else {
            for (std::uint64_t i = 0; i < chunks; ++i) {
                write(chunk);
            }
            write(end);
        }
    }
    const auto centralStart = offset;
    for (const auto& entry : entries) {
        write(centralHeader(entry));
    }
    std::string eocd;
    put32(eocd, 0x06054b50);
    put16(eocd, 0);
    put16(eocd, 0);
    put16(eocd, static_cast<std::uint32_t>(entries.size()));
    put16(eocd, static_cast<std::uint32_t>(entries.size()));
    put32(eocd, static_cast<std::uint32_t>(offset - centralStart));
    put32(eocd, static_cast<std::uint32_t>(centralStart));
    put16(eocd, 0);
    write(eocd);
    // Closing flushes what is still buffered, so the test after it also sees a late write error,
    // besides a failed open or write.
    out.close();
    if (!out) {
        throw std::runtime_error("writeLargeIPA: cannot write " + path.string());
    }
    return plist.size() + executable.size() + chunks * chunkBytes + noise.size();
}

}  // namespace quorvane::testing
