// The style sheets of the scan report and of the branded page. The class
// names of the blocks below are also what the PDF page-break script looks
// for (section, risk-section, cover-page, app-details-card, data-table …).

#include "QuorvaneCore/Reports/HTMLReport.hpp"

namespace quorvane::ReportGenerator {

namespace {

constexpr std::string_view headerRules = R"CSS(
.header { display: flex; justify-content: space-between; align-items: flex-start; border-bottom: 1px solid rgba(0, 0, 0, 0.1); padding: 12px 0 14px; margin-bottom: 16px; page-break-after: avoid; break-after: avoid; }
.header-left { flex: 1; }
.header-logo { display: flex; align-items: center; gap: 12px; margin-bottom: 8px; }
.header-logo img { width: 40px; height: 40px; object-fit: contain; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.header-logo-text { font-size: 28pt; font-weight: 700; letter-spacing: -0.5px; }
.header-subtitle { font-size: 13pt; color: #86868b; margin-top: 4px; }
.header-right { text-align: right; font-size: 12pt; color: #86868b; line-height: 1.5; }
.report-title { font-size: 17pt; font-weight: 600; color: #1d1d1f; margin-bottom: 8px; }
.date { margin-top: 4px; }
.copyright { margin-top: 8px; font-size: 11pt; }
)CSS";

// The reset at the top clears margins and paddings and makes widths include padding. It has the
// lowest specificity, so class rules override it wherever they stand, and lists that need an
// indent set it again themselves. The page margin is 0 because the container's padding provides
// the white border: 10mm is about 37.8px, which leaves roughly 519.7px of the 595.28px for
// content. That width is repeated for html, body, the container, the print block and the cover
// page, so change it in all of these places together.
constexpr std::string_view reportRules = R"CSS(
* { margin: 0; padding: 0; box-sizing: border-box; }
@page { size: A4; margin: 0; }
html, body { width: 595.28px; column-count: 1; -webkit-column-count: 1; }
body { max-width: 595.28px; font-family: -apple-system, BlinkMacSystemFont, 'SF Pro Display', 'SF Pro Text', 'Helvetica Neue', Arial, sans-serif; font-size: 11pt; line-height: 1.6; color: #1d1d1f; background: #ffffff; }
.container { width: 595.28px; max-width: 595.28px; column-count: 1; -webkit-column-count: 1; padding: 20mm 10mm 20mm 10mm; background: #ffffff; }
code, .mono { font-family: 'SF Mono', 'Monaco', 'Menlo', monospace; }
.criteria-snapshot { margin: 0 0 14px; padding: 10px 12px; border: 1px solid rgba(0, 122, 255, 0.18); border-radius: 10px; background: #f5f9ff; font-size: 9.5pt; page-break-inside: avoid; break-inside: avoid; }
.criteria-snapshot strong { display: block; text-transform: uppercase; font-size: 8pt; color: #0b4f9c; letter-spacing: 0.02em; margin-bottom: 3px; }
.criteria-warning { margin-top: 6px; color: #8a4b00; font-weight: 600; }
)CSS";

// The five column widths of .data-table add up to 28 + 4 x 18 = 100 percent. Its fixed layout
// ignores the cell contents, so long text is cut with an ellipsis, whereas .app-details-table
// wraps it. The table-header-group display lets the head repeat on each printed page. Small blocks
// such as rows and cards avoid breaks inside; sections and whole tables allow them, since they can
// outgrow a page. The print block must stay last: its 9pt for table cells has the same specificity
// as the 10pt above and wins by order alone.
constexpr std::string_view reportRules2 = R"CSS(
.risk-section { border: 1px solid rgba(0, 0, 0, 0.1); border-radius: 12px; padding: 12px 16px; margin: 16px 0; background: #f5f5f7; page-break-inside: avoid; break-inside: avoid; }
.risk-section.submission { border: 2px solid rgba(0, 0, 0, 0.12); }
.risk-label { font-size: 12pt; color: #86868b; font-weight: 600; margin-bottom: 6px; }
.risk-value { font-size: 28pt; font-weight: 700; line-height: 1.2; }
.risk-value.ready { color: #34c759; }
.risk-value.risky { color: #ff9500; }
.risk-value.blocked { color: #ff3b30; }
.risk-headline { font-size: 15pt; font-weight: 600; margin-top: 8px; line-height: 1.3; }
.risk-subline { font-size: 11pt; color: #6e6e73; margin-top: 6px; line-height: 1.45; }
.verdict-counts { font-size: 11pt; color: #86868b; margin-top: 8px; font-family: 'SF Mono', 'Menlo', monospace; }
.app-details-card { border: 1px solid rgba(0, 0, 0, 0.1); border-radius: 12px; margin-bottom: 16px; background: #ffffff; page-break-inside: avoid; break-inside: avoid; }
.app-details-header { background: #007aff; color: #ffffff; font-size: 17pt; font-weight: 600; padding: 12px 16px; display: flex; align-items: center; gap: 12px; border-radius: 12px 12px 0 0; }
.app-icon { width: 28px; height: 28px; border-radius: 3px; overflow: hidden; }
.app-icon img { width: 100%; height: 100%; object-fit: cover; }
.app-details-body { padding: 12px; }
.app-details-table { width: 100%; border-collapse: collapse; }
.app-details-table td { padding: 8px 10px; font-size: 10pt; vertical-align: top; border-bottom: 1px solid rgba(0, 0, 0, 0.05); word-break: break-word; overflow-wrap: anywhere; }
.app-details-table tr:last-child td { border-bottom: none; }
.app-details-table td:first-child { font-weight: 600; color: #86868b; width: 130px; min-width: 130px; max-width: 130px; }
.app-details-table td:last-child { font-family: 'SF Mono', 'Monaco', 'Menlo', monospace; font-size: 9pt; }
.section { margin-bottom: 20px; page-break-inside: auto; break-inside: auto; orphans: 3; widows: 3; }
.section-title { font-size: 20pt; font-weight: 700; margin-bottom: 10px; padding-bottom: 6px; border-bottom: 1px solid rgba(0, 0, 0, 0.1); page-break-after: avoid; break-after: avoid; }
.section-subtitle { font-size: 15pt; font-weight: 600; margin: 12px 0 6px; }
.data-table { width: 100%; table-layout: fixed; border-collapse: collapse; border: 1px solid rgba(0, 0, 0, 0.1); border-radius: 12px; margin: 8px 0; }
.data-table thead { background: #007aff; color: #ffffff; display: table-header-group; }
.data-table th { padding: 5px 6px; text-align: left; font-weight: 600; font-size: 10pt; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.data-table th:nth-child(1) { width: 28%; }
.data-table th:nth-child(2), .data-table th:nth-child(3), .data-table th:nth-child(4), .data-table th:nth-child(5) { width: 18%; }
.data-table td { padding: 5px 6px; font-size: 10pt; border-bottom: 1px solid rgba(0, 0, 0, 0.05); white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.data-table td:first-child { font-family: 'SF Mono', 'Monaco', 'Menlo', monospace; }
.data-table tbody tr:nth-child(even) { background: #f5f5f7; }
.data-table tbody tr { page-break-inside: avoid; break-inside: avoid; }
.list { list-style: none; padding: 0; border: 1px solid rgba(0, 0, 0, 0.1); border-radius: 12px; margin: 8px 0; background: #ffffff; }
.list-item { padding: 8px 12px; font-size: 13pt; line-height: 1.4; border-bottom: 1px solid rgba(0, 0, 0, 0.05); page-break-inside: avoid; break-inside: avoid; orphans: 2; widows: 2; }
.list-item:last-child { border-bottom: none; }
.list-item.warning { border-left: 4px solid #ff9500; background: #fff4e6; }
.list-item.danger { border-left: 4px solid #ff3b30; background: #ffebee; }
.list-item.success { border-left: 4px solid #34c759; background: #e8f5e9; }
.list-item.info { border-left: 4px solid #8e8e93; background: #f5f5f7; }
.badge { display: inline-block; padding: 4px 12px; border-radius: 8px; font-size: 12pt; font-weight: 600; background: #f5f5f7; }
.badge-success { color: #34c759; background: #e8f5e9; }
.badge-warning { color: #ff9500; background: #fff4e6; }
.badge-danger { color: #ff3b30; background: #ffebee; }
.data-table .badge { padding: 2px 6px; border-radius: 6px; font-size: 8.5pt; line-height: 1.3; vertical-align: middle; }
.chip { display: inline-block; padding: 2px 8px; margin-left: 8px; border-radius: 6px; font-size: 10pt; font-weight: 600; vertical-align: middle; }
.chip-heuristic { color: #6e6e73; background: rgba(142, 142, 147, 0.18); }
.chip-likely { color: #b25b00; background: rgba(255, 149, 0, 0.18); }
.evidence-list { margin: 6px 0 0 16px; list-style: disc inside; color: #6e6e73; font-size: 11pt; }
.evidence-list code { font-family: 'SF Mono', 'Monaco', 'Menlo', monospace; font-size: 10pt; }
.disclaimer { margin-top: 12px; padding: 8px 12px; border-left: 3px solid #8e8e93; background: #f5f5f7; font-size: 11pt; font-style: italic; border-radius: 6px; }
.justification-box { border: 1px solid rgba(0, 0, 0, 0.1); border-radius: 12px; padding: 12px; white-space: pre-wrap; font-family: 'SF Mono', 'Monaco', 'Menlo', monospace; font-size: 12pt; line-height: 1.5; background: #f5f5f7; page-break-inside: auto; break-inside: auto; }
.suggestions-box { border: 1px solid rgba(0, 0, 0, 0.1); border-radius: 12px; padding: 12px; margin-top: 16px; background: #ffffff; width: 100%; overflow: hidden; }
.suggestions-box ol { margin-left: 20px; padding-left: 20px; }
.suggestions-box li { margin: 8px 0; font-size: 11pt; line-height: 1.5; word-break: break-word; hyphens: auto; }
.accessibility-nutrition-section { border-left: 4px solid #007aff; padding-left: 12px; }
.accessibility-definition { font-size: 11pt; color: #434345; line-height: 1.5; margin: 8px 0 12px; }
.accessibility-features-list { font-size: 10pt; line-height: 1.6; margin: 6px 0; }
.empty { color: #999999; font-style: italic; font-size: 9pt; padding: 12px; text-align: center; border: 1px solid #e0e0e0; }
.critical-issues-summary { border: 2px solid rgba(255, 59, 48, 0.42); border-left: 6px solid #ff3b30; border-radius: 16px; background: #fff4f3; padding: 18px 20px; margin: 18px 0 22px; page-break-inside: auto; break-inside: auto; }
.critical-issues-summary .section-title { color: #b42318; font-size: 16pt; margin-bottom: 12px; }
.critical-issue-list { margin: 0; padding-left: 20px; }
.critical-issue-item { border-top: 1px solid rgba(180, 35, 24, 0.18); padding: 12px 0; page-break-inside: avoid; break-inside: avoid; }
.critical-issue-item:first-child { border-top: none; padding-top: 0; }
.critical-issue-title { font-size: 12pt; font-weight: 700; color: #b42318; line-height: 1.35; }
.critical-issue-code { display: inline-block; margin-left: 6px; padding: 2px 7px; border-radius: 999px; border: 1px solid rgba(180, 35, 24, 0.28); font-size: 8.5pt; font-weight: 700; }
.critical-issue-impact, .critical-issue-evidence, .critical-issue-fix { font-size: 10pt; line-height: 1.45; overflow-wrap: anywhere; }
.critical-issue-impact { margin-top: 5px; font-weight: 600; }
.critical-issue-evidence { margin-top: 4px; color: #4d4d52; }
.critical-issue-fix { margin-top: 6px; padding: 7px 9px; border-radius: 9px; background: rgba(52, 199, 89, 0.11); }
.footer { border-top: 1px solid rgba(0, 0, 0, 0.1); padding-top: 8px; margin-top: 16px; text-align: center; color: #86868b; font-size: 11pt; line-height: 1.3; page-break-inside: avoid; break-inside: avoid; }
.footer p { margin: 0; }
.footer p:last-child { margin-top: 4px; }
.content:last-child, .section:last-child { margin-bottom: 0; }
@media print {
  @page { size: A4; margin: 0; }
  html, body, .container { width: 595.28px !important; max-width: 595.28px !important; column-count: 1 !important; -webkit-column-count: 1 !important; }
  .container { padding: 20mm 10mm 20mm 10mm !important; }
  body, .header { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  .footer, .content:last-child, .section:last-child { margin-bottom: 0 !important; }
  body::after, .container::after { content: none !important; display: none !important; }
  .header, .risk-section { page-break-after: avoid; break-after: avoid; }
  .footer { page-break-before: avoid; break-before: avoid; }
  .app-details-card, .app-details-table tr, .data-table tr, .data-table td, .list-item, .suggestions-box li, .footer { page-break-inside: avoid; break-inside: avoid; }
  .section { page-break-inside: auto; break-inside: auto; margin-bottom: 18px; }
  .critical-issues-summary, .data-table, .list, .justification-box, .suggestions-box, .suggestions-box ol, .suggestions-box ul { page-break-inside: auto; break-inside: auto; }
  .data-table td, .app-details-table td { font-size: 9pt; }
  .suggestions-box li { font-size: 10pt; }
  .section, .section-title, .section-subtitle { orphans: 3; widows: 3; }
  .list-item, .justification-box, .suggestions-box li { orphans: 2; widows: 2; }
}
)CSS";

// There is no universal reset here, unlike in reportRules, so elements keep the browser's margins
// unless a rule names them. That is why the container sets border-box itself: without it the 10mm
// paddings would widen it from 595.28px to about 670.9px. The h3, ul and li rules have no class
// and therefore reach into whatever body brandedHTMLDocument receives. The two logo classes match
// its two branches, image and letter. The .section and .container rules are separate from the scan
// report's rules of the same name and do not follow changes made there.
constexpr std::string_view brandedRules = R"CSS(
@page { size: A4; margin: 0; }
html { width: 595.28px; margin: 0; padding: 0; }
body { font-family: -apple-system, BlinkMacSystemFont, "SF Pro Display", "SF Pro Text", "Helvetica Neue", Arial, sans-serif; color: #1d1d1f; width: 595.28px; margin: 0; padding: 0; }
.container { width: 595.28px; max-width: 595.28px; padding: 20mm 10mm 20mm 10mm; box-sizing: border-box; }
.brand-logo { width: 40px; height: 40px; object-fit: contain; border-radius: 8px; }
.brand-logo-fallback { width: 40px; height: 40px; border-radius: 8px; background: #f2f2f7; display: flex; align-items: center; justify-content: center; font-weight: 700; }
.section { margin: 14px 0; }
.card { border: 1px solid #e5e5e7; border-radius: 12px; padding: 10px 12px; margin: 8px 0; background: #fbfbfd; }
h3 { margin: 0 0 8px; font-size: 13px; }
ul { margin: 0; padding-left: 18px; }
li { margin: 3px 0; font-size: 11px; line-height: 1.35; }
.muted { color: #6e6e73; font-size: 11px; }
)CSS";

}  // namespace

// Hands out a reference to one shared string that lives until the program ends, so callers need no
// copy of the long text. The content does not depend on language, settings or scan, which is what
// makes sharing one string possible. Anything that varies by report has to go into the markup
// instead.
const std::string& reportStyleSheet()
{
    // Built on the first call; the language makes concurrent first calls wait for a single
    // initialisation. The pieces start and end with a line break, so they join without a
    // separator. The order matters where selectors are equally specific, because the later rule
    // wins: reportRules2 closes the sheet so that its print block comes after the header rules as
    // well.
    static const std::string sheet =
        std::string(reportRules) + std::string(headerRules) + std::string(reportRules2);
    return sheet;
}

// Serves brandedHTMLDocument, which writes the text unescaped into a style element. The constants
// must therefore never contain a closing style tag, or the rest of the sheet would appear as page
// content. The lifetime is the same as for reportStyleSheet.
const std::string& brandedStyleSheet()
{
    // The header rules come second, so they would win over an equally specific rule in
    // brandedRules. Neither reportRules nor reportRules2 is included: a body that uses classes
    // such as .data-table or .badge gets no styling for them on this page.
    static const std::string sheet = std::string(brandedRules) + std::string(headerRules);
    return sheet;
}

}  // namespace quorvane::ReportGenerator
