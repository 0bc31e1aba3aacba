#pragma once
// Reader of compiled asset catalogs (`Assets.car`).
//
// An `Assets.car` is a BOM store (big-endian container of numbered blocks and
// B+ trees) holding CoreUI blocks (little-endian): a key format, the facet
// names, the appearance names and one CSI record per rendition. The reader maps
// the file, checks every offset and length against the block that holds it,
// walks the renditions tree and describes each rendition the way the system's
// asset tool does with `--info`: name, type, pixel size, scale, idiom,
// opacity, appearance, template mode and the other facts below. It never
// decompresses pixels: sizes come from the CSI header (or the metadata of a
// JPEG/HEIF payload) and opacity from the flag actool stores in the bitmap
// header (for an atlas crop, in the atlas's header).
//
// Outside input: nothing here throws out or crashes on a hostile file. A broken
// container, tree or record gives an AssetCatalogFailure; a rendition of a kind
// this reader does not know is skipped, as the asset tool skips it.
//
// Use by the icon check, where the asset tool does not exist:
//
//     const auto result = AssetCatalogReader::read(bundle / "Assets.car");
//     if (const auto* catalog = std::get_if<AssetCatalog>(&result)) {
//         entries = IconValidator::parseAssetutilOutput(assetInfoJSON(*catalog).dump());
//         thinned = catalog->thinned();
//     }   // a failure counts as the tool failing: no entries
//
// A thinned catalog (App Store and ad-hoc exports) holds one device class's
// renditions only and usually no 1024×1024 icon, so what it lacks says nothing
// about the uploaded build: the icon check treats its missing sizes and a
// missing marketing icon as not inspectable ("catalog.notInspectable" in
// place of "marketing.missing" and "size.missing.*"); the alpha of a 1024×1024
// icon it does hold is still judged.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quorvane {

// What a rendition holds, as the asset tool names it in `AssetType`.
enum class AssetRenditionKind {
    image,            // "Image": a bitmap (own pixels, JPEG/HEIF, or a crop of an atlas)
    iconImage,        // "Icon Image": a bitmap of an app icon set (element 85, part 220)
    packedImage,      // "PackedImage": an atlas of small images (`ZZZZPackedAsset-…`)
    multiSizedImage,  // "MultiSized Image": an app icon set's size table
    vector,           // "Vector": a PDF or SVG
    color,            // "Color"
    data,             // "Data"
};

std::string_view assetTypeText(AssetRenditionKind kind);

// One size of a multi-size image set, in points.
struct AssetIconSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t index = 0;  // the Icon Index of the icon images of this size

    bool operator==(const AssetIconSize&) const = default;
};

// One rendition as `assetutil --info` describes it. Optional fields are absent
// where the tool prints no such key for this kind of rendition.
struct AssetRendition {
    std::string name;           // facet name; the CSI name for atlases and unnamed renditions
    std::string renditionName;  // name stored in the rendition (usually the source file name)
    std::uint16_t nameIdentifier = 0;
    AssetRenditionKind kind = AssetRenditionKind::image;
    std::optional<std::int64_t> pixelWidth;   // bitmaps only
    std::optional<std::int64_t> pixelHeight;  // bitmaps only
    std::int64_t scale = 1;                   // key attribute, else the record's; 0 for vectors
    std::string idiom = "universal";          // "universal", "phone", "pad", "tv", "car", "watch", "marketing", "mac", "vision"
    std::uint16_t subtype = 0;
    std::optional<bool> opaque;               // bitmaps only (unknown for a crop whose atlas is missing)
    std::optional<std::string> appearance;    // absent for the default appearance
    std::optional<std::string> templateMode;  // "original", "template", "automatic" (images and vectors)
    std::optional<std::uint16_t> iconIndex;   // icon images and size tables
    std::uint16_t dimension1 = 0;             // atlas page
    std::uint16_t deploymentTarget = 0;
    std::uint16_t displayGamut = 0;           // 0 sRGB, 1 Display P3
    std::optional<std::string> compression;   // "lzfse", "deepmap2", ... (bitmaps)
    std::optional<std::string> encoding;      // "ARGB", "Gray", "JPEG", ...
    std::optional<std::string> colorSpace;    // "srgb", "gray gamma 22", "generic"
    std::optional<std::string> imageType;     // layout of a bitmap, "kCoreThemeOnePartScale", ...
    std::uint16_t layout = 0;                 // raw CSI layout
    std::uint32_t sizeOnDisk = 0;             // bytes of the rendition record
    std::vector<AssetIconSize> sizes;         // size tables only
    std::vector<double> colorComponents;      // colours only
    std::optional<std::uint32_t> dataLength;  // raw data (JPEG, PDF, data assets)
    std::optional<std::string> uti;           // type of raw data, when stored
    // The rendition key: (attribute id, value) in key-format order, zeros kept.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> key;

    // Value of a key attribute (0 when the key format lacks it).
    std::uint16_t attribute(std::uint16_t id) const;

    bool operator==(const AssetRendition&) const = default;
};

// Catalog-wide facts (the tool's first, header object).
struct AssetCatalogHeader {
    std::uint32_t coreUIVersion = 0;
    std::uint32_t storageVersion = 0;
    std::uint32_t storageTimestamp = 0;
    std::uint32_t renditionCount = 0;  // as the header states it
    std::uint32_t schemaVersion = 0;
    std::string mainVersion;           // "@(#)PROGRAM:CoreUI  PROJECT:CoreUI-918.3"
    std::string versionString;         // authoring tool that wrote the catalog ("Xcode 16.4 …")
    // From the extended metadata block, empty in catalogs without one.
    std::string thinningParameters;    // non-empty: thinned for one device class
    std::string platformVersion;
    std::string platform;
    std::string authoringTool;
    std::vector<std::uint32_t> keyFormat;                         // attribute ids in key order
    std::vector<std::pair<std::string, std::uint16_t>> appearances;  // name -> id, tree order

    bool operator==(const AssetCatalogHeader&) const = default;
};

struct AssetCatalog {
    AssetCatalogHeader header;
    std::vector<AssetRendition> renditions;  // renditions tree order (ascending key bytes)
    std::size_t skippedRenditions = 0;       // kinds this reader does not describe
    std::vector<std::string> notes;          // oddities that did not stop the read

    // The catalog was thinned for one device class (App Store and ad-hoc
    // exports, device installs): it holds only that class's renditions and
    // usually not the 1024×1024 marketing icon.
    bool thinned() const { return !header.thinningParameters.empty(); }

    bool operator==(const AssetCatalog&) const = default;
};

enum class AssetCatalogError {
    unreadable,   // missing, not a regular file, a link, no permission, I/O error
    notACatalog,  // not a BOM store, or a BOM store without the catalog blocks
    truncated,    // a structure runs past the end of the file
    corrupt,      // an index out of range, a cycle, a bad tag or length
    tooLarge,     // larger than any catalog this reader accepts
};

// One English sentence, e.g. "The file is not a compiled asset catalog."
std::string_view describe(AssetCatalogError error);

struct AssetCatalogFailure {
    AssetCatalogError error = AssetCatalogError::corrupt;
    std::string detail;  // what was found where, for logs and the command line

    bool operator==(const AssetCatalogFailure&) const = default;
};

using AssetCatalogResult = std::variant<AssetCatalog, AssetCatalogFailure>;

class AssetCatalogReader {
public:
    // Largest file accepted: block addresses are 32-bit.
    static constexpr std::uint64_t maximumFileSize = 0xFFFFFFFFull;
    // Deeper than any real renditions tree (510 entries per 4 KiB leaf).
    static constexpr int maximumTreeDepth = 16;

    // Maps and reads the file. The last path component must not be a link.
    static AssetCatalogResult read(const std::filesystem::path& path);
    // Reads a catalog held in memory.
    static AssetCatalogResult parse(std::span<const std::uint8_t> bytes);
};

// The asset tool's `--info` output for a catalog: an array whose first element
// is the header object and whose other elements are the renditions, keys
// sorted as the tool prints them (`Name`, `RenditionName`, `AssetType`,
// `PixelWidth`, `PixelHeight`, `Scale`, `Idiom`, `Opaque`, `Appearance`,
// `Template Mode`, ...). Strings are valid UTF-8, so dump() never throws.
nlohmann::json assetInfoJSON(const AssetCatalog& catalog);
nlohmann::json assetInfoJSON(const AssetRendition& rendition);

// A bitmap of an app icon set (what the tool calls an "Icon Image").
bool isAppIconImage(const AssetRendition& rendition);

// The icon check's test for one entry of the tool's listing: the name (or the
// rendition name when the name is empty) and the type, lowercased, contain
// "icon" or "ios-marketing", or the image is 1024×1024; and it has a positive
// pixel width and height.
bool isIconLike(const AssetRendition& rendition);

}  // namespace quorvane
