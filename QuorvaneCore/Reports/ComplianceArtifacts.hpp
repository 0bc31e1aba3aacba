#pragma once
// Machine-readable artifacts of finished scans, for CI pipelines and the
// history views: CI findings and the versioned CI report, waivers and
// baseline, the SBOM, scan identifiers and the diff of two scans.
//
// Every operation is a pure function of its arguments apart from the clock
// and the random part of identifiers; any thread. The JSON builders throw
// artifacts::JSONEncodingError when a text from the scan is not UTF-8.

#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"
#include "QuorvaneCore/Reports/ArtifactJSON.hpp"
#include "QuorvaneCore/Reports/CIFinding.hpp"
#include "QuorvaneCore/Reports/SBOMReport.hpp"
#include "QuorvaneCore/Reports/ScanDiffReport.hpp"
#include "QuorvaneCore/Reports/WaiverFile.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::ComplianceArtifacts {

// ---- CI findings and the versioned report ----

// Lower-cased text with every run of characters other than a-z and 0-9
// turned into one "." and the dots at both ends removed ("Éclair Kit" ->
// "clair.kit"); may be empty.
std::string slug(std::string_view text);

// The findings of a scan, without repeats, sorted by id (code points):
// missing manifests ("manifest.missing.<slug>"), sensitive APIs
// ("api.sensitive.<slug>"), readiness checklist lines ("checklist.<slug>"),
// Info.plist findings and review-extras findings (their own ids).
std::vector<CIFinding> ciFindings(const ScanResult& result);

// The report record: the scan's stored verdict (else a fresh one, made in
// the language given) with the counts of CI findings by severity;
// generatedAt is the given moment.
VersionedScanReport versionedReport(const EvaluatedScan& scan, std::string_view toolVersion,
                                    std::string_view scanIdentifier, Date generatedAt = Date::now());
VersionedScanReport versionedReport(const ScanResult& result, std::string_view toolVersion,
                                    std::string_view scanIdentifier, Date generatedAt = Date::now(),
                                    const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string versionedReportJSON(const ScanResult& result, std::string_view toolVersion,
                                std::string_view scanIdentifier,
                                const LocalizationBundle& in = LocalizedString::localizationBundle());

// ---- Waivers and baseline ----

// The findings, in their order, whose id is neither waived by a rule that
// has not expired (expiresAt absent, or at or after reference) nor listed in
// the baseline. Ids match exactly.
std::vector<CIFinding> applyWaiversAndBaseline(const std::vector<CIFinding>& findings,
                                               const std::optional<WaiverFile>& waivers,
                                               const std::optional<BaselineFile>& baseline, Date reference);
// The report with only the findings that the waivers and the baseline leave
// (as of the report's generatedAt) and its verdict's counts taken from them;
// without either file, the report as it is.
VersionedScanReport filteredReport(VersionedScanReport report, const std::optional<WaiverFile>& waivers,
                                   const std::optional<BaselineFile>& baseline);

// ---- SBOM and scan identifier ----

// One component per SDK inventory entry; without an inventory, one per
// framework (risk "high" when listed among the risky frameworks with the
// same version, else "unknown"). Sorted by name, case-insensitively, stable.
std::vector<SBOMComponent> sbomComponents(const ScanResult& result);
SBOMReport sbomReport(const ScanResult& result, std::optional<std::string> artifact, std::string scanIdentifier,
                      Date generatedAt = Date::now());
std::string sbomJSON(const ScanResult& result, const std::optional<std::string>& artifact,
                     std::string_view scanIdentifier);

// "QV-yyyyMMdd-HHmmss-XXXXXX": the current moment in UTC and six upper-case
// hexadecimal characters of a new UUID.
std::string newScanIdentifier();

// ---- Scan diff ----

// "Missing manifest: …", "Risky framework: …", "Sensitive API: …", then the
// readiness checklist lines, each in the scan's order.
std::vector<std::string> issueLines(const ScanResult& result);

// SDKs are named by ThirdPartySDK::displayName in the language given ("N/A"
// for a missing version).
ScanDiffReport diff(const ScanResult& older, const ScanResult& newer, std::string_view oldLabel,
                    std::string_view newLabel, const LocalizationBundle& in = LocalizedString::localizationBundle());

// Seven lines joined by line feeds, no final line feed; "-" for an empty list.
std::string diffSummaryText(const ScanDiffReport& report);

}  // namespace quorvane::ComplianceArtifacts
