#pragma once
// What the review-room commands (pack, review) share: the imported review
// context read from an upload log and an App Store Connect metadata file.
// They scan through scanOrFail (ScanSupport), like every other
// command, so a build path is taken the same way everywhere.

#include "QuorvaneCore/Assistance/ReviewRoomContext.hpp"
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace quorvane::cli {

struct ReviewContextOptions {
    std::string itmsLog;       // upload log (text); empty for none
    std::string metadataJSON;  // App Store Connect metadata (JSON); empty for none
};

// --itms LOG and --metadata JSON.
void addReviewContextOptions(CLI::App& command, const std::shared_ptr<ReviewContextOptions>& options);

// Reads and parses the log, reads, decodes and audits the metadata. A file
// that cannot be read, a log that is not UTF-8 and metadata that does not
// decode end the command with exitError; a log without ITMS codes is
// accepted with a note on standard error.
ReviewRoomContext loadReviewContextOrFail(const ReviewContextOptions& options);

}  // namespace quorvane::cli
