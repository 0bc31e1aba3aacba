#pragma once
// Builds Mach-O files for tests: thin 32- or 64-bit images in either byte
// order, and fat files around them (20- or 32-byte entries, either byte
// order). Only the structures the readers look at are written; the result is
// not meant to run.
//
//     using quorvane::testing::MachOBuilder;
//     const std::string app = MachOBuilder(MachOBuilder::arm64)
//         .pie()
//         .segment("__TEXT", 0x4000, {{"__objc_methname", "__TEXT", std::string("viewDidLoad\0", 12)}})
//         .buildVersion(MachOBuilder::platformIOS)
//         .dylib(MachOBuilder::loadDylib, "/System/Library/Frameworks/UIKit.framework/UIKit")
//         .symbols({MachOBuilder::Symbol::undefined("_stat"), MachOBuilder::Symbol::defined("_main", 0x1000)})
//         .codeSignature({.identifier = "com.example.demo", .entitlementsXML = xml})
//         .build();
//     const std::string universal = buildFat({{app, MachOBuilder::arm64}, {other, MachOBuilder::x86_64}});
//
// Commands are written in the order they are added. Section data, the symbol
// and string tables and appended bytes follow the commands; the signature
// comes last, with real page hashes over everything before it (SHA-256 by
// default), so a verifier can be tested against it and against tampering.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::testing {

class MachOBuilder {
public:
    static constexpr std::int32_t i386 = 7;
    static constexpr std::int32_t arm = 12;
    static constexpr std::int32_t x86_64 = 0x01000007;
    static constexpr std::int32_t arm64 = 0x0100000C;
    static constexpr std::int32_t arm64_32 = 0x0200000C;

    static constexpr std::uint32_t platformMacOS = 1;
    static constexpr std::uint32_t platformIOS = 2;
    static constexpr std::uint32_t platformIOSSimulator = 7;

    static constexpr std::uint32_t versionMinMacOSX = 0x24;
    static constexpr std::uint32_t versionMinIPhoneOS = 0x25;
    static constexpr std::uint32_t versionMinTvOS = 0x2F;
    static constexpr std::uint32_t versionMinWatchOS = 0x30;

    static constexpr std::uint32_t loadDylib = 0xC;
    static constexpr std::uint32_t loadWeakDylib = 0x80000018;
    static constexpr std::uint32_t reexportDylib = 0x8000001F;
    static constexpr std::uint32_t lazyLoadDylib = 0x20;

    static constexpr std::uint32_t fileTypeExecute = 2;
    static constexpr std::uint32_t fileTypeDylib = 6;

    struct Section {
        std::string name;       // sectname, at most 16 bytes
        std::string segment;    // segname written in the section
        std::string data = {};  // placed in the file; offset and size point at it
    };

    struct Symbol {
        std::string name;
        std::uint8_t type = 0x01;  // n_type
        std::uint8_t section = 0;
        std::uint16_t description = 0;
        std::uint64_t value = 0;

        // An imported function: undefined external, value 0.
        static Symbol undefined(std::string name) { return {std::move(name), 0x01, 0, 0, 0}; }
        // Undefined and private external (0x11).
        static Symbol undefinedPrivate(std::string name) { return {std::move(name), 0x11, 0, 0, 0}; }
        // A common symbol: undefined external with its size as value.
        static Symbol common(std::string name, std::uint64_t size) { return {std::move(name), 0x01, 0, 0, size}; }
        // Defined in section 1, external.
        static Symbol defined(std::string name, std::uint64_t value) { return {std::move(name), 0x0F, 1, 0, value}; }
    };

    struct Signature {
        std::string identifier = "com.example.demo";
        std::optional<std::string> teamIdentifier = std::nullopt;
        std::optional<std::string> entitlementsXML = std::nullopt;  // blob 0xfade7171 in slot 5
        std::optional<std::string> entitlementsDER = std::nullopt;  // blob 0xfade7172 in slot 7 (see derEntitlements())
        bool requirements = true;                                   // an empty requirement set in slot 2
        bool cmsWrapper = false;                                    // an empty CMS wrapper in slot 0x10000
        std::uint8_t hashType = 2;                                  // 1 SHA-1, 2 SHA-256, 3 SHA-256/20, 4 SHA-384
        std::uint8_t pageSizeLog2 = 12;
        std::uint32_t version = 0x20400;
        std::optional<std::string> infoPlist = std::nullopt;     // bytes hashed into special slot 1
        std::optional<std::string> codeResources = std::nullopt;  // bytes hashed into special slot 3
        bool alternateSHA1Directory = false;                       // a second CodeDirectory (SHA-1) in slot 0x1000
    };

    explicit MachOBuilder(std::int32_t cpuType = arm64, bool is64 = true, bool bigEndian = false);

    MachOBuilder& cpuSubtype(std::uint32_t subtype);
    MachOBuilder& fileType(std::uint32_t type);
    MachOBuilder& flags(std::uint32_t flags);
    MachOBuilder& pie(bool on = true);

    // LC_SEGMENT_64 (64-bit) or LC_SEGMENT (32-bit).
    MachOBuilder& segment(std::string name, std::uint64_t vmSize, std::vector<Section> sections = {});
    // LC_SYMTAB with these symbols, in order; the string table starts with a
    // NUL and holds each name once per symbol.
    MachOBuilder& symbols(std::vector<Symbol> symbols);
    MachOBuilder& buildVersion(std::uint32_t platform, std::uint32_t minOS = 0x000F0000, std::uint32_t sdk = 0x00110000);
    MachOBuilder& versionMin(std::uint32_t command, std::uint32_t version = 0x000F0000);
    // LC_LOAD_DYLIB and its variants.
    MachOBuilder& dylib(std::uint32_t command, std::string path);
    // LC_ID_DYLIB; nameOffset other than 24 makes hostile commands.
    MachOBuilder& idDylib(std::string installName, std::uint32_t nameOffset = 24);
    // LC_ENCRYPTION_INFO(_64).
    MachOBuilder& encryptionInfo(std::uint32_t cryptID);
    // Any command: cmd, cmdsize (default 8 + payload size), payload.
    MachOBuilder& rawCommand(std::uint32_t command, std::string payload, std::optional<std::uint32_t> commandSize = std::nullopt);
    // Bytes after the tables (printable strings, padding).
    MachOBuilder& append(std::string bytes);
    // Header fields written as given instead of as computed.
    MachOBuilder& commandCount(std::uint32_t ncmds);
    MachOBuilder& commandBytes(std::uint32_t sizeofcmds);
    // LC_CODE_SIGNATURE and its SuperBlob at the end of the file.
    MachOBuilder& codeSignature(Signature signature);

    std::string build() const;

private:
    struct Command {
        enum class Kind { plain, segment, symbolTable, codeSignature } kind = Kind::plain;
        std::uint32_t command = 0;
        std::string payload;  // plain commands: everything after cmd and cmdsize
        std::optional<std::uint32_t> commandSize;
        std::string segmentName;
        std::uint64_t vmSize = 0;
        std::vector<Section> sections;
        std::vector<Symbol> symbols;
    };
    std::int32_t cpuType_;
    std::uint32_t cpuSubtype_ = 0;
    bool is64_;
    bool bigEndian_;
    std::uint32_t fileType_ = fileTypeExecute;
    std::uint32_t flags_ = 0;
    std::optional<std::uint32_t> commandCount_;
    std::optional<std::uint32_t> commandBytes_;
    std::vector<Command> commands_;
    std::string appended_;
    std::optional<Signature> signature_;
};

struct FatSlice {
    std::string bytes;
    std::int32_t cpuType = MachOBuilder::arm64;
    std::uint32_t cpuSubtype = 0;
    std::uint32_t alignLog2 = 12;
};

// A fat file: the 32-bit layout (20-byte entries, magic CAFEBABE) or, with
// wideEntries, the 64-bit one (32-byte entries, CAFEBABF); big-endian fields
// as published, or little-endian ones (BEBAFECA / BFBAFECA).
std::string buildFat(const std::vector<FatSlice>& slices, bool wideEntries = false, bool littleEndian = false);

// DER entitlements as the signing tools write them, for a dictionary of
// Boolean true values under the given keys (in that order).
std::string derEntitlements(const std::vector<std::string>& keys);

// An XML property list of Boolean true entitlements under the given keys.
std::string xmlEntitlements(const std::vector<std::string>& keys);

// The folder of tiny binaries linked at build time by the machine's LLVM
// toolchain (tests/support/make-toolchain-machos.sh): "app" (arm64 iOS
// executable, ad-hoc signed, imports _stat) and "kit" (fat x86_64 simulator +
// arm64 iOS dylib, @rpath/Kit.framework/Kit, imports _fstat). Nothing when
// the toolchain was missing; tests then skip.
std::optional<std::filesystem::path> toolchainMachOs();

// Writes bytes to a file with the given mode (creating folders).
void writeFile(const std::filesystem::path& path, const std::string& bytes, unsigned mode = 0644);

}  // namespace quorvane::testing
