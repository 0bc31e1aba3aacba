/*
 * Formats the file size of a scanned build for display and converts its facts to and from JSON.
 * fromJSON and toJSON mirror each other key by key, so what one writes the other reads back.
 */
#include "QuorvaneCore/Model/AppInfo.hpp"

#include "QuorvaneCore/Model/ByteCountFormat.hpp"

#include <algorithm>
#include <cmath>

namespace quorvane {

std::string AppInfo::formattedFileSize(std::string_view language) const
{
    return text::kilobyteCountText(fileSize, language);
}

AppInfo AppInfo::fromJSON(const json::Json& value)
{
    using json::optional;
    const auto& o = json::expectObject(value);
    AppInfo a;
    a.bundleIdentifier = optional<std::string>(o, "bundleIdentifier");
    a.bundleName = optional<std::string>(o, "bundleName");
    a.bundleVersion = optional<std::string>(o, "bundleVersion");
    a.bundleShortVersion = optional<std::string>(o, "bundleShortVersion");
    a.minimumOSVersion = optional<std::string>(o, "minimumOSVersion");
    // The size is required even though 0 stands for an unreadable one: toJSON writes that 0 too,
    // so the key is there in each record it makes.
    a.fileSize = json::required<std::int64_t>(o, "fileSize");
    a.fileModificationDate = optional<Date>(o, "fileModificationDate");
    a.fileName = json::required<std::string>(o, "fileName");
    return a;
}

json::Json AppInfo::toJSON() const
{
    using json::putIfPresent;
    json::Json o = json::Json::object();
    // An absent value leaves its key out, and fromJSON then reads it back as absent rather than as
    // an empty text.
    putIfPresent(o, "bundleIdentifier", bundleIdentifier);
    putIfPresent(o, "bundleName", bundleName);
    putIfPresent(o, "bundleVersion", bundleVersion);
    putIfPresent(o, "bundleShortVersion", bundleShortVersion);
    putIfPresent(o, "minimumOSVersion", minimumOSVersion);
    json::put(o, "fileSize", fileSize);
    putIfPresent(o, "fileModificationDate", fileModificationDate);
    json::put(o, "fileName", fileName);
    return o;
}

}  // namespace quorvane
