/*
 * Checks that a review digest and the records inside it survive the trip to JSON and back, and
 * that damaged JSON is turned down rather than filled with defaults. Two builders return fresh,
 * fully populated values, so the tests share no state and may change what they get. Most cases
 * encode a value, alter a copy of the JSON and decode it, expecting either an empty result or a
 * value to compare. The rest cover the date text the records use, the lists derived from gate
 * status, and when a context counts as imported.
 */
#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"
#include "QuorvaneCore/Reports/ArtifactJSON.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// The two evidence rows differ in the field before the confidence, unset in one and set in the
// other, so a round trip covers both states. The counts are 3, 1 and 2, all different, so a key
// read into the wrong count breaks equality.
ReviewGate fullGate()
{
    ReviewGate gate;
    gate.kind = ReviewGateKind::appStoreConnect;
    gate.status = ReviewGateStatus::block;
    gate.title = "App Store Connect";
    gate.summary = "Summary";
    gate.evidence = {{"metadata.metadata.ageRating", "Age", "Fix", "Metadata import", std::nullopt,
                      IssueConfidence::confirmed},
                     {"itms.x", "ITMS-90032", "m", "Transporter log", "ITMS-90032", IssueConfidence::heuristic}};
    gate.issueIDs = {"icon.missing"};
    gate.topAction = {"Fix ITMS-90032", "Do it", "icon.missing", "ITMS-90032"};
    gate.appleCode = "ITMS-90032";
    gate.confidence = IssueConfidence::likely;
    gate.criticalCount = 3;
    gate.warningCount = 1;
    gate.infoCount = 2;
    gate.diff = ReviewGateDiff{1, 0, "1 fixed, 0 new since previous scan."};
    return gate;
}

// The verdict repeats the gate's counts, 3 + 1 + 2 = 6, but as plain literals: changing the gates
// afterwards leaves the verdict as it was.
ReviewRoomDigest fullDigest()
{
    ReviewRoomDigest digest;
    digest.verdict = AppStoreVerdict{AppStoreDecision::blocked, 3, 1, 2, 6, 19, "BLOCKED: 3 critical issues", "Sub"};
    digest.gates = {fullGate()};
    digest.reviewerMemo = {"# Draft\n", {"Verdict: BLOCKED 19/100"}, true};
    digest.executiveSummary = "BLOCKED at 19/100.";
    digest.fixPlanMarkdown = "# Fix Plan\n";
    digest.dossierMetadata =
        SubmissionDossierMetadata{"Moss", "com.example", "1.0", "7", "Moss.ipa", Date::fromUnixSeconds(1.8e9), "es"};
    return digest;
}

TEST(ReviewRoomRecords, DigestRoundTripsThroughJSON)
{
    const auto digest = fullDigest();
    const auto back = json::decode<ReviewRoomDigest>(digest.toJSON());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, digest);
    // 1.8e9 Unix seconds is 08:00 UTC on this day. The text form keeps whole seconds only, so a
    // fractional time in the builder would not compare equal after decoding.
    EXPECT_EQ(digest.toJSON()["dossierMetadata"]["generatedAt"], "2027-01-15T08:00:00Z");
    // Field order of the record form.
    std::vector<std::string> keys;
    const auto gateJSON = fullGate().toJSON();
    // Iteration exposes the stored key order. A JSON type that sorts its keys would put appleCode
    // first and fail.
    for (auto it = gateJSON.begin(); it != gateJSON.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"kind", "status", "title", "summary", "evidence", "issueIDs",
                                              "topAction", "appleCode", "confidence", "criticalCount",
                                              "warningCount", "infoCount", "diff"}));
}

TEST(ReviewRoomRecords, StrictDecoding)
{
    auto json = fullDigest().toJSON();
    std::string error;

    // Each case starts from its own copy of the good JSON, so earlier damage cannot cause a later
    // refusal.
    auto badStatus = json;
    badStatus["gates"][0]["status"] = "warning";
    EXPECT_FALSE(json::decode<ReviewRoomDigest>(badStatus, &error));
    EXPECT_NE(error.find("status"), std::string::npos) << error;

    auto badKind = json;
    // Enum text is matched exactly: the gate kinds start with a lower-case letter, so this
    // capitalised form is refused.
    badKind["gates"][0]["kind"] = "BinaryUpload";
    EXPECT_FALSE(json::decode<ReviewRoomDigest>(badKind));

    auto noDossier = json;
    noDossier.erase("dossierMetadata");
    const auto decoded = json::decode<ReviewRoomDigest>(noDossier);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->dossierMetadata);

    // An explicit null in an optional field decodes like a missing key, to an unset value.
    auto nullOptional = json;
    nullOptional["gates"][0]["diff"] = nullptr;
    nullOptional["gates"][0]["appleCode"] = nullptr;
    const auto withNulls = json::decode<ReviewRoomDigest>(nullOptional);
    ASSERT_TRUE(withNulls);
    EXPECT_FALSE(withNulls->gates[0].diff);
    EXPECT_FALSE(withNulls->gates[0].appleCode);

    // Counts are required. A missing one fails the whole digest, even this deep inside it, and
    // does not become 0.
    auto missingCount = json;
    missingCount["gates"][0].erase("infoCount");
    EXPECT_FALSE(json::decode<ReviewRoomDigest>(missingCount));

    auto badConfidence = json;
    badConfidence["gates"][0]["evidence"][0]["confidence"] = "Confirmed";
    EXPECT_FALSE(json::decode<ReviewRoomDigest>(badConfidence));

    // In turn: no time part, month 13, no zone, and bare digits in a string.
    for (const char* date : {"2027-01-15", "2027-13-01T00:00:00Z", "2027-01-15T08:00:00", "1800000000"}) {
        auto badDate = json;
        badDate["dossierMetadata"]["generatedAt"] = date;
        EXPECT_FALSE(json::decode<ReviewRoomDigest>(badDate)) << date;
    }
    auto secondsDate = json;
    secondsDate["dossierMetadata"]["generatedAt"] = 12.0;
    EXPECT_FALSE(json::decode<ReviewRoomDigest>(secondsDate));

    // Extra keys are ignored, so strictness covers only the fields the record knows.
    auto unknownKey = json;
    unknownKey["somethingNew"] = true;
    EXPECT_TRUE(json::decode<ReviewRoomDigest>(unknownKey));
}

TEST(ReviewRoomRecords, ISODates)
{
    // The digest's dates are the CI artifacts' own form.
    using artifacts::iso8601;
    using artifacts::parseISO8601;
    EXPECT_EQ(iso8601(Date{0}), "2001-01-01T00:00:00Z");
    // Rounding goes down, not toward zero: half a second before the reference date belongs to the
    // previous second, in the previous year.
    EXPECT_EQ(iso8601(Date{-0.5}), "2000-12-31T23:59:59Z");
    EXPECT_EQ(parseISO8601("2001-01-01T00:00:00Z"), Date{0});
    // The offset is subtracted to reach UTC: 01:30 minus +01:30 is 00:00. In the next case 22:00
    // minus -02:00 is midnight, and the .25 fraction is kept.
    EXPECT_EQ(parseISO8601("2001-01-01T01:30:00+01:30"), Date{0});
    EXPECT_EQ(parseISO8601("2000-12-31T22:00:00.25-02:00"), Date{0.25});
    EXPECT_EQ(parseISO8601("2024-02-29T00:00:00Z"), Date::fromUnixSeconds(1709164800));
    for (const char* bad : {"", "2023-02-29T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T00:00:00ZZ",
                            "2024-01-01 00:00:00Z", "2024-01-01T00:00:00.Z", "2024-1-01T00:00:00Z"}) {
        EXPECT_FALSE(parseISO8601(bad)) << bad;
    }
}

TEST(ReviewRoomRecords, DerivedGateListsAndEquality)
{
    auto digest = fullDigest();
    auto risk = fullGate();
    risk.kind = ReviewGateKind::sdks;
    risk.status = ReviewGateStatus::risk;
    auto pass = fullGate();
    pass.kind = ReviewGateKind::privacy;
    pass.status = ReviewGateStatus::pass;
    auto manual = fullGate();
    manual.kind = ReviewGateKind::reviewerNotes;
    manual.status = ReviewGateStatus::manual;
    // The blocking gate sits third, behind a pass and a risk, so the lists must select by status
    // and not by position.
    digest.gates = {pass, risk, digest.gates[0], manual};
    ASSERT_EQ(digest.blockedGates().size(), 1u);
    EXPECT_EQ(digest.blockedGates()[0].kind, ReviewGateKind::appStoreConnect);
    ASSERT_EQ(digest.riskGates().size(), 1u);
    EXPECT_EQ(digest.riskGates()[0].kind, ReviewGateKind::sdks);
    // A manual gate counts as neither blocked nor at risk.
    digest.gates = {pass, manual};
    EXPECT_TRUE(digest.blockedGates().empty());
    EXPECT_TRUE(digest.riskGates().empty());

    auto later = fullDigest();
    later.dossierMetadata->generatedAt.secondsSinceReferenceDate += 1;
    EXPECT_NE(later, fullDigest());
}

TEST(ReviewRoomRecords, ImportedContext)
{
    EXPECT_FALSE(ReviewRoomContext::empty().hasImportedContext());
    EXPECT_EQ(&ReviewRoomContext::empty(), &ReviewRoomContext::empty());
    // An audit without findings still counts as imported, because its presence matters and not its
    // verdict.
    const ReviewRoomContext readyAudit{AppStoreConnectMetadataAuditResult{"ready", {}}, {}};
    EXPECT_TRUE(readyAudit.hasImportedContext());
    ReviewRoomContext withDiagnostic;
    withDiagnostic.transporterDiagnostics.push_back({"ITMS-90809", "m", std::nullopt, "gap", "f", std::nullopt});
    EXPECT_TRUE(withDiagnostic.hasImportedContext());
    EXPECT_NE(withDiagnostic, ReviewRoomContext::empty());
}

TEST(ReviewRoomRecords, LocalAIMemoProviderConfiguration)
{
    const LocalAIReviewMemoProviderConfiguration config{"http://127.0.0.1:11434", "memo-model", true};
    const auto json = config.toJSON();
    EXPECT_EQ(json.dump(), R"({"baseURL":"http://127.0.0.1:11434","modelName":"memo-model","isEnabled":true})");
    EXPECT_EQ(json::decode<LocalAIReviewMemoProviderConfiguration>(json), config);
    auto noFlag = json;
    noFlag.erase("isEnabled");
    EXPECT_FALSE(json::decode<LocalAIReviewMemoProviderConfiguration>(noFlag));
    auto emptyURL = json;
    emptyURL["baseURL"] = "";
    EXPECT_FALSE(json::decode<LocalAIReviewMemoProviderConfiguration>(emptyURL));
}

}  // namespace
}  // namespace quorvane
