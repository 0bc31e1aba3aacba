#include "cli/ScanResultFile.hpp"

#include "QuorvaneCore/Model/FileSystem.hpp"

namespace quorvane::cli {

namespace {

constexpr std::size_t maxResultBytes = 64 * 1024 * 1024;

template <class T>
std::optional<T> readRecord(const std::string& path, std::string_view what, std::ostream& err)
{
    const auto text = fs::readFile(path, maxResultBytes);
    if (!text) {
        err << "quorvane: cannot read " << path << '\n';
        return std::nullopt;
    }
    std::string error;
    auto record = json::decodeText<T>(*text, &error);
    if (!record) {
        err << "quorvane: " << path << " is not " << what << ": " << error << '\n';
    }
    return record;
}

}  // namespace

std::optional<ScanResult> readScanResultFile(const std::string& path, std::ostream& err)
{
    return readRecord<ScanResult>(path, "a scan result", err);
}

std::optional<AppInfo> readAppInfoFile(const std::string& path, std::ostream& err)
{
    return readRecord<AppInfo>(path, "app facts", err);
}

}  // namespace quorvane::cli
