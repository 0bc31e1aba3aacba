/*
 * Turns a scan, the previous issues and the imported context into a digest of gates. For each gate
 * kind, roomOf first narrows issues, diagnostics and findings to those that concern it, then
 * derives status, evidence, action, diff, code and counts from these subsets alone. The narrative
 * functions run after the loop, because the final verdict depends on the finished gates and the
 * memo, summary and fix plan depend on that verdict. The helpers keep no state; one text table is
 * passed through all of them so that the room speaks a single language.
 */
#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/ReviewNarrativeEngine.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueCatalog.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"

#include <algorithm>
#include <set>

namespace quorvane::ReviewRoomMapper {

namespace L = LocalizedString;

namespace {

bool isOneOf(AppIssueCategory category, std::initializer_list<AppIssueCategory> categories)
{
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

// Leaves out info issues, which therefore never reach the submit gate and reach the upload gate
// under category other only by way of an ITMS code.
bool isCriticalOrWarning(const AppIssue& issue)
{
    return issue.severity == AppIssueSeverity::critical || issue.severity == AppIssueSeverity::warning;
}

// Keeps the order of the scan. Later steps rely on it: evidence shows the first issues, and the
// Apple code comes from the first issue that has one.
std::vector<AppIssue> issuesOfGate(const std::vector<AppIssue>& issues, ReviewGateKind kind)
{
    std::vector<AppIssue> out;
    for (const auto& issue : issues) {
        if (gateMembership(issue, kind)) {
            out.push_back(issue);
        }
    }
    return out;
}

// Joins the reason, the impact and the first evidence texts with single spaces, skipping empty
// ones. If nothing is left, the fix stands in for the detail.
std::string issueEvidenceDetail(const AppIssue& issue, const LocalizationBundle& in)
{
    // In the language of the room, as every text of it.
    std::vector<std::string> parts;
    if (const auto why = AppIssueLocalizedDisplay::localizedWhy(issue, in); why && !why->empty()) {
        parts.push_back(*why);
    }
    if (!issue.impact.empty()) {
        parts.push_back(AppIssueLocalizedDisplay::localizedImpact(issue, in));
    }
    // The limit applies to positions, not to texts kept: an empty entry among the first
    // maxIssueEvidenceTexts uses up its place and no later entry moves up.
    for (std::size_t i = 0; i < issue.evidence.size() && i < maxIssueEvidenceTexts; ++i) {
        if (!issue.evidence[i].empty()) {
            parts.push_back(L::storedText(issue.evidence[i], in));
        }
    }
    std::string detail;
    for (const auto& part : parts) {
        if (!detail.empty()) {
            detail += ' ';
        }
        detail += part;
    }
    return detail.empty() ? AppIssueLocalizedDisplay::localizedFix(issue, in) : detail;
}

SubmissionDossierMetadata dossier(const std::optional<AppInfo>& appInfo, const std::optional<std::string>& path,
                                  Date generatedAt, std::string_view languageCode)
{
    SubmissionDossierMetadata out;
    // Without app info the name, identifier, version and build keep their defaults, while path,
    // date and language are still filled in. A missing bundle name is replaced by the file name.
    if (appInfo) {
        out.appName = appInfo->bundleName ? *appInfo->bundleName : appInfo->fileName;
        out.bundleIdentifier = appInfo->bundleIdentifier;
        out.version = appInfo->bundleShortVersion;
        out.build = appInfo->bundleVersion;
    }
    out.sourceArtifactPath = sourceArtifactName(path);
    out.generatedAt = generatedAt;
    out.languageCode = std::string(languageCode);
    return out;
}

}  // namespace

// ---- membership -----------------------------------------------------------------------------

bool gateMembership(const AppIssue& issue, ReviewGateKind kind)
{
    using C = AppIssueCategory;
    // Gates overlap on purpose of the rules below, so one issue can count in several. A critical
    // privacyManifest issue belongs to binaryUpload, privacy and submitDecision; as a warning it
    // drops out of binaryUpload but stays in the other two.
    switch (kind) {
    case ReviewGateKind::binaryUpload:
        // The code test stands apart from category and severity: an info issue whose code starts
        // with "ITMS-" belongs here whatever its category. Checking that the code is present first
        // keeps the dereference valid.
        return (issue.appleRejectionCode && issue.appleRejectionCode->starts_with("ITMS-")) ||
               (issue.category == C::privacyManifest && issue.severity == AppIssueSeverity::critical) ||
               isOneOf(issue.category, {C::binarySize, C::deprecatedAPI, C::entitlements, C::ats}) ||
               (issue.category == C::other && isCriticalOrWarning(issue));
    case ReviewGateKind::privacy:
        return isOneOf(issue.category, {C::privacyManifest, C::sensitiveAPI, C::tracking, C::usageDescription});
    case ReviewGateKind::sdks: return issue.category == C::riskySDK;
    case ReviewGateKind::appStoreConnect:
        return isOneOf(issue.category, {C::exportCompliance, C::icon, C::localization, C::minimumOS, C::scenes,
                                        C::ipad, C::accessibility, C::backgroundModes, C::signInWithApple});
    // Besides the category, the id itself decides: the words may stand anywhere in it, and the
    // match is case-sensitive. A signInWithApple issue is also a member of appStoreConnect.
    case ReviewGateKind::reviewerNotes:
        return issue.category == C::signInWithApple || issue.id.find("review") != std::string::npos ||
               issue.id.find("login") != std::string::npos;
    case ReviewGateKind::submitDecision: return isCriticalOrWarning(issue);
    }
    // Reached only by a value that is none of the enumerators handled above.
    return false;
}

// A diagnostic can go to several gates. ITMS-91053 reaches binaryUpload, submitDecision and
// privacy, and also sdks when its rule contains "sdk". Since any diagnostic blocks its gate,
// adding a code here also changes that gate's status.
std::vector<ITMSDiagnostic> gateDiagnostics(ReviewGateKind kind, const std::vector<ITMSDiagnostic>& diagnostics)
{
    std::vector<ITMSDiagnostic> out;
    for (const auto& diagnostic : diagnostics) {
        bool keep = false;
        switch (kind) {
        case ReviewGateKind::binaryUpload:
        case ReviewGateKind::submitDecision: keep = true; break;
        case ReviewGateKind::privacy: keep = diagnostic.code == "ITMS-91059" || diagnostic.code == "ITMS-91053"; break;
        case ReviewGateKind::sdks:
            // A diagnostic without a rule is never assigned to this gate; the presence test must
            // come before the search.
            keep = diagnostic.quorvaneRule && diagnostic.quorvaneRule->find("sdk") != std::string::npos;
            break;
        case ReviewGateKind::appStoreConnect: keep = diagnostic.code == "ITMS-90032"; break;
        case ReviewGateKind::reviewerNotes: keep = false; break;
        }
        if (keep) {
            out.push_back(diagnostic);
        }
    }
    return out;
}

std::vector<AppStoreConnectMetadataFinding> gateMetadataFindings(
    ReviewGateKind kind, const std::optional<AppStoreConnectMetadataAuditResult>& audit)
{
    // A missing audit and an audit without findings give the same empty list. Callers tell them
    // apart by the separate metadataImported flag.
    if (!audit) {
        return {};
    }
    switch (kind) {
    case ReviewGateKind::appStoreConnect:
    case ReviewGateKind::submitDecision: return audit->findings;
    case ReviewGateKind::reviewerNotes: {
        std::vector<AppStoreConnectMetadataFinding> out;
        for (const auto& finding : audit->findings) {
            // This one finding therefore appears in three gates: here, in appStoreConnect and in
            // submitDecision, and blocks each of them.
            if (finding.id == "metadata.reviewAccess") {
                out.push_back(finding);
            }
        }
        return out;
    }
    default: return {};
    }
}

// The first matching rule wins, from the most to the least severe, so the order of the tests is
// part of the result. Findings and diagnostics must already be narrowed to this gate; otherwise an
// unrelated one would block it.
ReviewGateStatus gateStatus(ReviewGateKind kind, const std::vector<AppIssue>& issues, bool hasFindings,
                            bool hasDiagnostics, bool metadataImported, const AppStoreVerdict& baseVerdict)
{
    // The submit gate follows the base verdict and does not look at issues. A ready verdict with
    // no findings, no diagnostics and no imported metadata gives manual; the same scan with
    // metadata gives pass.
    if (kind == ReviewGateKind::submitDecision) {
        if (baseVerdict.decision == AppStoreDecision::blocked || hasFindings || hasDiagnostics) {
            return ReviewGateStatus::block;
        }
        if (baseVerdict.decision == AppStoreDecision::risky) {
            return ReviewGateStatus::risk;
        }
        return metadataImported ? ReviewGateStatus::pass : ReviewGateStatus::manual;
    }
    if (hasFindings || hasDiagnostics) {
        return ReviewGateStatus::block;
    }
    // A critical issue found only heuristically does not block. It falls through to the next test
    // and makes the gate a risk.
    const bool confidentCritical = std::any_of(issues.begin(), issues.end(), [](const AppIssue& issue) {
        return issue.severity == AppIssueSeverity::critical && issue.confidence != IssueConfidence::heuristic;
    });
    if (confidentCritical) {
        return ReviewGateStatus::block;
    }
    // Severity no longer matters at this point: a single info issue is enough to turn a gate from
    // pass to risk.
    if (!issues.empty()) {
        return ReviewGateStatus::risk;
    }
    // Only gates with nothing against them arrive here. reviewerNotes cannot pass, even with
    // metadata imported, so its best status is manual.
    switch (kind) {
    case ReviewGateKind::appStoreConnect: return metadataImported ? ReviewGateStatus::pass : ReviewGateStatus::manual;
    case ReviewGateKind::reviewerNotes: return ReviewGateStatus::manual;
    default: return ReviewGateStatus::pass;
    }
}

// ---- evidence ---------------------------------------------------------------------------------

std::vector<ReviewGateEvidence> gateEvidence(ReviewGateKind kind, const std::vector<AppIssue>& issues,
                                             const std::vector<AppStoreConnectMetadataFinding>& findings,
                                             const std::vector<ITMSDiagnostic>& diagnostics, bool metadataImported,
                                             const std::vector<ITMSDiagnostic>& allDiagnostics,
                                             const LocalizationBundle& in)
{
    // Rows come in a fixed order: issues, findings, diagnostics. The limit applies to each source
    // separately, so many issues cannot crowd out a diagnostic, and the total stays within three
    // times maxEvidenceRowsPerSource.
    std::vector<ReviewGateEvidence> rows;
    for (std::size_t i = 0; i < issues.size() && i < maxEvidenceRowsPerSource; ++i) {
        const auto& issue = issues[i];
        rows.push_back({"issue." + issue.id, AppIssueLocalizedDisplay::localizedTitle(issue, in),
                        issueEvidenceDetail(issue, in), L::text(in, "Scan evidence"), issue.appleRejectionCode,
                        issue.confidence});
    }
    // Findings and diagnostics have no confidence of their own and are entered as confirmed; issue
    // rows above carry the confidence of the issue.
    for (std::size_t i = 0; i < findings.size() && i < maxEvidenceRowsPerSource; ++i) {
        const auto& finding = findings[i];
        rows.push_back({"metadata." + finding.id, L::storedText(finding.title, in), L::storedText(finding.fix, in),
                        L::text(in, "Metadata import"),
                        std::nullopt, IssueConfidence::confirmed});
    }
    for (std::size_t i = 0; i < diagnostics.size() && i < maxEvidenceRowsPerSource; ++i) {
        const auto& diagnostic = diagnostics[i];
        rows.push_back({itmsEvidenceID(diagnostic), diagnostic.code, diagnostic.message,
                        L::text(in, "Transporter log"), diagnostic.code, IssueConfidence::confirmed});
    }
    // Guarantees at least one row per gate, so a reader sees why there is no evidence.
    if (rows.empty()) {
        // Uses the diagnostics of the whole context, not those of the gate: a log whose entries
        // concern other gates still counts as imported, and the row then says that nothing was
        // found.
        const bool anyContext = metadataImported || !allDiagnostics.empty();
        rows.push_back({"empty." + std::string(json::toText(kind)),
                        L::text(in, anyContext ? "No finding recorded" : "Context not imported"),
                        emptyEvidenceDetail(kind, metadataImported, in), L::text(in, "Quorvane"), std::nullopt,
                        IssueConfidence::confirmed});
    }
    return rows;
}

// The message is part of the id because one code can occur several times in a log. Two diagnostics
// with the same code and different messages pass different text to slug; identical ones share an
// id.
std::string itmsEvidenceID(const ITMSDiagnostic& diagnostic)
{
    return "itms." + AppStoreConnectMetadataAuditor::slug(diagnostic.code + "-" + diagnostic.message);
}

// metadataImported changes the text for appStoreConnect only; the other gates read the same with
// and without an import.
std::string emptyEvidenceDetail(ReviewGateKind kind, bool metadataImported, const LocalizationBundle& in)
{
    switch (kind) {
    case ReviewGateKind::reviewerNotes:
        return L::text(in, "Reviewer notes depend on app behavior and App Store Connect context.");
    case ReviewGateKind::appStoreConnect:
        return metadataImported
                   ? L::text(in, "Imported metadata passes Quorvane's offline checklist.")
                   : L::text(in, "Import App Store Connect metadata JSON to simulate this gate offline.");
    default: return L::text(in, "Quorvane found no issue for this gate in the current scan.");
    }
}

// ---- diff, code, artifact -----------------------------------------------------------------

std::optional<ReviewGateDiff> gateDiff(const std::vector<AppIssue>& issues,
                                       const std::vector<AppIssue>& previousIssues, const LocalizationBundle& in)
{
    // The list is that of the gate, so there is no diff both when no previous scan exists and when
    // the previous scan had no issue in this gate.
    if (previousIssues.empty()) {
        return std::nullopt;
    }
    // Sets make an id count once, however many issues share it. With a, b and c before and b and d
    // now, fixed is 2 (a and c) and added is 1 (d).
    std::set<std::string> now;
    std::set<std::string> before;
    for (const auto& issue : issues) {
        now.insert(issue.id);
    }
    for (const auto& issue : previousIssues) {
        before.insert(issue.id);
    }
    std::int64_t fixed = 0;
    std::int64_t added = 0;
    for (const auto& id : before) {
        fixed += now.contains(id) ? 0 : 1;
    }
    for (const auto& id : now) {
        added += before.contains(id) ? 0 : 1;
    }
    return ReviewGateDiff{fixed, added, L::format(in, "%d fixed, %d new since previous scan.", {fixed, added})};
}

std::optional<std::string> gateAppleCode(const std::vector<AppIssue>& issues,
                                         const std::vector<ITMSDiagnostic>& diagnostics)
{
    // Diagnostics win over issues: with ITMS-90032 in the log, that code is shown even if an issue
    // of the gate carries another. Only the first code is used.
    if (!diagnostics.empty()) {
        return diagnostics.front().code;
    }
    for (const auto& issue : issues) {
        if (issue.appleRejectionCode) {
            return issue.appleRejectionCode;
        }
    }
    return std::nullopt;
}

// Reduces a path to its last component, so the directories do not enter the dossier:
// "/builds/App.ipa/" gives "App.ipa". A missing or empty path, or one made of slashes alone, gives
// no name.
std::optional<std::string> sourceArtifactName(const std::optional<std::string>& path)
{
    if (!path || path->empty()) {
        return std::nullopt;
    }
    // A view into the caller's string, which outlives it; the result is copied out at the end.
    std::string_view text = *path;
    // Trailing slashes must go first, or the text after the last slash would be empty and a
    // directory path would lose its name.
    while (!text.empty() && text.back() == '/') {
        text.remove_suffix(1);
    }
    const auto slash = text.rfind('/');
    const auto name = slash == std::string_view::npos ? text : text.substr(slash + 1);
    if (name.empty()) {
        return std::nullopt;
    }
    return std::string(name);
}

// ---- the digest -------------------------------------------------------------------------------

namespace {

// The digest with every text looked up in `in`, the table of languageCode.
ReviewRoomDigest roomOf(const EvaluatedScan& scan, const std::vector<AppIssue>& previousIssues,
                        const std::optional<AppInfo>& appInfo, const std::optional<std::string>& artifactPath,
                        const ReviewRoomContext& context, Date generatedAt, std::string_view languageCode,
                        const LocalizationBundle& in)
{
    const auto& issues = scan.issues;
    // Localized once at the start, since this verdict feeds both the gates and the narrative
    // texts.
    const AppStoreVerdict baseVerdict = scan.verdict.localized(in);
    const bool metadataImported = context.metadataAudit.has_value();

    std::vector<ReviewGate> gates;
    // The order of the enumeration's cases becomes the order of the gates in the digest and in the
    // texts made from it.
    for (const auto kind : json::allCases<ReviewGateKind>()) {
        const auto gateIssues = issuesOfGate(issues, kind);
        // The previous issues pass through the same membership rule as the current ones. An issue
        // whose category or severity changed can therefore count as fixed or new in a gate
        // although its id stayed the same.
        const auto previousGateIssues = issuesOfGate(previousIssues, kind);
        const auto diagnostics = gateDiagnostics(kind, context.transporterDiagnostics);
        const auto findings = gateMetadataFindings(kind, context.metadataAudit);

        ReviewGate gate;
        gate.kind = kind;
        // Set before the action and the summary, which both take the status as input.
        gate.status =
            gateStatus(kind, gateIssues, !findings.empty(), !diagnostics.empty(), metadataImported, baseVerdict);
        gate.evidence = gateEvidence(kind, gateIssues, findings, diagnostics, metadataImported,
                                     context.transporterDiagnostics, in);
        gate.topAction = topAction(gate.status, gateIssues, findings, diagnostics, baseVerdict, in);
        gate.diff = gateDiff(gateIssues, previousGateIssues, in);
        gate.appleCode = gateAppleCode(gateIssues, diagnostics);
        gate.title = title(kind, in);
        gate.summary = gateSummary(kind, gate.status, gateIssues, findings, diagnostics, metadataImported, in);
        // Goes over all issues of the gate, so the ids and counts are complete even where the
        // evidence rows were cut off at their limit.
        for (const auto& issue : gateIssues) {
            gate.issueIDs.push_back(issue.id);
            switch (issue.severity) {
            case AppIssueSeverity::critical: ++gate.criticalCount; break;
            case AppIssueSeverity::warning: ++gate.warningCount; break;
            case AppIssueSeverity::info: ++gate.infoCount; break;
            }
        }
        // Findings and diagnostics have no severity here and count as critical. Two critical
        // issues, one finding and three diagnostics give a criticalCount of 6.
        gate.criticalCount += static_cast<std::int64_t>(findings.size() + diagnostics.size());
        // Needs the evidence filled in above, including the placeholder row.
        gate.confidence = gateConfidence(gateIssues, gate.evidence);
        gates.push_back(std::move(gate));
    }

    ReviewRoomDigest out;
    // Computed from the complete list of gates. The texts below take this verdict rather than
    // baseVerdict, so that imported problems show in them as well.
    out.verdict = ReviewNarrativeEngine::contextAwareVerdict(baseVerdict, gates, context, in);
    out.dossierMetadata = dossier(appInfo, artifactPath, generatedAt, languageCode);
    out.reviewerMemo = ReviewNarrativeEngine::reviewerMemo(out.verdict, issues, gates, context, in);
    out.executiveSummary = ReviewNarrativeEngine::executiveSummary(out.verdict, gates, in);
    out.fixPlanMarkdown = ReviewNarrativeEngine::fixPlanMarkdown(out.verdict, gates, issues, in);
    // Moved last: the calls above still read gates, and an earlier move would leave them with an
    // emptied list.
    out.gates = std::move(gates);
    return out;
}

}  // namespace

// Entry point for raw results: the current scan is evaluated and the previous issues are derived
// here, both with the same table.
ReviewRoomDigest digest(const ScanResult& result, const std::optional<ScanResult>& previousResult,
                        const std::optional<AppInfo>& appInfo, const std::optional<std::string>& artifactPath,
                        const ReviewRoomContext& context, Date generatedAt, std::string_view languageCode)
{
    // The one table every text of the room comes from.
    const auto in = L::localizationBundle(languageCode);
    // Without a previous result the list is empty, and no gate gets a diff.
    const auto previousIssues =
        previousResult ? AppIssueCatalog::issues(*previousResult, in) : std::vector<AppIssue>{};
    return roomOf(EvaluatedScan::evaluate(result, in), previousIssues, appInfo, artifactPath, context, generatedAt,
                  languageCode, in);
}

// Entry point for a scan that is already evaluated, which spares doing it again. An empty
// previousIssues means there is nothing to compare with. languageCode chooses the texts and is
// also recorded in the dossier.
ReviewRoomDigest digest(const EvaluatedScan& scan, const std::vector<AppIssue>& previousIssues,
                        const std::optional<AppInfo>& appInfo, const std::optional<std::string>& artifactPath,
                        const ReviewRoomContext& context, Date generatedAt, std::string_view languageCode)
{
    // The one table every text of the room comes from.
    return roomOf(scan, previousIssues, appInfo, artifactPath, context, generatedAt, languageCode,
                  L::localizationBundle(languageCode));
}

}  // namespace quorvane::ReviewRoomMapper
