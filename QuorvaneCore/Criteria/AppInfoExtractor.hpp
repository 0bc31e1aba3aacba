#pragma once
// Reads the AppInfo of a scan: identity and versions from the app's
// Info.plist, size, date and name from the scanned item.

#include "QuorvaneCore/Model/AppInfo.hpp"

#include <filesystem>

namespace quorvane {

class BundleModel;

class AppInfoExtractor {
public:
    // appFolder is the unpacked .app folder, scannedItem the .ipa/.zip file
    // or .xcarchive folder the user gave. Only "Info.plist" directly inside
    // appFolder is read; a missing or broken one leaves the five bundle
    // fields absent, and a value that is not a text counts as missing. The
    // size and date are those of the scanned item's own entry (a folder's
    // contents are not summed, a link is not followed): 0 and none when
    // unreadable. Never fails; stateless, safe on any thread. Info.plist is
    // read through model when one is given (the scan's).
    static AppInfo extract(const std::filesystem::path& appFolder, const std::filesystem::path& scannedItem,
                           const BundleModel* model = nullptr);
};

}  // namespace quorvane
