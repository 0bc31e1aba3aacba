#pragma once
// The two PDF reports of the history: the build comparison and the 30-day
// monitoring report. Their HTML bodies, the branded pages around them and
// the file names proposed for them.
//
// Every text placed into a body (texts of the table, file names, risk
// words, issue and SDK lines) is HTML-escaped whole; numbers, colours and
// the fixed markup are placed as they are.

#include "QuorvaneCore/Reports/ScanDiffReport.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::app::history {

class BuildComparison;
struct MonitoringFigures;

inline constexpr std::string_view comparisonReportBaseName = "Quorvane-Comparison";
inline constexpr std::string_view monitoringReportBaseName = "Quorvane-Monitoring";

// The base name, "_FR" for "fr", "_ES" for "es" (any letter case) and "_EN"
// for any other language code, then ".pdf".
std::string reportFileName(std::string_view baseName, std::string_view languageCode);

// One line: a section card with the title and one item per line, or the
// single item "None" for an empty list.
std::string listSectionHTML(std::string_view title, const std::vector<std::string>& lines);

// What the comparison body shows.
struct ComparisonReportInput {
    std::string oldLabel;
    std::string newLabel;
    ScanDiffReport diff;
    std::vector<std::int64_t> trendScores;  // oldest first
};
ComparisonReportInput comparisonReportInput(const BuildComparison& comparison);

std::string comparisonReportHTML(const ComparisonReportInput& input);
std::string monitoringReportHTML(const MonitoringFigures& figures);

// The complete pages: the branded report page with the title "Scan Report"
// and the line "Scan diff", or "Monitoring" and "30-day score evolution".
std::string comparisonReportPage(const ComparisonReportInput& input);
std::string monitoringReportPage(const MonitoringFigures& figures);

}  // namespace quorvane::app::history
