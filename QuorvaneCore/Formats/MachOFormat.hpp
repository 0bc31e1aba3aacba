#pragma once
// The published Mach-O and fat-file layouts, read with a bound check on every
// field. This is the layer under the slice view (MachOSliceView.hpp), which
// BinaryInspector and the code-signature reader read a file through; nothing
// here allocates more than its result or trusts a count or an offset from the
// file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane::macho {

using Bytes = std::span<const std::uint8_t>;

// Load commands read somewhere in the core.
inline constexpr std::uint32_t lcSegment = 0x1;
inline constexpr std::uint32_t lcSymtab = 0x2;
inline constexpr std::uint32_t lcLoadDylib = 0xC;
inline constexpr std::uint32_t lcIdDylib = 0xD;
inline constexpr std::uint32_t lcSegment64 = 0x19;
inline constexpr std::uint32_t lcCodeSignature = 0x1D;
inline constexpr std::uint32_t lcLazyLoadDylib = 0x20;
inline constexpr std::uint32_t lcEncryptionInfo = 0x21;
inline constexpr std::uint32_t lcVersionMinMacOSX = 0x24;
inline constexpr std::uint32_t lcVersionMinIPhoneOS = 0x25;
inline constexpr std::uint32_t lcEncryptionInfo64 = 0x2C;
inline constexpr std::uint32_t lcVersionMinTvOS = 0x2F;
inline constexpr std::uint32_t lcVersionMinWatchOS = 0x30;
inline constexpr std::uint32_t lcBuildVersion = 0x32;
inline constexpr std::uint32_t lcLoadWeakDylib = 0x80000018;
inline constexpr std::uint32_t lcReexportDylib = 0x8000001F;
inline constexpr std::uint32_t lcLoadUpwardDylib = 0x80000023;

inline constexpr std::uint32_t mhPIE = 0x200000;

inline constexpr std::int32_t cpuTypeI386 = 7;
inline constexpr std::int32_t cpuTypeARM = 12;
inline constexpr std::int32_t cpuTypeX86_64 = 0x01000007;
inline constexpr std::int32_t cpuTypeARM64 = 0x0100000C;
inline constexpr std::int32_t cpuTypeARM64_32 = 0x0200000C;

// Whether [offset, offset + length) lies within total bytes, without wrapping.
constexpr bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t total)
{
    return offset <= total && length <= total - offset;
}

// a + b, saturated at the largest value instead of wrapping.
constexpr std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

std::uint16_t load16(const std::uint8_t* p, bool bigEndian);
std::uint32_t load32(const std::uint8_t* p, bool bigEndian);
std::uint64_t load64(const std::uint8_t* p, bool bigEndian);

// Field readers: nothing when the field does not lie in the bytes.
std::optional<std::uint32_t> read32(Bytes bytes, std::uint64_t offset, bool bigEndian);
std::optional<std::uint64_t> read64(Bytes bytes, std::uint64_t offset, bool bigEndian);

enum class FileKind { none, fat, fat64, thin32, thin64 };

struct Magic {
    FileKind kind = FileKind::none;
    bool bigEndian = false;  // byte order of the fields of the header that holds the magic
    bool isThin() const { return kind == FileKind::thin32 || kind == FileKind::thin64; }
    bool isFat() const { return kind == FileKind::fat || kind == FileKind::fat64; }
};

// Classifies the four bytes at offset (none when they do not lie in bytes).
Magic classify(Bytes bytes, std::uint64_t offset = 0);

// One thin Mach-O image: the whole of a thin file, or one fat slice.
struct Slice {
    std::uint64_t offset = 0;  // from the start of the file
    std::uint64_t size = 0;
    bool is64 = false;
    bool bigEndian = false;
    std::int32_t cpuType = 0;
    std::uint32_t cpuSubtype = 0;
    std::uint32_t fileType = 0;
    std::uint32_t commandCount = 0;
    std::uint32_t commandBytes = 0;  // sizeofcmds
    std::uint32_t flags = 0;

    std::uint64_t headerSize() const { return is64 ? 32 : 28; }
    std::uint64_t end() const { return offset + size; }
};

// The thin image at [offset, offset + size) of file: nothing when that range
// is not in the file, holds no thin magic, or is shorter than its header.
std::optional<Slice> readSlice(Bytes file, std::uint64_t offset, std::uint64_t size);

struct FatEntry {
    std::int32_t cpuType = 0;
    std::uint32_t cpuSubtype = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t align = 0;
};

std::uint64_t fatEntrySize(const Magic& magic);  // 20 or 32
std::uint32_t fatEntryCount(Bytes file, const Magic& magic);
// Entry i, or nothing when it does not lie wholly in the file.
std::optional<FatEntry> fatEntry(Bytes file, const Magic& magic, std::uint64_t index);

struct LoadCommand {
    std::uint32_t command = 0;
    std::uint64_t offset = 0;  // from the start of the file
    std::uint32_t size = 0;    // cmdsize; the whole command lies in the slice
};

// Walks at most ncmds load commands from the end of the header. The walk stops
// at a command whose 8-byte head leaves the area, whose cmdsize is below 8 or
// which would end past the area. The area is the slice, or, with
// boundByCommandBytes, the sizeofcmds bytes after the header (when those do
// not lie in the slice nothing is visited). visit returns false to stop.
template <typename Visit>
void forEachLoadCommand(Bytes file, const Slice& slice, bool boundByCommandBytes, Visit&& visit)
{
    if (slice.size < slice.headerSize()) {
        return;
    }
    std::uint64_t position = slice.offset + slice.headerSize();
    std::uint64_t end = slice.end();
    if (boundByCommandBytes) {
        if (slice.commandBytes > end - position) {
            return;
        }
        end = position + slice.commandBytes;
    }
    for (std::uint32_t i = 0; i < slice.commandCount; ++i) {
        if (!fits(position, 8, end)) {
            return;
        }
        const std::uint32_t command = load32(file.data() + position, slice.bigEndian);
        const std::uint32_t size = load32(file.data() + position + 4, slice.bigEndian);
        if (size < 8 || size > end - position) {
            return;
        }
        if (!visit(LoadCommand{command, position, size})) {
            return;
        }
        position += size;
    }
}

// value as "0x" and lower-case hex digits.
std::string hexText(std::uint64_t value);

// A fixed 16-byte name field (segname, sectname): the bytes up to the first
// NUL, at most 16.
std::string_view nameField(const std::uint8_t* p);

// Appends bytes as UTF-8, each ill-formed sequence replaced by U+FFFD.
void appendRepairedUTF8(std::string& out, const std::uint8_t* data, std::size_t length);
// One text of the binary (a library's name, an identifier) as a text of a
// build (text::buildText): valid, without directional formatting, capped.
std::string repairedUTF8(std::string_view bytes);

}  // namespace quorvane::macho
