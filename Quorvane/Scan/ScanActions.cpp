#include "Quorvane/Scan/ScanActions.hpp"

#include "Quorvane/Scan/ScanViewModel.hpp"
#include "QuorvaneCore/Assistance/SampleReviewContext.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

namespace quorvane::app {

bool ScanActions::resultsExportRemediationMarkdown() { return scan()->exportRemediationMarkdown(); }
bool ScanActions::resultsCopyRemediationMarkdown() { return scan()->copyRemediationMarkdown(); }
bool ScanActions::resultsCopyMachineSummaryJSON() { return scan()->copyMachineSummaryJSON(); }
bool ScanActions::resultsExportSubmissionPack() { return scan()->exportSubmissionPack(); }
void ScanActions::resultsExportPrivacyManifest() { scan()->exportPrivacyManifest(); }

QVariantMap ScanActions::outcomeMap(const ReviewContextImportOutcome& result)
{
    QString kind = QStringLiteral("cancelled");
    if (result.kind == ReviewContextImportOutcome::Kind::imported) {
        kind = QStringLiteral("imported");
    } else if (result.kind == ReviewContextImportOutcome::Kind::pending) {
        // A file panel is open: the outcome comes with reviewContextImportFinished.
        kind = QStringLiteral("pending");
    } else if (result.kind == ReviewContextImportOutcome::Kind::failed) {
        // Shown where the import was asked for (the lab, the room's status
        // line), not as the window's scan error.
        kind = QStringLiteral("failed");
    }
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("message"), result.message}};
}

QVariantMap ScanActions::resultsPasteTransporterLog(const QString& text)
{
    return outcomeMap(scan()->importTransporterLog(text));
}

QVariantMap ScanActions::resultsImportTransporterLogFile() { return outcomeMap(scan()->importTransporterLogFile()); }

QVariantMap ScanActions::resultsPasteMetadataJSON(const QString& text)
{
    return outcomeMap(scan()->importMetadataJSON(text));
}

QVariantMap ScanActions::resultsImportMetadataJSONFile() { return outcomeMap(scan()->importMetadataJSONFile()); }

QVariantMap ScanActions::resultsImportSampleReviewContext(const QString& scenario)
{
    const auto value = quorvane::json::fromText<quorvane::ReviewContextSampleScenario>(scenario.toStdString());
    if (!value) {
        return {{QStringLiteral("kind"), QStringLiteral("cancelled")}, {QStringLiteral("message"), QString()}};
    }
    return outcomeMap(scan()->applySampleReviewContext(*value));
}

void ScanActions::resultsClearReviewContext()
{
    scan()->setAppStoreConnectMetadataAudit(std::nullopt);
    scan()->setTransporterDiagnostics({});
    scan()->rebuildReviewDigest();
}

}  // namespace quorvane::app
