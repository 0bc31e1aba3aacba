#pragma once
// Each subcommand of `quorvane` lives in its own file and registers itself
// here; main() adds them in the order they appear in the help text.

#include <CLI/CLI.hpp>

namespace quorvane::cli {

// Exit codes shared by every command.
enum ExitCode : int {
    exitReady = 0,
    exitRisky = 1,
    exitBlocked = 2,
    exitError = 3,
};

// A command that fails, or whose verdict is not ready, throws
// CLI::RuntimeError(code) from its callback; main returns that code.
void addScanCommand(CLI::App& app);
void addScoreCommand(CLI::App& app);
// `quorvane export-pdf FILE`: the PDF report of a build in a private temporary folder.
void addExportPdfCommand(CLI::App& app);
void addSampleCommand(CLI::App& app);
void addAssetsCommand(CLI::App& app);
// `quorvane report RESULT.json`: reports of a saved scan result.
void addReportCommand(CLI::App& app);
// `quorvane diff OLD.json NEW.json`: comparison of two saved scan results.
void addDiffCommand(CLI::App& app);
// The submission pack of a scan written into a folder.
void addPackCommand(CLI::App& app);
// The prepared privacy manifest of a scan.
void addManifestCommand(CLI::App& app);
// The review-room digest and reviewer memo of a scan and its imported context.
void addReviewCommand(CLI::App& app);
// Hidden: renders an HTML page to a PDF (a no-op without the PDF renderer).
void addRenderHtmlCommand(CLI::App& app);

// Hidden: unpacks an archive with the scanner's extractor (timing aid).
void addExtractCommand(CLI::App& app);

}  // namespace quorvane::cli
