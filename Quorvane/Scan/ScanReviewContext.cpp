// The review context of a window's result: upload-log diagnostics and the
// App Store Connect metadata audit, pasted, read from a file or taken from
// the built-in sample scenarios.

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataInput.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackWriter.hpp"
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Model/ByteCountFormat.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

QString tooLargeMessage(qint64 limit)
{
    return qText(L::format("The imported text is larger than %@.",
                           {quorvane::text::byteCountText(static_cast<std::int64_t>(limit), L::localizationBundle())}));
}

QVariantMap outcomeMap(const ReviewContextImportOutcome& outcome)
{
    QString kind;
    switch (outcome.kind) {
    case ReviewContextImportOutcome::Kind::imported: kind = QStringLiteral("imported"); break;
    case ReviewContextImportOutcome::Kind::cancelled: kind = QStringLiteral("cancelled"); break;
    case ReviewContextImportOutcome::Kind::failed: kind = QStringLiteral("failed"); break;
    case ReviewContextImportOutcome::Kind::pending: kind = QStringLiteral("pending"); break;
    }
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("message"), outcome.message}};
}

// The file's text: a regular file (after links) of at most limit bytes that
// is valid UTF-8; otherwise the message that says why not.
std::variant<std::string, QString> readImportFile(const QString& path, qint64 limit)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return qText(L::format("File not found at path: %@", {path.toStdString()}));
    }
    if (!info.isFile()) {
        return qText(L::format("The file “%@” is not a regular file.", {info.fileName().toStdString()}));
    }
    if (info.size() > limit) {
        return tooLargeMessage(limit);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return qText(L::format("The file “%1$@” couldn’t be read: %2$@",
                               {info.fileName().toStdString(), file.errorString().toStdString()}));
    }
    const QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        return tooLargeMessage(limit);
    }
    std::string text = bytes.toStdString();
    if (!quorvane::SubmissionPackWriter::isValidUTF8(text)) {
        return qText(L::format("The file “%@” is not UTF-8 text.", {info.fileName().toStdString()}));
    }
    return text;
}
}  // namespace

ReviewContextImportOutcome ScanViewModel::importTransporterLog(const QString& text)
{
    const std::string utf8 = text.toStdString();
    if (utf8.size() > quorvane::TransporterLogParser::maxFileBytes) {
        return ReviewContextImportOutcome::failed(
            tooLargeMessage(static_cast<qint64>(quorvane::TransporterLogParser::maxFileBytes)));
    }
    auto diagnostics = quorvane::TransporterLogParser::parse(utf8);
    if (diagnostics.empty()) {
        return ReviewContextImportOutcome::failed(qText(L::text("No ITMS diagnostics found in imported text.")));
    }
    setTransporterDiagnostics(std::move(diagnostics));
    rebuildReviewDigest();
    setErrorMessage(std::nullopt);
    return ReviewContextImportOutcome::imported();
}

ReviewContextImportOutcome ScanViewModel::importMetadataJSON(const QString& text)
{
    const std::string utf8 = text.toStdString();
    if (utf8.size() > quorvane::AppStoreConnectMetadataAuditor::maxFileBytes) {
        return ReviewContextImportOutcome::failed(
            tooLargeMessage(static_cast<qint64>(quorvane::AppStoreConnectMetadataAuditor::maxFileBytes)));
    }
    const auto input = quorvane::json::decodeText<quorvane::AppStoreConnectMetadataInput>(utf8);
    if (!input) {
        return ReviewContextImportOutcome::failed(
            qText(L::text("Metadata JSON could not be decoded as AppStoreConnectMetadataInput.")));
    }
    setAppStoreConnectMetadataAudit(quorvane::AppStoreConnectMetadataAuditor::audit(*input));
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
            self->finishFileImport(outcomeMap(ReviewContextImportOutcome::cancelled()));
            return;
        }
        const qint64 limit = static_cast<qint64>(metadata ? quorvane::AppStoreConnectMetadataAuditor::maxFileBytes
                                                          : quorvane::TransporterLogParser::maxFileBytes);
        const auto read = readImportFile(*path, limit);
        if (const auto* message = std::get_if<QString>(&read)) {
            self->finishFileImport(outcomeMap(ReviewContextImportOutcome::failed(*message)));
            return;
        }
        const QString text = qText(std::get<std::string>(read));
        const auto outcome = metadata ? self->importMetadataJSON(text) : self->importTransporterLog(text);
        self->finishFileImport(outcomeMap(outcome));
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
    const auto sample = services_.loadSampleReviewContext ? services_.loadSampleReviewContext(scenario)
                                                          : quorvane::SampleReviewContext::load(scenario);
    if (!sample || !sample->context.metadataAudit) {
        return ReviewContextImportOutcome::failed(qText(L::text("Bundled Apple Review context samples are missing.")));
    }
    diagnostics_ = sample->context.transporterDiagnostics;
    metadataAudit_ = sample->context.metadataAudit;
    publish();
    rebuildReviewDigest();
    setErrorMessage(std::nullopt);
    return ReviewContextImportOutcome::imported();
}

}  // namespace quorvane::app
