#pragma once
// One stored scan of the history file.

#include "QuorvaneCore/Model/AppInfo.hpp"
#include "QuorvaneCore/Model/Date.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

struct ScanHistoryEntry {
    std::string id;              // a random UUID text
    std::string scanIdentifier;  // "QV-yyyyMMdd-HHmmss-XXXXXX" (GMT, six upper-case hex digits)
    std::string fileName;
    std::string filePath;  // at most one entry per path
    Date scanDate;         // when the scan finished; the history is ordered by it
    AppInfo appInfo;
    std::string riskLevel;  // "LOW", "MEDIUM" or "HIGH"
    std::int64_t riskScore = 0;
    std::optional<ScanResult> scanResult;
    std::optional<std::string> appIconData;  // PNG as base64 text
    std::optional<std::string> criteriaVersion;
    std::optional<Date> criteriaCheckedAt;
    std::optional<std::string> criteriaChangelogSnapshot;
    std::optional<Bytes> securityScopedBookmarkData;

    // An entry whose scan identifier is made from scanDate when none is given.
    static ScanHistoryEntry make(std::string id, std::optional<std::string> scanIdentifier, std::string fileName,
                                 std::string filePath, Date scanDate, AppInfo appInfo, std::string riskLevel,
                                 std::int64_t riskScore, std::optional<ScanResult> scanResult = std::nullopt,
                                 std::optional<std::string> appIconData = std::nullopt,
                                 std::optional<std::string> criteriaVersion = std::nullopt,
                                 std::optional<Date> criteriaCheckedAt = std::nullopt,
                                 std::optional<std::string> criteriaChangelogSnapshot = std::nullopt,
                                 std::optional<Bytes> securityScopedBookmarkData = std::nullopt);

    // "QV-" + the date as yyyyMMdd-HHmmss in GMT + "-" + the first six
    // characters of a new UUID, upper case: always 25 characters.
    static std::string makeScanIdentifier(Date scanDate);

    // A missing or null "id" reads as a new UUID and a missing
    // "scanIdentifier" as one made from "scanDate".
    static ScanHistoryEntry fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ScanHistoryEntry&) const = default;
};

}  // namespace quorvane
