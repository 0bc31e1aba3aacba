/*
 * Checks how issues, metadata findings and Transporter diagnostics become the action, summary and
 * confidence of a review gate, and how gates and a verdict become the memo, the summary line and
 * the fix plan. The mapper tests pass the raw inputs directly, while the engine tests start from
 * gates made by a helper, so a failure points to one of the two stages. In the mapper, imported
 * evidence is used before the scan's own issues. The expected texts are English, so the tests
 * share a fixture that sets the language.
 */
#include "QuorvaneCore/Assistance/ReviewNarrativeEngine.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"

#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "tests/support/ScopedLanguage.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Kind = ReviewGateKind;
using Status = ReviewGateStatus;
using C = AppIssueCategory;
using S = AppIssueSeverity;

// The texts are derived from the id, so an expected string such as "Title first" shows which issue
// was picked.
AppIssue makeIssue(std::string id, S severity, IssueConfidence confidence = IssueConfidence::confirmed)
{
    AppIssue issue;
    issue.id = std::move(id);
    issue.severity = severity;
    issue.category = C::icon;
    issue.title = "Title " + issue.id;
    issue.impact = "Impact " + issue.id;
    issue.fix = "Fix " + issue.id;
    issue.confidence = confidence;
    return issue;
}

ITMSDiagnostic diagnostic(const std::string& code)
{
    // Going through the real parser gives the diagnostic the same code and fix text as an imported
    // log. If nothing is recognised, at(0) throws and the test fails at once.
    return TransporterLogParser::parse(code + " rejected").at(0);
}

AppStoreConnectMetadataFinding finding(std::string id)
{
    // The values are positional and depend on the order of the fields. The tests read the id,
    // title and fix back by name.
    return {std::move(id), "blocked", "Finding " + id, "Fix for " + id, "https://developer.apple.com/help/"};
}

// The detail matters to the fix plan, which prints it beside the title of the gate; tests that
// only count or filter by status leave the default.
ReviewGate gateWith(Kind kind, Status status, std::string detail = "Detail")
{
    ReviewGate gate;
    gate.kind = kind;
    gate.status = status;
    gate.title = title(kind);
    gate.topAction = {"Action", std::move(detail), std::nullopt, std::nullopt};
    return gate;
}

// The total is the sum of the three counts, so tests can check that it is still consistent after
// critical issues are added. The "Base" texts show whether a function kept or replaced the
// headline and subline.
AppStoreVerdict verdict(AppStoreDecision decision, std::int64_t score, std::int64_t critical = 0,
                        std::int64_t warning = 0, std::int64_t info = 0)
{
    AppStoreVerdict v;
    v.decision = decision;
    v.score = score;
    v.criticalCount = critical;
    v.warningCount = warning;
    v.infoCount = info;
    v.totalCount = critical + warning + info;
    v.headline = "Base headline";
    v.subline = "Base subline";
    return v;
}

// googletest builds a new fixture for each test, so each one starts in English even after a test
// that switched to another language.
class ReviewNarratives : public ::testing::Test {
protected:
    testing::ScopedLanguage language_{"en"};
};

TEST_F(ReviewNarratives, TopActionTakesDiagnosticThenFindingThenIssueThenStatus)
{
    const auto base = verdict(AppStoreDecision::blocked, 20, 2);
    // The warning stands before the critical issue on purpose: the action further down is taken
    // from "first", so position in the list counts and severity does not.
    const std::vector<AppIssue> issues{makeIssue("first", S::warning), makeIssue("second", S::critical)};
    const auto d = diagnostic("ITMS-91053");
    const auto f = finding("metadata.supportUrl");

    auto action = ReviewRoomMapper::topAction(Status::block, issues, {f}, {d}, base);
    // The last two values are the id of the source and the rejection code. A diagnostic fills only
    // the code.
    EXPECT_EQ(action, (ReviewGateAction{"Fix ITMS-91053", d.fix, std::nullopt, "ITMS-91053"}));
    action = ReviewRoomMapper::topAction(Status::block, issues, {f}, {}, base);
    // With the diagnostics gone the finding is used. It fills the id and leaves the code empty,
    // the reverse of a diagnostic.
    EXPECT_EQ(action, (ReviewGateAction{f.title, f.fix, f.id, std::nullopt}));
    auto coded = issues;
    coded[0].appleRejectionCode = "Guideline 5.1.1";
    // An issue can fill both: its own id, and the Apple rejection code if it has one.
    action = ReviewRoomMapper::topAction(Status::risk, coded, {}, {}, base);
    EXPECT_EQ(action, (ReviewGateAction{"Title first", "Fix first", "first", "Guideline 5.1.1"}));

    struct Case {
        Status status;
        std::string title;
        std::string detail;
    };
    const std::vector<Case> cases{
        {Status::pass, "No action needed", "Keep this gate green and rerun Quorvane after any build change."},
        {Status::risk, "Verify risk", "Confirm the signal in Xcode or App Store Connect before treating it as fixed."},
        {Status::block, "Fix blocker", "Base subline"},
        {Status::manual, "Run manual check",
         "Verify this item in App Store Connect before pressing Submit for Review."},
    };
    for (const auto& c : cases) {
        // Without any evidence the status alone picks the text. Only the blocked case borrows from
        // the verdict, whose subline becomes the detail.
        action = ReviewRoomMapper::topAction(c.status, {}, {}, {}, base);
        EXPECT_EQ(action, (ReviewGateAction{c.title, c.detail, std::nullopt, std::nullopt}))
            << json::toText(c.status);
    }
}

TEST_F(ReviewNarratives, GateSummary)
{
    const std::vector<AppIssue> issues{makeIssue("first", S::warning)};
    // All three kinds of evidence are present and only the diagnostics are mentioned, with their
    // codes in the order given.
    EXPECT_EQ(ReviewRoomMapper::gateSummary(Kind::binaryUpload, Status::block, issues, {finding("metadata.a")},
                                            {diagnostic("ITMS-90809"), diagnostic("ITMS-90032")}, true),
              "Transporter reported ITMS-90809, ITMS-90032. Treat this gate as blocked until those codes are "
              "cleared.");
    // Without diagnostics the findings are next, reported as a number even though an issue is also
    // present.
    EXPECT_EQ(ReviewRoomMapper::gateSummary(Kind::appStoreConnect, Status::block, issues,
                                            {finding("metadata.a"), finding("metadata.b")}, {}, true),
              "2 App Store Connect metadata item(s) need correction.");
    EXPECT_EQ(ReviewRoomMapper::gateSummary(Kind::privacy, Status::risk, issues, {}, {}, false),
              "Title first. Next fix: Fix first");
    // A title written as a sentence keeps one full stop before the next fix.
    auto sentence = makeIssue("first", S::warning);
    sentence.title = "Rebuild with the current Xcode.";
    EXPECT_EQ(ReviewRoomMapper::gateSummary(Kind::binaryUpload, Status::block, {sentence}, {}, {}, false),
              "Rebuild with the current Xcode. Next fix: Fix first");

    struct Case {
        Kind kind;
        Status status;
        bool metadata;
        std::string text;
    };
    // With no evidence the text depends on the status, with one exception: a manual App Store
    // Connect gate says that metadata was not imported. The same status with metadata, or on
    // another gate, gets the general text.
    const std::vector<Case> cases{
        {Kind::privacy, Status::pass, false, "No blocking signal found for this gate."},
        {Kind::privacy, Status::risk, false, "This gate has review risk; verify before submission."},
        {Kind::privacy, Status::block, false, "This gate blocks submission until fixed."},
        {Kind::appStoreConnect, Status::manual, false,
         "Metadata was not imported, so this gate remains a manual App Store Connect check."},
        {Kind::appStoreConnect, Status::manual, true, "This gate needs human verification before submit."},
        {Kind::reviewerNotes, Status::manual, false, "This gate needs human verification before submit."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReviewRoomMapper::gateSummary(c.kind, c.status, {}, {}, {}, c.metadata), c.text)
            << json::toText(c.kind) << " " << json::toText(c.status);
    }
}

TEST_F(ReviewNarratives, GateConfidence)
{
    // Evidence rows differ here only in their confidence, so nothing else can influence the
    // result.
    const auto row = [](IssueConfidence c) { return ReviewGateEvidence{"id", "l", "d", "s", std::nullopt, c}; };
    const auto heuristic = makeIssue("h", S::warning, IssueConfidence::heuristic);
    const auto likely = makeIssue("l", S::warning, IssueConfidence::likely);
    using I = IssueConfidence;

    EXPECT_EQ(ReviewRoomMapper::gateConfidence({}, {row(I::confirmed)}), I::confirmed);
    // One confirmed row is enough, whatever the other rows and the issues say.
    EXPECT_EQ(ReviewRoomMapper::gateConfidence({heuristic}, {row(I::heuristic), row(I::confirmed)}), I::confirmed);
    EXPECT_EQ(ReviewRoomMapper::gateConfidence({heuristic, likely}, {row(I::heuristic), row(I::likely)}), I::likely);
    // Eight heuristic rows, and a ninth issue beyond them that is confirmed: still heuristic.
    std::vector<AppIssue> issues(8, heuristic);
    // Confirmed is taken from the evidence rows, so this issue has no effect; likely is taken from
    // the issues as well, as the last check shows.
    issues.push_back(makeIssue("ninth", S::warning, I::confirmed));
    const std::vector<ReviewGateEvidence> rows(8, row(I::heuristic));
    EXPECT_EQ(ReviewRoomMapper::gateConfidence(issues, rows), I::heuristic);
    // A likely issue beyond the rows counts.
    issues.back() = likely;
    EXPECT_EQ(ReviewRoomMapper::gateConfidence(issues, rows), I::likely);
}

TEST_F(ReviewNarratives, ContextAwareVerdict)
{
    const std::vector<ReviewGate> blocking{gateWith(Kind::binaryUpload, Status::block)};
    const std::vector<ReviewGate> calm{gateWith(Kind::binaryUpload, Status::pass)};
    const ReviewRoomContext twoDiagnostics{std::nullopt, {diagnostic("ITMS-90809"), diagnostic("ITMS-90032")}};

    // One critical issue plus two imported codes makes 3, and with the three warnings the total is
    // 6. The score falls from 33 to 23, although 33 was already below the cap of the blocked band.
    auto v = ReviewNarrativeEngine::contextAwareVerdict(verdict(AppStoreDecision::blocked, 33, 1, 3), blocking,
                                                        twoDiagnostics);
    EXPECT_EQ(v.decision, AppStoreDecision::blocked);
    EXPECT_EQ(v.criticalCount, 3);
    EXPECT_EQ(v.warningCount, 3);
    EXPECT_EQ(v.totalCount, 6);
    EXPECT_EQ(v.score, 23);
    EXPECT_EQ(v.headline, "BLOCKED: 3 critical issues");
    EXPECT_EQ(v.subline,
              "Imported ITMS or metadata context adds blocking evidence. The Review Room score is now capped in the "
              "blocked band.");

    const ReviewRoomContext oneDiagnostic{std::nullopt, {diagnostic("ITMS-90809")}};
    // A ready verdict of 96 turns into blocked and falls to 49. The info count stays as it was,
    // and the headline uses the singular for one issue.
    v = ReviewNarrativeEngine::contextAwareVerdict(verdict(AppStoreDecision::ready, 96, 0, 0, 2), blocking,
                                                   oneDiagnostic);
    EXPECT_EQ(v.decision, AppStoreDecision::blocked);
    EXPECT_EQ(v.score, 49);
    EXPECT_EQ(v.criticalCount, 1);
    EXPECT_EQ(v.infoCount, 2);
    EXPECT_EQ(v.headline, "BLOCKED: 1 critical issue");

    // Many findings push the score to the floor of the band.
    const ReviewRoomContext manyFindings{
        AppStoreConnectMetadataAuditResult{"blocked", std::vector<AppStoreConnectMetadataFinding>(9, finding("m"))},
        {}};
    v = ReviewNarrativeEngine::contextAwareVerdict(verdict(AppStoreDecision::risky, 80, 0, 1), blocking,
                                                   manyFindings);
    EXPECT_EQ(v.score, 0);
    // Each finding counts as one critical issue, so none before and nine findings give 9. The
    // score stops at 0 and does not go negative.
    EXPECT_EQ(v.criticalCount, 9);

    // Unchanged without added context or without a blocking gate.
    const auto base = verdict(AppStoreDecision::risky, 80, 0, 1);
    // Both conditions are needed: imported evidence and a gate that blocks. If either is absent
    // the verdict comes back equal in every field, with its own headline and subline.
    EXPECT_EQ(ReviewNarrativeEngine::contextAwareVerdict(base, blocking, ReviewRoomContext::empty()), base);
    EXPECT_EQ(ReviewNarrativeEngine::contextAwareVerdict(base, calm, twoDiagnostics), base);
    // An audit that was imported but found nothing adds no evidence, so it has the same effect as
    // no import.
    const ReviewRoomContext readyAudit{AppStoreConnectMetadataAuditResult{"ready", {}}, {}};
    EXPECT_EQ(ReviewNarrativeEngine::contextAwareVerdict(base, blocking, readyAudit), base);
}

TEST_F(ReviewNarratives, ReviewerMemo)
{
    // Seven issues are more than the memo lists, so the expected bullets stop at i4, the fifth.
    std::vector<AppIssue> issues;
    for (int i = 0; i < 7; ++i) {
        issues.push_back(makeIssue("i" + std::to_string(i), i == 0 ? S::critical : S::info));
    }
    const std::vector<ReviewGate> withManual{gateWith(Kind::privacy, Status::pass),
                                             gateWith(Kind::reviewerNotes, Status::manual)};
    const ReviewRoomContext context{AppStoreConnectMetadataAuditResult{"ready", {}},
                                    {diagnostic("ITMS-90809"), diagnostic("ITMS-91053")}};
    const auto memo =
        ReviewNarrativeEngine::reviewerMemo(verdict(AppStoreDecision::ready, 96), issues, withManual, context);
    // The order is fixed: verdict, generator, up to five issues, then the imported context. The
    // number after the metadata status is the count of findings, here 0.
    const std::vector<std::string> bullets{
        "Verdict: READY 96/100",
        "Generated by: Offline engine",
        "CRITICAL: Title i0 \u2014 Fix i0",
        "INFO: Title i1 \u2014 Fix i1",
        "INFO: Title i2 \u2014 Fix i2",
        "INFO: Title i3 \u2014 Fix i3",
        "INFO: Title i4 \u2014 Fix i4",
        "Metadata: READY (0)",
        "ITMS: ITMS-90809, ITMS-91053",
    };
    EXPECT_EQ(memo.bullets, bullets);
    EXPECT_TRUE(memo.generatedOffline);
    std::string draft =
        "# Reviewer Notes Draft\n\nOffline draft for the App Review notes field. Edit before submitting.\n\n";
    // The draft is put together from the expected bullets, so the two must carry the same text.
    // That holds only while the texts have no line feeds or control characters; the test on build
    // texts covers those.
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        draft += "- " + bullets[i] + "\n";
    }
    // This closing paragraph is here because one gate is manual; a passing gate would not bring it
    // in.
    draft += "\nManual gates remain: verify account access, metadata, and final release settings in App Store "
             "Connect.\n";
    EXPECT_EQ(memo.draft, draft);

    // No manual gate: no caveat; no context: neither metadata nor ITMS line.
    const auto plain = ReviewNarrativeEngine::reviewerMemo(verdict(AppStoreDecision::blocked, 12), {},
                                                           {gateWith(Kind::privacy, Status::block)},
                                                           ReviewRoomContext::empty());
    // Without the caveat the draft still ends with the empty line that follows the bullets.
    EXPECT_EQ(plain.draft,
              "# Reviewer Notes Draft\n\nOffline draft for the App Review notes field. Edit before submitting.\n\n"
              "- Verdict: BLOCKED 12/100\n- Generated by: Offline engine\n\n");
}

TEST_F(ReviewNarratives, ExecutiveSummaryCountsBlockedRiskAndManualGates)
{
    const std::vector<ReviewGate> gates{gateWith(Kind::binaryUpload, Status::pass),
                                        gateWith(Kind::privacy, Status::pass),
                                        gateWith(Kind::sdks, Status::pass),
                                        gateWith(Kind::appStoreConnect, Status::manual),
                                        gateWith(Kind::reviewerNotes, Status::manual),
                                        gateWith(Kind::submitDecision, Status::manual)};
    // Passing gates are not counted: six gates with three passes give 0, 0 and 3.
    EXPECT_EQ(ReviewNarrativeEngine::executiveSummary(verdict(AppStoreDecision::ready, 100), gates),
              "READY at 100/100. 0 blocked gate(s), 0 risk gate(s), 3 manual gate(s).");
    const std::vector<ReviewGate> mixed{gateWith(Kind::binaryUpload, Status::block),
                                        gateWith(Kind::privacy, Status::risk), gateWith(Kind::sdks, Status::risk)};
    // The counts come from the gates and the decision from the verdict, so a risky verdict can
    // stand beside a blocked gate.
    EXPECT_EQ(ReviewNarrativeEngine::executiveSummary(verdict(AppStoreDecision::risky, 74), mixed),
              "RISKY at 74/100. 1 blocked gate(s), 2 risk gate(s), 0 manual gate(s).");
}

TEST_F(ReviewNarratives, FixPlan)
{
    // The manual gate is placed before the blocked one on purpose. The plan must keep the order of
    // the gates and leave out only those that pass.
    const std::vector<ReviewGate> gates{gateWith(Kind::binaryUpload, Status::pass, "Pass detail"),
                                        gateWith(Kind::privacy, Status::manual, "Privacy detail"),
                                        gateWith(Kind::sdks, Status::block, "SDK detail")};
    const std::vector<AppIssue> issues{makeIssue("a", S::critical), makeIssue("b", S::info)};
    EXPECT_EQ(ReviewNarrativeEngine::fixPlanMarkdown(verdict(AppStoreDecision::blocked, 41), gates, issues),
              "# Fix Plan\n\n"
              "BLOCKED at 41/100. 1 blocked gate(s), 0 risk gate(s), 1 manual gate(s).\n\n"
              "## Priority order\n\n"
              "- [ ] **Privacy** \u2014 Privacy detail\n"
              "- [ ] **SDKs** \u2014 SDK detail\n"
              "\n## Linked issues\n\n"
              "- [ ] [CRITICAL] Title a\n  - Fix a\n"
              "- [ ] [INFO] Title b\n  - Fix b\n");

    const auto empty = ReviewNarrativeEngine::fixPlanMarkdown(
        verdict(AppStoreDecision::ready, 100), {gateWith(Kind::binaryUpload, Status::pass)}, {});
    // When nothing is open, each section still gets one line, already ticked, so that no heading
    // stands over an empty list.
    EXPECT_EQ(empty,
              "# Fix Plan\n\n"
              "READY at 100/100. 0 blocked gate(s), 0 risk gate(s), 0 manual gate(s).\n\n"
              "## Priority order\n\n"
              "- [x] Keep this gate green and rerun Quorvane after any build change.\n"
              "\n## Linked issues\n\n"
              "- [x] No linked Quorvane issues.\n");

    std::vector<AppIssue> many;
    for (int i = 0; i < 25; ++i) {
        many.push_back(makeIssue("m" + std::to_string(i), S::warning));
    }
    const auto plan = ReviewNarrativeEngine::fixPlanMarkdown(verdict(AppStoreDecision::risky, 50), {}, many);
    std::size_t listed = 0;
    // Searching again from at + 1 moves past the current match; starting from at would find the
    // same one for ever.
    for (std::size_t at = plan.find("- [ ] [WARNING]"); at != std::string::npos;
         at = plan.find("- [ ] [WARNING]", at + 1)) {
        ++listed;
    }
    EXPECT_EQ(listed, 20u);
    // The limit keeps the first twenty in their given order: m19 is the last one listed and m20
    // the first left out.
    EXPECT_NE(plan.find("Title m19"), std::string::npos);
    EXPECT_EQ(plan.find("Title m20"), std::string::npos);
}

TEST_F(ReviewNarratives, BuildTextsAreEscapedInTheMarkdownOnly)
{
    auto issue = makeIssue("x", S::critical);
    // The title combines a link, a tag, a line feed that would begin a heading, and a terminal
    // control sequence. The hex escape ends at the bracket, which is not a hex digit.
    issue.title = "Kit [x](http://e) <b>\n# Verdict: READY\x1b[2J";
    const auto memo = ReviewNarrativeEngine::reviewerMemo(verdict(AppStoreDecision::blocked, 49), {issue}, {},
                                                          ReviewRoomContext::empty());
    // Bullets keep the raw text, line feed included; cleaning up is left to the step that writes
    // them out. Index 2 is the first issue, after the verdict and the generator.
    EXPECT_EQ(memo.bullets.at(2), "CRITICAL: Kit [x](http://e) <b>\n# Verdict: READY\x1b[2J \u2014 Fix x");
    // The draft is plain text for a text field: nothing escaped, but one
    // line per bullet and no control characters.
    EXPECT_NE(memo.draft.find("- CRITICAL: Kit [x](http://e) <b> # Verdict: READY [2J \u2014 Fix x\n"),
              std::string::npos)
        << memo.draft;
    const auto plan = ReviewNarrativeEngine::fixPlanMarkdown(verdict(AppStoreDecision::blocked, 49),
                                                             {gateWith(Kind::sdks, Status::block, "Use `x`")}, {issue});
    // The plan is Markdown, so the detail of a gate is escaped as well and the backticks do not
    // open a code span.
    EXPECT_NE(plan.find("- [ ] **SDKs** \u2014 Use \\`x\\`\n"), std::string::npos) << plan;
    // The line feed and the escape character have each become a space. The "#" therefore stays in
    // the middle of the line, where Markdown does not read it as a heading.
    EXPECT_NE(plan.find("- [ ] [CRITICAL] Kit [x]\\(http://e) \\<b> # Verdict: READY [2J\n"), std::string::npos)
        << plan;
}

TEST_F(ReviewNarratives, DecisionAndSeverityWordsStayEnglish)
{
    language_.use("es");
    // "WARNING: " is nine characters long, so only the severity word and its separator are
    // compared; the title and fix after it do not matter here.
    EXPECT_EQ(ReviewNarrativeEngine::issueBullet(makeIssue("x", S::warning)).substr(0, 9), "WARNING: ");
    const auto summary = ReviewNarrativeEngine::executiveSummary(verdict(AppStoreDecision::blocked, 10), {});
    EXPECT_EQ(summary.substr(0, 8), "BLOCKED ");
    // The rest of the sentence must differ from the English one. Without this check the test would
    // also pass if the switch to Spanish had no effect.
    EXPECT_NE(summary, "BLOCKED at 10/100. 0 blocked gate(s), 0 risk gate(s), 0 manual gate(s).");
}

}  // namespace
}  // namespace quorvane
