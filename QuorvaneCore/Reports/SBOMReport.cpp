/*
 * Turns a bill of materials and its components into JSON and back, each toJSON writing the keys
 * that the matching fromJSON reads. Optional members go through helpers of their own on both ways,
 * and the date travels as ISO-8601 text. A key renamed in one direction must be renamed in the
 * other, or reports already written no longer read back.
 */
#include "QuorvaneCore/Reports/SBOMReport.hpp"

#include "QuorvaneCore/Reports/ArtifactJSON.hpp"

namespace quorvane {

SBOMComponent SBOMComponent::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    SBOMComponent c;
    c.name = required<std::string>(o, "name");
    c.version = json::optional<std::string>(o, "version");
    c.type = required<std::string>(o, "type");
    c.hasPrivacyManifest = required<bool>(o, "hasPrivacyManifest");
    c.riskLevel = required<std::string>(o, "riskLevel");
    return c;
}

json::Json SBOMComponent::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "name", name);
    json::putIfPresent(o, "version", version);
    json::put(o, "type", type);
    json::put(o, "hasPrivacyManifest", hasPrivacyManifest);
    json::put(o, "riskLevel", riskLevel);
    return o;
}

SBOMReport SBOMReport::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    SBOMReport r;
    r.schemaVersion = required<std::string>(o, "schemaVersion");
    r.scanIdentifier = required<std::string>(o, "scanIdentifier");
    const auto date = artifacts::parseISO8601(required<std::string>(o, "generatedAt"));
    // parseISO8601 reports a bad text by an empty result, so it becomes a decode error here, tied
    // to the key it came from, before the date is dereferenced.
    if (!date) {
        throw json::DecodeError("not an ISO-8601 date").within("generatedAt");
    }
    r.generatedAt = *date;
    r.artifact = json::optional<std::string>(o, "artifact");
    r.components = required<std::vector<SBOMComponent>>(o, "components");
    return r;
}

json::Json SBOMReport::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "schemaVersion", schemaVersion);
    json::put(o, "scanIdentifier", scanIdentifier);
    json::put(o, "generatedAt", artifacts::iso8601(generatedAt));
    json::putIfPresent(o, "artifact", artifact);
    json::put(o, "components", components);
    return o;
}

}  // namespace quorvane
