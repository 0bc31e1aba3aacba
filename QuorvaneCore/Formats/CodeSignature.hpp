#pragma once
// Reader of the embedded code signatures of Mach-O files (LC_CODE_SIGNATURE):
// the SuperBlob of each slice with its blob index, CodeDirectories,
// entitlements (XML and DER), requirements and CMS wrapper.
//
// It only reads: whether a signature is valid (page hashes, special slots,
// the resource seal) is for a verifier built on top of it, which finds here
// what it needs: each slice's bytes and where they lie in the file, the code
// limit, page size and hash type of each CodeDirectory, and its hash slots
// as views into the file's bytes. Nothing here evaluates Apple's certificate chain.
//
// Every view points into the bytes given to readCodeSignatures (or owned by
// SignedFile) and is valid as long as those bytes are. Malformed signatures
// give partial records (a CodeDirectory whose slots leave the blob has
// slotsInBounds false and empty slot views), never an error.

#include "QuorvaneCore/Infrastructure/MappedFile.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace quorvane::macho {
class SliceView;
}

namespace quorvane::codesign {

using Bytes = std::span<const std::uint8_t>;

// Blob magics (big-endian in the file, as is everything in a signature).
inline constexpr std::uint32_t superBlobMagic = 0xFADE0CC0;
inline constexpr std::uint32_t codeDirectoryMagic = 0xFADE0C02;
inline constexpr std::uint32_t requirementsMagic = 0xFADE0C01;
inline constexpr std::uint32_t entitlementsMagic = 0xFADE7171;
inline constexpr std::uint32_t derEntitlementsMagic = 0xFADE7172;
inline constexpr std::uint32_t blobWrapperMagic = 0xFADE0B01;

// Slot types of the blob index; special slot n of a CodeDirectory holds the
// hash of the blob (or file) of the same number.
inline constexpr std::uint32_t codeDirectorySlot = 0;
inline constexpr std::uint32_t infoSlot = 1;           // Info.plist (a file, not a blob)
inline constexpr std::uint32_t requirementsSlot = 2;
inline constexpr std::uint32_t resourceDirectorySlot = 3;  // _CodeSignature/CodeResources (a file)
inline constexpr std::uint32_t applicationSlot = 4;
inline constexpr std::uint32_t entitlementsSlot = 5;
inline constexpr std::uint32_t derEntitlementsSlot = 7;
inline constexpr std::uint32_t alternateCodeDirectorySlot = 0x1000;  // up to 0x1004
inline constexpr std::uint32_t signatureSlot = 0x10000;             // the CMS wrapper

enum class HashType : std::uint8_t { none = 0, sha1 = 1, sha256 = 2, sha256Truncated = 3, sha384 = 4 };

struct BlobIndexEntry {
    std::uint32_t type = 0;
    std::uint32_t offset = 0;  // from the start of the SuperBlob
    std::uint32_t magic = 0;   // 0 when the blob's header is not in the SuperBlob
    std::uint32_t length = 0;
    Bytes bytes;               // the whole blob, header included; empty when it does not fit
};

struct CodeDirectory {
    std::uint32_t slotType = 0;  // codeDirectorySlot or an alternate slot
    std::uint32_t version = 0;
    std::uint32_t flags = 0;
    HashType hashType = HashType::none;
    std::uint8_t hashSize = 0;
    std::uint8_t platform = 0;
    std::uint8_t pageSizeLog2 = 0;  // 0: the code is one page
    std::uint64_t codeLimit = 0;    // bytes of the slice covered by code slots (codeLimit64 when set)
    std::uint32_t specialSlotCount = 0;
    std::uint32_t codeSlotCount = 0;
    std::string identifier;
    std::optional<std::string> teamIdentifier;  // version 0x20200 and later
    std::optional<std::uint64_t> execSegmentBase;  // version 0x20400 and later
    std::optional<std::uint64_t> execSegmentLimit;
    std::optional<std::uint64_t> execSegmentFlags;

    std::uint64_t fileOffset = 0;  // of the blob, from the start of the file
    Bytes bytes;                   // the whole blob (its digest is the cdhash)
    bool slotsInBounds = false;
    Bytes codeSlots;     // codeSlotCount * hashSize bytes, slot 0 first
    Bytes specialSlots;  // specialSlotCount * hashSize bytes, slot -specialSlotCount first, slot -1 last

    // 0 when the code is one page.
    std::uint64_t pageSize() const { return pageSizeLog2 == 0 || pageSizeLog2 >= 64 ? 0 : 1ULL << pageSizeLog2; }
    // Hash of code page i, or empty.
    Bytes codeSlot(std::uint32_t index) const;
    // Hash of special slot -number (1 = Info.plist, 5 = entitlements, ...), or empty.
    Bytes specialSlot(std::uint32_t number) const;
};

struct SliceSignature {
    std::int32_t cpuType = 0;
    std::uint32_t cpuSubtype = 0;
    std::uint64_t sliceOffset = 0;  // from the start of the file
    std::uint64_t sliceSize = 0;
    // The slice's bytes, [sliceOffset, sliceOffset + sliceSize) of the file,
    // as the file's slice view checked them (so they lie in the file).
    Bytes image;

    bool hasSignatureCommand = false;
    std::uint32_t dataOffset = 0;  // LC_CODE_SIGNATURE dataoff, from the slice start
    std::uint32_t dataSize = 0;
    bool superBlobReadable = false;  // the SuperBlob lies in the slice and has its magic

    std::vector<BlobIndexEntry> blobs;
    std::vector<CodeDirectory> codeDirectories;  // in index order
    Bytes entitlements;     // XML payload (after the 8-byte blob header); empty when absent
    Bytes derEntitlements;  // DER payload; empty when absent
    bool hasRequirements = false;
    Bytes requirements;     // the whole requirements blob
    Bytes cmsSignature;     // payload of the CMS wrapper; empty for ad-hoc signatures

    bool isSigned() const { return superBlobReadable && !codeDirectories.empty(); }
    // The whole blob of a slot type (what a special slot hashes), or empty.
    Bytes blob(std::uint32_t type) const;
    // The primary CodeDirectory (slot 0), else the first one.
    const CodeDirectory* primaryCodeDirectory() const;
};

// One record per slice of the file's slice view (every slice of a thin or fat
// file, both fat entry sizes), in entry order; unsigned slices have
// hasSignatureCommand false.
std::vector<SliceSignature> readCodeSignatures(Bytes file, std::stop_token stop = {});
std::vector<SliceSignature> readCodeSignatures(const macho::SliceView& view, std::stop_token stop = {});

// The top-level keys of the XML entitlements, ascending; when only the DER
// form is present, its keys. Empty when neither can be read.
std::vector<std::string> entitlementKeys(const SliceSignature& signature);
// The top-level keys of a DER entitlements payload, in stored order.
std::vector<std::string> derEntitlementKeys(Bytes payload);

// A mapped file with its signatures; the views stay valid while it lives.
class SignedFile {
public:
    static std::optional<SignedFile> open(const std::filesystem::path& path, std::stop_token stop = {});
    // The same over a file already mapped (a share of the scan's mapping).
    static SignedFile of(MappedFile file, std::stop_token stop = {});
    Bytes bytes() const { return file_.bytes(); }
    const std::vector<SliceSignature>& slices() const { return slices_; }

private:
    SignedFile(MappedFile file, std::vector<SliceSignature> slices) : file_(std::move(file)), slices_(std::move(slices)) {}
    MappedFile file_;
    std::vector<SliceSignature> slices_;
};

}  // namespace quorvane::codesign
