/*
 * Turns a list of issues into a submission verdict, and renders or stores that verdict. Evaluation
 * tallies the severities, lets the worst one present choose the decision and score band, and then
 * passes the verdict to localized(), which fills in the texts. The other renderers work from the
 * stored decision, counts and score and need no issue list, so they also serve a verdict read back
 * from JSON.
 */
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <algorithm>

namespace quorvane {

namespace L = LocalizedString;

AppStoreVerdict AppStoreVerdict::evaluate(const std::vector<AppIssue>& issues, const LocalizationBundle& in)
{
    std::int64_t critical = 0;
    std::int64_t warnings = 0;
    std::int64_t info = 0;
    for (const auto& issue : issues) {
        // A severity matching none of these cases would be counted nowhere, and so would be absent
        // from the total, which is the sum of the three tallies.
        switch (issue.severity) {
        case AppIssueSeverity::critical: ++critical; break;
        case AppIssueSeverity::warning: ++warnings; break;
        case AppIssueSeverity::info: ++info; break;
        }
    }
    AppStoreVerdict v;
    v.criticalCount = critical;
    v.warningCount = warnings;
    v.infoCount = info;
    v.totalCount = critical + warnings + info;
    // The order of the tests matters: one critical issue blocks however many warnings there are,
    // and info issues then have no effect on the score.
    if (critical > 0) {
        v.decision = AppStoreDecision::blocked;
        // With 2 critical and 3 warnings this gives 49 - 10 - 6 = 33. With 6 critical and no
        // warnings it gives -1, which is clamped to 0.
        v.score = std::clamp<std::int64_t>(49 - 10 * (critical - 1) - 2 * warnings, 0, 49);
    }
    else if (warnings > 0) {
        v.decision = AppStoreDecision::risky;
        // With 3 warnings and 2 info issues this gives 89 - 10 - 2 = 77. Nine warnings alone give
        // 49, which is raised to 50 so that the score stays out of the blocked band.
        v.score = std::clamp<std::int64_t>(89 - 5 * (warnings - 1) - info, 50, 89);
    }
    else {
        v.decision = AppStoreDecision::ready;
        // Three info issues give 94; from five on the score stays at 90.
        v.score = std::max<std::int64_t>(100 - 2 * info, 90);
    }
    // The texts come last because localized() reads the decision and counts set above.
    return v.localized(in);
}

// Works on a copy and replaces only the two texts; decision, counts and score are carried over
// without being worked out again.
AppStoreVerdict AppStoreVerdict::localized(const LocalizationBundle& in) const
{
    AppStoreVerdict v = *this;
    switch (decision) {
    case AppStoreDecision::blocked:
        // Only a count of exactly 1 takes the singular text. A blocked verdict holding a count of
        // 0, which evaluate() never makes but a file may hold, takes the plural one.
        v.headline = criticalCount == 1 ? L::verdictHeadlineWhenBlockedWith1(in)
                                        : L::verdictHeadlineWhenBlockedWithN(criticalCount, in);
        v.subline = L::verdictSublineWhenBlocked(in);
        break;
    case AppStoreDecision::risky:
        v.headline = warningCount == 1 ? L::verdictHeadlineWhenRiskyWith1(in)
                                       : L::verdictHeadlineWhenRiskyWithN(warningCount, in);
        v.subline = L::verdictSublineWhenRisky(in);
        break;
    case AppStoreDecision::ready:
        v.headline = L::verdictHeroHeadlineReady(in);
        v.subline = infoCount > 0 ? L::verdictSublineWhenReadyNoCriticalOr(in) : L::verdictSublineWhenReadyNoBlockingOr(in);
        break;
    }
    return v;
}

std::string AppStoreVerdict::scoreExplanation(const LocalizationBundle& in) const
{
    switch (decision) {
    case AppStoreDecision::blocked: return L::scoreExplanationForBlockedVerdictCritical(criticalCount, score, in);
    case AppStoreDecision::risky: return L::scoreExplanationForRiskyVerdictWarning(warningCount, in);
    case AppStoreDecision::ready: return L::scoreExplanationForReadyVerdict(in);
    }
    // Reached only when decision holds none of the three named values; the ready text is then the
    // fallback.
    return L::scoreExplanationForReadyVerdict(in);
}

std::string AppStoreVerdict::compactSummary() const
{
    std::string word;
    switch (decision) {
    case AppStoreDecision::blocked: word = "BLOCKED"; break;
    case AppStoreDecision::risky: word = "RISKY"; break;
    case AppStoreDecision::ready: word = "READY"; break;
    }
    return word + " " + std::to_string(criticalCount) + "/" + std::to_string(warningCount) + "/" +
           std::to_string(infoCount);
}

// Takes the values as stored: the total and score are not checked against the counts, and the
// texts keep the language they were saved in until localized() is called.
AppStoreVerdict AppStoreVerdict::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    AppStoreVerdict v;
    v.decision = required<AppStoreDecision>(o, "decision");
    v.criticalCount = required<std::int64_t>(o, "criticalCount");
    v.warningCount = required<std::int64_t>(o, "warningCount");
    v.infoCount = required<std::int64_t>(o, "infoCount");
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
