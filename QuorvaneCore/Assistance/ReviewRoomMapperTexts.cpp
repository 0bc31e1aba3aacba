// The words of each gate of the review room: its action, summary and
// confidence (ReviewRoomMapper).

#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

#include <algorithm>

namespace quorvane {

namespace L = LocalizedString;

// ---- per gate -----------------------------------------------------------------------------------

namespace ReviewRoomMapper {

// The sources are tried in the same order as in gateSummary, so a gate's action and its summary
// speak of the same item; change the order in both or in neither. "First" means first in the
// vector passed in, as nothing is sorted here. Each return fills title, detail, issueID and
// appleCode by position.
ReviewGateAction topAction(ReviewGateStatus status, const std::vector<AppIssue>& issues,
                           const std::vector<AppStoreConnectMetadataFinding>& findings,
                           const std::vector<ITMSDiagnostic>& diagnostics, const AppStoreVerdict& baseVerdict,
                           const LocalizationBundle& in)
{
    if (!diagnostics.empty()) {
        const auto& first = diagnostics.front();
        // The code is put in unchanged, so ITMS-90809 gives the title "Fix ITMS-90809", and it is
        // repeated as appleCode. issueID stays empty because a diagnostic is not an issue of the
        // scan.
        return {L::format(in, "Fix %@", {first.code}), L::storedText(first.fix, in), std::nullopt, first.code};
    }
    if (!findings.empty()) {
        const auto& first = findings.front();
        // The finding's id goes into the issueID slot, so a reader of issueID must be ready for an
        // id that no issue has.
        return {L::storedText(first.title, in), L::storedText(first.fix, in), first.id, std::nullopt};
    }
    if (!issues.empty()) {
        const auto& first = issues.front();
        return {AppIssueLocalizedDisplay::localizedTitle(first, in), AppIssueLocalizedDisplay::localizedFix(first, in),
                first.id, first.appleRejectionCode};
    }
    switch (status) {
    case ReviewGateStatus::pass:
        return {L::text(in, "No action needed"),
                L::text(in, "Keep this gate green and rerun Quorvane after any build change."), std::nullopt,
                std::nullopt};
    case ReviewGateStatus::risk:
        return {L::text(in, "Verify risk"),
                L::text(in, "Confirm the signal in Xcode or App Store Connect before treating it as fixed."),
                std::nullopt, std::nullopt};
    // By the rules of gateStatus, a block with all three lists empty comes from the base verdict
    // on submitDecision, hence its subline. That text is not looked up in the table, so it must
    // already be in the language of in.
    case ReviewGateStatus::block: return {L::text(in, "Fix blocker"), baseVerdict.subline, std::nullopt, std::nullopt};
    case ReviewGateStatus::manual:
        return {L::text(in, "Run manual check"),
                L::text(in, "Verify this item in App Store Connect before pressing Submit for Review."), std::nullopt,
                std::nullopt};
    }
    return {};
}

std::string gateSummary(ReviewGateKind kind, ReviewGateStatus status, const std::vector<AppIssue>& issues,
                        const std::vector<AppStoreConnectMetadataFinding>& findings,
                        const std::vector<ITMSDiagnostic>& diagnostics, bool metadataImported,
                        const LocalizationBundle& in)
{
    if (!diagnostics.empty()) {
        // All the codes are named here, while topAction takes up just the first one.
        return L::format(in, "Transporter reported %@. Treat this gate as blocked until those codes are cleared.",
                         {joinedDiagnosticCodes(diagnostics)});
    }
    if (!findings.empty()) {
        return L::format(in, "%d App Store Connect metadata item(s) need correction.", {findings.size()});
    }
    if (!issues.empty()) {
        const auto& first = issues.front();
        // A title that ends a sentence of its own does not get a second stop.
        std::string title = AppIssueLocalizedDisplay::localizedTitle(first, in);
        // The format adds its own stop: "Missing icon." becomes "Missing icon. Next fix: ...", not
        // "Missing icon.. Next fix: ...". A title ending in two or more dots is left whole, so an
        // ellipsis is not cut. pop_back needs a non-empty string, which ends_with('.') ensures.
        if (title.ends_with('.') && !title.ends_with("..")) {
            title.pop_back();
        }
        return L::format(in, "%@. Next fix: %@", {title, AppIssueLocalizedDisplay::localizedFix(first, in)});
    }
    switch (status) {
    case ReviewGateStatus::pass: return L::text(in, "No blocking signal found for this gate.");
    case ReviewGateStatus::risk: return L::text(in, "This gate has review risk; verify before submission.");
    case ReviewGateStatus::block: return L::text(in, "This gate blocks submission until fixed.");
    case ReviewGateStatus::manual:
        if (kind == ReviewGateKind::appStoreConnect && !metadataImported) {
            return L::text(in, "Metadata was not imported, so this gate remains a manual App Store Connect check.");
        }
        return L::text(in, "This gate needs human verification before submit.");
    }
    return {};
}

IssueConfidence gateConfidence(const std::vector<AppIssue>& issues, const std::vector<ReviewGateEvidence>& evidence)
{
    // Rows of findings and diagnostics count here too, so one confirmed row of theirs lifts a gate
    // whose issues are all heuristic.
    const auto confirmedRow = std::any_of(evidence.begin(), evidence.end(), [](const ReviewGateEvidence& row) {
        return row.confidence == IssueConfidence::confirmed;
    });
    if (confirmedRow || issues.empty()) {
        return IssueConfidence::confirmed;
    }
    // This looks at the issues and not at the rows, which stop at eight: with eight heuristic
    // issues and a likely ninth, the gate is still likely.
    const auto likely = std::any_of(issues.begin(), issues.end(), [](const AppIssue& issue) {
        return issue.confidence == IssueConfidence::likely;
    });
    return likely ? IssueConfidence::likely : IssueConfidence::heuristic;
}

}  // namespace ReviewRoomMapper

}  // namespace quorvane
