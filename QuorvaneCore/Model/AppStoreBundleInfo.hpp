#pragma once
// Plain facts of an app bundle: sizes, usage-description keys, device
// families, localizations and URL schemes.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct AppStoreBundleInfo {
    std::optional<std::int64_t> mainBinarySizeBytes;  // absent when it could not be determined
    std::optional<std::int64_t> appBundleSizeBytes;   // non-hidden files; absent when the folder could not be walked
    std::vector<std::string> usageDescriptionKeys;     // Info.plist keys ending in "UsageDescription", sorted
    std::vector<std::string> supportedDeviceFamilies;  // "iPhone", "iPad", ..., "Device(5)", in Info.plist order
    std::vector<std::string> localizations;            // .lproj names at the bundle root, sorted
    std::vector<std::string> urlSchemes;               // CFBundleURLTypes schemes in order, duplicates kept

    // Every key read only if present; the sizes are omitted when absent.
    static AppStoreBundleInfo fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AppStoreBundleInfo&) const = default;
};

}  // namespace quorvane
