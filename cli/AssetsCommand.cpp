// `quorvane assets FILE.car`: lists the renditions of a compiled asset catalog
// as JSON, in the form the icon check reads.

#include "cli/Commands.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Formats/AssetCatalogReader.hpp"

#include <iostream>
#include <memory>
#include <string>

namespace quorvane::cli {

void addAssetsCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("assets", "Lists the renditions of a compiled asset catalog (Assets.car) as JSON.");
    command->add_option("FILE", *file, "The Assets.car file")->required();
    command->callback([file] {
        const auto result = AssetCatalogReader::read(*file);
        if (const auto* failure = std::get_if<AssetCatalogFailure>(&result)) {
            std::cerr << "quorvane: " << printable(*file) << ": " << describe(failure->error);
            if (!failure->detail.empty()) {
                std::cerr << " (" << printable(failure->detail) << ")";
            }
            std::cerr << '\n';
            throw CLI::RuntimeError(exitError);
        }
        std::cout << assetInfoJSON(std::get<AssetCatalog>(result)).dump(2) << '\n';
    });
}

}  // namespace quorvane::cli
