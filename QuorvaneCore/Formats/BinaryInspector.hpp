#pragma once
// Reader of Mach-O executables and libraries, thin or universal (fat).
//
// Stateless functions: each takes a file (mapped read-only) or its bytes,
// reads only what it needs and returns a plain value. A missing, unreadable,
// too short, non-Mach-O or malformed file gives the reader's default (empty,
// absent, false), never an error: every field is bound-checked against the
// file, slice and command that hold it, and every offset sum is checked for
// overflow. Long readers poll the stop token and return what they have.
//
// Every reader reads a file through its one view of the slices
// (macho::SliceView, MachOSliceView.hpp): a fat file's entries and slices
// are checked there alike, and each reader takes the slices of its named
// choice (every slice, the 64-bit ones, the first entry's, or the arm64 one
// preferred). Which fat headers each reader reads follows the published
// formats and the needs of its callers: fat files with 20-byte entries are
// read by all; fat files with 32-byte entries (64-bit offsets) only by
// sliceInfos, binaryText, runtimeNameSet, linkedDylibs, isEncrypted,
// signedEntitlementKeys and the code-signature reader. Each reader also takes
// a view already made (a MachOImage holds one for its file).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {
class MappedFile;
}
namespace quorvane::macho {
class SliceView;
}

namespace quorvane::BinaryInspector {

using Bytes = std::span<const std::uint8_t>;

// One slice of a Mach-O file.
struct MachOSliceInfo {
    std::string architecture;             // cpuTypeName of the slice's cputype
    std::optional<std::string> platform;  // from LC_BUILD_VERSION or LC_VERSION_MIN_*; absent when none is named

    bool operator==(const MachOSliceInfo&) const = default;
};

// "i386", "arm", "x86_64", "arm64", "arm64_32", else "cpu(<signed value>)".
// Only the CPU type counts: an arm64e slice reads "arm64".
std::string cpuTypeName(std::int32_t cpuType);
// The LC_BUILD_VERSION platform: "macOS", "iOS", ..., "visionOSSimulator";
// nothing for 10 and for numbers outside the table.
std::optional<std::string> platformName(std::uint32_t platform);

// Cap on the binary text. The text of a real executable is about a tenth of
// its size (the symbol names come first), but a crafted one made of
// printable bytes could unfold gigabytes, and a scan holds a few copies.
inline constexpr std::size_t kMaxBinaryTextBytes = std::size_t{64} << 20;

// The names of the symbol string tables (thin file, or every valid slice of
// a fat file, non-empty tables joined by "\n"), then "\n", then the runs of
// at least four printable ASCII bytes (0x20-0x7E) of the whole file, one per
// line, leaving out the embedded code signatures (the SuperBlob each
// LC_CODE_SIGNATURE points at). Either part alone when the other is empty.
// When stopped after the names, the names alone. The text is cut after
// maxBytes bytes (reading stops there): an exact prefix of the whole text.
std::string binaryText(const std::filesystem::path& file, std::stop_token stop = {},
                       std::size_t maxBytes = kMaxBinaryTextBytes);
std::string binaryText(Bytes bytes, std::stop_token stop = {}, std::size_t maxBytes = kMaxBinaryTextBytes);
// The same text, with the printable runs read from the file a piece at a
// time (MappedFile::readPieces) rather than through its mapping.
std::string binaryText(const MappedFile& file, std::stop_token stop = {}, std::size_t maxBytes = kMaxBinaryTextBytes);
std::string binaryText(const macho::SliceView& view, const MappedFile& file, std::stop_token stop = {},
                       std::size_t maxBytes = kMaxBinaryTextBytes);

// The printable runs of at least minimumRun bytes, joined by "\n"; cut
// after maxBytes bytes.
std::string printableText(Bytes bytes, std::size_t minimumRun, std::stop_token stop = {},
                          std::size_t maxBytes = SIZE_MAX);

// The candidate names that the binary imports as undefined external symbols
// (value 0, so common symbols do not count). Only as many bytes of each
// symbol name are looked at as the longest candidate needs.
std::set<std::string> runtimeNameSet(Bytes bytes, const std::set<std::string>& candidates, std::stop_token stop = {});
std::set<std::string> runtimeNameSet(const macho::SliceView& view, const std::set<std::string>& candidates,
                                     std::stop_token stop = {});
std::set<std::string> runtimeNameSet(std::string_view bytes, const std::set<std::string>& candidates,
                                     std::stop_token stop = {});

// Total virtual size of the "__TEXT" segments (summed over the slices of a
// fat file, saturating at INT64_MAX); absent when there is none.
std::optional<std::int64_t> textSegmentSize(const std::filesystem::path& file, std::stop_token stop = {});
std::optional<std::int64_t> textSegmentSize(Bytes bytes);
std::optional<std::int64_t> textSegmentSize(const macho::SliceView& view);

// CPU names: one for a thin file, one per entry of a fat file whose header
// the view reads (from the entry; the slices are not read).
std::vector<std::string> architectures(const std::filesystem::path& file, std::stop_token stop = {});
std::vector<std::string> architectures(Bytes bytes);
std::vector<std::string> architectures(const macho::SliceView& view);

// The MH_PIE flag of a thin file, or of the slice of a fat file's first entry.
bool isPIE(const std::filesystem::path& file, std::stop_token stop = {});
bool isPIE(Bytes bytes);
bool isPIE(const macho::SliceView& view);

// Objective-C class and method names (__objc_classname, __objc_methname) of
// the 64-bit slices.
std::set<std::string> objcRuntimeNames(const std::filesystem::path& file, std::stop_token stop = {});
std::set<std::string> objcRuntimeNames(Bytes bytes);
std::set<std::string> objcRuntimeNames(const macho::SliceView& view);

// One entry per valid slice, in file order.
std::vector<MachOSliceInfo> sliceInfos(const std::filesystem::path& file, std::stop_token stop = {});
std::vector<MachOSliceInfo> sliceInfos(Bytes bytes, std::stop_token stop = {});
std::vector<MachOSliceInfo> sliceInfos(const macho::SliceView& view, std::stop_token stop = {});

// The install name of a dynamic library (LC_ID_DYLIB of a thin file or of the
// first slice of a fat file).
std::optional<std::string> installName(const std::filesystem::path& file, std::stop_token stop = {});
std::optional<std::string> installName(Bytes bytes);
std::optional<std::string> installName(const macho::SliceView& view);

// The entitlement keys of the code signature, ascending (byte order). For an
// .app folder, its main executable is read. Of a fat file, the arm64 slice
// is preferred, else the first signed slice. The XML entitlements are read;
// when a signature has only the DER form, its keys are read from that.
std::vector<std::string> signedEntitlementKeys(const std::filesystem::path& bundleOrFile, std::stop_token stop = {});
std::vector<std::string> signedEntitlementKeys(Bytes bytes);
std::vector<std::string> signedEntitlementKeys(const macho::SliceView& view);

// A library the binary links, from LC_LOAD_DYLIB and its variants.
struct LinkedDylib {
    enum class Kind { load, weak, reexport, lazy, upward };
    std::string path;  // as recorded, e.g. "/System/Library/Frameworks/AppTrackingTransparency.framework/AppTrackingTransparency"
    Kind kind = Kind::load;

    bool operator==(const LinkedDylib&) const = default;
};

// The linked libraries of every slice, in command order, each path once (the
// first command that names it decides the kind).
std::vector<LinkedDylib> linkedDylibs(const std::filesystem::path& file, std::stop_token stop = {});
std::vector<LinkedDylib> linkedDylibs(Bytes bytes, std::stop_token stop = {});
std::vector<LinkedDylib> linkedDylibs(const macho::SliceView& view, std::stop_token stop = {});

// Whether any slice carries an LC_ENCRYPTION_INFO(_64) with a non-zero
// cryptid (an App Store download; its code cannot be read).
bool isEncrypted(const std::filesystem::path& file, std::stop_token stop = {});
bool isEncrypted(Bytes bytes);
bool isEncrypted(const macho::SliceView& view);

}  // namespace quorvane::BinaryInspector

namespace quorvane {

// True when the file can be read, holds at least 4 bytes and its first four,
// read as a little-endian 32-bit number, are 0xFEEDFACE, 0xFEEDFACF (thin,
// little-endian), 0xCAFEBABE or 0xBEBAFECA (fat, either byte order).
bool isMachOFile(const std::filesystem::path& file);

}  // namespace quorvane
