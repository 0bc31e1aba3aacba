// The words of the review room: per-gate actions, summaries and confidence
// (ReviewRoomMapper), and the digest-level narratives (ReviewNarrativeEngine).

#include "QuorvaneCore/Assistance/ReviewNarrativeEngine.hpp"

#include "QuorvaneCore/Infrastructure/OutputText.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

#include <algorithm>

namespace quorvane {

namespace L = LocalizedString;

namespace {

// Changes only a to z, whatever the locale. The bytes of UTF-8 characters beyond ASCII lie outside
// that range and pass unchanged.
std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string joinedCodes(const std::vector<ITMSDiagnostic>& diagnostics)
{
    std::string out;
    for (const auto& diagnostic : diagnostics) {
        if (!out.empty()) {
            out += ", ";
        }
        out += diagnostic.code;
    }
    return out;
}

std::int64_t countGates(const std::vector<ReviewGate>& gates, ReviewGateStatus status)
{
    return std::count_if(gates.begin(), gates.end(), [status](const ReviewGate& g) { return g.status == status; });
}

}  // namespace

// ---- per gate -----------------------------------------------------------------------------------

namespace ReviewRoomMapper {

// Takes the action from the first source that has anything: diagnostics, then metadata findings,
// then issues, and the status only when all three are empty. Just the first element of the chosen
// list is used, so the caller's order decides which fix is shown. With one diagnostic ITMS-12345
// and three issues, the title is "Fix ITMS-12345" and the issues do not appear.
ReviewGateAction topAction(ReviewGateStatus status, const std::vector<AppIssue>& issues,
                           const std::vector<AppStoreConnectMetadataFinding>& findings,
                           const std::vector<ITMSDiagnostic>& diagnostics, const AppStoreVerdict& baseVerdict)
{
    if (!diagnostics.empty()) {
        const auto& first = diagnostics.front();
        // Of the last two fields a diagnostic fills only the code and a finding only the id, while
        // an issue passes on both.
        return {L::format("Fix %@", {first.code}), L::storedText(first.fix), std::nullopt, first.code};
    }
    if (!findings.empty()) {
        const auto& first = findings.front();
        return {L::storedText(first.title), L::storedText(first.fix), first.id, std::nullopt};
    }
    if (!issues.empty()) {
        const auto& first = issues.front();
        return {AppIssueLocalizedDisplay::localizedTitle(first), AppIssueLocalizedDisplay::localizedFix(first),
                first.id, first.appleRejectionCode};
    }
    switch (status) {
    case ReviewGateStatus::pass:
        return {L::text("No action needed"),
                L::text("Keep this gate green and rerun Quorvane after any build change."), std::nullopt,
                std::nullopt};
    case ReviewGateStatus::risk:
        return {L::text("Verify risk"),
                L::text("Confirm the signal in Xcode or App Store Connect before treating it as fixed."),
                std::nullopt, std::nullopt};
    // No list offered a concrete fix at this point, so the detail falls back to the subline of the
    // overall verdict.
    case ReviewGateStatus::block: return {L::text("Fix blocker"), baseVerdict.subline, std::nullopt, std::nullopt};
    case ReviewGateStatus::manual:
        return {L::text("Run manual check"),
                L::text("Verify this item in App Store Connect before pressing Submit for Review."), std::nullopt,
                std::nullopt};
    }
    // Reached only with a value outside the enumerators handled above. Leaving out a default lets
    // compilers warn when a new enumerator is not handled.
    return {};
}

// Tests the sources in the same order as topAction, so that the summary and the action of a gate
// speak of the same evidence. A change of order has to be made in both.
std::string gateSummary(ReviewGateKind kind, ReviewGateStatus status, const std::vector<AppIssue>& issues,
                        const std::vector<AppStoreConnectMetadataFinding>& findings,
                        const std::vector<ITMSDiagnostic>& diagnostics, bool metadataImported)
{
    if (!diagnostics.empty()) {
        return L::format("Transporter reported %@. Treat this gate as blocked until those codes are cleared.",
                         {joinedCodes(diagnostics)});
    }
    if (!findings.empty()) {
        return L::format("%d App Store Connect metadata item(s) need correction.", {findings.size()});
    }
    if (!issues.empty()) {
        const auto& first = issues.front();
        // A title that ends a sentence of its own does not get a second stop.
        std::string title = AppIssueLocalizedDisplay::localizedTitle(first);
        // "Icon missing." loses its stop, and the format puts one back before "Next fix". A title
        // ending in two or more stops is left alone, so an ellipsis is not shortened.
        if (title.ends_with('.') && !title.ends_with("..")) {
            title.pop_back();
        }
        return L::format("%@. Next fix: %@", {title, AppIssueLocalizedDisplay::localizedFix(first)});
    }
    switch (status) {
    case ReviewGateStatus::pass: return L::text("No blocking signal found for this gate.");
    case ReviewGateStatus::risk: return L::text("This gate has review risk; verify before submission.");
    case ReviewGateStatus::block: return L::text("This gate blocks submission until fixed.");
    case ReviewGateStatus::manual:
        // The import matters only for this one gate kind, and only while the gate is manual and
        // all three lists are empty.
        if (kind == ReviewGateKind::appStoreConnect && !metadataImported) {
            return L::text("Metadata was not imported, so this gate remains a manual App Store Connect check.");
        }
        return L::text("This gate needs human verification before submit.");
    }
    return {};
}

IssueConfidence gateConfidence(const std::vector<AppIssue>& issues, const std::vector<ReviewGateEvidence>& evidence)
{
    const auto confirmedRow = std::any_of(evidence.begin(), evidence.end(), [](const ReviewGateEvidence& row) {
        return row.confidence == IssueConfidence::confirmed;
    });
    // One confirmed evidence row settles the matter whatever the issues say. A gate without issues
    // counts as confirmed too, even with no evidence rows.
    if (confirmedRow || issues.empty()) {
        return IssueConfidence::confirmed;
    }
    const auto likely = std::any_of(issues.begin(), issues.end(), [](const AppIssue& issue) {
        return issue.confidence == IssueConfidence::likely;
    });
    // One likely issue among heuristic ones is enough to lift the whole gate to likely.
    return likely ? IssueConfidence::likely : IssueConfidence::heuristic;
}

}  // namespace ReviewRoomMapper

// ---- digest narratives -------------------------------------------------------------------------

namespace ReviewNarrativeEngine {

std::string upperCaseWord(AppStoreDecision decision) { return asciiUpper(json::toText(decision)); }

std::string upperCaseWord(AppIssueSeverity severity) { return asciiUpper(json::toText(severity)); }

AppStoreVerdict contextAwareVerdict(const AppStoreVerdict& base, const std::vector<ReviewGate>& gates,
                                    const ReviewRoomContext& context)
{
    const auto added = static_cast<std::int64_t>(context.transporterDiagnostics.size() +
                                                 (context.metadataAudit ? context.metadataAudit->findings.size() : 0));
    // Imported items alone change nothing: at least one gate must also be blocked, otherwise the
    // base verdict goes back untouched, its score included.
    if (added == 0 || countGates(gates, ReviewGateStatus::block) == 0) {
        return base;
    }
    AppStoreVerdict verdict = base;
    verdict.decision = AppStoreDecision::blocked;
    verdict.criticalCount = base.criticalCount + added;
    verdict.totalCount = base.totalCount + added;
    // The first critical item leaves 49; each further one costs 10 and each warning 2. A base with
    // 1 critical item and 3 warnings, plus 2 diagnostics and 1 finding, has 4 critical items and
    // scores 49 - 30 - 6 = 13. With 6 critical items and no warnings, 49 - 50 = -1 is clamped to
    // 0.
    const std::int64_t score =
        49 - 10 * std::max<std::int64_t>(verdict.criticalCount - 1, 0) - 2 * verdict.warningCount;
    verdict.score = std::clamp<std::int64_t>(score, 0, 49);
    // At least one item was added by now, so the singular fits a base without critical items that
    // gains a single one.
    verdict.headline = verdict.criticalCount == 1
                           ? L::text("BLOCKED: 1 critical issue")
                           : L::format("BLOCKED: %d critical issues", {verdict.criticalCount});
    verdict.subline = L::text(
        "Imported ITMS or metadata context adds blocking evidence. The Review Room score is now capped in the "
        "blocked band.");
    return verdict;
}

// Nothing is escaped here; reviewerMemo passes the bullet through text::plainLine when it writes
// the draft.
std::string issueBullet(const AppIssue& issue)
{
    return upperCaseWord(issue.severity) + ": " + AppIssueLocalizedDisplay::localizedTitle(issue) + " \u2014 " +
           AppIssueLocalizedDisplay::localizedFix(issue);
}

// Collects the statements in lines first and builds the draft from them, so both parts of the memo
// say the same in the same order. The first two lines are written in every case, so the list in
// the draft is never empty.
ReviewerMemo reviewerMemo(const AppStoreVerdict& verdict, const std::vector<AppIssue>& issues,
                          const std::vector<ReviewGate>& gates, const ReviewRoomContext& context)
{
    std::vector<std::string> lines;
    lines.push_back(L::text("Verdict") + ": " + upperCaseWord(verdict.decision) + " " + std::to_string(verdict.score) +
                    "/100");
    lines.push_back(L::text("Generated by") + ": " + L::text("Offline engine"));
    // Issues beyond maxMemoIssues are dropped without a note, so the order passed in decides which
    // ones stay.
    for (std::size_t i = 0; i < issues.size() && i < maxMemoIssues; ++i) {
        lines.push_back(issueBullet(issues[i]));
    }
    if (context.metadataAudit) {
        lines.push_back(L::text("Metadata") + ": " + asciiUpper(context.metadataAudit->verdict) + " (" +
                        std::to_string(context.metadataAudit->findings.size()) + ")");
    }
    if (!context.transporterDiagnostics.empty()) {
        lines.push_back(L::text("ITMS") + ": " + joinedCodes(context.transporterDiagnostics));
    }

    std::string draft = "# " + L::text("Reviewer Notes Draft") + "\n\n";
    draft += L::text("Offline draft for the App Review notes field. Edit before submitting.") + "\n\n";
    // The draft is plain text for App Review's notes field: the lines, which
    // quote issue titles and imported codes, are made plain lines, not
    // Markdown-escaped.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line feed goes before every line but the first, so the last line stays open and the
        // literal after the loop closes it and adds the blank line.
        draft += (i == 0 ? "- " : "\n- ") + text::plainLine(lines[i]);
    }
    draft += "\n\n";
    if (countGates(gates, ReviewGateStatus::manual) > 0) {
        draft += L::text(
                     "Manual gates remain: verify account access, metadata, and final release settings in App Store "
                     "Connect.") +
                 "\n";
    }
    // Moving lines is possible only now that the draft has been built from it. It holds the texts
    // as collected, before plainLine.
    return {std::move(draft), std::move(lines), true};
}

// Passing gates are not mentioned. The values fill the placeholders by position, so arguments and
// format text must keep the same order.
std::string executiveSummary(const AppStoreVerdict& verdict, const std::vector<ReviewGate>& gates)
{
    return L::format("%@ at %d/100. %d blocked gate(s), %d risk gate(s), %d manual gate(s).",
                     {upperCaseWord(verdict.decision), verdict.score, countGates(gates, ReviewGateStatus::block),
                      countGates(gates, ReviewGateStatus::risk), countGates(gates, ReviewGateStatus::manual)});
}

std::string fixPlanMarkdown(const AppStoreVerdict& verdict, const std::vector<ReviewGate>& gates,
                            const std::vector<AppIssue>& issues)
{
    std::string out = "# " + L::text("Fix Plan") + "\n\n";
    out += executiveSummary(verdict, gates) + "\n\n";
    out += "## " + L::text("Priority order") + "\n\n";
    // Nothing is sorted in this function: the order under "Priority order" is that of the gates as
    // passed in.
    bool anyGate = false;
    for (const auto& gate : gates) {
        if (gate.status == ReviewGateStatus::pass) {
            continue;
        }
        anyGate = true;
        out += "- [ ] **" + gate.title + "** \u2014 " +
               text::markdownInline(gate.topAction.detail) + "\n";
    }
    // Keeps the section from staying empty when each gate passes or the list has no gates.
    if (!anyGate) {
        out += "- [x] " + L::text("Keep this gate green and rerun Quorvane after any build change.") + "\n";
    }
    out += "\n## " + L::text("Linked issues") + "\n\n";
    for (std::size_t i = 0; i < issues.size() && i < maxFixPlanIssues; ++i) {
        const auto& issue = issues[i];
        // The two blanks before the second dash nest the fix under its checkbox in Markdown.
        out += "- [ ] [" + upperCaseWord(issue.severity) + "] " +
               text::markdownInline(AppIssueLocalizedDisplay::localizedTitle(issue)) + "\n  - " +
               text::markdownInline(AppIssueLocalizedDisplay::localizedFix(issue)) + "\n";
    }
    if (issues.empty()) {
        out += "- [x] " + L::text("No linked Quorvane issues.") + "\n";
    }
    return out;
}

}  // namespace ReviewNarrativeEngine
}  // namespace quorvane
