// The exports of a window's result: the PDF report (rendered by the command
// line's renderer in a process of its own), the JSON copy, the remediation
// brief, the machine summary, the submission pack and a prepared privacy
// manifest. Files are written atomically; every failure ends in the error
// line.

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include "Quorvane/Scan/ScanViewModel.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "Quorvane/Foundation/Scheduler.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "Quorvane/Scan/ExportNames.hpp"
#include "Quorvane/Scan/ScanErrorMessages.hpp"
#include "QuorvaneCore/Assistance/PrivacyManifestGenerator.hpp"
#include "QuorvaneCore/Assistance/RemediationGuideGenerator.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackGenerator.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackWriter.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Version.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"
#include "QuorvaneCore/Reports/ReportError.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// The command line that comes with the app renders the PDF.
std::optional<quorvane::PDFRendererCommand> commandLineRenderer()
{
    const QString program = bundledCommandLine();
    if (program.isEmpty()) {
        return std::nullopt;
    }
    return quorvane::PDFRendererCommand{program.toStdString(), {"render-html"}};
}
}  // namespace

std::optional<quorvane::PDFRendererCommand> ScanViewModel::pdfRenderer() const
{
    return services_.pdfRenderer ? services_.pdfRenderer() : commandLineRenderer();
}

// --- PDF

void ScanViewModel::exportPDF()
{
    if (!scanResult_) {
        return;
    }
    const QString base = pdfReportBaseName(appInfo_);
    FileDialogRequest request;
    request.title = qText(L::text("Save PDF Report"));
    request.nameFilters << QStringLiteral("PDF (*.pdf)");
    request.proposedName = pdfReportFileName(base, currentLanguage_);
    request.startFolder = documentsFolder();
    QPointer<ScanViewModel> self(this);
    const quorvane::ScanResult result = *scanResult_;
    fileDialogs_.saveFile(request, [self, result](std::optional<QString> path) {
        if (!self || !path) {
            return;
        }
        ScanViewModel& model = *self;
        model.isExportingPDF_ = true;
        model.setErrorMessage(std::nullopt);
        model.publish();

        const std::string language = model.currentLanguage_.toStdString();
        std::string html;
        {
            // The report is made in the window's language.
            const L::LanguagePin pin(language);
            html = quorvane::ReportGenerator::htmlReport(
                quorvane::EvaluatedScan::evaluate(result), model.appInfo_, model.appIconData_,
                model.criteriaVersionForResult_, model.criteriaCheckedAt_,
                model.freshnessWarning_ ? std::optional<std::string>(model.freshnessWarning_->toStdString())
                                        : std::nullopt);
        }
        // id 0: an export that never started.
        auto finish = [self, target = *path](std::uint64_t id, std::optional<QString> failure) {
            if (!self) {
                return;
            }
            ScanViewModel& owner = *self;
            auto& exports = owner.pdfExports_;
            const auto found = std::find_if(exports.begin(), exports.end(),
                                            [id](const PDFExport& running) { return running.id == id; });
            if (id != 0 && found == exports.end()) {
                // Cancelled: the user asked for it, so it is no failure.
                return;
            }
            if (found != exports.end()) {
                exports.erase(found);
            }
            owner.isExportingPDF_ = !exports.empty();
            if (failure) {
                owner.setErrorMessage(exportFailureLine(ExportKind::pdfReport, target, *failure));
            } else {
                owner.exportSuccessToken_ = QUuid::createUuid();
                owner.setErrorMessage(std::nullopt);
            }
            owner.publish();
        };

        auto renderer = model.pdfRenderer();
        if (!renderer) {
            finish(0, qText(quorvane::ReportError::pdfConversionFailed().localizedDescription()));
            return;
        }
        quorvane::PDFExportJob::Options options;
        options.languageCode = language;
        // The renderer runs in a process of its own; the job waits for it off
        // the GUI thread, and a cancel stops it (the job still cleans up).
        auto render = [renderer = std::move(*renderer), html = std::move(html),
                       target = std::filesystem::path(path->toStdString()),
                       options](std::stop_token stop) mutable -> std::optional<QString> {
            quorvane::PDFExportJob job(std::move(renderer), std::move(html), std::move(target), options);
            const std::stop_callback cancel(stop, [&job] { job.cancel(); });
            if (const auto outcome = job.wait()) {
                return qText(outcome->localizedDescription());
            }
            return std::nullopt;
        };
        const std::uint64_t id = ++model.lastPDFExport_;
        model.pdfExports_.push_back(
            {id, runInBackground(&model, std::move(render),
                                 [finish, id](std::optional<QString> failure) { finish(id, std::move(failure)); })});
    });
}

void ScanViewModel::cancelPDFExports()
{
    // Each export stops its renderer and cleans up in the background.
    pdfExports_.clear();
    if (isExportingPDF_) {
        isExportingPDF_ = false;
        publish();
    }
}

// --- JSON and text on the clipboard

void ScanViewModel::copyJSON()
{
    if (!scanResult_) {
        return;
    }
    std::string text;
    try {
        // Pretty-printed with the keys sorted (by code point).
        const nlohmann::json sorted = nlohmann::json::parse(scanResult_->toJSON().dump());
        text = quorvane::text::escapedDirectionalFormatting(sorted.dump(2));
    } catch (const std::exception&) {
        throw std::runtime_error(L::text("Failed to encode scan result as JSON"));
    }
    if (!quorvane::SubmissionPackWriter::isValidUTF8(text)) {
        throw std::runtime_error(L::text("Failed to encode scan result as JSON"));
    }
    clipboard_.clear();
    clipboard_.setText(qText(text));
}

bool ScanViewModel::copyRemediationMarkdown()
{
    if (!scanResult_) {
        return false;
    }
    const std::string text =
        quorvane::RemediationExport::previewMarkdown(*scanResult_, currentLanguage_.toStdString());
    clipboard_.clear();
    clipboard_.setText(qText(text));
    return true;
}

bool ScanViewModel::copyMachineSummaryJSON()
{
    if (!scanResult_) {
        return false;
    }
    clipboard_.clear();
    clipboard_.setText(qText(quorvane::RemediationGuideGenerator::machineSummaryJSON(*scanResult_)));
    return true;
}

// --- files

void ScanViewModel::renewFileExportToken(const QString& kind)
{
    fileExportSuccessToken_ = QUuid::createUuid();
    lastFileExport_ = kind;
    publish();
}

void ScanViewModel::writeTextFile(const QString& path, const QByteArray& bytes, const QString& kind)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const ExportKind export_ =
            kind == QLatin1String("privacyManifest") ? ExportKind::privacyManifest : ExportKind::markdownBrief;
        setErrorMessage(exportFailureLine(export_, path, file.errorString()));
        return;
    }
    renewFileExportToken(kind);
}

bool ScanViewModel::exportRemediationMarkdown()
{
    if (!scanResult_) {
        return false;
    }
    FileDialogRequest request;
    request.title = qText(L::text("Save Markdown brief"));
    request.nameFilters << qText(L::text("Text files")) + QStringLiteral(" (*.md *.txt)");
    request.proposedName = qText(quorvane::RemediationExport::defaultMarkdownFilename);
    request.startFolder = documentsFolder();
    QPointer<ScanViewModel> self(this);
    const quorvane::ScanResult result = *scanResult_;
    fileDialogs_.saveFile(request, [self, result](std::optional<QString> path) {
        if (!self || !path) {
            return;
        }
        const std::string text =
            quorvane::RemediationExport::previewMarkdown(result, self->currentLanguage_.toStdString());
        self->writeTextFile(*path, QByteArray::fromStdString(text), QStringLiteral("remediationMarkdown"));
    });
    return false;
}

bool ScanViewModel::exportSubmissionPack()
{
    if (!scanResult_) {
        return false;
    }
    FileDialogRequest request;
    request.title = qText(L::text("Save Quorvane Submission Pack"));
    request.proposedName = submissionPackFolderName(now(), selectedFile_, appInfo_, currentLanguage_);
    request.startFolder = documentsFolder();
    QPointer<ScanViewModel> self(this);
    const quorvane::ScanResult result = *scanResult_;
    fileDialogs_.saveFile(request, [self, result](std::optional<QString> path) {
        if (!self || !path) {
            return;
        }
        ScanViewModel& model = *self;
        const std::optional<std::string> sourceName =
            model.selectedFile_ ? std::optional<std::string>(QFileInfo(*model.selectedFile_).fileName().toStdString())
                                : std::nullopt;
        const std::string language = model.currentLanguage_.toStdString();
        std::vector<quorvane::AppStoreFixPayload> pack;
        {
            const L::LanguagePin pin(language);
            pack = quorvane::SubmissionPackGenerator::makePack(result, true, sourceName, model.appInfo_,
                                                               model.metadataAudit_, model.diagnostics_,
                                                               quorvane::version::current, language);
        }
        if (const auto failure =
                quorvane::SubmissionPackWriter::write(std::filesystem::path(path->toStdString()), pack)) {
            model.setErrorMessage(exportFailureLine(ExportKind::submissionPack, *path, qText(failure->message)));
            return;
        }
        model.renewFileExportToken(QStringLiteral("submissionPack"));
    });
    return false;
}

void ScanViewModel::exportPrivacyManifest()
{
    if (!scanResult_) {
        return;
    }
    FileDialogRequest request;
    request.title = qText(L::text("Export PrivacyInfo.xcprivacy"));
    request.nameFilters << QStringLiteral("XML (*.xcprivacy *.xml)");
    request.proposedName = QStringLiteral("PrivacyInfo.xcprivacy");
    request.startFolder = documentsFolder();
    QPointer<ScanViewModel> self(this);
    const quorvane::ScanResult result = *scanResult_;
    fileDialogs_.saveFile(request, [self, result](std::optional<QString> path) {
        if (!self || !path) {
            return;
        }
        const std::string xml = quorvane::PrivacyManifestGenerator::privacyManifestXML(result);
        if (const auto problem = quorvane::SubmissionPackWriter::validatePrivacyManifest(xml)) {
            self->setErrorMessage(qText(*problem));
            return;
        }
        self->writeTextFile(*path, QByteArray::fromStdString(xml), QStringLiteral("privacyManifest"));
    });
}

}  // namespace quorvane::app
