#pragma once
// Cutting what a printed page draws into bands, so that each output page
// holds only what it shows. The content of a page (as a form XObject) is
// interpreted once: every drawing operation gets the box it paints on the
// page. A band's content then keeps the state operations and only the
// drawings that reach into the band:
//   - a run of text belongs to the one band that holds the middle of its
//     glyphs, so each line is in exactly one band;
//   - paths, images and shadings belong to every band they reach into by at
//     least the band's minimum overlap (a pixel-snapped box edge a fraction of
//     a pixel over the band's edge is not part of it) or lie in whole;
//   - a form XObject that reaches over the band's edge is cut the same way.
// The cut content refers to the page's own fonts, images and graphics states,
// so every band shares them.
//
// Used by the page assembly only: the interface speaks qpdf.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <memory>
#include <string>

namespace quorvane::pdfcontent {

// A rectangle in a page's user space (y grows upward).
struct Box {
    double x0 = 0;
    double y0 = 0;
    double x1 = -1;
    double y1 = -1;

    bool empty() const { return !(x0 <= x1 && y0 <= y1); }
};

// What one output page takes of a source page, in the source page's space.
struct Band {
    Box area;
    // Drawings reaching less than this into the area, and lying mostly
    // outside it, are left out.
    double minimumOverlap = 0;
};

class ContentSlicer {
public:
    // Reads form (a form XObject, such as a page turned into one with
    // QPDFPageObjectHelper::getFormXObjectForPage(false)) once. Content that
    // cannot be interpreted is never cut: every band gets the whole form.
    explicit ContentSlicer(QPDFObjectHandle form);
    ~ContentSlicer();
    ContentSlicer(const ContentSlicer&) = delete;
    ContentSlicer& operator=(const ContentSlicer&) = delete;

    // A form XObject in the form's document that draws what reaches into
    // band, at the same place: the form itself when nothing lies outside the
    // band, a new form otherwise.
    QPDFObjectHandle formFor(const Band& band);

    // False when the content could not be interpreted (then formFor always
    // gives the whole form).
    bool interpreted() const;

private:
    struct Impl;
    explicit ContentSlicer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A number as content-stream text: fixed notation, at most `decimals`
// decimals, no trailing zeros, independent of the locale.
std::string pdfNumber(double value, int decimals = 4);

}  // namespace quorvane::pdfcontent
