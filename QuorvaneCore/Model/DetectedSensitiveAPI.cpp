/*
 * Converts one detected API to and from JSON. Only the name and the reasons must be present when
 * reading; the two optional fields are written only when set, so their absence survives a round
 * trip.
 */
#include "QuorvaneCore/Model/DetectedSensitiveAPI.hpp"

namespace quorvane {

DetectedSensitiveAPI DetectedSensitiveAPI::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    DetectedSensitiveAPI d;
    d.name = json::required<std::string>(o, "name");
    d.apiType = json::optional<std::string>(o, "apiType");
    d.requiredReasons = json::required<std::vector<std::string>>(o, "requiredReasons");
    // An entry without this key counts as confirmed. A missing mainBinaryConfidence stays empty
    // instead, so that effectiveConfidence() falls back to this value.
    d.confidence = json::valueOr<IssueConfidence>(o, "confidence", IssueConfidence::confirmed);
    d.evidence = json::valueOr<std::vector<std::string>>(o, "evidence");
    d.mainBinaryConfidence = json::optional<IssueConfidence>(o, "mainBinaryConfidence");
    return d;
}

json::Json DetectedSensitiveAPI::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "name", name);
    json::putIfPresent(o, "apiType", apiType);
    json::put(o, "requiredReasons", requiredReasons);
    json::put(o, "confidence", confidence);
    json::put(o, "evidence", evidence);
    json::putIfPresent(o, "mainBinaryConfidence", mainBinaryConfidence);
    return o;
}

}  // namespace quorvane
