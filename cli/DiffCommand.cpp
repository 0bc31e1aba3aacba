// `quorvane diff OLD.json NEW.json`: what changed between two saved scan
// results (risk, readiness score, SDKs, issue lines).

#include "cli/Commands.hpp"
#include "cli/ScanResultFile.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Reports/ArtifactJSON.hpp"
#include "QuorvaneCore/Reports/ComplianceArtifacts.hpp"

#include <iostream>
#include <memory>

namespace quorvane::cli {

namespace {
// Loads two saved scan results, compares them and prints the differences to standard output as
// JSON or as a text summary. Parsing fills a shared options object, which the callback then reads.
// A result that cannot be loaded, or a comparison that cannot be encoded, ends the command with
// exitError.
struct DiffOptions {
    std::string older;
    std::string newer;
    bool json = false;
};
}  // namespace

void addDiffCommand(CLI::App& app)
{
    // Shared with the callback, because the parser fills these fields after this function has
    // returned.
    auto options = std::make_shared<DiffOptions>();
    auto* command = app.add_subcommand("diff", "Compare two saved scan results");
    command->add_option("old", options->older, "Older scan result JSON file")->required();
    command->add_option("new", options->newer, "Newer scan result JSON file")->required();
    command->add_flag("--json", options->json, "Print the comparison as JSON");
    command->callback([options] {
        const auto older = readScanResultFile(options->older, std::cerr);
        // The newer file is read only once the older one has loaded, so a failed first read skips
        // the second.
        const auto newer = older ? readScanResultFile(options->newer, std::cerr) : std::nullopt;
        if (!older || !newer) {
            throw CLI::RuntimeError(exitError);
        }
        const auto report = ComplianceArtifacts::diff(*older, *newer, "old", "new");
        if (options->json) {
            try {
                // The text is built before anything is printed, so an encoding error leaves
                // standard output empty.
                std::cout << artifacts::sortedJSONText(report.toJSON()) << '\n';
            } catch (const artifacts::JSONEncodingError& e) {
                std::cerr << "quorvane: cannot encode the comparison: " << printable(e.what()) << '\n';
                throw CLI::RuntimeError(exitError);
            }
        } else {
            std::cout << printableLines(ComplianceArtifacts::diffSummaryText(report)) << '\n';
        }
    });
}

}  // namespace quorvane::cli
