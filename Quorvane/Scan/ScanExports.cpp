// The exports of a window's result: the PDF report (rendered by the command
// line's renderer in a process of its own), the JSON copy, the remediation
// brief, the machine summary, the submission pack and a prepared privacy
// manifest. Files are written atomically; every failure ends in the error
// line.

#include "Quorvane/Scan/ScanExports.hpp"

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

// Falls back to the home folder, so a dialog has a start folder even when the system names no
// documents location.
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

// The scan, the dialogs and the clipboard are held by reference and not owned, so they must
// outlive this object.
ScanExports::ScanExports(ScanViewModel& scan, FileDialogs& fileDialogs, Clipboard& clipboard, PDFRenderer pdfRenderer,
                         QObject* parent)
    : QObject(parent), scan_(scan), fileDialogs_(fileDialogs), clipboard_(clipboard), pdfRenderer_(std::move(pdfRenderer))
{
}

ScanExports::~ScanExports()
{
    // Closing the window mid-export: each export stops its renderer and
    // cleans up in the background; the application waits for them as it ends.
    pdfExports_.clear();
}

// A renderer function given to the constructor replaces the lookup entirely: if it answers with
// nothing, the bundled command line is not tried instead.
std::optional<quorvane::PDFRendererCommand> ScanExports::pdfRenderer() const
{
    return pdfRenderer_ ? pdfRenderer_() : commandLineRenderer();
}

// Signals only a real change, so callers may set the same value again without waking the bindings.
void ScanExports::setExportingPDF(bool exporting)
{
    if (isExportingPDF_ != exporting) {
        isExportingPDF_ = exporting;
        emit exportingPDFChanged();
    }
}

// --- PDF

void ScanExports::exportPDF()
{
    if (!scan_.scanResult()) {
        return;
    }
    const QString base = pdfReportBaseName(scan_.appInfo());
    FileDialogRequest request;
    request.title = qText(L::text("Save PDF Report"));
    request.nameFilters << QStringLiteral("PDF (*.pdf)");
    request.proposedName = pdfReportFileName(base, scan_.currentLanguage());
    request.startFolder = documentsFolder();
    QPointer<ScanExports> self(this);
    // Copied before the dialog opens, so the export keeps the result it was asked for even if
    // another scan replaces it before the answer comes.
    const quorvane::ScanResult result = *scan_.scanResult();
    fileDialogs_.saveFile(request, [self, result](std::optional<QString> path) {
        if (!self || !path) {
            return;
        }
        ScanExports& model = *self;
        // Set before the report is built. From here on finish() must run or the exports must be
        // cancelled, since those are the ways the flag is cleared again.
        model.setExportingPDF(true);
        model.scan_.setErrorMessage(std::nullopt);
        const ScanViewModel& scan = model.scan_;

        // The report is made in the window's language.
        const auto texts = L::localizationBundle(scan.currentLanguage().toStdString());
        // Built here on the GUI thread because it reads the scan's fields. The worker gets only
        // the finished HTML and never touches the view model.
        std::string html = quorvane::ReportGenerator::htmlReport(
            quorvane::EvaluatedScan::evaluate(result, texts), scan.appInfo(), scan.appIconData(),
            scan.currentCriteriaVersionForResult(), scan.currentCriteriaCheckedAtForResult(),
            scan.currentCriteriaFreshnessWarning()
                ? std::optional<std::string>(scan.currentCriteriaFreshnessWarning()->toStdString())
                : std::nullopt,
            texts);
        // id 0: an export that never started.
        auto finish = [self, target = *path](std::uint64_t id, std::optional<QString> failure) {
            // The single end of an export, reached both from the background delivery and from the
            // early failure below. It may run after this object is gone, so the guarded pointer is
            // checked before anything else.
            if (!self) {
                return;
            }
            ScanExports& owner = *self;
            auto& exports = owner.pdfExports_;
            // Looked up by number, because exports may overlap and finish in another order than
            // they started, which makes a position in the list unreliable.
            const auto found = std::find_if(exports.begin(), exports.end(),
                                            [id](const PDFExport& running) { return running.id == id; });
            if (id != 0 && found == exports.end()) {
                // Cancelled: the user asked for it, so it is no failure.
                return;
            }
            if (found != exports.end()) {
                exports.erase(found);
            }
            // The flag follows the list, not this one export. If 1 and 2 are running and 2 ends
            // first, 1 is still listed and the flag stays true; it turns false when 1 ends.
            owner.setExportingPDF(!exports.empty());
            if (failure) {
                owner.scan_.setErrorMessage(exportFailureLine(ExportKind::pdfReport, target, *failure));
                return;
            }
            // Clears whatever the error line holds by now, before the success is announced.
            owner.scan_.setErrorMessage(std::nullopt);
            emit owner.pdfExported();
        };

        auto renderer = model.pdfRenderer();
        if (!renderer) {
            // 0 is never in the list, because numbers start at 1. finish() therefore skips the
            // cancelled case, recomputes the flag and shows the failure.
            finish(0, qText(quorvane::ReportError::pdfConversionFailed().localizedDescription()));
            return;
        }
        quorvane::PDFExportJob::Options options;
        options.languageCode = texts.languageCode();
        // The renderer runs in a process of its own; the job waits for it off
        // the GUI thread, and a cancel stops it (the job still cleans up).
        auto render = [renderer = std::move(*renderer), html = std::move(html),
                       target = std::filesystem::path(path->toStdString()),
                       options](std::stop_token stop) mutable -> std::optional<QString> {
            // Moves the captured values into the job, which is why the lambda is mutable and can
            // do its work only once.
            quorvane::PDFExportJob job(std::move(renderer), std::move(html), std::move(target), options);
            // Declared after the job, so it is destroyed first: a stop request can never call
            // cancel() on a job that is gone. If the stop was already requested, the callback runs
            // right here, before the wait.
            const std::stop_callback cancel(stop, [&job] { job.cancel(); });
            // A value is the error of the export; no value means that it succeeded.
            if (const auto outcome = job.wait()) {
                return qText(outcome->localizedDescription());
            }
            return std::nullopt;
        };
        // Increments first, so the first export is number 1 and 0 stays free for an export that
        // never started.
        const std::uint64_t id = ++model.lastPDFExport_;
        // The list owns the task: erasing the entry or clearing the list drops the task, and
        // dropping it cancels the work. The number goes in with it so that finish() can find the
        // entry again.
        model.pdfExports_.push_back(
            {id, runInBackground(&model, std::move(render),
                                 [finish, id](std::optional<QString> failure) { finish(id, std::move(failure)); })});
    });
}

void ScanExports::cancelPDFExports()
{
    // Each export stops its renderer and cleans up in the background.
    pdfExports_.clear();
    // Needed here because finish() returns early for an export that is no longer listed and so
    // would not clear the flag.
    setExportingPDF(false);
}

// --- JSON and text on the clipboard

void ScanExports::copyJSON()
{
    if (!scan_.scanResult()) {
        return;
    }
    std::string text;
    // The result is written out and parsed again to get plain nlohmann::json objects, which keep
    // their keys in a sorted map: {"b":1,"a":2} comes out with "a" first.
    try {
        // Pretty-printed with the keys sorted (by code point).
        const nlohmann::json sorted = nlohmann::json::parse(scan_.scanResult()->toJSON().dump());
        text = quorvane::text::escapedDirectionalFormatting(sorted.dump(2));
    } catch (const std::exception&) {
        // Any exception from encoding is replaced by this one, so callers deal with a single type
        // and a translated message.
        throw std::runtime_error(L::text("Failed to encode scan result as JSON"));
    }
    if (!quorvane::SubmissionPackWriter::isValidUTF8(text)) {
        throw std::runtime_error(L::text("Failed to encode scan result as JSON"));
    }
    // The clipboard is touched only after both checks, so a failed copy leaves its former content
    // in place.
    clipboard_.clear();
    clipboard_.setText(qText(text));
}

bool ScanExports::copyRemediationMarkdown()
{
    if (!scan_.scanResult()) {
        return false;
    }
    const std::string text =
        quorvane::RemediationExport::previewMarkdown(*scan_.scanResult(), scan_.currentLanguage().toStdString());
    clipboard_.clear();
    clipboard_.setText(qText(text));
    return true;
}

// Takes no language, unlike the Markdown brief, which is made in the window's language.
bool ScanExports::copyMachineSummaryJSON()
{
    if (!scan_.scanResult()) {
        return false;
    }
    clipboard_.clear();
    clipboard_.setText(qText(quorvane::RemediationGuideGenerator::machineSummaryJSON(*scan_.scanResult())));
    return true;
}

// --- files

void ScanExports::writeTextFile(const QString& path, const QByteArray& bytes, const QString& kind)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only on commit(). If opening,
    // writing or committing fails, or fewer bytes are written than given, an existing file at the
    // path keeps its content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const ExportKind export_ =
            kind == QLatin1String("privacyManifest") ? ExportKind::privacyManifest : ExportKind::markdownBrief;
        // Only the privacy manifest has its own wording here; any other kind is reported as the
        // Markdown brief.
        scan_.setErrorMessage(exportFailureLine(export_, path, file.errorString()));
        return;
    }
    emit fileExported(kind);
}

bool ScanExports::exportRemediationMarkdown()
{
    if (!scan_.scanResult()) {
        return false;
    }
    FileDialogRequest request;
    request.title = qText(L::text("Save Markdown brief"));
    request.nameFilters << qText(L::text("Text files")) + QStringLiteral(" (*.md *.txt)");
    request.proposedName = qText(quorvane::RemediationExport::defaultMarkdownFilename);
    request.startFolder = documentsFolder();
    QPointer<ScanExports> self(this);
    const quorvane::ScanResult result = *scan_.scanResult();
    fileDialogs_.saveFile(request, [self, result](std::optional<QString> path) {
        if (!self || !path) {
            return;
        }
        // The language is read when the dialog answers, whereas the result was fixed when the
        // export was asked for.
        const std::string text =
            quorvane::RemediationExport::previewMarkdown(result, self->scan_.currentLanguage().toStdString());
        self->writeTextFile(*path, QByteArray::fromStdString(text), QStringLiteral("remediationMarkdown"));
    });
    return false;
}

bool ScanExports::exportSubmissionPack()
{
    if (!scan_.scanResult()) {
        return false;
    }
    FileDialogRequest request;
    request.title = qText(L::text("Save Quorvane Submission Pack"));
    // No name filter is set, because the chosen path names a folder that will hold several
    // documents.
    request.proposedName =
        submissionPackFolderName(scan_.now(), scan_.selectedFile(), scan_.appInfo(), scan_.currentLanguage());
    request.startFolder = documentsFolder();
    QPointer<ScanExports> self(this);
    const quorvane::ScanResult result = *scan_.scanResult();
    fileDialogs_.saveFile(request, [self, result](std::optional<QString> path) {
        if (!self || !path) {
            return;
        }
        ScanExports& model = *self;
        const ScanViewModel& scan = model.scan_;
        // Only the file's name goes into the pack, not its folder: "/builds/App.ipa" gives
        // "App.ipa". Without a selected file the pack is made without a source name.
        const std::optional<std::string> sourceName =
            scan.selectedFile() ? std::optional<std::string>(QFileInfo(*scan.selectedFile()).fileName().toStdString())
                                : std::nullopt;
        const std::string language = scan.currentLanguage().toStdString();
        // The pack is made in the window's language.
        const std::vector<quorvane::AppStoreFixPayload> pack = quorvane::SubmissionPackGenerator::makePack(
            result, true, sourceName, scan.appInfo(), scan.reviewContext()->metadataAudit(),
            scan.reviewContext()->transporterDiagnostics(), quorvane::version::current, language);
        // A returned value is the failure. Success is announced only after the write call has come
        // back without one.
        if (const auto failure = quorvane::SubmissionPackWriter::write(std::filesystem::path(path->toStdString()),
                                                                       pack, L::localizationBundle(language))) {
            model.scan_.setErrorMessage(exportFailureLine(ExportKind::submissionPack, *path, qText(failure->message)));
            return;
        }
        emit model.fileExported(QStringLiteral("submissionPack"));
    });
    return false;
}

void ScanExports::exportPrivacyManifest()
{
    if (!scan_.scanResult()) {
        return;
    }
    FileDialogRequest request;
    request.title = qText(L::text("Export PrivacyInfo.xcprivacy"));
    request.nameFilters << QStringLiteral("XML (*.xcprivacy *.xml)");
    request.proposedName = QStringLiteral("PrivacyInfo.xcprivacy");
    request.startFolder = documentsFolder();
    QPointer<ScanExports> self(this);
    const quorvane::ScanResult result = *scan_.scanResult();
    fileDialogs_.saveFile(request, [self, result](std::optional<QString> path) {
        if (!self || !path) {
            return;
        }
        const std::string xml = quorvane::PrivacyManifestGenerator::privacyManifestXML(result);
        // Checked before anything is written, so a manifest that does not pass leaves the target
        // untouched. The problem is shown in its own words, without the path, since no file was
        // involved yet.
        if (const auto problem = quorvane::SubmissionPackWriter::validatePrivacyManifest(xml)) {
            self->scan_.setErrorMessage(qText(*problem));
            return;
        }
        self->writeTextFile(*path, QByteArray::fromStdString(xml), QStringLiteral("privacyManifest"));
    });
}

}  // namespace quorvane::app
