#pragma once
// Writes small compiled asset catalogs (`Assets.car`) for tests: a BOM store
// with the CoreUI header, key format, facet and appearance trees and one CSI
// record per rendition. Pixels are never stored (the reader does not need
// them). The offsets of the interesting blocks are reported so tests can
// damage them on purpose.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::testing {

struct SyntheticRendition {
    std::string facet;          // facet name; empty for atlases
    std::string renditionName;  // stored name ("icon@2x.png")
    std::uint16_t element = 85;
    std::uint16_t part = 181;   // 181 image, 220 app icon image, 218 icon size table, 217 colour
    std::uint16_t layout = 12;  // 12 bitmap, 1003 atlas crop, 1004 atlas, 1009 colour, 1010 size table, 9 vector
    std::string pixelFormat = "ARGB";  // four characters; "" for colours and size tables
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t scale = 1;
    std::uint16_t idiom = 0;
    std::uint16_t subtype = 0;
    std::uint16_t appearance = 0;
    std::uint16_t iconIndex = 0;  // Dimension2
    std::uint16_t page = 0;       // Dimension1 (atlas page)
    std::uint32_t flags = 0;      // rendition flags (0x8 template, 0x10 automatic)
    bool opaque = false;          // bitmap-header opaque flag (bitmaps and atlases)
    std::uint32_t compression = 4;
    // Payloads other than a bitmap header.
    std::optional<std::string> rawData;                               // RAWD (JPEG, PDF, data)
    std::vector<std::uint32_t> sizeTable;                             // MSIS: w, h, index triples
    std::vector<double> colorComponents;                              // COLR
    std::optional<std::pair<std::uint32_t, std::uint32_t>> sliceSize;  // TLV 1001
    // Atlas crop: the page and scale of the atlas it refers to, and the frame.
    std::optional<std::uint16_t> linkedAtlasPage;
};

struct BuiltCatalog {
    std::string bytes;
    // Byte offsets of blocks by role: "header", "blockTable", "variableTable",
    // "CARHEADER", "KEYFORMAT", "EXTENDED_METADATA", and for each tree T
    // ("RENDITIONS", "FACETKEYS", "APPEARANCEKEYS"): "T.tree" (header),
    // "T.root", "T.inner" (when there is one), "T.leaf0"..., and "T.key0",
    // "T.value0"... in key order (a rendition's record is "RENDITIONS.valueN").
    std::map<std::string, std::size_t> offsets;
    // Block indexes by the same roles.
    std::map<std::string, std::uint32_t> blocks;
    std::uint32_t blockCount = 0;
};

class AssetCatalogBuilder {
public:
    AssetCatalogBuilder();

    // Attribute ids of the rendition key, in key order. The default is the
    // order of current Xcode catalogs.
    AssetCatalogBuilder& keyFormat(std::vector<std::uint32_t> ids);
    AssetCatalogBuilder& appearance(std::string name, std::uint16_t id);
    AssetCatalogBuilder& thinning(std::string parameters);
    AssetCatalogBuilder& withoutExtendedMetadata();
    // Entries per tree leaf; more renditions than that give an inner node.
    AssetCatalogBuilder& leafCapacity(std::size_t entries);
    AssetCatalogBuilder& add(SyntheticRendition rendition);

    BuiltCatalog build() const;

    // Common renditions.
    static SyntheticRendition iconImage(std::uint32_t pixels, std::uint16_t scale, std::uint16_t idiom, bool opaque,
                                        std::string facet = "AppIcon");
    static SyntheticRendition image(std::string facet, std::uint32_t width, std::uint32_t height, std::uint16_t scale,
                                    bool opaque);

private:
    std::vector<std::uint32_t> keyFormat_;
    std::vector<std::pair<std::string, std::uint16_t>> appearances_;
    std::string thinning_;
    bool extendedMetadata_ = true;
    std::size_t leafCapacity_ = 510;
    std::vector<SyntheticRendition> renditions_;
};

// Writes bytes to a file (tests use it to hand catalogs to the file reader).
void writeBytes(const std::string& path, const std::string& bytes);

// Big-endian and little-endian patches of a byte string.
void putBE32(std::string& bytes, std::size_t offset, std::uint32_t value);
void putLE32(std::string& bytes, std::size_t offset, std::uint32_t value);
std::uint32_t getBE32(const std::string& bytes, std::size_t offset);

}  // namespace quorvane::testing
