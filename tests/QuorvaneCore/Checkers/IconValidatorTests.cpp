/*
 * Drives IconValidator over throwaway app bundles and compares the ordered issue ids, entries and
 * flags it returns with fixed expectations. Icon data reaches the validator by three routes: loose
 * PNG files in the bundle, an Assets.car decoded by the built-in reader, and JSON printed by an
 * external tool, which a shell script imitates here. Most tests start from options with both
 * catalog routes shut off, then open just the one under test. The later tests go below validate
 * and call the tool runner, the JSON parser and the Info.plist check directly.
 */
#include "QuorvaneCore/Checkers/IconValidator.hpp"

#include "tests/support/AssetCatalogBuilder.hpp"
#include "tests/support/BundleFixture.hpp"
#include "tests/support/ImageFixtures.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <utility>

using quorvane::IconAssetEntry;
using quorvane::IconCheckResult;
using quorvane::IconIssueSeverity;
using quorvane::IconValidator;
using quorvane::testing::BundleFixture;
using P = quorvane::PropertyList;
namespace stdfs = std::filesystem;

namespace {

// Keeps the order in which the validator reported the issues, so comparing the result with a list
// checks order as well as content.
std::vector<std::string> issueIDs(const IconCheckResult& result)
{
    std::vector<std::string> out;
    for (const auto& issue : result.issues) out.push_back(issue.id);
    return out;
}

// Writes a square image that is opaque unless alpha is set; the pixel size and the file name are
// what the loose-icon tests vary.
void addPNG(const BundleFixture& fixture, const std::string& name, std::uint32_t size, bool alpha = false)
{
    fixture.write(name, quorvane::testing::pngFile(quorvane::testing::patternImage(size, size, alpha)));
}

// Options whose tool does not exist and whose reader fallback is off: the
// catalog cannot be inspected.
IconValidator::Options noTool()
{
    // Both settings matter: a missing tool alone would still let the built-in reader open the
    // catalog if that fallback were on.
    IconValidator::Options options;
    options.assetToolPath = "/nonexistent/assetutil";
    options.useCatalogReaderWithoutTool = false;
    return options;
}

// A fake asset tool: a shell script in a private folder. Its time limit is
// generous unless a test is about the limit, so a busy machine does not fail
// the other cases.
struct FakeTool {
    // Must stay declared before path, whose initialiser calls folder.path(); members are
    // initialised in declaration order.
    quorvane::fs::TemporaryDirectory folder = *quorvane::fs::TemporaryDirectory::create("quorvane-tool-");
    stdfs::path path = folder.path() / "assetutil";

    explicit FakeTool(const std::string& body)
    {
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement. That has to happen before the script is run, because Linux refuses to execute
        // a file that is still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        // A newly written file has no execute bit; without this the tool could not be started.
        stdfs::permissions(path, stdfs::perms::owner_all);
    }
    // Changes only the tool path and the time limit; everything else keeps the validator's
    // defaults. The result holds the script's path, not its folder, so the FakeTool has to stay in
    // scope while the options are in use.
    IconValidator::Options options(int timeoutMs = 30000) const
    {
        IconValidator::Options o;
        o.assetToolPath = path;
        o.toolTimeout = std::chrono::milliseconds(timeoutMs);
        return o;
    }
};

// PixelWidth is text and PixelHeight a number on purpose: both forms must come out as 120.
const std::string iconJSON =
    R"([{"Name":"AppIcon","AssetType":"Icon Image","PixelWidth":"120","PixelHeight":120,"Scale":2,"Idiom":"phone","Opaque":true}])";

}  // namespace

TEST(IconValidator, EmptyBundleGivesMarketingSizesAndCatalogMissing)
{
    BundleFixture fixture;
    auto result = IconValidator::validate(fixture.app(), false, noTool());
    // The order is part of the expectation: the marketing finding, then the sizes, then the
    // catalog finding last. Size ids are the size's label with spaces turned into underscores, so
    // "1024×1024 marketing" becomes "1024×1024_marketing".
    EXPECT_EQ(issueIDs(result), (std::vector<std::string>{"marketing.missing", "size.missing.1024×1024_marketing",
                                                          "size.missing.120×120_(iPhone_@2x)",
                                                          "size.missing.180×180_(iPhone_@3x)", "catalog.missing"}));
    EXPECT_FALSE(result.issues.back().docURL.has_value());
    EXPECT_EQ(result.issues[1].message, "Required icon size missing: 1024×1024 marketing.");
    EXPECT_FALSE(result.assetCatalogPresent || result.marketingIconPresent || result.tintableVariantPresent);
    result = IconValidator::validate(fixture.app(), true, noTool());
    // Passing true adds the iPad sizes: the three above plus 152×152 and 167×167 make five.
    EXPECT_EQ(result.missingRequiredSizes.size(), 5u);
}

TEST(IconValidator, LooseIconFiles)
{
    BundleFixture fixture;
    addPNG(fixture, "AppIcon-1024.png", 1024);
    addPNG(fixture, "AppIcon-iphone@2x.png", 120);
    addPNG(fixture, "AppIcon-iphone@3x.png", 180);
    // Logo.png and my-icon.png are decoys, since neither name starts with "Icon" or "AppIcon". If
    // Logo.png counted, its alpha could taint the marketing icon; if my-icon.png counted, the
    // 152×152 iPad size would no longer be missing below.
    addPNG(fixture, "Logo.png", 1024, true);
    addPNG(fixture, "my-icon.png", 152);
    auto result = IconValidator::validate(fixture.app(), false, noTool());
    // No catalog.missing here, although the bundle has no Assets.car: the loose icons cover the
    // marketing slot and both iPhone sizes.
    EXPECT_EQ(issueIDs(result), std::vector<std::string>{"tintable.missing"});
    ASSERT_EQ(result.entries.size(), 3u);
    // A name without an @ suffix means scale 1, and without a device word the idiom stays unset.
    EXPECT_EQ(result.entries[0].scale, 1);
    EXPECT_FALSE(result.entries[0].idiom.has_value());
    EXPECT_EQ(result.entries[1].scale, 2);
    EXPECT_EQ(result.entries[1].idiom, "iphone");
    EXPECT_EQ(result.entries[2].scale, 3);

    result = IconValidator::validate(fixture.app(), true, noTool());
    EXPECT_EQ(issueIDs(result), (std::vector<std::string>{"size.missing.152×152_(iPad_@2x)",
                                                          "size.missing.167×167_(iPad_Pro_@2x)", "tintable.missing"}));

    // Adds four files that count and one that does not: 3 + 4 = 7 entries. The upper-case .PNG
    // extension is accepted, "iconography" passes because only the start of the name is compared,
    // and icon-broken.png is dropped because its bytes are not a PNG.
    addPNG(fixture, "AppIconTinted.png", 40);
    addPNG(fixture, "Icon@3x.PNG", 60);
    addPNG(fixture, "icon@4x.png", 60);
    addPNG(fixture, "iconography.png", 61);
    fixture.write("icon-broken.png", "not a png");
    result = IconValidator::validate(fixture.app(), false, noTool());
    EXPECT_TRUE(result.tintableVariantPresent);
    EXPECT_TRUE(issueIDs(result).empty());
    ASSERT_EQ(result.entries.size(), 7u);
    // Listing order: AppIcon…, AppIconTinted, Icon@3x.PNG, icon@4x, iconography.
    EXPECT_EQ(result.entries[3].appearance, "tint");
    // The positions rely on byte order, in which upper case sorts before lower case. @3x is
    // understood, while @4x leaves the scale unset instead of falling back to 1.
    EXPECT_EQ(result.entries[4].scale, 3);
    EXPECT_FALSE(result.entries[5].scale.has_value());
}

TEST(IconValidator, MarketingIconWithAlpha)
{
    BundleFixture fixture;
    addPNG(fixture, "AppIcon.png", 1024, true);
    const auto result = IconValidator::validate(fixture.app(), false, noTool());
    EXPECT_TRUE(result.marketingIconHasAlpha);
    ASSERT_FALSE(result.issues.empty());
    // Only the first finding is checked, as this bundle also lacks the iPhone sizes. The icon
    // counts as present but flawed, so marketing.alpha takes the place of marketing.missing.
    EXPECT_EQ(result.issues[0].id, "marketing.alpha");
    EXPECT_EQ(result.issues[0].severity, IconIssueSeverity::error);
}

TEST(IconValidator, UninspectableCatalog)
{
    BundleFixture fixture;
    fixture.write("Assets.car", "garbage");
    addPNG(fixture, "AppIcon.png", 1024, true);
    auto result = IconValidator::validate(fixture.app(), false, noTool());
    // A catalog that exists but cannot be read silences the other findings, because the icons may
    // be inside it. The loose 1024 icon with alpha still sets the two marketing flags below, yet
    // raises no marketing.alpha issue.
    ASSERT_EQ(issueIDs(result), std::vector<std::string>{"catalog.notInspectable"});
    EXPECT_EQ(result.issues[0].severity, IconIssueSeverity::warning);
    EXPECT_TRUE(result.marketingIconPresent);
    EXPECT_TRUE(result.marketingIconHasAlpha);
    EXPECT_TRUE(result.missingRequiredSizes.empty());

    // Declaring an icon name in Info.plist leaves the same single finding but lowers it from
    // warning to info.
    fixture.writePlist("Info.plist", P::dictionary({{"CFBundleIconName", P::string("AppIcon")}}));
    result = IconValidator::validate(fixture.app(), false, noTool());
    ASSERT_EQ(issueIDs(result), std::vector<std::string>{"catalog.notInspectable"});
    EXPECT_EQ(result.issues[0].severity, IconIssueSeverity::info);
    EXPECT_TRUE(result.issues[0].message.starts_with("Icons ship in the compiled Assets.car and Info.plist declares"));

    // Our own reader cannot read it either.
    IconValidator::Options readerFallback = noTool();
    // The reader is now allowed to try, but the file is plain text, so the outcome must equal that
    // of having no reader at all.
    readerFallback.useCatalogReaderWithoutTool = true;
    EXPECT_EQ(issueIDs(IconValidator::validate(fixture.app(), false, readerFallback)),
              std::vector<std::string>{"catalog.notInspectable"});
}

TEST(IconValidator, CatalogReaderStandsInForTheTool)
{
    using quorvane::testing::AssetCatalogBuilder;
    BundleFixture fixture;
    IconValidator::Options options = noTool();
    options.useCatalogReaderWithoutTool = true;

    // A clean catalog without icons: inspected, so the missing-icon findings.
    quorvane::testing::writeBytes((fixture.app() / "Assets.car").string(),
                                  AssetCatalogBuilder().add(AssetCatalogBuilder::image("Logo", 64, 64, 1, true)).build().bytes);
    auto result = IconValidator::validate(fixture.app(), false, options);
    EXPECT_TRUE(result.assetCatalogPresent);
    // The same ids as for an empty bundle, minus catalog.missing. There is no tintable.missing
    // either: in these tests it does not appear next to marketing.missing.
    EXPECT_EQ(issueIDs(result), (std::vector<std::string>{"marketing.missing", "size.missing.1024×1024_marketing",
                                                          "size.missing.120×120_(iPhone_@2x)",
                                                          "size.missing.180×180_(iPhone_@3x)"}));

    // Replaces the catalog in the same bundle with one that holds the marketing icon and both
    // iPhone sizes, which leaves only the tintable finding.
    quorvane::testing::writeBytes((fixture.app() / "Assets.car").string(),
                                  AssetCatalogBuilder()
                                      .add(AssetCatalogBuilder::iconImage(1024, 1, 0, true))
                                      .add(AssetCatalogBuilder::iconImage(120, 2, 1, true))
                                      .add(AssetCatalogBuilder::iconImage(180, 3, 1, true))
                                      .build()
                                      .bytes);
    result = IconValidator::validate(fixture.app(), false, options);
    EXPECT_EQ(issueIDs(result), std::vector<std::string>{"tintable.missing"});
    EXPECT_EQ(result.entries.size(), 3u);
}

// A thinned catalog holds one device class's icons: what it lacks is not
// reported as missing, but a 1024×1024 icon with alpha it does hold is.
TEST(IconValidator, ThinnedCatalogs)
{
    using quorvane::testing::AssetCatalogBuilder;
    const std::string thinning = "carutil 918.300000, thinned <mode app> <idiom 1> <subtype 2556> <scale 3>";
    // The 1024×1024 icon is absent in the cases that use this list, yet no marketing.missing or
    // size.missing appears; the notice stands in for them.
    const std::vector<std::string> phoneOnly = {"catalog.notInspectable", "tintable.missing"};
    // One catalog and what validate must say about it. noticeSeverity is set exactly when issues
    // contains catalog.notInspectable, and issues must not be empty because the loop reads its
    // front.
    struct Case {
        const char* what;
        std::string thinning;
        std::vector<std::pair<std::uint32_t, bool>> icons;  // pixels, opaque
        bool declaresIcon;
        std::vector<std::string> issues;
        std::optional<IconIssueSeverity> noticeSeverity;  // of catalog.notInspectable
    };
    // The last row has the same icons as the first two but is not thinned, so the absent 1024×1024
    // icon turns into two findings. The fourth row is thinned yet lacks nothing, so it gets no
    // notice.
    const Case cases[] = {
        {"thinned to phone @3x, no marketing icon", thinning, {{87, true}, {120, true}, {180, true}}, false, phoneOnly,
         IconIssueSeverity::warning},
        {"the same with a declared icon", thinning, {{87, true}, {120, true}, {180, true}}, true, phoneOnly,
         IconIssueSeverity::info},
        {"thinned, marketing icon with alpha kept", thinning, {{1024, false}, {180, true}}, true,
         {"marketing.alpha", "catalog.notInspectable", "tintable.missing"}, IconIssueSeverity::info},
        {"thinned but complete: nothing to excuse", thinning, {{1024, true}, {120, true}, {180, true}}, true,
         {"tintable.missing"}, std::nullopt},
        {"not thinned: the sizes are judged", "", {{87, true}, {120, true}, {180, true}}, true,
         {"marketing.missing", "size.missing.1024×1024_marketing"}, std::nullopt},
    };
    IconValidator::Options options = noTool();
    options.useCatalogReaderWithoutTool = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BundleFixture fixture;
        if (c.declaresIcon) fixture.writePlist("Info.plist", P::dictionary({{"CFBundleIconName", P::string("AppIcon")}}));
        AssetCatalogBuilder builder;
        builder.thinning(c.thinning);
        for (const auto& [pixels, opaque] : c.icons) builder.add(AssetCatalogBuilder::iconImage(pixels, 3, 1, opaque));
        quorvane::testing::writeBytes((fixture.app() / "Assets.car").string(), builder.build().bytes);

        const auto result = IconValidator::validate(fixture.app(), false, options);
        EXPECT_EQ(issueIDs(result), c.issues);
        // Icons of sizes that are not required, such as 87, still become entries.
        EXPECT_EQ(result.entries.size(), c.icons.size());
        // Both flags are derived from the first expected id, which works because a marketing
        // finding is always listed first in these cases.
        EXPECT_EQ(result.marketingIconPresent, c.issues.front() != "marketing.missing");
        EXPECT_EQ(result.marketingIconHasAlpha, c.issues.front() == "marketing.alpha");
        if (!c.thinning.empty()) {
            EXPECT_TRUE(result.missingRequiredSizes.empty());
        }
        // A thinned catalog shares its id with an unreadable one, so the message has to tell them
        // apart. Whether the notice appears at all is settled by the list comparison above.
        for (const auto& issue : result.issues) {
            if (issue.id != "catalog.notInspectable") continue;
            ASSERT_TRUE(c.noticeSeverity);
            EXPECT_EQ(issue.severity, *c.noticeSeverity);
            EXPECT_TRUE(issue.message.starts_with("Assets.car is thinned for one device class")) << issue.message;
        }
    }

    // With the asset tool, its header object tells a thinned catalog apart.
    BundleFixture fixture;
    // The text is no real catalog; the verdict can only come from what the script prints, whatever
    // the file holds.
    fixture.write("Assets.car", "described by the tool");
    // Has no Scale or Idiom, yet satisfies the 180×180 iPhone size in the whole-catalog run below,
    // so the pixels alone are enough to match a required size.
    const std::string icon180 = R"({"Name":"AppIcon","AssetType":"Icon Image","PixelWidth":180,"PixelHeight":180})";
    // The header object has no name or pixel size, so it adds no icon and only marks the catalog
    // as thinned. Quoting 'EOF' stops the shell from expanding anything inside the JSON.
    FakeTool thinnedTool("cat <<'EOF'\n[{\"ThinningParameters\":\"" + thinning + "\"}," + icon180 + "]\nEOF");
    EXPECT_EQ(issueIDs(IconValidator::validate(fixture.app(), false, thinnedTool.options())), phoneOnly);
    FakeTool wholeTool("cat <<'EOF'\n[{\"ThinningParameters\":\"\"}," + icon180 + "]\nEOF");
    EXPECT_EQ(issueIDs(IconValidator::validate(fixture.app(), false, wholeTool.options())),
              (std::vector<std::string>{"marketing.missing", "size.missing.1024×1024_marketing",
                                        "size.missing.120×120_(iPhone_@2x)"}));
}

TEST(IconValidator, RealCatalogsEndToEnd)
{
    const auto real = quorvane::testing::realFixtures();
    if (!real) GTEST_SKIP() << "real fixtures absent";
    IconValidator::Options options = noTool();
    options.useCatalogReaderWithoutTool = true;

    struct Case {
        const char* file;
        std::vector<std::string> expectedIssues;
    };
    const Case cases[] = {
        // A full AppIcon set with the opaque marketing icon and every size.
        {"AssetsParser_OriginalAssets.car", {"tintable.missing"}},
        // Simulator builds of a sample app whose icon set has no marketing slot.
        {"appium_UIKitCatalog_sim_2019-10_Assets.car", {"marketing.missing", "size.missing.1024×1024_marketing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const stdfs::path source = *real / "assetscar" / c.file;
        if (!stdfs::exists(source)) GTEST_SKIP() << "fixture absent";
        BundleFixture fixture;
        // The fixture bundle's catalog is a link to the shared file: links
        // out of the bundle are refused by the bundle reader, so the bytes
        // are read from the shared file into the temporary bundle.
        std::ifstream in(source, std::ios::binary);
        // The empty second iterator marks the end of the stream, so the whole file is read, zero
        // bytes included.
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        fixture.write("Assets.car", bytes);
        const auto result = IconValidator::validate(fixture.app(), true, options);
        std::vector<std::string> got = issueIDs(result);
        // Compares only as many findings as are expected, so later ones do not fail the test. With
        // tintable.missing as the single expectation, it must come first, which rules out
        // marketing or size findings ahead of it. The min keeps resize from padding a short list
        // with empty strings.
        got.resize(std::min(got.size(), c.expectedIssues.size()));
        EXPECT_EQ(got, c.expectedIssues);
        EXPECT_FALSE(result.entries.empty());
    }
}

TEST(IconValidator, AssetToolRun)
{
    // This path need not exist: the scripts never open the file they are given.
    const stdfs::path catalog = "/some/App.app/Assets.car";
    // Valid output, status 0: one entry as the tool describes it.
    {
        // The script exits with 3 unless its first argument is --info, so a wrong command line
        // yields no entries and fails the test.
        FakeTool tool("[ \"$1\" = --info ] || exit 3\ncat <<'EOF'\n" + iconJSON + "\nEOF");
        const auto entries = IconValidator::runAssetutil(catalog, tool.options());
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0], (IconAssetEntry{120, 120, 2, "phone", true, std::nullopt}));
    }
    // Non-zero status after valid output.
    {
        // The exit status outranks the output: the same JSON that gave an entry above must now be
        // discarded.
        FakeTool tool("cat <<'EOF'\n" + iconJSON + "\nEOF\nexit 1");
        EXPECT_TRUE(IconValidator::runAssetutil(catalog, tool.options()).empty());
    }
    // Not JSON; stderr chatter is ignored.
    {
        FakeTool tool("echo oops >&2; echo not json");
        EXPECT_TRUE(IconValidator::runAssetutil(catalog, tool.options()).empty());
    }
    // Time-out: valid JSON, then the tool hangs. It is killed and reaped.
    {
        // The shell records its own process id beside the script before it prints. exec then turns
        // that same process into sleep, so the recorded id belongs to the process the time limit
        // has to end.
        FakeTool tool("echo $$ > \"$(dirname \"$0\")/pid\"\ncat <<'EOF'\n" + iconJSON + "\nEOF\nexec sleep 30");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(IconValidator::runAssetutil(catalog, tool.options(300)).empty());
        // Five seconds lies far above the 300 ms limit and far below the 30 s sleep, so waiting
        // for the script to finish by itself would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        int pid = 0;
        std::ifstream(tool.folder.path() / "pid") >> pid;
        // A missing or empty pid file would leave 0, and kill with 0 addresses the test's own
        // process group and would succeed.
        ASSERT_GT(pid, 0);
        errno = 0;
        // Signal 0 sends nothing and only asks whether the process exists. A zombie still exists,
        // so ESRCH shows that the child was reaped as well as killed.
        EXPECT_EQ(::kill(pid, 0), -1);
        EXPECT_EQ(errno, ESRCH);  // gone, and not left as a zombie of ours
    }
}

TEST(IconValidator, ParsingTheToolOutput)
{
    const auto parse = [](std::string_view text) { return IconValidator::parseAssetutilOutput(text); };
    EXPECT_TRUE(parse("").empty());
    // The top level must be an array, so a lone object gives nothing even though it describes a
    // valid icon.
    EXPECT_TRUE(parse(R"({"Name":"AppIcon","PixelWidth":120,"PixelHeight":120})").empty());
    // One element that is not an object voids the whole array, including the valid icon after it.
    EXPECT_TRUE(parse(R"(["x", {"Name":"AppIcon","PixelWidth":120,"PixelHeight":120}])").empty());

    // Five of the eight objects survive. The 512 Background is dropped while the 1024 one stays,
    // so an unrelated name is accepted at marketing size. The zero width and the text "1024.0" are
    // dropped too, although the number 1024.0 in the next object is accepted.
    const auto entries = parse(R"([
        {"Name":"Background","AssetType":"Image","PixelWidth":1024,"PixelHeight":1024},
        {"Name":"Background","AssetType":"Image","PixelWidth":512,"PixelHeight":512},
        {"RenditionName":"ios-marketing","PixelWidth":300,"PixelHeight":300,"Alpha":"YES"},
        {"RenditionName":"ios-marketing","PixelWidth":0,"PixelHeight":300},
        {"Name":"AppIcon","PixelWidth":"1024.0","PixelHeight":1024},
        {"Name":"Big","PixelWidth":1024.0,"PixelHeight":1024,"Opaque":"no","Template Mode":"Template"},
        {"Name":"AppIcon","PixelWidth":60,"PixelHeight":60,"Opaque":0,
         "Appearances":[{"value":"dark"},{"Value":2},{"other":1}]},
        {"Name":"AppIcon","PixelWidth":60,"PixelHeight":60,"Appearances":"dark"}
    ])");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].pixelWidth, 1024);
    // With neither Opaque nor Alpha given, an icon counts as opaque. Alpha "YES", Opaque "no" and
    // Opaque 0 each make it non-opaque, as the next entries show.
    EXPECT_TRUE(entries[0].opaque);
    EXPECT_EQ(entries[1].pixelWidth, 300);
    EXPECT_FALSE(entries[1].opaque);
    EXPECT_FALSE(entries[2].opaque);
    // Comes from "Template Mode", as this object has no Appearances list.
    EXPECT_EQ(entries[2].appearance, "tintable");
    EXPECT_FALSE(entries[3].opaque);
    // Both spellings, "value" and "Value", are read, the number 2 becomes text, and the object
    // with neither key is skipped; the rest is joined with a comma.
    EXPECT_EQ(entries[3].appearance, "dark, 2");
    // Appearances given as plain text instead of a list is ignored, not taken as the appearance.
    EXPECT_FALSE(entries[4].appearance.has_value());
}

TEST(IconValidator, InfoPlistIconDeclarations)
{
    struct Case {
        P info;
        bool declares;
    };
    // A name is not trimmed, so a single space counts as a declaration. Under CFBundleIcons a list
    // of icon files is enough, but under CFBundleIcons~ipad the same list is not, while an icon
    // name there is, even beside an empty iPhone entry. The single-file key CFBundleIconFile does
    // not count.
    const Case cases[] = {
        {P::dictionary({{"CFBundleIconName", P::string("AppIcon")}}), true},
        {P::dictionary({{"CFBundleIconName", P::string("")}}), false},
        {P::dictionary({{"CFBundleIconName", P::string(" ")}}), true},
        {P::dictionary({{"CFBundleIcons", P::dictionary({{"CFBundlePrimaryIcon",
                                                           P::dictionary({{"CFBundleIconFiles", P::stringArray({"Icon"})}})}})}}),
         true},
        {P::dictionary({{"CFBundleIcons~ipad", P::dictionary({{"CFBundlePrimaryIcon",
                                                                P::dictionary({{"CFBundleIconFiles", P::stringArray({"Icon"})}})}})}}),
         false},
        {P::dictionary({{"CFBundleIcons", P::dictionary({{"CFBundlePrimaryIcon", P::dictionary()}})},
                        {"CFBundleIcons~ipad", P::dictionary({{"CFBundlePrimaryIcon",
                                                                P::dictionary({{"CFBundleIconName", P::string("I")}})}})}}),
         true},
        {P::dictionary({{"CFBundleIconFile", P::string("Icon.png")}}), false},
    };
    for (const auto& c : cases) {
        // A new bundle for each case, so no Info.plist carries over; a failure prints the plist as
        // XML, since the cases have no names.
        BundleFixture fixture;
        fixture.writePlist("Info.plist", c.info);
        EXPECT_EQ(IconValidator::infoPlistDeclaresIcon(fixture.app()), c.declares) << c.info.toXML();
    }
}
