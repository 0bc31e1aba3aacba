/*
 * Checks that one evaluated scan carries a single verdict and that the reports and generators
 * built from it print that one. EvaluatedScan::evaluate() bundles the result, the issues derived
 * from it and the verdict: a verdict stored in the result wins, otherwise one is worked out from
 * the issues. The tests store a verdict that disagrees with the sample's issues, so an output that
 * judged the issues again would show another decision. A ScopedLanguage at the top of each test
 * fixes English, because the expected texts are compared word for word.
 */
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include "QuorvaneCore/Assistance/AppStoreFixGenerator.hpp"
#include "QuorvaneCore/Assistance/RemediationGuideGenerator.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackGenerator.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/ScanResultEvaluation.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"
#include "QuorvaneCore/Reports/TextReports.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::ScopedLanguage;

// A saved verdict that the issue rules of today would not give the result.
AppStoreVerdict savedReadyVerdict()
{
    AppStoreVerdict saved;
    saved.decision = AppStoreDecision::ready;
    saved.infoCount = saved.totalCount = 1;
    saved.score = 95;
    // The French headline shows whether the texts were made again: with English in force the test
    // expects READY TO SUBMIT in its place.
    saved.headline = "PRÊT À SOUMETTRE";
    saved.subline = "made in French";
    return saved;
}

TEST(EvaluatedScan, DerivesTheIssuesOnceAndFollowsTheOneVerdictRule)
{
    const ScopedLanguage english("en");
    ScanResult result = testing::fullScanResult();
    // A verdict stored in the sample would be kept instead of being worked out, so it is removed
    // first to reach the fresh path.
    result.submissionVerdict.reset();
    const auto issues = AppIssueCatalog::issues(result);

    const auto fresh = EvaluatedScan::evaluate(result);
    EXPECT_EQ(fresh.issues, issues);
    EXPECT_EQ(fresh.verdict, AppStoreVerdict::evaluate(issues));
    EXPECT_EQ(fresh.result, result);

    // A stored verdict is kept (decision, counts, score) and its texts are
    // made again in the language in force, from the decision and counts.
    result.submissionVerdict = savedReadyVerdict();
    const auto saved = EvaluatedScan::evaluate(result);
    EXPECT_EQ(saved.issues, issues);
    EXPECT_EQ(saved.verdict.decision, AppStoreDecision::ready);
    EXPECT_EQ(saved.verdict.score, 95);
    EXPECT_EQ(saved.verdict.infoCount, 1);
    EXPECT_EQ(saved.verdict.headline, "READY TO SUBMIT");
    // Ties evaluate() to the shared rule: choosing the verdict and putting it into the language in
    // force are two steps, and the scan holds the outcome of both.
    EXPECT_EQ(saved.verdict, effectiveVerdict(result).localized());
    EXPECT_EQ(saved.result.submissionVerdict, savedReadyVerdict()) << "the result itself is not changed";
}

// Every output of one evaluated scan shows its verdict, the stored one here.
TEST(EvaluatedScan, EveryOutputShowsTheSameVerdict)
{
    const ScopedLanguage english("en");
    ScanResult result = testing::fullScanResult();
    result.submissionVerdict = savedReadyVerdict();
    // Guards the premise of the test: judged afresh, the sample is blocked. If it came out ready
    // anyway, an output could ignore the stored verdict and still pass.
    ASSERT_EQ(evaluateScanVerdict(result).decision, AppStoreDecision::blocked);
    const auto scan = EvaluatedScan::evaluate(result);

    struct Output {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::vector<Output> outputs{
        {"text report", ReportGenerator::textReport(scan, false), "SUBMISSION READINESS: 95 / 100 — READY"},
        {"Markdown report", ReportGenerator::markdownReport(scan, std::nullopt), "**95/100 — READY**"},
        {"HTML readiness box", ReportGenerator::submissionReadinessHTML(scan), ">95 / 100</div>"},
        {"HTML report", ReportGenerator::htmlReport(scan, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt, "today"),
         "READY TO SUBMIT"},
        {"CI report", ComplianceArtifacts::versionedReport(scan, "1.0", "QV-1").toJSON().dump(),
         "\"complianceScore\":95"},
        {"fix-pack notes", AppStoreFixGenerator::fixPack(scan, true).back().content,
         "- **Verdict:** READY\n- **Critical:** 0\n- **Warnings:** 0\n- **Submission readiness:** 95/100"},
        {"App Review checklist", SubmissionPackGenerator::appReviewChecklistMarkdown(scan),
         "- Submission readiness: 95/100 (READY)"},
        {"remediation brief", RemediationGuideGenerator::briefMarkdown(scan), "95/100 (ready)"},
        {"machine summary", RemediationGuideGenerator::machineSummaryJSON(scan), "\"compliance_score\": 95"},
    };
    for (const auto& output : outputs) {
        EXPECT_NE(output.text.find(output.expected), std::string::npos) << output.name << ":\n" << output.text;
        // BLOCKED is what a fresh judgement of these issues gives, so finding it would mean that
        // the output did not take its decision from the scan.
        EXPECT_EQ(output.text.find("BLOCKED"), std::string::npos) << output.name;
    }
}

}  // namespace
}  // namespace quorvane
