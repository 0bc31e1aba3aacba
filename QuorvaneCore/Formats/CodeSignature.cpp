/*
 * Finds the code signature of each slice of a Mach-O file and splits it into its parts.
 * readCodeSignatures visits the slices, and readSlice goes from the load command to the super
 * blob, lists its index entries, and then picks out the code directories, entitlements,
 * requirements and CMS signature. Sizes and offsets come from the file, so each is checked against
 * its enclosing range before it is used. The results are views into the file's bytes and hold only
 * while those bytes do, which is why SignedFile keeps the mapping together with the slices.
 */
#include "QuorvaneCore/Formats/CodeSignature.hpp"

#include "QuorvaneCore/Formats/MachOFormat.hpp"
#include "QuorvaneCore/Formats/MachOSliceView.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace quorvane::codesign {

namespace {

using macho::fits;
using macho::load32;
using macho::load64;

// The least size accepted for a code directory; it covers the fields up to offset 39 that are read
// whatever the version.
constexpr std::uint64_t codeDirectoryBaseSize = 44;

// The NUL-terminated text at offset inside blob, or nothing.
std::optional<std::string> cString(Bytes blob, std::uint64_t offset)
{
    if (offset >= blob.size()) {
        return std::nullopt;
    }
    const auto* start = blob.data() + offset;
    // The search ends with the blob, so text without a NUL inside it gives nothing. An offset that
    // points straight at a NUL gives an empty string instead.
    const void* nul = std::memchr(start, 0, blob.size() - offset);
    if (nul == nullptr) {
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - start);
    return macho::repairedUTF8(std::string_view(reinterpret_cast<const char*>(start), length));
}

// Offsets inside the blob count from its first byte, and numbers are big-endian whatever the
// slice's own byte order. Nothing is returned only for a blob that is too short; other damage
// leaves the fields concerned empty.
std::optional<CodeDirectory> parseCodeDirectory(Bytes blob, std::uint32_t slotType, std::uint64_t fileOffset)
{
    if (blob.size() < codeDirectoryBaseSize) {
        return std::nullopt;
    }
    const std::uint8_t* p = blob.data();
    CodeDirectory cd;
    cd.slotType = slotType;
    cd.fileOffset = fileOffset;
    cd.bytes = blob;
    cd.version = load32(p + 8, true);
    cd.flags = load32(p + 12, true);
    const std::uint32_t hashOffset = load32(p + 16, true);
    const std::uint32_t identOffset = load32(p + 20, true);
    cd.specialSlotCount = load32(p + 24, true);
    cd.codeSlotCount = load32(p + 28, true);
    cd.codeLimit = load32(p + 32, true);
    cd.hashSize = p[36];
    cd.hashType = static_cast<HashType>(p[37]);
    cd.platform = p[38];
    cd.pageSizeLog2 = p[39];
    cd.identifier = cString(blob, identOffset).value_or(std::string());
    // Later fields need both the version that brought them and a blob long enough to hold them: 48
    // + 4 = 52 here, 56 + 8 = 64 and 80 + 8 = 88 below. A directory that claims a newer version
    // but is too short keeps its earlier fields.
    if (cd.version >= 0x20200 && blob.size() >= 52) {
        const std::uint32_t teamOffset = load32(p + 48, true);
        if (teamOffset != 0) {
            cd.teamIdentifier = cString(blob, teamOffset);
        }
    }
    if (cd.version >= 0x20300 && blob.size() >= 64) {
        // The 64-bit limit replaces the 32-bit one read above only when it is set; zero leaves the
        // earlier value.
        if (const std::uint64_t limit64 = load64(p + 56, true); limit64 != 0) {
            cd.codeLimit = limit64;
        }
    }
    if (cd.version >= 0x20400 && blob.size() >= 88) {
        cd.execSegmentBase = load64(p + 64, true);
        cd.execSegmentLimit = load64(p + 72, true);
        cd.execSegmentFlags = load64(p + 80, true);
    }
    const std::uint64_t specialBytes = static_cast<std::uint64_t>(cd.specialSlotCount) * cd.hashSize;
    const std::uint64_t codeBytes = static_cast<std::uint64_t>(cd.codeSlotCount) * cd.hashSize;
    // Special slots lie just before hashOffset and code slots start at it. With hashOffset 200,
    // 32-byte hashes, 2 special and 3 code slots, the special ones fill 136 to 200 and the code
    // ones 200 to 296. The first test keeps the subtraction below from wrapping. If either range
    // does not fit, the directory is still returned, but its slots cannot be asked for.
    if (specialBytes <= hashOffset && fits(hashOffset, codeBytes, blob.size())) {
        cd.slotsInBounds = true;
        cd.codeSlots = blob.subspan(hashOffset, static_cast<std::size_t>(codeBytes));
        cd.specialSlots = blob.subspan(static_cast<std::size_t>(hashOffset - specialBytes), static_cast<std::size_t>(specialBytes));
    }
    return cd;
}

// The slice must lie within file. Each early return gives what was found so far, so a caller can
// tell a slice without a signature command from one whose super blob could not be read.
SliceSignature readSlice(Bytes file, const macho::Slice& slice)
{
    SliceSignature sig;
    sig.cpuType = slice.cpuType;
    sig.cpuSubtype = slice.cpuSubtype;
    sig.sliceOffset = slice.offset;
    sig.sliceSize = slice.size;
    sig.image = file.subspan(static_cast<std::size_t>(slice.offset), static_cast<std::size_t>(slice.size));
    macho::forEachLoadCommand(file, slice, false, [&](const macho::LoadCommand& command) {
        // The two fields read below end at byte 16 of the command. A shorter command is passed
        // over, and the walk stops at the first usable one.
        if (command.command != macho::lcCodeSignature || command.size < 16) {
            return true;
        }
        sig.hasSignatureCommand = true;
        sig.dataOffset = load32(file.data() + command.offset + 8, slice.bigEndian);
        sig.dataSize = load32(file.data() + command.offset + 12, slice.bigEndian);
        return false;
    });
    // 12 bytes hold the super blob's magic, length and count. The data offset counts from the
    // start of the slice: 4096 in a slice at 16384 means byte 20480 of the file.
    if (!sig.hasSignatureCommand || sig.dataSize < 12 || !fits(sig.dataOffset, sig.dataSize, slice.size)) {
        return sig;
    }
    const Bytes area = file.subspan(static_cast<std::size_t>(slice.offset + sig.dataOffset), sig.dataSize);
    if (load32(area.data(), true) != superBlobMagic) {
        return sig;
    }
    const std::uint32_t declared = load32(area.data() + 4, true);
    if (declared < 12) {
        return sig;
    }
    // Bytes after the declared length are ignored, and a declared length beyond the area is cut to
    // the area.
    const Bytes superBlob = area.first(std::min<std::size_t>(declared, area.size()));
    sig.superBlobReadable = true;
    const std::uint32_t count = load32(superBlob.data() + 8, true);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = 12 + i * 8;
        // The count is not relied on: a super blob of 36 bytes that declares 1000 entries gives
        // those at 12, 20 and 28, and then the loop ends. The 64-bit index keeps the
        // multiplication from wrapping.
        if (!fits(at, 8, superBlob.size())) {
            break;
        }
        BlobIndexEntry entry;
        entry.type = load32(superBlob.data() + at, true);
        entry.offset = load32(superBlob.data() + at + 4, true);
        // An entry that points outside the super blob, or has a bad length, is still listed, but
        // with empty bytes, so the pass below skips it.
        if (fits(entry.offset, 8, superBlob.size())) {
            entry.magic = load32(superBlob.data() + entry.offset, true);
            entry.length = load32(superBlob.data() + entry.offset + 4, true);
            if (entry.length >= 8 && fits(entry.offset, entry.length, superBlob.size())) {
                entry.bytes = superBlob.subspan(entry.offset, entry.length);
            }
        }
        sig.blobs.push_back(entry);
    }
    for (const auto& entry : sig.blobs) {
        if (entry.bytes.empty()) {
            continue;
        }
        // Skips the blob's own magic and length. Requirements and code directories are stored with
        // that header, the other parts without it.
        const Bytes payload = entry.bytes.subspan(8);
        // Slot type and magic must both match. Alternate directories may use five consecutive slot
        // types, and every directory that parses is kept; for the other parts the first one found
        // stays.
        const bool directorySlot = entry.type == codeDirectorySlot ||
                                   (entry.type >= alternateCodeDirectorySlot && entry.type < alternateCodeDirectorySlot + 5);
        if (directorySlot && entry.magic == codeDirectoryMagic) {
            const std::uint64_t fileOffset = slice.offset + sig.dataOffset + entry.offset;
            if (auto cd = parseCodeDirectory(entry.bytes, entry.type, fileOffset)) {
                sig.codeDirectories.push_back(std::move(*cd));
            }
        } else if (entry.type == entitlementsSlot && entry.magic == entitlementsMagic && sig.entitlements.empty()) {
            sig.entitlements = payload;
        } else if (entry.type == derEntitlementsSlot && entry.magic == derEntitlementsMagic && sig.derEntitlements.empty()) {
            sig.derEntitlements = payload;
        } else if (entry.type == requirementsSlot && entry.magic == requirementsMagic && !sig.hasRequirements) {
            sig.hasRequirements = true;
            sig.requirements = entry.bytes;
        } else if (entry.type == signatureSlot && entry.magic == blobWrapperMagic && sig.cmsSignature.empty()) {
            sig.cmsSignature = payload;
        }
    }
    return sig;
}

// A DER element: tag byte, content. Only the definite length forms of up to
// four length bytes are read; anything else ends the walk.
struct Element {
    std::uint8_t tag = 0;
    Bytes content;
    // Header and content together, which is how far a caller steps to reach the next element.
    std::size_t total = 0;
};

std::optional<Element> readElement(Bytes bytes)
{
    if (bytes.size() < 2) {
        return std::nullopt;
    }
    Element e;
    e.tag = bytes[0];
    if ((e.tag & 0x1F) == 0x1F) {
        return std::nullopt;  // multi-byte tags do not occur in entitlements
    }
    std::size_t header = 2;
    std::uint64_t length = bytes[1];
    // With the top bit set, the low seven bits say how many length bytes follow. The bytes 30 82
    // 01 0A give count 2, length 0x010A = 266, a header of 4 and a total of 270. A count of zero
    // is the indefinite form and is refused.
    if (length & 0x80) {
        const std::size_t count = length & 0x7F;
        if (count == 0 || count > 4 || bytes.size() < 2 + count) {
            return std::nullopt;
        }
        length = 0;
        for (std::size_t i = 0; i < count; ++i) {
            length = (length << 8) | bytes[2 + i];
        }
        header += count;
    }
    if (!fits(header, length, bytes.size())) {
        return std::nullopt;
    }
    e.content = bytes.subspan(header, static_cast<std::size_t>(length));
    e.total = header + static_cast<std::size_t>(length);
    return e;
}

}  // namespace

Bytes CodeDirectory::codeSlot(std::uint32_t index) const
{
    if (!slotsInBounds || index >= codeSlotCount) {
        return {};
    }
    return codeSlots.subspan(static_cast<std::size_t>(index) * hashSize, hashSize);
}

// Special slots are numbered from 1 and stored backwards, with number 1 next to the code slots.
// With 7 slots of 32 bytes, number 7 is at 0 and number 1 at 6 * 32 = 192.
Bytes CodeDirectory::specialSlot(std::uint32_t number) const
{
    if (!slotsInBounds || number == 0 || number > specialSlotCount) {
        return {};
    }
    return specialSlots.subspan(static_cast<std::size_t>(specialSlotCount - number) * hashSize, hashSize);
}

// Takes the first entry of the type. Empty bytes mean either that there is none or that its range
// was bad.
Bytes SliceSignature::blob(std::uint32_t type) const
{
    for (const auto& entry : blobs) {
        if (entry.type == type) {
            return entry.bytes;
        }
    }
    return {};
}

// Falls back to the first directory found when the main slot has none, and gives null when there
// is no directory. The pointer leads into codeDirectories and ends with that vector.
const CodeDirectory* SliceSignature::primaryCodeDirectory() const
{
    for (const auto& cd : codeDirectories) {
        if (cd.slotType == codeDirectorySlot) {
            return &cd;
        }
    }
    return codeDirectories.empty() ? nullptr : &codeDirectories.front();
}

std::vector<SliceSignature> readCodeSignatures(Bytes file, std::stop_token stop)
{
    return readCodeSignatures(macho::SliceView::of(file), std::move(stop));
}

// A slice without a signature gets an entry too, so the result tells which slices are unsigned.
std::vector<SliceSignature> readCodeSignatures(const macho::SliceView& view, std::stop_token stop)
{
    std::vector<SliceSignature> slices;
    macho::forEachSlice(view, {}, stop, [&](const macho::Slice& slice) {
        slices.push_back(readSlice(view.file(), slice));
        return true;
    });
    return slices;
}

// Expects an outer element 0x70 holding an integer, whose value is not looked at, and then a 0xB0
// element with one sequence per entitlement, its key first. A broken pair ends the walk but keeps
// the keys already read; a pair whose key is not a UTF-8 string is skipped.
std::vector<std::string> derEntitlementKeys(Bytes payload)
{
    std::vector<std::string> keys;
    const auto outer = readElement(payload);
    if (!outer || outer->tag != 0x70) {
        return keys;
    }
    Bytes rest = outer->content;
    const auto version = readElement(rest);
    if (!version || version->tag != 0x02) {
        return keys;
    }
    rest = rest.subspan(version->total);
    const auto dictionary = readElement(rest);
    if (!dictionary || dictionary->tag != 0xB0) {
        return keys;
    }
    Bytes items = dictionary->content;
    while (!items.empty()) {
        const auto pair = readElement(items);
        if (!pair || pair->tag != 0x30) {
            break;
        }
        const auto key = readElement(pair->content);
        if (key && key->tag == 0x0C) {
            keys.push_back(macho::repairedUTF8(
                std::string_view(reinterpret_cast<const char*>(key->content.data()), key->content.size())));
        }
        // total is at least 2, so items shrinks on each turn and the loop ends.
        items = items.subspan(pair->total);
    }
    return keys;
}

// The DER form is used only when there is no property list payload; a list that is there but does
// not parse gives no keys.
std::vector<std::string> entitlementKeys(const SliceSignature& signature)
{
    std::vector<std::string> keys;
    if (!signature.entitlements.empty()) {
        const auto plist = PropertyList::parse(
            std::string_view(reinterpret_cast<const char*>(signature.entitlements.data()), signature.entitlements.size()));
        if (plist && plist->isDictionary()) {
            for (const auto& [key, value] : plist->entries()) {
                keys.push_back(key);
            }
        }
    } else if (!signature.derEntitlements.empty()) {
        keys = derEntitlementKeys(signature.derEntitlements);
    }
    // unique drops only neighbouring duplicates, so the keys must be sorted first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::optional<SignedFile> SignedFile::open(const std::filesystem::path& path, std::stop_token stop)
{
    auto file = MappedFile::open(path);
    if (!file) {
        return std::nullopt;
    }
    return of(std::move(*file), std::move(stop));
}

SignedFile SignedFile::of(MappedFile file, std::stop_token stop)
{
    // The slices must be read before file is moved from in the next line.
    auto slices = readCodeSignatures(file.bytes(), std::move(stop));
    return SignedFile(std::move(file), std::move(slices));
}

}  // namespace quorvane::codesign
