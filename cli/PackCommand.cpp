// `quorvane pack FILE --out DIR [--itms LOG] [--metadata JSON]`: scans a
// build and writes its submission pack (fix files, review-room documents,
// remediation brief, summaries, SARIF log, App Review checklist) into DIR,
// then prints the path of every file written. Exit code 0, or 3 on error.

#include "cli/Commands.hpp"
#include "cli/Interruption.hpp"
#include "cli/ReviewSupport.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Assistance/SubmissionPackGenerator.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackWriter.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Version.hpp"

#include <iostream>
#include <memory>
#include <string>

namespace quorvane::cli {

namespace {

namespace L = quorvane::LocalizedString;

struct PackOptions {
    std::string file;
    std::string out;
    bool criticalOnly = false;
};

}  // namespace

void addPackCommand(CLI::App& app)
{
    auto options = std::make_shared<PackOptions>();
    auto context = std::make_shared<ReviewContextOptions>();
    auto language = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "pack", "Scans a build and writes its submission pack (fixes, review room, reports) into a folder.");
    command->add_option("FILE", options->file, "The .ipa/.zip archive or .xcarchive folder")->required();
    command->add_option("--out", options->out, "Folder that receives the pack (created when missing)")->required();
    command->add_flag("--critical-only", options->criticalOnly,
                      "Fix files for critical issues only (default: critical issues and warnings)");
    addReviewContextOptions(*command, context);
    addLanguageOption(*command, language);
    command->callback([options, context, language] {
        applyLanguage(*language);
        const auto reviewContext = loadReviewContextOrFail(*context);
        auto scanned = scanOrFail(options->file, false, withAppInfo());
        const AppInfo appInfo = scanned.appInfo;
        const auto scan = std::move(scanned).evaluated();
        const auto pack = SubmissionPackGenerator::makePack(
            scan, !options->criticalOnly, appInfo.fileName, appInfo,
            reviewContext.metadataAudit, reviewContext.transporterDiagnostics, version::text(),
            L::currentLanguageCode());
        const std::filesystem::path folder(options->out);
        // The pack is written whole: an interrupt takes effect once it is done.
        const DeferredInterrupts deferred;
        if (const auto failure = SubmissionPackWriter::write(folder, pack)) {
            const auto where = failure->fileName.empty() ? folder : folder / failure->fileName;
            fail(L::format("cli.error.pack", {where.string(), failure->message}));
        }
        for (const auto& payload : pack) {
            std::cout << printable((folder / payload.suggestedFilename).string()) << '\n';
        }
        std::cout.flush();
    });
}

}  // namespace quorvane::cli
