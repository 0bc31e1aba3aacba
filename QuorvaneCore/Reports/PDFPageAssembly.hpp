#pragma once
// Putting captured PDF pieces onto A4 pages with a footer. Pieces are placed as
// vector content (form XObjects), never as pictures, so text stays text.
// Pure functions of their inputs: no state, safe on any thread.

#include "QuorvaneCore/Reports/HTMLRenderEngine.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::ReportGenerator {

// The footer's right-hand text: the moment in medium date style and short time
// style for the bare language code ("en", "fr", "es"). Empty when the
// formatter yields nothing.
std::string footerDateText(std::string_view languageCode, std::chrono::system_clock::time_point moment);

// One A4 page per element of pages (each a one-page PDF of a slice), the
// piece at the top of the page at full scale, clipped 821.89 below its top,
// with the footer "Quorvane", "k / N" and footerDate. Objects that the pieces
// carry alike (the fonts and images of pieces cut from one print) are written
// once and shared by the pages. Nothing when pages is empty or any element is
// unreadable or has other than one page.
std::optional<std::string> assemblePagedPDF(const std::vector<std::string>& pages, std::string_view footerDate);

// Cuts a PDF of the whole document into A4 pages at the slices of breaks, each
// with the footer. Each page holds only what its slice shows; fonts and
// images are shared. Returns tall unchanged when it cannot be read, has no
// page, or is no taller than 842.89 points.
std::string sliceTallPDF(const std::string& tall, const std::vector<double>& breaks, std::string_view footerDate);

// For engines that can only print a whole document: a print of the document,
// top to bottom over one or more pages at pointsPerPixel points per CSS pixel,
// read once, from which rectangles are cut.
class PrintedDocument {
public:
    // Nothing when bytes do not open as a PDF with pages.
    static std::unique_ptr<PrintedDocument> open(std::string_view bytes, double pointsPerPixel);
    ~PrintedDocument();
    PrintedDocument(const PrintedDocument&) = delete;
    PrintedDocument& operator=(const PrintedDocument&) = delete;

    // A one-page PDF, rect.width x rect.height points, showing rect of the
    // document (in CSS pixels) at one point per pixel, and holding only what
    // the rectangle shows: a line of text is in the rectangle that holds its
    // middle. Nothing when the rectangle is empty.
    std::optional<std::string> crop(const DocumentRect& rect);

private:
    struct Impl;
    explicit PrintedDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// PrintedDocument::open(wholeDocument, pointsPerPixel)->crop(rect).
std::optional<std::string> cropDocumentPDF(std::string_view wholeDocument, const DocumentRect& rect,
                                           double pointsPerPixel);

// True when bytes open as a PDF with at least one page.
bool isReadablePDF(std::string_view bytes);

// The footer's texts are drawn in the standard Helvetica font with
// WinAnsiEncoding. These two are exposed for tests.
std::string winAnsiFromUTF8(std::string_view utf8);
double helveticaTextWidth(std::string_view winAnsi, double fontSize);

}  // namespace quorvane::ReportGenerator
