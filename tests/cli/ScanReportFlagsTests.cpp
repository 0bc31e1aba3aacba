// `quorvane scan FILE` with its report flags on the full-bad sample: the SARIF
// log holds every member SARIF 2.1.0 requires, the CI report honours waivers
// and a baseline, and the other files are what their builders make.

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "tests/support/RunProgram.hpp"
#include "tests/support/TestPaths.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace quorvane;
using nlohmann::json;

namespace {

class ScanReportFlags : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::TemporaryDirectory::create("quorvane-scan-flags-");
        ASSERT_TRUE(folder_);
        const auto sample = run({"sample", "full-bad", "--out", folder_->path().string()});
        ASSERT_EQ(sample.exitCode, 0);
        archive_ = folder_->path() / "SnapBargain.ipa";
        ASSERT_TRUE(std::filesystem::is_regular_file(archive_));
    }

    std::string path(const std::string& name) const { return (folder_->path() / name).string(); }
    std::string read(const std::string& name) const { return fs::readFile(path(name), 64 << 20).value_or(""); }
    json readJSON(const std::string& name) const { return json::parse(read(name), nullptr, false); }
    std::string write(const std::string& name, const std::string& text) const
    {
        EXPECT_FALSE(fs::writeAtomically(path(name), text));
        return path(name);
    }

    static quorvane::testing::ProgramResult run(std::vector<std::string> args)
    {
        args.insert(args.begin(), quorvane::testing::cliBinary().string());
        return quorvane::testing::runProgram(args);
    }

    std::optional<fs::TemporaryDirectory> folder_;
    std::filesystem::path archive_;
};

// The members SARIF 2.1.0 requires, and the references between them.
void expectValidSARIF(const json& log)
{
    ASSERT_TRUE(log.is_object());
    EXPECT_EQ(log.value("version", ""), "2.1.0");
    ASSERT_TRUE(log.contains("runs") && log["runs"].is_array());
    ASSERT_EQ(log["runs"].size(), 1u);
    const json& run = log["runs"][0];
    ASSERT_TRUE(run.contains("tool") && run["tool"].contains("driver"));
    const json& driver = run["tool"]["driver"];
    EXPECT_TRUE(driver.contains("name") && driver["name"].is_string() && !driver["name"].get<std::string>().empty());
    ASSERT_TRUE(driver["rules"].is_array());
    std::set<std::string> ruleIds;
    for (const auto& rule : driver["rules"]) {
        ASSERT_TRUE(rule.contains("id") && rule["id"].is_string());
        EXPECT_TRUE(ruleIds.insert(rule["id"].get<std::string>()).second) << "rule ids are unique";
        EXPECT_TRUE(rule["shortDescription"]["text"].is_string());
    }
    ASSERT_TRUE(run["results"].is_array());
    for (const auto& result : run["results"]) {
        ASSERT_TRUE(result.contains("message") && result["message"]["text"].is_string());
        const auto level = result.value("level", "");
        EXPECT_TRUE(level == "error" || level == "warning" || level == "note") << level;
        const auto index = result.at("ruleIndex").get<std::size_t>();
        ASSERT_LT(index, driver["rules"].size());
        EXPECT_EQ(driver["rules"][index]["id"], result["ruleId"]);
        const auto& uri = result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"];
        ASSERT_TRUE(uri.is_string());
        EXPECT_TRUE(uri.get<std::string>().starts_with("file:///")) << uri;
        EXPECT_TRUE(uri.get<std::string>().ends_with("/SnapBargain.ipa")) << uri;
    }
}

TEST_F(ScanReportFlags, WritesEveryReportAndKeepsTheVerdictExitCode)
{
    const auto result =
        run({"scan", archive_.string(), "--sarif", path("out.sarif"), "--ci-report", path("ci.json"), "--sbom",
             path("sbom.json"), "--markdown", path("out.md"), "--scan-json", path("scan.json"), "--text",
             "--scan-id", "QV-20261216-080000-ABCDEF"});
    EXPECT_EQ(result.exitCode, 2) << "the full-bad sample is blocked";

    // --text prints the plain-text report in place of the short summary.
    const std::string rule = "\u2501\u2501\u2501\u2501";
    EXPECT_TRUE(result.output.starts_with(rule)) << result.output.substr(0, 200);
    EXPECT_NE(result.output.find("SUBMISSION READINESS: "), std::string::npos);

    const auto sarif = readJSON("out.sarif");
    expectValidSARIF(sarif);
    EXPECT_GT(sarif["runs"][0]["results"].size(), 3u);
    EXPECT_NE(read("out.sarif").find(R"("$schema")"), std::string::npos);

    const auto ci = readJSON("ci.json");
    ASSERT_TRUE(ci.is_object());
    EXPECT_EQ(ci["schemaVersion"], "1");
    EXPECT_EQ(ci["scanIdentifier"], "QV-20261216-080000-ABCDEF");
    EXPECT_EQ(ci["verdict"]["decision"], "blocked");
    std::vector<std::string> ids;
    for (const auto& finding : ci["findings"]) {
        ids.push_back(finding["id"]);
    }
    ASSERT_FALSE(ids.empty());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));

    const auto sbom = readJSON("sbom.json");
    ASSERT_TRUE(sbom.is_object());
    EXPECT_EQ(sbom["schemaVersion"], "1.0.0");
    EXPECT_EQ(sbom["scanIdentifier"], "QV-20261216-080000-ABCDEF");
    EXPECT_FALSE(sbom["components"].empty());

    EXPECT_TRUE(read("out.md").starts_with("# \U0001F534 Quorvane Scan Report\n"));

    // The scan JSON export reads back as a scan result: comparing it with
    // itself changes nothing.
    const auto scanJSON = readJSON("scan.json");
    EXPECT_EQ(scanJSON["schemaVersion"], "1");
    const auto diff = run({"diff", path("scan.json"), path("scan.json")});
    ASSERT_EQ(diff.exitCode, 0);
    EXPECT_NE(diff.output.find("Added issues: -\nResolved issues: -"), std::string::npos) << diff.output;

    // A waiver for the first finding and a baseline holding the second
    // remove exactly those two; an expired waiver removes nothing.
    ASSERT_GE(ids.size(), 3u);
    const auto waivers = write("waivers.json", json{{"schemaVersion", "1"},
                                                    {"rules",
                                                     {{{"id", ids[0]}, {"reason", "accepted"}},
                                                      {{"id", ids[2]}, {"expiresAt", "2001-01-01T00:00:00Z"}}}}}
                                                   .dump());
    const auto baseline = write("baseline.json", json{{"schemaVersion", "1"}, {"findingIDs", {ids[1]}}}.dump());
    const auto filtered = run({"scan", archive_.string(), "--ci-report", path("ci2.json"), "--waivers", waivers,
                               "--baseline", baseline});
    EXPECT_EQ(filtered.exitCode, 2);
    std::multiset<std::string> expected;
    for (const auto& id : ids) {
        if (id != ids[0] && id != ids[1]) {
            expected.insert(id);
        }
    }
    EXPECT_TRUE(expected.contains(ids[2]));
    std::multiset<std::string> kept;
    const auto filteredReport = readJSON("ci2.json");
    for (const auto& finding : filteredReport["findings"]) {
        kept.insert(finding["id"].get<std::string>());
    }
    EXPECT_EQ(kept, expected);
}

// A report on standard output is all that standard output carries: the
// summary, the issues, the JSON result and the text report go to standard
// error then, so a program reading the output gets one valid document.
TEST_F(ScanReportFlags, AReportOnStandardOutputIsTheOnlyThingPrintedThere)
{
    const auto scratch = folder_->path() / "scratch";
    std::filesystem::create_directories(scratch);
    const auto runBoth = [&](std::vector<std::string> arguments) {
        return quorvane::testing::runQuorvane(arguments, folder_->path(), scratch);
    };
    ASSERT_EQ(runBoth({"scan", archive_.string(), "--scan-json", path("saved.json")}).exitCode, 2);

    struct Case {
        std::vector<std::string> arguments;
        const char* member;  // a member the document on standard output holds
        const char* aside;   // a text that went to standard error instead
    };
    const std::vector<Case> cases = {
        {{"scan", archive_.string(), "--sarif", "/dev/stdout"}, "runs", "Score "},
        {{"scan", archive_.string(), "--sarif", "-"}, "runs", "Score "},
        {{"scan", archive_.string(), "--sarif", "/dev/fd/1", "--json"}, "runs", "\"riskScore\""},
        {{"scan", archive_.string(), "--scan-json", "-", "--text", "--markdown", path("side.md")}, "schemaVersion",
         "SUBMISSION READINESS"},
        {{"scan", archive_.string(), "--ci-report", "/proc/self/fd/1", "--progress"}, "findings", "%] "},
        {{"scan", archive_.string(), "--sbom", "-", "--json"}, "components", "\"frameworks\""},
        {{"report", path("saved.json"), "--sarif", "-", "--text"}, "runs", "SUBMISSION READINESS"},
    };
    for (const auto& [arguments, member, aside] : cases) {
        std::string line;
        for (const auto& argument : arguments) {
            line += argument + ' ';
        }
        SCOPED_TRACE(line);
        const auto outcome = runBoth(arguments);
        EXPECT_LE(outcome.exitCode, 2) << outcome.err;
        const json document = json::parse(outcome.out, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << outcome.out.substr(0, 200);
        EXPECT_TRUE(document.contains(member)) << outcome.out.substr(0, 200);
        EXPECT_NE(outcome.err.find(aside), std::string::npos) << outcome.err.substr(0, 400);
    }
    // The file report beside it was written as usual.
    EXPECT_TRUE(read("side.md").starts_with("# "));

    // Two reports cannot share standard output.
    const auto both = runBoth({"scan", archive_.string(), "--sarif", "-", "--sbom", "/dev/stdout"});
    EXPECT_EQ(both.exitCode, 3);
    EXPECT_EQ(both.out, "");
    EXPECT_NE(both.err.find("only one report can go to standard output"), std::string::npos) << both.err;
    EXPECT_EQ(runBoth({"report", path("saved.json"), "--markdown", "-", "--scan-json", "-"}).exitCode, 3);
}

TEST_F(ScanReportFlags, UnusableFlagsAndPathsFailWithTheErrorCode)
{
    // Waivers and a baseline filter the CI report: without one they are refused.
    const auto waivers = write("waivers.json", R"({"schemaVersion":"1","rules":[]})");
    EXPECT_EQ(run({"scan", archive_.string(), "--waivers", waivers}).exitCode, 3);
    // The plain-text report and the JSON result both go to standard output.
    EXPECT_EQ(run({"scan", archive_.string(), "--json", "--text"}).exitCode, 3);
    // A report into a folder that does not exist is an error, not a new folder.
    EXPECT_EQ(run({"scan", archive_.string(), "--sarif", path("missing/out.sarif")}).exitCode, 3);
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

}  // namespace
