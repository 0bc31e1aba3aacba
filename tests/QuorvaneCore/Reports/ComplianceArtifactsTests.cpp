/*
 * Follows a scan result into the records meant for other tools: CI findings, a software bill of
 * materials, waiver and baseline files, and a comparison of two reports. Findings get stable ids,
 * largely built from slugs, and waivers and baselines later match on those ids, so a change to the
 * slug rules would detach existing waiver files. The tests therefore fix exact ids, orders and
 * texts. They also decode the records again, to show which missing or malformed fields are
 * refused.
 */
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"

#include "QuorvaneCore/Reports/ReportSettings.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

#include <regex>

using namespace quorvane;
namespace CA = quorvane::ComplianceArtifacts;

namespace {

// Keeps order and duplicates, so a comparison also checks sorting and how often an id appears.
std::vector<std::string> ids(const std::vector<CIFinding>& findings)
{
    std::vector<std::string> out;
    for (const auto& f : findings) {
        out.push_back(f.id);
    }
    return out;
}

// Fills the fields that waiver matching doesn't depend on with constants. The message can be set
// so that two findings may share an id and still differ.
CIFinding finding(std::string id, std::string message = "m")
{
    return {std::move(id), "c", "warning", FindingConfidence::high, std::move(message), std::nullopt};
}

}  // namespace

TEST(ComplianceArtifactsSlug, LowerCasesAndJoinsRunsOfOtherCharactersWithOneDot)
{
    // Dots at either end are dropped, so input without letters or digits gives an empty slug. É
    // stays outside ASCII when lower-cased and counts as a separator, which leaves "clair". The
    // Kelvin sign shows the order of steps: lower-casing comes first, since filtering first would
    // lose the k and give "elvin".
    const std::pair<const char*, const char*> cases[] = {
        {"Google-Mobile-Ads SDK", "google.mobile.ads.sdk"},
        {"Éclair Kit", "clair.kit"},
        {" -- ++ ", ""},
        {"..FBSDKCoreKit..", "fbsdkcorekit"},
        {"Add CFBundleName", "add.cfbundlename"},
        {"a__b", "a.b"},
        {"R2-D2", "r2.d2"},
        {"\u212Aelvin", "kelvin"},  // the Kelvin sign lower-cases to an ASCII k
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(CA::slug(input), expected) << input;
    }
}

TEST(ComplianceArtifactsCIFindings, SourcesFieldsAndOrder)
{
    ScanResult r;
    // The repeated name must yield one finding. "+++" has an empty slug, so its id ends right
    // after the dot: "manifest.missing.".
    r.missingManifests = {"Foo SDK", "Foo SDK", "+++"};
    r.sensitiveAPIs = {"UserDefaults"};
    AppStoreReadinessResult readiness;
    readiness.checklistToFix = {"Add CFBundleName"};
    PlistComplianceResult plist;
    plist.findings = {{"ats", ReadinessSeverity::error, "ats.arbitraryLoads", "ATS off", "https://example.org/ats"}};
    readiness.plistCompliance = plist;
    AppStoreReviewExtrasResult extras;
    // The first two differ in the case of the category, which decides the confidence further down.
    extras.findings = {{"network", ReadinessSeverity::info, "network.http", "Plain HTTP", std::nullopt},
                       {"Network", ReadinessSeverity::warning, "network.other", "Other", std::nullopt},
                       {"privacy", ReadinessSeverity::warning, "privacy.x", "Privacy", std::nullopt}};
    readiness.reviewExtras = extras;
    r.appStoreReadiness = readiness;

    const auto findings = CA::ciFindings(r);
    // Findings are sorted by id, whatever their source. Ids from the plist and review checks are
    // taken over unchanged, capitals included, while names and checklist texts pass through the
    // slug. The indexes used below rely on this order.
    EXPECT_EQ(ids(findings),
              (std::vector<std::string>{"api.sensitive.userdefaults", "ats.arbitraryLoads", "checklist.add.cfbundlename",
                                        "manifest.missing.", "manifest.missing.foo.sdk", "network.http",
                                        "network.other", "privacy.x"}));
    // The expected link is built from the current settings, so the test doesn't depend on a
    // particular base address.
    const auto settings = ReportSettings::current();
    const auto& manifest = findings[4];
    EXPECT_EQ(manifest.category, "manifest");
    EXPECT_EQ(manifest.severity, "error");
    EXPECT_EQ(manifest.confidence, FindingConfidence::high);
    EXPECT_EQ(manifest.message, "Missing privacy manifest for framework: Foo SDK");
    EXPECT_EQ(manifest.docURL, settings.appleURL("/support/third-party-SDK-requirements/"));
    EXPECT_EQ(findings[0].category, "required_reason_api");
    EXPECT_EQ(findings[0].message, "Sensitive API detected: UserDefaults");
    EXPECT_EQ(findings[1].docURL, "https://example.org/ats");
    EXPECT_EQ(findings[1].severity, "error");
    EXPECT_EQ(findings[2].confidence, FindingConfidence::medium);
    EXPECT_EQ(findings[2].docURL, std::nullopt);
    EXPECT_EQ(findings[5].confidence, FindingConfidence::heuristic);
    EXPECT_EQ(findings[5].severity, "info");
    EXPECT_EQ(findings[6].confidence, FindingConfidence::medium) << "category match is case-sensitive";
    EXPECT_EQ(findings[7].confidence, FindingConfidence::medium);

    // A checklist finding has no docURL key at all.
    const auto text = json::serialize(findings[2].toJSON());
    EXPECT_EQ(text.find("docURL"), std::string::npos);
}

TEST(ComplianceArtifactsCIFindings, WithoutReadinessOnlyManifestAndAPIFindings)
{
    ScanResult r;
    // Both names have the slug foo.sdk, but each message quotes the name as given. Duplicates are
    // therefore judged by more than the id.
    r.missingManifests = {"Foo SDK", "foo-sdk"};
    r.sensitiveAPIs = {"DiskSpace"};
    const auto findings = CA::ciFindings(r);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].id, "api.sensitive.diskspace");
    // One id, two messages: both stay.
    EXPECT_EQ(findings[1].id, "manifest.missing.foo.sdk");
    EXPECT_EQ(findings[2].id, "manifest.missing.foo.sdk");
    EXPECT_NE(findings[1].message, findings[2].message);
    EXPECT_TRUE(CA::ciFindings(ScanResult{}).empty());
}

TEST(ComplianceArtifactsWaivers, ExpiryIsJudgedAtTheExactInstant)
{
    // A fixed instant is passed in, so the results don't depend on the clock.
    const Date now = Date::fromUnixSeconds(1'800'000'000);
    const std::vector<CIFinding> findings = {finding("manifest.missing.foo"), finding("a", "one"), finding("a", "two"),
                                             finding("keep")};
    struct Case {
        const char* name;
        std::optional<WaiverFile> waivers;
        std::optional<BaselineFile> baseline;
        std::vector<std::string> kept;
    };
    const auto rule = [](std::string id, std::optional<Date> expires) {
        return WaiverRule{std::move(id), expires, std::nullopt};
    };
    // A waiver still applies at the very second it expires and lapses one second later. Matching
    // is by the complete id and ignores the message, so one rule for "a" removes both findings
    // with that id. A baseline has no expiry and works even where the waiver for the same id has
    // lapsed. Date{...} counts seconds from the reference date, not Unix seconds, so Date{0} is
    // long past.
    const Case cases[] = {
        {"nothing given", std::nullopt, std::nullopt, {"manifest.missing.foo", "a", "a", "keep"}},
        {"expires exactly now", WaiverFile{"1", {rule("a", now)}}, std::nullopt, {"manifest.missing.foo", "keep"}},
        {"expired a second ago", WaiverFile{"1", {rule("a", Date{now.secondsSinceReferenceDate - 1})}}, std::nullopt,
         {"manifest.missing.foo", "a", "a", "keep"}},
        {"no expiry", WaiverFile{"1", {rule("keep", std::nullopt)}}, std::nullopt, {"manifest.missing.foo", "a", "a"}},
        {"baseline beats an expired waiver", WaiverFile{"1", {rule("a", Date{0})}}, BaselineFile{"1", {"a"}},
         {"manifest.missing.foo", "keep"}},
        {"no prefixes, no case folding", WaiverFile{"1", {rule("manifest.missing", std::nullopt), rule("KEEP", std::nullopt)}},
         std::nullopt, {"manifest.missing.foo", "a", "a", "keep"}},
        {"one live rule is enough", WaiverFile{"1", {rule("a", Date{0}), rule("a", std::nullopt)}}, std::nullopt,
         {"manifest.missing.foo", "keep"}},
        {"empty files", WaiverFile{"1", {}}, BaselineFile{"1", {}}, {"manifest.missing.foo", "a", "a", "keep"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(CA::applyWaiversAndBaseline(findings, c.waivers, c.baseline, now)), c.kept) << c.name;
    }
}

TEST(ComplianceArtifactsWaivers, FilesReadAndWriteISODates)
{
    // An expiry of null reads the same as having none.
    const auto file = json::decodeText<WaiverFile>(
        R"({"schemaVersion":"1","rules":[{"id":"a","expiresAt":"2027-01-01T00:00:00Z","reason":"known"},{"id":"b","expiresAt":null}]})");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->rules.size(), 2u);
    EXPECT_EQ(artifacts::iso8601(*file->rules[0].expiresAt), "2027-01-01T00:00:00Z");
    EXPECT_FALSE(file->rules[1].expiresAt);
    EXPECT_EQ(json::decode<WaiverFile>(file->toJSON()), file);
    // One unreadable date fails the whole file, so a mistyped expiry can't turn into a waiver
    // without end. The schema version and the list of finding ids are required as well.
    EXPECT_FALSE(json::decodeText<WaiverFile>(R"({"schemaVersion":"1","rules":[{"id":"a","expiresAt":"soon"}]})"));
    EXPECT_FALSE(json::decodeText<WaiverFile>(R"({"rules":[]})"));
    EXPECT_FALSE(json::decodeText<BaselineFile>(R"({"schemaVersion":"1"})"));
    EXPECT_TRUE(json::decodeText<BaselineFile>(R"({"schemaVersion":"1","findingIDs":["x"]})"));
}

TEST(ComplianceArtifactsSBOM, InventoryEntriesWinOverFrameworks)
{
    ScanResult r;
    // Must not appear in the output: as soon as the inventory has entries, the plain framework
    // list is ignored.
    r.frameworks = {{"Ignored", "1"}};
    r.thirdPartySDKInventory = {
        ThirdPartySDK::make(std::nullopt, "Widget", std::nullopt, SDKType::appExtension, false, SDKRiskLevel::medium),
        ThirdPartySDK::make(std::nullopt, "beta", "2.0", SDKType::framework, true, SDKRiskLevel::low),
    };
    const auto components = CA::sbomComponents(r);
    ASSERT_EQ(components.size(), 2u);
    // Sorting ignores case. By byte value, Widget would come before beta.
    EXPECT_EQ(components[0], (SBOMComponent{"beta", "2.0", "framework", true, "low"}));
    EXPECT_EQ(components[1], (SBOMComponent{"Widget", std::nullopt, "appExtension", false, "medium"}));
}

TEST(ComplianceArtifactsSBOM, FrameworksWithManifestAndRiskFromTheScan)
{
    ScanResult r;
    r.frameworks = {{"Gamma", "3"}, {"Beta", "1.0"}, {"Alpha", std::nullopt}, {"alpha", "2"}, {"Delta", "1"}};
    // Matched with case: Alpha is marked as having no manifest, while alpha isn't affected.
    r.missingManifests = {"Alpha"};
    // Risk is high only when name and version both match. Beta 1.0 does; Delta is listed here as 2
    // but shipped as 1, so it stays unknown.
    r.riskyFrameworks = {{"Beta", "1.0"}, {"Delta", "2"}};
    const auto components = CA::sbomComponents(r);
    const std::vector<SBOMComponent> expected = {
        {"Alpha", std::nullopt, "framework", false, "unknown"},
        {"alpha", "2", "framework", true, "unknown"},  // same name in another case keeps its place
        {"Beta", "1.0", "framework", true, "high"},
        {"Delta", "1", "framework", true, "unknown"},  // risky with another version
        {"Gamma", "3", "framework", true, "unknown"},
    };
    EXPECT_EQ(components, expected);

    const auto text = CA::sbomJSON(r, std::nullopt, "QV-1");
    const auto parsed = json::parse(text);
    ASSERT_TRUE(parsed);
    // Absent values are left out of the JSON instead of being written as null. The first component
    // is Alpha, which has no version.
    EXPECT_FALSE(parsed->contains("artifact"));
    EXPECT_FALSE((*parsed)["components"][0].contains("version"));
    EXPECT_EQ((*parsed)["schemaVersion"], "1.0.0");
    EXPECT_EQ((*parsed)["scanIdentifier"], "QV-1");
    EXPECT_TRUE(std::regex_match((*parsed)["generatedAt"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    // Keys appear in alphabetical order in the text itself; the parsed object alone couldn't show
    // that.
    EXPECT_LT(text.find("\"components\""), text.find("\"generatedAt\""));
    EXPECT_LT(text.find("\"generatedAt\""), text.find("\"scanIdentifier\""));
    const auto withArtifact = json::parse(CA::sbomJSON(r, "/builds/App.ipa", "QV-1"));
    EXPECT_EQ((*withArtifact)["artifact"], "/builds/App.ipa");
    EXPECT_EQ(json::decode<SBOMReport>(*withArtifact)->components, expected);
}

TEST(ComplianceArtifactsScanIdentifier, FormIsQVDateTimeAndSixHexDigits)
{
    const auto a = CA::newScanIdentifier();
    const auto b = CA::newScanIdentifier();
    // regex_match has to cover the whole string, so extra characters or lower-case hex digits
    // fail. Only the form is checked, not that the two identifiers differ.
    const std::regex form(R"(QV-\d{8}-\d{6}-[0-9A-F]{6})");
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_TRUE(std::regex_match(b, form)) << b;
}

TEST(ComplianceArtifactsDiff, IssueLinesAndSummaryText)
{
    ScanResult r;
    r.missingManifests = {"Tracker"};
    r.riskyFrameworks = {{"Tracker", "1"}};
    r.sensitiveAPIs = {"DiskSpace"};
    // Manifests come first, then risky frameworks, then APIs. A framework with two problems gets
    // two lines, and its version isn't mentioned.
    EXPECT_EQ(CA::issueLines(r),
              (std::vector<std::string>{"Missing manifest: Tracker", "Risky framework: Tracker", "Sensitive API: DiskSpace"}));
    r.appStoreReadiness = AppStoreReadinessResult{};
    r.appStoreReadiness->checklistToFix = {"Add CFBundleName"};
    // Checklist entries follow at the end, without a prefix.
    EXPECT_EQ(CA::issueLines(r).back(), "Add CFBundleName");

    ScanDiffReport report;
    report.oldReportLabel = "old";
    report.newReportLabel = "new";
    report.oldRiskLevel = "HIGH";
    report.newRiskLevel = "LOW";
    report.oldRiskScore = 14;
    report.newRiskScore = 2;
    report.oldComplianceScore = 39;
    report.newComplianceScore = 92;
    // Not in alphabetical order, which shows that the summary prints lists as they stand. SDKs are
    // joined with commas and issues with bars; an empty list is printed as a single dash.
    report.addedSDKs = {"Zeta v1", "alpha v2"};
    report.resolvedIssues = {"Missing manifest: A", "Sensitive API: B"};
    EXPECT_EQ(CA::diffSummaryText(report),
              "Compared reports: old \u2192 new\n"
              "Risk: HIGH (14) \u2192 LOW (2)\n"
              "Compliance score: 39 \u2192 92\n"
              "Added SDKs: Zeta v1, alpha v2\n"
              "Removed SDKs: -\n"
              "Added issues: -\n"
              "Resolved issues: Missing manifest: A | Sensitive API: B");
    EXPECT_EQ(json::decode<ScanDiffReport>(report.toJSON()), report);
    auto missingKey = report.toJSON();
    // A list may be empty, but its key must be there: without it the report is refused, not read
    // as having no resolved issues.
    missingKey.erase("resolvedIssues");
    EXPECT_FALSE(json::decode<ScanDiffReport>(missingKey));
}

TEST(ComplianceArtifactsCIFindings, RecordsReadBackStrictly)
{
    const auto findings = CA::ciFindings(quorvane::testing::fullScanResult());
    // Without this check, an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(findings.empty());
    for (const auto& f : findings) {
        EXPECT_EQ(json::decode<CIFinding>(f.toJSON()), f);
    }
    // Confidence must be one of the known values, while severity is free text: "x" is accepted in
    // the next example, where only the confidence differs in kind. A docURL of null is read as no
    // link.
    EXPECT_FALSE(json::decodeText<CIFinding>(
        R"({"id":"a","category":"c","severity":"x","confidence":"certain","message":"m"})"));
    EXPECT_TRUE(json::decodeText<CIFinding>(
        R"({"id":"a","category":"c","severity":"x","confidence":"heuristic","message":"m","docURL":null})"));
}
