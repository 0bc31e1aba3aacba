/*
 * Decodes the fixed-layout parts of Mach-O and fat files in either byte order. The load functions
 * read through a bare pointer and check nothing; read32 and read64 check the range first.
 * readSlice and fatEntry check a whole header or entry once and then use the unchecked loads.
 * classify supplies the byte order and layout that the other readers need, so it comes first.
 */
#include "QuorvaneCore/Formats/MachOFormat.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <cstring>

namespace quorvane::macho {

std::uint16_t load16(const std::uint8_t* p, bool bigEndian)
{
    return bigEndian ? static_cast<std::uint16_t>((p[0] << 8) | p[1]) : static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t load32(const std::uint8_t* p, bool bigEndian)
{
    if (bigEndian) {
        return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
               (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
    }
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t load64(const std::uint8_t* p, bool bigEndian)
{
    // The half stored first is the high one in big-endian data and the low one in little-endian
    // data.
    const std::uint64_t first = load32(p, bigEndian);
    const std::uint64_t second = load32(p + 4, bigEndian);
    return bigEndian ? (first << 32) | second : (second << 32) | first;
}

std::optional<std::uint32_t> read32(Bytes bytes, std::uint64_t offset, bool bigEndian)
{
    if (!fits(offset, 4, bytes.size())) {
        return std::nullopt;
    }
    return load32(bytes.data() + offset, bigEndian);
}

std::optional<std::uint64_t> read64(Bytes bytes, std::uint64_t offset, bool bigEndian)
{
    if (!fits(offset, 8, bytes.size())) {
        return std::nullopt;
    }
    return load64(bytes.data() + offset, bigEndian);
}

Magic classify(Bytes bytes, std::uint64_t offset)
{
    // The magic is read big-endian whatever the file's order, so the value shows the bytes as
    // stored. A file that starts CF FA ED FE gives 0xCFFAEDFE, a thin 64-bit image with
    // little-endian fields.
    const auto value = read32(bytes, offset, true);
    if (!value) {
        return {};
    }
    switch (*value) {
    case 0xCAFEBABE: return {FileKind::fat, true};
    case 0xBEBAFECA: return {FileKind::fat, false};
    case 0xCAFEBABF: return {FileKind::fat64, true};
    case 0xBFBAFECA: return {FileKind::fat64, false};
    case 0xCEFAEDFE: return {FileKind::thin32, false};
    case 0xFEEDFACE: return {FileKind::thin32, true};
    case 0xCFFAEDFE: return {FileKind::thin64, false};
    case 0xFEEDFACF: return {FileKind::thin64, true};
    default: return {};
    }
}

std::optional<Slice> readSlice(Bytes file, std::uint64_t offset, std::uint64_t size)
{
    if (!fits(offset, size, file.size())) {
        return std::nullopt;
    }
    const Magic magic = classify(file, offset);
    if (!magic.isThin()) {
        return std::nullopt;
    }
    Slice slice;
    slice.offset = offset;
    slice.size = size;
    slice.is64 = magic.kind == FileKind::thin64;
    slice.bigEndian = magic.bigEndian;
    // classify checked its four bytes against the file, not against size, so this test is what
    // keeps the header loads below inside the slice.
    if (size < slice.headerSize()) {
        return std::nullopt;
    }
    const std::uint8_t* h = file.data() + offset;
    slice.cpuType = static_cast<std::int32_t>(load32(h + 4, slice.bigEndian));
    slice.cpuSubtype = load32(h + 8, slice.bigEndian);
    slice.fileType = load32(h + 12, slice.bigEndian);
    slice.commandCount = load32(h + 16, slice.bigEndian);
    slice.commandBytes = load32(h + 20, slice.bigEndian);
    slice.flags = load32(h + 24, slice.bigEndian);
    return slice;
}

std::uint64_t fatEntrySize(const Magic& magic) { return magic.kind == FileKind::fat64 ? 32 : 20; }

// The count is passed on as the file states it, 0 when the file is too short to hold it; fatEntry
// does the bound check for each index.
std::uint32_t fatEntryCount(Bytes file, const Magic& magic) { return read32(file, 4, magic.bigEndian).value_or(0); }

std::optional<FatEntry> fatEntry(Bytes file, const Magic& magic, std::uint64_t index)
{
    const std::uint64_t size = fatEntrySize(magic);
    // Keeps 8 + (index + 1) * size, the end of the entry, within 64 bits. Without it a huge index
    // could wrap to a small offset that passes fits.
    if (index > (UINT64_MAX - 8) / size - 1) {
        return std::nullopt;
    }
    const std::uint64_t at = 8 + index * size;
    if (!fits(at, size, file.size())) {
        return std::nullopt;
    }
    const std::uint8_t* p = file.data() + at;
    const bool big = magic.bigEndian;
    FatEntry entry;
    entry.cpuType = static_cast<std::int32_t>(load32(p, big));
    entry.cpuSubtype = load32(p + 4, big);
    // The 64-bit layout widens offset and size to 8 bytes, which moves align from byte 16 to byte
    // 24; the last 4 of its 32 bytes are not read.
    if (magic.kind == FileKind::fat64) {
        entry.offset = load64(p + 8, big);
        entry.size = load64(p + 16, big);
        entry.align = load32(p + 24, big);
    } else {
        entry.offset = load32(p + 8, big);
        entry.size = load32(p + 12, big);
        entry.align = load32(p + 16, big);
    }
    return entry;
}

std::string hexText(std::uint64_t value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // Digits come out lowest first, so each goes in at the front: 0x1F gives "f", then "1f". The
    // test is at the end so that 0 still yields "0x0".
    do {
        out.insert(out.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + out;
}

std::string_view nameField(const std::uint8_t* p)
{
    const auto* chars = reinterpret_cast<const char*>(p);
    // All 16 bytes at p must be readable. A name that fills the field has no NUL and is returned
    // at full length; the view points into the caller's bytes.
    const void* nul = std::memchr(chars, 0, 16);
    return std::string_view(chars, nul == nullptr ? 16 : static_cast<std::size_t>(static_cast<const char*>(nul) - chars));
}

void appendRepairedUTF8(std::string& out, const std::uint8_t* data, std::size_t length)
{
    text::appendValidUTF8(out, std::string_view(reinterpret_cast<const char*>(data), length));
}

std::string repairedUTF8(std::string_view bytes) { return text::buildText(bytes); }

}  // namespace quorvane::macho
