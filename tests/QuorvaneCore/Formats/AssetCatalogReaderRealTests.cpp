// The reader against real catalogs: six compiled from a source catalog we
// hold (every image checked against its source entry and file) and others
// checked against their known counts and icon facts.

#include "QuorvaneCore/Formats/AssetCatalogReader.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;
using quorvane::AssetCatalog;
using quorvane::AssetCatalogFailure;
using quorvane::AssetCatalogReader;
using quorvane::AssetRendition;
using quorvane::AssetRenditionKind;

namespace {

// Binary mode keeps the bytes as they are on disk, which the fixed PNG offsets in pngSize depend
// on. A path that can't be opened gives an empty string and reports nothing here, so the error
// surfaces in the caller, for instance as a JSON parse error in loadSource.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed read is recorded as a non-fatal failure and an empty catalog is returned. The calling
// test therefore runs on, and its count checks will fail as well; the first message, with the path
// and the reader's detail, is the one to look at.
AssetCatalog readOrFail(const fs::path& path)
{
    auto result = AssetCatalogReader::read(path);
    if (const auto* failure = std::get_if<AssetCatalogFailure>(&result)) {
        ADD_FAILURE() << path << ": " << quorvane::describe(failure->error) << " " << failure->detail;
        return {};
    }
    return std::get<AssetCatalog>(std::move(result));
}

// Reads the size straight from the header, without decoding. A PNG has an 8-byte signature, then
// the first chunk's 4-byte length and 4-byte type, so the type IHDR sits at offset 12, the width
// at 16 and the height at 20. That is why 24 bytes are the least that will do.
std::pair<std::int64_t, std::int64_t> pngSize(const fs::path& path)
{
    const std::string bytes = slurp(path);
    EXPECT_GE(bytes.size(), 24u) << path;
    EXPECT_EQ(bytes.substr(12, 4), "IHDR") << path;
    const auto be32 = [&](std::size_t at) {
        // The cast through uint8_t must come before the widening: where char is signed, a byte of
        // 0x80 or more would otherwise turn negative and spoil the sum. Bytes 00 00 04 00 give 4
        // << 8 = 1024.
        return (std::int64_t(std::uint8_t(bytes[at])) << 24) | (std::int64_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::int64_t(std::uint8_t(bytes[at + 2])) << 8) | std::int64_t(std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

// Searches the raw bytes of the file for the first MediaBox and takes the difference of its
// corners, since the box holds two corner points and not a size. [10 10 32 40] gives 22 by 30. The
// box has to stand in the file as plain, uncompressed numbers; without a match the failure is
// recorded and the size is 0 by 0.
std::pair<double, double> pdfPointSize(const fs::path& path)
{
    const std::string bytes = slurp(path);
    // Static, so the pattern is compiled once and reused for the PDFs that follow. It accepts
    // signs and decimals.
    static const std::regex mediaBox(R"(/MediaBox\s*\[\s*([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s*\])");
    std::smatch m;
    if (!std::regex_search(bytes, m, mediaBox)) {
        ADD_FAILURE() << "no MediaBox in " << path;
        return {0, 0};
    }
    return {std::stod(m[3]) - std::stod(m[1]), std::stod(m[4]) - std::stod(m[2])};
}

// One image of the source catalog as the compiled catalog should hold it.
using SourceKey = std::tuple<std::string, std::string, std::string, std::int64_t, std::uint16_t>;  // facet, file, idiom, scale, subtype

// Every image entry of the .xcassets with its expected pixel size: the PNG's
// size, trimmed to caps plus centre for sliced images (a zero centre keeps
// one pixel); a PDF's page size times each scale it is rasterised at.
std::multimap<SourceKey, std::pair<std::int64_t, std::int64_t>> loadSource(const fs::path& xcassets, bool macIsUniversal)
{
    // A multimap, because two entries of a set can agree in all five key parts and differ in
    // something the key leaves out. Both sizes are kept, and the test accepts a match with either.
    std::multimap<SourceKey, std::pair<std::int64_t, std::int64_t>> out;
    for (const auto& entry : fs::recursive_directory_iterator(xcassets)) {
        // The iterator also descends into plain folders and other kinds of set; those are passed
        // over here, but image sets nested inside them are still reached. The folder name without
        // its extension becomes the facet name.
        if (entry.path().extension() != ".imageset") continue;
        const auto contents = nlohmann::json::parse(slurp(entry.path() / "Contents.json"));
        const std::string facet = entry.path().stem().string();
        for (const auto& image : contents.at("images")) {
            // An entry may be an empty slot with no file assigned. It has no size to compare, so
            // it gives no expectation.
            if (!image.contains("filename")) continue;
            const std::string file = image.at("filename");
            std::string idiom = image.at("idiom");
            // The source spells some idioms differently from the reader, and the key has to match
            // what the reader reports. Idioms not handled here, such as universal, tv or watch, go
            // into the key as written.
            if (idiom == "iphone") idiom = "phone";
            if (idiom == "ipad") idiom = "pad";
            // The Mac catalog reports its Mac images as universal, as the d_mac row of the test's
            // table also expects. For the other catalogs the idiom stays mac, so such an entry
            // can't be mistaken for a universal one.
            if (idiom == "mac" && macIsUniversal) idiom = "universal";
            std::uint16_t subtype = 0;
            // The source describes device variants in words, the compiled catalog by number:
            // retina4 becomes 568, the two watch widths 320 and 384. An entry with none of these
            // keeps 0. WatchSubtypesAndPhoneRetina4AreKept checks for the same numbers.
            if (image.value("subtype", "") == "retina4") subtype = 568;
            if (image.value("screen-width", "") == "<=145") subtype = 320;
            if (image.value("screen-width", "") == ">145") subtype = 384;
            const fs::path source = entry.path() / file;
            if (source.extension() == ".pdf") {
                const auto [w, h] = pdfPointSize(source);
                // Without a scale in its entry a PDF is expected at 1x, 2x and 3x; with one, at
                // that scale alone. The text "2x" becomes 2 because stoll stops at the first
                // character that is not a digit.
                std::vector<std::int64_t> scales = {1, 2, 3};
                if (image.contains("scale")) scales = {std::stoll(image.at("scale").get<std::string>())};
                for (const auto s : scales) {
                    // Page sizes may be fractional, so rounding comes after the multiplication. A
                    // width of 22.5 points at 3x is 67.5 and gives 68 pixels; rounding first would
                    // give 23 * 3 = 69.
                    out.emplace(SourceKey{facet, file, idiom, s, subtype},
                                std::pair{std::llround(w * double(s)), std::llround(h * double(s))});
                }
                continue;
            }
            auto [w, h] = pngSize(source);
            // The compiled catalog stores a sliced image without the stretchable middle that the
            // PNG still has, so the PNG's own size would not match. With a left cap of 10, a right
            // cap of 12 and a centre width of 0, the expected width is 10 + 1 + 12 = 23.
            if (image.contains("resizing")) {
                const auto& resizing = image.at("resizing");
                const std::string mode = resizing.at("mode");
                const auto& caps = resizing.at("cap-insets");
                const auto& center = resizing.at("center");
                // A cap or centre value missing from the entry counts as 0, so an entry need not
                // list the sides that its slicing doesn't use.
                const auto part = [](const nlohmann::json& o, const char* key) { return o.value(key, std::int64_t(0)); };
                // Horizontal slicing replaces the width and leaves the PNG's height, vertical
                // slicing does the reverse, and 9-part passes through both branches. Another mode
                // would keep the full PNG size.
                if (mode == "3-part-horizontal" || mode == "9-part") {
                    w = part(caps, "left") + std::max<std::int64_t>(1, part(center, "width")) + part(caps, "right");
                }
                if (mode == "3-part-vertical" || mode == "9-part") {
                    h = part(caps, "top") + std::max<std::int64_t>(1, part(center, "height")) + part(caps, "bottom");
                }
            }
            out.emplace(SourceKey{facet, file, idiom, std::stoll(image.at("scale").get<std::string>()), subtype}, std::pair{w, h});
        }
    }
    return out;
}

// count_if returns a signed count; the cast lets it be compared with the size_t columns of the
// tables without a signed/unsigned mismatch.
std::size_t countKind(const AssetCatalog& c, AssetRenditionKind kind)
{
    return std::size_t(std::count_if(c.renditions.begin(), c.renditions.end(), [&](const auto& r) { return r.kind == kind; }));
}

// Returns the first match in catalog order, without looking at idiom or subtype, or null if there
// is none. The pointer leads into the catalog's own vector, so the catalog must outlive it and
// stay unchanged.
const AssetRendition* findImage(const AssetCatalog& c, std::string_view facet, std::int64_t scale)
{
    for (const auto& r : c.renditions) {
        if (r.name == facet && r.scale == scale && r.kind == AssetRenditionKind::image) return &r;
    }
    return nullptr;
}

// Expected facts for one compiled catalog. In the rows below, images, atlases and vectors add up
// to renditions (149 + 46 + 7 = 202 for the first), so a rendition of a further kind would upset
// the counts. Keep that sum when adding a row for a catalog of this sort.
struct SourcedCatalog {
    const char* file;
    std::size_t renditions;
    std::size_t images;
    std::size_t atlases;
    std::size_t vectors;
    const char* idiomOfDeviceSet;  // idiom of the set made for this catalog's device
    const char* deviceSet;
    std::int64_t deviceScale;
};

}  // namespace

TEST(AssetCatalogReaderReal, EveryImageMatchesItsSourceEntry)
{
    const auto real = quorvane::testing::realFixtures();
    // The fixtures are optional, so their absence skips the test. The source folder is checked as
    // well, because the compiled catalogs alone give nothing to compare the images with.
    if (!real || !fs::exists(*real / "acextract-source/Images.xcassets")) GTEST_SKIP() << "real fixtures absent";

    const SourcedCatalog catalogs[] = {
        {"acextract_assets_ios.car", 202, 149, 46, 7, "phone", "d_iphone", 3},
        {"acextract_assets_ipad.car", 171, 129, 37, 5, "pad", "d_ipad", 2},
        {"acextract_assets_iphone.car", 192, 142, 43, 7, "phone", "d_iphone", 3},
        {"acextract_assets_mac.car", 73, 56, 14, 3, "universal", "d_mac", 2},
        {"acextract_assets_tv.car", 150, 109, 36, 5, "tv", "d_tv", 1},
        {"acextract_assets_watch.car", 136, 95, 34, 7, "watch", "d_watch", 2},
    };
    for (const auto& expected : catalogs) {
        SCOPED_TRACE(expected.file);
        const bool mac = std::string_view(expected.file).find("_mac") != std::string_view::npos;
        // Loaded again for each catalog because the keys themselves depend on the Mac flag: the
        // same source entry has the idiom universal for the Mac catalog and mac for the others.
        const auto source = loadSource(*real / "acextract-source/Images.xcassets", mac);
        const auto catalog = readOrFail(*real / "assetscar" / expected.file);

        EXPECT_EQ(catalog.renditions.size(), expected.renditions);
        // The header states its own count, independent of the renditions that were read. Agreement
        // of both with the table, together with zero skipped, shows that the walk through the tree
        // lost nothing.
        EXPECT_EQ(catalog.header.renditionCount, expected.renditions);
        EXPECT_EQ(catalog.skippedRenditions, 0u);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::image), expected.images);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::packedImage), expected.atlases);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::vector), expected.vectors);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::iconImage), 0u);
        EXPECT_FALSE(catalog.thinned());
        // Calling front() on an empty vector would be undefined, but the message is evaluated only
        // when the expectation fails, and then there is at least one note.
        EXPECT_TRUE(catalog.notes.empty()) << catalog.notes.front();

        std::size_t matched = 0;
        for (const auto& r : catalog.renditions) {
            if (r.kind != AssetRenditionKind::image) continue;
            // The parts must stand in the order loadSource uses: facet, file, idiom, scale,
            // subtype. The rendition name serves as the file name, also for images that were
            // rasterised from a PDF.
            const SourceKey key{r.name, r.renditionName, r.idiom, r.scale, r.subtype};
            const auto [first, last] = source.equal_range(key);
            if (first == last) {
                ADD_FAILURE() << "no source entry for " << r.name << "/" << r.renditionName << " " << r.idiom << " @" << r.scale
                              << "x subtype " << r.subtype;
                // The rest of the loop body reads first->second, even for its failure message, so
                // an empty range must not get that far.
                continue;
            }
            bool sizeFound = false;
            for (auto it = first; it != last; ++it) {
                sizeFound = sizeFound || (it->second == std::pair{*r.pixelWidth, *r.pixelHeight});
            }
            EXPECT_TRUE(sizeFound) << r.name << "/" << r.renditionName << " is " << *r.pixelWidth << "x" << *r.pixelHeight
                                   << ", source " << first->second.first << "x" << first->second.second;
            // The sources all have an alpha channel; actool kept it.
            EXPECT_EQ(r.opaque, false) << r.name << "/" << r.renditionName;
            // Adds at most one per rendition, however many source entries share its key. Reaching
            // the expected number of images thus means that each image found its entry and size.
            // It doesn't show the reverse, that each source entry was compiled.
            matched += sizeFound ? 1 : 0;
        }
        EXPECT_EQ(matched, expected.images);

        // The set made for this catalog's device is there with its idiom.
        const auto* device = findImage(catalog, expected.deviceSet, expected.deviceScale);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->idiom, expected.idiomOfDeviceSet);

        // Rendering modes as set in the source.
        for (const auto& [facet, mode] : {std::pair{"r_template", "template"}, {"r_original", "original"}, {"r_default", "automatic"}}) {
            const auto* r = findImage(catalog, facet, 1);
            ASSERT_NE(r, nullptr) << facet;
            EXPECT_EQ(r->templateMode, mode) << facet;
        }
        // Nothing in these catalogs looks like an app icon.
        EXPECT_EQ(std::count_if(catalog.renditions.begin(), catalog.renditions.end(), quorvane::isIconLike), 0);
    }
}

TEST(AssetCatalogReaderReal, WatchSubtypesAndPhoneRetina4AreKept)
{
    const auto real = quorvane::testing::realFixtures();
    if (!real) GTEST_SKIP() << "real fixtures absent";
    const auto watch = readOrFail(*real / "assetscar/acextract_assets_watch.car");
    // A set folds the scales of one subtype together, and comparing the whole set also rules out a
    // fourth, unexpected subtype. The 0 stands for the images without a screen width.
    std::set<std::uint16_t> watchSubtypes;
    for (const auto& r : watch.renditions) {
        if (r.name == "d_watch") watchSubtypes.insert(r.subtype);
    }
    EXPECT_EQ(watchSubtypes, (std::set<std::uint16_t>{0, 320, 384}));

    const auto ios = readOrFail(*real / "assetscar/acextract_assets_ios.car");
    bool retina4 = false;
    for (const auto& r : ios.renditions) {
        // Name, subtype and idiom must meet in one and the same rendition; finding them spread
        // over several would not show that the variant was kept.
        retina4 = retina4 || (r.name == "d_iphone4" && r.subtype == 568 && r.idiom == "phone");
    }
    EXPECT_TRUE(retina4);
}

namespace {

// Expected facts for a catalog without its source. The images column already includes iconImages,
// so the sum to check is images + atlases + colors + multiSized: 45 + 12 + 0 + 4 = 61 in the first
// row. iconLike may exceed iconImages, as with 44 against 26, because isIconLike also accepts
// other kinds by name or size.
struct KnownCatalog {
    const char* file;
    std::size_t renditions;
    std::size_t images;  // Image + Icon Image
    std::size_t iconImages;
    std::size_t atlases;
    std::size_t colors;
    std::size_t multiSized;
    std::size_t iconLike;
    bool marketingIcon;
    bool marketingOpaque;
};

}  // namespace

TEST(AssetCatalogReaderReal, OtherCatalogsGiveTheirKnownCountsAndIconFacts)
{
    const auto real = quorvane::testing::realFixtures();
    if (!real) GTEST_SKIP() << "real fixtures absent";
    const KnownCatalog catalogs[] = {
        {"AssetsParser_OriginalAssets.car", 61, 45, 26, 12, 0, 4, 44, true, true},
        {"appium_UIKitCatalog_sim_2019-10_Assets.car", 69, 48, 0, 9, 12, 0, 3, false, false},
        {"appium_UIKitCatalog_sim_2023-06_Assets.car", 70, 48, 0, 10, 12, 0, 3, false, false},
    };
    for (const auto& expected : catalogs) {
        SCOPED_TRACE(expected.file);
        const auto catalog = readOrFail(*real / "assetscar" / expected.file);
        EXPECT_EQ(catalog.renditions.size(), expected.renditions);
        EXPECT_EQ(catalog.header.renditionCount, expected.renditions);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::image) + countKind(catalog, AssetRenditionKind::iconImage), expected.images);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::iconImage), expected.iconImages);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::packedImage), expected.atlases);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::color), expected.colors);
        EXPECT_EQ(countKind(catalog, AssetRenditionKind::multiSizedImage), expected.multiSized);
        EXPECT_EQ(std::size_t(std::count_if(catalog.renditions.begin(), catalog.renditions.end(), quorvane::isIconLike)),
                  expected.iconLike);
        EXPECT_FALSE(catalog.thinned());
        EXPECT_TRUE(catalog.notes.empty()) << catalog.notes.front();
        EXPECT_EQ(catalog.header.platform, "ios");

        // Comparing an optional with a number is false when the optional is empty, so colours and
        // size tables, which have no pixel size, are passed over without a separate check.
        const auto marketing = std::find_if(catalog.renditions.begin(), catalog.renditions.end(), [](const AssetRendition& r) {
            return r.pixelWidth == 1024 && r.pixelHeight == 1024;
        });
        EXPECT_EQ(marketing != catalog.renditions.end(), expected.marketingIcon);
        // Guards the dereference for the catalogs that have no such image. In their rows
        // marketingOpaque is a mere placeholder and is never compared.
        if (marketing != catalog.renditions.end()) {
            EXPECT_EQ(marketing->opaque, expected.marketingOpaque);
        }
        // Every bitmap has its opacity, every size table its sizes.
        for (const auto& r : catalog.renditions) {
            if (r.kind == AssetRenditionKind::image || r.kind == AssetRenditionKind::iconImage ||
                r.kind == AssetRenditionKind::packedImage) {
                EXPECT_TRUE(r.opaque.has_value()) << r.name << "/" << r.renditionName;
                // The value_or(0) turns a missing width into an ordinary failure of this check,
                // where dereferencing an empty optional would be undefined.
                EXPECT_GT(r.pixelWidth.value_or(0), 0) << r.name;
            }
            if (r.kind == AssetRenditionKind::multiSizedImage) {
                EXPECT_FALSE(r.sizes.empty()) << r.name;
            }
            if (r.kind == AssetRenditionKind::color) {
                EXPECT_EQ(r.colorComponents.size(), 4u) << r.name;
            }
        }
    }
}

TEST(AssetCatalogReaderReal, AppIconSetOfAnXcode15Catalog)
{
    const auto real = quorvane::testing::realFixtures();
    if (!real) GTEST_SKIP() << "real fixtures absent";
    const auto catalog = readOrFail(*real / "assetscar/AssetsParser_OriginalAssets.car");

    // Icon images: name, idiom, scale, pixels; all opaque, all original mode.
    std::multiset<std::tuple<std::string, std::int64_t, std::int64_t>> icons;
    for (const auto& r : catalog.renditions) {
        if (!quorvane::isAppIconImage(r)) continue;
        EXPECT_EQ(r.name, "AppIcon");
        EXPECT_EQ(r.opaque, true) << r.renditionName;
        EXPECT_EQ(r.templateMode, "original");
        // The files are named after their pixel size, so one file can serve several slots: 120.png
        // is both the phone icon at 2x and the one at 3x.
        EXPECT_EQ(r.renditionName, std::to_string(*r.pixelWidth) + ".png");
        // A multiset keeps duplicates, so an icon read twice would show up; a plain set would hide
        // it. It also sorts, which is why the expected list needn't follow tree order. That list
        // has 26 entries, the same as iconImages for this catalog in the test above.
        icons.emplace(r.idiom, r.scale, *r.pixelWidth);
    }
    const std::multiset<std::tuple<std::string, std::int64_t, std::int64_t>> expected = {
        {"phone", 1, 29},  {"phone", 1, 57},  {"pad", 1, 20},   {"pad", 1, 29},    {"pad", 1, 40},    {"pad", 1, 50},
        {"pad", 1, 72},    {"pad", 1, 76},    {"marketing", 1, 1024}, {"phone", 2, 40}, {"phone", 2, 58}, {"phone", 2, 80},
        {"phone", 2, 114}, {"phone", 2, 120}, {"phone", 2, 180}, {"pad", 2, 40},   {"pad", 2, 58},    {"pad", 2, 80},
        {"pad", 2, 100},   {"pad", 2, 144},   {"pad", 2, 152},  {"pad", 2, 167},   {"phone", 3, 60},  {"phone", 3, 87},
        {"phone", 3, 120}, {"phone", 3, 180}};
    EXPECT_EQ(icons, expected);

    // The size table of the marketing slot names the index its icon carries.
    const auto table = std::find_if(catalog.renditions.begin(), catalog.renditions.end(), [](const AssetRendition& r) {
        return r.kind == AssetRenditionKind::multiSizedImage && r.idiom == "marketing";
    });
    ASSERT_NE(table, catalog.renditions.end());
    ASSERT_EQ(table->sizes.size(), 1u);
    // The three numbers are width, height and index. The icon found next must carry the same
    // index, 10, since that number is what ties an image to its row in the size table.
    EXPECT_EQ(table->sizes[0], (quorvane::AssetIconSize{1024, 1024, 10}));
    const auto icon = std::find_if(catalog.renditions.begin(), catalog.renditions.end(),
                                   [](const AssetRendition& r) { return r.pixelWidth == 1024; });
    EXPECT_EQ(icon->iconIndex, 10);

    // The listing: header object first, then one object per rendition, in
    // tree order, with the keys the icon check reads.
    const auto json = quorvane::assetInfoJSON(catalog);
    // Fatal on a mismatch, because the lines below index into the array. The extra element is the
    // header object.
    ASSERT_EQ(json.size(), catalog.renditions.size() + 1);
    EXPECT_FALSE(json[0].contains("AssetType"));
    EXPECT_EQ(json[0].at("CoreUIVersion"), 868);
    EXPECT_EQ(json[0].at("MainVersion"), "@(#)PROGRAM:CoreUI  PROJECT:CoreUI-868.1.2");
    // The search starts after the header, and the default of 0 covers objects without a
    // PixelWidth, such as the size tables.
    const auto marketing = std::find_if(json.begin() + 1, json.end(), [](const nlohmann::json& o) { return o.value("PixelWidth", 0) == 1024; });
    ASSERT_NE(marketing, json.end());
    // Compares the whole object, so an added key fails the test just as a missing or changed one
    // does. The order of the keys in the text doesn't matter.
    EXPECT_EQ(*marketing, nlohmann::json::parse(R"({
        "AssetType": "Icon Image", "BitsPerComponent": 8, "ColorModel": "RGB", "Colorspace": "srgb",
        "Compression": "lzfse", "Encoding": "ARGB", "Icon Index": 10, "Idiom": "marketing",
        "Image Type": "kCoreThemeOnePartScale", "Name": "AppIcon", "NameIdentifier": 6849, "Opaque": true,
        "PixelHeight": 1024, "PixelWidth": 1024, "RenditionName": "1024.png", "Scale": 1,
        "SizeOnDisk": 35980, "Template Mode": "original"})"));
}
