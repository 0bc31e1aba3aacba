#pragma once
// What the Info.plist policy validation read, and its findings.

#include "QuorvaneCore/Model/ReadinessFinding.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct PlistComplianceResult {
    bool allowsArbitraryLoads = false;
    std::vector<std::string> insecureExceptionDomains;  // sorted ascending
    std::optional<bool> usesNonExemptEncryptionDeclared;
    bool attFrameworkLinked = false;
    bool trackingUsageDescriptionPresent = false;
    bool usesThirdPartyLogin = false;
    std::vector<std::string> detectedThirdPartyLoginProviders;
    bool signInWithAppleEntitlementPresent = false;
    bool sceneManifestPresent = false;
    bool supportsIPad = false;
    bool iPadOrientationsDeclared = false;
    std::optional<std::string> minimumOSVersion;
    std::vector<ReadinessFinding> findings;

    // The eleven non-optional keys are required when reading.
    static PlistComplianceResult fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const PlistComplianceResult&) const = default;
};

}  // namespace quorvane
