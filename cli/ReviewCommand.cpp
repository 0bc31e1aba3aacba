// `quorvane review FILE [--itms LOG] [--metadata JSON]`: scans a build,
// replays App Review offline with the imported context and prints the
// review-room digest as JSON, then the reviewer memo (--json or --memo print
// one of them only). Exit code by the context-aware verdict: 0 ready,
// 1 risky, 2 blocked, 3 error.

#include "cli/Commands.hpp"
#include "cli/ReviewSupport.hpp"
#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Assistance/ReviewRoomMapper.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <iostream>
#include <memory>
#include <string>

namespace quorvane::cli {

namespace {

struct ReviewOptions {
    std::string file;
    bool jsonOnly = false;
    bool memoOnly = false;
};

}  // namespace

void addReviewCommand(CLI::App& app)
{
    auto options = std::make_shared<ReviewOptions>();
    auto context = std::make_shared<ReviewContextOptions>();
    auto language = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "review", "Replays App Review offline: prints the review-room digest (JSON) and the reviewer memo. "
                  "Exit code 0 ready, 1 risky, 2 blocked, 3 error.");
    command->add_option("FILE", options->file, "The .ipa/.zip archive or .xcarchive folder")->required();
    addReviewContextOptions(*command, context);
    auto* json = command->add_flag("--json", options->jsonOnly, "Print the digest JSON only");
    command->add_flag("--memo", options->memoOnly, "Print the reviewer memo only")->excludes(json);
    addLanguageOption(*command, language);
    command->callback([options, context, language] {
        applyLanguage(*language);
        const auto reviewContext = loadReviewContextOrFail(*context);
        auto scanned = scanOrFail(options->file, false, withAppInfo());
        const AppInfo appInfo = scanned.appInfo;
        const auto scan = std::move(scanned).evaluated();
        const auto digest = ReviewRoomMapper::digest(scan, {}, appInfo, options->file, reviewContext, Date::now(),
                                                     LocalizedString::currentLanguageCode());
        if (!options->memoOnly) {
            std::cout << ReviewRoomMapper::digestJSON(digest) << '\n';
        }
        if (!options->jsonOnly && !options->memoOnly) {
            std::cout << '\n';
        }
        if (!options->jsonOnly) {
            std::cout << digest.reviewerMemo.draft;
        }
        std::cout.flush();
        exitWithVerdict(digest.verdict.decision);
    });
}

}  // namespace quorvane::cli
