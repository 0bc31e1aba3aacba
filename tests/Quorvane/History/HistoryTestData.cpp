/*
 * Turns short specs into the model objects the history tests work on. A ResultSpec becomes a
 * ScanResult through result(), which attaches a verdict only when a score is given; the caller
 * places that result in an EntrySpec, and entry() makes the history entry. scoredEntry() runs the
 * whole chain for tests that need only a score and a date.
 */
#include "tests/Quorvane/History/HistoryTestData.hpp"

#include "QuorvaneCore/Model/JSONCoding.hpp"

namespace quorvane::testing::history {

AppStoreVerdict verdictWithScore(std::int64_t score)
{
    AppStoreVerdict verdict;
    verdict.score = score;
    // The bands are below 50, 50 to 89, and 90 upwards. Scores outside 0 to 100 are kept as given.
    verdict.decision = score < 50 ? AppStoreDecision::blocked : score < 90 ? AppStoreDecision::risky : AppStoreDecision::ready;
    verdict.headline = "stored";
    return verdict;
}

ScanResult result(const ResultSpec& spec)
{
    ScanResult r;
    r.missingManifests = spec.missingManifests;
    for (const auto& name : spec.riskyFrameworks) {
        r.riskyFrameworks.push_back({name, std::nullopt});
        r.frameworks.push_back({name, std::nullopt});
    }
    r.sensitiveAPIs = spec.sensitiveAPIs;
    r.hasMainManifest = true;
    // The text must parse as a RiskLevel, since the outcome is dereferenced at once. EntrySpec's
    // level is passed on as plain text and may hold other words.
    r.riskLevel = *json::fromText<RiskLevel>(spec.riskLevel);
    r.riskScore = spec.riskScore;
    for (const auto& [name, version] : spec.sdks) {
        r.thirdPartySDKInventory.push_back(ThirdPartySDK::make(
            std::nullopt, name, version.empty() ? std::nullopt : std::optional<std::string>(version), SDKType::framework,
            true, SDKRiskLevel::low));
    }
    if (spec.verdictScore) {
        r.submissionVerdict = verdictWithScore(*spec.verdictScore);
    }
    return r;
}

Date dateAt(double secondsAfter)
{
    return Date::fromUnixSeconds(1709294400.0 + secondsAfter);
}

ScanHistoryEntry entry(const EntrySpec& spec)
{
    AppInfo info;
    info.fileName = spec.fileName;
    info.bundleName = spec.bundleName;
    info.bundleIdentifier = spec.bundleIdentifier;
    return ScanHistoryEntry::make(spec.id, std::nullopt, spec.fileName, "/builds/" + spec.id + "/" + spec.fileName,
                                  spec.scanDate, info, spec.riskLevel, spec.riskScore, spec.scanResult);
}

ScanHistoryEntry scoredEntry(const std::string& id, Date scanDate, std::int64_t score)
{
    EntrySpec spec;
    spec.id = id;
    spec.fileName = id + ".ipa";
    spec.scanDate = scanDate;
    ResultSpec resultSpec;
    resultSpec.verdictScore = score;
    spec.scanResult = result(resultSpec);
    return entry(spec);
}

}  // namespace quorvane::testing::history
