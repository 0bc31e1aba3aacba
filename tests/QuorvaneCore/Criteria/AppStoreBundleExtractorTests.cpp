/*
 * Tests the facts gathered from an app bundle on disk. Usage description keys, device families and
 * URL schemes come from Info.plist, localizations from the names in the root folder, and the two
 * sizes from the files themselves. extract puts all of it into one AppStoreBundleInfo, while
 * mainBinarySize and bundleSize can also be called alone and return nothing when there is nothing
 * to measure. The sources do not depend on each other: without an Info.plist its three lists are
 * empty and the rest is still filled in.
 */
#include "QuorvaneCore/Criteria/AppStoreBundleExtractor.hpp"

#include "tests/support/BundleFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace quorvane {
namespace {

using PL = PropertyList;
using testing::BundleFixture;

// The little-endian magic number of a 64-bit Mach-O file and zeros, 100 bytes in all. The length
// is passed with the zeros because a C string would end at the first one.
const std::string kMachO64 = std::string("\xCF\xFA\xED\xFE", 4) + std::string(96, '\0');
// The 32-bit counterpart has 50 bytes, so a measured size tells which of the two files was chosen.
const std::string kMachO32 = std::string("\xCE\xFA\xED\xFE", 4) + std::string(46, '\0');

TEST(AppStoreBundleExtractor, ReadsInfoPlistFacts)
{
    struct Case {
        const char* name;
        PL plist;
        std::vector<std::string> usageKeys;
        std::vector<std::string> families;
        std::vector<std::string> schemes;
    };
    auto families = [](PL value) { return PL::dictionary({{"UIDeviceFamily", value}}); };
    // Builds the array element by element, since each number has to become an integer value of the
    // property list first.
    auto ints = [](std::initializer_list<std::int64_t> values) {
        std::vector<PL> items;
        for (auto v : values) {
            items.push_back(PL::integer(v));
        }
        return PL::array(items);
    };
    // In the rows that use this, schemes keep the order of their types and their repeats: alpha,
    // beta, gamma, alpha. A type without CFBundleURLSchemes adds nothing, but a type that is no
    // dictionary, or a number in a scheme list, empties the whole result.
    auto urlTypes = [](std::vector<PL> types) { return PL::dictionary({{"CFBundleURLTypes", PL::array(types)}}); };
    // Family numbers in an array go through a table: 3 is Apple TV, 4 Apple Watch, 6 Mac and 7
    // Vision, while 5 has no name and becomes Device(5). A single number outside an array is
    // treated differently: 1 is still iPhone, but 4 gives Device(4). One element of the wrong type
    // empties the list, so the integer 1 beside the real 2 does not even give iPhone.
    const std::vector<Case> cases = {
        {"families 1 and 2", families(ints({1, 2})), {}, {"iPhone", "iPad"}, {}},
        {"order and duplicates kept", families(ints({2, 1, 2})), {}, {"iPad", "iPhone", "iPad"}, {}},
        {"the full table", families(ints({3, 4, 5, 6, 7})), {},
         {"Apple TV", "Apple Watch", "Device(5)", "Mac", "Vision"}, {}},
        {"single 1", families(PL::integer(1)), {}, {"iPhone"}, {}},
        {"single 4 is not named", families(PL::integer(4)), {}, {"Device(4)"}, {}},
        {"texts are not families", families(PL::stringArray({"1", "2"})), {}, {}, {}},
        // Unlike the platform summary, true does not stand for the iPhone here.
        {"a Boolean is not a family", families(PL::boolean(true)), {}, {}, {}},
        {"a real is not a family", families(PL::array({PL::integer(1), PL::real(2)})), {}, {}, {}},
        {"usage keys sorted, suffix rule",
         PL::dictionary({{"NSCameraUsageDescription", PL::string("a")},
                         {"NSFaceIDUsageDescription", PL::string("b")},
                         {"NSBluetoothAlwaysUsageDescription", PL::integer(1)},
                         {"UsageDescriptionNote", PL::string("c")},
                         {"UsageDescription", PL::string("d")},
                         {"nsLowerUsageDescription", PL::string("e")}}),
         {"NSBluetoothAlwaysUsageDescription", "NSCameraUsageDescription", "NSFaceIDUsageDescription",
          "UsageDescription", "nsLowerUsageDescription"},
         {},
         {}},
        {"URL schemes from arrays and single texts",
         urlTypes({PL::dictionary({{"CFBundleURLSchemes", PL::stringArray({"alpha", "beta"})}}),
                   PL::dictionary({{"CFBundleURLSchemes", PL::string("gamma")}}),
                   PL::dictionary({{"CFBundleURLName", PL::string("none")}}),
                   PL::dictionary({{"CFBundleURLSchemes", PL::stringArray({"alpha"})}})}),
         {},
         {},
         {"alpha", "beta", "gamma", "alpha"}},
        {"one type that is not a dictionary spoils them all",
         urlTypes({PL::dictionary({{"CFBundleURLSchemes", PL::stringArray({"alpha"})}}), PL::string("beta")}), {},
         {}, {}},
        {"schemes list with a number", urlTypes({PL::dictionary({{"CFBundleURLSchemes",
                                                                   PL::array({PL::string("a"), PL::integer(2)})}})}),
         {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleFixture bundle;
        bundle.writePlist("Info.plist", c.plist);
        const AppStoreBundleInfo info = AppStoreBundleExtractor::extract(bundle.app());
        // A key counts by its ending alone: "UsageDescription" by itself and the lower-case
        // "nsLower" key are in, "UsageDescriptionNote" is out, and the integer value of the
        // Bluetooth key does not matter. Capitals sort before small letters. All three lists are
        // compared in each case, so a row that fills one also shows that the others stay empty.
        EXPECT_EQ(info.usageDescriptionKeys, c.usageKeys);
        EXPECT_EQ(info.supportedDeviceFamilies, c.families);
        EXPECT_EQ(info.urlSchemes, c.schemes);
    }
}

TEST(AppStoreBundleExtractor, ListsRootLocalizationsOnly)
{
    BundleFixture bundle;
    // Two of these must not be listed: Sub/de.lproj lies below the root, and es.LPROJ has its
    // ending in capitals.
    for (const char* folder : {"fr.lproj", "Base.lproj", "en.lproj", "Sub/de.lproj", "es.LPROJ"}) {
        bundle.makeFolder(folder);
    }
    bundle.write("legal.lproj", "a file counts too");
    // The names lose their ending and are sorted with capitals first, so Base comes before en.
    EXPECT_EQ(AppStoreBundleExtractor::extract(bundle.app()).localizations,
              (std::vector<std::string>{"Base", "en", "fr", "legal"}));
}

TEST(AppStoreBundleExtractor, MeasuresExecutableAndBundle)
{
    {
        // The file named after the bundle counts even when it is no Mach-O.
        BundleFixture bundle("Shop.app");
        // "Shop" is the bundle name without .app. It wins with 300 bytes of plain text over an
        // executable that is a real Mach-O.
        bundle.write("Shop", std::string(300, 'x'));
        bundle.write("Other", kMachO64, true);
        EXPECT_EQ(AppStoreBundleExtractor::mainBinarySize(bundle.app()), 300);
        // A path with a slash at the end has an empty filename() in std::filesystem, so the bundle
        // name has to be found in spite of that.
        std::filesystem::path withSlash = bundle.app().string() + "/";
        EXPECT_EQ(AppStoreBundleExtractor::mainBinarySize(withSlash), 300);
    }
    {
        // Otherwise the first executable Mach-O root entry without extension, by name.
        BundleFixture bundle("Shop.app");
        bundle.write("Aaa", kMachO64);                   // not executable
        bundle.write("Bbb.dylib", kMachO64, true);       // has an extension
        bundle.write(".hidden", kMachO64, true);         // hidden
        bundle.write("Ccc", "#!/bin/sh\n", true);        // not Mach-O
        bundle.makeFolder("Ddd");                        // a folder
        bundle.write("Eee", kMachO32, true);             // 32-bit thin counts
        bundle.write("Fff", kMachO64 + kMachO64, true);  // later in name order
        // No file is called Shop here, so the search by name order decides. The 50 bytes of Eee
        // are expected; Fff would give 200.
        EXPECT_EQ(AppStoreBundleExtractor::mainBinarySize(bundle.app()), static_cast<std::int64_t>(kMachO32.size()));
    }
    {
        BundleFixture bundle("Shop.app");
        bundle.write("Script", "#!/bin/sh\n", true);
        // No candidate at all gives no value, not a size of 0.
        EXPECT_EQ(AppStoreBundleExtractor::mainBinarySize(bundle.app()), std::nullopt);
    }
    {
        BundleFixture bundle("Shop.app");
        bundle.write("Info.plist", std::string(10, 'i'));
        bundle.write("Frameworks/K.framework/K", std::string(20, 'k'));
        bundle.write(".git/objects/blob", std::string(1000, 'g'));
        bundle.write(".DS_Store", std::string(7, 'd'));
        bundle.write("Sub/.hidden", std::string(5, 'h'));
        std::filesystem::create_symlink("Info.plist", bundle.app() / "Link");
        // Only Info.plist with 10 bytes and the framework file with 20 count. The hidden files,
        // the contents of the hidden folder and the link add nothing, at the root or deeper down.
        EXPECT_EQ(AppStoreBundleExtractor::bundleSize(bundle.app()), 30);
        BundleFixture empty("Empty.app");
        // An empty bundle has a size of 0, which stays distinct from a folder that does not exist.
        EXPECT_EQ(AppStoreBundleExtractor::bundleSize(empty.app()), 0);
        EXPECT_EQ(AppStoreBundleExtractor::bundleSize(bundle.app() / "missing"), std::nullopt);
    }
}

TEST(AppStoreBundleExtractor, WithoutInfoPlistStillReportsSizesAndLocalizations)
{
    BundleFixture bundle("Shop.app");
    bundle.write("Shop", kMachO64, true);
    bundle.makeFolder("en.lproj");
    const AppStoreBundleInfo info = AppStoreBundleExtractor::extract(bundle.app());
    EXPECT_TRUE(info.usageDescriptionKeys.empty());
    EXPECT_TRUE(info.supportedDeviceFamilies.empty());
    EXPECT_TRUE(info.urlSchemes.empty());
    EXPECT_EQ(info.mainBinarySizeBytes, static_cast<std::int64_t>(kMachO64.size()));
    // Shop is the only file and the en.lproj folder adds no bytes, so both sizes are the same 100.
    EXPECT_EQ(info.appBundleSizeBytes, static_cast<std::int64_t>(kMachO64.size()));
    EXPECT_EQ(info.localizations, std::vector<std::string>{"en"});
}

}  // namespace
}  // namespace quorvane
