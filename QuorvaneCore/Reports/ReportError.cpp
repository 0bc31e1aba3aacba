/*
 * Words the failures of a PDF export: a missing tool names the place of the saved HTML report, and
 * PDFExportError passes on the text of the cause it holds.
 */
#include "QuorvaneCore/Reports/ReportError.hpp"

namespace quorvane {

std::string ReportError::localizedDescription() const
{
    switch (kind) {
    case Kind::pdfToolNotFound:
        return "PDF conversion failed. HTML report saved to: " + htmlPath +
               "\n\nYou can open the HTML file in a browser and print to PDF (Ctrl+P)";
    case Kind::pdfConversionFailed:
        break;
    }
    return "Failed to convert HTML to PDF with the off-screen web engine (QtWebEngine)";
}

std::string PDFExportError::localizedDescription() const
{
    if (const auto* report = reportError()) {
        return report->localizedDescription();
    }
    // The variant has two alternatives, so a cause that is not a ReportError is the error code.
    return fileError()->message();
}

}  // namespace quorvane
