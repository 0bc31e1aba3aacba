#pragma once
// What an import of review context makes of its input: the diagnostics of
// an upload log, the audit of App Store Connect metadata, a sample
// scenario's context or a chosen file's text; or the message that says why
// nothing was imported. The window's scan imports through these (the
// review room's previews too, through a window).

#include <QString>

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/ITMSDiagnostic.hpp"
#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvane::app::reviewcontext {

// The imported value, or the message of a refusal.
template <class Value>
using Imported = std::variant<Value, QString>;

// "The imported text is larger than …", the limit in the interface
// language's byte units.
QString tooLargeMessage(qint64 limit);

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
