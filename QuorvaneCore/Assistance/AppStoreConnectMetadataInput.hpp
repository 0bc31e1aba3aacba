#pragma once
// The user's description of the app's App Store Connect record, imported as a
// small JSON document (pasted, from a file, or a built-in sample) and checked
// offline by AppStoreConnectMetadataAuditor.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct AppStoreConnectMetadataInput {
    struct ScreenshotSet {
        std::string platform;
        std::string localization;
        std::optional<std::string> display;
        std::int64_t count = 0;

        // "platform", "localization" and "count" required.
        static ScreenshotSet fromJSON(const json::Json& value);
        json::Json toJSON() const;
        bool operator==(const ScreenshotSet&) const = default;
    };

    struct InAppPurchaseProduct {
        std::string productID;
        std::string status;
        bool hasScreenshot = false;
        std::optional<std::string> reviewNotes;  // carried, not audited

        // "productID", "status" and "hasScreenshot" required.
        static InAppPurchaseProduct fromJSON(const json::Json& value);
        json::Json toJSON() const;
        bool operator==(const InAppPurchaseProduct&) const = default;
    };

    std::optional<std::string> privacyPolicyURL;
    std::optional<std::string> supportURL;
    bool ageRatingDeclared = false;
    std::optional<std::string> dsaTraderStatus;
    bool appPrivacyAnswersDeclared = false;
    std::optional<std::string> exportComplianceStatus;
    std::vector<ScreenshotSet> screenshots;
    bool usesInAppPurchases = false;
    std::vector<InAppPurchaseProduct> inAppPurchases;
    bool requiresLogin = false;
    bool demoAccountProvided = false;
    std::optional<std::string> reviewNotes;

    // Keys equal to the field names. The five Booleans and both lists are
    // required; the texts may be absent or null. Unknown keys are ignored.
    // Optional texts are written only when present.
    static AppStoreConnectMetadataInput fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AppStoreConnectMetadataInput&) const = default;
};

}  // namespace quorvane
