/*
 * Gives a verdict its one-line summary and carries it to and from JSON. Reading and writing use
 * the same member names, so a field must be added or renamed in both.
 */
#include "QuorvaneCore/Pipeline/AppStoreVerdict.hpp"

namespace quorvane {

std::string AppStoreVerdict::compactSummary() const
{
    std::string word;
    // A value outside the three cases would leave the word empty.
    switch (decision) {
    case AppStoreDecision::blocked: word = "BLOCKED"; break;
    case AppStoreDecision::risky: word = "RISKY"; break;
    case AppStoreDecision::ready: word = "READY"; break;
    }
    // Critical, warning, info, in that order: a blocked verdict with 2, 5 and 1 reads "BLOCKED
    // 2/5/1".
    return word + " " + std::to_string(criticalCount) + "/" + std::to_string(warningCount) + "/" +
           std::to_string(infoCount);
}

AppStoreVerdict AppStoreVerdict::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    AppStoreVerdict v;
    v.decision = required<AppStoreDecision>(o, "decision");
    v.criticalCount = required<std::int64_t>(o, "criticalCount");
    v.warningCount = required<std::int64_t>(o, "warningCount");
    v.infoCount = required<std::int64_t>(o, "infoCount");
    // Taken as stored, not recomputed from the three counts.
    v.totalCount = required<std::int64_t>(o, "totalCount");
    v.score = required<std::int64_t>(o, "score");
    v.headline = required<std::string>(o, "headline");
    v.subline = required<std::string>(o, "subline");
    return v;
}

json::Json AppStoreVerdict::toJSON() const
{
    using json::put;
    json::Json o = json::Json::object();
    put(o, "decision", decision);
    put(o, "criticalCount", criticalCount);
    put(o, "warningCount", warningCount);
    put(o, "infoCount", infoCount);
    put(o, "totalCount", totalCount);
    put(o, "score", score);
    put(o, "headline", headline);
    put(o, "subline", subline);
    return o;
}

}  // namespace quorvane
