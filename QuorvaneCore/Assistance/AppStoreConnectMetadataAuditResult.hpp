#pragma once
// The verdict of the offline App Store Connect metadata audit and its
// findings.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <string>
#include <vector>

namespace quorvane {

struct AppStoreConnectMetadataFinding {
    std::string id;      // begins with "metadata."
    std::string status;  // always "blocked"
    std::string title;
    std::string fix;
    std::string docURL;  // full address of the help page

    // All five keys required.
    static AppStoreConnectMetadataFinding fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AppStoreConnectMetadataFinding&) const = default;
};

struct AppStoreConnectMetadataAuditResult {
    std::string verdict;  // "blocked" with at least one finding, else "ready"
    std::vector<AppStoreConnectMetadataFinding> findings;  // in rule order

    // "verdict" and "findings" required.
    static AppStoreConnectMetadataAuditResult fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AppStoreConnectMetadataAuditResult&) const = default;
};

}  // namespace quorvane
