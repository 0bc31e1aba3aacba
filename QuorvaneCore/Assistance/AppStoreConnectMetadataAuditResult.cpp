#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditResult.hpp"

namespace quorvane {

AppStoreConnectMetadataFinding AppStoreConnectMetadataFinding::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    AppStoreConnectMetadataFinding f;
    f.id = json::required<std::string>(o, "id");
    f.status = json::required<std::string>(o, "status");
    f.title = json::required<std::string>(o, "title");
    f.fix = json::required<std::string>(o, "fix");
    f.docURL = json::required<std::string>(o, "docURL");
    return f;
}

json::Json AppStoreConnectMetadataFinding::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "status", status);
    json::put(o, "title", title);
    json::put(o, "fix", fix);
    json::put(o, "docURL", docURL);
    return o;
}

AppStoreConnectMetadataAuditResult AppStoreConnectMetadataAuditResult::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    AppStoreConnectMetadataAuditResult r;
    r.verdict = json::required<std::string>(o, "verdict");
    r.findings = json::required<std::vector<AppStoreConnectMetadataFinding>>(o, "findings");
    return r;
}

json::Json AppStoreConnectMetadataAuditResult::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "verdict", verdict);
    json::put(o, "findings", findings);
    return o;
}

}  // namespace quorvane
