#pragma once
// Reading a saved scan result (the record's JSON form, or the scan JSON
// export, whose extra keys are ignored) for the commands that take one.

#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <optional>
#include <ostream>
#include <string>

namespace quorvane::cli {

// The result in path; nothing, after a message to err, when it cannot be
// read or is not a scan result.
std::optional<ScanResult> readScanResultFile(const std::string& path, std::ostream& err);
std::optional<AppInfo> readAppInfoFile(const std::string& path, std::ostream& err);

}  // namespace quorvane::cli
