#include "cli/Commands.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Model/Version.hpp"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    CLI::App app{"Quorvane checks a built iOS app (.ipa, .zip or .xcarchive) before it goes to App Store review."};
    app.name("quorvane");
    app.set_version_flag("--version", std::string(quorvane::version::text()));
    app.require_subcommand(0, 1);
    // A usage error is one line on standard error, like every other failure.
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "quorvane: " + quorvane::cli::printable(error.what()) + " (see --help)\n";
    });
    quorvane::cli::addScanCommand(app);
    quorvane::cli::addScoreCommand(app);
    quorvane::cli::addExportPdfCommand(app);
    quorvane::cli::addSampleCommand(app);
    quorvane::cli::addReviewCommand(app);
    quorvane::cli::addPackCommand(app);
    quorvane::cli::addManifestCommand(app);
    quorvane::cli::addAssetsCommand(app);
    quorvane::cli::addReportCommand(app);
    quorvane::cli::addDiffCommand(app);
    quorvane::cli::addRenderHtmlCommand(app);
    quorvane::cli::addExtractCommand(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::RuntimeError& e) {
        // A command's own outcome: 1 risky, 2 blocked, 3 or more an error.
        return e.get_exit_code();
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : quorvane::cli::exitError;
    } catch (const std::exception& e) {
        // Anything unforeseen still ends with one line and an error code; the
        // scan has removed its temporary folder on the way out.
        std::cerr << "quorvane: " << quorvane::cli::printable(e.what()) << '\n';
        return quorvane::cli::exitError;
    }
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
    }
    return 0;
}
