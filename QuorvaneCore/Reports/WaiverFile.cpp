/*
 * Converts waiver and baseline files between their structs and JSON, with reading and writing
 * using the same keys so that a written file can be read back.
 */
#include "QuorvaneCore/Reports/WaiverFile.hpp"

#include "QuorvaneCore/Reports/ArtifactJSON.hpp"

namespace quorvane {

WaiverRule WaiverRule::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    WaiverRule r;
    r.id = json::required<std::string>(o, "id");
    // A missing date leaves expiresAt empty, which means the waiver never ends. Text that does not
    // parse therefore has to throw: dropping it would turn a limited waiver into a permanent one.
    if (const auto text = json::optional<std::string>(o, "expiresAt")) {
        const auto date = artifacts::parseISO8601(*text);
        if (!date) {
            throw json::DecodeError("not an ISO-8601 date").within("expiresAt");
        }
        r.expiresAt = *date;
    }
    r.reason = json::optional<std::string>(o, "reason");
    return r;
}

json::Json WaiverRule::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    // An empty date writes no key at all, matching how fromJSON reads an absent one.
    if (expiresAt) {
        json::put(o, "expiresAt", artifacts::iso8601(*expiresAt));
    }
    json::putIfPresent(o, "reason", reason);
    return o;
}

WaiverFile WaiverFile::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    // Braces evaluate left to right, so schemaVersion is read before rules. Its text is kept as
    // read and is not compared with anything here.
    return {json::required<std::string>(o, "schemaVersion"), json::required<std::vector<WaiverRule>>(o, "rules")};
}

json::Json WaiverFile::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "schemaVersion", schemaVersion);
    json::put(o, "rules", rules);
    return o;
}

BaselineFile BaselineFile::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    return {json::required<std::string>(o, "schemaVersion"),
            json::required<std::vector<std::string>>(o, "findingIDs")};
}

json::Json BaselineFile::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "schemaVersion", schemaVersion);
    json::put(o, "findingIDs", findingIDs);
    return o;
}

}  // namespace quorvane
