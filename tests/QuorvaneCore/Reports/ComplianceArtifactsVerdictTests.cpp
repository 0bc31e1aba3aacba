/*
 * Checks two paths from a scan to a plain record: a pair of scans compared into a diff, and one
 * scan turned into a versioned report that waivers and a baseline can then thin out. The scans are
 * built by hand, so each expected list can be traced to its input. Both paths take their score
 * from the verdict stored in the scan and evaluate the issue catalogue when there is none. The
 * decision and score pass through filtering unchanged, while the counts are taken again from the
 * findings that remain.
 */
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"

#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
namespace CA = quorvane::ComplianceArtifacts;

namespace {

// Holds type, manifest flag and risk level constant, so two SDKs made here differ in name or
// version alone and a diff between them can come from nothing else.
ThirdPartySDK sdk(std::string name, std::optional<std::string> version)
{
    return ThirdPartySDK::make(std::nullopt, std::move(name), std::move(version), SDKType::framework, true,
                               SDKRiskLevel::low);
}

// Sets decision and score and leaves the counts at their defaults, which lets a test tell a stored
// score from one evaluated from issues.
AppStoreVerdict storedVerdict(std::int64_t score, AppStoreDecision decision)
{
    AppStoreVerdict v;
    v.decision = decision;
    v.score = score;
    return v;
}

}  // namespace

TEST(ComplianceArtifactsDiffReport, IdenticalScansChangeNothing)
{
    const ScanResult r = quorvane::testing::fullScanResult();
    const auto report = CA::diff(r, r, "old", "new");
    EXPECT_TRUE(report.addedSDKs.empty() && report.removedSDKs.empty());
    EXPECT_TRUE(report.addedIssues.empty() && report.resolvedIssues.empty());
    EXPECT_EQ(report.oldComplianceScore, report.newComplianceScore);
    const auto text = CA::diffSummaryText(report);
    // An empty list is printed as a dash, and the four lists come in a fixed order, so one search
    // covers all of them.
    EXPECT_NE(text.find("Added SDKs: -\nRemoved SDKs: -\nAdded issues: -\nResolved issues: -"), std::string::npos);
}

TEST(ComplianceArtifactsDiffReport, SDKKeysIssueLinesScoresAndOrder)
{
    ScanResult older;
    // "Same" is listed twice here and once in the newer scan, yet must show up as neither added
    // nor removed: the comparison goes by key, not by how often a key occurs.
    older.thirdPartySDKInventory = {sdk("Kit", "1.2"), sdk("Same", "1"), sdk("Same", "1"), sdk("Gone", "")};
    older.missingManifests = {"Tracker"};
    older.riskLevel = RiskLevel::high;
    older.riskScore = 14;
    older.submissionVerdict = storedVerdict(12, AppStoreDecision::blocked);
    ScanResult newer;
    newer.thirdPartySDKInventory = {sdk("Kit", "1.3"), sdk("Same", "1"), sdk("alpha", "1"), sdk("Zulu", "1")};
    newer.riskyFrameworks = {{"Tracker", "1"}};
    newer.submissionVerdict = storedVerdict(95, AppStoreDecision::ready);

    const auto report = CA::diff(older, newer, "before", "after");
    EXPECT_EQ(report.oldReportLabel, "before");
    EXPECT_EQ(report.newReportLabel, "after");
    // A new version counts as one SDK gone and another arrived, so Kit 1.2 to 1.3 appears in both
    // lists. The order is by character code: "Zulu" precedes "alpha" because capitals sort before
    // small letters.
    EXPECT_EQ(report.addedSDKs, (std::vector<std::string>{"Kit v1.3", "Zulu v1", "alpha v1"}));
    EXPECT_EQ(report.removedSDKs, (std::vector<std::string>{ThirdPartySDK(sdk("Gone", "")).displayName(), "Kit v1.2"}));
    // Tracker is named in both scans but under different kinds of issue. The kind is part of the
    // line compared, so this gives one added and one resolved issue instead of cancelling out.
    EXPECT_EQ(report.addedIssues, (std::vector<std::string>{"Risky framework: Tracker"}));
    EXPECT_EQ(report.resolvedIssues, (std::vector<std::string>{"Missing manifest: Tracker"}));
    EXPECT_EQ(report.oldRiskLevel, "HIGH");
    EXPECT_EQ(report.newRiskLevel, "LOW");
    EXPECT_EQ(report.oldComplianceScore, 12) << "the stored verdict's score";
    EXPECT_EQ(report.newComplianceScore, 95);

    // With no stored verdict the score must equal a fresh evaluation of the scan's issues.
    ScanResult unstored = newer;
    unstored.submissionVerdict.reset();
    EXPECT_EQ(CA::diff(older, unstored, "o", "n").newComplianceScore,
              AppStoreVerdict::evaluate(AppIssueCatalog::issues(unstored)).score);
}

TEST(ComplianceArtifactsVersionedReport, CountsCIFindingsAndCarriesTheStoredVerdict)
{
    ScanResult r;
    r.missingManifests = {"A"};
    r.sensitiveAPIs = {"B", "C"};
    r.riskLevel = RiskLevel::medium;
    r.riskScore = 7;
    r.submissionVerdict = storedVerdict(61, AppStoreDecision::risky);
    // A stored count that disagrees with the findings. The report below expects 1 critical for the
    // one missing manifest and 2 warnings for the two sensitive APIs, so 40 must not come through.
    r.submissionVerdict->criticalCount = 40;
    const auto report = CA::versionedReport(r, "0.3.0", "QV-20261215-050434-ABCDEF", Date::fromUnixSeconds(1'797'311'074));
    EXPECT_EQ(report.schemaVersion, "1");
    EXPECT_EQ(report.complianceScore, 61);
    EXPECT_EQ(report.verdict, (VerdictSummary{"risky", 61, 1, 2, 0}));
    EXPECT_EQ(report.riskLevel, "MEDIUM");
    EXPECT_EQ(report.findings, CA::ciFindings(r));

    const auto text = artifacts::sortedJSONText(report.toJSON());
    const char* order[] = {"\"complianceScore\"", "\"findings\"", "\"generatedAt\": \"2026-12-15T05:04:34Z\"",
                           "\"riskLevel\"", "\"riskScore\"", "\"scanIdentifier\"", "\"schemaVersion\": \"1\"",
                           "\"toolVersion\"", "\"verdict\""};
    // Each key is searched from the start of the text and must not lie before the previous one,
    // which shows the keys are written in alphabetical order.
    std::size_t last = 0;
    for (const char* key : order) {
        const auto at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, last) << key;
        last = at;
    }
    // The text must decode to an equal report, so a field added to the writer has to be added to
    // the reader as well.
    EXPECT_EQ(json::decode<VersionedScanReport>(*json::parse(text)), report);

    const auto empty = CA::versionedReport(ScanResult{}, "v", "id");
    EXPECT_TRUE(empty.findings.empty());
    EXPECT_EQ(empty.verdict.criticalCount + empty.verdict.warningCount + empty.verdict.infoCount, 0);
    EXPECT_EQ(empty.complianceScore, AppStoreVerdict::evaluate(AppIssueCatalog::issues(ScanResult{})).score);
}

TEST(ComplianceArtifactsVersionedReport, FilteredReportCountsWhatTheWaiversAndBaselineLeave)
{
    const auto finding = [](std::string id, std::string severity) {
        return CIFinding{std::move(id), "c", std::move(severity), FindingConfidence::high, "m", std::nullopt};
    };
    VersionedScanReport report;
    report.generatedAt = Date::fromUnixSeconds(1'800'000'000);
    report.verdict = VerdictSummary{"blocked", 12, 0, 0, 0};
    report.findings = {finding("e1", "error"),   finding("e2", "error"), finding("w1", "warning"),
                       finding("w2", "warning"), finding("i1", "info"),  finding("n1", "notice")};
    report.verdict.countFindings(report.findings);
    EXPECT_EQ(report.verdict, (VerdictSummary{"blocked", 12, 2, 2, 1}));  // "notice" counts nowhere

    // No files: the report as it is.
    EXPECT_EQ(CA::filteredReport(report, std::nullopt, std::nullopt), report);

    // A waiver that runs out after the report's moment holds; one that ran
    // out before it does not.
    const WaiverFile waivers{"1",
                             {WaiverRule{"e1", Date::fromUnixSeconds(1'800'000'001), std::nullopt},
                              WaiverRule{"e2", Date::fromUnixSeconds(1'799'999'999), std::nullopt},
                              WaiverRule{"i1", std::nullopt, std::nullopt}}};
    // Together with the waivers this takes out e1 (waiver still running), i1 (waiver without an
    // end) and w2 (baseline), which leaves e2, w1 and n1.
    const BaselineFile baseline{"1", {"w2"}};
    const auto filtered = CA::filteredReport(report, waivers, baseline);
    std::vector<std::string> kept;
    for (const auto& f : filtered.findings) {
        kept.push_back(f.id);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"e2", "w1", "n1"}));
    // The decision and score stay the scan's; only the counts follow the findings.
    EXPECT_EQ(filtered.verdict, (VerdictSummary{"blocked", 12, 1, 1, 0}));
    // A baseline without entries removes nothing, so the recount gives the same 2, 2 and 1.
    EXPECT_EQ(CA::filteredReport(report, std::nullopt, BaselineFile{"1", {}}).verdict, report.verdict);
}
