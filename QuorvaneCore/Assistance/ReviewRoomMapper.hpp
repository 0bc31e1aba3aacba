#pragma once
// The review room replays App Review offline: it sorts the issues of one
// scan, plus any imported upload-log diagnostics and App Store Connect
// metadata findings, into six submission gates, gives each a status,
// evidence and a next action, and writes the context-aware verdict, the
// reviewer memo, the executive summary and the fix plan.
//
// Pure functions of value records: nothing is read from disk or cached.
// Every text comes from the text table in one language, handed in as an
// argument: digest() takes its language code (recorded in the dossier too)
// and hands the table of that language down to each step; the steps and the
// document renderers take the table last, by default the one of the
// interface language current during the call.
//
// Only digest() and the four document renderers are meant for callers; the
// other operations are its steps, public so they can be tested one by one.

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditResult.hpp"
#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomRecords.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Model/AppStoreVerdict.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::ReviewRoomMapper {

// Evidence rows per source (issues, findings, diagnostics) of one gate.
inline constexpr std::size_t maxEvidenceRowsPerSource = 8;
// Entries of an issue's evidence list that go into its evidence row.
inline constexpr std::size_t maxIssueEvidenceTexts = 3;

// ---- The digest ----

// The review room of result with the imported context: six gates in
// ReviewGateKind order, the verdict, memo, summary, fix plan and dossier.
// previousResult gives each gate its change since then; artifactPath is the
// scanned file's path (only its last component is kept). The base verdict
// is the scan's (stored when the result has one), its headline and subline
// made again in the language of languageCode. Every text of the digest is in
// that language ("en", "fr" or "es"; any other code gives English), whatever
// the interface language. Never fails.
ReviewRoomDigest digest(const EvaluatedScan& scan, const std::vector<AppIssue>& previousIssues,
                        const std::optional<AppInfo>& appInfo, const std::optional<std::string>& artifactPath,
                        const ReviewRoomContext& context, Date generatedAt, std::string_view languageCode);
// The same for bare results, each evaluated once, in that language.
ReviewRoomDigest digest(const ScanResult& result, const std::optional<ScanResult>& previousResult,
                        const std::optional<AppInfo>& appInfo, const std::optional<std::string>& artifactPath,
                        const ReviewRoomContext& context, Date generatedAt, std::string_view languageCode);

// ---- Steps of the digest ----

// Whether the issue belongs to the gate; an issue may belong to several.
bool gateMembership(const AppIssue& issue, ReviewGateKind kind);
// The diagnostics of the gate, order kept.
std::vector<ITMSDiagnostic> gateDiagnostics(ReviewGateKind kind, const std::vector<ITMSDiagnostic>& diagnostics);
// The metadata findings of the gate, order kept; none without an audit.
std::vector<AppStoreConnectMetadataFinding> gateMetadataFindings(
    ReviewGateKind kind, const std::optional<AppStoreConnectMetadataAuditResult>& audit);

// The gate's status. submitDecision: block when the base verdict is blocked
// or the gate has findings or diagnostics, risk when it is risky, else pass
// with imported metadata and manual without. Other gates: block with
// findings or diagnostics or a critical issue that is not heuristic, risk
// with any other issue, else pass (appStoreConnect: manual without imported
// metadata; reviewerNotes: always manual).
ReviewGateStatus gateStatus(ReviewGateKind kind, const std::vector<AppIssue>& issues, bool hasFindings,
                            bool hasDiagnostics, bool metadataImported, const AppStoreVerdict& baseVerdict);

// Rows of the first 8 issues, then of the first 8 findings, then of the
// first 8 diagnostics; one "empty.<kind>" row when there is none of them.
// The empty row's label says "No finding recorded" when metadata was
// imported or allDiagnostics holds any diagnostic, else "Context not imported".
std::vector<ReviewGateEvidence> gateEvidence(ReviewGateKind kind, const std::vector<AppIssue>& issues,
                                             const std::vector<AppStoreConnectMetadataFinding>& findings,
                                             const std::vector<ITMSDiagnostic>& diagnostics, bool metadataImported,
                                             const std::vector<ITMSDiagnostic>& allDiagnostics,
                                             const LocalizationBundle& in = LocalizedString::localizationBundle());

// "itms." + the slug of code, "-" and message:
// ITMS-90809 "Deprecated API Usage" -> "itms.itms-90809-deprecated-api-usage".
std::string itmsEvidenceID(const ITMSDiagnostic& diagnostic);

// The detail of a gate's empty evidence row.
std::string emptyEvidenceDetail(ReviewGateKind kind, bool metadataImported,
                                const LocalizationBundle& in = LocalizedString::localizationBundle());

// None when the previous scan had no issue in the gate; otherwise the ids
// gone and the ids new, compared as sets.
std::optional<ReviewGateDiff> gateDiff(const std::vector<AppIssue>& issues,
                                       const std::vector<AppIssue>& previousIssues,
                                       const LocalizationBundle& in = LocalizedString::localizationBundle());

// The first diagnostic's code, else the first rejection code of the issues.
std::optional<std::string> gateAppleCode(const std::vector<AppIssue>& issues,
                                         const std::vector<ITMSDiagnostic>& diagnostics);

// The last path component of path, none when it is absent or empty. Only a
// name leaves here, never a folder part.
std::optional<std::string> sourceArtifactName(const std::optional<std::string>& path);

// ---- Per-gate words (ReviewNarratives.cpp) ----

// From the first diagnostic, else the first finding, else the first issue,
// else a fixed action for the status (a block without anything takes the
// base verdict's subline as its detail).
ReviewGateAction topAction(ReviewGateStatus status, const std::vector<AppIssue>& issues,
                           const std::vector<AppStoreConnectMetadataFinding>& findings,
                           const std::vector<ITMSDiagnostic>& diagnostics, const AppStoreVerdict& baseVerdict,
                           const LocalizationBundle& in = LocalizedString::localizationBundle());

// One sentence on the gate's state, from the same sources in the same order.
std::string gateSummary(ReviewGateKind kind, ReviewGateStatus status, const std::vector<AppIssue>& issues,
                        const std::vector<AppStoreConnectMetadataFinding>& findings,
                        const std::vector<ITMSDiagnostic>& diagnostics, bool metadataImported,
                        const LocalizationBundle& in = LocalizedString::localizationBundle());

// confirmed when any row is confirmed or there is no issue; else likely when
// any issue (also beyond the evidence rows) is likely; else heuristic.
IssueConfidence gateConfidence(const std::vector<AppIssue>& issues, const std::vector<ReviewGateEvidence>& evidence);

// ---- Documents of the submission pack (ReviewRoomDocuments.cpp) ----

// "REVIEW_ROOM.md": the executive summary and every gate with its summary,
// top action, Apple code, confidence and linked issues.
std::string reviewRoomMarkdown(const ReviewRoomDigest& digest,
                               const LocalizationBundle& in = LocalizedString::localizationBundle());
// "APP_STORE_CONNECT_METADATA_CHECKLIST.md": the six standing items without
// an audit, the ready line for an audit without findings, else one line per
// finding.
std::string metadataChecklistMarkdown(const std::optional<AppStoreConnectMetadataAuditResult>& audit,
                                      const LocalizationBundle& in = LocalizedString::localizationBundle());
// "ITMS_ERRORS_MAPPED.md": one section per diagnostic.
std::string itmsErrorsMarkdown(const std::vector<ITMSDiagnostic>& diagnostics,
                               const LocalizationBundle& in = LocalizedString::localizationBundle());
// "REVIEW_ROOM_DIGEST.json": pretty-printed, keys sorted at every level,
// ISO-8601 dates; "{}" when the digest cannot be encoded (text that is not
// UTF-8). It adds no text of its own: its words are the digest's.
std::string digestJSON(const ReviewRoomDigest& digest);

}  // namespace quorvane::ReviewRoomMapper
