/*
 * Tests how the icon of an app bundle is found and handed out as the base64 text of a PNG. Most of
 * it is a table: each case fills a fresh bundle, extractIcon picks a file, and iconWidth decodes
 * the text again to learn the width of the picture. Since competing files have different widths,
 * that number tells which one was chosen, and 0 means that there was no icon. The other tests
 * cover files outside the bundle, paths that are no folder, and the conversion by itself.
 */
#include "QuorvaneCore/Criteria/AppIconExtractor.hpp"

#include "QuorvaneCore/Infrastructure/ImageCodec.hpp"
#include "QuorvaneCore/Infrastructure/Base64.hpp"

#include "tests/support/BundleFixture.hpp"
#include "tests/support/ImageFixtures.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace quorvane {
namespace {

using PL = PropertyList;
using testing::BundleFixture;
using testing::cgbiFile;
using testing::jpegFile;
using testing::patternImage;
using testing::pngFile;

// Width of the picture the icon text holds; 0 when none.
std::uint32_t iconWidth(const std::optional<std::string>& icon)
{
    if (!icon) {
        return 0;
    }
    // The text must be one unbroken line of padded base64, whose length is a multiple of four.
    EXPECT_EQ(icon->find('\n'), std::string::npos);
    EXPECT_EQ(icon->size() % 4, 0u);
    const auto bytes = base64Decode(*icon);
    // An ASSERT cannot be used in a function that returns a value, so the test goes on and the
    // next line falls back to an empty string.
    EXPECT_TRUE(bytes);
    const std::string png = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    // The output has to be PNG whatever the source was, including the JPEG and CgBI cases.
    EXPECT_EQ(ImageCodec::sniff(png), ImageCodec::Format::png);
    const auto image = ImageCodec::decode(png);
    return image ? image->width : 0;
}

// Each picture gets its own width so that the test can tell which file won.
std::string png(std::uint32_t width)
{
    return pngFile(patternImage(width, 2));
}

TEST(AppIconExtractor, PicksTheFirstDecodableCandidateInSearchOrder)
{
    struct Case {
        const char* name;
        // The fixture arrives as const, so the generic lambdas below can call only its const
        // methods.
        std::function<void(const BundleFixture&)> build;
        std::uint32_t expectedWidth;  // 0: no icon
    };
    const std::vector<Case> cases = {
        {"only an asset catalog", [](auto& b) { b.write("Assets.car", "CTAR...."); }, 0},
        {"fixed names in order",
         [](auto& b) {
             // AppIcon.png is written last and still wins, so the order of writing plays no part.
             // On a volume that ignores case the first two names are one file, and the expected
             // width of 1 holds there as well.
             b.write("icon.png", png(3));
             b.write("Icon.png", png(2));
             b.write("AppIcon.png", png(1));
         },
         1},
        {"AppIcon.png that is not an image",
         [](auto& b) {
             // A matching name is not enough: bytes that do not decode are passed over and the
             // search goes on to Icon.png.
             b.write("AppIcon.png", "garbage");
             b.write("Icon.png", png(2));
         },
         2},
        {"JPEG bytes under a PNG name", [](auto& b) { b.write("icon.png", jpegFile(patternImage(6, 4))); }, 6},
        {"CgBI icon", [](auto& b) { b.write("AppIcon60x60@2x.png", cgbiFile(patternImage(5, 5, true))); }, 5},
        {"listing ignores case", [](auto& b) { b.write("MyICON.PNG", png(4)); }, 4},
        {"listing picks by name",
         [](auto& b) {
             // Written in reverse, so that a result of 7 shows sorting by name and not the order
             // of creation.
             b.write("b-icon.png", png(8));
             b.write("a-icon.png", png(7));
         },
         7},
        {"listing needs a png extension", [](auto& b) { b.write("icon.jpg", png(4)); }, 0},
        {"CFBundleIconFiles names are taken as they stand",
         [](auto& b) {
             // No extension is added to "Logo", so Logo.png is not found through the list. Its
             // name has no "icon" in it either, so the folder listing does not bring it up.
             b.write("Logo.png", png(3));
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleIconFiles", PL::stringArray({"Logo"})}}));
         },
         0},
        {"CFBundleIconFiles finds names without icon",
         [](auto& b) {
             // The first name in the list has no file; the search moves on to the second instead
             // of giving up.
             b.write("Logo.png", png(3));
             b.writePlist("Info.plist",
                          PL::dictionary({{"CFBundleIconFiles", PL::stringArray({"Missing.png", "Logo.png"})}}));
         },
         3},
        {"primary icon files with scale suffixes",
         [](auto& b) {
             // The list says "Brand" and the file is "Brand@3x" without an extension, so the scale
             // suffix is tried on the bare name.
             b.write("Brand@3x", png(9));
             b.writePlist("Info.plist",
                          PL::dictionary({{"CFBundleIcons",
                                           PL::dictionary({{"CFBundlePrimaryIcon",
                                                            PL::dictionary({{"CFBundleIconFiles",
                                                                             PL::stringArray({"Brand"})}})}})}}));
         },
         9},
        {"primary icon that is a text",
         [](auto& b) {
             // The file exists under exactly this name, but a text in place of the dictionary is
             // not read as an icon name.
             b.write("Brand", png(9));
             b.writePlist("Info.plist",
                          PL::dictionary({{"CFBundleIcons", PL::dictionary({{"CFBundlePrimaryIcon",
                                                                             PL::string("Brand")}})}}));
         },
         0},
        {"icon files list with a non-text element",
         [](auto& b) {
             // One number makes the whole list unusable, even though its first element names a
             // good picture.
             b.write("Logo.png", png(3));
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleIconFiles",
                                                         PL::array({PL::string("Logo.png"), PL::integer(1)})}}));
         },
         0},
        {"binary Info.plist",
         [](auto& b) {
             b.write("Logo.png", png(3));
             // The last argument writes the property list in binary form; the outcome must match
             // the XML case with the same name.
             b.writePlist("Info.plist", PL::dictionary({{"CFBundleIconFiles", PL::stringArray({"Logo.png"})}}), true);
         },
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bundle for each case, so that files of an earlier one cannot be picked.
        BundleFixture bundle;
        c.build(bundle);
        EXPECT_EQ(iconWidth(AppIconExtractor::extractIcon(bundle.app())), c.expectedWidth);
    }
}

TEST(AppIconExtractor, NeverLeavesTheBundle)
{
    BundleFixture bundle;
    bundle.makeFolder("../outside");
    // A picture that decodes, so its place outside the bundle is the only reason to refuse it.
    std::ofstream(bundle.root() / "outside" / "secret.png", std::ios::binary) << png(5);
    // The outside file is offered in three ways: by a link with a fixed name, by a link that the
    // listing would match, and by a relative path in Info.plist.
    std::filesystem::create_symlink(bundle.root() / "outside" / "secret.png", bundle.app() / "AppIcon.png");
    std::filesystem::create_symlink(bundle.root() / "outside" / "secret.png", bundle.app() / "link-icon.png");
    bundle.writePlist("Info.plist",
                      PL::dictionary({{"CFBundleIconFiles", PL::stringArray({"../outside/secret.png"})}}));
    EXPECT_FALSE(AppIconExtractor::extractIcon(bundle.app()));
}

TEST(AppIconExtractor, NothingForAPathThatIsNotAFolder)
{
    BundleFixture bundle;
    const auto file = bundle.write("Icon.png", png(3));
    // The file is itself a good icon, but the argument has to be the bundle folder.
    EXPECT_FALSE(AppIconExtractor::extractIcon(file));
    EXPECT_FALSE(AppIconExtractor::extractIcon(bundle.app() / "missing"));
}

TEST(AppIconExtractor, PngBase64ConvertsOnlyImages)
{
    EXPECT_EQ(iconWidth(AppIconExtractor::pngBase64(jpegFile(patternImage(4, 4)))), 4u);
    EXPECT_FALSE(AppIconExtractor::pngBase64("plain text"));
}

}  // namespace
}  // namespace quorvane
