/*
 * Decides where a laid-out document is cut into pages, partly in the page and partly here. The two
 * script functions only return JavaScript text; a caller evaluates it in the loaded document and
 * hands the resulting offsets and height to pageSlices, which is pure arithmetic. To pageSlices
 * the breaks are suggestions: unusable ones are dropped and missing ones are filled in by page
 * height. The break script carries its own copies of the pdfpage measures, so a change to those
 * has to be made in both places.
 */
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include <algorithm>
#include <cmath>

namespace quorvane::ReportGenerator {

namespace {
// No real document comes near this; it only bounds the work on nonsense input.
constexpr double maxSlices = 100000;
}  // namespace

// Collects page starts first, in any order, and turns them into slices only at the end. Position 0
// is seeded and each slice runs to the next start, so a non-empty result covers 0 to
// documentHeight without gaps or overlaps.
std::vector<PDFDocumentSlice> pageSlices(const std::vector<double>& breaks, double documentHeight,
                                         double pageContentHeight)
{
    const double h = documentHeight;
    const double c = pageContentHeight;
    // NaN fails these tests too. A non-positive page height would never end
    // the fill below, and an absurd document height would fill without end.
    if (!(h > 0) || !(c > 0) || !std::isfinite(h) || h / c > maxSlices) {
        // With no slices renderHTMLToPagePDFs gives up and convertHTMLToPDF goes on to the tall
        // capture.
        return {};
    }
    // What the page that starts at m holds.
    const auto held = [c](double m) { return pdfpage::sliceHeight(m == 0, c); };
    // The exact test m == 0 in held relies on this literal zero: given breaks must be above 0, so
    // no other start is taken for the first page.
    std::vector<double> starts{0.0};
    if (!breaks.empty()) {
        for (const double b : breaks) {
            // Offsets at or outside the document's ends are dropped, and so is NaN, which fails
            // both comparisons. Order and duplicates don't matter yet.
            if (b > 0 && b < h) {
                starts.push_back(b);
            }
        }
    } else {
        // The start at 0 is already in the list, so this begins one full page down. With h = 2000
        // and c = 821.89 it adds 821.89 and then 1587.09, a step of 765.20; the next, 2352.29,
        // lies past the end.
        for (double m = c; m < h; m += held(m)) {
            starts.push_back(m);
        }
    }
    // The starts are still unsorted here, hence the search for the largest.
    double m = *std::max_element(starts.begin(), starts.end());
    // Only the stretch after the last start is filled; distances between given breaks stay as they
    // are. With h = 2000 and a single break at 700, 1300 points are left, so 1465.20 is added, and
    // the remaining 534.80 fit on one page.
    while (h - m > held(m)) {
        m += held(m);
        starts.push_back(m);
    }

    std::sort(starts.begin(), starts.end());
    // unique removes only neighbouring equals, so the sort has to come first.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // The slice before a dropped start grows to the end and may then exceed a page's content by up
    // to 40 points: at h = 850 the start at 821.89 has 28.11 points left and goes, leaving one
    // slice of 850. At h of 40 or less even the start at 0 goes, and the result is empty.
    std::erase_if(starts, [&](double s) { return !(h - s > pdfpage::lastSliceMinimum); });

    std::vector<PDFDocumentSlice> slices;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const double end = i + 1 < starts.size() ? starts[i + 1] : h;
        if (end > starts[i]) {
            slices.push_back({starts[i], end});
        }
    }
    return slices;
}

// The script's value is the array its outer function returns. It works greedily, each break
// setting the window for the next. On the first page the window runs from 616.42 to 821.89, and a
// block top at 700 beats a row at 800 because blocks are tried before headings and headings before
// rows. The next window then ends at 700 + 765.20 = 1465.20. Candidates and upward moves must stay
// more than MIN_PAGE below the previous break; without that the loop could stop advancing.
std::string_view pageBreakScript()
{
    // Candidates and zones as the page layout has always had them, with three
    // refinements that keep pages readable:
    //  - a heading left at the bottom of a page moves to the next page with
    //    what it introduces (and so does the box whose title it is);
    //  - the closing block (the footer) stays with what comes before it: no
    //    break inside it or at its top, so a last page never holds it alone;
    //  - a cut that no candidate gives moves above the line of text it would
    //    cut through.
    return R"JS((function () {
  var PAGE_H = 841.89;
  var FOOTER_H = 20.0;
  var CONTENT_H = PAGE_H - FOOTER_H;
  // Pages after the first start below a top margin and hold that much less.
  var TOP_MARGIN = 56.69;
  var MIN_PAGE = 60;
  var KEEP_GAP = 40;
  // Snapping to a block, heading or row may leave at most this share of a
  // page blank.
  var ZONE = 0.75;
  var docH = Math.max(document.documentElement.scrollHeight, document.body.scrollHeight);
  var scrollY = window.scrollY || 0;

  var footer = document.querySelector('.footer');
  var footerTop = footer ? footer.getBoundingClientRect().top + scrollY : Infinity;

  function byNumber(a, b) { return a - b; }

  function boxes(selector) {
    var nodes = document.querySelectorAll(selector);
    var out = [];
    for (var i = 0; i < nodes.length; i++) {
      var rect = nodes[i].getBoundingClientRect();
      out.push({ node: nodes[i], top: rect.top + scrollY, bottom: rect.bottom + scrollY });
    }
    return out;
  }

  function tops(list) {
    var out = [];
    for (var i = 0; i < list.length; i++) {
      var top = list[i].top;
      if (top > 10 && top < footerTop) {
        out.push(top);
      }
    }
    out.sort(byNumber);
    return out;
  }

  var blockBoxes = boxes('.section, .risk-section, .accessibility-nutrition-section, .cover-page, ' +
                         '.app-details-card, .justification-box, .suggestions-box, .data-table, ' +
                         '.accessibility-criteria-table, .verdict-counts, .critical-issues-summary, ' +
                         '.critical-issue-item');
  var headingBoxes = boxes('.section-subtitle, h3, h4, .section-title');
  var blocks = tops(blockBoxes);
  var headings = tops(headingBoxes);
  var rows = tops(boxes('.list-item, tr, p, li, svg, img'));
  var pictures = boxes('svg, img');
  var all = blocks.concat(headings, rows).sort(byNumber);

  function lastBefore(list, limit, zoneStart, previous) {
    for (var i = list.length - 1; i >= 0; i--) {
      var t = list[i];
      if (t < limit && t >= zoneStart && t > previous + MIN_PAGE) {
        return t;
      }
    }
    return null;
  }

  function startsBetween(a, b) {
    for (var i = 0; i < all.length; i++) {
      if (all[i] > a + 0.5 && all[i] < b - 0.5) {
        return true;
      }
    }
    return false;
  }

  function keepWithNext(b, previous) {
    for (var round = 0; round < 10; round++) {
      var moved = false;
      for (var i = 0; i < headingBoxes.length && !moved; i++) {
        var h = headingBoxes[i];
        if (h.top < b - 0.5 && h.bottom <= b + 0.5 && b - h.bottom <= KEEP_GAP &&
            h.top > previous + MIN_PAGE && !startsBetween(h.top, b)) {
          b = h.top;
          moved = true;
          for (var k = 0; k < blockBoxes.length; k++) {
            var o = blockBoxes[k];
            if (o.top < b - 0.5 && b - o.top <= KEEP_GAP && o.node.contains(h.node) &&
                o.top > previous + MIN_PAGE && !startsBetween(o.top, b)) {
              b = o.top;
            }
          }
        }
      }
      if (!moved) {
        break;
      }
    }
    return b;
  }

  function keepFooterWithPrevious(b, previous) {
    if (b < footerTop) {
      return b;
    }
    for (var i = all.length - 1; i >= 0; i--) {
      if (all[i] < b && all[i] > previous + MIN_PAGE) {
        return all[i];
      }
    }
    return b;
  }

  var lines = null;
  function lineBoxes() {
    if (lines === null) {
      lines = [];
      var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      var range = document.createRange();
      for (var node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!/\S/.test(node.nodeValue)) {
          continue;
        }
        range.selectNodeContents(node);
        var rects = range.getClientRects();
        for (var i = 0; i < rects.length; i++) {
          if (rects[i].height > 0) {
            lines.push({ top: rects[i].top + scrollY, bottom: rects[i].bottom + scrollY });
          }
        }
      }
    }
    return lines;
  }

  // A cut through a chart or an image moves to its top.
  function abovePictures(cut, previous) {
    for (var i = 0; i < pictures.length; i++) {
      var p = pictures[i];
      if (p.top < cut - 0.5 && p.bottom > cut + 0.5 && p.top > previous + MIN_PAGE) {
        cut = p.top;
      }
    }
    return cut;
  }

  function aboveLines(cut, previous) {
    var textLines = lineBoxes();
    for (var round = 0; round < 50; round++) {
      var up = cut;
      for (var i = 0; i < textLines.length; i++) {
        var line = textLines[i];
        if (line.top < cut - 0.5 && line.bottom > cut + 0.5 && line.top > previous + MIN_PAGE) {
          up = Math.min(up, line.top);
        }
      }
      if (up === cut) {
        break;
      }
      cut = up;
    }
    return cut;
  }

  var previous = 0;
  var breaks = [];
  while (previous + (previous === 0 ? CONTENT_H : CONTENT_H - TOP_MARGIN) < docH) {
    var held = previous === 0 ? CONTENT_H : CONTENT_H - TOP_MARGIN;
    var limit = previous + held;
    var zoneStart = previous + held * ZONE;
    var best = lastBefore(blocks, limit, zoneStart, previous);
    if (best === null) {
      best = lastBefore(headings, limit, zoneStart, previous);
    }
    if (best === null) {
      best = lastBefore(rows, limit, zoneStart, previous);
    }
    if (best === null) {
      best = aboveLines(abovePictures(limit, previous), previous);
    }
    best = keepWithNext(keepFooterWithPrevious(best, previous), previous);
    breaks.push(best);
    previous = best;
  }
  return breaks;
})())JS";
}

// Also considers the offset heights, which the break script does not, so it can report more than
// the breaks were computed for; pageSlices fills such a remainder.
std::string_view documentHeightScript()
{
    // Each || 0 matters because a single undefined would turn the whole maximum into NaN.
    return "Math.max(document.documentElement.scrollHeight || 0, document.body.scrollHeight || 0, "
           "document.documentElement.offsetHeight || 0, document.body.offsetHeight || 0)";
}

}  // namespace quorvane::ReportGenerator
