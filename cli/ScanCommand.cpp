// `quorvane scan FILE`: scans a build and prints the summary line, the
// verdict with its readiness score and the issues with their fixes (or the
// scan result as JSON, or the plain-text report), and writes the report
// files asked for (PDF, SARIF, Markdown, CI report, SBOM, scan JSON).
// Exit code: 0 ready, 1 risky, 2 blocked, 3 error (also when a report file
// could not be written).

#include "cli/Commands.hpp"
#include "cli/ReportOutputs.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/AppIssueLocalizedDisplay.hpp"
#include "QuorvaneCore/Pipeline/EvaluatedScan.hpp"

#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace quorvane::cli {

namespace {

namespace L = quorvane::LocalizedString;

struct ScanCommandOptions {
    std::string file;
    bool json = false;
    bool progress = false;
    std::string language;
    ReportOutputOptions outputs;
};

std::string severityWord(AppIssueSeverity severity)
{
    switch (severity) {
    case AppIssueSeverity::critical: return L::text("cli.severity.critical");
    case AppIssueSeverity::warning: return L::text("cli.severity.warning");
    case AppIssueSeverity::info: return L::text("cli.severity.info");
    }
    return {};
}

void printReport(const EvaluatedScan& scan, std::ostream& out)
{
    const AppStoreVerdict& verdict = scan.verdict;
    out << printable(scanSummaryText(scan)) << "\n\n";
    out << printable(L::format("cli.verdict.line", {L::text(headline(verdict.decision)), verdict.score})) << '\n';
    if (!verdict.headline.empty()) {
        out << printable(verdict.headline) << '\n';
    }
    if (!verdict.subline.empty()) {
        out << printable(verdict.subline) << '\n';
    }
    out << '\n';

    const auto& issues = scan.issues;
    if (issues.empty()) {
        out << printable(L::text("cli.issues.none")) << '\n';
        return;
    }
    out << printable(L::format("cli.issues.header", {issues.size()})) << '\n';
    for (const auto& issue : issues) {
        out << "  [" << severityWord(issue.severity) << "] "
            << printable(AppIssueLocalizedDisplay::localizedTitle(issue)) << '\n';
        const auto fix = AppIssueLocalizedDisplay::localizedFix(issue);
        if (!fix.empty()) {
            out << "      " << printable(L::format("cli.issue.fix", {fix})) << '\n';
        }
    }
}

}  // namespace

void addScanCommand(CLI::App& app)
{
    auto options = std::make_shared<ScanCommandOptions>();
    CLI::App* command = app.add_subcommand(
        "scan", "Scans a build (.ipa, .zip or .xcarchive) and prints the verdict, the score and the issues. "
                "Exit code 0 ready, 1 risky, 2 blocked, 3 error.");
    command->add_option("FILE", options->file, "The .ipa/.zip archive or .xcarchive folder")->required();
    command->add_flag("--json", options->json, "Print the scan result as JSON");
    command->add_flag("--progress", options->progress, "Show the scan steps on standard error");
    auto language = std::make_shared<std::string>();
    addLanguageOption(*command, language);
    addReportOutputFlags(*command, options->outputs);
    command->get_option("--text")->excludes("--json");
    command->callback([options, language] {
        applyLanguage(*language);
        ReportOutputOptions outputs = options->outputs;
        if (!claimStandardOutput(outputs, std::cerr)) {
            throw CLI::RuntimeError(exitError);
        }
        // With a report on standard output, the rest goes to standard error.
        std::ostream& shown = messageStream(outputs);
        // Reports show the app's name, versions and icon.
        auto scanned = scanOrFail(options->file, options->progress,
                                  outputs.any() ? ScanOptions::defaults() : ScanOptions::resultOnly());
        std::optional<AppInfo> appInfo;
        if (outputs.any()) {
            appInfo = std::move(scanned.appInfo);
            outputs.appIconBase64 = std::move(scanned.iconBase64);
            outputs.artifactPath = options->file;
        }
        const EvaluatedScan scan = std::move(scanned).evaluated();
        if (options->json) {
            shown << text::escapedDirectionalFormatting(scan.result.toJSON().dump(2)) << '\n';
        } else if (!outputs.text) {
            printReport(scan, shown);
        }
        const bool written = !outputs.any() || writeReportOutputs(scan, appInfo, outputs, std::cout, std::cerr);
        shown.flush();
        if (!written) {
            throw CLI::RuntimeError(exitError);
        }
        exitWithVerdict(scan.verdict.decision);
    });
}

}  // namespace quorvane::cli
