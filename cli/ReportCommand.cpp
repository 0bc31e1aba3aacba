// `quorvane report RESULT.json [outputs]`: writes the reports of a saved
// scan result (PDF, SARIF, Markdown, plain text, CI report, SBOM).

#include "cli/Commands.hpp"
#include "cli/ReportOutputs.hpp"
#include "cli/ScanResultFile.hpp"

#include <iostream>
#include <memory>

namespace quorvane::cli {

namespace {
// Turns a saved scan result into reports without scanning the build again. The callback loads the
// result, evaluates it, adds the optional app facts, settles the outputs and then writes them. A
// step that fails ends the command with exitError, and the steps after it do not run.
struct ReportCommandOptions {
    std::string input;
    std::string appInfo;
    ReportOutputOptions outputs;
};
}  // namespace

void addReportCommand(CLI::App& app)
{
    auto options = std::make_shared<ReportCommandOptions>();
    auto* command = app.add_subcommand("report", "Write reports of a saved scan result");
    command->add_option("result", options->input, "Scan result JSON file")->required();
    command->add_option("--app-info", options->appInfo, "App facts JSON file (name, versions) for the reports");
    command->add_option("--artifact", options->outputs.artifactPath,
                        "Name or path of the scanned file, for the SARIF log and the SBOM");
    addReportOutputFlags(*command, options->outputs);
    command->callback([options] {
        auto result = readScanResultFile(options->input, std::cerr);
        if (!result) {
            throw CLI::RuntimeError(exitError);
        }
        // The loaded result is moved from here, so later steps must use scan instead.
        const auto scan = EvaluatedScan::evaluate(std::move(*result));
        // Stays empty without --app-info; a named file that cannot be read ends the command.
        std::optional<AppInfo> appInfo;
        if (!options->appInfo.empty()) {
            appInfo = readAppInfoFile(options->appInfo, std::cerr);
            if (!appInfo) {
                throw CLI::RuntimeError(exitError);
            }
        }
        // A copy, so the text default set below leaves the parsed options unchanged.
        ReportOutputOptions outputs = options->outputs;
        // Checked before writing starts, so a refusal here leaves no report half done.
        if (!claimStandardOutput(outputs, std::cerr)) {
            throw CLI::RuntimeError(exitError);
        }
        if (!outputs.any()) {
            outputs.text = true;
        }
        if (!writeReportOutputs(scan, appInfo, outputs, std::cout, std::cerr)) {
            throw CLI::RuntimeError(exitError);
        }
    });
}

}  // namespace quorvane::cli
