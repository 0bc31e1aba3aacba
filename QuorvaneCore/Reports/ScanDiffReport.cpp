/*
 * Carries the comparison of two scans into JSON and back, key for key under the names of the
 * members. Reading first checks that the value is an object, then takes each member as required,
 * so an absent key fails the read and no half-filled report is returned. Writing puts down every
 * member without a condition, which is what lets fromJSON read its output.
 */
#include "QuorvaneCore/Reports/ScanDiffReport.hpp"

namespace quorvane {

ScanDiffReport ScanDiffReport::fromJSON(const json::Json& value)
{
    using json::required;
    using Lines = std::vector<std::string>;
    const auto& o = json::expectObject(value);
    ScanDiffReport r;
    r.oldReportLabel = required<std::string>(o, "oldReportLabel");
    r.newReportLabel = required<std::string>(o, "newReportLabel");
    r.oldRiskLevel = required<std::string>(o, "oldRiskLevel");
    r.newRiskLevel = required<std::string>(o, "newRiskLevel");
    r.oldRiskScore = required<std::int64_t>(o, "oldRiskScore");
    r.newRiskScore = required<std::int64_t>(o, "newRiskScore");
    r.oldComplianceScore = required<std::int64_t>(o, "oldComplianceScore");
    r.newComplianceScore = required<std::int64_t>(o, "newComplianceScore");
    // The lists are taken in the order the JSON has them; sorting and dropping repeats is left to
    // whoever builds the report.
    r.addedSDKs = required<Lines>(o, "addedSDKs");
    r.removedSDKs = required<Lines>(o, "removedSDKs");
    r.addedIssues = required<Lines>(o, "addedIssues");
    r.resolvedIssues = required<Lines>(o, "resolvedIssues");
    return r;
}

json::Json ScanDiffReport::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "oldReportLabel", oldReportLabel);
    json::put(o, "newReportLabel", newReportLabel);
    json::put(o, "oldRiskLevel", oldRiskLevel);
    json::put(o, "newRiskLevel", newRiskLevel);
    json::put(o, "oldRiskScore", oldRiskScore);
    json::put(o, "newRiskScore", newRiskScore);
    json::put(o, "oldComplianceScore", oldComplianceScore);
    json::put(o, "newComplianceScore", newComplianceScore);
    json::put(o, "addedSDKs", addedSDKs);
    json::put(o, "removedSDKs", removedSDKs);
    json::put(o, "addedIssues", addedIssues);
    json::put(o, "resolvedIssues", resolvedIssues);
    return o;
}

}  // namespace quorvane
