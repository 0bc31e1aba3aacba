// `quorvane sample full-good|full-bad [--out DIR]`: writes a synthetic sample
// archive (MossLedger.ipa, a clean build, or SnapBargain.ipa, one full of
// review problems) and prints its path.

#include "cli/Commands.hpp"
#include "cli/Interruption.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace quorvane::cli {

namespace {

struct SampleOptions {
    std::string profile;
    std::string out;
    std::string language;
};

}  // namespace

void addSampleCommand(CLI::App& app)
{
    auto options = std::make_shared<SampleOptions>();
    CLI::App* command = app.add_subcommand("sample", "Writes a synthetic sample archive: full-good or full-bad.");
    command->add_option("PROFILE", options->profile, "full-good or full-bad")
        ->required()
        ->check(CLI::IsMember({"full-good", "full-bad"}));
    command->add_option("--out", options->out, "Folder that receives the archive (default: a new temporary folder)");
    auto language = std::make_shared<std::string>();
    addLanguageOption(*command, language);
    command->callback([options, language] {
        applyLanguage(*language);
        std::optional<std::filesystem::path> folder;
        if (!options->out.empty()) {
            folder = std::filesystem::path(options->out);
        }
        try {
            // Written whole (its staging folder removed): an interrupt takes effect once it is done.
            const DeferredInterrupts deferred;
            const auto archive = UITestIPAFixtureBuilder::buildSampleArchive(options->profile == "full-bad", folder);
            std::cout << archive.string() << std::endl;
        } catch (const std::exception& error) {
            fail(LocalizedString::format("cli.error.sample", {error.what()}));
        }
    });
}

}  // namespace quorvane::cli
