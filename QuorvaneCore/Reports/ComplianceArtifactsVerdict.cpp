// The parts of the CI report and the scan diff that need a verdict: the
// scan's stored one, else one evaluated from its issues.

#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"

#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"

#include <algorithm>
#include <set>

namespace quorvane::ComplianceArtifacts {

namespace {

// Builds the CI report record and the scan diff. A bare result becomes an EvaluatedScan first, and
// the overload taking that fills the record; versionedReportJSON serialises it, while
// filteredReport works on a finished record. The verdict's counts derive from report.findings, so
// both functions that set the findings count them again afterwards. diff reduces each scan to sets
// of SDK names and issue lines and subtracts them in both directions.
std::string riskLevelText(RiskLevel level)
{
    return std::string(json::toText(level));
}

// The stable sort matters for texts that differ in bytes but share a canonical form, such as a
// precomposed "é" and "e" plus a combining accent: neither sorts before the other, so they keep
// their incoming order and the output stays deterministic.
std::vector<std::string> sortedCanonically(std::vector<std::string> lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return text::canonicalLess(a, b); });
    return lines;
}

// The display name is the identity of an SDK here, so inventory entries with the same name
// collapse into one key. Both sides of a diff need the same language, or one SDK could appear as
// removed and added.
std::set<std::string> sdkKeys(const ScanResult& result, const LocalizationBundle& in)
{
    std::set<std::string> keys;
    for (const auto& sdk : result.thirdPartySDKInventory) {
        keys.insert(sdk.displayName(in));
    }
    return keys;
}

// Members of a missing from b, without repeats, in code-point order of
// their canonical forms.
std::vector<std::string> difference(const std::set<std::string>& a, const std::set<std::string>& b)
{
    std::vector<std::string> out;
    for (const auto& value : a) {
        // Membership compares exact bytes; the canonical form only decides the order of the
        // result.
        if (!b.contains(value)) {
            out.push_back(value);
        }
    }
    return sortedCanonically(std::move(out));
}

}  // namespace

VersionedScanReport versionedReport(const ScanResult& result, std::string_view toolVersion,
                                    std::string_view scanIdentifier, Date generatedAt, const LocalizationBundle& in)
{
    return versionedReport(EvaluatedScan::evaluate(result, in), toolVersion, scanIdentifier, generatedAt);
}

VersionedScanReport versionedReport(const EvaluatedScan& scan, std::string_view toolVersion,
                                    std::string_view scanIdentifier, Date generatedAt)
{
    const ScanResult& result = scan.result;
    VersionedScanReport report;
    report.findings = ciFindings(result);
    const AppStoreVerdict& verdict = scan.verdict;
    report.toolVersion = std::string(toolVersion);
    report.scanIdentifier = std::string(scanIdentifier);
    report.generatedAt = generatedAt;
    report.riskLevel = riskLevelText(result.riskLevel);
    report.riskScore = result.riskScore;
    report.complianceScore = verdict.score;
    report.verdict.decision = std::string(json::toText(verdict.decision));
    report.verdict.score = verdict.score;
    // Must follow the assignment of findings above, since the counts are taken from that list.
    report.verdict.countFindings(report.findings);
    return report;
}

// Works on its own copy of the report. Only the findings and their counts are replaced: decision
// and score stay as evaluated, even when no finding is left.
VersionedScanReport filteredReport(VersionedScanReport report, const std::optional<WaiverFile>& waivers,
                                   const std::optional<BaselineFile>& baseline)
{
    if (waivers || baseline) {
        // Expiry is judged at generatedAt rather than at the clock, so a waiver that runs out
        // between generating and filtering still applies.
        report.findings = applyWaiversAndBaseline(report.findings, waivers, baseline, report.generatedAt);
        report.verdict.countFindings(report.findings);
    }
    return report;
}

std::string versionedReportJSON(const ScanResult& result, std::string_view toolVersion,
                                std::string_view scanIdentifier, const LocalizationBundle& in)
{
    return artifacts::sortedJSONText(versionedReport(result, toolVersion, scanIdentifier, Date::now(), in).toJSON());
}

ScanDiffReport diff(const ScanResult& older, const ScanResult& newer, std::string_view oldLabel,
                    std::string_view newLabel, const LocalizationBundle& in)
{
    const auto oldSDKs = sdkKeys(older, in);
    const auto newSDKs = sdkKeys(newer, in);
    const auto oldLinesList = issueLines(older);
    const auto newLinesList = issueLines(newer);
    // As sets, repeated lines count once: a line found twice in the older scan and once in the
    // newer is neither added nor resolved.
    const std::set<std::string> oldLines(oldLinesList.begin(), oldLinesList.end());
    const std::set<std::string> newLines(newLinesList.begin(), newLinesList.end());

    ScanDiffReport report;
    report.oldReportLabel = std::string(oldLabel);
    report.newReportLabel = std::string(newLabel);
    report.oldRiskLevel = riskLevelText(older.riskLevel);
    report.newRiskLevel = riskLevelText(newer.riskLevel);
    report.oldRiskScore = older.riskScore;
    report.newRiskScore = newer.riskScore;
    report.oldComplianceScore = effectiveVerdictScore(older, in);
    report.newComplianceScore = effectiveVerdictScore(newer, in);
    // The first argument is the side whose extra members are kept. With old {A, B} and new {B, C},
    // this gives C as added and the next call gives A as removed.
    report.addedSDKs = difference(newSDKs, oldSDKs);
    report.removedSDKs = difference(oldSDKs, newSDKs);
    report.addedIssues = difference(newLines, oldLines);
    report.resolvedIssues = difference(oldLines, newLines);
    return report;
}

}  // namespace quorvane::ComplianceArtifacts
