#pragma once
// What the scan-based commands share: the language option, the scan run with
// its error wording, the summary line and the exit code of a verdict.

#include "cli/Commands.hpp"

#include "QuorvaneCore/Criteria/IPAScanner.hpp"
#include "QuorvaneCore/Model/AppStoreDecision.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace quorvane::cli {

// --language en|fr|es; applied by applyLanguage before anything is printed.
void addLanguageOption(CLI::App& command, const std::shared_ptr<std::string>& language);
void applyLanguage(const std::string& language);

// Printable on one terminal line (text::plainLine): control characters,
// the C1 range and line breaks included, become blanks; bytes that are not
// UTF-8 become U+FFFD.
std::string printable(std::string text);
// Printable on a terminal over several lines: each line as printable, the
// line feeds kept, so text from a build cannot send escape sequences.
std::string printableLines(std::string_view text);

// Why a file given on the command line could not be read, for "cli.error.file".
std::string describeReadFailure(const fs::ReadFailure& failure);

// Prints "quorvane: <message>" on standard error and ends the command with
// exitCode (exitError unless said otherwise).
[[noreturn]] void fail(const std::string& message, int exitCode = exitError);

// The user-facing line for a failed scan of path.
std::string describeScanFailure(const IntakeFailure& failure, const std::filesystem::path& path);

// Runs the scan (ComplianceScanner::scan) with the given options, by
// default of the result alone; on failure prints the one-line message and
// ends the command with exitError. With showProgress, every step is written
// to standard error as it happens (with the bytes unpacked while an archive
// is unpacked). An interrupt stops the scan and removes its temporary
// folder; the command then ends with 128 + the signal number.
ComplianceScanner::Scan scanOrFail(const std::filesystem::path& path, bool showProgress,
                                   const ScanOptions& options = ScanOptions::resultOnly());
// The options of the commands that write reports: the app's facts without
// the icon (ScanOptions::defaults() reads the icon too).
ScanOptions withAppInfo();

// "Score S/100 · Level", then " · n issue(s)" when risky frameworks, missing
// manifests and sensitive APIs add up to one or more. S is the verdict's
// readiness score (0-100), not the raw risk points.
std::string scanSummaryText(const EvaluatedScan& scan);

// 0 ready, 1 risky, 2 blocked.
int exitCodeFor(AppStoreDecision decision);
// Ends a command whose verdict is not ready with its exit code (no message).
void exitWithVerdict(AppStoreDecision decision);

}  // namespace quorvane::cli
