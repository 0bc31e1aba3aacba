// `quorvane score FILE`: scans a build and prints its readiness score (the
// verdict's 0-100 score). Exit code as for `scan`.

#include "cli/Commands.hpp"
#include "cli/ScanSupport.hpp"


#include <iostream>
#include <memory>
#include <string>

namespace quorvane::cli {

void addScoreCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "score", "Scans a build and prints its readiness score (0-100). Exit code 0 ready, 1 risky, 2 blocked, 3 error.");
    command->add_option("FILE", *file, "The .ipa/.zip archive or .xcarchive folder")->required();
    command->callback([file] {
        const auto scan = scanOrFail(*file, false).evaluated();
        std::cout << scan.verdict.score << std::endl;
        exitWithVerdict(scan.verdict.decision);
    });
}

}  // namespace quorvane::cli
