/*
 * Derives the compliance outputs from a ScanResult: CI findings, the SBOM, and the issue lines and
 * summary text for comparing two scans. ciFindings flattens several parts of the result into one
 * deduplicated, sorted list, and applyWaiversAndBaseline then filters such a list by id. For the
 * SBOM, sbomJSON calls sbomReport, which calls sbomComponents, and hands the record to the sorted
 * JSON writer. The functions keep no state between calls, so a caller passes each result on to the
 * next step.
 */
#include "QuorvaneCore/Infrastructure/TextJoin.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"

#include "QuorvaneCore/Checkers/CheckerSupport.hpp"
#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"

#include <unicode/coll.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>

namespace quorvane::ComplianceArtifacts {

namespace {

// The enum's JSON text, so a finding's severity reads the same here as where the enum itself is
// written to JSON.
std::string_view severityText(ReadinessSeverity severity)
{
    return json::toText(severity);
}

}  // namespace

// ---- CI findings -------------------------------------------------------------

// The checkers' own finding-id tail, so a CI finding and a checker's
// finding made from one name agree.
std::string slug(std::string_view input) { return checkers::findingIDSuffix(input); }

std::vector<CIFinding> ciFindings(const ScanResult& result)
{
    // Fetched once, so the links built from it in one list come from the same settings.
    const auto settings = ReportSettings::current();
    std::vector<CIFinding> collected;
    for (const auto& name : result.missingManifests) {
        // The slug goes into the id while the message keeps the name as found. The id is what
        // waivers and baselines match, so changing its prefix would detach existing entries.
        collected.push_back({"manifest.missing." + slug(name), "manifest", "error", FindingConfidence::high,
                             "Missing privacy manifest for framework: " + name,
                             settings.appleURL("/support/third-party-SDK-requirements/")});
    }
    for (const auto& name : result.sensitiveAPIs) {
        collected.push_back(
            {"api.sensitive." + slug(name), "required_reason_api", "warning", FindingConfidence::high,
             "Sensitive API detected: " + name,
             settings.appleURL(
                 "/documentation/bundleresources/privacy_manifest_files/describing_use_of_required_reason_api")});
    }
    if (const auto& readiness = result.appStoreReadiness) {
        // Checklist items are plain sentences, so the id is derived from the wording: rewording an
        // item can change its id and leave an older waiver without effect.
        for (const auto& item : readiness->checklistToFix) {
            collected.push_back(
                {"checklist." + slug(item), "readiness", "warning", FindingConfidence::medium, item, std::nullopt});
        }
        if (readiness->plistCompliance) {
            for (const auto& f : readiness->plistCompliance->findings) {
                // These findings bring their own id, category and severity; only the confidence is
                // assigned here.
                collected.push_back({f.id, f.category, std::string(severityText(f.severity)),
                                     FindingConfidence::high, f.message, f.docURL});
            }
        }
        if (readiness->reviewExtras) {
            for (const auto& f : readiness->reviewExtras->findings) {
                // Findings in these three categories are marked heuristic, the remaining extras
                // medium.
                const bool heuristic =
                    f.category == "account" || f.category == "network" || f.category == "hardening";
                collected.push_back({f.id, f.category, std::string(severityText(f.severity)),
                                     heuristic ? FindingConfidence::heuristic : FindingConfidence::medium,
                                     f.message, f.docURL});
            }
        }
    }

    // Equal findings collapse; the first of each keeps its place before the
    // sort, so findings sharing an id keep the order they were found in.
    std::unordered_set<CIFinding> seen;
    std::vector<CIFinding> unique;
    for (auto& finding : collected) {
        // The set takes a copy, so moving the finding out afterwards leaves the set's entry
        // intact. Equality covers every field: two findings with one id but different messages
        // both stay.
        if (seen.insert(finding).second) {
            unique.push_back(std::move(finding));
        }
    }
    // Stability matters because the comparison looks at the id alone.
    std::stable_sort(unique.begin(), unique.end(),
                     [](const CIFinding& a, const CIFinding& b) { return text::canonicalLess(a.id, b.id); });
    return unique;
}

// ---- Waivers and baseline ------------------------------------------------------

std::vector<CIFinding> applyWaiversAndBaseline(const std::vector<CIFinding>& findings,
                                               const std::optional<WaiverFile>& waivers,
                                               const std::optional<BaselineFile>& baseline, Date reference)
{
    // Waivers and baseline feed one set of ids. A suppressed id removes every finding that carries
    // it, whatever its message or severity.
    std::unordered_set<std::string> suppressed;
    if (waivers) {
        for (const auto& rule : waivers->rules) {
            // A rule without an expiry always holds, and one that expires exactly at the reference
            // time still counts; it lapses only once its expiry is earlier.
            if (!rule.expiresAt || !(*rule.expiresAt < reference)) {
                suppressed.insert(rule.id);
            }
        }
    }
    if (baseline) {
        // Baseline ids have no expiry and suppress regardless of the reference time.
        suppressed.insert(baseline->findingIDs.begin(), baseline->findingIDs.end());
    }
    std::vector<CIFinding> kept;
    for (const auto& f : findings) {
        if (!suppressed.contains(f.id)) {
            kept.push_back(f);
        }
    }
    return kept;
}

// ---- SBOM ------------------------------------------------------------------------

std::vector<SBOMComponent> sbomComponents(const ScanResult& result)
{
    std::vector<SBOMComponent> components;
    // The inventory wins when it has entries, since it knows type, manifest and risk for each SDK.
    // The plain framework list is only a fallback and is not merged in.
    if (!result.thirdPartySDKInventory.empty()) {
        for (const auto& sdk : result.thirdPartySDKInventory) {
            components.push_back({sdk.name, sdk.version, std::string(json::toText(sdk.type)),
                                  sdk.hasPrivacyManifest, std::string(json::toText(sdk.riskLevel))});
        }
    } else {
        // Looked up in sets: a crafted build may hold tens of thousands of frameworks.
        const std::set<std::string> missingNames(result.missingManifests.begin(), result.missingManifests.end());
        // Keyed by name and version together: if version 1.0 of a framework is listed as risky, a
        // 2.0 of the same name is not marked.
        std::set<std::pair<std::string, std::optional<std::string>>> riskyOnes;
        for (const auto& framework : result.riskyFrameworks) {
            riskyOnes.emplace(framework.name, framework.version);
        }
        for (const auto& framework : result.frameworks) {
            // Manifests are matched by name only, so two versions of one framework share the
            // answer.
            const bool missing = missingNames.contains(framework.name);
            const bool risky = riskyOnes.contains({framework.name, framework.version});
            // Without an inventory there is no graded risk, so a framework not listed as risky is
            // reported as "unknown" rather than low.
            components.push_back({framework.name, framework.version, "framework", !missing,
                                  risky ? "high" : "unknown"});
        }
    }

    // Case-insensitive, locale-aware order of names; names that compare
    // equal keep their input order.
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps the order independent of the machine's language settings.
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status) && collator) {
        // Secondary strength ignores case but still tells accents apart: "alamofire" and
        // "Alamofire" tie, "Resume" and "Résumé" do not.
        collator->setStrength(icu::Collator::SECONDARY);
        std::stable_sort(components.begin(), components.end(), [&](const SBOMComponent& a, const SBOMComponent& b) {
            UErrorCode s = U_ZERO_ERROR;
            return collator->compareUTF8(a.name, b.name, s) == UCOL_LESS;
        });
    } else {
        // Used when ICU gives no collator; lowercasing both names keeps the order
        // case-insensitive.
        std::stable_sort(components.begin(), components.end(), [](const SBOMComponent& a, const SBOMComponent& b) {
            return text::canonicalLess(text::lowercased(a.name), text::lowercased(b.name));
        });
    }
    return components;
}

// Identifier and time come from the caller, so the same arguments describe the same report.
SBOMReport sbomReport(const ScanResult& result, std::optional<std::string> artifact, std::string scanIdentifier,
                      Date generatedAt)
{
    SBOMReport report;
    report.scanIdentifier = std::move(scanIdentifier);
    report.generatedAt = generatedAt;
    report.artifact = std::move(artifact);
    report.components = sbomComponents(result);
    return report;
}

std::string sbomJSON(const ScanResult& result, const std::optional<std::string>& artifact,
                     std::string_view scanIdentifier)
{
    // The time is not passed on, so sbomReport's default argument supplies it.
    return artifacts::sortedJSONText(sbomReport(result, artifact, std::string(scanIdentifier)).toJSON());
}

std::string newScanIdentifier()
{
    // The identifier is made from the current time; take it once and reuse it where several
    // artifacts must name the same scan.
    return ScanHistoryEntry::makeScanIdentifier(Date::now());
}

// ---- Scan diff -----------------------------------------------------------------------

std::vector<std::string> issueLines(const ScanResult& result)
{
    // The prefixes keep a name found in two lists apart, for example as a missing manifest and as
    // a risky framework.
    std::vector<std::string> lines;
    for (const auto& name : result.missingManifests) {
        lines.push_back("Missing manifest: " + name);
    }
    for (const auto& framework : result.riskyFrameworks) {
        // The version is left out, so a risky framework that only changes its version yields the
        // same line in both scans.
        lines.push_back("Risky framework: " + framework.name);
    }
    for (const auto& name : result.sensitiveAPIs) {
        lines.push_back("Sensitive API: " + name);
    }
    if (result.appStoreReadiness) {
        for (const auto& item : result.appStoreReadiness->checklistToFix) {
            lines.push_back(item);
        }
    }
    return lines;
}

namespace {

// The list joined, or "-" when it is empty.
std::string joinedOrDash(const std::vector<std::string>& list, std::string_view separator)
{
    // The dash keeps an empty list visible instead of leaving a bare label.
    return list.empty() ? std::string("-") : text::joined(list, separator);
}

}  // namespace

std::string diffSummaryText(const ScanDiffReport& r)
{
    // A right arrow, placed between the old value and the new one, as in "Risk: LOW (10) → HIGH
    // (80)".
    const std::string arrow = " \u2192 ";
    std::string out;
    out += "Compared reports: " + r.oldReportLabel + arrow + r.newReportLabel + "\n";
    out += "Risk: " + r.oldRiskLevel + " (" + std::to_string(r.oldRiskScore) + ")" + arrow + r.newRiskLevel + " (" +
           std::to_string(r.newRiskScore) + ")\n";
    out += "Compliance score: " + std::to_string(r.oldComplianceScore) + arrow +
           std::to_string(r.newComplianceScore) + "\n";
    out += "Added SDKs: " + joinedOrDash(r.addedSDKs, ", ") + "\n";
    out += "Removed SDKs: " + joinedOrDash(r.removedSDKs, ", ") + "\n";
    // Issue lines can be whole sentences with commas in them, so a bar separates them where the
    // SDK names use a comma.
    out += "Added issues: " + joinedOrDash(r.addedIssues, " | ") + "\n";
    // The last line has no line feed; a caller that appends text must add its own.
    out += "Resolved issues: " + joinedOrDash(r.resolvedIssues, " | ");
    return out;
}

}  // namespace quorvane::ComplianceArtifacts
