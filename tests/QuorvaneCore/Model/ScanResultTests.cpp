/*
 * Checks the scan result record and the small records around it: their JSON form, their equality
 * and the values computed from them. Many cases start from a fully filled sample or from a minimal
 * JSON object, change one thing, then decode, encode or compare. Decoding answers with an
 * optional, so a refused record shows as an empty one plus an error text. The findings summary
 * also depends on the app language, held in process-wide preferences, so its test installs its own
 * store and puts the earlier one back.
 */
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/ScanOptions.hpp"
#include "QuorvaneCore/Model/ScanProgress.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "tests/support/SampleRecords.hpp"

#include <gtest/gtest.h>

using namespace quorvane;
namespace samples = quorvane::testing;
using json::Json;

namespace {

// The ten required keys only, as an old history file might hold them.
Json minimalResultJSON()
{
    // The raw string carries the json delimiter because the justification text ends in )", which
    // would close a plain R"( literal early.
    return Json::parse(R"json({
        "frameworks": [{"name": "Alamofire", "version": "5.0"}],
        "riskyFrameworks": [],
        "missingManifests": [],
        "sensitiveAPIs": ["UserDefaults"],
        "hasMainManifest": true,
        "riskLevel": "LOW",
        "riskScore": 0,
        "riskBreakdown": [],
        "justification": "LOW risk (Score: 0)",
        "suggestions": []
    })json");
}

std::optional<ScanResult> readResult(const Json& j, std::string* error = nullptr)
{
    return json::decode<ScanResult>(j, error);
}

}  // namespace

TEST(ScanResult, FullyFilledResultSurvivesTextRoundTrip)
{
    const auto original = samples::fullScanResult();
    const auto text = json::encodeText(original);
    std::string error;
    const auto back = json::decodeText<ScanResult>(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, original);
    EXPECT_EQ(json::encodeText(*back), text);
}

TEST(ScanResult, WritesKeysInFieldOrder)
{
    // The sample has to fill each optional field, since an absent one writes no key and would
    // shorten the list. The check also needs a JSON type that keeps insertion order; one that
    // sorts its keys would start with accessibilityNutritionLabels.
    const auto j = samples::fullScanResult().toJSON();
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "frameworks", "riskyFrameworks", "missingManifests", "sensitiveAPIs", "sensitiveAPIDetails",
                        "hasMainManifest", "riskLevel", "riskScore", "riskBreakdown", "justification", "suggestions",
                        "thirdPartySDKInventory", "accessibilityNutritionLabels", "appStoreBundleInfo",
                        "appStoreReadiness", "targetPlatform", "submissionVerdict", "scanDuration"}));
}

TEST(ScanResult, OlderResultWithOnlyRequiredKeysReadsWithDefaults)
{
    const auto r = readResult(minimalResultJSON());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->sensitiveAPIDetails.empty());
    EXPECT_TRUE(r->thirdPartySDKInventory.empty());
    // The whole default is compared first, then the two fields that give unknown() its meaning, so
    // a change to unknown() itself is noticed too.
    EXPECT_EQ(r->targetPlatform, TargetPlatformInfo::unknown());
    EXPECT_EQ(r->targetPlatform.primary, AppleTargetPlatform::undetermined);
    EXPECT_EQ(r->targetPlatform.confidence, PlatformInferenceConfidence::low);
    // Each operand tests for presence and not for value, so a duration read as 0.0 instead of
    // absent would fail here.
    EXPECT_FALSE(r->accessibilityNutritionLabels || r->appStoreBundleInfo || r->appStoreReadiness ||
                 r->submissionVerdict || r->scanDuration);

    // Written back: no keys for the absent optionals, but the lists and the platform.
    const auto written = r->toJSON();
    for (const char* absent :
         {"accessibilityNutritionLabels", "appStoreBundleInfo", "appStoreReadiness", "submissionVerdict", "scanDuration"}) {
        EXPECT_FALSE(written.contains(absent)) << absent;
    }
    EXPECT_EQ(written.at("sensitiveAPIDetails"), Json::array());
    EXPECT_EQ(written.at("thirdPartySDKInventory"), Json::array());
    EXPECT_EQ(written.at("targetPlatform"),
              Json::parse(R"({"primary":"undetermined","confidence":"low","reasons":[],"rawSupportedPlatforms":[]})"));
}

TEST(ScanResult, NullReadsLikeAbsentForOptionalKeys)
{
    auto j = minimalResultJSON();
    for (const char* key : {"sensitiveAPIDetails", "thirdPartySDKInventory", "accessibilityNutritionLabels",
                            "appStoreBundleInfo", "appStoreReadiness", "targetPlatform", "submissionVerdict",
                            "scanDuration"}) {
        j[key] = nullptr;
    }
    // An unknown key is skipped rather than refused, so a result written with additional keys
    // still reads.
    j["someFutureKey"] = {{"x", 1}};
    EXPECT_EQ(readResult(j), readResult(minimalResultJSON()));
}

// Each row changes one thing in the minimal record, so a refusal can be traced to that change. One
// bad entry is enough: a broken list item, nested key or optional value fails the entire record
// and is not dropped or replaced by a default.
TEST(ScanResult, MissingOrMistypedKeysFailTheWholeRecord)
{
    struct Case {
        const char* name;
        const char* key;
        Json value;  // a discarded value removes the key
    };
    // A discarded value differs from null here: the first takes the key out, the second stays in
    // the object as a null, which riskBreakdown does not accept.
    const Json remove(Json::value_t::discarded);
    // Types are not converted: 2.5 is no score, 1 is no boolean and "3" is no number. The case of
    // enum texts differs by place: the record's own riskLevel takes LOW and refuses low, while an
    // SDK entry refuses LOW.
    const Case cases[] = {
        {"frameworks missing", "frameworks", remove},
        {"riskyFrameworks missing", "riskyFrameworks", remove},
        {"missingManifests missing", "missingManifests", remove},
        {"sensitiveAPIs missing", "sensitiveAPIs", remove},
        {"hasMainManifest missing", "hasMainManifest", remove},
        {"riskLevel missing", "riskLevel", remove},
        {"riskScore missing", "riskScore", remove},
        {"riskBreakdown missing", "riskBreakdown", remove},
        {"justification missing", "justification", remove},
        {"suggestions missing", "suggestions", remove},
        {"riskBreakdown null", "riskBreakdown", nullptr},
        {"riskLevel lower case", "riskLevel", "low"},
        {"riskLevel unknown", "riskLevel", "CRITICAL"},
        {"riskScore as text", "riskScore", "3"},
        {"riskScore fractional", "riskScore", 2.5},
        {"hasMainManifest as number", "hasMainManifest", 1},
        {"justification as list", "justification", Json::array({"a"})},
        {"suggestions holds a number", "suggestions", Json::array({"a", 2})},
        {"framework without name", "frameworks", Json::parse(R"([{"version":"1"}])")},
        {"framework version as number", "frameworks", Json::parse(R"([{"name":"A","version":1}])")},
        {"SDK without id", "thirdPartySDKInventory",
         Json::parse(R"([{"name":"A","type":"framework","hasPrivacyManifest":true,"riskLevel":"low"}])")},
        {"SDK risk in capitals", "thirdPartySDKInventory",
         Json::parse(R"([{"id":"x","name":"A","type":"framework","hasPrivacyManifest":true,"riskLevel":"LOW"}])")},
        {"detail confidence unknown", "sensitiveAPIDetails",
         Json::parse(R"([{"name":"A","requiredReasons":[],"confidence":"certain"}])")},
        {"detail without requiredReasons", "sensitiveAPIDetails", Json::parse(R"([{"name":"A"}])")},
        {"platform unknown raw text", "targetPlatform",
         Json::parse(R"({"primary":"android","confidence":"low","reasons":[],"rawSupportedPlatforms":[]})")},
        {"platform without reasons", "targetPlatform",
         Json::parse(R"({"primary":"iOS","confidence":"low","rawSupportedPlatforms":[]})")},
        {"verdict without subline", "submissionVerdict",
         Json::parse(R"({"decision":"ready","criticalCount":0,"warningCount":0,"infoCount":0,"totalCount":0,"score":100,"headline":"READY TO SUBMIT"})")},
        {"verdict decision in capitals", "submissionVerdict",
         Json::parse(R"({"decision":"READY","criticalCount":0,"warningCount":0,"infoCount":0,"totalCount":0,"score":100,"headline":"","subline":""})")},
        {"accessibility status Good", "accessibilityNutritionLabels",
         Json::parse(R"({"status":"Good","detectedSignals":[],"recommendations":[]})")},
        {"bundle size as text", "appStoreBundleInfo", Json::parse(R"({"mainBinarySizeBytes":"12"})")},
        {"readiness list as text", "appStoreReadiness", Json::parse(R"({"sizeWarnings":"big"})")},
        {"scanDuration as text", "scanDuration", "12s"},
        {"whole record not an object", "", Json::array()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = minimalResultJSON();
        // The empty key has to be tested first: it stands for the entire document, so the value
        // takes the place of the minimal record instead of being put under a key.
        if (std::string(c.key).empty()) {
            j = c.value;
        } else if (c.value.is_discarded()) {
            j.erase(c.key);
        } else {
            j[c.key] = c.value;
        }
        // A fresh string for each row, so a text left by an earlier refusal cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(readResult(j, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScanResult, EqualityComparesEveryFieldInOrder)
{
    const auto base = samples::fullScanResult();
    auto reordered = base;
    // The lists compare by position, so the same frameworks in another order make another result.
    // The sample must hold at least two different ones for this to show.
    std::swap(reordered.frameworks[0], reordered.frameworks[1]);
    EXPECT_NE(reordered, base);

    auto noDuration = base;
    noDuration.scanDuration.reset();
    auto zeroDuration = base;
    zeroDuration.scanDuration = 0.0;
    EXPECT_NE(noDuration, zeroDuration);

    auto otherMap = base;  // the order of label keys plays no part
    otherMap.accessibilityNutritionLabels->signalsByLabel = {
        {"Larger Text", {"Dynamic Type APIs referenced"}}, {"Dark Interface", {"No dark appearance assets"}}};
    EXPECT_EQ(otherMap, base);

    auto deepChange = base;
    // The change sits several records down, so equality has to reach through the optionals and
    // into the findings list. The sample must have readiness and plist compliance filled in for
    // this line to be valid.
    deepChange.appStoreReadiness->plistCompliance->findings[0].message += ".";
    EXPECT_NE(deepChange, base);
}

TEST(ScanResult, ComplianceScore)
{
    // The values follow 100 * (30 - risk) / 30, rounded to the nearest whole number and held
    // within 0 and 100. Risk 10 gives 66.67 and so 67, risk 16 gives 46.67 and so 47, risk 29
    // gives 3.33 and so 3. With the two INT64 limits, multiplying by 100 before limiting the risk
    // would overflow.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {-5, 100}, {0, 100}, {1, 97}, {2, 93}, {3, 90}, {10, 67}, {15, 50}, {16, 47},
        {21, 30}, {24, 20}, {29, 3}, {30, 0}, {1000, 0}, {INT64_MAX, 0}, {INT64_MIN, 100},
    };
    for (const auto& [risk, score] : cases) {
        EXPECT_EQ(ScanResult::complianceScore(risk), score) << "risk " << risk;
    }
    auto r = samples::fullScanResult();
    r.riskScore = 10;
    EXPECT_EQ(r.complianceScore(), 67);
}

TEST(ScanResult, NonHeuristicSensitiveAPIs)
{
    using C = IssueConfidence;
    // The third argument is the confidence for the main binary; left out, the detail has none and
    // its general confidence decides.
    auto detail = [](std::string name, C confidence, std::optional<C> main = std::nullopt) {
        DetectedSensitiveAPI d;
        d.name = std::move(name);
        d.confidence = confidence;
        d.mainBinaryConfidence = main;
        return d;
    };
    struct Case {
        const char* name;
        std::vector<std::string> apis;
        std::vector<DetectedSensitiveAPI> details;
        std::vector<std::string> expected;
    };
    // A detail decides before the known heuristic names do. DiskSpace that is confirmed in general
    // but heuristic in the main binary is dropped, since the main-binary value outranks the other;
    // heuristic in general and likely in the main binary keeps it. Without details, UserDefaults,
    // SystemBootTime and ActiveKeyboards are dropped and FileTimestamp stays.
    const Case cases[] = {
        {"known heuristic names without details", {"UserDefaults", "FileTimestamp", "SystemBootTime", "ActiveKeyboards"},
         {}, {"FileTimestamp"}},
        {"a confirmed detail keeps a heuristic name", {"UserDefaults", "FileTimestamp"},
         {detail("UserDefaults", C::confirmed)}, {"UserDefaults", "FileTimestamp"}},
        {"main-binary confidence wins (drops)", {"DiskSpace"}, {detail("DiskSpace", C::confirmed, C::heuristic)}, {}},
        {"main-binary confidence wins (keeps)", {"DiskSpace"}, {detail("DiskSpace", C::heuristic, C::likely)},
         {"DiskSpace"}},
        {"the first detail of a name decides", {"DiskSpace"},
         {detail("DiskSpace", C::heuristic), detail("DiskSpace", C::confirmed)}, {}},
        {"names listed twice are judged twice", {"FileTimestamp", "FileTimestamp"}, {},
         {"FileTimestamp", "FileTimestamp"}},
        {"names compare case-sensitively", {"userdefaults"}, {}, {"userdefaults"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScanResult r;
        r.sensitiveAPIs = c.apis;
        r.sensitiveAPIDetails = c.details;
        // The result keeps the order and the repeats of sensitiveAPIs; it is a filter, not a set.
        EXPECT_EQ(r.nonHeuristicSensitiveAPIs(), c.expected);
    }
}

TEST(DetectedSensitiveAPI, AbsentConfidenceAndEvidenceReadAsDefaultsAndAreWrittenBack)
{
    const auto d = json::decodeText<DetectedSensitiveAPI>(R"({"name":"DiskSpace","requiredReasons":["E174.1"]})");
    ASSERT_TRUE(d);
    // A record without a confidence counts as confirmed, so such a detail keeps its name among the
    // non-heuristic ones.
    EXPECT_EQ(d->confidence, IssueConfidence::confirmed);
    EXPECT_TRUE(d->evidence.empty());
    EXPECT_FALSE(d->apiType || d->mainBinaryConfidence);
    EXPECT_EQ(json::encodeText(*d),
              R"({"name":"DiskSpace","requiredReasons":["E174.1"],"confidence":"confirmed","evidence":[]})");

    // The initializer goes by position: the main-binary confidence comes before the evidence here,
    // but after it in the JSON text below. The two orders are independent of each other.
    DetectedSensitiveAPI full{"UserDefaults", "NSPrivacyAccessedAPICategoryUserDefaults", {"CA92.1"},
                              IssueConfidence::heuristic, IssueConfidence::likely, {"NSUserDefaults"}};
    EXPECT_EQ(json::encodeText(full),
              R"({"name":"UserDefaults","apiType":"NSPrivacyAccessedAPICategoryUserDefaults","requiredReasons":["CA92.1"],)"
              R"("confidence":"heuristic","evidence":["NSUserDefaults"],"mainBinaryConfidence":"likely"})");
    EXPECT_EQ(json::decodeText<DetectedSensitiveAPI>(json::encodeText(full)), full);
    EXPECT_EQ(full.effectiveConfidence(), IssueConfidence::likely);
}

TEST(ScanOptionsAndProgress, DefaultsAndClamping)
{
    // The values go by position in ScanOptions, so a field added or moved changes what these
    // braces mean.
    EXPECT_EQ(ScanOptions::defaults(), (ScanOptions{true, std::nullopt, "", true, true}));
    EXPECT_NE(ScanOptions::defaults(), (ScanOptions{true, AppleTargetPlatform::iOS, "", true, true}));
    EXPECT_NE(ScanOptions::defaults(), (ScanOptions{true, std::nullopt, "quorvane-app-1-2-", true, true}));
    // The result alone: the same analysis, without the app's facts and icon.
    EXPECT_EQ(ScanOptions::resultOnly(), (ScanOptions{true, std::nullopt, "", false, false}));

    EXPECT_EQ(ScanProgress(ScanPhase::done, 140, "Done").percent, 100);
    EXPECT_EQ(ScanProgress(ScanPhase::locatingApp, -3, "Locating app").percent, 0);
    const ScanProgress p(ScanPhase::inventory, 42, "  Inventory ");
    EXPECT_EQ(p.percent, 42);
    // The step text is kept as given, blanks included. scanPhaseOfStep does not trim either, so
    // the blanks would matter there.
    EXPECT_EQ(p.step, "  Inventory ");
    EXPECT_FALSE(p.amount.has_value());
}

TEST(ScanOptionsAndProgress, StepTextsNameTheirPhase)
{
    // The binary scan is matched together with its counter: 0/1 and 12/40 both name the phase, the
    // bare words do not.
    const std::vector<std::pair<std::string, std::optional<ScanPhase>>> cases{
        {"Extracting archive", ScanPhase::extractingArchive},
        {"Binary scan 0/1", ScanPhase::binaryScan},
        {"Binary scan 12/40", ScanPhase::binaryScan},
        {"Readiness extras", ScanPhase::readinessExtras},
        {"Tracking coherence", ScanPhase::trackingCoherence},
        {"Finalizing", ScanPhase::finalizing},
        // Exact texts only: another case, blanks or a prefix name no phase.
        {"done", std::nullopt},
        {" Inventory", std::nullopt},
        {"Binary scan", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [step, phase] : cases) {
        EXPECT_EQ(scanPhaseOfStep(step), phase) << step;
    }
}

TEST(ScanResult, FindingsSummary)
{
    // The standard preferences are shared by the process, so the earlier ones are kept and put
    // back at the end. The checks in between use EXPECT and not ASSERT, which would return from
    // the test and skip that last step.
    auto saved = Preferences::standard();
    auto preferences = std::make_shared<InMemoryPreferences>();
    preferences->setValue("appLanguage", std::string("en"));
    Preferences::setStandard(preferences);

    ScanResult quiet;
    quiet.hasMainManifest = true;
    quiet.sensitiveAPIs = {"UserDefaults"};
    quiet.sensitiveAPIDetails = {{"UserDefaults", std::nullopt, {}, IssueConfidence::heuristic, std::nullopt, {}}};
    EXPECT_TRUE(quiet.findingsSummary().empty());

    auto r = samples::fullScanResult();
    // The order of the lines is fixed, and the French check below counts on it by taking the
    // framework line at index 1.
    EXPECT_EQ(r.findingsSummary(),
              (std::vector<std::string>{
                  "Missing main app Privacy Manifest (required for App Store)",
                  "Missing Privacy Manifest for framework: FBSDKCoreKit",
                  "Risky/tracking frameworks require declaration: FBSDKCoreKit",
                  // Only confidence counts here: DiskSpace (likely, heuristic in the main binary) is listed.
                  "Sensitive APIs must be declared in manifest: FileTimestamp, DiskSpace",
                  "Accessibility Nutrition Labels: needs attention (e.g. Dark Mode, declare in App Store Connect)",
              }));

    // Without a non-heuristic name the missing main manifest is not a finding.
    auto heuristicOnly = quiet;
    heuristicOnly.hasMainManifest = false;
    EXPECT_TRUE(heuristicOnly.findingsSummary().empty());

    // The summary is built anew on each call, so the same record answers in French once the
    // preference changes.
    preferences->setValue("appLanguage", std::string("fr"));
    EXPECT_EQ(r.findingsSummary()[1], "Manifeste de confidentialité manquant pour le framework\u00a0: FBSDKCoreKit");
    Preferences::setStandard(saved);
}
