// The crafted builds of scripts/hostile-builds through every output of the
// command line: a few kilobytes of archive with megabyte texts give small
// outputs (each text cut where it is read, marked as cut), and line breaks,
// markup and directional formatting from the build stay inert in every
// report. Real builds are not cut.

#include "QuorvaneCore/Formats/BinaryInspector.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Checkers/CheckerSupport.hpp"
#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "tests/cli/CommandTest.hpp"
#include "tests/support/HostileBuilds.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace sfs = std::filesystem;

class HostileBuild : public testing::CommandTest {
protected:
    // Every output of one build: standard output of the scan in its forms,
    // the report files, the submission pack, the review room. By name.
    std::map<std::string, std::string> everyOutput(const sfs::path& build)
    {
        std::map<std::string, std::string> outputs;
        const auto reports = work / "reports";
        sfs::remove_all(reports);
        sfs::remove_all(work / "pack");
        sfs::create_directories(reports);
        const auto json = run({"scan", build.string(), "--json"});
        EXPECT_LE(json.exitCode, 2) << json.err;
        outputs["scan --json"] = json.out;
        const auto plain = run({"scan", build.string()});
        outputs["scan"] = plain.out;
        const auto files = run({"scan", build.string(), "--text", "--markdown", (reports / "report.md").string(),
                                "--sarif", (reports / "report.sarif").string(), "--scan-json",
                                (reports / "result.json").string(), "--ci-report", (reports / "ci.json").string(),
                                "--sbom", (reports / "sbom.json").string()});
        EXPECT_LE(files.exitCode, 2) << files.err;
        outputs["scan --text"] = files.out;
        EXPECT_EQ(run({"pack", build.string(), "--out", (work / "pack").string()}).exitCode, 0);
        outputs["review --json"] = run({"review", build.string(), "--json"}).out;
        outputs["review --memo"] = run({"review", build.string(), "--memo"}).out;
        outputs["manifest"] = run({"manifest", build.string()}).out;
        for (const auto& folder : {reports, work / "pack"}) {
            for (const auto& entry : sfs::recursive_directory_iterator(folder)) {
                if (entry.is_regular_file()) {
                    outputs[entry.path().lexically_relative(work).string()] =
                        fs::readFile(entry.path(), 64 << 20).value_or("");
                }
            }
        }
        return outputs;
    }
};

// Every string value of a JSON document.
void forEachString(const nlohmann::json& value, const std::function<void(const std::string&)>& visit)
{
    if (value.is_string()) {
        visit(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const auto& item : value) {
            forEachString(item, visit);
        }
    }
}

TEST_F(HostileBuild, MegabyteTextsAreCutWhereTheyAreRead)
{
    const auto builds = testing::writeHostileBuilds(work / "in");
    ASSERT_TRUE(builds) << "scripts/hostile-builds did not run";
    EXPECT_LT(sfs::file_size(builds->longTexts), 512u * 1024);

    const auto outputs = everyOutput(builds->longTexts);
    ASSERT_GE(outputs.size(), 10u);
    for (const auto& [name, text] : outputs) {
        SCOPED_TRACE(name);
        // Dozens of megabyte texts went in; each output stays small.
        EXPECT_LT(text.size(), 400u * 1024);
        EXPECT_TRUE(text::isValidUTF8(text));
    }
    // The texts are there, cut at the cap and marked.
    const auto result = nlohmann::json::parse(outputs.at("scan --json"));
    ASSERT_TRUE(result.is_object());
    std::size_t cut = 0;
    forEachString(result, [&](const std::string& value) {
        EXPECT_LT(value.size(), 64u * 1024);
        if (value.find("lorem ipsum") != std::string::npos && value.find(text::kCutMark) != std::string::npos) {
            ++cut;
        }
    });
    EXPECT_GT(cut, 3u);
    const auto& frameworks = result["frameworks"];
    ASSERT_TRUE(frameworks.is_array());
    bool versionCut = false;
    for (const auto& framework : frameworks) {
        if (framework.contains("version") && framework["version"].is_string()) {
            const auto version = framework["version"].get<std::string>();
            if (version.starts_with("FrameworkVersion: lorem")) {
                EXPECT_LE(version.size(), text::kMaxBuildTextBytes);
                EXPECT_TRUE(version.ends_with(text::kCutMark));
                versionCut = true;
            }
        }
    }
    EXPECT_TRUE(versionCut) << frameworks.dump().substr(0, 500);
}

TEST_F(HostileBuild, LineBreaksMarkupAndOverridesStayInert)
{
    const auto builds = testing::writeHostileBuilds(work / "in");
    ASSERT_TRUE(builds);
    for (const auto& build : {builds->controlTexts, builds->markup}) {
        SCOPED_TRACE(build.filename().string());
        for (const auto& [name, text] : everyOutput(build)) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(text::isValidUTF8(text));
            // No report turns text around.
            EXPECT_FALSE(text::hasDirectionalFormatting(text));
            // A line break cannot give a line of its own in what is printed,
            // nor a terminal sequence.
            if (!name.ends_with(".json") && !name.ends_with(".sarif") && !name.ends_with(".plist") &&
                !name.ends_with(".xcprivacy")) {
                EXPECT_EQ(text.find('\x1b'), std::string::npos);
                EXPECT_EQ(text.find("\n# Verdict: READY"), std::string::npos);
            }
            // Markup from the build is never markup in a Markdown file: each
            // "<" of it is escaped or stands in a code span or block. (The
            // reviewer notes draft is plain text for App Review's notes
            // field, kept without escapes.)
            if (name.ends_with(".md") && !name.ends_with("REVIEWER_NOTES_DRAFT.md")) {
                bool inBlock = false;
                std::size_t lineStart = 0;
                while (lineStart < text.size()) {
                    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
                    const std::string_view line(text.data() + lineStart, lineEnd - lineStart);
                    if (line.starts_with("```")) {
                        inBlock = !inBlock;
                    }
                    for (std::size_t at = line.find("<img"); !inBlock && at != std::string_view::npos;
                         at = line.find("<img", at + 1)) {
                        const auto ticks = std::count(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at), '`');
                        EXPECT_TRUE((at > 0 && line[at - 1] == '\\') || ticks % 2 == 1) << line;
                    }
                    lineStart = lineEnd + 1;
                }
            }
        }
    }
}

// No text of a real build comes near the cap: none is cut.
TEST_F(HostileBuild, NoTextOfARealBuildIsCut)
{
    const auto fixtures = testing::realFixtures();
    if (!fixtures || !sfs::is_directory(*fixtures / "ipa")) {
        GTEST_SKIP() << "real fixtures absent";
    }
    std::size_t longest = 0;
    std::size_t lists = 0;
    const auto visit = [&](const PropertyList& list, const auto& self) -> void {
        if (const auto* value = list.stringValue()) {
            longest = std::max(longest, value->size());
        }
        for (const auto& [key, item] : list.entries()) {
            longest = std::max(longest, key.size());
            self(item, self);
        }
        for (const auto& item : list.items()) {
            self(item, self);
        }
    };
    for (const auto& archive : sfs::directory_iterator(*fixtures / "ipa")) {
        const auto out = work / archive.path().stem();
        if (run({"extract", "-q", archive.path().string(), "--out", out.string()}).exitCode != 0) {
            continue;  // not an archive
        }
        for (const auto& entry : sfs::recursive_directory_iterator(out)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            const auto bytes = fs::readFile(entry.path(), 64 << 20).value_or("");
            auto list = PropertyList::parse(bytes);
            if (!list && entry.path().extension() == ".mobileprovision") {
                const auto start = bytes.find("<?xml");
                const auto end = bytes.find("</plist>");
                if (start != std::string::npos && end != std::string::npos) {
                    list = PropertyList::parse(bytes.substr(start, end + 8 - start));
                }
            }
            if (list) {
                ++lists;
                visit(*list, visit);
            }
            if (const auto name = BinaryInspector::installName(entry.path())) {
                longest = std::max(longest, name->size());
            }
            longest = std::max(longest, entry.path().lexically_relative(out).native().size());
        }
    }
    EXPECT_GT(lists, 10u);
    // Far below the cap, and not a cut text.
    EXPECT_LT(longest, text::kMaxBuildTextBytes / 4);
}

// The bounds on what a build can make never come near a real build: each
// real build reaches a sixteenth of each bound at most, none is cut short
// (no "More" finding, no "in all" count). The figures it prints are the
// ones the README gives.
TEST_F(HostileBuild, RealBuildsStayFarBelowTheBounds)
{
    const auto fixtures = testing::realFixtures();
    if (!fixtures || !sfs::is_directory(*fixtures / "ipa")) {
        GTEST_SKIP() << "real fixtures absent";
    }
    struct Reach {
        std::size_t objects = 0;
        std::size_t valueBytes = 0;
        std::size_t depth = 0;
    };
    const auto measure = [](const PropertyList& list, std::size_t depth, Reach& reach, const auto& self) -> void {
        ++reach.objects;
        reach.depth = std::max(reach.depth, depth + 1);
        if (const auto* text = list.stringValue()) {
            reach.valueBytes += text->size();
        }
        reach.valueBytes += list.asData().value_or("").size();
        for (const auto& [key, item] : list.entries()) {
            ++reach.objects;
            reach.valueBytes += key.size();
            self(item, depth + 1, reach, self);
        }
        for (const auto& item : list.items()) {
            self(item, depth + 1, reach, self);
        }
    };
    Reach lists;
    std::size_t largestResult = 0;
    std::size_t mostPerKey = 0;
    std::size_t scanned = 0;
    for (const auto& archive : sfs::directory_iterator(*fixtures / "ipa")) {
        const auto out = work / archive.path().stem();
        if (run({"extract", "-q", archive.path().string(), "--out", out.string()}).exitCode != 0) {
            continue;  // not an archive
        }
        for (const auto& entry : sfs::recursive_directory_iterator(out)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            if (const auto list = PropertyList::parse(fs::readFile(entry.path(), 64 << 20).value_or(""))) {
                Reach reach;
                measure(*list, 0, reach, measure);
                lists.objects = std::max(lists.objects, reach.objects);
                lists.valueBytes = std::max(lists.valueBytes, reach.valueBytes);
                lists.depth = std::max(lists.depth, reach.depth);
            }
        }
        const auto json = run({"scan", archive.path().string(), "--json"});
        if (json.exitCode > 2) {
            continue;  // no app inside
        }
        ++scanned;
        largestResult = std::max(largestResult, json.out.size());
        EXPECT_EQ(json.out.find("More\""), std::string::npos);
        EXPECT_EQ(json.out.find(" in all)"), std::string::npos);
        const auto result = nlohmann::json::parse(json.out, nullptr, false);
        ASSERT_TRUE(result.is_object());
        // The findings made one per value of a key.
        std::map<std::string, std::size_t> perRule;
        for (const char* part : {"plistCompliance", "reviewExtras"}) {
            for (const auto& finding : result["appStoreReadiness"][part]["findings"]) {
                const auto id = finding["id"].get<std::string>();
                for (const std::string rule : {"ats.exception.", "i18n.missingLproj.", "bgmodes.unused.",
                                               "entitlements.privateEntitlement.", "entitlements.provisioningMismatch."}) {
                    if (id.starts_with(rule)) {
                        mostPerKey = std::max(mostPerKey, ++perRule[rule]);
                    }
                }
            }
        }
    }
    EXPECT_GE(scanned, 2u);
    std::cout << "real builds: largest result " << largestResult << " bytes, property lists up to " << lists.objects
              << " objects, " << lists.valueBytes << " bytes of strings and data, " << lists.depth
              << " levels, at most " << mostPerKey << " findings for the values of one key\n";
    EXPECT_LT(largestResult, ComplianceScanner::maxResultBytes / 16);
    EXPECT_LT(lists.objects, bundle::kMaxPropertyListObjects / 16);
    EXPECT_LT(lists.valueBytes, bundle::kMaxPropertyListBytes / 16);
    EXPECT_LT(lists.depth, PropertyList::kMaxDepth / 16);
    EXPECT_LE(mostPerKey, checkers::kMaxFindingsPerKey / 2);
}

}  // namespace
}  // namespace quorvane
