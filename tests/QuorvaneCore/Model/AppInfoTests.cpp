/*
 * Checks the record kept of a scanned app from two sides: its JSON and size texts, and how the
 * extractor fills it from disk. The first two tests build records in memory, while the extractor
 * tests lay out real folders and files in a temporary directory. The extractor takes two paths:
 * the bundle texts come from the property list in the app folder, and size, date and name come
 * from the scanned item. Either path may be missing, and the fields it would supply then stay
 * empty or zero, except the name, which is taken from the path itself.
 */
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Criteria/AppInfoExtractor.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

using namespace quorvane;

TEST(AppInfo, JSONFormOmitsAbsentFieldsAndRequiresSizeAndName)
{
    AppInfo bare;
    bare.fileSize = 0;
    bare.fileName = "Example.ipa";
    // The whole text is compared, so this also fixes the key order and shows that an absent field
    // is left out, not written as null.
    EXPECT_EQ(json::encodeText(bare), R"({"fileSize":0,"fileName":"Example.ipa"})");

    // The values are given by position, so a change in the field order must be followed here. The
    // size does not fit in 32 bits, and the quarter second has an exact binary form, so the round
    // trip can be compared for equality.
    const AppInfo full{"com.example", "Example", "42", "1.4", "15.0", 5'000'000'000LL, Date{700000000.25}, "Ex.ipa"};
    const auto text = json::encodeText(full);
    EXPECT_NE(text.find(R"("fileModificationDate":700000000.25)"), std::string::npos);
    EXPECT_EQ(json::decodeText<AppInfo>(text), full);

    // Reading is more lenient than writing: an explicit null counts as absent.
    EXPECT_EQ(json::decodeText<AppInfo>(R"({"bundleName":null,"fileSize":1,"fileName":"a"})")->bundleName, std::nullopt);
    for (const char* bad : {R"({"fileSize":1})", R"({"fileName":"a"})", R"({"fileSize":"1","fileName":"a"})",
                            R"({"fileSize":1,"fileName":"a","bundleVersion":42})",
                            R"({"fileSize":1,"fileName":"a","fileModificationDate":"2024-01-01"})"}) {
        EXPECT_FALSE(json::decodeText<AppInfo>(bad)) << bad;
    }
}

TEST(AppInfo, FormattedFileSizeUsesOnlyKilobytesAndMegabytes)
{
    struct Case {
        std::int64_t bytes;
        const char* language;
        const char* text;
    };
    // Units are decimal and the unit is chosen after rounding: 999,999 bytes are 999.999 KB, which
    // would round to 1,000 KB and so becomes 1 MB.
    const Case cases[] = {
        {0, "en", "Zero KB"},
        {-5, "en", "Zero KB"},
        {1, "en", "1 KB"},
        {340'000, "en", "340 KB"},
        {999'999, "en", "1 MB"},
        {12'400'000, "en", "12.4 MB"},
        {4'200'000'000LL, "en", "4,200 MB"},  // never gigabytes
        {12'400'000, "fr", "12,4 Mo"},
        {340'000, "fr", "340 ko"},
        {12'400'000, "es", "12,4 MB"},
    };
    for (const auto& c : cases) {
        AppInfo a;
        a.fileSize = c.bytes;
        EXPECT_EQ(a.formattedFileSize(c.language), c.text) << c.bytes << " " << c.language;
    }
}

namespace {

void writePlist(const std::filesystem::path& file, const PropertyList& plist)
{
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the extractor reads it. The parent folder must already exist.
    std::ofstream(file, std::ios::binary) << plist.toXML();
}

}  // namespace

TEST(AppInfoExtractor, ReadsTextValuesOnlyFromTheTopLevelInfoPlist)
{
    auto dir = fs::TemporaryDirectory::create("qv-appinfo-");
    ASSERT_TRUE(dir);
    const auto app = dir->path() / "Example.app";
    std::filesystem::create_directories(app);
    const auto ipa = dir->path() / "Example.ipa";
    std::ofstream(ipa) << std::string(1234, 'x');

    using P = PropertyList;
    struct Case {
        const char* name;
        std::optional<PropertyList> plist;  // none: no Info.plist at the top
        std::optional<std::string> bundleName;
        std::optional<std::string> minimumOS;
    };
    // A value of the wrong type counts as missing, so a numeric name falls back to the display
    // name. An empty text is still a text and wins, and blanks around a value are not trimmed.
    const Case cases[] = {
        {"no Info.plist", std::nullopt, std::nullopt, std::nullopt},
        {"name as number, display name as text",
         P::dictionary({{"CFBundleName", P::integer(3)}, {"CFBundleDisplayName", P::string("Shown")}}), "Shown",
         std::nullopt},
        {"both names as text",
         P::dictionary({{"CFBundleName", P::string("Name")}, {"CFBundleDisplayName", P::string("Shown")}}), "Name",
         std::nullopt},
        {"empty name is kept",
         P::dictionary({{"CFBundleName", P::string("")}, {"CFBundleDisplayName", P::string("Shown")}}), "",
         std::nullopt},
        {"minimum OS as number", P::dictionary({{"MinimumOSVersion", P::integer(15)}}), std::nullopt, std::nullopt},
        {"minimum OS as text", P::dictionary({{"MinimumOSVersion", P::string(" 15.0 ")}}), std::nullopt, " 15.0 "},
        {"top level is an array", P::array({P::string("CFBundleName")}), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the list of the case before, so that a case without one really has none. Removing
        // a file that is not there is no error.
        std::filesystem::remove(app / "Info.plist");
        if (c.plist) {
            writePlist(app / "Info.plist", *c.plist);
        }
        const auto info = AppInfoExtractor::extract(app, ipa);
        EXPECT_EQ(info.bundleName, c.bundleName);
        EXPECT_EQ(info.minimumOSVersion, c.minimumOS);
        EXPECT_EQ(info.fileSize, 1234);
        EXPECT_TRUE(info.fileModificationDate);
        EXPECT_EQ(info.fileName, "Example.ipa");
    }

    writePlist(app / "Info.plist", P::dictionary({{"CFBundleIdentifier", P::string("com.example")},
                                                  {"CFBundleVersion", P::string("42")},
                                                  {"CFBundleShortVersionString", P::string("1.4")}}));
    // An Info.plist in a Contents folder (macOS layout) is not read.
    const auto mac = dir->path() / "Mac.app";
    std::filesystem::create_directories(mac / "Contents");
    writePlist(mac / "Contents" / "Info.plist", P::dictionary({{"CFBundleIdentifier", P::string("com.mac")}}));
    EXPECT_FALSE(AppInfoExtractor::extract(mac, ipa).bundleIdentifier);

    const auto info = AppInfoExtractor::extract(app, ipa);
    EXPECT_EQ(info.bundleIdentifier, "com.example");
    EXPECT_EQ(info.bundleVersion, "42");
    EXPECT_EQ(info.bundleShortVersion, "1.4");
}

TEST(AppInfoExtractor, SizeAndNameOfTheScannedItemItself)
{
    auto dir = fs::TemporaryDirectory::create("qv-appinfo-");
    ASSERT_TRUE(dir);
    const auto archive = dir->path() / "Example.xcarchive";
    std::filesystem::create_directories(archive / "Products");
    std::ofstream(archive / "Products" / "big.bin") << std::string(100000, 'x');

    // A folder's own size depends on the file system, so it is read here, after the contents are
    // written, instead of being a fixed number.
    struct stat st {};
    ASSERT_EQ(::lstat(archive.c_str(), &st), 0);
    // With the trailing slash the last component of the path is empty, yet the name must still be
    // that of the folder.
    const auto folder = AppInfoExtractor::extract(dir->path() / "missing.app", archive.string() + "/");
    EXPECT_EQ(folder.fileSize, static_cast<std::int64_t>(st.st_size));  // the entry, not its contents
    EXPECT_EQ(folder.fileName, "Example.xcarchive");

    const auto missing = AppInfoExtractor::extract(dir->path() / "missing.app", dir->path() / "gone" / "App.ipa");
    EXPECT_EQ(missing.fileSize, 0);
    EXPECT_FALSE(missing.fileModificationDate);
    EXPECT_EQ(missing.fileName, "App.ipa");
    EXPECT_FALSE(missing.bundleIdentifier);
}
