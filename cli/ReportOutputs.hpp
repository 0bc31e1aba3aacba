#pragma once
// The report files a command writes from a finished scan: the PDF report,
// the SARIF log, the Markdown and plain-text reports, the versioned CI
// report (filtered by waivers and a baseline), the SBOM and the scan JSON
// export. Used by
// `quorvane report` and by the scan command for its report flags.

#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"
#include "QuorvaneCore/Reports/PDFExportJob.hpp"
#include "QuorvaneCore/Reports/ReportError.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace quorvane::cli {

struct ReportOutputOptions {
    std::string pdf;        // PDF report path; empty: none
    std::string sarif;      // SARIF log path
    std::string markdown;   // Markdown report path
    bool text = false;      // plain-text report on standard output
    bool emoji = true;      // emoji in the plain-text report
    std::string ciReport;   // versioned CI report path
    std::string sbom;       // SBOM path
    std::string scanJSON;   // scan JSON export path
    std::string waivers;    // waiver file applied to the CI report's findings
    std::string baseline;   // baseline file applied to the CI report's findings
    // The scanned file as the SARIF location and the SBOM artifact; empty: none.
    std::string artifactPath;
    // Identifier of the scan in the CI report and the SBOM; empty: a new one.
    std::string scanIdentifier;
    // Base64 PNG of the app icon for the PDF report.
    std::optional<std::string> appIconBase64;
    // A report file goes to standard output (set by claimStandardOutput):
    // everything else the command prints goes to standard error.
    bool reportOnStandardOutput = false;

    bool any() const
    {
        return !pdf.empty() || !sarif.empty() || !markdown.empty() || text || !ciReport.empty() || !sbom.empty() ||
               !scanJSON.empty();
    }
};

// Whether a report path names standard output: "-", /dev/stdout, /dev/fd/1
// or any other name of what standard output is open on.
bool namesStandardOutput(const std::string& path);

// Takes "-" as standard output in every report path and sets
// reportOnStandardOutput when a report goes there. At most one report can:
// false after printing why to err otherwise.
bool claimStandardOutput(ReportOutputOptions& options, std::ostream& err);

// Where a command prints what is not a report file: standard output, or
// standard error while a report goes to standard output (so what standard
// output carries is that one document).
std::ostream& messageStream(const ReportOutputOptions& options);

// Adds --pdf, --sarif, --markdown, --text, --no-emoji, --ci-report, --sbom,
// --scan-json, --waivers, --baseline (both only with --ci-report) and
// --scan-id to a command.
void addReportOutputFlags(CLI::App& command, ReportOutputOptions& options);

// Writes every requested output; files are replaced atomically. The text
// report goes to out, or to err while a report file goes to standard
// output (claimStandardOutput). Every output
// shows the issues and the verdict of the one evaluated scan. The waiver
// and baseline files are read first, so a bad one writes nothing. Returns
// false after printing what failed to err (other outputs are still written
// when one of them fails).
bool writeReportOutputs(const EvaluatedScan& scan, const std::optional<AppInfo>& appInfo,
                        const ReportOutputOptions& options, std::ostream& out, std::ostream& err);

// The renderer that comes with this program (PDFExportJob::
// commandLineRenderer), else nothing after printing why to err.
std::optional<PDFRendererCommand> pdfRenderer(std::ostream& err);

// Renders html to an A4 PDF at path with renderer and waits for it. An
// interrupt meanwhile cancels the export (which removes what its renderer
// made) and ends the command with 128 + the signal.
std::optional<PDFExportError> exportPDFOrStop(const PDFRendererCommand& renderer, const std::string& html,
                                              const std::filesystem::path& path);

}  // namespace quorvane::cli
