#pragma once
// Facts of the scanned build shown beside a result and kept in the history:
// identity and version texts from the Info.plist, and the scanned item's
// size, modification date and name.

#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct AppInfo {
    std::optional<std::string> bundleIdentifier;    // CFBundleIdentifier
    std::optional<std::string> bundleName;          // CFBundleName, else CFBundleDisplayName
    std::optional<std::string> bundleVersion;       // CFBundleVersion
    std::optional<std::string> bundleShortVersion;  // CFBundleShortVersionString
    std::optional<std::string> minimumOSVersion;    // MinimumOSVersion
    std::int64_t fileSize = 0;                      // bytes; 0 when unreadable
    std::optional<Date> fileModificationDate;
    std::string fileName;  // last component of the scanned path

    // The size in kilobytes or megabytes only (1 KB = 1000 bytes), never bytes
    // or gigabytes: "340 KB", "12.4 MB", "4,200 MB". language is "en", "fr"
    // or "es" (others format as English).
    std::string formattedFileSize(std::string_view language = "en") const;

    // fileSize and fileName required; the rest read only if present and
    // omitted when absent.
    static AppInfo fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AppInfo&) const = default;
};

}  // namespace quorvane
