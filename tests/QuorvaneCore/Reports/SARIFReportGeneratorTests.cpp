/*
 * Checks the SARIF log generated from a scan result: its structure, the choice and order of
 * results, their levels, the rules they point to and the artifact location. Most tests start from
 * a scan with nothing to report, add the findings they need, and parse the generated text back
 * into JSON. A shared validator then checks the links between results and rules. The last test
 * also looks at the raw text, because key order and slash escaping can't be seen after parsing.
 */
#include "QuorvaneCore/Reports/SARIFReportGenerator.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace quorvane;
using json::Json;

namespace {

Json sarif(const ScanResult& result, std::optional<std::string> path = std::nullopt)
{
    // The fixed tool version reappears as the driver version in the clean scan test.
    const auto text = SARIFReportGenerator::generate(result, path, "1.2.3");
    auto parsed = json::parse(text);
    EXPECT_TRUE(parsed) << text;
    // Text that does not parse has already been recorded as a failure. The empty object lets the
    // caller carry on to its own checks instead of dereferencing nothing.
    return parsed ? *parsed : Json::object();
}

// The members the SARIF 2.1.0 schema requires, and the references between
// rules and results that consumers follow.
void expectValidSARIF(const Json& log)
{
    // A fatal assertion leaves this helper but not the test that called it, so callers still run
    // their own checks afterwards. The log is const, so a lookup can't create a missing member,
    // which is why presence is asserted before going deeper.
    ASSERT_TRUE(log.is_object());
    EXPECT_EQ(log.value("version", ""), "2.1.0");
    EXPECT_EQ(log.value("$schema", ""), ReportSettings::current().sarifSchemaURI);
    ASSERT_TRUE(log.contains("runs") && log["runs"].is_array());
    ASSERT_EQ(log["runs"].size(), 1u);
    const Json& run = log["runs"][0];
    ASSERT_TRUE(run.contains("tool") && run["tool"].contains("driver"));
    const Json& driver = run["tool"]["driver"];
    EXPECT_TRUE(driver["name"].is_string() && !driver["name"].get<std::string>().empty());
    ASSERT_TRUE(driver["rules"].is_array());
    std::set<std::string> ids;
    for (const auto& rule : driver["rules"]) {
        ASSERT_TRUE(rule["id"].is_string());
        // insert reports false in second when the id is already in the set, which is how a
        // repeated rule shows up.
        EXPECT_TRUE(ids.insert(rule["id"].get<std::string>()).second) << "rule ids are unique";
        EXPECT_TRUE(rule["shortDescription"]["text"].is_string());
        if (rule.contains("fullDescription")) {
            EXPECT_TRUE(rule["fullDescription"]["text"].is_string());
        }
    }
    ASSERT_TRUE(run["results"].is_array());
    for (const auto& result : run["results"]) {
        ASSERT_TRUE(result["message"]["text"].is_string());
        // Read as a signed number so that -1 fails the lower bound instead of wrapping to a huge
        // index. Both bounds must hold before the index is used on the rules.
        const auto index = result["ruleIndex"].get<std::int64_t>();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<std::int64_t>(driver["rules"].size()));
        // A result names its rule twice, by position and by id, and both must lead to the same
        // entry.
        EXPECT_EQ(driver["rules"][index]["id"], result["ruleId"]);
        const auto level = result["level"].get<std::string>();
        EXPECT_TRUE(level == "error" || level == "warning" || level == "note") << level;
        // Locations are optional, but a list that is present must have a first entry with a URI.
        if (result.contains("locations")) {
            ASSERT_TRUE(result["locations"].is_array());
            EXPECT_TRUE(result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"].is_string());
        }
    }
}

// The baseline for the tests: low risk, score 0 and no findings. The accessibility result is
// present with its default status, which adds no result of its own, and a test can change that
// status through the optional without creating it first.
ScanResult cleanScan()
{
    ScanResult r;
    r.riskLevel = RiskLevel::low;
    r.riskScore = 0;
    r.justification = "Nothing to report.";
    r.accessibilityNutritionLabels = AccessibilityNutritionLabelsResult{};
    return r;
}

}  // namespace

// With no findings the log still holds one result, whose message is put together from the risk
// level, the score and the justification. The rule carries no full description.
TEST(SARIFReportGenerator, CleanScanGivesOneSummaryNote)
{
    const Json log = sarif(cleanScan());
    expectValidSARIF(log);
    const Json& run = log["runs"][0];
    ASSERT_EQ(run["tool"]["driver"]["rules"].size(), 1u);
    EXPECT_EQ(run["tool"]["driver"]["rules"][0]["id"], "quorvane/scan-summary");
    EXPECT_FALSE(run["tool"]["driver"]["rules"][0].contains("fullDescription"));
    ASSERT_EQ(run["results"].size(), 1u);
    EXPECT_EQ(run["results"][0]["level"], "note");
    EXPECT_EQ(run["results"][0]["ruleIndex"], 0);
    EXPECT_EQ(run["results"][0]["message"]["text"], "Quorvane scan: LOW (score 0). Nothing to report.");
    EXPECT_EQ(run["tool"]["driver"]["version"], "1.2.3");
    EXPECT_EQ(run["tool"]["driver"]["name"], "Quorvane");
    EXPECT_EQ(run["tool"]["driver"]["informationUri"], ReportSettings::current().productURL);
}

// The score stays at 0 in all three cases, so the level can only come from the risk level.
TEST(SARIFReportGenerator, SummaryLevelFollowsTheRiskLevel)
{
    const std::pair<RiskLevel, const char*> cases[] = {
        {RiskLevel::low, "note"}, {RiskLevel::medium, "warning"}, {RiskLevel::high, "error"}};
    for (const auto& [level, expected] : cases) {
        ScanResult r = cleanScan();
        r.riskLevel = level;
        EXPECT_EQ(sarif(r)["runs"][0]["results"][0]["level"], expected);
    }
}

// The summary is a fallback: a single accessibility result is enough to drop it, leaving one
// result rather than two.
TEST(SARIFReportGenerator, AccessibilityAloneReplacesTheSummary)
{
    ScanResult r = cleanScan();
    r.accessibilityNutritionLabels->status = AccessibilityNutritionLabelsResult::Status::needsAttention;
    const Json log = sarif(r);
    expectValidSARIF(log);
    const Json& results = log["runs"][0]["results"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["ruleId"], "quorvane/accessibility-nutrition-labels");
    EXPECT_EQ(results[0]["level"], "warning");
    // Looked up through the same localization call, so the check does not depend on which language
    // is active.
    EXPECT_EQ(results[0]["message"]["text"], LocalizedString::text("Recommendations below"));
}

// Fills each source of findings at once and compares the whole list of rule ids and levels, so a
// wrong order fails as well as a wrong entry. Findings that share an id share a rule: the 13
// results below need 10 rules.
TEST(SARIFReportGenerator, RawFindingsInStepOrderWithLevelsAndOneRulePerId)
{
    ScanResult r = cleanScan();
    r.riskLevel = RiskLevel::high;
    r.sensitiveAPIs = {"UserDefaults", "DiskSpace"};
    r.hasMainManifest = false;
    // The repeated name is kept on purpose of the count: it gives two results under one rule.
    r.missingManifests = {"Foo", "Foo"};
    r.riskyFrameworks = {{"Tracker", "1.0"}};
    AppStoreReadinessResult readiness;
    readiness.checklistToFix = {"Add CFBundleName"};
    PlistComplianceResult plist;
    // The warning comes first here, yet the two errors are expected ahead of it. They share the
    // rule plist-ats, the warning gets plist-ats-warning, and the informative finding gives no
    // result.
    plist.findings = {
        {"ats", ReadinessSeverity::warning, "ats.exception", "ATS exception", std::nullopt},
        {"ats", ReadinessSeverity::error, "ats.arbitrary", "Arbitrary loads", "https://example.org/ats"},
        {"ats", ReadinessSeverity::error, "ats.other", "Second error", std::nullopt},
        {"ats", ReadinessSeverity::info, "ats.note", "Only informative", std::nullopt},
    };
    readiness.plistCompliance = plist;
    IconCheckResult icons;
    // Icon rules are named after the issue code, not a group, and the informative issue is
    // dropped.
    icons.issues = {{IconIssueSeverity::error, "marketing.missing", "No marketing icon", std::nullopt},
                    {IconIssueSeverity::info, "catalog.notInspectable", "Info only", std::nullopt},
                    {IconIssueSeverity::warning, "tintable.missing", "No tinted icon", std::nullopt}};
    readiness.iconCheck = icons;
    AppStoreReviewExtrasResult extras;
    // Unlike the informative plist and icon findings, this one is kept and becomes a note.
    extras.findings = {{"network", ReadinessSeverity::info, "network.domains", "Domains seen", std::nullopt}};
    readiness.reviewExtras = extras;
    r.appStoreReadiness = readiness;

    const Json log = sarif(r);
    expectValidSARIF(log);
    const Json& results = log["runs"][0]["results"];
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& result : results) {
        got.emplace_back(result["ruleId"], result["level"]);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"quorvane/missing-privacy-manifest", "error"},
        {"quorvane/missing-framework-manifest", "error"},
        {"quorvane/missing-framework-manifest", "error"},
        {"quorvane/sensitive-api", "warning"},
        {"quorvane/sensitive-api", "warning"},
        {"quorvane/risky-framework", "warning"},
        {"quorvane/app-store-readiness", "error"},  // risk level HIGH
        {"quorvane/plist-ats", "error"},
        {"quorvane/plist-ats", "error"},
        {"quorvane/plist-ats-warning", "warning"},
        {"quorvane/icon-marketing.missing", "error"},
        {"quorvane/icon-tintable.missing", "warning"},
        {"quorvane/review-network", "note"},
    };
    EXPECT_EQ(got, expected);

    const Json& rules = log["runs"][0]["tool"]["driver"]["rules"];
    ASSERT_EQ(rules.size(), 10u);
    // The rule of a finding group takes the texts of its first finding.
    EXPECT_EQ(rules[5]["id"], "quorvane/plist-ats");
    // Among the errors, "Arbitrary loads" comes before "Second error", so it names the rule. The
    // earlier warning has no say, as it belongs to another rule.
    EXPECT_EQ(rules[5]["shortDescription"]["text"], "Arbitrary loads");
    EXPECT_EQ(rules[5]["fullDescription"]["text"], "https://example.org/ats");
    // Results 7 and 8 are the two plist errors, with different messages but one rule.
    EXPECT_EQ(results[7]["ruleIndex"], results[8]["ruleIndex"]);
    EXPECT_EQ(rules[0]["fullDescription"]["text"],
              ReportSettings::current().appleURL("/documentation/bundleresources/privacy_manifest_files"));
    EXPECT_EQ(results[1]["message"]["text"], "Missing privacy manifest for framework: Foo");
    EXPECT_EQ(results[5]["message"]["text"], "Risky framework: Tracker");
}

// The sensitive API is still reported when the main manifest exists; just the
// missing-privacy-manifest error goes away.
TEST(SARIFReportGenerator, MainManifestPresentSkipsOnlyThatResult)
{
    ScanResult r = cleanScan();
    r.sensitiveAPIs = {"UserDefaults"};
    r.hasMainManifest = true;
    // Copied rather than bound by reference, because the log returned by the helper is a temporary
    // that ends with this statement.
    const Json results = sarif(r)["runs"][0]["results"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["ruleId"], "quorvane/sensitive-api");
    EXPECT_EQ(results[0]["message"]["text"], "Sensitive API: UserDefaults");
}

// No path and an empty path both leave locations out. A plain path becomes a file URI with
// reserved characters percent-encoded, so "a#b?c%" turns into "a%23b%3Fc%25" while slashes stay. A
// path that is already a file URI passes through unchanged and is not encoded again.
TEST(SARIFReportGenerator, LocationsFromTheArtifactPath)
{
    struct Case {
        std::optional<std::string> path;
        std::optional<std::string> uri;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {std::string(), std::nullopt},
        {std::string("/tmp/My App.ipa"), std::string("file:///tmp/My%20App.ipa")},
        {std::string("file:///already/there.ipa"), std::string("file:///already/there.ipa")},
        {std::string("/tmp/a#b?c%.ipa"), std::string("file:///tmp/a%23b%3Fc%25.ipa")},
    };
    ScanResult r = cleanScan();
    // Two findings give more than one result, so the loop shows that the location goes on each and
    // not just on the first.
    r.missingManifests = {"A", "B"};
    for (const auto& c : cases) {
        const Json results = sarif(r, c.path)["runs"][0]["results"];
        for (const auto& result : results) {
            if (!c.uri) {
                EXPECT_FALSE(result.contains("locations"));
            } else {
                EXPECT_EQ(result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"], *c.uri);
            }
        }
    }
    // A relative name is made absolute. The folders in between depend on the environment, so just
    // the two ends are compared.
    const auto relative = SARIFReportGenerator::fileURI("App.ipa");
    EXPECT_TRUE(relative.starts_with("file:///")) << relative;
    EXPECT_TRUE(relative.ends_with("/App.ipa")) << relative;
}

TEST(SARIFReportGenerator, FullSampleIsValidAndKeysAreSorted)
{
    const auto text = SARIFReportGenerator::generate(quorvane::testing::fullScanResult(), "/tmp/x.ipa", "0.3");
    expectValidSARIF(*json::parse(text));
    EXPECT_LT(text.find("\"$schema\""), text.find("\"runs\""));
    // The value is part of the search because the driver has a version key too, with "0.3", inside
    // the runs.
    EXPECT_LT(text.find("\"runs\""), text.find("\"version\": \"2.1.0\""));
    EXPECT_LT(text.find("\"level\""), text.find("\"locations\""));
    EXPECT_LT(text.find("\"locations\""), text.find("\"message\""));
    EXPECT_LT(text.find("\"message\""), text.find("\"ruleId\""));
    // Slashes are written as \/ in the raw text, which JSON allows and a parser turns back into
    // plain slashes.
    EXPECT_NE(text.find("file:\\/\\/\\/tmp\\/x.ipa"), std::string::npos);
}
