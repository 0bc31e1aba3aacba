#include "QuorvaneCore/Formats/MachOFlagReader.hpp"

#include "QuorvaneCore/Infrastructure/MappedFile.hpp"

#include <system_error>

namespace quorvane::MachOFlagReader {

namespace {

constexpr std::uint32_t kPIE = 0x00200000;

bool fits(Buffer buffer, std::size_t offset, std::size_t length)
{
    return offset <= buffer.size() && length <= buffer.size() - offset;
}

std::uint64_t readBigEndian64(Buffer buffer, std::size_t offset)
{
    return (static_cast<std::uint64_t>(readSwappedUInt32(buffer, offset)) << 32) | readSwappedUInt32(buffer, offset + 4);
}

}  // namespace

std::uint32_t readUInt32(Buffer buffer, std::size_t offset)
{
    if (!fits(buffer, offset, 4)) {
        return 0;
    }
    return static_cast<std::uint32_t>(buffer[offset]) | (static_cast<std::uint32_t>(buffer[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(buffer[offset + 2]) << 16) | (static_cast<std::uint32_t>(buffer[offset + 3]) << 24);
}

std::uint32_t readSwappedUInt32(Buffer buffer, std::size_t offset)
{
    if (!fits(buffer, offset, 4)) {
        return 0;
    }
    return (static_cast<std::uint32_t>(buffer[offset]) << 24) | (static_cast<std::uint32_t>(buffer[offset + 1]) << 16) |
           (static_cast<std::uint32_t>(buffer[offset + 2]) << 8) | static_cast<std::uint32_t>(buffer[offset + 3]);
}

bool hasPIEFlag(Buffer buffer, WordReader reader)
{
    if (buffer.size() < 32) {
        return false;
    }
    return (reader(buffer, 24) & kPIE) != 0;
}

bool fatHasPIESlice(Buffer buffer)
{
    if (buffer.size() < 8) {
        return false;
    }
    const std::uint32_t magic = readSwappedUInt32(buffer, 0);
    const bool wide = magic == 0xCAFEBABF;
    const std::size_t entrySize = wide ? 32 : 20;
    const std::uint32_t count = readSwappedUInt32(buffer, 4);
    if (count < 1 || count > 31 || !fits(buffer, 8, static_cast<std::size_t>(count) * entrySize)) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 8 + static_cast<std::size_t>(i) * entrySize;
        const std::uint64_t offset = wide ? readBigEndian64(buffer, entry + 8) : readSwappedUInt32(buffer, entry + 8);
        if (offset > buffer.size() || buffer.size() - offset < 32) {
            continue;
        }
        const auto sliceOffset = static_cast<std::size_t>(offset);
        const std::uint32_t sliceMagic = readUInt32(buffer, sliceOffset);
        std::uint32_t flags = 0;
        if (sliceMagic == 0xCFFAEDFE) {
            flags = readSwappedUInt32(buffer, sliceOffset + 24);
        } else if (sliceMagic == 0xFEEDFACF) {
            flags = readUInt32(buffer, sliceOffset + 24);
        } else {
            continue;
        }
        if ((flags & kPIE) != 0) {
            return true;
        }
    }
    return false;
}

bool isPIEExecutable(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        return false;
    }
    const auto file = MappedFile::open(path);
    return file && isPIE(file->bytes());
}

bool isPIE(Buffer buffer)
{
    if (buffer.size() < 32) {
        return false;
    }
    const std::uint32_t word = readUInt32(buffer, 0);
    if (word == 0xFEEDFACF) {
        return hasPIEFlag(buffer, readUInt32);
    }
    if (word == 0xCFFAEDFE) {
        return hasPIEFlag(buffer, readSwappedUInt32);
    }
    if ((readSwappedUInt32(buffer, 0) & ~1u) == 0xCAFEBABE) {
        return fatHasPIESlice(buffer);
    }
    return false;
}

}  // namespace quorvane::MachOFlagReader
