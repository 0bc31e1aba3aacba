#pragma once
// Page geometry of the PDF export and the cutting of a laid-out document into
// page slices. Lengths are PDF points; in the laid-out HTML one CSS pixel is
// one point, and document offsets count downward from the document's top.

#include <string_view>
#include <vector>

namespace quorvane {

namespace pdfpage {
inline constexpr double width = 595.28;          // A4 portrait; also the layout width
inline constexpr double height = 841.89;         // A4 portrait
inline constexpr double footerBand = 20.0;       // kept free for the footer
inline constexpr double contentHeight = 821.89;  // height - footerBand
inline constexpr double lastSliceMinimum = 40.0; // a slice start must lie further above the end
inline constexpr double onePageTolerance = 842.89;  // a tall PDF up to this stays one page
// Every page after the first starts this far below the page's top edge (20
// mm, the document's own top padding on the first page), so a page that
// carries on never starts on the edge of the paper.
inline constexpr double continuationTopMargin = 56.69;

// The height of the document a page holds: the first page's content height,
// less the continuation margin on every later page.
constexpr double sliceHeight(bool firstPage, double pageContentHeight = contentHeight)
{
    return firstPage || pageContentHeight <= 2 * continuationTopMargin ? pageContentHeight
                                                                        : pageContentHeight - continuationTopMargin;
}
// How far below the page's top edge a page's slice is placed.
constexpr double sliceTop(bool firstPage) { return firstPage ? 0.0 : continuationTopMargin; }
}  // namespace pdfpage

// One page's share of the document.
struct PDFDocumentSlice {
    double start = 0;
    double end = 0;
    bool operator==(const PDFDocumentSlice&) const = default;
};

// One page of a tall PDF of the whole document, in document terms.
struct SourcePage {
    int pageIndex = 0;
    double pageHeight = 0;
    double documentStart = 0;
    bool operator==(const SourcePage&) const = default;
};

namespace ReportGenerator {

// Slices of a document of height documentHeight, cut at the given breaks (or,
// when there are none, every pageContentHeight on the first page and every
// pageContentHeight less the continuation margin after it), with the rest
// after the last break filled the same way. A start within the last 40 points
// joins the slice before it. Empty when the height is 40 or less.
std::vector<PDFDocumentSlice> pageSlices(const std::vector<double>& breaks, double documentHeight,
                                         double pageContentHeight = pdfpage::contentHeight);

// Evaluated in the laid-out document: the ascending list of offsets where pages
// should break, snapping to the tops of blocks, headings and rows (list items
// and pictures among them) in the last quarter of a page, so that a block
// moved to the next page never leaves more than a quarter of a page blank; a
// heading keeps with what follows it, the footer with what precedes it, and a
// cut between candidates never goes through a line of text or a picture.
// Pages after the first hold less by the continuation margin.
std::string_view pageBreakScript();

// Evaluated in the laid-out document: the document's height.
std::string_view documentHeightScript();

}  // namespace ReportGenerator
}  // namespace quorvane
