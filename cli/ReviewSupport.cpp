/*
 * Builds the review context from two optional files, an upload log and a metadata JSON. The
 * options are bound first and read only after parsing, when loadReviewContextOrFail fills the
 * matching part of the context for each path given. Unusable input leaves through fail, which
 * throws, so a returned context comes from files that were all accepted.
 */
#include "cli/ReviewSupport.hpp"

#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Assistance/AppStoreConnectMetadataAuditor.hpp"
#include "QuorvaneCore/Assistance/AppStoreConnectMetadataInput.hpp"
#include "QuorvaneCore/Assistance/SubmissionPackWriter.hpp"
#include "QuorvaneCore/Assistance/TransporterLogParser.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <iostream>

namespace quorvane::cli {

namespace L = quorvane::LocalizedString;

namespace {

std::string readOrFail(const std::string& path, std::size_t maxBytes)
{
    fs::ReadFailure failure;
    auto bytes = fs::readFile(path, maxBytes, &failure);
    if (!bytes) {
        fail(L::format("cli.error.file", {path, describeReadFailure(failure)}));
    }
    // fail throws, so bytes holds a value here; moving it out avoids copying the text.
    return std::move(*bytes);
}

}  // namespace

// CLI11 keeps references into *options but no share of the pointer, so the caller must hold one
// until parsing and its callback are done.
void addReviewContextOptions(CLI::App& command, const std::shared_ptr<ReviewContextOptions>& options)
{
    command.add_option("--itms", options->itmsLog, "Upload log (Transporter output) whose ITMS codes join the review");
    command.add_option("--metadata", options->metadataJSON,
                       "App Store Connect metadata JSON to audit offline and join the review");
}

ReviewRoomContext loadReviewContextOrFail(const ReviewContextOptions& options)
{
    ReviewRoomContext context;
    if (!options.itmsLog.empty()) {
        const auto text = readOrFail(options.itmsLog, TransporterLogParser::maxFileBytes);
        // Checked before parsing, so the parser is given only valid UTF-8.
        if (!SubmissionPackWriter::isValidUTF8(text)) {
            fail(L::format("cli.error.notUTF8", {options.itmsLog}));
        }
        context.transporterDiagnostics = TransporterLogParser::parse(text);
        if (context.transporterDiagnostics.empty()) {
            std::cerr << "quorvane: " << printable(options.itmsLog) << ": "
                      << printable(L::text("No ITMS diagnostics found in imported text.")) << '\n';
        }
    }
    // Independent of the log: either file, both or neither may be given, and a part without a file
    // keeps its default value.
    if (!options.metadataJSON.empty()) {
        const auto text = readOrFail(options.metadataJSON, AppStoreConnectMetadataAuditor::maxFileBytes);
        std::string error;
        const auto input = json::decodeText<AppStoreConnectMetadataInput>(text, &error);
        if (!input) {
            fail(L::format("cli.error.metadata", {options.metadataJSON, error}));
        }
        context.metadataAudit = AppStoreConnectMetadataAuditor::audit(*input);
    }
    return context;
}

}  // namespace quorvane::cli
