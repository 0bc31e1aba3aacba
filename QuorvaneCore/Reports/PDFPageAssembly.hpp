#pragma once
// Putting captured PDF pieces onto A4 pages with a footer. Pieces are placed as
// vector content (form XObjects), never as pictures, so text stays text.
// Pure functions of their inputs: no state, safe on any thread.

#include "QuorvaneCore/Reports/HTMLRenderEngine.hpp"

#include <chrono>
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
// with the footer "Quorvane", "k / N" and footerDate. Nothing when pages is
// empty or any element is unreadable or has other than one page.
std::optional<std::string> assemblePagedPDF(const std::vector<std::string>& pages, std::string_view footerDate);

// Cuts a PDF of the whole document into A4 pages at the slices of breaks, each
// with the footer. Returns tall unchanged when it cannot be read, has no page,
// or is no taller than 842.89 points.
std::string sliceTallPDF(const std::string& tall, const std::vector<double>& breaks, std::string_view footerDate);

// For engines that can only print a whole document: wholeDocument holds the
// document printed top to bottom over one or more pages, at any scale; the
// result is a one-page PDF, rect.width x rect.height points, showing rect of
// the document, scaled so that the printed page width becomes documentWidth.
// Nothing when the input cannot be read or the rectangle is empty.
std::optional<std::string> cropDocumentPDF(std::string_view wholeDocument, const DocumentRect& rect,
                                           double documentWidth);

// True when bytes open as a PDF with at least one page.
bool isReadablePDF(std::string_view bytes);

// The footer's texts are drawn in the standard Helvetica font with
// WinAnsiEncoding. These two are exposed for tests.
std::string winAnsiFromUTF8(std::string_view utf8);
double helveticaTextWidth(std::string_view winAnsi, double fontSize);

}  // namespace quorvane::ReportGenerator
