/*
 * Fills one AppInfo from two separate sources, the app's Info.plist and the file system entry of
 * the scanned item. Either may fail without disturbing the other, and the file name comes from the
 * path text alone, so the caller gets a result with whatever could be read.
 */
#include "QuorvaneCore/Criteria/AppInfoExtractor.hpp"
#include "QuorvaneCore/Formats/BundleModel.hpp"

#include "QuorvaneCore/Formats/BundleAccess.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <sys/stat.h>

namespace quorvane {

namespace {

// The last component of a path taken as a file location: "Foo.xcarchive"
// for "/builds/Foo.xcarchive/" as for "/builds/Foo.xcarchive".
std::string lastComponent(const std::filesystem::path& path)
{
    std::string value = path.string();
    // A path that ends in a slash has an empty filename(), so the slashes go first. Stopping at
    // one character keeps the root "/" from becoming an empty string.
    while (value.size() > 1 && value.back() == '/') {
        value.pop_back();
    }
    if (value == "/") {
        return value;
    }
    return text::buildPathText(std::filesystem::path(value).filename());
}

}  // namespace

AppInfo AppInfoExtractor::extract(const std::filesystem::path& appFolder, const std::filesystem::path& scannedItem,
                                  const BundleModel* model)
{
    AppInfo info;
    if (const auto plist = bundle::readDictionaryFile(model, appFolder / "Info.plist", bundle::kMaxPropertyListBytes,
                                                      bundle::kMaxPropertyListObjects)) {
        info.bundleIdentifier = plist->stringFor("CFBundleIdentifier");
        info.bundleName = plist->stringFor("CFBundleName");
        // The display name stands in only when CFBundleName is absent; when both exist,
        // CFBundleName wins.
        if (!info.bundleName) {
            info.bundleName = plist->stringFor("CFBundleDisplayName");
        }
        info.bundleVersion = plist->stringFor("CFBundleVersion");
        info.bundleShortVersion = plist->stringFor("CFBundleShortVersionString");
        info.minimumOSVersion = plist->stringFor("MinimumOSVersion");
    }

    struct stat st {};
    // One call supplies both size and date, so they describe the same entry at the same moment.
    if (::lstat(scannedItem.c_str(), &st) == 0) {
        info.fileSize = static_cast<std::int64_t>(st.st_size);
        // Joins seconds and nanoseconds into one fraction: 10 s and 500000000 ns give 10.5.
        info.fileModificationDate =
            Date::fromUnixSeconds(static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9);
    }
    info.fileName = lastComponent(scannedItem);
    return info;
}

}  // namespace quorvane
