/*
 * Converts the CI report records to and from JSON, tallies findings by severity and hashes a
 * finding. VersionedScanReport nests the other two records, so reading or writing a report runs
 * through their converters as well. The readers take required keys through json::required, and the
 * key names in each fromJSON and toJSON pair must stay the same for a written record to be
 * readable again.
 */
#include "QuorvaneCore/Reports/CIFinding.hpp"

#include "QuorvaneCore/Reports/ArtifactJSON.hpp"

namespace quorvane {

CIFinding CIFinding::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    CIFinding f;
    f.id = required<std::string>(o, "id");
    f.category = required<std::string>(o, "category");
    f.severity = required<std::string>(o, "severity");
    // Unlike severity, which is kept as plain text, confidence is read into an enum with three
    // known texts.
    f.confidence = required<FindingConfidence>(o, "confidence");
    f.message = required<std::string>(o, "message");
    f.docURL = json::optional<std::string>(o, "docURL");
    return f;
}

json::Json CIFinding::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "category", category);
    json::put(o, "severity", severity);
    json::put(o, "confidence", confidence);
    json::put(o, "message", message);
    // An absent link is not handed to put like the other fields, in step with the optional read in
    // fromJSON.
    json::putIfPresent(o, "docURL", docURL);
    return o;
}

void VerdictSummary::countFindings(const std::vector<CIFinding>& findings)
{
    // Reset first, so calling this again on the same summary replaces the counts instead of adding
    // to them. Decision and score are left alone.
    criticalCount = warningCount = infoCount = 0;
    for (const auto& finding : findings) {
        if (finding.severity == "error") {
            ++criticalCount;
        } else if (finding.severity == "warning") {
            ++warningCount;
        } else if (finding.severity == "info") {
            ++infoCount;
        }
    }
}

VerdictSummary VerdictSummary::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    VerdictSummary v;
    v.decision = required<std::string>(o, "decision");
    v.score = required<std::int64_t>(o, "score");
    v.criticalCount = required<std::int64_t>(o, "criticalCount");
    v.warningCount = required<std::int64_t>(o, "warningCount");
    v.infoCount = required<std::int64_t>(o, "infoCount");
    return v;
}

json::Json VerdictSummary::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "decision", decision);
    json::put(o, "score", score);
    json::put(o, "criticalCount", criticalCount);
    json::put(o, "warningCount", warningCount);
    json::put(o, "infoCount", infoCount);
    return o;
}

VersionedScanReport VersionedScanReport::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    VersionedScanReport r;
    // The version is stored as read and not compared with currentSchemaVersion here.
    r.schemaVersion = required<std::string>(o, "schemaVersion");
    r.toolVersion = required<std::string>(o, "toolVersion");
    r.scanIdentifier = required<std::string>(o, "scanIdentifier");
    // The date arrives as text and is parsed separately, so the failure is raised by hand and
    // tagged with its key.
    const auto generated = required<std::string>(o, "generatedAt");
    const auto date = artifacts::parseISO8601(generated);
    if (!date) {
        throw json::DecodeError("not an ISO-8601 date").within("generatedAt");
    }
    r.generatedAt = *date;
    r.riskLevel = required<std::string>(o, "riskLevel");
    r.riskScore = required<std::int64_t>(o, "riskScore");
    r.complianceScore = required<std::int64_t>(o, "complianceScore");
    r.verdict = required<VerdictSummary>(o, "verdict");
    r.findings = required<std::vector<CIFinding>>(o, "findings");
    return r;
}

json::Json VersionedScanReport::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "schemaVersion", schemaVersion);
    json::put(o, "toolVersion", toolVersion);
    json::put(o, "scanIdentifier", scanIdentifier);
    // Whole seconds only: a generatedAt with a fraction comes back from JSON without it.
    json::put(o, "generatedAt", artifacts::iso8601(generatedAt));
    json::put(o, "riskLevel", riskLevel);
    json::put(o, "riskScore", riskScore);
    json::put(o, "complianceScore", complianceScore);
    json::put(o, "verdict", verdict);
    json::put(o, "findings", findings);
    return o;
}

}  // namespace quorvane

// Covers all six fields that the defaulted equality compares, so equal findings hash alike, as an
// unordered_set requires. A field added to CIFinding may be left out here without breaking that
// rule, but must never be hashed if equality ignores it.
std::size_t std::hash<quorvane::CIFinding>::operator()(const quorvane::CIFinding& f) const noexcept
{
    std::size_t h = std::hash<std::string>{}(f.id);
    // Each step depends on the value so far, so the same texts in swapped fields normally give
    // another hash.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(f.category));
    mix(std::hash<std::string>{}(f.severity));
    mix(static_cast<std::size_t>(f.confidence));
    mix(std::hash<std::string>{}(f.message));
    // A missing link mixes in 0, a present one its hash plus 1.
    mix(f.docURL ? std::hash<std::string>{}(*f.docURL) + 1 : 0);
    return h;
}
