/*
 * Turns review digests, gates, verdicts and imported context into plain values a view can show:
 * colour tokens, icon names and localized texts. Colours and words of decisions go through
 * gateStyle, so a verdict and a gate of the same rank look alike. For a scenario, scenarioImpact
 * loads the sample and has digestFor build a digest with it; timeline, counters and
 * explanationLines then read that result. A separate group screens pasted text and cuts long text
 * for display. The functions keep nothing between calls, and texts are looked up during the call,
 * so a result built before a language change keeps the old wording until it is built again.
 */
#include "Quorvane/ReviewRoom/ReviewRoomPresenter.hpp"

#include <QTextBoundaryFinder>
#include <QVariantMap>

#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

namespace quorvane::app::reviewroom {

namespace {

QString tr(std::string_view key) { return QString::fromStdString(quorvane::LocalizedString::text(key)); }

// The arguments fill the %d and %@ places of the looked-up text in order, so their order and types
// at each call must agree with the key.
QString trf(std::string_view key, std::initializer_list<quorvane::FormatArgument> arguments)
{
    return QString::fromStdString(quorvane::LocalizedString::format(key, arguments));
}

}  // namespace

// Maps a decision to the gate status of the same rank and lets gateStyle choose colour, symbol and
// word, so the two cannot drift apart. The manual status has no decision that leads to it.
StatusStyle decisionStyle(AppStoreDecision decision)
{
    switch (decision) {
    case AppStoreDecision::blocked: return gateStyle(ReviewGateStatus::block);
    case AppStoreDecision::risky: return gateStyle(ReviewGateStatus::risk);
    case AppStoreDecision::ready: break;
    }
    return gateStyle(ReviewGateStatus::pass);
}

StatusStyle gateStyle(ReviewGateStatus status)
{
    // The word in the interface language ("BLOQUÉ" above "BLOCK").
    const QString word = tr(statusWord(status));
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a status is added; until it gets its own case it would be shown as manual.
    switch (status) {
    case ReviewGateStatus::pass: return {tint::success, QStringLiteral("checkmark"), word};
    // The icon set has no bare exclamation mark: the triangle stands in.
    case ReviewGateStatus::risk: return {tint::amber, QStringLiteral("exclamationmark.triangle.fill"), word};
    case ReviewGateStatus::block: return {tint::error, QStringLiteral("xmark"), word};
    case ReviewGateStatus::manual: break;
    }
    return {tint::info, QStringLiteral("hand.raised.fill"), word};
}

// The result points into the caller's vector: it must not be kept once that vector is changed or
// destroyed, and a temporary must not be passed in.
const ReviewGate* primaryGate(const std::vector<ReviewGate>& gates)
{
    // The status is the outer loop, so rank wins over position: for gates pass, risk, block the
    // third is returned, although the second also needs attention. Among gates of equal status the
    // earliest wins.
    for (const ReviewGateStatus wanted : {ReviewGateStatus::block, ReviewGateStatus::risk, ReviewGateStatus::manual}) {
        for (const ReviewGate& gate : gates) {
            if (gate.status == wanted) {
                return &gate;
            }
        }
    }
    // Reached when no gate blocks, is at risk or is manual, so the first one stands for a list
    // that passes throughout.
    return gates.empty() ? nullptr : &gates.front();
}

RecommendedAction recommendedAction(const ReviewRoomDigest& digest, const ReviewGate& defaultGate,
                                    bool contextImported)
{
    // The verdict is tested before the context, so an export or a request for context is proposed
    // for a ready build alone.
    const AppStoreDecision decision = digest.verdict.decision;
    if (decision != AppStoreDecision::ready) {
        const QString colour = decisionStyle(decision).tint;
        const QString detail = qText(defaultGate.topAction.detail);
        // The tab follows the blocked gates, not the decision: a risky verdict with one blocked
        // gate still opens the review. The colour follows the decision, so that card is amber, not
        // red.
        if (!digest.blockedGates().empty()) {
            return {ActionKind::focusReview, tr("Review blocker"), detail, QStringLiteral("xmark.octagon.fill"),
                    colour};
        }
        return {ActionKind::focusFixes, tr("Review risks"), detail, QStringLiteral("exclamationmark.triangle.fill"),
                colour};
    }
    if (contextImported) {
        return {ActionKind::exportPack, tr("Export submission pack"),
                tr("Build looks clear. Export the submission pack before submission."),
                QStringLiteral("shippingbox.fill"), tint::success};
    }
    return {ActionKind::openLab, tr("Add context"),
            tr("Import metadata or Transporter output to simulate App Store Connect offline."),
            QStringLiteral("tray.and.arrow.down.fill"), tint::info};
}

ContextChip contextChip(const ReviewRoomContext& context)
{
    if (!context.hasImportedContext()) {
        return {false, QStringLiteral("shield.lefthalf.filled"), tr("No imported context"), tint::info};
    }
    QStringList parts;
    // The two parts are tested differently. Diagnostics appear when there is at least one, while
    // the audit appears whenever it exists, even without findings: two diagnostics and an empty
    // audit give "2 ITMS diagnostic(s) · 0 metadata finding(s)".
    if (!context.transporterDiagnostics.empty()) {
        parts << trf("%d ITMS diagnostic(s)", {context.transporterDiagnostics.size()});
    }
    if (context.metadataAudit) {
        parts << trf("%d metadata finding(s)", {context.metadataAudit->findings.size()});
    }
    // Context can count as imported with neither diagnostics nor an audit; the general text keeps
    // the chip from being blank.
    const QString text = parts.isEmpty() ? tr("Context imported") : parts.join(QStringLiteral(" · "));
    return {true, QStringLiteral("checkmark.shield.fill"), text, tint::success};
}

// These names are identifiers that tabFromName reads back, so they stay untranslated and must
// differ from one another.
QString tabName(WorkspaceTab tab)
{
    switch (tab) {
    case WorkspaceTab::review: return QStringLiteral("review");
    case WorkspaceTab::fixes: return QStringLiteral("fixes");
    case WorkspaceTab::dossier: break;
    }
    return QStringLiteral("dossier");
}

std::optional<WorkspaceTab> tabFromName(const QString& name)
{
    // Searches through tabName instead of a second table, so both directions agree. A tab left out
    // of allTabs would have a name but never be found by it. The match is exact, including case.
    for (const WorkspaceTab tab : allTabs) {
        if (tabName(tab) == name) {
            return tab;
        }
    }
    return std::nullopt;
}

int tabBadge(WorkspaceTab tab, const ReviewRoomDigest& digest, int criticalIssues, int warningIssues)
{
    switch (tab) {
    // Manual gates are left out: one blocked, two at risk and three manual gates give a badge of
    // 3.
    case WorkspaceTab::review: return static_cast<int>(digest.blockedGates().size() + digest.riskGates().size());
    case WorkspaceTab::fixes: return criticalIssues + warningIssues;
    case WorkspaceTab::dossier: break;
    }
    return 0;
}

QString tabTint(WorkspaceTab tab, ReviewGateStatus defaultGateStatus, int criticalIssues, int warningIssues)
{
    switch (tab) {
    case WorkspaceTab::review: return gateStyle(defaultGateStatus).tint;
    case WorkspaceTab::fixes:
        // A single critical issue outweighs any number of warnings; green needs both counts at
        // zero.
        return criticalIssues > 0 ? tint::error : warningIssues > 0 ? tint::amber : tint::success;
    case WorkspaceTab::dossier: break;
    }
    return tint::blue;
}

QString submissionChecklistMarkdown(const std::vector<quorvane::AppIssue>& issues, std::int64_t score)
{
    QStringList entries;
    // Entries keep the order of the incoming vector; nothing is sorted or grouped by severity
    // here.
    for (const AppIssue& issue : issues) {
        const QString box = issue.severity == AppIssueSeverity::critical ? QStringLiteral("- [ ]") : QStringLiteral("- [~]");
        // The severity is the record's own text form in capitals, not a word from the text table,
        // whereas title and fix are localized. The line break and two spaces keep the fix inside
        // its list item.
        entries << box + QStringLiteral(" **[") + QString::fromUtf8(quorvane::json::toText(issue.severity)).toUpper() +
                       QStringLiteral("]** ") + qText(AppIssueLocalizedDisplay::localizedTitle(issue)) +
                       QStringLiteral("\n  ↳ ") + qText(AppIssueLocalizedDisplay::localizedFix(issue));
    }
    return QStringLiteral("# ") + tr("App Store Submission Checklist") + QLatin1Char('\n') +
           trf("Generated by Quorvane · Submission Readiness: %d/100", {score}) + QStringLiteral("\n\n") +
           entries.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n---\n") +
           tr("Re-run Quorvane after each fix to verify the score improves.");
}

QString evidenceMarkdown(const ReviewGateEvidence& evidence)
{
    return qText(evidence.label) + QLatin1Char('\n') + qText(evidence.source) + QLatin1Char('\n') + qText(evidence.detail);
}

// Works out the next banner without touching the current one; the caller has to store the returned
// status and act on the flags.
StatusChange applyOutcome(const std::optional<ContextStatus>& current, const ReviewContextImportOutcome& outcome)
{
    switch (outcome.kind) {
    case ReviewContextImportOutcome::Kind::imported:
        // The three flags are positional: close the lab, success feedback, error feedback.
        // Reordering the fields of StatusChange would silently change their meaning here.
        return {ContextStatus{tr("Context imported"), tr("Review Room updated with this offline context."), false},
                true, true, false};
    case ReviewContextImportOutcome::Kind::failed:
        return {ContextStatus{tr("Import not applied"), outcome.message, true}, false, false, true};
    case ReviewContextImportOutcome::Kind::cancelled:
    case ReviewContextImportOutcome::Kind::pending: break;
    }
    // The current status is handed back, not cleared, so a cancelled import leaves an earlier
    // message or error on display.
    return {current, false, false, false};
}

namespace {

// Control characters that plain text does not hold; a log or a JSON file
// with them is a binary file or a corrupted paste.
bool isBinaryControl(char32_t c)
{
    if (c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f') {
        return false;
    }
    // NUL and ESC (0x1B) both fall below 0x20, so a log that still holds terminal colour codes is
    // refused. Characters from 0x80 up pass.
    return c < 0x20 || c == 0x7F;
}

std::optional<QString> textProblem(const QString& text)
{
    // Blankness is tested first and decides the message: a lone vertical tab is whitespace and
    // counts as no text, while a lone NUL is not whitespace and is reported as binary.
    if (text.trimmed().isEmpty()) {
        return tr("Clipboard has no text to import.");
    }
    // Every character looked for lies below U+0080, so the UTF-16 units can
    // be read one by one (a surrogate is never one of them).
    for (const QChar c : text) {
        if (isBinaryControl(c.unicode())) {
            return tr("The imported text looks like binary data, not a log or JSON text.");
        }
    }
    return std::nullopt;
}

}  // namespace

QString withoutTerminalSequences(const QString& text)
{
    // The view passed below borrows these bytes, so the array must stay alive until the call has
    // returned.
    const QByteArray utf8 = text.toUtf8();
    return QString::fromStdString(
        quorvane::text::withoutTerminalSequences(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

std::optional<QString> pastedTextProblem(const QString& text) { return textProblem(text); }

// Steps from one grapheme boundary to the next and cuts at the last one reached. For "e", a
// combining accent and "x" with count 1, the first boundary is at 2, so both units of the accented
// letter are kept.
QString graphemePrefix(const QString& text, int count)
{
    if (count <= 0) {
        return {};
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype position = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        // A negative value means there are no more boundaries: the text has fewer than count
        // characters and is returned whole. Empty text ends here too.
        if (next < 0) {
            return text;
        }
        position = next;
        ++seen;
    }
    return text.left(position);
}

QString cappedText(const QString& text, int maxCharacters)
{
    const QString prefix = graphemePrefix(text, maxCharacters);
    // Lengths are compared in UTF-16 units, which differ exactly when something was cut. The mark
    // comes on top of the limit: "abcd" with a limit of 3 becomes "abc…", and "abc" stays as it
    // is.
    return prefix.size() < text.size() ? prefix + QStringLiteral("\u2026") : text;
}

QString rawInputText(const QString& text, int maxCharacters)
{
    // Tests for empty, not blank: text made of spaces is shown as it stands.
    if (text.isEmpty()) {
        return tr("No finding recorded");
    }
    return graphemePrefix(text, maxCharacters);
}

std::vector<ScenarioInfo> scenarios()
{
    using S = ReviewContextSampleScenario;
    // The second field is what scenarioFromName is meant to read back, and that function uses the
    // JSON text form, not this table. A name changed here must still match that form.
    return {
        {S::clean, QStringLiteral("clean"), tr("Clean App Review"),
         tr("Complete metadata and clean Transporter log. Shows how a ready context changes the gates."),
         QStringLiteral("checkmark.seal.fill"), tint::success},
        {S::itmsBlockers, QStringLiteral("itmsBlockers"), tr("ITMS blockers"),
         tr("Transporter errors with valid metadata. Demonstrates binary upload blockers."),
         QStringLiteral("exclamationmark.octagon.fill"), tint::error},
        {S::metadataMissing, QStringLiteral("metadataMissing"), tr("Missing metadata"),
         tr("Clean Transporter log with missing App Store Connect fields. Demonstrates metadata blockers."),
         QStringLiteral("text.badge.xmark"), tint::amber},
        {S::mixed, QStringLiteral("mixed"), tr("Mixed review"),
         tr("Combined ITMS and metadata issues. Demonstrates the full Review Room stress case."),
         QStringLiteral("wand.and.stars"), tint::blue},
    };
}

std::optional<ReviewContextSampleScenario> scenarioFromName(const QString& name)
{
    return quorvane::json::fromText<ReviewContextSampleScenario>(name.toStdString());
}

quorvane::ReviewRoomDigest digestFor(const DigestInputs& inputs, const ReviewRoomContext& context)
{
    // The time and language come from the inputs, not from the clock or settings, so two digests
    // built from the same inputs can be compared for the effect of the context alone.
    return quorvane::ReviewRoomMapper::digest(inputs.result, inputs.previousResult, inputs.appInfo,
                                              inputs.artifactPath, context, inputs.now, inputs.languageCode);
}

std::optional<ScenarioImpact> scenarioImpact(ReviewContextSampleScenario scenario, const DigestInputs& inputs,
                                             const SampleLoader& load)
{
    // An empty loader selects the built-in samples; a loader that is set replaces them entirely,
    // with no fallback when it returns nothing.
    std::optional<SampleReviewContext::LoadedSample> sample = load ? load(scenario) : SampleReviewContext::load(scenario);
    if (!sample) {
        return std::nullopt;
    }
    // The digest has to be built before the next statement moves the context out of the sample;
    // the other way round it would read a moved-from context.
    ReviewRoomDigest digest = digestFor(inputs, sample->context);
    return ScenarioImpact{std::move(sample->context), std::move(digest), std::move(sample->transporterText),
                          std::move(sample->metadataText)};
}

int diagnosticCount(const ReviewRoomContext& context) { return static_cast<int>(context.transporterDiagnostics.size()); }

// A missing audit and an audit without findings both give 0; contextChip does tell them apart.
int findingCount(const ReviewRoomContext& context)
{
    return context.metadataAudit ? static_cast<int>(context.metadataAudit->findings.size()) : 0;
}

Note scoreChangeNote(const AppStoreVerdict& before, const AppStoreVerdict& after)
{
    // Both must match. An equal score with a different decision is still a change and goes on to
    // the two-sided text.
    if (before.decision == after.decision && before.score == after.score) {
        return {tr("No score change: this context adds evidence, but it does not remove issues found in the archive."),
                QStringLiteral("equal.circle.fill"), tint::info};
    }
    const QString text = trf("%@ %d/100 → %@ %d/100. Imported context changes the Review Room verdict.",
                             {decisionStyle(before.decision).word.toStdString(), before.score,
                              decisionStyle(after.decision).word.toStdString(), after.score});
    // The score sets the direction: risky at 62 to blocked at 40 reads "RISK 62/100 → BLOCK
    // 40/100" in English, with a falling arrow in red.
    if (after.score < before.score) {
        return {text, QStringLiteral("arrow.down.right.circle.fill"), tint::error};
    }
    // The colour is that of the new decision, so a rise from 40 to 62 that ends at risky is amber,
    // not green.
    return {text, QStringLiteral("arrow.up.right.circle.fill"), decisionStyle(after.decision).tint};
}

// The first step describes the scan as it stands, from current; the other three come from the
// scenario's impact. Passing the impact's own digest as current would hide the difference.
std::array<Step, 4> timeline(const ReviewRoomDigest& current, const ScenarioImpact& impact)
{
    const int diagnostics = diagnosticCount(impact.context);
    const int findings = findingCount(impact.context);
    // Blocked plus at risk, the same sum as the review tab's badge, so manual gates are not
    // counted as needing attention.
    const int attention = static_cast<int>(impact.digest.blockedGates().size() + impact.digest.riskGates().size());
    return {{
        {tr("Scan baseline"), trf("Current score %d/100", {current.verdict.score}),
         QStringLiteral("doc.text.magnifyingglass"), decisionStyle(current.verdict.decision).tint},
        {tr("ITMS parsed"), trf("%d diagnostic(s)", {diagnostics}), QStringLiteral("terminal.fill"),
         diagnostics > 0 ? tint::error : tint::success},
        {tr("Metadata audited"), trf("%d finding(s)", {findings}), QStringLiteral("text.badge.checkmark"),
         findings > 0 ? tint::amber : tint::success},
        {tr("Gates updated"), trf("%d gate(s) need attention", {attention}),
         QStringLiteral("rectangle.stack.badge.play.fill"), decisionStyle(impact.digest.verdict.decision).tint},
    }};
}

// Reuses Step as a label and value pair. Counts come from the context for the first two and from
// the digest for the gates, so a diagnostic and the gate it blocks each show up in their own
// counter.
std::array<Step, 4> counters(const ScenarioImpact& impact)
{
    const int diagnostics = diagnosticCount(impact.context);
    const int findings = findingCount(impact.context);
    const int blocked = static_cast<int>(impact.digest.blockedGates().size());
    const int risk = static_cast<int>(impact.digest.riskGates().size());
    return {{
        {tr("Diagnostics"), trf("%d ITMS diagnostic(s)", {diagnostics}), QStringLiteral("terminal.fill"),
         diagnostics > 0 ? tint::error : tint::success},
        {tr("Metadata"), trf("%d metadata finding(s)", {findings}), QStringLiteral("text.badge.checkmark"),
         findings > 0 ? tint::amber : tint::success},
        {tr("Blocked gates"), QString::number(blocked), QStringLiteral("xmark.octagon.fill"),
         blocked > 0 ? tint::error : tint::success},
        {tr("Risk gates"), QString::number(risk), QStringLiteral("exclamationmark.triangle.fill"),
         risk > 0 ? tint::amber : tint::success},
    }};
}

QStringList explanationLines(const ScenarioImpact& impact)
{
    const int diagnostics = diagnosticCount(impact.context);
    const int findings = findingCount(impact.context);
    QStringList lines;
    // The parentheses are needed: << binds tighter than the comparison and ?:, so without them the
    // count itself would be streamed into the list.
    lines << (diagnostics > 0 ? trf("Transporter adds %d upload diagnostic(s) to the Binary Upload gate.", {diagnostics})
                              : tr("No ITMS diagnostics in this sample."));
    lines << (findings > 0 ? trf("Metadata audit adds %d App Store Connect checklist finding(s).", {findings})
                           : tr("No metadata findings in this sample."));
    // A digest without gates gives a null pointer and the list ends at two lines. Otherwise the
    // pointer refers into impact, which outlives its use here.
    if (const ReviewGate* gate = primaryGate(impact.digest.gates)) {
        lines << trf("Most visible gate: %@ becomes %@.",
                     {gate->title, gateStyle(gate->status).word.toStdString()});
    }
    return lines;
}

}  // namespace quorvane::app::reviewroom
