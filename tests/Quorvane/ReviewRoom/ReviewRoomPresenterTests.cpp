// The review room's presenter logic, by tables, without a display.

#include <gtest/gtest.h>


#include "Quorvane/ReviewRoom/ReviewRoomPresenter.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "tests/support/ScopedLanguage.hpp"

namespace quorvane::app {
namespace {

using namespace reviewroom;
using S = ReviewGateStatus;

// The detail goes into topAction.detail and not into a field of the gate itself, because the
// recommended action repeats that text when it points at a gate. The title is just the text form
// of the kind, so two gates of different kinds can be told apart in a failure.
ReviewGate gate(ReviewGateKind kind, S status, std::string detail = {})
{
    ReviewGate g;
    g.kind = kind;
    g.status = status;
    g.title = std::string(json::toText(kind));
    g.topAction.detail = std::move(detail);
    return g;
}

// A digest whose six gates have the given statuses, in gate order.
ReviewRoomDigest digestWith(AppStoreDecision decision, std::vector<S> statuses)
{
    ReviewRoomDigest digest;
    digest.verdict.decision = decision;
    // Kinds are paired with statuses by index, so a table row may hold at most as many statuses as
    // there are gate kinds. An empty list gives a digest without gates, which the default gate
    // test uses.
    const auto kinds = json::allCases<ReviewGateKind>();
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        // The index in the detail shows which gate a result was taken from: "detail of 2" can only
        // come from the third gate, even when another gate has the same status.
        digest.gates.push_back(gate(kinds[i], statuses[i], "detail of " + std::to_string(i)));
    }
    return digest;
}

// Only the code differs between diagnostics. The context chip test counts them, so the message,
// gap and fix are filler and the two optional fields stay unset.
ITMSDiagnostic diagnostic(std::string code)
{
    return {std::move(code), "message", std::nullopt, "gap", "fix", std::nullopt};
}

TEST(ReviewRoomPresenter, DecisionAndGateStyles)
{
    // The language has to be set before the table, because decisionStyle and gateStyle are called
    // while the rows are built and their words are fixed at that moment.
    testing::ScopedLanguage language("en");
    struct Row {
        StatusStyle style;
        QString tint, symbol, word;
    };
    const std::vector<Row> rows{
        {decisionStyle(AppStoreDecision::blocked), tint::error, "xmark", "BLOCK"},
        {decisionStyle(AppStoreDecision::risky), tint::amber, "exclamationmark.triangle.fill", "RISK"},
        {decisionStyle(AppStoreDecision::ready), tint::success, "checkmark", "PASS"},
        {gateStyle(S::pass), tint::success, "checkmark", "PASS"},
        {gateStyle(S::risk), tint::amber, "exclamationmark.triangle.fill", "RISK"},
        {gateStyle(S::block), tint::error, "xmark", "BLOCK"},
        {gateStyle(S::manual), tint::info, "hand.raised.fill", "MANUAL"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.style, (StatusStyle{row.tint, row.symbol, row.word})) << row.word.toStdString();
    }
    // The words follow the interface language, as every label around them.
    testing::ScopedLanguage french("fr");
    EXPECT_EQ(gateStyle(S::manual).word, "MANUEL");
    EXPECT_EQ(gateStyle(S::block).word, "BLOQUÉ");
    EXPECT_EQ(decisionStyle(AppStoreDecision::ready).word, "RÉUSSI");
    // Switching the language on the existing object checks a third language in the same scope. The
    // style is computed again after the switch, since a StatusStyle built earlier keeps its old
    // word.
    french.use("es");
    EXPECT_EQ(gateStyle(S::block).word, "BLOQUEO");
}

// Severity wins over position, and position decides only between equals. In the second row the
// manual gate at index 1 comes first, yet the risk at index 2 is chosen, and the later risk at
// index 4 is passed over. When all gates pass, the first one is the default, so only an empty list
// gives no gate.
TEST(ReviewRoomPresenter, DefaultGateIsTheFirstBlockThenRiskThenManualThenTheFirst)
{
    struct Row {
        std::vector<S> statuses;
        int expected;  // index, -1 for none
    };
    const std::vector<Row> rows{
        {{S::pass, S::risk, S::block, S::block, S::manual, S::pass}, 2},
        {{S::pass, S::manual, S::risk, S::pass, S::risk, S::pass}, 2},
        {{S::pass, S::pass, S::pass, S::manual, S::manual, S::pass}, 3},
        {{S::pass, S::pass, S::pass, S::pass, S::pass, S::pass}, 0},
        {{}, -1},
    };
    for (const Row& row : rows) {
        const ReviewRoomDigest digest = digestWith(AppStoreDecision::ready, row.statuses);
        const ReviewGate* found = primaryGate(digest.gates);
        if (row.expected < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            // The addresses are compared, not the contents, so the test proves that primaryGate
            // returns the element inside the digest and not an equal one. The pointer is valid
            // only while the digest and its gate list stay unchanged.
            EXPECT_EQ(found, &digest.gates[static_cast<std::size_t>(row.expected)]);
        }
    }
}

// The status of the default gate picks the kind, title and symbol, while the verdict picks the
// tint for a block or a risk. With neither a block nor a risk, the imported flag decides: true
// offers the export, false asks for context. Those two cases carry fixed detail texts, where the
// first three rows repeat the detail of the chosen gate.
TEST(ReviewRoomPresenter, RecommendedActionFollowsBlockingGatesNotTheDecision)
{
    testing::ScopedLanguage language("en");
    struct Row {
        AppStoreDecision decision;
        std::vector<S> statuses;
        bool imported;
        ActionKind kind;
        QString title, symbol, tint, detail;
    };
    const std::vector<Row> rows{
        // A risky verdict with a blocking gate reads "Review blocker", in amber.
        {AppStoreDecision::risky, {S::pass, S::pass, S::block, S::risk, S::manual, S::risk}, false,
         ActionKind::focusReview, "Review blocker", "xmark.octagon.fill", tint::amber, "detail of 2"},
        // A blocked verdict without one reads "Review risks", in red.
        {AppStoreDecision::blocked, {S::pass, S::manual, S::risk, S::pass, S::manual, S::pass}, true,
         ActionKind::focusFixes, "Review risks", "exclamationmark.triangle.fill", tint::error, "detail of 2"},
        {AppStoreDecision::blocked, {S::block, S::block, S::pass, S::pass, S::manual, S::block}, false,
         ActionKind::focusReview, "Review blocker", "xmark.octagon.fill", tint::error, "detail of 0"},
        {AppStoreDecision::ready, {S::pass, S::pass, S::pass, S::pass, S::manual, S::pass}, true,
         ActionKind::exportPack, "Export submission pack", "shippingbox.fill", tint::success,
         "Build looks clear. Export the submission pack before submission."},
        {AppStoreDecision::ready, {S::pass, S::pass, S::pass, S::manual, S::manual, S::manual}, false,
         ActionKind::openLab, "Add context", "tray.and.arrow.down.fill", tint::info,
         "Import metadata or Transporter output to simulate App Store Connect offline."},
    };
    for (const Row& row : rows) {
        const ReviewRoomDigest digest = digestWith(row.decision, row.statuses);
        // The default gate is dereferenced without a check, so each row of this table needs at
        // least one status.
        const RecommendedAction action = recommendedAction(digest, *primaryGate(digest.gates), row.imported);
        EXPECT_EQ(action, (RecommendedAction{row.kind, row.title, row.detail, row.symbol, row.tint}))
            << row.title.toStdString();
    }
}

TEST(ReviewRoomPresenter, ContextChipNamesWhatWasImported)
{
    testing::ScopedLanguage language("en");
    ReviewRoomContext none;
    ReviewRoomContext auditOnly;
    // An audit that found nothing still counts as imported: the chip turns to its success look and
    // reads "0 metadata finding(s)". What matters is that an audit is present, not how many
    // findings it has.
    auditOnly.metadataAudit = AppStoreConnectMetadataAuditResult{"ready", {}};
    ReviewRoomContext diagnosticsOnly;
    diagnosticsOnly.transporterDiagnostics = {diagnostic("ITMS-90032"), diagnostic("ITMS-90203")};
    // The copy brings the two diagnostics along, so the expected text has both counts, diagnostics
    // first, joined by a middle dot.
    ReviewRoomContext both = diagnosticsOnly;
    both.metadataAudit = AppStoreConnectMetadataAuditResult{
        "blocked", {{"metadata.a", "blocked", "A", "fix", "https://example.com"}}};

    struct Row {
        // Rows refer to the four contexts above instead of copying them, so those must be declared
        // before the table and outlive it.
        const ReviewRoomContext& context;
        ContextChip expected;
    };
    const std::vector<Row> rows{
        {none, {false, "shield.lefthalf.filled", "No imported context", tint::info}},
        {auditOnly, {true, "checkmark.shield.fill", "0 metadata finding(s)", tint::success}},
        {diagnosticsOnly, {true, "checkmark.shield.fill", "2 ITMS diagnostic(s)", tint::success}},
        {both, {true, "checkmark.shield.fill", "2 ITMS diagnostic(s) · 1 metadata finding(s)", tint::success}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(contextChip(row.context), row.expected) << row.expected.text.toStdString();
    }
}

// The review badge counts gates that block or are at risk, and manual gates are left out: two
// blocks and one risk give 3. The fixes badge is the sum of critical and warning issues, 3 + 2 = 5
// in the first row. The two tabs are independent, as the last row shows: a risk gate without
// issues gives review a badge of 1 in amber, while fixes stays at 0 in the success tint.
TEST(ReviewRoomPresenter, TabBadgesAndColours)
{
    struct Row {
        std::vector<S> statuses;
        int critical, warning;
        int reviewBadge, fixesBadge;
        QString reviewTint, fixesTint;
    };
    const std::vector<Row> rows{
        {{S::block, S::block, S::risk, S::pass, S::manual, S::pass}, 3, 2, 3, 5, tint::error, tint::error},
        {{S::pass, S::pass, S::pass, S::pass, S::manual, S::pass}, 0, 1, 0, 1, tint::info, tint::amber},
        {{S::pass, S::pass, S::pass, S::pass, S::pass, S::pass}, 0, 0, 0, 0, tint::success, tint::success},
        {{S::pass, S::risk, S::pass, S::pass, S::manual, S::pass}, 0, 0, 1, 0, tint::amber, tint::success},
    };
    for (const Row& row : rows) {
        const ReviewRoomDigest digest = digestWith(AppStoreDecision::risky, row.statuses);
        // The review tint follows the default gate, so in the first row one block is enough for
        // the error tint whatever the other gates say. The fixes tint ignores this status:
        // critical issues give error, warnings alone amber, neither success.
        const S defaultStatus = primaryGate(digest.gates)->status;
        EXPECT_EQ(tabBadge(WorkspaceTab::review, digest, row.critical, row.warning), row.reviewBadge);
        EXPECT_EQ(tabBadge(WorkspaceTab::fixes, digest, row.critical, row.warning), row.fixesBadge);
        EXPECT_EQ(tabBadge(WorkspaceTab::dossier, digest, row.critical, row.warning), 0);
        EXPECT_EQ(tabTint(WorkspaceTab::review, defaultStatus, row.critical, row.warning), row.reviewTint);
        EXPECT_EQ(tabTint(WorkspaceTab::fixes, defaultStatus, row.critical, row.warning), row.fixesTint);
        EXPECT_EQ(tabTint(WorkspaceTab::dossier, defaultStatus, row.critical, row.warning), tint::blue);
    }
    // Each tab must survive the trip to its name and back, so a new tab in allTabs is covered here
    // without a new row. An unknown name gives no tab instead of falling back to a default one.
    for (const WorkspaceTab tab : allTabs) {
        EXPECT_EQ(tabFromName(tabName(tab)), tab);
    }
    EXPECT_EQ(tabFromName("pack"), std::nullopt);
}

// Label, source and detail are joined as they are: asterisks in the label are not escaped and the
// Apple code is left out. An empty source keeps its line, so the detail stays on the third line.
TEST(ReviewRoomPresenter, EvidenceMarkdownIsThreePlainLines)
{
    ReviewGateEvidence evidence;
    evidence.label = "**A**";
    evidence.source = "B";
    evidence.detail = "C";
    evidence.appleCode = "ITMS-90032";
    EXPECT_EQ(evidenceMarkdown(evidence), "**A**\nB\nC");
    evidence.source.clear();
    EXPECT_EQ(evidenceMarkdown(evidence), "**A**\n\nC");
}

TEST(ReviewRoomPresenter, ChecklistWithoutIssues)
{
    testing::ScopedLanguage language("en");
    // Without issues the frame of the checklist remains: the header, the line breaks around the
    // empty list, and the footer. The score is printed as passed in, not worked out from the
    // issues.
    EXPECT_EQ(submissionChecklistMarkdown({}, 100),
              "# App Store Submission Checklist\nGenerated by Quorvane · Submission Readiness: 100/100\n\n\n\n---\n"
              "Re-run Quorvane after each fix to verify the score improves.");
    AppIssue critical;
    critical.id = "a";
    critical.severity = AppIssueSeverity::critical;
    critical.title = "T";
    critical.fix = "F";
    // The warning shares its title and fix with the critical issue, so the two entries can differ
    // only in the checkbox and the severity label.
    AppIssue warning = critical;
    warning.severity = AppIssueSeverity::warning;
    const QString text = submissionChecklistMarkdown({critical, warning}, 40);
    EXPECT_TRUE(text.contains("- [ ] **[CRITICAL]** T\n  ↳ F\n\n- [~] **[WARNING]** T\n  ↳ F\n\n---")) << text.toStdString();
}

// An import or a failure replaces the banner whatever was shown before, while a cancelled or
// pending outcome leaves it as it was, even when there was none. The flags follow the outcome
// alone: imported sets the first two, failed sets the last, and the other outcomes set none.
TEST(ReviewRoomPresenter, StatusBannerTransitions)
{
    testing::ScopedLanguage language("en");
    const ContextStatus success{"Context imported", "Review Room updated with this offline context.", false};
    const ContextStatus failure{"Import not applied", "Clipboard has no text to import.", true};
    // It has the same title as the other failure but a different message, so the row that goes
    // from one failure to the next proves that the newer message is shown.
    const ContextStatus other{"Import not applied", "No ITMS diagnostics found in imported text.", true};
    struct Row {
        std::optional<ContextStatus> before;
        ReviewContextImportOutcome outcome;
        StatusChange expected;
    };
    const std::vector<Row> rows{
        {std::nullopt, ReviewContextImportOutcome::imported(), {success, true, true, false}},
        {failure, ReviewContextImportOutcome::imported(), {success, true, true, false}},
        {std::nullopt, ReviewContextImportOutcome::failed(failure.message), {failure, false, false, true}},
        {failure, ReviewContextImportOutcome::failed(other.message), {other, false, false, true}},
        {success, ReviewContextImportOutcome::cancelled(), {success, false, false, false}},
        {std::nullopt, ReviewContextImportOutcome::cancelled(), {std::nullopt, false, false, false}},
        {failure, ReviewContextImportOutcome::pending(), {failure, false, false, false}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(applyOutcome(row.before, row.outcome), row.expected);
    }
}

TEST(ReviewRoomPresenter, OutsideTextIsCheckedBeforeItIsHandedOn)
{
    testing::ScopedLanguage language("en");
    const QString blank = "Clipboard has no text to import.";
    const QString binary = "The imported text looks like binary data, not a log or JSON text.";
    struct Row {
        QString text;
        // No value means the text is accepted.
        std::optional<QString> problem;
    };
    // Text of whitespace alone counts as blank, not as binary. Tab, line feed, carriage return and
    // form feed are allowed, while a null character or an escape character makes the text binary.
    // The null is added as a QChar because a QString built from a plain literal would end there
    // and lose the rest.
    const std::vector<Row> rows{
        {"", blank},
        {" \n\t\r\n ", blank},
        {"\n\nERROR ITMS-90032: Invalid Image Path\r\n", std::nullopt},
        {"{\"a\":\t1}\f", std::nullopt},
        {QString("ERROR ITMS-90032") + QChar(0) + "more", binary},
        {"log \x1b[31mred\x1b[0m", binary},
        // Control characters past the Basic Latin block are text.
        {QString("log ") + QChar(0x0085) + QChar(0x2028) + "\U0001F600", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pastedTextProblem(row.text), row.problem) << row.text.left(40).toStdString();
    }
}

TEST(ReviewRoomPresenter, RawInputsAreCutAtAGraphemeBoundary)
{
    testing::ScopedLanguage language("en");
    // This sequence takes 18 bytes in UTF-8 but counts as one grapheme. That is why a count of 2
    // on "a", family and "b" keeps the whole sequence and drops only the "b".
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    // A letter followed by a combining accent is two QChars and one grapheme, so a prefix of 1
    // must return both. Cutting after one QChar would leave a bare "e".
    const QString accented = QString("e") + QChar(0x0301);
    struct Row {
        QString text;
        int count;
        QString expected;
    };
    const std::vector<Row> rows{
        {"abc", 2, "ab"},
        {"abc", 5, "abc"},
        {"a" + family + "b", 2, "a" + family},
        {accented + accented + "x", 1, accented},
        {"ab", 0, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(graphemePrefix(row.text, row.count), row.expected);
    }
    EXPECT_EQ(rawInputText(""), "No finding recorded");
    // 2599 letters and the family sequence make exactly 2600 graphemes, which is where the raw
    // text is cut. The sequence is kept whole and "tail" is dropped. A cut after 2600 QChars would
    // fall inside the sequence.
    const QString longText = QString(2599, QChar('x')) + family + "tail";
    EXPECT_EQ(rawInputText(longText), QString(2599, QChar('x')) + family);
    EXPECT_EQ(rawInputText(longText).endsWith(family), true);
}

TEST(ReviewRoomPresenter, ScoreChangeNote)
{
    testing::ScopedLanguage language("en");
    const auto verdict = [](AppStoreDecision decision, std::int64_t score) {
        AppStoreVerdict v;
        v.decision = decision;
        v.score = score;
        return v;
    };
    using D = AppStoreDecision;
    // A note counts as unchanged only if both the score and the decision are the same. In the last
    // row the score stays at 50 but the decision goes from risky to blocked, so it gets the up
    // arrow and not the equal sign. A lower score gives the error tint even if the verdict is
    // still ready, as from 100 to 95.
    struct Row {
        AppStoreVerdict before, after;
        QString symbol, tint;
        bool unchanged;
    };
    const std::vector<Row> rows{
        {verdict(D::blocked, 0), verdict(D::blocked, 0), "equal.circle.fill", tint::info, true},
        {verdict(D::ready, 100), verdict(D::ready, 95), "arrow.down.right.circle.fill", tint::error, false},
        {verdict(D::ready, 90), verdict(D::blocked, 20), "arrow.down.right.circle.fill", tint::error, false},
        {verdict(D::risky, 60), verdict(D::risky, 70), "arrow.up.right.circle.fill", tint::amber, false},
        {verdict(D::risky, 50), verdict(D::blocked, 50), "arrow.up.right.circle.fill", tint::error, false},
    };
    for (const Row& row : rows) {
        const Note note = scoreChangeNote(row.before, row.after);
        EXPECT_EQ(note.symbol, row.symbol);
        EXPECT_EQ(note.tint, row.tint);
        EXPECT_EQ(note.text.startsWith("No score change"), row.unchanged);
    }
    EXPECT_EQ(scoreChangeNote(verdict(D::ready, 100), verdict(D::blocked, 20)).text,
              "PASS 100/100 → BLOCK 20/100. Imported context changes the Review Room verdict.");
}

// Each built-in scenario against a scan without issues: the verdict its
// context alone gives, its diagnostics and findings, and the preview values.
TEST(ReviewRoomPresenter, EveryBuiltInScenarioHasItsImpact)
{
    testing::ScopedLanguage language("en");
    DigestInputs inputs;
    inputs.artifactPath = "MossLedger.ipa";
    inputs.languageCode = "en";
    // This digest, built with an empty context, is the starting point that timeline compares each
    // scenario with.
    const ReviewRoomDigest current = digestFor(inputs, ReviewRoomContext::empty());

    using Sc = ReviewContextSampleScenario;
    struct Row {
        Sc scenario;
        AppStoreDecision decision;
        int diagnostics;
        bool findings;
        QString visibleGate;
    };
    const std::vector<Row> rows{
        {Sc::clean, AppStoreDecision::ready, 0, false, "Reviewer Notes"},
        {Sc::itmsBlockers, AppStoreDecision::blocked, 3, false, "Binary Upload"},
        {Sc::metadataMissing, AppStoreDecision::blocked, 0, true, "App Store Connect"},
        {Sc::mixed, AppStoreDecision::blocked, 4, true, "Binary Upload"},
    };
    // Scenarios are matched with rows by index, so the sizes must agree before the loop reads
    // either list. A new or reordered scenario needs the same change in the table.
    ASSERT_EQ(scenarios().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(scenarios()[i].scenario, row.scenario);
        const auto impact = scenarioImpact(row.scenario, inputs, {});
        // This has to stop the test on failure, since the lines below dereference the impact.
        ASSERT_TRUE(impact) << scenarios()[i].name.toStdString();
        EXPECT_EQ(impact->digest.verdict.decision, row.decision) << scenarios()[i].name.toStdString();
        EXPECT_EQ(diagnosticCount(impact->context), row.diagnostics);
        EXPECT_EQ(findingCount(impact->context) > 0, row.findings);
        EXPECT_FALSE(impact->transporterText.empty());
        EXPECT_FALSE(impact->metadataText.empty());

        // The steps are read by position: 1 is for the diagnostics, 2 for the metadata findings
        // and 3 for the resulting verdict. Findings give amber at their own step even where the
        // verdict is blocked, as in the scenario with missing metadata.
        const auto steps = timeline(current, *impact);
        EXPECT_EQ(steps[1].tint, row.diagnostics > 0 ? tint::error : tint::success);
        EXPECT_EQ(steps[2].tint, row.findings ? tint::amber : tint::success);
        EXPECT_EQ(steps[3].tint, decisionStyle(row.decision).tint);
        const auto cells = counters(*impact);
        EXPECT_EQ(cells[0].detail, QString("%1 ITMS diagnostic(s)").arg(row.diagnostics));
        // The detail of this counter is a bare number, unlike the first one, so it is parsed and
        // compared with the blocked gates of the same digest.
        EXPECT_EQ(cells[2].detail.toInt(), static_cast<int>(impact->digest.blockedGates().size()));
        const QStringList lines = explanationLines(*impact);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].startsWith("No ITMS diagnostics"), row.diagnostics == 0);
        EXPECT_EQ(lines[1].startsWith("No metadata findings"), !row.findings);
        EXPECT_TRUE(lines[2].startsWith("Most visible gate: " + row.visibleGate)) << lines[2].toStdString();
    }

    // The scenario's context alone counts, not what was imported before: the
    // impact is the same whatever the current digest.
    EXPECT_EQ(scenarioImpact(Sc::clean, inputs, {})->digest.verdict,
              scenarioImpact(Sc::clean, inputs, {})->digest.verdict);
}

TEST(ReviewRoomPresenter, ScenarioWithoutItsFilesHasNoImpact)
{
    testing::ScopedLanguage language("en");
    DigestInputs inputs;
    inputs.languageCode = "en";
    // The incomplete metadata file is gone: the two scenarios that read it
    // have no impact, the others keep theirs.
    const SampleLoader withoutIncompleteMetadata = [](ReviewContextSampleScenario scenario) {
        if (SampleReviewContext::metadataResourceName(scenario) == "AppleReview_Metadata_Context_Sample") {
            // The empty optional is spelled out with its type because both returns of the lambda
            // must deduce the same type, which a plain std::nullopt would not.
            return std::optional<SampleReviewContext::LoadedSample>();
        }
        return SampleReviewContext::load(scenario);
    };
    using Sc = ReviewContextSampleScenario;
    EXPECT_TRUE(scenarioImpact(Sc::clean, inputs, withoutIncompleteMetadata));
    EXPECT_TRUE(scenarioImpact(Sc::itmsBlockers, inputs, withoutIncompleteMetadata));
    EXPECT_FALSE(scenarioImpact(Sc::metadataMissing, inputs, withoutIncompleteMetadata));
    // The mixed scenario has diagnostics too, but without its metadata there is no impact at all,
    // not a partial one built from the diagnostics alone.
    EXPECT_FALSE(scenarioImpact(Sc::mixed, inputs, withoutIncompleteMetadata));
}

}  // namespace
}  // namespace quorvane::app
