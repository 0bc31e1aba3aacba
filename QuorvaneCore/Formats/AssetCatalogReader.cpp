/*
 * Decodes a compiled asset catalog into a header, a list of renditions and a list of notes, and
 * writes the result as JSON. read() maps the file and passes its bytes to parse(), where a
 * CatalogParser pulls named blocks and trees out of a BomStore. Bounds checks sit in View, which
 * throws ReadFailure; parse() turns that into a failure value. The key format, facets and
 * appearances have to be read before the renditions, whose keys and names depend on them. Crops of
 * atlases are finished in a second pass, once the whole rendition tree is known. Oddities that do
 * not stop the decoding become notes.
 */
#include "QuorvaneCore/Formats/AssetCatalogReader.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace quorvane {

namespace {

// Thrown inside the reader only; parse() turns it into an AssetCatalogFailure.
struct ReadFailure {
    AssetCatalogError error;
    // The particular cause, handed on unchanged in AssetCatalogFailure; describe() supplies the
    // general sentence for the error.
    std::string detail;
};

[[noreturn]] void fail(AssetCatalogError error, std::string detail)
{
    // Throwing lets a failure deep inside a tree visitor leave the whole parse at once, so no
    // level in between has to pass a status on.
    throw ReadFailure{error, std::move(detail)};
}

[[noreturn]] void corrupt(std::string detail) { fail(AssetCatalogError::corrupt, std::move(detail)); }

// A four-character code as its big-endian spelling. CoreUI stores them as
// little-endian integers, so a little-endian read of the file gives this value.
constexpr std::uint32_t fourcc(const char (&s)[5])
{
    // fourcc("CTAR") is 0x43544152, which a little-endian file holds as the bytes "RATC". Tags
    // compared as bytes, such as "tree" and "META", are stored in reading order and do not go
    // through here. The cast to uint8_t keeps a negative char from spreading its sign over the
    // upper bits.
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

// Attribute ids of the rendition key.
enum Attribute : std::uint16_t {
    // The ids are also the positions in the table of attributeName(). The enum is unscoped so that
    // its values convert to the uint16_t that AssetRendition::attribute() takes.
    attrElement = 1,
    attrPart = 2,
    attrValue = 6,
    attrAppearance = 7,
    attrDimension1 = 8,
    attrDimension2 = 9,
    attrState = 10,
    attrScale = 12,
    attrIdiom = 15,
    attrSubtype = 16,
    attrIdentifier = 17,
    attrDisplayGamut = 24,
    attrDeploymentTarget = 25,
};

// Limits far above anything a real catalog holds; they bound the work a
// hostile file can ask for.
constexpr std::uint32_t maxKeyAttributes = 64;
// A cut at this length may split a UTF-8 sequence; validUTF8() then replaces the leftover bytes,
// so cut first and repair afterwards.
constexpr std::size_t maxNameBytes = 4096;
// Properties past this number are ignored with a note; the rendition itself is kept.
constexpr std::size_t maxTLVs = 256;
// For this limit and the next, entries past it are dropped without a note, while a count that does
// not fit in its payload fails the read.
constexpr std::uint32_t maxSizeEntries = 1024;
constexpr std::uint32_t maxColorComponents = 16;
// walkTree() adds to the same list as note(), so both have to test this limit.
constexpr std::size_t maxNotes = 64;

// Replaces every byte sequence that is not UTF-8 with U+FFFD, so names can go
// into JSON whatever the file holds, and leaves out directional formatting,
// as in every text of a build.
std::string validUTF8(std::string_view in)
{
    // The bytes C3 28 come out as U+FFFD and "(": C3 asks for a continuation byte, 28 is none, so
    // C3 alone is replaced and 28 is read afresh. The output can grow to three times the input, so
    // the reservation is only a first guess.
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto c = static_cast<unsigned char>(in[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        // The lead byte gives the length and the first bits of the code point. 80 to C1 and F5 to
        // FF match no branch and keep len at 0, which marks them invalid; C0 and C1 could only
        // begin overlong forms.
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        }
        // The length test comes first so that the loop below does not index past the input when a
        // sequence is cut off at the end.
        bool ok = len > 0 && i + len <= in.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(in[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) {
            // Well-formed bytes can still spell a forbidden value: E0 80 80 is an overlong 0, ED
            // A0 80 a surrogate, and F4 90 80 80 gives 0x110000, above the Unicode range. Two-byte
            // forms need no test, as their lead bytes start at C2.
            ok = (len != 3 || (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF))) && (len != 4 || (cp >= 0x10000 && cp <= 0x10FFFF));
        }
        if (ok) {
            out.append(in.substr(i, len));
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            // Advances by one byte, not by len, so that a valid character right after a bad lead
            // byte is not swallowed.
            ++i;
        }
    }
    return text::hasDirectionalFormatting(out) ? text::withoutDirectionalFormatting(out) : out;
}

// A bounds-checked window on the file. Every read outside it fails the read
// with "corrupt" and names the structure.
class View {
public:
    // An empty view stands for an absent optional block; reading even one byte from it fails.
    View() = default;
    View(const std::uint8_t* data, std::size_t size, std::string_view what) : data_(data), size_(size), what_(what) {}

    std::size_t size() const { return size_; }
    const std::uint8_t* data() const { return data_; }
    // Subtracts instead of adding because offset + length could wrap. With size 10, offset 8 and
    // the largest size_t as length, the sum would be 7 and look in range, whereas the length is
    // compared with 2 here. A zero length at the very end is allowed.
    bool has(std::size_t offset, std::size_t length) const { return offset <= size_ && length <= size_ - offset; }

    View sub(std::size_t offset, std::size_t length, std::string_view what) const
    {
        need(offset, length);
        return View(data_ + offset, length, what);
    }

    std::uint8_t u8(std::size_t off) const { return need(off, 1)[0]; }
    std::uint16_t be16(std::size_t off) const
    {
        const auto* p = need(off, 2);
        return std::uint16_t((p[0] << 8) | p[1]);
    }
    std::uint32_t be32(std::size_t off) const
    {
        const auto* p = need(off, 4);
        // The bytes are widened before the shift: a plain uint8_t is promoted to int, where a
        // shift by 24 could reach the sign bit.
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }
    std::uint16_t le16(std::size_t off) const
    {
        const auto* p = need(off, 2);
        return std::uint16_t(p[0] | (p[1] << 8));
    }
    std::uint32_t le32(std::size_t off) const
    {
        const auto* p = need(off, 4);
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    }
    std::uint64_t le64(std::size_t off) const { return std::uint64_t(le32(off)) | (std::uint64_t(le32(off + 4)) << 32); }
    double f64le(std::size_t off) const
    {
        const std::uint64_t bits = le64(off);
        double d = 0;
        // Copies the bit pattern into the double; a cast of the number would convert its value,
        // and reading it through a double pointer would break the aliasing rules.
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string_view bytes(std::size_t off, std::size_t length) const
    {
        return {reinterpret_cast<const char*>(need(off, length)), length};
    }
    std::string_view all() const { return {reinterpret_cast<const char*>(data_), size_}; }
    // Text of a NUL-padded field (up to the first NUL), at most maxNameBytes.
    std::string text(std::size_t off, std::size_t length) const
    {
        auto field = bytes(off, length);
        // Without a NUL, find() gives npos and the minimum becomes maxNameBytes; substr() then
        // stops at the end of the field.
        field = field.substr(0, std::min(field.find('\0'), maxNameBytes));
        return validUTF8(field);
    }

private:
    const std::uint8_t* need(std::size_t off, std::size_t length) const
    {
        if (!has(off, length)) {
            corrupt(std::string(what_) + " is too short (" + std::to_string(size_) + " bytes)");
        }
        return data_ + off;
    }

    // Borrowed from the caller of parse(). Whatever goes into the catalog is copied into strings
    // and numbers, so no view has to outlive the mapping.
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    // Not a copy: the text has to outlive the view, as string literals do.
    std::string_view what_;
};

// ---------------------------------------------------------------------------
// BOM container: header, block table, named blocks, B+ trees (big-endian).

class BomStore {
public:
    explicit BomStore(View file) : file_(file)
    {
        static constexpr std::string_view magic = "BOMStore";
        if (file.size() == 0) {
            fail(AssetCatalogError::notACatalog, "the file is empty");
        }
        // Compares only as much of the signature as the file has, so a file holding just "BOMS" is
        // reported as truncated below and not as some other format.
        const auto head = file.all().substr(0, std::min<std::size_t>(file.size(), magic.size()));
        if (magic.substr(0, head.size()) != head) {
            fail(AssetCatalogError::notACatalog, "no BOMStore signature");
        }
        // The last header field read here starts at byte 28 and takes four bytes.
        if (file.size() < 32) {
            fail(AssetCatalogError::truncated, "the file ends inside its header");
        }
        blockTable_ = region(file.be32(16), file.be32(20), "block table");
        if (blockTable_.size() < 4) {
            corrupt("block table is too short");
        }
        blockCount_ = blockTable_.be32(0);
        // Each entry takes 8 bytes after the 4-byte count, so a table of 28 bytes holds at most 3.
        // The size test above keeps the subtraction from wrapping, and this test lets block()
        // compute entry positions without checking again.
        if (blockCount_ > (blockTable_.size() - 4) / 8) {
            corrupt("block table holds " + std::to_string(blockCount_) + " entries, more than fit in it");
        }
        // The block numbers behind the names are stored unchecked; a number out of range fails
        // only when block() is asked for it.
        readVariables(region(file.be32(24), file.be32(28), "variable table"));
    }

    // The block with this index; index 0 and unused slots are empty blocks.
    View block(std::uint32_t index, std::string_view what) const
    {
        if (index >= blockCount_) {
            corrupt(std::string(what) + " names block " + std::to_string(index) + " of " + std::to_string(blockCount_));
        }
        // Block 2 has its offset at byte 20 of the table and its length at byte 24. Widening the
        // index first keeps the product from wrapping in 32 bits.
        const std::size_t entry = 4 + std::size_t(index) * 8;
        return region(blockTable_.be32(entry), blockTable_.be32(entry + 4), what);
    }

    // An absent name is no error here: the parser treats a missing RENDITIONS as fatal but does
    // without FACETKEYS or APPEARANCEKEYS.
    std::optional<std::uint32_t> variable(std::string_view name) const
    {
        if (auto it = variables_.find(std::string(name)); it != variables_.end()) {
            return it->second;
        }
        return std::nullopt;
    }

    // Visits every leaf entry of a tree in key order: (value block, key block).
    // The key of the bitmap-keys tree is an inline number; callers decide.
    template <typename Visit>
    void walkTree(std::uint32_t treeBlock, std::string_view what, std::vector<std::string>& notes, Visit&& visit) const
    {
        // The tree block has its root node's block number at 8 and its stated entry count at 16. A
        // node has a leaf mark at 0, an entry count at 2, the next leaf at 4 and 8-byte entries
        // from 12. All of these are big-endian, unlike the contents of the blocks the entries
        // name.
        const View header = block(treeBlock, what);
        if (header.size() < 20 || header.bytes(0, 4) != "tree") {
            corrupt(std::string(what) + " is not a tree");
        }
        const std::uint32_t stated = header.be32(16);
        // Shared by the descent and the leaf chain. As no block may be visited twice, the chain
        // ends after at most as many nodes as there are blocks.
        std::unordered_set<std::uint32_t> seen;
        std::uint32_t index = header.be32(8);
        View node = treeNode(index, what, seen);
        // Inner nodes lead to the leftmost leaf through their first child.
        for (int depth = 0; node.be16(0) == 0; ++depth) {
            if (depth >= AssetCatalogReader::maximumTreeDepth) {
                corrupt(std::string(what) + " is deeper than " + std::to_string(AssetCatalogReader::maximumTreeDepth) + " levels");
            }
            // The first child sits at byte 12, just past the node's fixed part; a count of at
            // least 1 means treeNode() has checked that those bytes exist.
            if (node.be16(2) == 0) {
                corrupt(std::string(what) + " has an empty inner node");
            }
            // The other children are not followed, since the leaves they lead to are reached
            // through the forward links.
            index = node.be32(12);
            node = treeNode(index, what, seen);
        }
        // Leaves are chained by their forward links.
        std::uint64_t entries = 0;
        for (;;) {
            // The chain must stay on the leaf level: the entries of an inner node are child nodes,
            // and visit would take them for values.
            if (node.be16(0) == 0) {
                corrupt(std::string(what) + " links a leaf to an inner node");
            }
            const std::uint16_t count = node.be16(2);
            for (std::uint16_t i = 0; i < count; ++i) {
                // Entry 1 has its value block at byte 20 and its key block at byte 24. An
                // exception from visit ends the walk and the parse.
                visit(node.be32(12 + std::size_t(i) * 8), node.be32(16 + std::size_t(i) * 8));
            }
            entries += count;
            const std::uint32_t next = node.be32(4);
            // Block 0 is the empty block, so 0 can serve as the end mark of the chain.
            if (next == 0) {
                break;
            }
            node = treeNode(next, what, seen);
        }
        // A wrong count is only noted, because the walk follows the links and does not rely on it.
        if (entries != stated && notes.size() < maxNotes) {
            notes.push_back(std::string(what) + " states " + std::to_string(stated) + " entries and holds " + std::to_string(entries));
        }
    }

private:
    View region(std::uint32_t offset, std::uint32_t length, std::string_view what) const
    {
        // The sum is taken in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32
        // bits and seem to fit. Testing here also reports "truncated", where sub() would report
        // "corrupt".
        if (std::uint64_t(offset) + length > file_.size()) {
            fail(AssetCatalogError::truncated, std::string(what) + " runs past the end of the file");
        }
        return file_.sub(offset, length, what);
    }

    View treeNode(std::uint32_t index, std::string_view what, std::unordered_set<std::uint32_t>& seen) const
    {
        // The block is recorded before it is read, so a node that links to itself is caught at the
        // next step.
        if (!seen.insert(index).second) {
            corrupt(std::string(what) + " has a cycle through block " + std::to_string(index));
        }
        View node = block(index, what);
        // The 12-byte test has to come first, as it covers the count read in the second half. A
        // node with 3 entries needs 36 bytes.
        if (node.size() < 12 || 12 + std::size_t(node.be16(2)) * 8 > node.size()) {
            corrupt(std::string(what) + " has a node that does not hold its entries");
        }
        return node;
    }

    void readVariables(View table)
    {
        // The count comes from the file and is not used to reserve memory. Each name takes at
        // least 5 bytes, so an inflated count runs into the end of the table and fails.
        const std::uint32_t count = table.be32(0);
        std::size_t off = 4;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!table.has(off, 5)) {
                corrupt("variable table holds fewer names than it states");
            }
            const std::uint32_t index = table.be32(off);
            const std::uint8_t length = table.u8(off + 4);
            const auto name = table.bytes(off + 5, length);
            // When a name occurs twice, the first entry stays.
            variables_.emplace(std::string(name), index);
            // A record is a 4-byte block number, a length byte and the name without a terminator:
            // "CARHEADER" moves on by 14 bytes.
            off += 5 + std::size_t(length);
        }
    }

    View file_;
    View blockTable_;
    std::uint32_t blockCount_ = 0;
    std::map<std::string, std::uint32_t> variables_;
};

// ---------------------------------------------------------------------------
// Names the asset tool prints.

std::string idiomText(std::uint16_t idiom)
{
    // The position in the table is the idiom's number. Numbers past its end stay visible in the
    // output, 12 as "idiom 12".
    static constexpr std::array<std::string_view, 9> names = {"universal", "phone", "pad", "tv", "car", "watch", "marketing", "mac", "vision"};
    if (idiom < names.size()) {
        return std::string(names[idiom]);
    }
    return "idiom " + std::to_string(idiom);
}

std::optional<std::string> compressionText(std::uint32_t id)
{
    // Indexed by the compression number of the bitmap header. An unknown number gives no text, and
    // the listing then leaves "Compression" out.
    static constexpr std::array<std::string_view, 12> names = {
        "uncompressed", "rle", "zip", "lzvn", "lzfse", "jpeg-lzfse", "blurred", "astc", "palette-img", "hevc", "deepmap-lzfse", "deepmap2"};
    if (id < names.size()) {
        return std::string(names[id]);
    }
    return std::nullopt;
}

std::optional<std::string> colorSpaceText(std::uint32_t id)
{
    // Callers mask the number first: four bits from a rendition's header, eight from a colour's
    // payload.
    switch (id) {
    case 0: return "generic";
    case 1: return "srgb";
    case 2: return "gray gamma 22";
    default: return std::nullopt;
    }
}

std::optional<std::string> imageTypeText(std::uint16_t layout)
{
    // Layouts without a name here, such as 1004 of packed images, give nothing, and "Image Type"
    // is left out of the listing.
    switch (layout) {
    case 10: return "kCoreThemeOnePartFixedSize";
    case 11: return "kCoreThemeOnePartTile";
    case 12: return "kCoreThemeOnePartScale";
    case 20: return "kCoreThemeThreePartHTile";
    case 21: return "kCoreThemeThreePartHScale";
    case 22: return "kCoreThemeThreePartHUniform";
    case 23: return "kCoreThemeThreePartVTile";
    case 24: return "kCoreThemeThreePartVScale";
    case 25: return "kCoreThemeThreePartVUniform";
    case 30: return "kCoreThemeNinePartTile";
    case 31: return "kCoreThemeNinePartScale";
    case 32: return "kCoreThemeNinePartHorizontalUniformVerticalScale";
    case 33: return "kCoreThemeNinePartHorizontalScaleVerticalUniform";
    case 34: return "kCoreThemeNinePartEdgesOnly";
    case 40: return "kCoreThemeManyPartLayoutUnknown";
    case 50: return "kCoreThemeAnimationFilmstrip";
    default: return std::nullopt;
    }
}

std::string attributeName(std::uint32_t id)
{
    // The position is the attribute id, so an entry may not be moved or left out. An id past the
    // table, say 40, is printed as "attribute 40".
    static constexpr std::array<std::string_view, 28> names = {
        "kCRThemeLookName",          "kCRThemeElementName",          "kCRThemePartName",
        "kCRThemeSizeName",          "kCRThemeDirectionName",        "kCRThemePlaceholderName",
        "kCRThemeValueName",         "kCRThemeAppearanceName",       "kCRThemeDimension1Name",
        "kCRThemeDimension2Name",    "kCRThemeStateName",            "kCRThemeLayerName",
        "kCRThemeScaleName",         "kCRThemeLocalizationName",     "kCRThemePresentationStateName",
        "kCRThemeIdiomName",         "kCRThemeSubtypeName",          "kCRThemeIdentifierName",
        "kCRThemePreviousValueName", "kCRThemePreviousStateName",    "kCRThemeSizeClassHorizontalName",
        "kCRThemeSizeClassVerticalName", "kCRThemeMemoryClassName",  "kCRThemeGraphicsClassName",
        "kCRThemeDisplayGamutName",  "kCRThemeDeploymentTargetName", "kCRThemeGlyphWeightName",
        "kCRThemeGlyphSizeName"};
    if (id < names.size()) {
        return std::string(names[id]);
    }
    return "attribute " + std::to_string(id);
}

struct EncodingFacts {
    // Views the string passed to encodingFacts() and is valid only as long as that string;
    // colorModel refers to a literal.
    std::string_view encoding;
    std::string_view colorModel;
    int bitsPerComponent;
};

std::optional<EncodingFacts> encodingFacts(std::string_view encoding)
{
    if (encoding == "ARGB") return EncodingFacts{encoding, "RGB", 8};
    if (encoding == "Gray") return EncodingFacts{encoding, "Monochrome", 8};
    if (encoding == "RGBW") return EncodingFacts{encoding, "RGB", 16};
    if (encoding == "RGB5") return EncodingFacts{encoding, "RGB", 5};
    if (encoding == "GA16") return EncodingFacts{encoding, "Monochrome", 16};
    // JPEG and HEIF end up here, so the listing shows their encoding without bits per component or
    // colour model.
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Metadata of JPEG and HEIF payloads.

std::optional<std::pair<std::uint32_t, std::uint32_t>> jpegSize(View data)
{
    // Steps from segment to segment until a frame header gives the size. Each read is covered by a
    // size or has() test, so a damaged JPEG yields no size and does not fail the catalog.
    if (data.size() < 4 || data.u8(0) != 0xFF || data.u8(1) != 0xD8) {
        return std::nullopt;
    }
    std::size_t i = 2;
    while (data.has(i, 4)) {
        if (data.u8(i) != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = data.u8(i + 1);
        // Any number of FF bytes may precede a marker; stepping by one makes the next FF the start
        // of the marker.
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            i += 2;
            continue;
        }
        // The frame header precedes the first scan, so no size can follow from here on, and the
        // scan data is not made of segments.
        if (marker == 0xD9 || marker == 0xDA) {  // end of image, start of scan
            return std::nullopt;
        }
        const std::uint16_t length = data.be16(i + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return std::nullopt;
        }
        // C4, C8 and CC lie in the range of the frame headers but mark Huffman tables, a reserved
        // extension and arithmetic coding conditions.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // Marker, length, precision, height and width take 2 + 2 + 1 + 2 + 2 = 9 bytes.
            if (!data.has(i, 9)) {
                return std::nullopt;
            }
            // JPEG stores the height before the width, so the later field comes first in this
            // width and height pair.
            return std::pair<std::uint32_t, std::uint32_t>{data.be16(i + 7), data.be16(i + 5)};
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 is followed by
        // one at 20.
        i += 2 + std::size_t(length);
    }
    return std::nullopt;
}

struct HeifFacts {
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    bool hasAlpha = false;
};

HeifFacts heifFacts(View data)
{
    HeifFacts facts;
    // Searches the bytes for box types instead of walking the box tree, so a malformed box only
    // means a fact is not found.
    const std::string_view all = data.all();
    // The first image spatial extents box belongs to the primary image.
    if (auto at = all.find("ispe"); at != std::string_view::npos && data.has(at + 8, 8)) {
        // The type is followed by 4 bytes of version and flags, then the width and the height,
        // hence 8 and 12 bytes from the match.
        facts.size = std::pair<std::uint32_t, std::uint32_t>{data.be32(at + 8), data.be32(at + 12)};
    }
    // An auxiliary image of the alpha type carries transparency.
    for (auto at = all.find("auxC"); at != std::string_view::npos; at = all.find("auxC", at + 4)) {
        // The type text follows the version and flags, so it is searched for within a short window
        // and not expected at a fixed place. The window is clipped at the end of the data.
        const auto type = all.substr(at + 4, 64);
        if (type.find("auxid:1") != std::string_view::npos || type.find(":alpha") != std::string_view::npos) {
            facts.hasAlpha = true;
            break;
        }
    }
    return facts;
}

// ---------------------------------------------------------------------------
// The catalog.

using KeyPairs = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

KeyPairs nonZeroSorted(const KeyPairs& key)
{
    // Brings an atlas's own key into the form of a link key, which leaves out zeros and may use
    // another order. (12,2), (8,0), (1,9) becomes (1,9), (12,2), and the two can be compared as
    // map keys.
    KeyPairs out;
    for (const auto& p : key) {
        if (p.second != 0) {
            out.push_back(p);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What the first pass learns about a rendition beyond its public record.
struct RenditionFacts {
    // The rendition stays in the list until the atlas links are resolved, so that facts and
    // renditions share their indexes.
    bool skip = false;
    bool hasBitmapHeader = false;  // own CELM payload
    // Only bit 0x2, opaque, is read from these.
    std::uint32_t bitmapFlags = 0;
    std::uint32_t compression = 0;
    // Sorted and without zero values, like the keys of the atlas map. Empty for renditions that
    // are no bitmaps.
    std::optional<KeyPairs> linkKey;  // an internal reference: the atlas it crops
};

class CatalogParser {
public:
    explicit CatalogParser(View file) : bom_(file) {}

    AssetCatalog run()
    {
        readCarHeader();
        readExtendedMetadata();
        readKeyFormat();
        readFacets();
        readAppearances();
        readRenditions();
        // A member is not moved by a plain return, so std::move avoids a copy of the whole
        // catalog. The parser is left without its result and serves for one run.
        return std::move(catalog_);
    }

private:
    void note(std::string text)
    {
        if (catalog_.notes.size() < maxNotes) {
            catalog_.notes.push_back(std::move(text));
        }
    }

    // A missing optional block comes back as an empty view, the same as a block that is present
    // but empty. A required block that is empty passes here and fails at the caller's size test.
    View named(std::string_view name, bool required) const
    {
        const auto index = bom_.variable(name);
        if (!index) {
            if (required) {
                fail(AssetCatalogError::notACatalog, "no " + std::string(name) + " block");
            }
            return {};
        }
        return bom_.block(*index, name);
    }

    // A header text without the line break some tools leave at its end.
    static std::string headerText(const View& block, std::size_t off, std::size_t length)
    {
        std::string text = block.text(off, length);
        // The cast matters because isspace() is undefined for negative values, which the bytes of
        // non-ASCII text can have where char is signed.
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
            text.pop_back();
        }
        return text;
    }

    void readCarHeader()
    {
        const View car = named("CARHEADER", true);
        if (car.size() < 20 || car.le32(0) != fourcc("CTAR")) {
            fail(AssetCatalogError::notACatalog, "CARHEADER does not start with its tag");
        }
        auto& h = catalog_.header;
        h.coreUIVersion = car.le32(4);
        h.storageVersion = car.le32(8);
        h.storageTimestamp = car.le32(12);
        h.renditionCount = car.le32(16);
        // The first 20 bytes are required. The fields from here on are read only if the block
        // reaches them, so a shorter header leaves them at their defaults.
        if (car.has(20, 128)) h.mainVersion = headerText(car, 20, 128);
        if (car.has(148, 256)) h.versionString = headerText(car, 148, 256);
        if (car.has(424, 4)) h.schemaVersion = car.le32(424);
    }

    void readExtendedMetadata()
    {
        const View meta = named("EXTENDED_METADATA", false);
        if (meta.size() == 0) {
            return;
        }
        if (meta.size() < 4 || meta.bytes(0, 4) != "META") {
            // This block only adds descriptive texts, so a wrong tag costs those texts and not the
            // catalog.
            note("EXTENDED_METADATA does not start with its tag");
            return;
        }
        auto& h = catalog_.header;
        // Four fields of 256 bytes lie back to back from byte 4, each tested separately, so a
        // block that ends early keeps the texts before its end.
        if (meta.has(4, 256)) h.thinningParameters = headerText(meta, 4, 256);
        if (meta.has(260, 256)) h.platformVersion = headerText(meta, 260, 256);
        if (meta.has(516, 256)) h.platform = headerText(meta, 516, 256);
        if (meta.has(772, 256)) h.authoringTool = headerText(meta, 772, 256);
    }

    void readKeyFormat()
    {
        const View kf = named("KEYFORMAT", true);
        if (kf.size() < 12 || kf.le32(0) != fourcc("kfmt")) {
            corrupt("KEYFORMAT does not start with its tag");
        }
        const std::uint32_t count = kf.le32(8);
        // The limit also bounds memory, since readKey() stores one pair per attribute for each
        // rendition.
        if (count > maxKeyAttributes || !kf.has(12, std::size_t(count) * 4)) {
            corrupt("KEYFORMAT states " + std::to_string(count) + " attributes");
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            // The order has to be kept: the n-th value of a rendition key belongs to the n-th id
            // of this list.
            catalog_.header.keyFormat.push_back(kf.le32(12 + std::size_t(i) * 4));
        }
    }

    void readFacets()
    {
        const auto tree = bom_.variable("FACETKEYS");
        if (!tree) {
            note("no FACETKEYS tree; renditions are named by their stored names");
            return;
        }
        bom_.walkTree(*tree, "FACETKEYS", catalog_.notes, [&](std::uint32_t valueIndex, std::uint32_t keyIndex) {
            const View key = bom_.block(keyIndex, "facet name");
            const View token = bom_.block(valueIndex, "facet token");
            // The count at 4 is followed by pairs of a 2-byte id and a 2-byte value from byte 6,
            // so 3 attributes need 18 bytes.
            const std::uint16_t count = token.le16(4);
            if (!token.has(6, std::size_t(count) * 4)) {
                corrupt("facet token states " + std::to_string(count) + " attributes");
            }
            for (std::uint16_t i = 0; i < count; ++i) {
                if (token.le16(6 + std::size_t(i) * 4) == attrIdentifier) {
                    const std::uint16_t id = token.le16(8 + std::size_t(i) * 4);
                    const auto name = validUTF8(key.all().substr(0, maxNameBytes));
                    // The first facet in tree order keeps the identifier. A failed emplace means
                    // the entry exists, so the lookup in the note adds nothing to the map.
                    if (!facets_.emplace(id, name).second) {
                        note("facets \"" + facets_[id] + "\" and \"" + name + "\" share identifier " + std::to_string(id));
                    }
                }
            }
        });
    }

    void readAppearances()
    {
        const auto tree = bom_.variable("APPEARANCEKEYS");
        if (!tree) {
            return;
        }
        bom_.walkTree(*tree, "APPEARANCEKEYS", catalog_.notes, [&](std::uint32_t valueIndex, std::uint32_t keyIndex) {
            const View key = bom_.block(keyIndex, "appearance name");
            const View value = bom_.block(valueIndex, "appearance id");
            const std::uint16_t id = value.le16(0);
            auto name = validUTF8(key.all().substr(0, maxNameBytes));
            // The name is copied here and moved on the next line, so the two may not change
            // places. If an id repeats, the map keeps the first name while the header lists both.
            appearances_.emplace(id, name);
            catalog_.header.appearances.emplace_back(std::move(name), id);
        });
    }

    void readRenditions()
    {
        const auto tree = bom_.variable("RENDITIONS");
        if (!tree) {
            fail(AssetCatalogError::notACatalog, "no RENDITIONS tree");
        }
        auto& renditions = catalog_.renditions;
        std::vector<RenditionFacts> facts;
        // The count is only what the header states, so the reservation is capped; the vectors grow
        // past 4096 when the tree holds more.
        const std::size_t expected = std::min<std::size_t>(catalog_.header.renditionCount, 4096);
        renditions.reserve(expected);
        facts.reserve(expected);
        bom_.walkTree(*tree, "RENDITIONS", catalog_.notes, [&](std::uint32_t valueIndex, std::uint32_t keyIndex) {
            // One element is added to each vector per entry, so facts[i] describes renditions[i].
            // The reference from back() stays valid during readRendition(), which does not touch
            // the vector.
            renditions.emplace_back();
            facts.push_back(readRendition(bom_.block(keyIndex, "rendition key"), bom_.block(valueIndex, "rendition record"),
                                          renditions.back()));
        });

        // Crops of atlases take the atlas's opacity and compression.
        std::map<KeyPairs, std::size_t> atlases;
        // The atlases are collected after the walk because a crop may come before its atlas in the
        // tree. Of two atlases with equal keys, the first is used.
        for (std::size_t i = 0; i < renditions.size(); ++i) {
            if (!facts[i].skip && renditions[i].kind == AssetRenditionKind::packedImage) {
                atlases.emplace(nonZeroSorted(renditions[i].key), i);
            }
        }
        for (std::size_t i = 0; i < renditions.size(); ++i) {
            if (facts[i].skip || !facts[i].linkKey) {
                continue;
            }
            if (auto it = atlases.find(*facts[i].linkKey); it != atlases.end()) {
                const RenditionFacts& atlas = facts[it->second];
                // Replaces what the crop's own bitmap header may have given in readBitmapFacts().
                renditions[i].opaque = (atlas.bitmapFlags & 0x2) != 0;
                renditions[i].compression = compressionText(atlas.compression);
            } else {
                // The crop stays in the list with the facts it already has.
                note("rendition \"" + renditions[i].renditionName + "\" refers to an atlas the catalog does not hold");
            }
        }

        // Closes the gaps in place and in order. If 1 of the indexes 0 to 2 is skipped, 2 moves to
        // 1 and the size becomes 2. This has to follow the linking, since the atlas map holds the
        // old indexes, and facts no longer matches afterwards.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < renditions.size(); ++i) {
            if (facts[i].skip) {
                ++catalog_.skippedRenditions;
            } else if (kept++ != i) {
                renditions[kept - 1] = std::move(renditions[i]);
            }
        }
        renditions.resize(kept);
    }

    // The fixed header that starts a rendition record, and the properties
    // and payload that follow it.
    struct CSIHeader {
        std::uint32_t flags = 0;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // The scale in hundredths: 200 stands for a scale of 2.
        std::uint32_t scale100 = 0;
        std::uint32_t pixelFormat = 0;
        std::uint32_t colorSpace = 0;
        // Both views point into the record and are found by readHeader(), which checks that the
        // two parts fit in it.
        View tlvs;
        View payload;
    };

    // What the properties of a rendition say about its size and source.
    struct RenditionProperties {
        std::optional<std::pair<std::uint32_t, std::uint32_t>> sliceSize, metricSize, linkSize;
        std::optional<std::string> uti;
        // The layout of the referenced image, used for its image type in place of the layout 1003
        // of the reference itself.
        std::optional<std::uint16_t> linkLayout;
    };

    // The payload: its tag, and its raw data when it holds raw data.
    struct RenditionPayload {
        View view;
        // Stays 0 when the payload is too short for a tag, which matches no tag tested here.
        std::uint32_t tag = 0;
        std::optional<View> raw;
    };

    RenditionFacts readRendition(View keyBlock, View record, AssetRendition& r)
    {
        RenditionFacts p;
        // The key comes first because classify() looks at its attributes, and the header next
        // because the later messages use the name it sets.
        readKey(keyBlock, r);
        const CSIHeader csi = readHeader(record, r);
        RenditionProperties props = readProperties(csi.tlvs, r, p);
        const RenditionPayload payload = readPayload(csi.payload, r, p);
        // Decided only after the header, properties and payload have been read, so damage in those
        // parts fails the catalog even for a kind that would be skipped.
        if (!classify(csi.pixelFormat, r)) {
            p.skip = true;
            return p;
        }
        const bool bitmap = r.kind == AssetRenditionKind::image || r.kind == AssetRenditionKind::iconImage ||
                            r.kind == AssetRenditionKind::packedImage;
        readNamesAndKeyFacts(csi, bitmap, r);
        if (bitmap) {
            readBitmapFacts(csi, props, payload, p, r);
        } else {
            // Without this, the second pass would give a colour or vector the opacity of an atlas,
            // or note a missing one.
            p.linkKey.reset();
        }
        readSizesAndColors(payload, r);
        r.uti = std::move(props.uti);
        return p;
    }

    // The rendition's key: one value per attribute of the catalog's key format.
    void readKey(View keyBlock, AssetRendition& r) const
    {
        const auto& format = catalog_.header.keyFormat;
        for (std::size_t i = 0; i < format.size(); ++i) {
            // A key shorter than the format reads as zeros at its end, and attribute() makes no
            // difference between zero and absent. With a 4-byte key, the third and later
            // attributes are 0.
            const std::uint16_t value = keyBlock.has(i * 2, 2) ? keyBlock.le16(i * 2) : 0;
            r.key.emplace_back(std::uint16_t(format[i]), value);
        }
    }

    // The CSI header: layout, name and size of the rendition, and where its
    // properties and payload lie in the record.
    CSIHeader readHeader(View record, AssetRendition& r) const
    {
        if (record.size() < 184 || record.le32(0) != fourcc("CTSI")) {
            corrupt("a rendition record does not start with a CSI header");
        }
        CSIHeader h;
        h.flags = record.le32(8);
        h.width = record.le32(12);
        h.height = record.le32(16);
        h.scale100 = record.le32(20);
        h.pixelFormat = record.le32(24);
        h.colorSpace = record.le32(28) & 0xF;
        r.layout = record.le16(36);
        r.renditionName = record.text(40, 128);
        const std::uint32_t tlvLength = record.le32(168);
        const std::uint32_t payloadLength = record.le32(180);
        // Added in 64 bits because both lengths are 32-bit values from the file. Spare bytes after
        // the payload are accepted.
        if (std::uint64_t(184) + tlvLength + payloadLength > record.size()) {
            corrupt("rendition \"" + r.renditionName + "\" is longer than its block");
        }
        // The size of the whole record: fixed header, properties and payload.
        r.sizeOnDisk = std::uint32_t(record.size());
        h.tlvs = record.sub(184, tlvLength, "rendition properties");
        // The payload follows the properties directly: with 40 bytes of properties it starts at
        // byte 224.
        h.payload = record.sub(184 + std::size_t(tlvLength), payloadLength, "rendition payload");
        return h;
    }

    // The tagged properties: slice, metric and reference sizes, the type
    // identifier, and the key of the atlas a crop refers to.
    RenditionProperties readProperties(View tlvs, const AssetRendition& r, RenditionFacts& p)
    {
        RenditionProperties props;
        std::size_t off = 0;
        // Fewer than 8 bytes at the end cannot hold a tag and a length and are ignored. A value
        // longer than what is left fails in sub(). If a tag repeats, a later usable value replaces
        // the earlier one.
        for (std::size_t n = 0; tlvs.has(off, 8); ++n) {
            if (n == maxTLVs) {
                note("rendition \"" + r.renditionName + "\" has more than " + std::to_string(maxTLVs) + " properties");
                break;
            }
            const std::uint32_t tag = tlvs.le32(off);
            const std::uint32_t length = tlvs.le32(off + 4);
            const View value = tlvs.sub(off + 8, length, "rendition property");
            off += 8 + std::size_t(length);
            switch (tag) {
            case 1001:  // slices: count, then x, y, w, h
                // Only the first slice is used; its width and height end at byte 20, hence the
                // size test.
                if (value.size() >= 20 && value.le32(0) > 0) props.sliceSize = {{value.le32(12), value.le32(16)}};
                break;
            case 1003:  // metrics: count, then insets and w, h
                if (value.size() >= 28 && value.le32(0) > 0) props.metricSize = {{value.le32(20), value.le32(24)}};
                break;
            case 1005:  // UTI: length, 0, text
                // The text runs to the end of the value or its first NUL; the length stated at the
                // start is not used.
                if (value.size() >= 8) props.uti = value.text(8, value.size() - 8);
                break;
            case 1010:  // internal reference into an atlas
                if (value.size() >= 30 && value.le32(0) == fourcc("INLK")) {
                    props.linkSize = {{value.le32(16), value.le32(20)}};
                    props.linkLayout = value.le16(24);
                    const std::uint32_t keyLength = value.le32(26);
                    // A stated key length beyond the value is cut to the bytes present, so the
                    // reference is still used.
                    const View linkKey = value.sub(30, std::min<std::size_t>(keyLength, value.size() - 30), "reference key");
                    KeyPairs pairs;
                    for (std::size_t k = 0; linkKey.has(k, 4); k += 4) {
                        const std::uint16_t id = linkKey.le16(k);
                        const std::uint16_t v = linkKey.le16(k + 2);
                        // A pair of zeros ends the key. A zero value with a non-zero id is only
                        // left out, as nonZeroSorted() does for the atlas keys.
                        if (id == 0 && v == 0) break;
                        if (v != 0) pairs.emplace_back(id, v);
                    }
                    std::sort(pairs.begin(), pairs.end());
                    p.linkKey = std::move(pairs);
                }
                break;
            default:
                break;
            }
        }
        return props;
    }

    // The payload's tag, with the bitmap header of a bitmap and the data of
    // raw data.
    RenditionPayload readPayload(View payload, AssetRendition& r, RenditionFacts& p) const
    {
        RenditionPayload out;
        out.tag = payload.size() >= 4 ? payload.le32(0) : 0;
        if (out.tag == fourcc("CELM")) {
            if (payload.size() < 16) {
                corrupt("bitmap header of \"" + r.renditionName + "\" is too short");
            }
            p.hasBitmapHeader = true;
            p.bitmapFlags = payload.le32(4);
            p.compression = payload.le32(8);
        } else if (out.tag == fourcc("RAWD")) {
            // A payload too short for these fields, or for the length it states, fails through
            // View. The length is recorded for raw data of any kind, images included.
            const std::uint32_t length = payload.le32(8);
            out.raw = payload.sub(12, length, "raw data");
            r.dataLength = length;
        }
        out.view = payload;
        return out;
    }

    // The kind of rendition from its layout and pixel format; false for one
    // of no kind this reader knows, which is skipped.
    static bool classify(std::uint32_t pixelFormat, AssetRendition& r)
    {
        const bool rasterFormat = pixelFormat == fourcc("ARGB") || pixelFormat == fourcc("GA8 ") || pixelFormat == fourcc("RGB5") ||
                                  pixelFormat == fourcc("RGBW") || pixelFormat == fourcc("GA16") || pixelFormat == fourcc("JPEG") ||
                                  pixelFormat == fourcc("HEIF");
        // The layouts are tested before the pixel formats, so an ARGB rendition with layout 1004
        // is a packed image and not a plain one. Moving the raster test up would hide the atlases
        // from the crops.
        if (r.layout == 1010) {
            r.kind = AssetRenditionKind::multiSizedImage;
        } else if (r.layout == 1009) {
            r.kind = AssetRenditionKind::color;
        } else if (r.layout == 1004) {
            r.kind = AssetRenditionKind::packedImage;
        } else if (pixelFormat == fourcc("DATA") || r.layout == 1000) {
            r.kind = AssetRenditionKind::data;
        } else if (r.layout == 9 || pixelFormat == fourcc("PDF ") || pixelFormat == fourcc("SVG ")) {
            r.kind = AssetRenditionKind::vector;
        } else if (rasterFormat) {
            // Icons share layout and format with other images; only the element and part values of
            // the key tell them apart.
            r.kind = r.attribute(attrElement) == 85 && r.attribute(attrPart) == 220 ? AssetRenditionKind::iconImage
                                                                                     : AssetRenditionKind::image;
        } else {
            return false;
        }
        return true;
    }

    // The name, idiom, appearance, scale and other facts of the key, and how
    // the image is drawn.
    void readNamesAndKeyFacts(const CSIHeader& csi, bool bitmap, AssetRendition& r) const
    {
        r.nameIdentifier = r.attribute(attrIdentifier);
        // Identifier 0 means the key has none, so a facet stored under 0 is not used. The stored
        // rendition name takes its place.
        if (auto it = facets_.find(r.nameIdentifier); r.nameIdentifier != 0 && it != facets_.end()) {
            r.name = it->second;
        } else {
            r.name = r.renditionName;
        }
        r.idiom = idiomText(r.attribute(attrIdiom));
        r.subtype = r.attribute(attrSubtype);
        r.dimension1 = r.attribute(attrDimension1);
        r.deploymentTarget = r.attribute(attrDeploymentTarget);
        r.displayGamut = r.attribute(attrDisplayGamut);
        if (r.kind == AssetRenditionKind::iconImage || r.kind == AssetRenditionKind::multiSizedImage) {
            r.iconIndex = r.attribute(attrDimension2);
        }
        if (const std::uint16_t appearance = r.attribute(attrAppearance); appearance != 0) {
            const auto it = appearances_.find(appearance);
            // An appearance the catalog does not name is shown by its number.
            r.appearance = it != appearances_.end() ? it->second : std::to_string(appearance);
        }
        // The key's scale wins, then the header's: 300 gives 3, while 50 divides to 0 and falls
        // through. Without either, a bitmap counts as scale 1 and anything else as 0, no scale.
        if (r.attribute(attrScale) != 0) {
            r.scale = r.attribute(attrScale);
        } else if (csi.scale100 / 100 != 0) {
            r.scale = csi.scale100 / 100;
        } else {
            r.scale = bitmap ? 1 : 0;
        }
        if (bitmap || r.kind == AssetRenditionKind::vector) {
            if (r.kind != AssetRenditionKind::packedImage) {
                static constexpr std::array<std::string_view, 4> modes = {"original", "template", "automatic", "mode 3"};
                // The mode is in bits 3 and 4 of the flags: 0x0A shifted by 3 is 1, "template".
                // The mask keeps the index within the four entries.
                r.templateMode = std::string(modes[(csi.flags >> 3) & 3]);
            }
            r.colorSpace = colorSpaceText(csi.colorSpace);
        }
    }

    // Encoding, size and opacity of bitmaps.
    void readBitmapFacts(const CSIHeader& csi, const RenditionProperties& props, const RenditionPayload& payload,
                         const RenditionFacts& p, AssetRendition& r)
    {
        // These texts are the ones encodingFacts() compares with, so "GA8 " has to become "Gray".
        // A packed image is classified by its layout and may have a format that matches none of
        // them; its encoding then stays unset.
        if (csi.pixelFormat == fourcc("ARGB")) r.encoding = "ARGB";
        else if (csi.pixelFormat == fourcc("GA8 ")) r.encoding = "Gray";
        else if (csi.pixelFormat == fourcc("RGBW")) r.encoding = "RGBW";
        else if (csi.pixelFormat == fourcc("RGB5")) r.encoding = "RGB5";
        else if (csi.pixelFormat == fourcc("GA16")) r.encoding = "GA16";
        else if (csi.pixelFormat == fourcc("JPEG")) r.encoding = "JPEG";
        else if (csi.pixelFormat == fourcc("HEIF")) r.encoding = "HEIF";

        std::pair<std::uint32_t, std::uint32_t> size{csi.width, csi.height};
        // If either side is zero the pair is replaced as a whole, so width and height come from
        // the same source.
        if (size.first == 0 || size.second == 0) {
            if (props.linkSize) size = *props.linkSize;
            else if (props.metricSize) size = *props.metricSize;
            else if (props.sliceSize) size = *props.sliceSize;
        }
        if (csi.pixelFormat == fourcc("JPEG")) {
            // Baseline JPEG carries no transparency. Its data is searched only when neither the
            // header nor the properties gave a size.
            r.opaque = true;
            if ((size.first == 0 || size.second == 0) && payload.raw) {
                if (auto s = jpegSize(*payload.raw)) size = *s;
            }
        } else if (csi.pixelFormat == fourcc("HEIF") && payload.raw) {
            const auto facts = heifFacts(*payload.raw);
            r.opaque = !facts.hasAlpha;
            if ((size.first == 0 || size.second == 0) && facts.size) size = *facts.size;
        } else if (p.hasBitmapHeader) {
            // For a crop this is provisional: its opacity and compression come from the atlas in
            // the second pass.
            r.opaque = (p.bitmapFlags & 0x2) != 0;
            r.compression = compressionText(p.compression);
        } else if (csi.pixelFormat == fourcc("RGB5")) {
            r.opaque = true;
        }
        // Set even when no source gave a size, in which case the listing shows 0 and isIconLike()
        // turns the rendition down.
        r.pixelWidth = size.first;
        r.pixelHeight = size.second;
        // Layout 1003 only says that this is a reference; the image's own layout is in the link.
        if (r.layout == 1003 && props.linkLayout) {
            r.imageType = imageTypeText(*props.linkLayout);
        } else {
            r.imageType = imageTypeText(r.layout);
        }
        if (!p.linkKey && r.layout == 1003) {
            note("rendition \"" + r.renditionName + "\" is a reference without a link");
        }
    }

    // The size table of a multi-sized image and the components of a colour.
    static void readSizesAndColors(const RenditionPayload& payload, AssetRendition& r)
    {
        const View& view = payload.view;
        if (r.kind == AssetRenditionKind::multiSizedImage && payload.tag == fourcc("MSIS")) {
            const std::uint32_t count = view.le32(8);
            // The stated table has to fit as a whole, 12 bytes per size from byte 12, even though
            // the loop stops at maxSizeEntries.
            if (!view.has(12, std::size_t(count) * 12)) {
                corrupt("size table \"" + r.renditionName + "\" states " + std::to_string(count) + " sizes");
            }
            for (std::uint32_t i = 0; i < std::min(count, maxSizeEntries); ++i) {
                const std::size_t at = 12 + std::size_t(i) * 12;
                r.sizes.push_back({view.le32(at), view.le32(at + 4), view.le32(at + 8)});
            }
        }
        if (r.kind == AssetRenditionKind::color && payload.tag == fourcc("COLR")) {
            r.colorSpace = colorSpaceText(view.le32(8) & 0xFF);
            const std::uint32_t count = view.le32(12);
            // Components are 8-byte doubles from byte 16, so four of them need a payload of 48
            // bytes.
            if (!view.has(16, std::size_t(count) * 8)) {
                corrupt("colour \"" + r.renditionName + "\" states " + std::to_string(count) + " components");
            }
            for (std::uint32_t i = 0; i < std::min(count, maxColorComponents); ++i) {
                r.colorComponents.push_back(view.f64le(16 + std::size_t(i) * 8));
            }
        }
    }

    BomStore bom_;
    AssetCatalog catalog_;
    std::unordered_map<std::uint16_t, std::string> facets_;
    std::unordered_map<std::uint16_t, std::string> appearances_;
};

// A read-only private mapping, unmapped when it goes away.
class Mapping {
public:
    // Takes over the mapping. The destructor tests for null only, so MAP_FAILED must not be passed
    // in.
    Mapping(void* address, std::size_t size) : address_(address), size_(size) {}
    // A copy would unmap the same range a second time.
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping()
    {
        if (address_ != nullptr) {
            ::munmap(address_, size_);
        }
    }
    // Valid only while the Mapping lives.
    std::span<const std::uint8_t> bytes() const { return {static_cast<const std::uint8_t*>(address_), size_}; }

private:
    void* address_;
    std::size_t size_;
};

AssetCatalogFailure unreadable(std::string detail) { return {AssetCatalogError::unreadable, std::move(detail)}; }

}  // namespace

std::string_view assetTypeText(AssetRenditionKind kind)
{
    switch (kind) {
    case AssetRenditionKind::image: return "Image";
    case AssetRenditionKind::iconImage: return "Icon Image";
    // isIconLike() searches these texts in lower case, so a new one containing "icon" would change
    // what counts as an icon.
    case AssetRenditionKind::packedImage: return "PackedImage";
    case AssetRenditionKind::multiSizedImage: return "MultiSized Image";
    case AssetRenditionKind::vector: return "Vector";
    case AssetRenditionKind::color: return "Color";
    case AssetRenditionKind::data: return "Data";
    }
    return "Image";
}

std::uint16_t AssetRendition::attribute(std::uint16_t id) const
{
    // Returns the first match. An attribute missing from the key format gives 0, just like one
    // stored as 0.
    for (const auto& [attributeId, value] : key) {
        if (attributeId == id) {
            return value;
        }
    }
    return 0;
}

std::string_view describe(AssetCatalogError error)
{
    switch (error) {
    case AssetCatalogError::unreadable: return "The asset catalog could not be read.";
    case AssetCatalogError::notACatalog: return "The file is not a compiled asset catalog.";
    case AssetCatalogError::truncated: return "The asset catalog is truncated.";
    case AssetCatalogError::corrupt: return "The asset catalog is damaged.";
    case AssetCatalogError::tooLarge: return "The asset catalog is too large to read.";
    }
    return "The asset catalog could not be read.";
}

AssetCatalogResult AssetCatalogReader::parse(std::span<const std::uint8_t> bytes)
{
    try {
        // Built inside the try block because the constructor already reads the container's header
        // and can throw.
        CatalogParser parser(View(bytes.data(), bytes.size(), "file"));
        return parser.run();
    } catch (const ReadFailure& f) {
        return AssetCatalogFailure{f.error, f.detail};
    } catch (const std::bad_alloc&) {
        return AssetCatalogFailure{AssetCatalogError::tooLarge, "out of memory"};
    } catch (const std::length_error&) {
        // Thrown when a container is asked to grow past its maximum size, and reported in the same
        // way as exhausted memory.
        return AssetCatalogFailure{AssetCatalogError::tooLarge, "out of memory"};
    }
}

AssetCatalogResult AssetCatalogReader::read(const std::filesystem::path& path)
{
    // O_NOFOLLOW refuses a symbolic link as the last path component, which shows as ELOOP below.
    // O_NONBLOCK keeps the open from waiting on a FIFO before the file type can be tested.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return unreadable(errno == ELOOP ? "the path is a symbolic link" : std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved before close(), which may overwrite errno.
        const int e = errno;
        ::close(fd);
        return unreadable(std::strerror(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable("not a regular file");
    }
    if (std::uint64_t(st.st_size) > maximumFileSize) {
        ::close(fd);
        return AssetCatalogFailure{AssetCatalogError::tooLarge, std::to_string(st.st_size) + " bytes"};
    }
    // mmap() rejects a length of zero, so an empty file goes to parse() directly and is reported
    // as no catalog.
    if (st.st_size == 0) {
        ::close(fd);
        return parse({});
    }
    void* address = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // Read right after mmap(), before close() can change it. The mapping remains valid once the
    // descriptor is closed.
    const int e = errno;
    ::close(fd);
    if (address == MAP_FAILED) {
        return unreadable(std::strerror(e));
    }
    const Mapping mapping(address, std::size_t(st.st_size));
    // The result is complete before the mapping is released at the end of the scope.
    return parse(mapping.bytes());
}

// ---------------------------------------------------------------------------
// The asset tool's listing.

nlohmann::json assetInfoJSON(const AssetRendition& r)
{
    nlohmann::json o = nlohmann::json::object();
    o["AssetType"] = assetTypeText(r.kind);
    o["Name"] = r.name;
    o["RenditionName"] = r.renditionName;
    o["NameIdentifier"] = r.nameIdentifier;
    o["Idiom"] = r.idiom;
    o["Scale"] = r.scale;
    o["SizeOnDisk"] = r.sizeOnDisk;
    // Zero counts as absent for this and other plain numbers, while the optional fields are left
    // out only when they were not set.
    if (r.subtype != 0) o["Subtype"] = r.subtype;
    if (r.pixelWidth) o["PixelWidth"] = *r.pixelWidth;
    if (r.pixelHeight) o["PixelHeight"] = *r.pixelHeight;
    if (r.opaque) o["Opaque"] = *r.opaque;
    if (r.appearance) o["Appearance"] = *r.appearance;
    if (r.templateMode) o["Template Mode"] = *r.templateMode;
    if (r.iconIndex) o["Icon Index"] = *r.iconIndex;
    // Packed images show this dimension even when it is 0.
    if (r.dimension1 != 0 || r.kind == AssetRenditionKind::packedImage) o["Dimension1"] = r.dimension1;
    if (r.deploymentTarget != 0) o["DeploymentTarget"] = r.deploymentTarget;
    // Gamuts other than 1 are written as their number, in text form to keep the type of the value
    // the same.
    if (r.displayGamut != 0) o["DisplayGamut"] = r.displayGamut == 1 ? "P3" : std::to_string(r.displayGamut);
    if (r.compression) o["Compression"] = *r.compression;
    if (r.encoding) {
        o["Encoding"] = *r.encoding;
        if (const auto facts = encodingFacts(*r.encoding)) {
            o["BitsPerComponent"] = facts->bitsPerComponent;
            o["ColorModel"] = facts->colorModel;
        }
    }
    if (r.colorSpace) o["Colorspace"] = *r.colorSpace;
    if (r.imageType) o["Image Type"] = *r.imageType;
    if (r.kind == AssetRenditionKind::multiSizedImage) {
        nlohmann::json sizes = nlohmann::json::array();
        for (const auto& s : r.sizes) {
            // An entry reads like "60x60 index:2 idiom:phone"; the idiom is that of the whole
            // rendition.
            sizes.push_back(std::to_string(s.width) + "x" + std::to_string(s.height) + " index:" + std::to_string(s.index) +
                            " idiom:" + r.idiom);
        }
        o["Sizes"] = std::move(sizes);
    }
    // Written for each colour, as an empty array if the payload had no usable components.
    if (r.kind == AssetRenditionKind::color) o["Color components"] = r.colorComponents;
    if (r.dataLength) o["Data Length"] = *r.dataLength;
    if (r.uti) o["UTI"] = *r.uti;
    return o;
}

nlohmann::json assetInfoJSON(const AssetCatalog& catalog)
{
    const auto& h = catalog.header;
    nlohmann::json head = nlohmann::json::object();
    // This text comes from versionString; the number storageVersion is listed as "StorageVersion".
    head["AssetStorageVersion"] = h.versionString;
    head["CoreUIVersion"] = h.coreUIVersion;
    head["MainVersion"] = h.mainVersion;
    head["SchemaVersion"] = h.schemaVersion;
    head["StorageVersion"] = h.storageVersion;
    head["Timestamp"] = h.storageTimestamp;
    nlohmann::json keyFormat = nlohmann::json::array();
    for (const auto id : h.keyFormat) {
        keyFormat.push_back(attributeName(id));
    }
    head["Key Format"] = std::move(keyFormat);
    if (!h.authoringTool.empty()) head["Authoring Tool"] = h.authoringTool;
    if (!h.platform.empty()) head["Platform"] = h.platform;
    if (!h.platformVersion.empty()) head["PlatformVersion"] = h.platformVersion;
    if (!h.thinningParameters.empty()) head["ThinningParameters"] = h.thinningParameters;
    if (!h.appearances.empty()) {
        nlohmann::json appearances = nlohmann::json::object();
        for (const auto& [name, id] : h.appearances) {
            // If two appearances share a name, the later id replaces the earlier one here.
            appearances[name] = id;
        }
        head["Appearances"] = std::move(appearances);
    }

    // The header object comes first, followed by one object per rendition in catalog order. Notes
    // and the count of skipped renditions do not appear in the listing.
    nlohmann::json out = nlohmann::json::array();
    out.push_back(std::move(head));
    for (const auto& r : catalog.renditions) {
        out.push_back(assetInfoJSON(r));
    }
    return out;
}

bool isAppIconImage(const AssetRendition& rendition) { return rendition.kind == AssetRenditionKind::iconImage; }

bool isIconLike(const AssetRendition& rendition)
{
    // A size that was never set or is zero rules a rendition out, whatever its name.
    if (!rendition.pixelWidth || !rendition.pixelHeight || *rendition.pixelWidth <= 0 || *rendition.pixelHeight <= 0) {
        return false;
    }
    // Joining the name and the type text means an icon image matches whatever it is called, since
    // its type text contains "icon".
    std::string key = rendition.name + " " + std::string(assetTypeText(rendition.kind));
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (key.find("icon") != std::string::npos || key.find("ios-marketing") != std::string::npos) {
        return true;
    }
    // A square of 1024 pixels counts as an icon even when its name does not say so.
    return *rendition.pixelWidth == 1024 && *rendition.pixelHeight == 1024;
}

}  // namespace quorvane
