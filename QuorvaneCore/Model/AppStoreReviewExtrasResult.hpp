#pragma once
// The result of the review-risk extras: entitlements, background modes,
// localizations, account and network signals, extensions, hardening, findings.

#include "QuorvaneCore/Model/ReadinessFinding.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <string>
#include <vector>

namespace quorvane {

struct AppStoreReviewExtrasResult {
    std::vector<std::string> riskyEntitlements;
    std::vector<std::string> declaredBackgroundModes;
    std::vector<std::string> backgroundModesWithoutAPI;
    std::vector<std::string> declaredLocalizations;
    std::vector<std::string> bundledLocalizations;
    std::vector<std::string> missingLocalizations;
    bool accountSignalsDetected = false;
    bool accountDeletionSignalsDetected = false;
    std::vector<std::string> networkDomainsDetected;
    std::vector<std::string> insecureNetworkHosts;
    std::vector<std::string> appExtensionFindings;
    std::vector<std::string> binaryHardeningSummary;
    std::vector<ReadinessFinding> findings;

    // Every key read only if present (empty list, false); all thirteen written.
    static AppStoreReviewExtrasResult fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AppStoreReviewExtrasResult&) const = default;
};

}  // namespace quorvane
