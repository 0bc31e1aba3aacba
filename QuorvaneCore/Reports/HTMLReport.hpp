#pragma once
// The HTML scan report: one self-contained HTML5 document (cover page,
// header, criteria snapshot, readiness box, critical issues, ten content
// sections, footer) that the PDF export renders into A4 pages; the branded
// page around the history reports; and their style sheets.
//
// The issue list and the verdict are those of the evaluated scan (a bare
// result is evaluated once first): the stored verdict when the result holds
// one. Every value that comes from the scanned build, the app facts, the issue
// list, the verdict or the criteria is inserted through htmlEscaped, so a
// name holding "<", ">" or "&" shows as text and adds no markup. Nothing here
// fails; absent data leaves out the block or row that needs it (an absent
// block is "").
//
// Every function that shows a text takes its language last (by default the
// interface language of the moment): its labels, dates and the document's
// lang attribute are in that language, whatever the preferences say while it
// runs. The verdict's headline and subline are shown as the evaluated scan
// holds them: make the scan in the same language (a bare result is
// evaluated in it).

#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/DateText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {
struct AppIssue;
}  // namespace quorvane

namespace quorvane::ReportGenerator {

// ---- Escaping and formatting ----

// text::markupEscaped with "'" kept: "&" -> "&amp;", "<" -> "&lt;",
// ">" -> "&gt;", '"' -> "&quot;"; the directional embeddings, overrides and
// isolates are left out.
std::string htmlEscaped(std::string_view text);
// The same with "'" -> "&#39;".
std::string htmlEscapedFull(std::string_view text);

// A word in ASCII capitals, as every report shows a decision or a risk
// level ("blocked" -> "BLOCKED"); other bytes are kept.
std::string upperCased(std::string_view word);

// The report locale: that of the language (text::localeIdentifier).
std::string reportLocale(const LocalizationBundle& in = LocalizedString::localizationBundle());

// "Month day, year at time" in the report locale, the report date text.
std::string reportDateText(Date moment = Date::now(),
                           const LocalizationBundle& in = LocalizedString::localizationBundle());

// A byte count in decimal units, in English: text::byteCountText ("512
// bytes", "38 KB", "4,295 MB") when allowBytes, else text::kilobyteCountText
// (KB and MB only, "Zero KB" for nothing).
std::string byteCountText(std::int64_t bytes, bool allowBytes);

// ---- The document ----

std::string htmlReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                       const std::optional<std::string>& appIconBase64,
                       const std::optional<std::string>& criteriaVersion, const std::optional<Date>& criteriaVerifiedAt,
                       const std::optional<std::string>& criteriaWarning,
                       const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string htmlReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                       const std::optional<std::string>& appIconBase64,
                       const std::optional<std::string>& criteriaVersion, const std::optional<Date>& criteriaVerifiedAt,
                       const std::optional<std::string>& criteriaWarning, std::string_view reportDate,
                       const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string htmlReport(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                       const std::optional<std::string>& appIconBase64,
                       const std::optional<std::string>& criteriaVersion, const std::optional<Date>& criteriaVerifiedAt,
                       const std::optional<std::string>& criteriaWarning,
                       const LocalizationBundle& in = LocalizedString::localizationBundle());
// The same with a fixed report date text (tests, reproducible output).
std::string htmlReport(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                       const std::optional<std::string>& appIconBase64,
                       const std::optional<std::string>& criteriaVersion, const std::optional<Date>& criteriaVerifiedAt,
                       const std::optional<std::string>& criteriaWarning, std::string_view reportDate,
                       const LocalizationBundle& in = LocalizedString::localizationBundle());

std::string headerHTML(std::string_view reportDate,
                       const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string criteriaSnapshotHTML(const std::optional<std::string>& version, const std::optional<Date>& verifiedAt,
                                 const std::optional<std::string>& warning,
                                 const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string submissionReadinessHTML(const EvaluatedScan& scan,
                                    const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string submissionReadinessHTML(const ScanResult& result,
                                    const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string criticalIssuesHTML(const EvaluatedScan& scan,
                               const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string criticalIssuesHTML(const ScanResult& result,
                               const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string criticalIssueCardHTML(const AppIssue& issue,
                                  const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string footerHTML(const LocalizationBundle& in = LocalizedString::localizationBundle());

// ---- Cover, logo, style sheets, branded page ----

std::string coverPageHTML(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                          std::string_view reportDate,
                          const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string coverPageHTML(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                          std::string_view reportDate,
                          const LocalizationBundle& in = LocalizedString::localizationBundle());
// "#FF3B30" below 50, "#FF9F0A" from 50 to 79, "#30D158" from 80.
std::string_view scoreRingColor(std::int64_t score);
// The arc's dash array of the score ring: L and C − L with two decimals,
// C = 2π × 54 and L = score × C / 100.
std::pair<std::string, std::string> scoreRingDashArray(std::int64_t score);
// The brand logo as Base64 PNG: the embedded "QuorvaneIcon.png", else
// Quorvane_QuorvaneCore.bundle/QuorvaneIcon.png or QuorvaneIcon.png beside
// the executable; nothing when none is a readable PNG.
std::optional<std::string> brandLogoBase64();

const std::string& reportStyleSheet();
const std::string& brandedStyleSheet();

// A complete page around body (inserted as is: it is HTML the caller
// built), dated now. title and subtitle are escaped.
std::string brandedHTMLDocument(std::string_view title, const std::optional<std::string>& subtitle,
                                std::string_view body,
                                const LocalizationBundle& in = LocalizedString::localizationBundle());
// The same dated at a given moment (tests, reproducible output).
std::string brandedHTMLDocument(std::string_view title, const std::optional<std::string>& subtitle,
                                std::string_view body, Date moment,
                                const LocalizationBundle& in = LocalizedString::localizationBundle());

// ---- Content sections ----

std::string appDetailsHTML(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                           const std::optional<std::string>& appIconBase64,
                           const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string issuesFirstHTML(const ScanResult& result,
                            const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string riskAndFrameworksHTML(const ScanResult& result,
                                  const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string sizeAndPlatformHTML(const ScanResult& result,
                                const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string readinessHTML(const ScanResult& result,
                          const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string privacyManifestHTML(const ScanResult& result,
                                const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string sensitiveAPIsHTML(const ScanResult& result,
                              const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string justificationHTML(const ScanResult& result,
                              const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string accessibilityHTML(const ScanResult& result,
                              const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string appStoreConnectChecklistHTML(const ScanResult& result,
                                         const LocalizationBundle& in = LocalizedString::localizationBundle());

// The one-line findings of the issues-first section.
std::vector<std::string> issueSummaryLines(const ScanResult& result,
                                           const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string frameworkItemHTML(const FrameworkInfo& framework, std::string_view itemClass,
                              const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string sdkRowHTML(const ThirdPartySDK& sdk, const LocalizationBundle& in = LocalizedString::localizationBundle());
// "59s", "1m 00s", "60m 01s": whole seconds, truncated.
std::string scanDurationText(double seconds);
std::string scanDurationRowHTML(double seconds, const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string sensitiveAPIItemHTML(const std::string& name, const std::map<std::string, DetectedSensitiveAPI>& details,
                                 bool& heuristic, const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string confidenceChipHTML(IssueConfidence confidence,
                               const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string signalsByLabelHTML(const std::map<std::string, std::vector<std::string>>& signalsByLabel,
                               const LocalizationBundle& in = LocalizedString::localizationBundle());

}  // namespace quorvane::ReportGenerator
