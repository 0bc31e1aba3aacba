// What the command line writes about a build is valid UTF-8 text whatever
// the build holds, and real signed builds do not show Apple's own hosts
// (from their code signatures and plist DOCTYPEs) as the app's endpoints.

#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "tests/cli/CommandTest.hpp"
#include "tests/support/MachOBuilder.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace sfs = std::filesystem;

// Runs the command line over whole builds and checks that what it prints and the files it leaves
// behind decode as UTF-8. One helper puts a build through scan, pack, review and manifest, reads
// back the written files and hands the parsed scan JSON to the test. The first test feeds it the
// real fixtures and then searches the host lists of the signed ones; the second builds an
// .xcarchive with stray bytes in a plist string and in a folder name. The helper removes its
// reports and pack folders at the end, so it can run once per build in a loop.
class OutputText : public testing::CommandTest {
protected:
    // Every text the commands make of one build: the scan's standard output
    // in its forms, the report files, the submission pack and the review
    // room. Returns the scan's JSON (null when the build does not scan).
    nlohmann::json expectValidTextEverywhere(const sfs::path& build)
    {
        const auto json = run({"scan", build.string(), "--json"});
        EXPECT_TRUE(text::isValidUTF8(json.out));
        EXPECT_TRUE(text::isValidUTF8(json.err));
        // Codes 0 to 2 count as a finished scan. Above that only 3, the error code, is accepted,
        // so a crash fails here instead of passing as a build that does not scan.
        if (json.exitCode > 2) {
            EXPECT_EQ(json.exitCode, 3);
            return nullptr;
        }
        const auto reports = work / "reports";
        sfs::create_directories(reports);
        const auto scanned = run({"scan", build.string(), "--text", "--markdown", (reports / "report.md").string(),
                                  "--sarif", (reports / "report.sarif").string(), "--scan-json",
                                  (reports / "result.json").string()});
        EXPECT_LE(scanned.exitCode, 2) << scanned.err;
        EXPECT_TRUE(text::isValidUTF8(scanned.out));
        const auto pack = run({"pack", build.string(), "--out", (work / "pack").string()});
        EXPECT_EQ(pack.exitCode, 0) << pack.err;
        for (const auto& command : {std::vector<std::string>{"review", build.string(), "--json"},
                                    std::vector<std::string>{"review", build.string(), "--memo"},
                                    std::vector<std::string>{"manifest", build.string()}}) {
            const auto out = run(command);
            EXPECT_LE(out.exitCode, 2) << command[1] << out.err;
            EXPECT_TRUE(text::isValidUTF8(out.out)) << command.back();
            // An empty object is valid UTF-8 too, so the check above would not notice a command
            // that printed nothing about the build.
            EXPECT_NE(out.out, "{}\n") << command.back();
        }
        for (const auto& folder : {reports, work / "pack"}) {
            for (const auto& entry : sfs::recursive_directory_iterator(folder)) {
                if (entry.is_regular_file()) {
                    EXPECT_TRUE(text::isValidUTF8(fs::readFile(entry.path(), 64 << 20).value_or("")))
                        << entry.path().filename();
                }
            }
        }
        // The next build of a loop writes to the same two folders; files left here would be
        // checked again as if they were its own.
        sfs::remove_all(reports);
        sfs::remove_all(work / "pack");
        // With exceptions off, broken JSON gives a discarded value, which is not null: the line
        // below fails the test, and the caller still gets the value.
        auto parsed = nlohmann::json::parse(json.out, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded());
        return parsed;
    }
};

TEST_F(OutputText, RealBuildsGiveValidTextAndNoAppleHostsFromTheirSignatures)
{
    const auto fixtures = testing::realFixtures();
    if (!fixtures || !sfs::is_directory(*fixtures / "ipa")) {
        GTEST_SKIP() << "real fixtures absent";
    }
    std::vector<sfs::path> builds;
    for (const auto& entry : sfs::directory_iterator(*fixtures / "ipa")) {
        builds.push_back(entry.path());
    }
    // A directory iterator gives its entries in no fixed order; sorting keeps the runs comparable.
    std::sort(builds.begin(), builds.end());
    int scanned = 0;
    for (const auto& build : builds) {
        SCOPED_TRACE(build.filename().string());
        const auto result = expectValidTextEverywhere(build);
        // Not counted as scanned, though the helper has already checked the text of its error.
        if (result.is_null()) {
            continue;
        }
        ++scanned;
        // A zip archive stores its entry names uncompressed, so the raw bytes of the .ipa show
        // whether it holds a signature without unpacking it.
        const bool isSigned = fs::readFile(build, 64 << 20).value_or("").find("_CodeSignature/CodeResources") !=
                              std::string::npos;
        if (!isSigned) {
            continue;
        }
        const auto& extras = result["appStoreReadiness"]["reviewExtras"];
        for (const char* field : {"insecureNetworkHosts", "networkDomainsDetected"}) {
            for (const auto& host : extras[field]) {
                const auto name = host.get<std::string>();
                EXPECT_FALSE(name == "apple.com" || name.ends_with(".apple.com")) << field << ": " << name;
                // Code signing requirements can contain subject.CN, a certificate field that has
                // the shape of a host under .cn.
                EXPECT_NE(name, "subject.cn") << field;
            }
        }
    }
    // Without this a folder in which no build scans would pass with no host looked at.
    EXPECT_GE(scanned, 2);
}

TEST_F(OutputText, BytesThatAreNotUTF8AreReplacedWhereTheBuildIsRead)
{
    // A binary Info.plist whose ASCII-typed strings hold stray bytes, and a
    // framework folder whose name is not UTF-8.
    const auto app = work / "Odd.xcarchive/Products/Applications/Odd.app";
    sfs::create_directories(app);
    const auto infoPlist = PropertyList::dictionary({
        {"CFBundleIdentifier", PropertyList::string("com.example.odd")},
        {"CFBundleExecutable", PropertyList::string("Odd")},
        {"CFBundleName", PropertyList::string("Odd")},
        {"CFBundleShortVersionString", PropertyList::string("1.0")},
        {"CFBundleVersion", PropertyList::string("1")},
        {"MinimumOSVersion", PropertyList::string("16.0")},
        {"UIDeviceFamily", PropertyList::array({PropertyList::integer(1)})},
    });
    std::string binary = infoPlist.toBinary();
    // Two bytes of the bundle identifier (an ASCII-typed string) become bytes
    // that are not UTF-8.
    const auto at = binary.find("com.example.odd");
    ASSERT_NE(at, std::string::npos);
    // Offset 4 is the e of example and offset 5 its x. 0xFF never occurs in UTF-8, and 0xC3 opens
    // a two-byte sequence that the following a does not complete. Overwriting in place keeps the
    // length, so the offsets inside the binary list still hold.
    binary[at + 4] = '\xFF';
    binary[at + 5] = '\xC3';
    std::ofstream(app / "Info.plist", std::ios::binary) << binary;
    std::ofstream(app / "Odd", std::ios::binary) << testing::MachOBuilder().pie().build();
    sfs::permissions(app / "Odd", sfs::perms(0755));
    const auto framework = app / "Frameworks" / "Bad\xFE\xFFKit.framework";
    sfs::create_directories(framework);
    // The list has no entries and so offers no name; the one expected below has to come from the
    // folder.
    std::ofstream(framework / "Info.plist", std::ios::binary) << PropertyList::dictionary().toXML();

    const auto result = expectValidTextEverywhere(work / "Odd.xcarchive");
    ASSERT_FALSE(result.is_null());
    // Each stray byte becomes a replacement character of its own, so 0xFE 0xFF gives two.
    EXPECT_EQ(result["frameworks"][0]["name"], "Bad\uFFFD\uFFFDKit");
}

}  // namespace
}  // namespace quorvane
