// `quorvane manifest FILE`: scans a build and prints the prepared
// PrivacyInfo.xcprivacy for it (property-list XML). Exit code 0, or 3 on error.

#include "cli/Commands.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Assistance/PrivacyManifestGenerator.hpp"

#include <iostream>
#include <memory>
#include <string>

namespace quorvane::cli {

void addManifestCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    auto language = std::make_shared<std::string>();
    CLI::App* command =
        app.add_subcommand("manifest", "Scans a build and prints a prepared PrivacyInfo.xcprivacy for it.");
    command->add_option("FILE", *file, "The .ipa/.zip archive or .xcarchive folder")->required();
    addLanguageOption(*command, language);
    command->callback([file, language] {
        applyLanguage(*language);
        const auto scan = scanOrFail(*file, false).evaluated();
        auto xml = PrivacyManifestGenerator::privacyManifestXML(scan.result);
        if (!xml.ends_with('\n')) {
            xml += '\n';
        }
        std::cout << xml;
        std::cout.flush();
    });
}

}  // namespace quorvane::cli
