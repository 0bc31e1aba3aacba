// `quorvane extract FILE --out DIR`: unpacks an archive with the scanner's own
// extractor (all its safety rules and caps). A timing and debugging aid,
// hidden from help.

#include "cli/Commands.hpp"
#include "cli/Interruption.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Formats/ZipExtractor.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

namespace quorvane::cli {

namespace {

struct ExtractOptions {
    std::string archive;
    std::string destination;
    unsigned workers = 0;
    bool quiet = false;
};

}  // namespace

void addExtractCommand(CLI::App& app)
{
    auto options = std::make_shared<ExtractOptions>();
    auto* command = app.add_subcommand("extract", "Unpack an .ipa or .zip archive the way a scan does");
    command->group("");  // hidden
    command->add_option("archive", options->archive, "Archive to unpack")->required();
    command->add_option("--out", options->destination, "Folder to unpack into (created when missing)")->required();
    command->add_option("--workers", options->workers, "Parallel workers (default: one per hardware thread)");
    command->add_flag("-q,--quiet", options->quiet, "Print nothing on success");
    command->callback([options] {
        if (::mkdir(options->destination.c_str(), 0700) != 0 && errno != EEXIST) {
            std::cerr << "quorvane: cannot create " << printable(options->destination) << ": " << std::strerror(errno) << '\n';
            throw CLI::RuntimeError(exitError);
        }
        ZipLimits limits;
        limits.workers = options->workers;
        // An interrupt stops the unpacking, which removes what it wrote.
        const InterruptionWatch interruption;
        const auto result = ZipExtractor::extract(options->archive, options->destination, limits, interruption.token());
        if (const int signal = interruption.signal(); signal != 0) {
            std::cerr << "quorvane: interrupted\n";
            throw CLI::RuntimeError(128 + signal);
        }
        if (!result.ok()) {
            // The message can quote entry names from the archive.
            std::cerr << "quorvane: " << toString(result.error->kind) << ": " << printable(result.error->message) << '\n';
            throw CLI::RuntimeError(exitError);
        }
        if (!options->quiet) {
            std::cout << result.summary.files << " files, " << result.summary.directories << " folders, "
                      << result.summary.links << " links, " << result.summary.bytes << " bytes\n";
        }
    });
}

}  // namespace quorvane::cli
