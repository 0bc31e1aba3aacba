#pragma once
// The exports of a window's result: the PDF report (rendered by the command
// line's renderer in a process of its own), the JSON copy, the remediation
// brief, the machine summary, the submission pack and a prepared privacy
// manifest. Each reads the result and what belongs to it from the window's
// scan, writes files atomically and reports a failure in the scan's error
// line, never silently; a written PDF is announced by pdfExported, a
// written file by fileExported.
//
// It lives on the GUI thread. Dialogs never block: an export that asks for
// a place continues when the answer comes. The PDF renderer runs off the
// GUI thread; the exports still running are cancelled without waiting when
// asked or when the exports go (the window closes).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "QuorvaneCore/Reports/PDFExportJob.hpp"

namespace quorvane::app {

class Clipboard;
class FileDialogs;
class ScanViewModel;

class ScanExports : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each window's scan has its own")
    Q_PROPERTY(bool isExportingPDF READ isExportingPDF NOTIFY exportingPDFChanged FINAL)

public:
    // The PDF renderer; null looks for the command line beside the app.
    using PDFRenderer = std::function<std::optional<quorvane::PDFRendererCommand>()>;

    ScanExports(ScanViewModel& scan, FileDialogs& fileDialogs, Clipboard& clipboard, PDFRenderer pdfRenderer,
                QObject* parent = nullptr);
    // Cancels the running PDF exports, without waiting for them.
    ~ScanExports() override;

    bool isExportingPDF() const { return isExportingPDF_; }
    // As a running PDF export does (view fixtures).
    void setExportingPDF(bool exporting);

    // Nothing without a result. The file exports ask for a place first and
    // answer false: nothing is written yet (the outcome follows through
    // fileExported or the error line).
    virtual void exportPDF();
    // Throws std::runtime_error when the result cannot be encoded.
    virtual void copyJSON();
    virtual bool exportRemediationMarkdown();
    // The copies answer true once the text is on the clipboard.
    virtual bool copyRemediationMarkdown();
    virtual bool copyMachineSummaryJSON();
    // As exportRemediationMarkdown, for the submission pack folder.
    virtual bool exportSubmissionPack();
    virtual void exportPrivacyManifest();
    // Cancels the PDF exports still running.
    Q_INVOKABLE void cancelPDFExports();

signals:
    void exportingPDFChanged();
    // A PDF report was written.
    void pdfExported();
    // A file export was written; kind: "remediationMarkdown",
    // "submissionPack" or "privacyManifest".
    void fileExported(const QString& kind);

private:
    std::optional<quorvane::PDFRendererCommand> pdfRenderer() const;
    void writeTextFile(const QString& path, const QByteArray& bytes, const QString& kind);

    ScanViewModel& scan_;
    FileDialogs& fileDialogs_;
    Clipboard& clipboard_;
    PDFRenderer pdfRenderer_;
    bool isExportingPDF_ = false;
    // The PDF exports running, each with the number that names it.
    struct PDFExport {
        std::uint64_t id = 0;
        BackgroundTask task;
    };
    std::vector<PDFExport> pdfExports_;
    std::uint64_t lastPDFExport_ = 0;
};

}  // namespace quorvane::app
