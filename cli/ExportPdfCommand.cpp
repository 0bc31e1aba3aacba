// `quorvane export-pdf FILE`: scans a build and writes its PDF report as
// Quorvane-<bundle id>-report.pdf into a new private folder (mode 0700) under
// the temporary directory, then prints the PDF's path. The bundle identifier
// comes from the scanned build, so it is reduced to letters, digits, ".",
// "-" and "_" before it becomes part of a file name. Exit code 0 when the
// PDF was written, 3 otherwise.

#include "cli/Commands.hpp"
#include "cli/Interruption.hpp"
#include "cli/ReportOutputs.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Reports/HTMLReport.hpp"

#include <iostream>
#include <memory>
#include <string>

namespace quorvane::cli {

namespace {

constexpr std::size_t maxNameLength = 100;

// The bundle identifier as one safe file-name component; "report" when there
// is nothing usable left.
std::string exportName(const std::optional<std::string>& bundleIdentifier)
{
    std::string name;
    if (bundleIdentifier) {
        for (const char c : *bundleIdentifier) {
            const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                              c == '-' || c == '_';
            name += safe ? c : '_';
            if (name.size() == maxNameLength) {
                break;
            }
        }
    }
    if (name.find_first_not_of("._") == std::string::npos) {
        return "report";
    }
    return name;
}

}  // namespace

void addExportPdfCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    auto progress = std::make_shared<bool>(false);
    CLI::App* command = app.add_subcommand(
        "export-pdf", "Scans a build and writes its PDF report into a new private temporary folder; prints its path.");
    command->add_option("FILE", *file, "The .ipa/.zip archive or .xcarchive folder")->required();
    command->add_flag("--progress", *progress, "Show the scan steps on standard error");
    auto language = std::make_shared<std::string>();
    addLanguageOption(*command, language);
    command->callback([file, progress, language] {
        applyLanguage(*language);
        // Without a renderer there is nothing to scan for.
        const auto renderer = pdfRenderer(std::cerr);
        if (!renderer) {
            throw CLI::RuntimeError(exitError);
        }
        auto scanned = scanOrFail(*file, *progress, withAppInfo());
        const AppInfo appInfo = scanned.appInfo;
        const auto scan = std::move(scanned).evaluated();
        // From the folder's making until the export is over, an interrupt
        // is held back or cancels the export; either way the folder goes.
        const DeferredInterrupts deferred;
        auto folder = fs::TemporaryDirectory::create("quorvane-export-");
        if (!folder) {
            fail("cannot create a temporary folder for the PDF");
        }
        const auto path = folder->path() / ("Quorvane-" + exportName(appInfo.bundleIdentifier) + "-report.pdf");
        const std::string html =
            ReportGenerator::htmlReport(scan, appInfo, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        // An interrupt ends the command once the export is cancelled; the
        // folder goes with it.
        if (const auto error = exportPDFOrStop(*renderer, html, path)) {
            fail(error->localizedDescription());
        }
        folder->release();
        std::cout << path.string() << std::endl;
    });
}

}  // namespace quorvane::cli
