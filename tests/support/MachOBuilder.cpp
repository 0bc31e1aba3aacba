/*
 * Assembles small Mach-O images, fat containers and entitlements in memory for tests. Many of the
 * builder's setters queue load commands in call order; build() then measures them, lays out
 * section and symbol data behind them, writes header and commands with the resulting file offsets,
 * and appends data and signature. The signature comes last because its page hashes cover the bytes
 * before it. Images use the builder's byte order, signature blobs big-endian. Overridden command
 * counts and sizes change only the stored number, not the layout.
 */
#include "tests/support/MachOBuilder.hpp"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace quorvane::testing {

namespace {

// Appends integers in the chosen byte order to a string it only refers to, so the string must
// outlive it. Callers also append to that string directly; both go to the end and can be mixed.
class Writer {
public:
    Writer(std::string& out, bool bigEndian) : out_(out), big_(bigEndian) {}

    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v)
    {
        if (big_) {
            u8(static_cast<std::uint8_t>(v >> 8));
            u8(static_cast<std::uint8_t>(v));
        } else {
            u8(static_cast<std::uint8_t>(v));
            u8(static_cast<std::uint8_t>(v >> 8));
        }
    }
    void u32(std::uint32_t v)
    {
        if (big_) {
            u16(static_cast<std::uint16_t>(v >> 16));
            u16(static_cast<std::uint16_t>(v));
        } else {
            u16(static_cast<std::uint16_t>(v));
            u16(static_cast<std::uint16_t>(v >> 16));
        }
    }
    void u64(std::uint64_t v)
    {
        if (big_) {
            u32(static_cast<std::uint32_t>(v >> 32));
            u32(static_cast<std::uint32_t>(v));
        } else {
            u32(static_cast<std::uint32_t>(v));
            u32(static_cast<std::uint32_t>(v >> 32));
        }
    }
    // u32 or u64 by width.
    void word(std::uint64_t v, bool wide) { wide ? u64(v) : u32(static_cast<std::uint32_t>(v)); }
    // A fixed field of 16 bytes: longer names are cut, shorter ones filled with NULs, and a name
    // of exactly 16 has no terminator.
    void name16(const std::string& name)
    {
        std::string field = name.substr(0, 16);
        field.resize(16, '\0');
        out_ += field;
    }
    void bytes(const std::string& b) { out_ += b; }
    void padTo(std::size_t size) { out_.resize(std::max(out_.size(), size), '\0'); }

private:
    std::string& out_;
    bool big_;
};

// Next multiple of alignment, which must not be 0: 45 to 16 gives 60 / 16 * 16 = 48, and 48 stays
// 48.
std::uint64_t alignUp(std::uint64_t value, std::uint64_t alignment) { return (value + alignment - 1) / alignment * alignment; }

std::string digest(std::uint8_t hashType, const std::string& data)
{
    const EVP_MD* md = nullptr;
    switch (hashType) {
    case 1: md = EVP_sha1(); break;
    case 2:
    case 3: md = EVP_sha256(); break;
    case 4: md = EVP_sha384(); break;
    default: throw std::invalid_argument("unknown hash type");
    }
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out, &length, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    // Types 2 and 3 both use SHA-256, but 3 keeps just the first 20 of its 32 bytes.
    if (hashType == 3) {
        length = 20;
    }
    return std::string(reinterpret_cast<const char*>(out), length);
}

// Measured by hashing nothing, so the truncation of type 3 is counted too: 20, 32, 20 and 48 bytes
// for types 1 to 4.
std::size_t hashSize(std::uint8_t hashType) { return digest(hashType, "").size(); }

// The length field counts its own 8-byte header, so an empty payload gives 8.
std::string blob(std::uint32_t magic, const std::string& payload)
{
    std::string out;
    Writer w(out, true);
    w.u32(magic);
    w.u32(static_cast<std::uint32_t>(8 + payload.size()));
    w.bytes(payload);
    return out;
}

// The version steps add 4, 4, 12 and 24 bytes of fields to the base of 44. These sizes have to
// match the conditional writes in codeDirectory, since the identifier's offset is taken from here.
std::size_t codeDirectoryHeaderSize(std::uint32_t version)
{
    if (version >= 0x20400) {
        return 88;
    }
    if (version >= 0x20300) {
        return 64;
    }
    if (version >= 0x20200) {
        return 52;
    }
    if (version >= 0x20100) {
        return 48;
    }
    return 44;
}

// Computes the offsets first, because the header stores them ahead of the strings and hashes they
// point to. The length of the result depends on the length of code but not on its contents, which
// build() relies on.
std::string codeDirectory(const MachOBuilder::Signature& spec, std::uint8_t hashType, const std::string& code,
                          const std::vector<std::pair<std::uint32_t, std::string>>& specialContents)
{
    // The count is the highest slot used, not the number of contents, as slots are found by
    // position: slots 1 and 5 alone give 5.
    std::uint32_t specialCount = 0;
    for (const auto& [slot, content] : specialContents) {
        specialCount = std::max(specialCount, slot);
    }
    // A log of 0 means one page for the whole code, and the minimum of 1 avoids a division by 0
    // when code is empty. With 12 the page is 4096, so 10000 bytes take 3 slots, the last covering
    // 1808.
    const std::uint64_t pageSize = spec.pageSizeLog2 == 0 ? std::max<std::uint64_t>(code.size(), 1) : 1ULL << spec.pageSizeLog2;
    const auto codeSlots = static_cast<std::uint32_t>((code.size() + pageSize - 1) / pageSize);
    const std::size_t size = hashSize(hashType);

    const std::size_t header = codeDirectoryHeaderSize(spec.version);
    const std::size_t identOffset = header;
    const std::size_t teamOffset = identOffset + spec.identifier.size() + 1;
    // Headers before 0x20200 have no field for the team's offset, so the team identifier is left
    // out there.
    const bool hasTeam = spec.teamIdentifier.has_value() && spec.version >= 0x20200;
    const std::size_t afterStrings = teamOffset + (hasTeam ? spec.teamIdentifier->size() + 1 : 0);
    // Points at the first page hash. Special slot n is found n hashes before it, so five slots of
    // 32 bytes put it 160 bytes past the strings.
    const std::size_t hashOffset = afterStrings + specialCount * size;
    const std::size_t length = hashOffset + codeSlots * size;

    std::string out;
    Writer w(out, true);
    w.u32(0xFADE0C02);
    w.u32(static_cast<std::uint32_t>(length));
    w.u32(spec.version);
    w.u32(0);  // flags
    w.u32(static_cast<std::uint32_t>(hashOffset));
    w.u32(static_cast<std::uint32_t>(identOffset));
    w.u32(specialCount);
    w.u32(codeSlots);
    w.u32(static_cast<std::uint32_t>(code.size()));
    w.u8(static_cast<std::uint8_t>(size));
    w.u8(hashType);
    w.u8(0);  // platform
    w.u8(spec.pageSizeLog2);
    w.u32(0);  // spare2
    if (spec.version >= 0x20100) {
        w.u32(0);  // scatterOffset
    }
    if (spec.version >= 0x20200) {
        w.u32(hasTeam ? static_cast<std::uint32_t>(teamOffset) : 0);
    }
    if (spec.version >= 0x20300) {
        w.u32(0);  // spare3
        w.u64(0);  // codeLimit64
    }
    if (spec.version >= 0x20400) {
        w.u64(0);  // execSegBase
        w.u64(0);  // execSegLimit
        w.u64(0);  // execSegFlags
    }
    w.bytes(spec.identifier);
    w.u8(0);
    if (hasTeam) {
        w.bytes(*spec.teamIdentifier);
        w.u8(0);
    }
    // Highest slot first, so that slot 1 ends up right before the page hashes. A slot without
    // content gets zeros to keep the others in place.
    for (std::uint32_t slot = specialCount; slot >= 1; --slot) {
        const auto it = std::find_if(specialContents.begin(), specialContents.end(),
                                     [slot](const auto& entry) { return entry.first == slot; });
        w.bytes(it == specialContents.end() ? std::string(size, '\0') : digest(hashType, it->second));
    }
    for (std::uint32_t page = 0; page < codeSlots; ++page) {
        // substr stops at the end of code, so a short last page is hashed at its real length,
        // without padding.
        w.bytes(digest(hashType, code.substr(page * pageSize, pageSize)));
    }
    return out;
}

// Gathers two lists: blobs are embedded under their slot type, while special contents are hashed
// into the code directory. The Info.plist and the code resources are only hashed, not embedded.
std::string superBlob(const MachOBuilder::Signature& spec, const std::string& code)
{
    std::vector<std::pair<std::uint32_t, std::string>> blobs;  // slot type, blob
    std::vector<std::pair<std::uint32_t, std::string>> special;  // slot number, hashed bytes
    if (spec.infoPlist) {
        special.emplace_back(1, *spec.infoPlist);
    }
    if (spec.requirements) {
        std::string payload;
        Writer(payload, true).u32(0);  // no requirements
        const auto requirements = blob(0xFADE0C01, payload);
        blobs.emplace_back(2, requirements);
        special.emplace_back(2, requirements);
    }
    if (spec.codeResources) {
        special.emplace_back(3, *spec.codeResources);
    }
    if (spec.entitlementsXML) {
        // The same wrapped blob is embedded and hashed, so the hash covers the 8-byte header as
        // well as the entitlements.
        const auto entitlements = blob(0xFADE7171, *spec.entitlementsXML);
        blobs.emplace_back(5, entitlements);
        special.emplace_back(5, entitlements);
    }
    if (spec.entitlementsDER) {
        const auto der = blob(0xFADE7172, *spec.entitlementsDER);
        blobs.emplace_back(7, der);
        special.emplace_back(7, der);
    }
    // Built after the others because it needs the full list of special contents, yet placed first
    // in the index.
    blobs.insert(blobs.begin(), {0, codeDirectory(spec, spec.hashType, code, special)});
    if (spec.alternateSHA1Directory) {
        blobs.emplace_back(0x1000, codeDirectory(spec, 1, code, special));
    }
    if (spec.cmsWrapper) {
        blobs.emplace_back(0x10000, blob(0xFADE0B01, ""));
    }
    // The index is a 12-byte header and 8 bytes per blob, so with two blobs the first starts at
    // 28.
    std::size_t offset = 12 + 8 * blobs.size();
    std::size_t total = offset;
    for (const auto& b : blobs) {
        total += b.second.size();
    }
    std::string out;
    Writer w(out, true);
    w.u32(0xFADE0CC0);
    w.u32(static_cast<std::uint32_t>(total));
    w.u32(static_cast<std::uint32_t>(blobs.size()));
    for (const auto& b : blobs) {
        w.u32(b.first);
        w.u32(static_cast<std::uint32_t>(offset));
        offset += b.second.size();
    }
    for (const auto& b : blobs) {
        w.bytes(b.second);
    }
    return out;
}

// Lengths below 128 are a single byte. Longer ones start with 0x80 plus the number of length
// bytes, which follow big-endian: 300 is 0x012C and gives 82 01 2C.
std::string derLength(std::size_t length)
{
    std::string out;
    if (length < 0x80) {
        out.push_back(static_cast<char>(length));
        return out;
    }
    std::string digits;
    while (length > 0) {
        digits.insert(digits.begin(), static_cast<char>(length & 0xFF));
        length >>= 8;
    }
    out.push_back(static_cast<char>(0x80 | digits.size()));
    return out + digits;
}

std::string derElement(std::uint8_t tag, const std::string& content)
{
    return std::string(1, static_cast<char>(tag)) + derLength(content.size()) + content;
}

}  // namespace

MachOBuilder::MachOBuilder(std::int32_t cpuType, bool is64, bool bigEndian)
    : cpuType_(cpuType), is64_(is64), bigEndian_(bigEndian)
{
}

MachOBuilder& MachOBuilder::cpuSubtype(std::uint32_t subtype)
{
    cpuSubtype_ = subtype;
    return *this;
}

MachOBuilder& MachOBuilder::fileType(std::uint32_t type)
{
    fileType_ = type;
    return *this;
}

MachOBuilder& MachOBuilder::flags(std::uint32_t flags)
{
    flags_ = flags;
    return *this;
}

// Changes only the MH_PIE bit, whereas flags() replaces the whole word, so a later flags() call
// undoes this one.
MachOBuilder& MachOBuilder::pie(bool on)
{
    flags_ = on ? (flags_ | 0x200000) : (flags_ & ~0x200000u);
    return *this;
}

MachOBuilder& MachOBuilder::segment(std::string name, std::uint64_t vmSize, std::vector<Section> sections)
{
    Command c;
    c.kind = Command::Kind::segment;
    c.command = is64_ ? 0x19 : 0x1;
    c.segmentName = std::move(name);
    c.vmSize = vmSize;
    c.sections = std::move(sections);
    commands_.push_back(std::move(c));
    return *this;
}

MachOBuilder& MachOBuilder::symbols(std::vector<Symbol> symbols)
{
    Command c;
    c.kind = Command::Kind::symbolTable;
    c.command = 0x2;
    c.symbols = std::move(symbols);
    commands_.push_back(std::move(c));
    return *this;
}

// The versions go in as given, so the caller packs them: 14.2 is 0x000E0200.
MachOBuilder& MachOBuilder::buildVersion(std::uint32_t platform, std::uint32_t minOS, std::uint32_t sdk)
{
    std::string payload;
    Writer w(payload, bigEndian_);
    w.u32(platform);
    w.u32(minOS);
    w.u32(sdk);
    w.u32(0);  // ntools
    return rawCommand(0x32, payload);
}

MachOBuilder& MachOBuilder::versionMin(std::uint32_t command, std::uint32_t version)
{
    std::string payload;
    Writer w(payload, bigEndian_);
    w.u32(version);
    w.u32(version);
    return rawCommand(command, payload);
}

MachOBuilder& MachOBuilder::dylib(std::uint32_t command, std::string path)
{
    std::string payload;
    Writer w(payload, bigEndian_);
    // Counted from the start of the command: 8 bytes of command and size, which build() writes,
    // and the 16 bytes of these four fields.
    w.u32(24);          // name offset
    w.u32(2);           // timestamp
    w.u32(0x10000);     // current version
    w.u32(0x10000);     // compatibility version
    w.bytes(path);
    w.u8(0);
    // Pads the whole command, not just the payload, hence the 8 added and taken off again. A path
    // of 19 characters makes 8 + 36 = 44, which becomes 48 in a 64-bit image and stays 44 in a
    // 32-bit one.
    w.padTo(alignUp(8 + payload.size(), is64_ ? 8 : 4) - 8);
    return rawCommand(command, payload);
}

// Like dylib(), but with a name offset chosen by the caller. From 24 up, zeros fill the gap and
// the name stands at that offset; a smaller one is recorded as given while the name still follows
// the fields at 24.
MachOBuilder& MachOBuilder::idDylib(std::string installName, std::uint32_t nameOffset)
{
    std::string payload;
    Writer w(payload, bigEndian_);
    w.u32(nameOffset);
    w.u32(2);
    w.u32(0x10000);
    w.u32(0x10000);
    if (nameOffset >= 24) {
        w.padTo(nameOffset - 8);
    }
    w.bytes(installName);
    w.u8(0);
    w.padTo(alignUp(8 + payload.size(), is64_ ? 8 : 4) - 8);
    return rawCommand(0xD, payload);
}

MachOBuilder& MachOBuilder::encryptionInfo(std::uint32_t cryptID)
{
    std::string payload;
    Writer w(payload, bigEndian_);
    w.u32(0x4000);  // cryptoff
    w.u32(0x1000);  // cryptsize
    w.u32(cryptID);
    // The 64-bit command has one word more, which makes 24 bytes instead of 20, a multiple of 8.
    if (is64_) {
        w.u32(0);  // pad
    }
    return rawCommand(is64_ ? 0x2C : 0x21, payload);
}

// commandSize replaces only the size written into the command. build() still places everything by
// the payload's real length, so a command can claim more or less than it holds.
MachOBuilder& MachOBuilder::rawCommand(std::uint32_t command, std::string payload, std::optional<std::uint32_t> commandSize)
{
    Command c;
    c.command = command;
    c.payload = std::move(payload);
    c.commandSize = commandSize;
    commands_.push_back(std::move(c));
    return *this;
}

// Repeated calls add up. The bytes follow the section and symbol data and precede the signature,
// so its page hashes cover them.
MachOBuilder& MachOBuilder::append(std::string bytes)
{
    appended_ += bytes;
    return *this;
}

MachOBuilder& MachOBuilder::commandCount(std::uint32_t ncmds)
{
    commandCount_ = ncmds;
    return *this;
}

MachOBuilder& MachOBuilder::commandBytes(std::uint32_t sizeofcmds)
{
    commandBytes_ = sizeofcmds;
    return *this;
}

// The signature is kept apart from its command, which holds only an offset and a size that build()
// has yet to work out.
MachOBuilder& MachOBuilder::codeSignature(Signature signature)
{
    signature_ = std::move(signature);
    Command c;
    c.kind = Command::Kind::codeSignature;
    c.command = 0x1D;
    commands_.push_back(std::move(c));
    return *this;
}

// Goes over the commands twice: first to lay out their data and note file offsets by command
// index, then to write the commands with those offsets.
std::string MachOBuilder::build() const
{
    const std::size_t headerSize = is64_ ? 32 : 28;
    const std::size_t sectionSize = is64_ ? 80 : 68;
    // The bytes each command really takes, including the 8 of its number and size. They must match
    // what the switch further down writes, or the offsets behind the commands would be off.
    const auto physicalSize = [&](const Command& c) -> std::size_t {
        switch (c.kind) {
        case Command::Kind::plain: return 8 + c.payload.size();
        case Command::Kind::segment: return (is64_ ? 72 : 56) + c.sections.size() * sectionSize;
        case Command::Kind::symbolTable: return 24;
        case Command::Kind::codeSignature: return 16;
        }
        return 0;
    };
    std::size_t commandBytes = 0;
    for (const auto& c : commands_) {
        commandBytes += physicalSize(c);
    }

    // Lay out the data after the commands.
    std::string data;
    // A 64-bit image with one segment of one section takes 32 + 72 + 80 = 184 bytes, so its data
    // starts at 192.
    const std::size_t dataStart = alignUp(headerSize + commandBytes, 16);
    std::vector<std::vector<std::size_t>> sectionOffsets(commands_.size());
    std::vector<std::size_t> symbolOffsets(commands_.size()), stringOffsets(commands_.size()), stringSizes(commands_.size());
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const auto& c = commands_[i];
        if (c.kind == Command::Kind::segment) {
            for (const auto& section : c.sections) {
                sectionOffsets[i].push_back(dataStart + data.size());
                data += section.data;
            }
        } else if (c.kind == Command::Kind::symbolTable) {
            // dataStart is a multiple of 16, so aligning within data aligns the position in the
            // file too.
            data.resize(alignUp(data.size(), 8), '\0');
            // The leading NUL makes index 0 an empty name, so symbol names start at 1: _a and _bc
            // get 1 and 4.
            std::string strings(1, '\0');
            std::vector<std::size_t> nameIndex;
            for (const auto& s : c.symbols) {
                nameIndex.push_back(strings.size());
                strings += s.name;
                strings.push_back('\0');
            }
            symbolOffsets[i] = dataStart + data.size();
            Writer w(data, bigEndian_);
            for (std::size_t k = 0; k < c.symbols.size(); ++k) {
                const auto& s = c.symbols[k];
                w.u32(static_cast<std::uint32_t>(nameIndex[k]));
                w.u8(s.type);
                w.u8(s.section);
                w.u16(s.description);
                w.word(s.value, is64_);
            }
            stringOffsets[i] = dataStart + data.size();
            stringSizes[i] = strings.size();
            data += strings;
        }
    }
    data += appended_;

    std::size_t signatureOffset = 0;
    std::size_t signatureSize = 0;
    if (signature_) {
        signatureOffset = alignUp(dataStart + data.size(), 16);
        // The load command needs the signature's size before the final bytes exist. Zeros of the
        // same length give the same size, because it depends on how many pages there are and not
        // on what they hold.
        signatureSize = superBlob(*signature_, std::string(signatureOffset, '\0')).size();
    }

    std::string out;
    Writer w(out, bigEndian_);
    w.u32(is64_ ? 0xFEEDFACF : 0xFEEDFACE);
    w.u32(static_cast<std::uint32_t>(cpuType_));
    w.u32(cpuSubtype_);
    w.u32(fileType_);
    w.u32(commandCount_.value_or(static_cast<std::uint32_t>(commands_.size())));
    w.u32(commandBytes_.value_or(static_cast<std::uint32_t>(commandBytes)));
    w.u32(flags_);
    if (is64_) {
        w.u32(0);
    }
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const auto& c = commands_[i];
        w.u32(c.command);
        w.u32(c.commandSize.value_or(static_cast<std::uint32_t>(physicalSize(c))));
        switch (c.kind) {
        case Command::Kind::plain:
            w.bytes(c.payload);
            break;
        case Command::Kind::segment: {
            w.name16(c.segmentName);
            std::uint64_t fileSize = 0;
            for (const auto& s : c.sections) {
                fileSize += s.data.size();
            }
            // Sections lie back to back, so the segment starts at the first one and spans their
            // sum. Without sections both are 0.
            const std::uint64_t fileOffset = sectionOffsets[i].empty() ? 0 : sectionOffsets[i].front();
            w.word(0x100000000ULL * (is64_ ? 1 : 0), is64_);  // vmaddr
            w.word(c.vmSize, is64_);
            w.word(fileOffset, is64_);
            w.word(fileSize, is64_);
            // 5 is read (1) plus execute (4).
            w.u32(5);  // maxprot
            w.u32(5);  // initprot
            w.u32(static_cast<std::uint32_t>(c.sections.size()));
            w.u32(0);  // flags
            for (std::size_t k = 0; k < c.sections.size(); ++k) {
                const auto& s = c.sections[k];
                w.name16(s.name);
                w.name16(s.segment);
                w.word(0, is64_);  // addr
                w.word(s.data.size(), is64_);
                w.u32(static_cast<std::uint32_t>(sectionOffsets[i][k]));
                w.u32(0);  // align
                w.u32(0);  // reloff
                w.u32(0);  // nreloc
                w.u32(0);  // flags
                w.u32(0);
                w.u32(0);
                if (is64_) {
                    w.u32(0);
                }
            }
            break;
        }
        case Command::Kind::symbolTable:
            w.u32(static_cast<std::uint32_t>(symbolOffsets[i]));
            w.u32(static_cast<std::uint32_t>(c.symbols.size()));
            w.u32(static_cast<std::uint32_t>(stringOffsets[i]));
            w.u32(static_cast<std::uint32_t>(stringSizes[i]));
            break;
        case Command::Kind::codeSignature:
            w.u32(static_cast<std::uint32_t>(signatureOffset));
            w.u32(static_cast<std::uint32_t>(signatureSize));
            break;
        }
    }
    // The offsets noted above count from dataStart, so the gap after the commands has to be filled
    // before data is added.
    w.padTo(dataStart);
    out += data;
    if (signature_) {
        w.padTo(signatureOffset);
        // Hashes the finished image, header and commands included. Nothing before the signature
        // may change after this, or the page hashes no longer match.
        out += superBlob(*signature_, out);
    }
    return out;
}

std::string buildFat(const std::vector<FatSlice>& slices, bool wideEntries, bool littleEndian)
{
    std::string out;
    Writer w(out, !littleEndian);
    w.u32(wideEntries ? 0xCAFEBABF : 0xCAFEBABE);
    w.u32(static_cast<std::uint32_t>(slices.size()));
    const std::size_t entrySize = wideEntries ? 32 : 20;
    std::uint64_t offset = 8 + entrySize * slices.size();
    std::vector<std::uint64_t> offsets;
    for (const auto& s : slices) {
        // Each slice starts at a multiple of its own alignment. With two slices aligned to 2^14,
        // narrow entries and a first slice of 100 bytes, the table ends at 48 and the offsets are
        // 16384 and 32768.
        offset = alignUp(offset, 1ULL << s.alignLog2);
        offsets.push_back(offset);
        w.u32(static_cast<std::uint32_t>(s.cpuType));
        w.u32(s.cpuSubtype);
        w.word(offset, wideEntries);
        w.word(s.bytes.size(), wideEntries);
        w.u32(s.alignLog2);
        if (wideEntries) {
            w.u32(0);
        }
        offset += s.bytes.size();
    }
    for (std::size_t i = 0; i < slices.size(); ++i) {
        w.padTo(offsets[i]);
        out += slices[i].bytes;
    }
    return out;
}

// Each key becomes a SEQUENCE of a UTF8String and BOOLEAN true, inside a tagged dictionary that
// follows the INTEGER 1. Elements are built from the inside out because each length precedes its
// content: a 3-byte key gives 5 + 3 bytes of content and a SEQUENCE of 10.
std::string derEntitlements(const std::vector<std::string>& keys)
{
    std::string dictionary;
    for (const auto& key : keys) {
        dictionary += derElement(0x30, derElement(0x0C, key) + derElement(0x01, std::string(1, '\xFF')));
    }
    return derElement(0x70, derElement(0x02, std::string(1, '\x01')) + derElement(0xB0, dictionary));
}

// Sets each key to true as derEntitlements does, so one list given to both describes the same
// entitlements.
std::string xmlEntitlements(const std::vector<std::string>& keys)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& key : keys) {
        out += "\t<key>" + key + "</key>\n\t<true/>\n";
    }
    return out + "</dict>\n</plist>\n";
}

// Gives the folder only when the first word of its stamp file is "ok". A missing or empty stamp
// makes the read fail and yields nullopt too.
std::optional<std::filesystem::path> toolchainMachOs()
{
    const std::filesystem::path folder(QUORVANE_TOOLCHAIN_MACHOS);
    std::ifstream stamp(folder / "stamp");
    std::string word;
    if (stamp >> word && word == "ok") {
        return folder;
    }
    return std::nullopt;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes, unsigned mode)
{
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing first brings out errors of buffered writes. chmod then sets the mode exactly, since
    // the umask applies only when a file is created.
    if (!out || ::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace quorvane::testing
