#include "QuorvaneCore/Reports/PDFReportWriter.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Reports/PDFPageAssembly.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include <algorithm>
#include <cmath>

namespace quorvane::ReportGenerator {

namespace {

constexpr std::string_view logCategory = "report";

// An off-screen page with the document loaded, settled and measured. The
// page goes before its working folder.
struct MeasuredPage {
    std::optional<fs::TemporaryDirectory> folder;
    std::unique_ptr<HTMLRenderPage> page;
    std::vector<double> breaks;
    double height = 0;
};

// Milliseconds since start, for the debug log.
std::string elapsed(std::chrono::steady_clock::time_point start)
{
    return std::to_string(
               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()) +
           " ms";
}

// How often a page not yet ready is asked again.
constexpr std::chrono::milliseconds readinessPoll{10};

// Waits until the loaded page is ready to measure (its fonts loaded, its
// images decoded), asking it every few milliseconds, at most for the settle
// pause. A page that does not answer the question is given the whole pause.
void waitUntilReady(HTMLRenderPage& page, const PDFRenderTimings& timings)
{
    // Bounded both by the clock and by the waits asked for (an engine may
    // come back from a wait early).
    const auto deadline = std::chrono::steady_clock::now() + timings.settlePause;
    std::chrono::milliseconds waited{0};
    for (bool first = true;; first = false) {
        const auto ready = page.evaluate(pageReadinessScript(), timings.scriptTimeout);
        const auto left = std::min(
            timings.settlePause - waited,
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        if (!ready || !ready->is_boolean()) {
            if (first) {
                page.settle(timings.settlePause);
            } else if (left.count() > 0) {
                page.settle(left);
            }
            return;
        }
        if (ready->get<bool>() || left.count() <= 0) {
            return;
        }
        const auto step = std::min(readinessPoll, left);
        page.settle(step);
        waited += step;
    }
}

std::optional<MeasuredPage> openMeasuredPage(HTMLRenderEngine& engine, std::string_view html,
                                             const PDFRenderTimings& timings)
{
    const auto start = std::chrono::steady_clock::now();
    MeasuredPage measured;
    measured.folder = fs::TemporaryDirectory::create("quorvane-pdf-");
    // Without a working folder the document loads against a folder that does
    // not exist; it only serves to resolve relative references.
    const auto base = measured.folder ? measured.folder->path()
                                      : std::filesystem::temp_directory_path() / fs::makeUUID();
    measured.page = engine.createPage(pdfpage::width, pdfpage::width);
    if (!measured.page) {
        log::warning(logCategory, "The web engine could not make an off-screen page");
        return std::nullopt;
    }
    const auto outcome = measured.page->load(html, base, timings.loadTimeout);
    if (outcome != HTMLRenderPage::LoadOutcome::finished) {
        log::info(logCategory, outcome == HTMLRenderPage::LoadOutcome::failed
                                   ? "The report page failed to load; rendering what it holds"
                                   : "The report page did not finish loading in time; rendering what it holds");
    }
    log::debug(logCategory, "Report page loaded after " + elapsed(start));
    waitUntilReady(*measured.page, timings);
    measured.breaks = measurePageBreaks(*measured.page, timings);
    measured.height = measureDocumentHeight(*measured.page, timings);
    log::debug(logCategory, "Report page measured after " + elapsed(start) + ": height " +
                                std::to_string(measured.height) + ", " + std::to_string(measured.breaks.size()) +
                                " breaks");
    return measured;
}

}  // namespace

std::string_view pageReadinessScript()
{
    return "document.readyState === 'complete' && (!document.fonts || document.fonts.status === 'loaded') && "
           "Array.prototype.every.call(document.images, function (image) { return image.complete; })";
}

std::vector<double> measurePageBreaks(HTMLRenderPage& page, const PDFRenderTimings& timings)
{
    const auto value = page.evaluate(pageBreakScript(), timings.scriptTimeout);
    if (!value || !value->is_array()) {
        return {};
    }
    std::vector<double> breaks;
    breaks.reserve(value->size());
    for (const auto& item : *value) {
        if (!item.is_number()) {
            return {};
        }
        breaks.push_back(item.get<double>());
    }
    return breaks;
}

double measureDocumentHeight(HTMLRenderPage& page, const PDFRenderTimings& timings)
{
    const auto value = page.evaluate(documentHeightScript(), timings.scriptTimeout);
    if (value && value->is_number()) {
        return value->get<double>();
    }
    return page.viewHeight();
}

std::optional<std::vector<std::string>> renderHTMLToPagePDFs(HTMLRenderEngine& engine, std::string_view html,
                                                             const PDFRenderTimings& timings)
{
    auto measured = openMeasuredPage(engine, html, timings);
    if (!measured) {
        return std::nullopt;
    }
    const auto slices = pageSlices(measured->breaks, measured->height, pdfpage::contentHeight);
    if (slices.empty()) {
        return std::nullopt;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> pages;
    pages.reserve(slices.size());
    for (const auto& slice : slices) {
        auto pdf = measured->page->capturePDF({0, slice.start, pdfpage::width, slice.end - slice.start},
                                              timings.captureTimeout);
        if (!pdf || pdf->empty()) {
            log::warning(logCategory, "A page capture failed; the whole document is captured instead");
            return std::nullopt;
        }
        pages.push_back(std::move(*pdf));
    }
    log::debug(logCategory, std::to_string(pages.size()) + " pages captured in " + elapsed(start));
    return pages;
}

std::optional<TallPDFCapture> renderHTMLToTallPDF(HTMLRenderEngine& engine, std::string_view html,
                                                  const PDFRenderTimings& timings)
{
    auto measured = openMeasuredPage(engine, html, timings);
    if (!measured) {
        return std::nullopt;
    }
    // NaN and negative heights make the square of the page width.
    const double height = measured->height > pdfpage::width ? measured->height : pdfpage::width;
    auto pdf = measured->page->capturePDF({0, 0, pdfpage::width, height}, timings.captureTimeout);
    measured->page.reset();
    if (!pdf || pdf->empty()) {
        return std::nullopt;
    }
    return TallPDFCapture{std::move(*pdf), std::move(measured->breaks)};
}

std::optional<std::string> convertHTMLToPDF(HTMLRenderEngine& engine, std::string_view html,
                                            const PDFRenderOptions& options, const LocalizationBundle& in)
{
    const auto footerDate = [&] {
        const auto language = options.languageCode.empty() ? in.languageCode() : options.languageCode;
        return footerDateText(language, std::chrono::system_clock::now());
    };
    if (auto pages = renderHTMLToPagePDFs(engine, html, options.timings)) {
        const auto start = std::chrono::steady_clock::now();
        if (auto document = assemblePagedPDF(*pages, footerDate())) {
            log::debug(logCategory, "Pages assembled in " + elapsed(start));
            return document;
        }
        log::warning(logCategory, "The page captures could not be assembled; the whole document is captured instead");
    }
    if (auto tall = renderHTMLToTallPDF(engine, html, options.timings)) {
        // The tall PDF is written as it is when it need not be paged, so it
        // has to be a PDF: anything else would be saved as a broken file and
        // reported as a success.
        if (isReadablePDF(tall->data)) {
            return sliceTallPDF(tall->data, tall->breaks, footerDate());
        }
    }
    log::error(logCategory, "The document could not be captured as PDF");
    return std::nullopt;
}

std::optional<PDFExportError> writePDF(HTMLRenderEngine& engine, std::string_view html,
                                       const std::filesystem::path& path, const PDFRenderOptions& options,
                                       const LocalizationBundle& in)
{
    auto document = convertHTMLToPDF(engine, html, options, in);
    if (!document) {
        return PDFExportError{ReportError::pdfConversionFailed()};
    }
    return writePDFDocument(*document, path);
}

std::optional<PDFExportError> writePDFDocument(std::string_view document, const std::filesystem::path& path)
{
    // The file goes where the user chose: a folder that is not there is an
    // error, not something to create.
    const auto parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(parent, ec)) {
        return PDFExportError{ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)};
    }
    if (const auto error = fs::writeOutputFile(path, document)) {
        log::error(logCategory, "Writing the PDF failed: " + error.message() + " (" +
                                    log::privatePath(path.string()) + ")");
        return PDFExportError{error};
    }
    return std::nullopt;
}

}  // namespace quorvane::ReportGenerator
