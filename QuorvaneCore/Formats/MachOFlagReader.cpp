/*
 * Looks for the PIE bit of 64-bit Mach-O headers. fatHasPIESlice and both isPIE overloads end in
 * anySliceHasPIE, which stops at the first slice of the view that has the bit. hasPIEFlag works on
 * one raw header instead, with the word reader the caller picks for its byte order.
 */
#include "QuorvaneCore/Formats/MachOFlagReader.hpp"

#include "QuorvaneCore/Formats/MachOSliceView.hpp"

namespace quorvane::MachOFlagReader {

namespace {

constexpr std::uint32_t kPIE = 0x00200000;

bool fits(Buffer buffer, std::size_t offset, std::size_t length)
{
    // The subtraction cannot wrap, as it runs only once offset is known to be at most the size.
    return offset <= buffer.size() && length <= buffer.size() - offset;
}

// The flag is looked for in every 64-bit slice, of either fat layout: one
// that has it is enough.
constexpr macho::SliceChoice pieSlices{macho::SliceChoice::Pick::every64Bit, macho::FatTables::any};

bool anySliceHasPIE(const macho::SliceView& view)
{
    for (const auto& slice : view.slices(pieSlices)) {
        if ((slice.flags & kPIE) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::uint32_t readUInt32(Buffer buffer, std::size_t offset)
{
    if (!fits(buffer, offset, 4)) {
        return 0;
    }
    // The casts come before the shifts because a byte promotes to a signed int, where 0x80 << 24
    // would not fit.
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
    const auto view = macho::SliceView::of(buffer);
    // A thin file gives false here even when it has the flag; isPIE covers both layouts.
    return view.isFat() && anySliceHasPIE(view);
}

bool isPIE(Buffer buffer) { return isPIE(macho::SliceView::of(buffer)); }

bool isPIE(const macho::SliceView& view) { return anySliceHasPIE(view); }

}  // namespace quorvane::MachOFlagReader
