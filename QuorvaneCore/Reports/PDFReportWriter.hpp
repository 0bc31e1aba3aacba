#pragma once
// HTML to paged A4 PDF: lays the HTML out in an off-screen page of a web
// engine, measures where pages break, captures one PDF per page slice and
// assembles them with footers; when that yields nothing, captures the whole
// document as one tall PDF and cuts that instead.
//
// The render steps run on the engine's thread; page assembly and the file
// write are pure or file-only and may run anywhere.

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/HTMLRenderEngine.hpp"
#include "QuorvaneCore/Reports/ReportError.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// How long each step of a render may take. The defaults are those of the
// export; tests shorten them.
struct PDFRenderTimings {
    // The load wait ends when loading finishes or fails, or after this.
    std::chrono::milliseconds loadTimeout{5000};
    // After the load, the page is asked every few milliseconds whether it is
    // ready to measure (fonts loaded, images decoded), at most this long; a
    // page that cannot say is given the whole pause.
    std::chrono::milliseconds settlePause{500};
    // Bounds on an engine that stops answering.
    std::chrono::milliseconds scriptTimeout{10000};
    std::chrono::milliseconds captureTimeout{30000};
};

struct PDFRenderOptions {
    // Language of the footer date ("en", "fr" or "es"); empty for the
    // language handed to the conversion.
    std::string languageCode;
    PDFRenderTimings timings;
};

// The fallback's capture: a PDF of the whole document and the breaks measured
// for it, unfiltered.
struct TallPDFCapture {
    std::string data;
    std::vector<double> breaks;
};

namespace ReportGenerator {

// Evaluated in the loaded document: true once it is ready to be measured
// (loading complete, its fonts loaded and its images decoded).
std::string_view pageReadinessScript();

// The page-break script's list of offsets; empty when the script fails or
// returns anything but a list of numbers.
std::vector<double> measurePageBreaks(HTMLRenderPage& page, const PDFRenderTimings& timings = {});

// The document-height script's number; the view's height when it gives none.
double measureDocumentHeight(HTMLRenderPage& page, const PDFRenderTimings& timings = {});

// One single-page PDF per page slice, in order; nothing when there are no
// slices or any capture fails.
std::optional<std::vector<std::string>> renderHTMLToPagePDFs(HTMLRenderEngine& engine, std::string_view html,
                                                             const PDFRenderTimings& timings = {});

// The whole document as one PDF (at least 595.28 points tall) with its
// breaks; nothing when the capture fails.
std::optional<TallPDFCapture> renderHTMLToTallPDF(HTMLRenderEngine& engine, std::string_view html,
                                                  const PDFRenderTimings& timings = {});

// The paged A4 document of html: the per-page path, else the tall fallback.
// Nothing when both fail (the export's pdfConversionFailed).
std::optional<std::string> convertHTMLToPDF(HTMLRenderEngine& engine, std::string_view html,
                                            const PDFRenderOptions& options = {},
                                            const LocalizationBundle& in = LocalizedString::localizationBundle());

// Converts html and writes the PDF to path, replacing any file there. The
// file is written to a temporary file beside it and renamed, so a failure
// never leaves half a PDF. Nothing on success; otherwise pdfConversionFailed
// (nothing written) or the file system's error (for example, when the folder
// does not exist).
std::optional<PDFExportError> writePDF(HTMLRenderEngine& engine, std::string_view html,
                                       const std::filesystem::path& path, const PDFRenderOptions& options = {},
                                       const LocalizationBundle& in = LocalizedString::localizationBundle());

// Writes a finished PDF where the user chose, as writePDF does: a folder
// that is not there is an error (never created), the file is written beside
// its place and renamed. Nothing on success, else the file system's error.
std::optional<PDFExportError> writePDFDocument(std::string_view document, const std::filesystem::path& path);

}  // namespace ReportGenerator
}  // namespace quorvane
