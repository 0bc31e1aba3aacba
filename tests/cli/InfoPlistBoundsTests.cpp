// What a build's Info.plist can make the command line do: an Info.plist
// that cannot be read blocks the build with a finding that says why (it
// never raises the score), and one whose values are many references to
// one long string makes a small result, or a clear error, never a report
// of hundreds of megabytes.
//
// The builds are the good sample, unpacked and laid out as an .xcarchive
// folder, with its Info.plist replaced.

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "tests/cli/CommandTest.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace sfs = std::filesystem;
using PL = PropertyList;

class InfoPlistBounds : public testing::CommandTest {
protected:
    sfs::path archive;  // the good sample's .xcarchive folder
    sfs::path ipa;      // the good sample itself
    sfs::path infoPlist;
    PL original = PL::dictionary();

    void SetUp() override
    {
        CommandTest::SetUp();
        const auto sample = run({"sample", "full-good", "--out", work.string()});
        ASSERT_EQ(sample.exitCode, 0) << sample.err;
        for (const auto& entry : sfs::directory_iterator(work)) {
            if (entry.path().extension() == ".ipa") {
                ipa = entry.path();
            }
        }
        ASSERT_FALSE(ipa.empty());
        const auto unpacked = work / "unpacked";
        ASSERT_EQ(run({"extract", "-q", ipa.string(), "--out", unpacked.string()}).exitCode, 0);
        archive = work / "Sample.xcarchive";
        sfs::create_directories(archive / "Products" / "Applications");
        for (const auto& entry : sfs::directory_iterator(unpacked / "Payload")) {
            if (entry.path().extension() == ".app") {
                sfs::rename(entry.path(), archive / "Products" / "Applications" / entry.path().filename());
                infoPlist = archive / "Products" / "Applications" / entry.path().filename() / "Info.plist";
            }
        }
        ASSERT_FALSE(infoPlist.empty());
        const auto read = PL::readDictionaryFile(infoPlist);
        ASSERT_TRUE(read);
        original = *read;
    }

    void replaceInfoPlist(const std::string& bytes)
    {
        sfs::remove(infoPlist);
        ASSERT_FALSE(fs::writeAtomically(infoPlist, bytes));
    }

    // The sample's own keys and values with more entries.
    std::string withEntries(const std::vector<PL::Entry>& added) const
    {
        std::vector<PL::Entry> entries = original.entries();
        entries.insert(entries.end(), added.begin(), added.end());
        return PL::dictionary(entries).toBinary();
    }

    int score(const sfs::path& build)
    {
        const auto outcome = run({"score", build.string()});
        EXPECT_LE(outcome.exitCode, 2) << outcome.err;
        return outcome.out.empty() ? -1 : std::stoi(outcome.out);
    }
};

// Any Info.plist that cannot be read blocks the build with a critical issue
// naming it and why; the score falls, it never rises.
TEST_F(InfoPlistBounds, AnUnreadableInfoPlistBlocksTheBuildAndSaysWhy)
{
    const int good = score(ipa);
    ASSERT_GE(good, 50);
    ASSERT_EQ(score(archive), good);

    std::string damaged = original.toBinary();
    damaged.resize(damaged.size() / 2);
    std::string deep = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < 300; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 300; ++i) {
        deep += "</array>";
    }
    deep += "</plist>";
    const PL shared = PL::string(std::string(4000, 'x'));
    struct Case {
        std::string name;
        std::string bytes;
        std::string why;
    };
    const Case cases[] = {
        {"damaged binary list", damaged, "it is not a valid property list"},
        {"garbage", "\x7f" "ELF garbage, not a list", "it is not a valid property list"},
        {"17 MB", original.toXML() + std::string(17'000'000, ' '), "it is larger than 16"},
        {"nested 300 deep", deep, "its values are nested more than 256 levels deep"},
        {"10,000 references to a 4 KB string",
         withEntries({{"CFBundleLocalizations", PL::array(std::vector<PL>(10'000, shared))}}),
         "its texts and data, repeated where they are referred to, come to more than 16"},
        {"missing", "", "the app has no Info.plist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes.empty()) {
            sfs::remove(infoPlist);
        } else {
            replaceInfoPlist(c.bytes);
        }
        const auto scanned = run({"scan", archive.string(), "--json"});
        EXPECT_EQ(scanned.exitCode, 2) << scanned.err;
        EXPECT_LT(scanned.out.size(), 1u << 20);
        const auto result = nlohmann::json::parse(scanned.out, nullptr, false);
        ASSERT_TRUE(result.is_object());
        const auto& verdict = result["submissionVerdict"];
        EXPECT_EQ(verdict["decision"], "blocked");
        EXPECT_GE(verdict["criticalCount"].get<int>(), 1);
        EXPECT_LE(verdict["score"].get<int>(), 49);
        const auto& findings = result["appStoreReadiness"]["plistCompliance"]["findings"];
        ASSERT_TRUE(findings.is_array() && !findings.empty());
        EXPECT_EQ(findings[0]["id"], "infoplist.unreadable");
        EXPECT_EQ(findings[0]["severity"], "error");
        const auto message = findings[0]["message"].get<std::string>();
        EXPECT_TRUE(message.starts_with("Info.plist cannot be read: ")) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;

        const auto plain = run({"scan", archive.string()});
        EXPECT_NE(plain.out.find("Info.plist cannot be read"), std::string::npos) << plain.out.substr(0, 2000);
        EXPECT_LT(score(archive), good);
    }
}

// Hundreds of references to one long string in keys whose values each
// raise a finding make a few findings per key: seventeen each, not hundreds
// of 4 KB findings. (The result still lists every declared value once.)
TEST_F(InfoPlistBounds, SharedReferencesMakeASmallResult)
{
    const PL locale = PL::string(std::string(4000, 'l'));
    replaceInfoPlist(withEntries({
        {"CFBundleLocalizations", PL::array(std::vector<PL>(200, locale))},
        {"UIBackgroundModes", PL::array(std::vector<PL>(20'000, PL::string("newsstand-content")))},
        {"UIRequiredDeviceCapabilities", PL::array(std::vector<PL>(200, locale))},
    }));
    ASSERT_LT(sfs::file_size(infoPlist), 128u * 1024);

    const auto scanned = run({"scan", archive.string(), "--json"});
    EXPECT_LE(scanned.exitCode, 2) << scanned.err;
    // The two lists of locales in the result (declared, missing) are 1.6
    // MB, those of the modes 0.8 MB; the findings add a hundred kilobytes,
    // not hundreds of 12 KB ones (5 MB).
    EXPECT_LT(scanned.out.size(), 3'000'000u);
    const auto result = nlohmann::json::parse(scanned.out, nullptr, false);
    ASSERT_TRUE(result.is_object());
    std::size_t locales = 0;
    std::size_t modes = 0;
    bool counted = false;
    for (const auto& finding : result["appStoreReadiness"]["reviewExtras"]["findings"]) {
        const auto id = finding["id"].get<std::string>();
        locales += id.starts_with("i18n.missingLproj") ? 1 : 0;
        modes += id.starts_with("bgmodes.unused") ? 1 : 0;
        if (id == "i18n.missingLprojMore") {
            counted = finding["message"].get<std::string>().starts_with("CFBundleLocalizations holds 184 more values");
        }
    }
    EXPECT_EQ(locales, 17u);
    EXPECT_LE(modes, 17u);  // (the sample's executable gives no text to judge modes by)
    EXPECT_TRUE(counted);

    const auto text = run({"scan", archive.string(), "--text"});
    EXPECT_LT(text.out.size(), 1'000'000u);
    const auto capabilities = text.out.find("(200 in all)");
    EXPECT_NE(capabilities, std::string::npos);
}

// A result past its cap is a clear error, not a report of megabytes: 2,000
// URL types sharing one 4 KB scheme are 8 MB of schemes.
TEST_F(InfoPlistBounds, AResultPastItsCapIsAClearError)
{
    const PL type = PL::dictionary({{"CFBundleURLSchemes", PL::stringArray({std::string(4000, 's')})}});
    replaceInfoPlist(withEntries({{"CFBundleURLTypes", PL::array(std::vector<PL>(2'000, type))}}));
    ASSERT_LT(sfs::file_size(infoPlist), 64u * 1024);

    for (const std::vector<std::string>& args : {std::vector<std::string>{"scan", archive.string(), "--json"},
                                                 std::vector<std::string>{"scan", archive.string(), "--text"}}) {
        SCOPED_TRACE(args.back());
        const auto scanned = run(args);
        EXPECT_EQ(scanned.exitCode, 3);
        EXPECT_TRUE(scanned.out.empty()) << scanned.out.size();
        EXPECT_EQ(std::count(scanned.err.begin(), scanned.err.end(), '\n'), 1) << scanned.err;
        EXPECT_NE(scanned.err.find("the build holds more findings and texts than a scan result may keep (4.2 MB)"),
                  std::string::npos)
            << scanned.err;
    }
}

}  // namespace
}  // namespace quorvane
