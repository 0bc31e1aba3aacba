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

QVariantMap ScanActions::resultsPasteTransporterLog(const QString& text)
{
    return scan()->importTransporterLog(text).toMap();
}

QVariantMap ScanActions::resultsImportTransporterLogFile() { return scan()->importTransporterLogFile().toMap(); }

QVariantMap ScanActions::resultsPasteMetadataJSON(const QString& text)
{
    return scan()->importMetadataJSON(text).toMap();
}

QVariantMap ScanActions::resultsImportMetadataJSONFile() { return scan()->importMetadataJSONFile().toMap(); }

QVariantMap ScanActions::resultsImportSampleReviewContext(const QString& scenario)
{
    const auto value = quorvane::json::fromText<quorvane::ReviewContextSampleScenario>(scenario.toStdString());
    if (!value) {
        return ReviewContextImportOutcome::cancelled().toMap();
    }
    return scan()->applySampleReviewContext(*value).toMap();
}

void ScanActions::resultsClearReviewContext()
{
    scan()->setAppStoreConnectMetadataAudit(std::nullopt);
    scan()->setTransporterDiagnostics({});
    scan()->rebuildReviewDigest();
}

}  // namespace quorvane::app
