/*
 * Converts a PlistComplianceResult to a JSON object and back, field by field under the same key
 * names. The two methods mirror each other: a key added, renamed or made optional in one needs the
 * same change in the other, or results that were stored no longer read back as they were.
 */
#include "QuorvaneCore/Model/PlistComplianceResult.hpp"

namespace quorvane {

PlistComplianceResult PlistComplianceResult::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    PlistComplianceResult r;
    r.allowsArbitraryLoads = required<bool>(o, "allowsArbitraryLoads");
    // The order is taken as stored, not sorted again, and it counts: operator== compares the lists
    // item by item.
    r.insecureExceptionDomains = required<std::vector<std::string>>(o, "insecureExceptionDomains");
    // No value is a different answer from false, so this key may be missing and the field then
    // stays empty.
    r.usesNonExemptEncryptionDeclared = json::optional<bool>(o, "usesNonExemptEncryptionDeclared");
    r.attFrameworkLinked = required<bool>(o, "attFrameworkLinked");
    r.trackingUsageDescriptionPresent = required<bool>(o, "trackingUsageDescriptionPresent");
    r.usesThirdPartyLogin = required<bool>(o, "usesThirdPartyLogin");
    r.detectedThirdPartyLoginProviders = required<std::vector<std::string>>(o, "detectedThirdPartyLoginProviders");
    r.signInWithAppleEntitlementPresent = required<bool>(o, "signInWithAppleEntitlementPresent");
    r.sceneManifestPresent = required<bool>(o, "sceneManifestPresent");
    r.supportsIPad = required<bool>(o, "supportsIPad");
    r.iPadOrientationsDeclared = required<bool>(o, "iPadOrientationsDeclared");
    r.minimumOSVersion = json::optional<std::string>(o, "minimumOSVersion");
    r.findings = required<std::vector<ReadinessFinding>>(o, "findings");
    return r;
}

json::Json PlistComplianceResult::toJSON() const
{
    using json::put;
    json::Json o = json::Json::object();
    put(o, "allowsArbitraryLoads", allowsArbitraryLoads);
    // Lists are put even when empty, because fromJSON requires their keys.
    put(o, "insecureExceptionDomains", insecureExceptionDomains);
    // Writing false for an empty value would turn "not declared" into a declared answer on the
    // next read.
    json::putIfPresent(o, "usesNonExemptEncryptionDeclared", usesNonExemptEncryptionDeclared);
    put(o, "attFrameworkLinked", attFrameworkLinked);
    put(o, "trackingUsageDescriptionPresent", trackingUsageDescriptionPresent);
    put(o, "usesThirdPartyLogin", usesThirdPartyLogin);
    put(o, "detectedThirdPartyLoginProviders", detectedThirdPartyLoginProviders);
    put(o, "signInWithAppleEntitlementPresent", signInWithAppleEntitlementPresent);
    put(o, "sceneManifestPresent", sceneManifestPresent);
    put(o, "supportsIPad", supportsIPad);
    put(o, "iPadOrientationsDeclared", iPadOrientationsDeclared);
    json::putIfPresent(o, "minimumOSVersion", minimumOSVersion);
    put(o, "findings", findings);
    return o;
}

}  // namespace quorvane
