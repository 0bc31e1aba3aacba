#pragma once
// Two more renderings of a scan beside the HTML report: a plain-text report
// drawn with box-drawing rules (terminals, logs, e-mail) and a Markdown
// report for issue trackers and pull requests. Both show the issue list and
// the verdict of the evaluated scan (a bare result is evaluated once first).
// Both make what comes from the scanned build inert where it enters
// (text::plainLine, text::markdownInline): a name cannot forge a line, send
// a terminal sequence, or add links, images, HTML or table cells.

#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ReportGenerator {

std::string textReport(const EvaluatedScan& scan, bool useEmoji);
std::string textReport(const ScanResult& result, bool useEmoji);

std::string markdownReport(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo);
std::string markdownReport(const ScanResult& result, const std::optional<AppInfo>& appInfo);

// Text for inside a code span: a plain line (text::plainLine) whose grave
// accents become blanks; in a table cell a vertical bar gets a backslash so
// that it cannot end the cell.
std::string markdownCode(std::string_view text, bool inTable = false);

}  // namespace quorvane::ReportGenerator
