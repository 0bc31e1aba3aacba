#pragma once
// Two more renderings of a scan beside the HTML report: a plain-text report
// drawn with box-drawing rules (terminals, logs, e-mail) and a Markdown
// report for issue trackers and pull requests. Both show the issue list and
// the verdict of the evaluated scan (a bare result is evaluated once first).
// The Markdown report escapes what comes from the scanned build, so a name
// cannot add links, images, HTML or table cells.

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

// Text from the build made inert in Markdown: backslash before the
// characters that start markup ("\\", "`", "*", "_", "[", "]", "#", "|",
// "!", "~"), "<", ">" and "&" as entities, and line breaks turned into
// blanks.
std::string markdownEscaped(std::string_view text);
// Text for inside a code span: grave accents and line breaks become blanks;
// in a table cell a vertical bar gets a backslash so that it cannot end
// the cell.
std::string markdownCode(std::string_view text, bool inTable = false);

}  // namespace quorvane::ReportGenerator
