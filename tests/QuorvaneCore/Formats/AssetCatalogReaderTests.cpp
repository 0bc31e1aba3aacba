// The reader on catalogs written by the test: the facts the icon check needs
// (icon images, marketing icon, opacity, appearances, thinning), payload kinds
// whose size or opacity come from elsewhere, trees with inner nodes, and the
// asset tool's listing.

#include "QuorvaneCore/Formats/AssetCatalogReader.hpp"
#include "tests/support/AssetCatalogBuilder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

using quorvane::AssetCatalog;
using quorvane::AssetCatalogFailure;
using quorvane::AssetCatalogReader;
using quorvane::AssetRendition;
using quorvane::AssetRenditionKind;
using quorvane::testing::AssetCatalogBuilder;
using quorvane::testing::SyntheticRendition;

namespace {

// The bytes are passed as a view, without a copy. Several tests hand in a temporary string and go
// on using the catalog after it is gone, so a catalog must own what it holds and not point into
// the input.
AssetCatalog parseOrFail(const std::string& bytes)
{
    auto result = AssetCatalogReader::parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (const auto* failure = std::get_if<AssetCatalogFailure>(&result)) {
        ADD_FAILURE() << quorvane::describe(failure->error) << " " << failure->detail;
        return {};
    }
    return std::get<AssetCatalog>(std::move(result));
}

// Returns a copy, so the result may outlive a catalog that was itself a temporary, as in the size
// and opacity tests. With no renditions the failure is recorded and a default one returned, which
// keeps front() from being called on an empty vector.
AssetRendition only(const AssetCatalog& catalog)
{
    EXPECT_EQ(catalog.renditions.size(), 1u);
    return catalog.renditions.empty() ? AssetRendition{} : catalog.renditions.front();
}

// The smallest baseline JPEG header that names a size: SOI, APP0, SOF0.
std::string jpegOfSize(std::uint16_t width, std::uint16_t height)
{
    std::string j = "\xFF\xD8";
    // The explicit length is needed because the literal contains zero bytes, at the first of which
    // the string would otherwise end. The segment length 0x10 counts its own two bytes but not the
    // two of the marker: 18 - 2 = 16.
    j += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    // The frame header's length 0x11 is 17: two bytes for itself, one for the precision, four for
    // the size and the ten component bytes added below. Changing any of these parts means changing
    // the length too.
    j += std::string("\xFF\xC0\x00\x11\x08", 5);
    // JPEG puts the height before the width, both high byte first. For 1628 by 796 the four bytes
    // are 03 1C 06 5C.
    j.push_back(char(height >> 8));
    j.push_back(char(height));
    j.push_back(char(width >> 8));
    j.push_back(char(width));
    j += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    j += "\xFF\xD9";
    return j;
}

}  // namespace

// Builds one catalog with four 1024-pixel marketing icons that differ in appearance or opacity, a
// phone icon and a size table, then checks the parsed renditions and the JSON listing made from
// them.
TEST(AssetCatalogReader, IconSetWithAppearancesAndMarketingIcon)
{
    auto dark = AssetCatalogBuilder::iconImage(1024, 1, 6, true);
    dark.appearance = 1;
    auto tinted = AssetCatalogBuilder::iconImage(1024, 1, 6, true);
    tinted.appearance = 10;
    auto unnamed = AssetCatalogBuilder::iconImage(1024, 1, 6, true);
    unnamed.appearance = 12;  // not in the appearance tree
    SyntheticRendition sizes;
    sizes.facet = "AppIcon";
    sizes.renditionName = "AppIcon";
    sizes.part = 218;
    sizes.layout = 1010;
    sizes.pixelFormat = "";
    sizes.idiom = 1;
    // A flat list of triples, each width, height, index: here 60 by 60 with index 5 and 40 by 40
    // with index 2, as the parsed table shows further down.
    sizes.sizeTable = {60, 60, 5, 40, 40, 2};
    const auto built = AssetCatalogBuilder()
                           .appearance("UIAppearanceAny", 0)
                           .appearance("UIAppearanceDark", 1)
                           .appearance("ISAppearanceTintable", 10)
                           .add(AssetCatalogBuilder::iconImage(1024, 1, 6, false))
                           .add(dark)
                           .add(tinted)
                           .add(unnamed)
                           .add(AssetCatalogBuilder::iconImage(120, 2, 1, true))
                           .add(sizes)
                           .build();
    const auto catalog = parseOrFail(built.bytes);
    ASSERT_EQ(catalog.renditions.size(), 6u);
    EXPECT_FALSE(catalog.thinned());
    EXPECT_EQ(catalog.header.coreUIVersion, 918u);
    EXPECT_EQ(catalog.header.platform, "ios");

    // Tree order: the appearance is the first key attribute, so the default
    // marketing icon comes before its variants.
    std::vector<const AssetRendition*> marketing;
    // Keeps pointers in place of copies, because the position within the vector is needed later to
    // find the matching JSON object. The catalog is const, so they stay valid.
    for (const auto& r : catalog.renditions) {
        if (r.pixelWidth == 1024) marketing.push_back(&r);
    }
    // Fatal on a mismatch, since elements 0 to 3 are used without further checks.
    ASSERT_EQ(marketing.size(), 4u);
    const auto& any = *marketing[0];
    EXPECT_EQ(any.name, "AppIcon");
    EXPECT_EQ(any.renditionName, "1024.png");
    EXPECT_EQ(any.kind, AssetRenditionKind::iconImage);
    EXPECT_EQ(any.pixelWidth, 1024);
    EXPECT_EQ(any.pixelHeight, 1024);
    EXPECT_EQ(any.scale, 1);
    EXPECT_EQ(any.idiom, "marketing");
    EXPECT_EQ(any.opaque, false);
    // Appearance 0 does have a name in the appearance tree, yet the default is reported as no
    // value. The listing relies on that when it leaves out the Appearance key.
    EXPECT_EQ(any.appearance, std::nullopt);
    EXPECT_EQ(any.templateMode, "original");
    EXPECT_TRUE(quorvane::isAppIconImage(any));
    EXPECT_TRUE(quorvane::isIconLike(any));
    EXPECT_EQ(marketing[1]->appearance, "UIAppearanceDark");
    EXPECT_EQ(marketing[2]->appearance, "ISAppearanceTintable");
    // A number without a name in the tree is kept as its decimal text, so the variant can still be
    // told from the default icon.
    EXPECT_EQ(marketing[3]->appearance, "12");

    const auto table = std::find_if(catalog.renditions.begin(), catalog.renditions.end(),
                                    [](const AssetRendition& r) { return r.kind == AssetRenditionKind::multiSizedImage; });
    ASSERT_NE(table, catalog.renditions.end());
    EXPECT_EQ(table->pixelWidth, std::nullopt);
    EXPECT_EQ(table->opaque, std::nullopt);
    EXPECT_EQ(table->sizes, (std::vector<quorvane::AssetIconSize>{{60, 60, 5}, {40, 40, 2}}));
    EXPECT_FALSE(quorvane::isIconLike(*table));  // no pixel size

    // The listing carries what the icon check reads, and no Appearance key for
    // the default appearance.
    const auto json = quorvane::assetInfoJSON(catalog);
    ASSERT_EQ(json.size(), 7u);
    EXPECT_EQ(json[0].at("Appearances").at("ISAppearanceTintable"), 10);
    // Pointer difference gives the rendition's index, and one is added because the header object
    // comes first: rendition 0 is at json[1].
    const auto index = std::size_t(marketing[0] - catalog.renditions.data()) + 1;
    EXPECT_EQ(json[index].at("Name"), "AppIcon");
    EXPECT_EQ(json[index].at("AssetType"), "Icon Image");
    EXPECT_EQ(json[index].at("PixelWidth"), 1024);
    EXPECT_EQ(json[index].at("PixelHeight"), 1024);
    EXPECT_EQ(json[index].at("Opaque"), false);
    EXPECT_EQ(json[index].at("Idiom"), "marketing");
    EXPECT_EQ(json[index].at("Scale"), 1);
    EXPECT_FALSE(json[index].contains("Appearance"));
    EXPECT_FALSE(json[index].contains("Alpha"));
    EXPECT_EQ(json[std::size_t(marketing[2] - catalog.renditions.data()) + 1].at("Appearance"), "ISAppearanceTintable");
    const auto sizesJSON = std::find_if(json.begin(), json.end(), [](const auto& o) { return o.value("AssetType", "") == "MultiSized Image"; });
    ASSERT_NE(sizesJSON, json.end());
    // The idiom at the end of each entry isn't part of the triple; it is the idiom of the table's
    // rendition, set to 1 above and written as phone.
    EXPECT_EQ(sizesJSON->at("Sizes"), nlohmann::json::parse(R"(["60x60 index:5 idiom:phone", "40x40 index:2 idiom:phone"])"));
    EXPECT_FALSE(sizesJSON->contains("PixelWidth"));
}

TEST(AssetCatalogReader, ThinnedCatalogIsReported)
{
    const auto thinned = parseOrFail(AssetCatalogBuilder()
                                         .thinning("carutil 918.300000, thinned <mode app> <idiom 1> <subtype 2556> <scale 3>")
                                         .add(AssetCatalogBuilder::iconImage(180, 3, 1, true))
                                         .build()
                                         .bytes);
    EXPECT_TRUE(thinned.thinned());
    EXPECT_EQ(quorvane::assetInfoJSON(thinned)[0].at("ThinningParameters"),
              "carutil 918.300000, thinned <mode app> <idiom 1> <subtype 2556> <scale 3>");

    // Two ways of not being thinned: extended metadata without thinning parameters, and no
    // extended metadata at all. Both must read as whole catalogs, and the listing must leave the
    // key out, not write it empty.
    for (const auto& builder : {AssetCatalogBuilder().add(AssetCatalogBuilder::iconImage(180, 3, 1, true)),
                                AssetCatalogBuilder().withoutExtendedMetadata().add(AssetCatalogBuilder::iconImage(180, 3, 1, true))}) {
        const auto whole = parseOrFail(builder.build().bytes);
        EXPECT_FALSE(whole.thinned());
        EXPECT_FALSE(quorvane::assetInfoJSON(whole)[0].contains("ThinningParameters"));
    }
}

TEST(AssetCatalogReader, SizeAndOpacityOfPayloadsWithoutABitmapHeader)
{
    // A JPEG whose record gives no size: the JPEG's frame header does.
    SyntheticRendition jpeg = AssetCatalogBuilder::image("photo", 0, 0, 1, false);
    // The record's width and height are both 0, so a size in the result must come from the
    // payload. JPEG has no alpha channel, hence the expected opacity.
    jpeg.pixelFormat = "JPEG";
    jpeg.rawData = jpegOfSize(1628, 796);
    {
        const auto r = only(parseOrFail(AssetCatalogBuilder().add(jpeg).build().bytes));
        EXPECT_EQ(r.kind, AssetRenditionKind::image);
        EXPECT_EQ(r.pixelWidth, 1628);
        EXPECT_EQ(r.pixelHeight, 796);
        EXPECT_EQ(r.opaque, true);
        EXPECT_EQ(r.encoding, "JPEG");
        EXPECT_EQ(r.dataLength, jpeg.rawData->size());
    }
    // The slice property wins over the JPEG when present.
    jpeg.sliceSize = {{20, 10}};
    {
        const auto r = only(parseOrFail(AssetCatalogBuilder().add(jpeg).build().bytes));
        EXPECT_EQ(r.pixelWidth, 20);
        EXPECT_EQ(r.pixelHeight, 10);
    }
    // A JPEG with no frame header before its scan has no size.
    jpeg.sliceSize.reset();
    jpeg.rawData = std::string("\xFF\xD8\xFF\xDA\x00\x02", 6);
    // The width is present but 0, unlike that of a size table or colour, which has none. Code that
    // reads sizes has to handle both cases; the icon rule test has a row for each.
    EXPECT_EQ(only(parseOrFail(AssetCatalogBuilder().add(jpeg).build().bytes)).pixelWidth, 0);

    // HEIF: size from the spatial extents box, alpha from an alpha auxiliary image.
    SyntheticRendition heif = AssetCatalogBuilder::image("photo", 0, 0, 2, false);
    heif.pixelFormat = "HEIF";
    // A box of 0x14 = 20 bytes: length, type, version and flags, width and height, four bytes each
    // and high byte first. 0x0100 is 256 and 0xC0 is 192. The explicit length keeps the zero
    // bytes.
    const std::string ispe = std::string("\x00\x00\x00\x14ispe\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\xC0", 20);
    heif.rawData = ispe;
    {
        const auto r = only(parseOrFail(AssetCatalogBuilder().add(heif).build().bytes));
        EXPECT_EQ(r.pixelWidth, 256);
        EXPECT_EQ(r.pixelHeight, 192);
        EXPECT_EQ(r.opaque, true);
    }
    // The type auxC is a separate literal because its first letter is a hex digit and would be
    // drawn into the escape before it. The size box stays in front unchanged, so the different
    // opacity is due to the added auxiliary type alone.
    heif.rawData = ispe + std::string("\x00\x00\x00\x2C", 4) + "auxC" + std::string(4, '\0') + "urn:mpeg:hevc:2015:auxid:1" + std::string(1, '\0');
    EXPECT_EQ(only(parseOrFail(AssetCatalogBuilder().add(heif).build().bytes)).opaque, false);
}

TEST(AssetCatalogReader, AtlasCropsTakeTheAtlasOpacity)
{
    SyntheticRendition opaqueAtlas;
    opaqueAtlas.renditionName = "ZZZZPackedAsset-2.1.0";
    opaqueAtlas.element = 9;
    opaqueAtlas.layout = 1004;
    opaqueAtlas.width = 256;
    opaqueAtlas.height = 128;
    opaqueAtlas.scale = 2;
    opaqueAtlas.page = 1;
    opaqueAtlas.idiom = 1;
    opaqueAtlas.opaque = true;
    opaqueAtlas.compression = 11;
    // Copied from the opaque atlas so that the two differ just in name, page and opacity. A crop's
    // result then depends on which page it is matched with.
    SyntheticRendition clearAtlas = opaqueAtlas;
    clearAtlas.renditionName = "ZZZZPackedAsset-2.0.0";
    clearAtlas.page = 2;
    clearAtlas.opaque = false;

    auto crop = [](std::string facet, std::uint16_t page) {
        // The crops are all built as not opaque. When AppIcon reads as opaque below, that can only
        // have come from the atlas page it links to, not from its own record.
        SyntheticRendition r = AssetCatalogBuilder::iconImage(120, 2, 1, false, std::move(facet));
        r.layout = 1003;
        r.linkedAtlasPage = page;
        return r;
    };
    const auto catalog = parseOrFail(AssetCatalogBuilder()
                                         .add(opaqueAtlas)
                                         .add(clearAtlas)
                                         .add(crop("AppIcon", 1))
                                         .add(crop("Alternate", 2))
                                         .add(crop("Orphan", 7))
                                         .build()
                                         .bytes);
    ASSERT_EQ(catalog.renditions.size(), 5u);
    std::map<std::string, const AssetRendition*> byName;
    // The atlases are given no facet and are looked up below by their rendition name, which the
    // reader uses as their name. The map points into the catalog, which must therefore stay alive.
    for (const auto& r : catalog.renditions) byName[r.name] = &r;

    const auto* atlas = byName.at("ZZZZPackedAsset-2.1.0");
    EXPECT_EQ(atlas->kind, AssetRenditionKind::packedImage);
    EXPECT_EQ(atlas->nameIdentifier, 0);
    EXPECT_EQ(atlas->dimension1, 1);
    EXPECT_EQ(atlas->compression, "deepmap2");
    EXPECT_EQ(atlas->templateMode, std::nullopt);

    EXPECT_EQ(byName.at("AppIcon")->opaque, true);
    EXPECT_EQ(byName.at("AppIcon")->compression, "deepmap2");
    // Only the opacity is borrowed: the width is the crop's own 120 and not the atlas's 256.
    EXPECT_EQ(byName.at("AppIcon")->pixelWidth, 120);
    EXPECT_EQ(byName.at("AppIcon")->imageType, "kCoreThemeOnePartScale");
    EXPECT_EQ(byName.at("Alternate")->opaque, false);
    // A crop of an atlas the catalog lacks keeps its size; its opacity is unknown.
    EXPECT_EQ(byName.at("Orphan")->opaque, std::nullopt);
    EXPECT_EQ(byName.at("Orphan")->pixelWidth, 120);
    // Exactly one note, for the orphan. The two crops whose atlas was found must not add any.
    ASSERT_EQ(catalog.notes.size(), 1u);
    EXPECT_NE(catalog.notes[0].find("atlas"), std::string::npos);
}

TEST(AssetCatalogReader, RenditionsOfUnknownKindsAreSkipped)
{
    SyntheticRendition texture = AssetCatalogBuilder::image("texture", 4, 4, 1, false);
    texture.layout = 1007;
    texture.pixelFormat = "ASTC";
    SyntheticRendition color;
    color.facet = "Tint";
    color.renditionName = "Tint";
    color.part = 217;
    color.layout = 1009;
    color.pixelFormat = "";
    color.colorComponents = {1.0, 0.5, 0.25, 1.0};
    const auto catalog = parseOrFail(AssetCatalogBuilder()
                                         .add(texture)
                                         .add(color)
                                         .add(AssetCatalogBuilder::image("plain", 10, 20, 1, true))
                                         .build()
                                         .bytes);
    // An unknown kind is counted and dropped without failing the parse: three renditions go in,
    // one is skipped and two remain.
    EXPECT_EQ(catalog.skippedRenditions, 1u);
    ASSERT_EQ(catalog.renditions.size(), 2u);
    const auto& c = *std::find_if(catalog.renditions.begin(), catalog.renditions.end(),
                                  [](const auto& r) { return r.kind == AssetRenditionKind::color; });
    EXPECT_EQ(c.colorComponents, (std::vector<double>{1.0, 0.5, 0.25, 1.0}));
    EXPECT_EQ(c.pixelWidth, std::nullopt);
    // Given a single rendition, assetInfoJSON returns just its object, so there is no header to
    // step over as in the array for a whole catalog.
    EXPECT_EQ(quorvane::assetInfoJSON(c).at("AssetType"), "Color");
    EXPECT_EQ(quorvane::assetInfoJSON(c).at("Color components"), nlohmann::json::parse("[1.0, 0.5, 0.25, 1.0]"));
}

TEST(AssetCatalogReader, KeyFormatWithoutIdiomOrScale)
{
    // Old macOS catalogs have no idiom attribute; a key format may also lack
    // the scale, which then comes from the record.
    auto r = AssetCatalogBuilder::image("logo", 64, 64, 2, true);
    // Set to something other than the default on purpose. The key format below has no place for
    // the idiom, so the value is lost on writing and the reader has to fall back to universal.
    r.idiom = 7;
    const auto catalog = parseOrFail(AssetCatalogBuilder().keyFormat({17, 1, 2}).add(r).build().bytes);
    const auto logo = only(catalog);
    EXPECT_EQ(logo.idiom, "universal");
    EXPECT_EQ(logo.scale, 2);
    EXPECT_EQ(logo.name, "logo");
    EXPECT_EQ(logo.templateMode, "automatic");
}

TEST(AssetCatalogReader, TreesWithInnerNodesAreWalkedInKeyOrder)
{
    AssetCatalogBuilder builder;
    // With 100 entries to a leaf, 1234 renditions fill twelve leaves and put 34 in a thirteenth.
    // Counted from 0, that last one is leaf12, which is checked below.
    builder.leafCapacity(100);
    for (int i = 0; i < 1234; ++i) {
        builder.add(AssetCatalogBuilder::image("image" + std::to_string(i), 10 + i % 7, 10, std::uint16_t(1 + i % 3), i % 2 == 0));
    }
    const auto built = builder.build();
    // Checks the fixture, not the reader: if everything fitted into one leaf, the rest of the test
    // would pass without ever touching an inner node.
    ASSERT_TRUE(built.blocks.count("RENDITIONS.inner"));
    ASSERT_TRUE(built.blocks.count("RENDITIONS.leaf12"));
    const auto catalog = parseOrFail(built.bytes);
    ASSERT_EQ(catalog.renditions.size(), 1234u);
    EXPECT_TRUE(catalog.notes.empty());
    std::set<std::string> names;
    for (const auto& r : catalog.renditions) names.insert(r.name);
    EXPECT_EQ(names.size(), 1234u);  // every facet resolved through a multi-leaf facet tree too
    // Ascending raw key bytes.
    const auto keyBytes = [](const AssetRendition& r) {
        std::string k;
        // Rebuilds the stored key, each value as two bytes with the low one first. Order by these
        // bytes is not numeric order: 256 is 00 01 and sorts before 1, which is 01 00. std::string
        // compares chars as unsigned, so bytes from 0x80 up sort correctly too.
        for (const auto& [id, v] : r.key) {
            k.push_back(char(v & 0xFF));
            k.push_back(char(v >> 8));
        }
        return k;
    };
    // Strictly less, so two equal keys fail as well as two in the wrong order. The assertion stops
    // at the first bad pair; otherwise one misplaced leaf could print a long run of failures.
    for (std::size_t i = 1; i < catalog.renditions.size(); ++i) {
        ASSERT_LT(keyBytes(catalog.renditions[i - 1]), keyBytes(catalog.renditions[i])) << i;
    }
}

TEST(AssetCatalogReader, IconLikeRule)
{
    struct Case {
        const char* name;
        AssetRenditionKind kind;
        std::optional<std::int64_t> width, height;
        bool iconLike;
    };
    // The rows come in contrasting pairs. A 512-pixel image passes when its name says icon and
    // fails as Background, and Background passes at 1024 by 1024 but not at 1024 by 512. The name
    // is matched without regard to case, as tab_ICON shows. A zero or missing size rules a
    // rendition out even if it is called AppIcon.
    const Case cases[] = {
        {"AppIcon", AssetRenditionKind::iconImage, 120, 120, true},
        {"Settings", AssetRenditionKind::iconImage, 29, 29, true},  // the type says icon
        {"tab_ICON", AssetRenditionKind::image, 30, 30, true},
        {"AppIcon-ios-marketing", AssetRenditionKind::image, 512, 512, true},
        {"Background", AssetRenditionKind::image, 1024, 1024, true},  // size rule
        {"ZZZZPackedAsset-1.0.0", AssetRenditionKind::packedImage, 1024, 1024, true},
        {"Background", AssetRenditionKind::image, 512, 512, false},
        {"Background", AssetRenditionKind::image, 1024, 512, false},
        {"AppIcon", AssetRenditionKind::iconImage, 0, 120, false},
        {"AppIcon", AssetRenditionKind::multiSizedImage, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        AssetRendition r;
        r.name = c.name;
        r.kind = c.kind;
        r.pixelWidth = c.width;
        r.pixelHeight = c.height;
        EXPECT_EQ(quorvane::isIconLike(r), c.iconLike) << c.name << " " << c.width.value_or(-1);
    }
}

TEST(AssetCatalogReader, NamesThatAreNotUTF8StillGiveValidJSON)
{
    // Neither FF nor C0 can occur in valid UTF-8, so each is replaced on its own by U+FFFD, whose
    // encoding is EF BF BD. The expected name therefore has that sequence twice between ic and n.
    auto r = AssetCatalogBuilder::image(std::string("ic\xFF\xC0n"), 8, 8, 1, true);
    // Two other kinds of error: E2 82 begins a three-byte character that never ends, and F4 90 80
    // 80 would encode a value above U+10FFFF, the highest code point.
    r.renditionName = std::string("bad\xE2\x82name\xF4\x90\x80\x80.png");
    const auto catalog = parseOrFail(AssetCatalogBuilder().add(r).build().bytes);
    const auto read = only(catalog);
    EXPECT_EQ(read.name, "ic\xEF\xBF\xBD\xEF\xBF\xBDn");
    // By default dump() throws on a string that isn't valid UTF-8. This covers the rendition name
    // too, whose exact replacement isn't checked here.
    EXPECT_NO_THROW((void)quorvane::assetInfoJSON(catalog).dump());
    EXPECT_EQ(nlohmann::json::parse(quorvane::assetInfoJSON(catalog).dump())[1].at("Name"), read.name);
}
