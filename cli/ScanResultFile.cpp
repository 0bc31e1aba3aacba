/*
 * Loads saved scan results and app facts through one shared template, which reads a size-limited
 * file, decodes it and reports either failure in a single line.
 */
#include "cli/ScanResultFile.hpp"

#include "cli/ScanSupport.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

namespace quorvane::cli {

namespace L = quorvane::LocalizedString;

namespace {

// 67,108,864 bytes; it limits app facts files as well as scan results.
constexpr std::size_t maxResultBytes = 64 * 1024 * 1024;

template <class T>
std::optional<T> readRecord(const std::string& path, std::string_view what, std::ostream& err)
{
    // The path and the decoder's message (which can quote the file's own
    // text) are printed as plain lines.
    fs::ReadFailure failure;
    const auto text = fs::readFile(path, maxResultBytes, &failure);
    if (!text) {
        err << "quorvane: " << printable(L::format("cli.error.file", {path, describeReadFailure(failure)})) << '\n';
        return std::nullopt;
    }
    std::string error;
    auto record = json::decodeText<T>(*text, &error);
    // A decoding failure falls through to the return with record still empty, so callers see the
    // same empty result as for an unreadable file.
    if (!record) {
        err << "quorvane: " << printable(path) << " is not " << what << ": " << printable(error) << '\n';
    }
    return record;
}

}  // namespace

// The second argument completes the message "is not ...", so it needs its article.
std::optional<ScanResult> readScanResultFile(const std::string& path, std::ostream& err)
{
    return readRecord<ScanResult>(path, "a scan result", err);
}

std::optional<AppInfo> readAppInfoFile(const std::string& path, std::ostream& err)
{
    return readRecord<AppInfo>(path, "app facts", err);
}

}  // namespace quorvane::cli
