// `quorvane assets FILE.car`: lists the renditions of a compiled asset catalog
// as JSON, in the form the icon check reads.

#include "cli/Commands.hpp"

#include "QuorvaneCore/Checkers/AssetCatalogReader.hpp"

#include <iostream>
#include <memory>
#include <string>

namespace quorvane::cli {

namespace {

// One line of printable text: control characters from the file become blanks.
std::string oneLine(std::string text)
{
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

void addAssetsCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("assets", "Lists the renditions of a compiled asset catalog (Assets.car) as JSON.");
    command->add_option("FILE", *file, "The Assets.car file")->required();
    command->callback([file] {
        const auto result = AssetCatalogReader::read(*file);
        if (const auto* failure = std::get_if<AssetCatalogFailure>(&result)) {
            std::cerr << "quorvane: " << oneLine(*file) << ": " << describe(failure->error);
            if (!failure->detail.empty()) {
                std::cerr << " (" << oneLine(failure->detail) << ")";
            }
            std::cerr << '\n';
            throw CLI::RuntimeError(exitError);
        }
        std::cout << assetInfoJSON(std::get<AssetCatalog>(result)).dump(2) << '\n';
    });
}

}  // namespace quorvane::cli
