/*
 * Turns the bytes of a thin or fat Mach-O file into a list of checked slices, so that later
 * queries only have to filter that list. SliceView::of settles the kind of file from its magic and
 * then takes one of two paths: a thin file becomes a single entry, a fat one gets an entry for
 * each row of its table. An entry ends up with either a slice or a fault. The queries slices and
 * firstFault work from what was stored and do not look at the bytes again.
 */
#include "QuorvaneCore/Formats/MachOSliceView.hpp"

#include <utility>

namespace quorvane::macho {

namespace {

std::string headerCutShort(std::uint64_t size, std::uint64_t headerSize)
{
    return "header cut short (" + std::to_string(size) + " of " + std::to_string(headerSize) + " bytes)";
}

std::string sliceName(std::uint64_t index, const SliceEntry& entry)
{
    return "slice " + std::to_string(index) + " (" + hexText(entry.offset) + ", " + std::to_string(entry.size) +
           " bytes)";
}

// Ranges are half-open, so slices that only touch do not overlap: for 0x4000 to 0x8000 and 0x8000
// to 0xC000 the second test is 0x8000 < 0x8000, which is false.
bool overlap(const Slice& a, const Slice& b) { return a.offset < b.end() && b.offset < a.end(); }

}  // namespace

SliceView SliceView::of(Bytes file)
{
    SliceView view;
    view.file_ = file;
    const Magic magic = classify(file);
    view.kind_ = magic.kind;

    if (magic.isThin()) {
        const std::uint64_t headerSize = magic.kind == FileKind::thin64 ? 32 : 28;
        // The CPU type is read from bytes 4 to 7, so a shorter file gets no entry. From 8 bytes
        // on, a header that is still cut short keeps its entry, with the CPU type and a fault but
        // no slice.
        if (file.size() < 8) {
            view.headerFault_ = Fault{0, headerCutShort(file.size(), headerSize)};
            return view;
        }
        SliceEntry entry;
        entry.cpuType = static_cast<std::int32_t>(load32(file.data() + 4, magic.bigEndian));
        entry.size = file.size();
        entry.slice = readSlice(file, 0, file.size());
        if (entry.slice) {
            entry.cpuSubtype = entry.slice->cpuSubtype;
        } else {
            entry.fault = Fault{0, headerCutShort(file.size(), headerSize)};
        }
        view.entries_.push_back(std::move(entry));
        return view;
    }
    if (!magic.isFat()) {
        return view;
    }

    if (file.size() < 8) {
        view.headerFault_ = Fault{0, "fat header cut short"};
        return view;
    }
    const std::uint32_t count = fatEntryCount(file, magic);
    if (count == 0) {
        view.headerFault_ = Fault{4, "the fat header lists no slices"};
        return view;
    }
    if (count > kMaxFatSlices) {
        view.headerFault_ = Fault{4, "the fat header lists " + std::to_string(count) + " slices, more than " +
                                         std::to_string(kMaxFatSlices)};
        return view;
    }
    const std::uint64_t entrySize = fatEntrySize(magic);
    const std::uint64_t tableEnd = 8 + std::uint64_t{count} * entrySize;
    if (tableEnd > file.size()) {
        // Finds the first entry that is not wholly in the file. With 3 entries of 20 bytes in a
        // 50-byte file, (50 - 8) / 20 = 2 are whole, so the fault is for entry 2, at 8 + 40 = 48.
        const std::uint64_t whole = (file.size() - 8) / entrySize;
        view.headerFault_ = Fault{8 + whole * entrySize, "fat entry " + std::to_string(whole) + " of " +
                                                             std::to_string(count) + " runs past the file"};
        return view;
    }

    view.entries_.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        const FatEntry fat = *fatEntry(file, magic, index);
        SliceEntry entry;
        entry.at = 8 + std::uint64_t{index} * entrySize;
        entry.cpuType = fat.cpuType;
        entry.cpuSubtype = fat.cpuSubtype;
        entry.offset = fat.offset;
        entry.size = fat.size;
        entry.align = fat.align;
        const Magic inner = classify(file, fat.offset);
        const std::uint64_t headerSize = inner.kind == FileKind::thin64 ? 32 : 28;
        // The first check to fail gives the fault. The last branch dereferences the result of
        // readSlice, so it relies on all the checks before it.
        if (!fits(fat.offset, fat.size, file.size())) {
            entry.fault = Fault{entry.at, sliceName(index, entry) + " runs past the file"};
        } else if (fat.offset < tableEnd) {
            entry.fault = Fault{entry.at, sliceName(index, entry) + " overlaps the fat header"};
        } else if (!inner.isThin()) {
            entry.fault = Fault{fat.offset, "no Mach-O magic"};
        } else if (fat.size < headerSize) {
            entry.fault = Fault{fat.offset, headerCutShort(fat.size, headerSize)};
        } else {
            const Slice slice = *readSlice(file, fat.offset, fat.size);
            // Only earlier entries that kept their slice are compared. If slice 1 was dropped for
            // overlapping slice 0, slice 2 may cover bytes that slice 1 claimed.
            for (std::uint32_t earlier = 0; earlier < index && !entry.fault; ++earlier) {
                const auto& other = view.entries_[earlier].slice;
                if (other && overlap(*other, slice)) {
                    entry.fault =
                        Fault{entry.at, sliceName(index, entry) + " overlaps slice " + std::to_string(earlier)};
                }
            }
            if (!entry.fault) {
                entry.slice = slice;
            }
        }
        view.entries_.push_back(std::move(entry));
    }
    return view;
}

std::optional<Fault> SliceView::firstFault() const
{
    if (headerFault_) {
        return headerFault_;
    }
    for (const auto& entry : entries_) {
        if (entry.fault) {
            return entry.fault;
        }
    }
    return std::nullopt;
}

std::vector<Slice> SliceView::slices(SliceChoice choice) const
{
    std::vector<Slice> out;
    // A wide-layout fat file asked with narrowOnly gives an empty list, just like a file without
    // entries.
    if (!reads(choice.tables) || entries_.empty()) {
        return out;
    }
    if (choice.pick == SliceChoice::Pick::first) {
        if (entries_.front().slice) {
            out.push_back(*entries_.front().slice);
        }
        return out;
    }
    for (const auto& entry : entries_) {
        if (entry.slice && (choice.pick == SliceChoice::Pick::every || entry.slice->is64)) {
            out.push_back(*entry.slice);
        }
    }
    return out;
}

}  // namespace quorvane::macho
