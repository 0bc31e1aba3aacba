/*
 * Loads the four bundled sample scenarios and checks both their raw content and the digest each
 * one leads to. A scenario picks a metadata file and a log; loading turns them into a context with
 * an audit and a list of diagnostics, which the mapper then combines with a scan result. Two
 * metadata files serve four scenarios, so pairs of scenarios must agree exactly on their audit
 * while their logs differ. The expected codes and finding IDs mirror the resource files, so
 * editing a sample means editing these sets too.
 */
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"

#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <set>

namespace quorvane {
namespace {

using Scenario = ReviewContextSampleScenario;

// Returns a set, so the order of the log and repeated codes do not affect the comparison.
std::set<std::string> codes(const ReviewRoomContext& context)
{
    std::set<std::string> out;
    for (const auto& d : context.transporterDiagnostics) {
        out.insert(d.code);
    }
    return out;
}

// The audit is dereferenced without a check, so the context passed in must have one.
std::set<std::string> findingIDs(const ReviewRoomContext& context)
{
    std::set<std::string> out;
    for (const auto& f : context.metadataAudit->findings) {
        out.insert(f.id);
    }
    return out;
}

TEST(SampleReviewContext, ScenariosShareTheirMetadataFilesAndHaveTheirOwnLogs)
{
    EXPECT_EQ(json::allCases<Scenario>(),
              (std::vector<Scenario>{Scenario::clean, Scenario::itmsBlockers, Scenario::metadataMissing,
                                     Scenario::mixed}));
    // The pairs are clean with itmsBlockers and metadataMissing with mixed. The inequality below
    // shows that the two pairs do not share one file.
    EXPECT_EQ(SampleReviewContext::metadataResourceName(Scenario::clean),
              SampleReviewContext::metadataResourceName(Scenario::itmsBlockers));
    EXPECT_EQ(SampleReviewContext::metadataResourceName(Scenario::metadataMissing),
              SampleReviewContext::metadataResourceName(Scenario::mixed));
    EXPECT_NE(SampleReviewContext::metadataResourceName(Scenario::clean),
              SampleReviewContext::metadataResourceName(Scenario::mixed));
    std::set<std::string_view> logs;
    for (const auto scenario : json::allCases<Scenario>()) {
        logs.insert(SampleReviewContext::logResourceName(scenario));
        // The names alone prove little, so both paths are also looked up in the resource bundle; a
        // sample left out of the bundle fails here.
        EXPECT_TRUE(ResourceBundle::file(SampleReviewContext::logResourcePath(scenario)));
        EXPECT_TRUE(ResourceBundle::file(SampleReviewContext::metadataResourcePath(scenario)));
    }
    // The set drops duplicates, so a size of 4 means that no two scenarios share a log.
    EXPECT_EQ(logs.size(), 4u);
    EXPECT_EQ(SampleReviewContext::logResourcePath(Scenario::mixed),
              "SampleReviewContext/AppleReview_ITMS_Context_Sample.txt");
}

TEST(SampleReviewContext, EachScenarioShowsWhatItIsMeantToShow)
{
    const auto clean = SampleReviewContext::load(Scenario::clean);
    const auto blockers = SampleReviewContext::load(Scenario::itmsBlockers);
    const auto missing = SampleReviewContext::load(Scenario::metadataMissing);
    const auto mixed = SampleReviewContext::load(Scenario::mixed);
    // Stops the test if one sample fails to load, since the checks below dereference all four.
    ASSERT_TRUE(clean && blockers && missing && mixed);

    // Clean: a log without codes and metadata that passes.
    EXPECT_TRUE(clean->context.transporterDiagnostics.empty());
    EXPECT_EQ(clean->context.metadataAudit->verdict, "ready");
    EXPECT_TRUE(clean->context.hasImportedContext());

    // ITMS blockers: upload errors, the same complete metadata.
    EXPECT_EQ(codes(blockers->context), (std::set<std::string>{"ITMS-90164", "ITMS-90809", "ITMS-91053"}));
    // Compares whole audits, findings included, so the blockers scenario can differ from the clean
    // one only through its log.
    EXPECT_EQ(blockers->context.metadataAudit, clean->context.metadataAudit);
    EXPECT_EQ(blockers->metadataText, clean->metadataText);

    // Missing metadata: a clean log and metadata with gaps, reviewer access among them.
    EXPECT_TRUE(missing->context.transporterDiagnostics.empty());
    EXPECT_EQ(missing->context.metadataAudit->verdict, "blocked");
    EXPECT_EQ(findingIDs(missing->context),
              (std::set<std::string>{"metadata.privacyPolicyUrl", "metadata.supportUrl", "metadata.ageRating",
                                     "metadata.dsaTraderStatus", "metadata.exportCompliance",
                                     "metadata.screenshots.ios-de-de-6-9-inch",
                                     "metadata.iapStatus.com-quorvane-sample-mossledger-pro-monthly",
                                     "metadata.iapScreenshot.com-quorvane-sample-mossledger-pro-monthly",
                                     "metadata.reviewAccess"}));

    // Mixed: upload errors (one of them a code the table does not know) and the same gaps.
    EXPECT_EQ(codes(mixed->context),
              (std::set<std::string>{"ITMS-90032", "ITMS-90203", "ITMS-90683", "ITMS-91059"}));
    // One diagnostic with status "gap" is enough; which code carries it is left open.
    bool hasGap = false;
    for (const auto& d : mixed->context.transporterDiagnostics) {
        hasGap = hasGap || d.status == "gap";
    }
    EXPECT_TRUE(hasGap);
    EXPECT_EQ(mixed->context.metadataAudit, missing->context.metadataAudit);
}

TEST(SampleReviewContext, ScenarioDigestsOfACleanScan)
{
    testing::ScopedLanguage language("en");
    // The scan result is default-constructed and the other inputs are the same for each scenario,
    // so differences between the digests come from the sample context alone.
    const auto digestOf = [](Scenario scenario) {
        return ReviewRoomMapper::digest(ScanResult{}, std::nullopt, std::nullopt, std::string("MossLedger.ipa"),
                                        SampleReviewContext::load(scenario)->context, Date{}, "en");
    };
    const auto clean = digestOf(Scenario::clean);
    EXPECT_EQ(clean.verdict.decision, AppStoreDecision::ready);
    EXPECT_TRUE(clean.blockedGates().empty());

    const auto blockers = digestOf(Scenario::itmsBlockers);
    EXPECT_EQ(blockers.verdict.decision, AppStoreDecision::blocked);
    // Gates are read by position, so these checks also pin their order: 0 binary upload, 1
    // privacy, 2 SDKs, 3 App Store Connect, 4 reviewer notes. Reordering the gates in the mapper
    // breaks them.
    EXPECT_EQ(blockers.gates[0].status, ReviewGateStatus::block);      // binary upload
    EXPECT_EQ(blockers.gates[1].status, ReviewGateStatus::block);      // privacy (ITMS-91053)
    EXPECT_EQ(blockers.gates[3].status, ReviewGateStatus::pass);       // App Store Connect: metadata complete
    // Matches the three distinct codes the blockers log yields: ITMS-90164, ITMS-90809 and
    // ITMS-91053.
    EXPECT_EQ(blockers.verdict.criticalCount, 3);

    const auto missing = digestOf(Scenario::metadataMissing);
    EXPECT_EQ(missing.verdict.decision, AppStoreDecision::blocked);
    EXPECT_EQ(missing.gates[0].status, ReviewGateStatus::pass);   // binary upload untouched
    EXPECT_EQ(missing.gates[3].status, ReviewGateStatus::block);  // App Store Connect
    // The gap in reviewer access, metadata.reviewAccess, reaches this gate as well as the App
    // Store Connect one.
    EXPECT_EQ(missing.gates[4].status, ReviewGateStatus::block);  // reviewer notes (reviewer access)

    const auto mixed = digestOf(Scenario::mixed);
    EXPECT_EQ(mixed.blockedGates().size(), 5u);  // all but SDKs
    EXPECT_EQ(mixed.gates[2].status, ReviewGateStatus::pass);
    // With upload errors and metadata gaps together the score reaches 0, the bottom of a scale of
    // 100.
    EXPECT_EQ(mixed.verdict.score, 0);
}

}  // namespace
}  // namespace quorvane
