/*
 * Builds history entries, from given values or from JSON, and writes them back as JSON. Both ways
 * of building fill in a missing scan identifier through makeScanIdentifier, which joins the scan
 * date in GMT with a random part. Since toJSON puts the id and the identifier unconditionally,
 * values filled in while reading become permanent once the entry is saved.
 */
#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace quorvane {

ScanHistoryEntry ScanHistoryEntry::make(std::string id, std::optional<std::string> scanIdentifier,
                                        std::string fileName, std::string filePath, Date scanDate, AppInfo appInfo,
                                        std::string riskLevel, std::int64_t riskScore,
                                        std::optional<ScanResult> scanResult, std::optional<std::string> appIconData,
                                        std::optional<std::string> criteriaVersion,
                                        std::optional<Date> criteriaCheckedAt,
                                        std::optional<std::string> criteriaChangelogSnapshot,
                                        std::optional<Bytes> securityScopedBookmarkData)
{
    ScanHistoryEntry e;
    e.id = std::move(id);
    // A given identifier is taken as it is, even an empty one; its format is not checked.
    e.scanIdentifier = scanIdentifier ? std::move(*scanIdentifier) : makeScanIdentifier(scanDate);
    e.fileName = std::move(fileName);
    e.filePath = std::move(filePath);
    e.scanDate = scanDate;
    e.appInfo = std::move(appInfo);
    e.riskLevel = std::move(riskLevel);
    e.riskScore = riskScore;
    e.scanResult = std::move(scanResult);
    e.appIconData = std::move(appIconData);
    e.criteriaVersion = std::move(criteriaVersion);
    e.criteriaCheckedAt = criteriaCheckedAt;
    e.criteriaChangelogSnapshot = std::move(criteriaChangelogSnapshot);
    e.securityScopedBookmarkData = std::move(securityScopedBookmarkData);
    return e;
}

std::string ScanHistoryEntry::makeScanIdentifier(Date scanDate)
{
    using namespace std::chrono;
    // Years 1 to 9999 keep the date part at its fixed width; a date read
    // from a damaged file is held inside that range.
    constexpr double earliest = -62135596800.0;  // 0001-01-01T00:00:00Z
    constexpr double latest = 253402300799.0;    // 9999-12-31T23:59:59Z
    double unix = scanDate.unixSeconds();
    // NaN and both infinities become 1970-01-01 instead of an end of the range. NaN has to be
    // caught here, since clamp would let it through and the integer cast below would be undefined.
    if (!std::isfinite(unix)) {
        unix = 0;
    }
    // Rounds down, not towards zero, so times before 1970 stay in their own second: -0.5 becomes
    // -1, which is 1969-12-31 23:59:59.
    unix = std::clamp(std::floor(unix), earliest, latest);

    const sys_seconds instant{seconds{static_cast<std::int64_t>(unix)}};
    // Flooring to the day keeps the time of day from going negative: -1 lies in the day that
    // starts at -86400, which leaves 86399 seconds, or 23:59:59.
    const auto day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss time{instant - day};

    char text[32];
    // For example, 90061 seconds is one day plus 1 h 1 min 1 s and gives "19700102-010101". With
    // the year held to four digits this is 15 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    // The lengths add up to 3 + 15 + 1 + 6 = 25. Scans finished in the same second differ only in
    // the last six characters.
    return "QV-" + std::string(text) + "-" + fs::makeUUID().substr(0, 6);
}

ScanHistoryEntry ScanHistoryEntry::fromJSON(const json::Json& value)
{
    using json::optional;
    using json::required;
    const auto& o = json::expectObject(value);
    ScanHistoryEntry e;
    // Both identifiers wait in locals because the fallback for the second needs scanDate, which is
    // read further down.
    auto id = optional<std::string>(o, "id");
    auto scanIdentifier = optional<std::string>(o, "scanIdentifier");
    e.fileName = required<std::string>(o, "fileName");
    e.filePath = required<std::string>(o, "filePath");
    e.scanDate = required<Date>(o, "scanDate");
    e.appInfo = required<AppInfo>(o, "appInfo");
    // Kept as free text, so a word other than the three known levels is not rejected here.
    e.riskLevel = required<std::string>(o, "riskLevel");
    e.riskScore = required<std::int64_t>(o, "riskScore");
    e.scanResult = optional<ScanResult>(o, "scanResult");
    e.appIconData = optional<std::string>(o, "appIconData");
    e.criteriaVersion = optional<std::string>(o, "criteriaVersion");
    e.criteriaCheckedAt = optional<Date>(o, "criteriaCheckedAt");
    e.criteriaChangelogSnapshot = optional<std::string>(o, "criteriaChangelogSnapshot");
    e.securityScopedBookmarkData = optional<Bytes>(o, "securityScopedBookmarkData");
    // An entry stored without an id gets a different one on each read until it is saved, so two
    // reads of the same JSON do not compare equal.
    e.id = id ? std::move(*id) : fs::makeUUID();
    e.scanIdentifier = scanIdentifier ? std::move(*scanIdentifier) : makeScanIdentifier(e.scanDate);
    return e;
}

json::Json ScanHistoryEntry::toJSON() const
{
    using json::put;
    using json::putIfPresent;
    json::Json o = json::Json::object();
    put(o, "id", id);
    put(o, "scanIdentifier", scanIdentifier);
    put(o, "fileName", fileName);
    put(o, "filePath", filePath);
    put(o, "scanDate", scanDate);
    put(o, "appInfo", appInfo);
    put(o, "riskLevel", riskLevel);
    put(o, "riskScore", riskScore);
    // From here on the fields may be empty, and fromJSON reads the same six as optional.
    putIfPresent(o, "scanResult", scanResult);
    putIfPresent(o, "appIconData", appIconData);
    putIfPresent(o, "criteriaVersion", criteriaVersion);
    putIfPresent(o, "criteriaCheckedAt", criteriaCheckedAt);
    putIfPresent(o, "criteriaChangelogSnapshot", criteriaChangelogSnapshot);
    putIfPresent(o, "securityScopedBookmarkData", securityScopedBookmarkData);
    return o;
}

}  // namespace quorvane
