#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include <algorithm>
#include <cmath>

namespace quorvane::ReportGenerator {

namespace {
// No real document comes near this; it only bounds the work on nonsense input.
constexpr double maxSlices = 100000;
}  // namespace

std::vector<PDFDocumentSlice> pageSlices(const std::vector<double>& breaks, double documentHeight,
                                         double pageContentHeight)
{
    const double h = documentHeight;
    const double c = pageContentHeight;
    // NaN fails these tests too. A non-positive page height would never end
    // the fill below, and an absurd document height would fill without end.
    if (!(h > 0) || !(c > 0) || !std::isfinite(h) || h / c > maxSlices) {
        return {};
    }
    std::vector<double> starts{0.0};
    if (!breaks.empty()) {
        for (const double b : breaks) {
            if (b > 0 && b < h) {
                starts.push_back(b);
            }
        }
    } else {
        for (double m = c; m < h; m += c) {
            starts.push_back(m);
        }
    }
    double m = *std::max_element(starts.begin(), starts.end());
    while (h - m > c) {
        m += c;
        starts.push_back(m);
    }

    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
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

std::string_view pageBreakScript()
{
    return R"JS((function () {
  var PAGE_H = 841.89;
  var FOOTER_H = 20.0;
  var CONTENT_H = PAGE_H - FOOTER_H;
  var MIN_PAGE = 60;
  var docH = Math.max(document.documentElement.scrollHeight, document.body.scrollHeight);
  var scrollY = window.scrollY || 0;

  function tops(selector) {
    var nodes = document.querySelectorAll(selector);
    var out = [];
    for (var i = 0; i < nodes.length; i++) {
      var top = nodes[i].getBoundingClientRect().top + scrollY;
      if (top > 10) {
        out.push(top);
      }
    }
    out.sort(function (a, b) { return a - b; });
    return out;
  }

  var blocks = tops('.section, .risk-section, .accessibility-nutrition-section, .cover-page, ' +
                    '.app-details-card, .justification-box, .suggestions-box, .data-table, ' +
                    '.accessibility-criteria-table, .verdict-counts, .critical-issues-summary, ' +
                    '.critical-issue-item');
  var headings = tops('.section-subtitle, h3, h4, .section-title');
  var rows = tops('.list-item, tr, p');

  function lastBefore(list, limit, zoneStart, previous) {
    for (var i = list.length - 1; i >= 0; i--) {
      var t = list[i];
      if (t < limit && t >= zoneStart && t > previous + MIN_PAGE) {
        return t;
      }
    }
    return null;
  }

  var previous = 0;
  var breaks = [];
  while (previous + CONTENT_H < docH) {
    var limit = previous + CONTENT_H;
    var best = lastBefore(blocks, limit, previous + CONTENT_H * 0.45, previous);
    if (best === null) {
      best = lastBefore(headings, limit, previous + CONTENT_H * 0.60, previous);
    }
    if (best === null) {
      best = lastBefore(rows, limit, previous + CONTENT_H * 0.70, previous);
    }
    if (best === null) {
      best = limit;
    }
    breaks.push(best);
    previous = best;
  }
  return breaks;
})())JS";
}

std::string_view documentHeightScript()
{
    return "Math.max(document.documentElement.scrollHeight || 0, document.body.scrollHeight || 0, "
           "document.documentElement.offsetHeight || 0, document.body.offsetHeight || 0)";
}

}  // namespace quorvane::ReportGenerator
