// The review context of a window's result: upload-log diagnostics and the
// App Store Connect metadata audit, pasted, read from a file or taken from
// the built-in sample scenarios.

#include <QPointer>

#include "Quorvane/Scan/ReviewContextImport.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

QVariantMap ReviewContextImportOutcome::toMap() const
{
    QString name;
    switch (kind) {
    case Kind::imported: name = QStringLiteral("imported"); break;
    case Kind::cancelled: name = QStringLiteral("cancelled"); break;
    // Shown where the import was asked for (the lab, the room's status
    // line), not as the window's scan error.
    case Kind::failed: name = QStringLiteral("failed"); break;
    // A file panel is open: the outcome comes with reviewContextImportFinished.
    case Kind::pending: name = QStringLiteral("pending"); break;
    }
    return {{QStringLiteral("kind"), name}, {QStringLiteral("message"), message}};
}

ReviewContextImportOutcome ScanViewModel::importTransporterLog(const QString& text)
{
    auto imported = reviewcontext::transporterDiagnostics(text);
    if (auto* message = std::get_if<QString>(&imported)) {
        return ReviewContextImportOutcome::failed(std::move(*message));
    }
    setTransporterDiagnostics(std::get<std::vector<quorvane::ITMSDiagnostic>>(std::move(imported)));
    rebuildReviewDigest();
    setErrorMessage(std::nullopt);
    return ReviewContextImportOutcome::imported();
}

ReviewContextImportOutcome ScanViewModel::importMetadataJSON(const QString& text)
{
    auto imported = reviewcontext::metadataAudit(text);
    if (auto* message = std::get_if<QString>(&imported)) {
        return ReviewContextImportOutcome::failed(std::move(*message));
    }
    setAppStoreConnectMetadataAudit(std::get<quorvane::AppStoreConnectMetadataAuditResult>(std::move(imported)));
    rebuildReviewDigest();
    setErrorMessage(std::nullopt);
    return ReviewContextImportOutcome::imported();
}

void ScanViewModel::finishFileImport(const QVariantMap& outcome) { emit reviewContextImportFinished(outcome); }

ReviewContextImportOutcome ScanViewModel::importFile(const QString& title, const QStringList& filters, bool metadata)
{
    FileDialogRequest request;
    request.title = title;
    request.nameFilters = filters;
    request.canCreateFolders = false;
    QPointer<ScanViewModel> self(this);
    fileDialogs_.openFile(request, [self, metadata](std::optional<QString> path) {
        if (!self) {
            return;
        }
        if (!path) {
            self->finishFileImport(ReviewContextImportOutcome::cancelled().toMap());
            return;
        }
        const qint64 limit = static_cast<qint64>(metadata ? quorvane::AppStoreConnectMetadataAuditor::maxFileBytes
                                                          : quorvane::TransporterLogParser::maxFileBytes);
        const auto read = reviewcontext::fileText(*path, limit);
        if (const auto* message = std::get_if<QString>(&read)) {
            self->finishFileImport(ReviewContextImportOutcome::failed(*message).toMap());
            return;
        }
        const QString text = qText(std::get<std::string>(read));
        const auto outcome = metadata ? self->importMetadataJSON(text) : self->importTransporterLog(text);
        self->finishFileImport(outcome.toMap());
    });
    return ReviewContextImportOutcome::pending();
}

ReviewContextImportOutcome ScanViewModel::importTransporterLogFile()
{
    return importFile(qText(L::text("Import ITMS file")),
                      {qText(L::text("Text files")) + QStringLiteral(" (*.txt *.log)"),
                       qText(L::text("All files")) + QStringLiteral(" (*)")},
                      false);
}

ReviewContextImportOutcome ScanViewModel::importMetadataJSONFile()
{
    return importFile(qText(L::text("Import metadata file")),
                      {QStringLiteral("JSON (*.json)"), qText(L::text("Text files")) + QStringLiteral(" (*.txt)"),
                       qText(L::text("All files")) + QStringLiteral(" (*)")},
                      true);
}

ReviewContextImportOutcome ScanViewModel::applySampleReviewContext(quorvane::ReviewContextSampleScenario scenario)
{
    if (!isUsingSyntheticSampleIPA_) {
        return ReviewContextImportOutcome::failed(
            qText(L::text("Apple Review sample context is only available on Quorvane's sample IPA.")));
    }
    auto imported = reviewcontext::sampleContext(services_.loadSampleReviewContext
                                                     ? services_.loadSampleReviewContext(scenario)
                                                     : quorvane::SampleReviewContext::load(scenario));
    if (auto* message = std::get_if<QString>(&imported)) {
        return ReviewContextImportOutcome::failed(std::move(*message));
    }
    auto& context = std::get<quorvane::ReviewRoomContext>(imported);
    diagnostics_ = std::move(context.transporterDiagnostics);
    metadataAudit_ = std::move(context.metadataAudit);
    publish();
    rebuildReviewDigest();
    setErrorMessage(std::nullopt);
    return ReviewContextImportOutcome::imported();
}

}  // namespace quorvane::app
