#pragma once
// Two more renderings of a scan beside the HTML report: a plain-text report
// drawn with box-drawing rules (terminals, logs, e-mail) and a Markdown
// report for issue trackers and pull requests. Both show the issue list and
// the verdict of the evaluated scan (a bare result is evaluated once first).
// Both make what comes from the scanned build inert where it enters
// (text::plainLine, text::markdownInline): a name cannot forge a line, send
// a terminal sequence, or add links, images, HTML or table cells.
//
// Both take their language last (by default the interface language of the
// moment) and show the verdict's headline and subline as the evaluated scan
// holds them (a bare result is evaluated in the language given).

#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ReportGenerator {

std::string textReport(const EvaluatedScan& scan, bool useEmoji,
                       const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string textReport(const ScanResult& result, bool useEmoji,
                       const LocalizationBundle& in = LocalizedString::localizationBundle());

// Its "Scanned" line names the moment it is made...
std::string markdownReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                           const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string markdownReport(const ScanResult& result, const std::optional<AppInfo>& appInfo,
                           const LocalizationBundle& in = LocalizedString::localizationBundle());
// ... or the moment given (tests, reproducible output).
std::string markdownReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo, Date scannedAt,
                           const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string markdownReport(const ScanResult& result, const std::optional<AppInfo>& appInfo, Date scannedAt,
                           const LocalizationBundle& in = LocalizedString::localizationBundle());

// Text for inside a code span: a plain line (text::plainLine) whose grave
// accents become blanks; in a table cell a vertical bar gets a backslash so
// that it cannot end the cell.
std::string markdownCode(std::string_view text, bool inTable = false);

}  // namespace quorvane::ReportGenerator
