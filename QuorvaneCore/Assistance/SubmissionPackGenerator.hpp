#pragma once
// The submission pack: the folder a developer takes into an App Store
// submission. It holds the fix pack's files and up to ten generated
// documents (review room, reviewer notes, fix plan, metadata checklist, ITMS
// map, remediation brief, digest JSON, machine summary, App Review checklist
// and SARIF log), in one fixed order. Built in memory; SubmissionPackWriter
// puts it on disk.

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditResult.hpp"
#include "QuorvaneCore/Assistance/AppStoreFixPayload.hpp"
#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"
#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::SubmissionPackGenerator {

inline constexpr std::string_view defaultFolderName = "QuorvaneSubmissionPack";

// File names of the generated documents (the remediation brief's is
// RemediationExport::defaultMarkdownFilename).
inline constexpr std::string_view reviewRoomFilename = "REVIEW_ROOM.md";
inline constexpr std::string_view reviewerNotesFilename = "REVIEWER_NOTES_DRAFT.md";
inline constexpr std::string_view fixPlanFilename = "FIX_PLAN.md";
inline constexpr std::string_view metadataChecklistFilename = "APP_STORE_CONNECT_METADATA_CHECKLIST.md";
inline constexpr std::string_view itmsErrorsFilename = "ITMS_ERRORS_MAPPED.md";
inline constexpr std::string_view reviewDigestFilename = "REVIEW_ROOM_DIGEST.json";
inline constexpr std::string_view machineSummaryFilename = "QUORVANE_MACHINE_SUMMARY.json";
inline constexpr std::string_view appReviewChecklistFilename = "APP_REVIEW_CHECKLIST.md";
inline constexpr std::string_view sarifFilename = "QUORVANE_RESULTS.sarif.json";

// Issues listed under "Fix First" in the App Review checklist, at most.
inline constexpr std::size_t maxChecklistIssues = 12;

// The pack of one scan, in pack order (see packFileOrder): the fix pack of
// the result (includeWarnings as for AppStoreFixGenerator::fixPack), then
// the generated documents; a document whose name the fix pack already uses
// is left out, and the ITMS map only comes with at least one diagnostic.
// sourceFileName is the scanned file's name (the digest's artifact and the
// SARIF location); appInfo goes into the digest only; toolVersion into the
// SARIF log only. languageCode ("en", "fr" or "es"; any other code gives
// English) is the language of every text the pack makes, whatever the
// interface language, and is recorded in the digest. Never fails: a SARIF
// log that cannot be made is left out.
std::vector<AppStoreFixPayload> makePack(const EvaluatedScan& scan, bool includeWarnings,
                                         const std::optional<std::string>& sourceFileName,
                                         const std::optional<AppInfo>& appInfo,
                                         const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                         const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                         std::string_view languageCode);
std::vector<AppStoreFixPayload> makePack(const EvaluatedScan& scan, bool includeWarnings,
                                         const std::optional<std::string>& sourceFileName,
                                         const std::optional<AppInfo>& appInfo,
                                         const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                         const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                         std::string_view languageCode, Date generatedAt);
// The same for a bare result, evaluated once, in that language.
std::vector<AppStoreFixPayload> makePack(const ScanResult& result, bool includeWarnings,
                                         const std::optional<std::string>& sourceFileName,
                                         const std::optional<AppInfo>& appInfo,
                                         const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                         const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                         std::string_view languageCode);
// The same with the digest stamped at generatedAt instead of now.
std::vector<AppStoreFixPayload> makePack(const ScanResult& result, bool includeWarnings,
                                         const std::optional<std::string>& sourceFileName,
                                         const std::optional<AppInfo>& appInfo,
                                         const std::optional<AppStoreConnectMetadataAuditResult>& metadataAudit,
                                         const std::vector<ITMSDiagnostic>& diagnostics, std::string_view toolVersion,
                                         std::string_view languageCode, Date generatedAt);

// The text of APP_REVIEW_CHECKLIST.md: the stored verdict (or the one of the
// result's issues) and the first 12 issues in checklist order, then the
// fixed manual checks. Fixed lines are English; issue titles and fixes are
// in the language given.
std::string appReviewChecklistMarkdown(const EvaluatedScan& scan,
                                       const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string appReviewChecklistMarkdown(const ScanResult& result,
                                       const LocalizationBundle& in = LocalizedString::localizationBundle());

// Rank 0 to 12 of a payload by its exact file name: the review-room files,
// the digest, FIX_NOTES.md, the App Review checklist, the brief, the
// machine summary, the SARIF log, PrivacyInfo.xcprivacy, then any other
// file (12). Within a rank names sort by the scalars of their NFC forms.
int packFileOrder(const AppStoreFixPayload& payload);

// Stable sort into pack order.
void sortIntoPackOrder(std::vector<AppStoreFixPayload>& pack);

// Stable sort: critical, warning, info; then by localized title (NFC
// scalar order, in the language given).
void sortForChecklist(std::vector<AppIssue>& issues,
                      const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace quorvane::SubmissionPackGenerator
