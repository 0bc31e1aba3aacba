/*
 * Converts one diagnostic between its C++ form and JSON, and joins the codes of several into one
 * string. toJSON writes the same keys that fromJSON reads, so a key changed in one must change in
 * the other for a value to survive the round trip.
 */
#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"

namespace quorvane {

ITMSDiagnostic ITMSDiagnostic::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    ITMSDiagnostic d;
    d.code = json::required<std::string>(o, "code");
    d.message = json::required<std::string>(o, "message");
    d.quorvaneRule = json::optional<std::string>(o, "quorvaneRule");
    d.status = json::required<std::string>(o, "status");
    d.fix = json::required<std::string>(o, "fix");
    d.docURL = json::optional<std::string>(o, "docURL");
    return d;
}

json::Json ITMSDiagnostic::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "code", code);
    json::put(o, "message", message);
    json::putIfPresent(o, "quorvaneRule", quorvaneRule);
    json::put(o, "status", status);
    json::put(o, "fix", fix);
    json::putIfPresent(o, "docURL", docURL);
    return o;
}

std::string joinedDiagnosticCodes(const std::vector<ITMSDiagnostic>& diagnostics)
{
    std::string out;
    for (const auto& diagnostic : diagnostics) {
        // Nothing is written yet at the first code, so a single code stands without a comma.
        if (!out.empty()) {
            out += ", ";
        }
        out += diagnostic.code;
    }
    return out;
}

}  // namespace quorvane
