#pragma once
// A Mach-O file read once as the slices it holds: a fat (universal) file as
// the list of its fat_arch entries, each with the thin image it points at, a
// thin file as one slice. Every reader of the binary asks this view for its
// slices instead of walking the fat header with rules of its own; which
// slices a reader takes is its SliceChoice, and the view checks them all
// alike.
//
// The checks are made once, when the view is made, and what fails them is a
// value of the view (a Fault, with the offset and what is wrong there), never
// an exception. A fault of the header leaves the view without entries; a
// fault of one entry leaves that entry without a slice, the others are read:
//
//  - the fat header: at least 8 bytes; 1 to kMaxFatSlices entries (a count
//    beyond any real file's means a damaged header, and its entries are not
//    read); the whole table of entries lies in the file;
//  - an entry's slice: lies in the file, starts past the fat header and its
//    table, starts with a thin magic, holds a whole header, and overlaps no
//    earlier slice (so the slices read never add up to more than the file);
//  - a thin file: a whole header.
//
// The view refers to the bytes it was made from; they must outlive it.

#include "QuorvaneCore/Formats/MachOFormat.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace quorvane::macho {

// At most this many entries are read from a fat header; real universal files
// hold a handful.
inline constexpr std::uint32_t kMaxFatSlices = 31;

// Where the file stops being well-formed, and what is wrong there.
struct Fault {
    std::uint64_t offset = 0;  // from the start of the file
    std::string what;          // e.g. "slice 1 (0x4000, 8192 bytes) runs past the file"

    bool operator==(const Fault&) const = default;
};

// One fat_arch entry (of a thin file: its header) and what it holds.
struct SliceEntry {
    std::uint64_t at = 0;  // where the entry lies in the file (0 for a thin file)
    std::int32_t cpuType = 0;
    std::uint32_t cpuSubtype = 0;
    std::uint64_t offset = 0;  // of the slice, from the start of the file
    std::uint64_t size = 0;
    std::uint32_t align = 0;     // log2 of the slice's alignment (0 for a thin file)
    std::optional<Slice> slice;  // the thin image, when the entry passes the checks
    std::optional<Fault> fault;  // why it does not, otherwise
};

// Which fat headers a reader reads: every one, or only those with 20-byte
// entries (32-bit offsets; the 32-byte entries of the wide layout are
// passed over).
enum class FatTables { any, narrowOnly };

// The slices a reader takes from the view.
struct SliceChoice {
    enum class Pick {
        every,       // every slice, in entry order
        every64Bit,  // every 64-bit slice, in entry order
        first,       // the slice of the first entry (nothing when that entry holds none)
    };
    Pick pick = Pick::every;
    FatTables tables = FatTables::any;
};

class SliceView {
public:
    // An empty view (no Mach-O).
    SliceView() = default;
    // Reads the header(s) of file and checks every slice.
    static SliceView of(Bytes file);

    Bytes file() const { return file_; }
    FileKind kind() const { return kind_; }
    bool isFat() const { return kind_ == FileKind::fat || kind_ == FileKind::fat64; }
    // Whether a reader of the given fat headers reads this file (thin files
    // are read by all).
    bool reads(FatTables tables) const { return tables == FatTables::any || kind_ != FileKind::fat64; }

    // The fault of the header (fat header cut short, no entries, too many,
    // the table past the end; a thin file's header cut short).
    const std::optional<Fault>& headerFault() const { return headerFault_; }
    // Every entry read (a thin file: one, when it holds a CPU type), in order.
    const std::vector<SliceEntry>& entries() const { return entries_; }
    // The first fault: the header's, else the first entry's.
    std::optional<Fault> firstFault() const;

    // The slices of a choice, in entry order.
    std::vector<Slice> slices(SliceChoice choice = {}) const;

private:
    Bytes file_;
    FileKind kind_ = FileKind::none;
    std::optional<Fault> headerFault_;
    std::vector<SliceEntry> entries_;
};

// Visits the slices of a choice in entry order, polling the stop token
// before each; visit returns false to stop.
template <typename Visit>
void forEachSlice(const SliceView& view, SliceChoice choice, const std::stop_token& stop, Visit&& visit)
{
    for (const Slice& slice : view.slices(choice)) {
        if (stop.stop_requested() || !visit(slice)) {
            return;
        }
    }
}

// The one item a reader takes when it needs a single slice's answer and any
// slice would do: of the items that qualify, the first of an arm64 slice,
// else the first. Items carry the slice's cpuType.
template <typename Item, typename Qualifies>
const Item* preferArm64(std::span<const Item> items, Qualifies&& qualifies)
{
    const Item* chosen = nullptr;
    for (const Item& item : items) {
        if (!qualifies(item)) {
            continue;
        }
        if (item.cpuType == cpuTypeARM64) {
            return &item;
        }
        if (chosen == nullptr) {
            chosen = &item;
        }
    }
    return chosen;
}

}  // namespace quorvane::macho
