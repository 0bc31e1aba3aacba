/*
 * Adds the describing keys to a scan result's JSON form and writes the whole as sorted text.
 */
#include "QuorvaneCore/Reports/ScanJSONExport.hpp"

#include "QuorvaneCore/Reports/ArtifactJSON.hpp"
#include "QuorvaneCore/Reports/ReportSettings.hpp"

namespace quorvane::ReportGenerator {

std::string scanJSON(const ScanResult& result, const std::optional<std::string>& scanIdentifier)
{
    json::Json document = result.toJSON();
    if (!document.is_object()) {
        throw artifacts::JSONEncodingError("the scan result is not a JSON object");
    }
    // Set after the record's own keys are in place, so these values win over a record key of the
    // same name.
    document["$schema"] = ReportSettings::current().scanSchemaURI;
    document["schemaVersion"] = "1";
    if (scanIdentifier) {
        document["scanIdentifier"] = *scanIdentifier;
    }
    return artifacts::sortedJSONText(document);
}

}  // namespace quorvane::ReportGenerator
