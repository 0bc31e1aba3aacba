#pragma once
// What an import of review context makes of its input: the diagnostics of
// an upload log, the audit of App Store Connect metadata, a sample
// scenario's context or a chosen file's text; or the message that says why
// nothing was imported. A window's review context (ScanReviewContext)
// imports through these; the review room's previews import through a
// window's review context too.

#include <QString>

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvane::app {

// The answer of a review-context import, wherever it was asked for (the
// lab, the room, a preview). pending: a file panel is open; the outcome
// follows through ScanReviewContext::importFinished.
struct ReviewContextImportOutcome {
    enum class Kind { imported, cancelled, failed, pending };
    Kind kind = Kind::cancelled;
    QString message;  // for failed

    static ReviewContextImportOutcome imported() { return {Kind::imported, {}}; }
    static ReviewContextImportOutcome cancelled() { return {Kind::cancelled, {}}; }
    static ReviewContextImportOutcome failed(QString message) { return {Kind::failed, std::move(message)}; }
    static ReviewContextImportOutcome pending() { return {Kind::pending, {}}; }
    bool operator==(const ReviewContextImportOutcome&) const = default;
};

}  // namespace quorvane::app

namespace quorvane::app::reviewcontext {

// The imported value, or the message of a refusal.
template <class Value>
using Imported = std::variant<Value, QString>;

// "The imported text is larger than …", the limit in the interface
// language's byte units.
QString tooLargeMessage(qint64 limit);

// The largest text each import takes, in bytes of UTF-8: the reader's own
// limit, the same for a pasted text and a file's (an upload log 16 MiB,
// metadata JSON 8,000,000 bytes).
qint64 maxTransporterLogBytes();
qint64 maxMetadataJSONBytes();

// The diagnostics of an upload log; refused when the text is larger than
// the log parser takes or holds no diagnostic.
Imported<std::vector<quorvane::ITMSDiagnostic>> transporterDiagnostics(const QString& text);

// The audit of App Store Connect metadata JSON; refused when the text is
// larger than the auditor takes or does not decode as its input.
Imported<quorvane::AppStoreConnectMetadataAuditResult> metadataAudit(const QString& text);

// The whole context of a loaded sample scenario (log and metadata); refused
// when the sample could not be loaded or lacks its metadata.
Imported<quorvane::ReviewRoomContext> sampleContext(
    const std::optional<quorvane::SampleReviewContext::LoadedSample>& sample);

// The text of a chosen file: a regular file (after links) of at most limit
// bytes that is valid UTF-8.
Imported<std::string> fileText(const QString& path, qint64 limit);

}  // namespace quorvane::app::reviewcontext
