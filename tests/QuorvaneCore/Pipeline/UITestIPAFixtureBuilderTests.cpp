/*
 * Builds sample app archives in two profiles, one without planted problems and one with them,
 * unpacks them again and compares the files on disk with what each profile promises. The fixture's
 * unpack step sends an archive through the scanner's own extraction, so the checks run on the app
 * folder that a scan would get. Small helpers read permission bits and sorted folder listings. The
 * last test turns from content to the file system: separate output folders, relative output paths,
 * and what is left behind when zip fails.
 */
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"

#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Infrastructure/ImageCodec.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/PrivateTmpdir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace quorvane {
namespace {

namespace B = UITestIPAFixtureBuilder;
namespace sfs = std::filesystem;

// Uses lstat, so a symbolic link is reported as itself and not as its target. The mask 07777 also
// keeps the setuid, setgid and sticky bits, so comparing with 0755 fails if one of them is set. A
// failed lstat gives 0, which can't match 0755 either.
mode_t permissionBits(const sfs::path& file)
{
    struct stat info {};
    return lstat(file.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// directory_iterator promises no order, so the names are sorted before they are compared with a
// fixed list. The order is by byte: upper-case ASCII comes before lower-case. A missing folder
// makes the iterator throw.
std::vector<std::string> names(const sfs::path& folder)
{
    std::vector<std::string> result;
    for (const auto& entry : sfs::directory_iterator(folder)) {
        result.push_back(entry.path().filename().string());
    }
    std::sort(result.begin(), result.end());
    return result;
}

// The leading :: matters: inside quorvane, plain testing means quorvane::testing, where
// PrivateTmpdir lives, and not googletest's namespace.
class SampleArchiveTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so the tests don't see each other's
    // folders.
    testing::PrivateTmpdir tmp;

    // Unpacks the archive and returns the app folder.
    sfs::path unpack(const sfs::path& archive)
    {
        auto folder = IPAScanner::extractArchive(archive);
        EXPECT_TRUE(folder.has_value());
        // The app folder has the same name for both profiles, although the archives are named
        // differently.
        return *folder / "Payload/ScreenshotTestApp.app";
    }
};

TEST_F(SampleArchiveTest, GoodProfileIsACleanBuild)
{
    const auto archive = B::buildSampleArchive(false);
    EXPECT_EQ(archive.filename(), "MossLedger.ipa");
    EXPECT_TRUE(archive.parent_path().filename().string().starts_with("UITestIPA-out-"));
    const auto app = unpack(archive);

    const auto info = PropertyList::readDictionaryFile(app / "Info.plist");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->size(), 10u);  // seven fixed entries and three extras
    EXPECT_EQ(info->stringFor("CFBundleIdentifier"), "com.quorvane.uitest.ScreenshotTestApp");
    EXPECT_EQ(info->stringFor("CFBundleSpokenName"), "Moss Ledger");
    EXPECT_EQ(info->booleanFor("ITSAppUsesNonExemptEncryption"), false);
    // Must stop the test when the key is missing, because the next line dereferences the pointer.
    // The entry is there but holds an empty dictionary.
    ASSERT_NE(info->get("UILaunchScreen"), nullptr);
    EXPECT_EQ(info->get("UILaunchScreen")->size(), 0u);

    EXPECT_EQ(sfs::file_size(app / "ScreenshotTestApp"), 0u);
    EXPECT_EQ(permissionBits(app / "ScreenshotTestApp"), 0755u);
    EXPECT_TRUE(sfs::is_regular_file(app / "PrivacyInfo.xcprivacy"));
    // Sizes are pixels, that is points times scale: 60 x 2 = 120 and 60 x 3 = 180 for iphone, 76 x
    // 2 = 152 for ipad, 83.5 x 2 = 167 for ipad-pro.
    for (const auto& [name, size] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"AppIcon-1024.png", 1024}, {"AppIcon-iphone@2x.png", 120}, {"AppIcon-iphone@3x.png", 180},
             {"AppIcon-ipad@2x.png", 152}, {"AppIcon-ipad-pro@2x.png", 167}}) {
        const auto image = ImageCodec::decode(*fs::readFile(app / name, 1 << 24));
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(image->width, size);
        // Four bytes per pixel with alpha last, so index 3 is the alpha of the first pixel.
        EXPECT_EQ(image->pixels[3], 255) << name << " is opaque";
    }
    EXPECT_EQ(names(app / "Frameworks"), (std::vector<std::string>{"AcmeCoreLib.framework", "DataSyncKit.framework",
                                                                   "ProtoLiteHelpers.framework", "SafeKit.framework"}));
    const auto safeKit = app / "Frameworks/SafeKit.framework";
    EXPECT_EQ(names(safeKit), (std::vector<std::string>{"Info.plist", "PrivacyInfo.xcprivacy", "SafeKit"}));
    EXPECT_EQ(permissionBits(safeKit / "SafeKit"), 0755u);
    EXPECT_EQ(PropertyList::readDictionaryFile(safeKit / "Info.plist")->stringFor("CFBundleShortVersionString"), "2.4.1");
    const auto manifest = PropertyList::readDictionaryFile(safeKit / "PrivacyInfo.xcprivacy");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->size(), 4u);
    EXPECT_EQ(manifest->booleanFor("NSPrivacyTracking"), false);
}

TEST_F(SampleArchiveTest, BadProfileCarriesItsReviewProblems)
{
    const auto archive = B::buildSampleArchive(true);
    EXPECT_EQ(archive.filename(), "SnapBargain.ipa");
    const auto app = unpack(archive);

    EXPECT_FALSE(sfs::exists(app / "PrivacyInfo.xcprivacy"));
    // The length must be given: built from the literal alone, the string would end at the first
    // NUL, after 7 characters. With the NULs it is 8 + 16 + 10 = 34 bytes.
    EXPECT_EQ(*fs::readFile(app / "ScreenshotTestApp", 100), std::string("CCCrypt\0kCCAlgorithmAES\0CC_SHA256\0", 34));
    const auto info = PropertyList::readDictionaryFile(app / "Info.plist");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->stringArrayFor("UIBackgroundModes"), (std::vector<std::string>{"audio", "voip", "location"}));
    EXPECT_EQ(info->get("NSAppTransportSecurity")->booleanFor("NSAllowsArbitraryLoads"), true);
    EXPECT_EQ(info->stringFor("UIUserInterfaceStyle"), "Light");

    const auto icon = ImageCodec::decode(*fs::readFile(app / "AppIcon-1024.png", 1 << 24));
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->pixels[3], 0) << "the background is left transparent";
    // Row 512, column 512 of a 1024-pixel-wide image: (524288 + 512) x 4 = 2099200 is the pixel's
    // first byte, and its alpha is three further on.
    const auto centre = (512u * 1024u + 512u) * 4u;
    EXPECT_EQ(icon->pixels[centre + 3], 255);

    const auto frameworks = names(app / "Frameworks");
    ASSERT_EQ(frameworks.size(), 9u);
    for (const auto& folder : frameworks) {
        const auto name = folder.substr(0, folder.size() - std::string(".framework").size());
        // Two entries and no more, so these frameworks ship no privacy manifest. The pair is
        // sorted because a name may fall on either side of Info.plist, as names() would list it.
        std::vector<std::string> expected{"Info.plist", name};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names(app / "Frameworks" / folder), expected);
        EXPECT_FALSE(PropertyList::readDictionaryFile(app / "Frameworks" / folder / "Info.plist")
                         ->stringFor("CFBundleVersion")
                         .has_value());
    }
}

TEST_F(SampleArchiveTest, StagingIsRemovedAndOutputsStaySeparate)
{
    B::Profile bare = B::goodProfile();
    bare.frameworks.clear();
    const auto first = B::writeSampleArchive(bare);
    const auto second = B::writeSampleArchive(bare);
    EXPECT_NE(first.parent_path(), second.parent_path());
    EXPECT_TRUE(sfs::exists(first));
    const auto app = unpack(first);
    // An empty framework list leaves the folder out altogether; it isn't created empty.
    EXPECT_FALSE(sfs::exists(app / "Frameworks"));

    // An output folder given relative to the working directory receives the
    // archive there, although zip itself runs in the staging folder.
    const auto relativeOut = sfs::relative(tmp.path() / "relative-out", sfs::current_path());
    ASSERT_TRUE(relativeOut.is_relative());
    const auto written = B::writeSampleArchive(bare, relativeOut);
    EXPECT_TRUE(sfs::is_regular_file(tmp.path() / "relative-out" / "MossLedger.ipa"));
    // Compares the files themselves and not the path text, so it holds whether the returned path
    // is relative or absolute.
    EXPECT_TRUE(sfs::equivalent(written, tmp.path() / "relative-out" / "MossLedger.ipa"));

    // A failing zip: code -1, the staging folder is gone, the output folder stays.
    const auto out = tmp.path() / "out";
    // A plain try block instead of EXPECT_THROW, so that the code and the message can both be read
    // from the error.
    try {
        B::writeSampleArchive(bare, out, "/bin/false");
        ADD_FAILURE() << "no error";
    } catch (const B::Error& error) {
        EXPECT_EQ(error.code(), -1);
        EXPECT_STREQ(error.what(), "zip failed");
    }
    EXPECT_TRUE(sfs::is_directory(out));
    // Staging folders share the UITestIPA- prefix with output folders, so the longer
    // UITestIPA-out- has to be excluded: outputs of the earlier calls may remain. The loop runs
    // last and so covers the successful builds as well as the failed one.
    for (const auto& entry : tmp.entries()) {
        EXPECT_FALSE(entry.starts_with("UITestIPA-") && !entry.starts_with("UITestIPA-out-")) << entry;
    }
}

}  // namespace
}  // namespace quorvane
