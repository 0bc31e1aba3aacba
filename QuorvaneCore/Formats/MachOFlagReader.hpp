#pragma once
// A small reader of the MH_PIE flag of 64-bit Mach-O headers, thin or inside
// a fat file (read through the file's slice view, MachOSliceView.hpp).
// Answers false for anything it does not recognise; the caller falls back to
// the binary inspector then.

#include <cstdint>
#include <span>

namespace quorvane::macho {
class SliceView;
}

namespace quorvane::MachOFlagReader {

using Buffer = std::span<const std::uint8_t>;
using WordReader = std::uint32_t (*)(Buffer, std::size_t);

// The 32-bit word at offset, little-endian / big-endian; 0 when the four
// bytes do not all lie inside the buffer.
std::uint32_t readUInt32(Buffer buffer, std::size_t offset);
std::uint32_t readSwappedUInt32(Buffer buffer, std::size_t offset);

// Bit 21 of the flags word (offset 24) of a 64-bit header read with reader;
// false for fewer than 32 bytes.
bool hasPIEFlag(Buffer buffer, WordReader reader);
// Whether a 64-bit slice of a fat file (20- or 32-byte entries; the view
// reads 1 to macho::kMaxFatSlices of them) has MH_PIE.
bool fatHasPIESlice(Buffer buffer);
// Whether a 64-bit slice of the bytes of a file, thin or fat, has MH_PIE.
bool isPIE(Buffer buffer);
// The same for a file's slice view (a file whose view is already made).
bool isPIE(const macho::SliceView& view);

}  // namespace quorvane::MachOFlagReader
