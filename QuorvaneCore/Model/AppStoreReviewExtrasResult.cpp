/*
 * Converts the review-extras record to and from a JSON object, with each key spelled exactly like
 * its field. Reading tolerates absent keys while writing is unconditional, so a record read from a
 * sparse object and written again gains the keys it lacked. The two methods hold the key names
 * separately: a key renamed in one must be renamed in the other, or the field falls back to its
 * default on the next read.
 */
#include "QuorvaneCore/Model/AppStoreReviewExtrasResult.hpp"

namespace quorvane {

AppStoreReviewExtrasResult AppStoreReviewExtrasResult::fromJSON(const json::Json& value)
{
    using Texts = std::vector<std::string>;
    using json::valueOr;
    const auto& o = json::expectObject(value);
    AppStoreReviewExtrasResult r;
    r.riskyEntitlements = valueOr<Texts>(o, "riskyEntitlements");
    r.declaredBackgroundModes = valueOr<Texts>(o, "declaredBackgroundModes");
    r.backgroundModesWithoutAPI = valueOr<Texts>(o, "backgroundModesWithoutAPI");
    r.declaredLocalizations = valueOr<Texts>(o, "declaredLocalizations");
    r.bundledLocalizations = valueOr<Texts>(o, "bundledLocalizations");
    r.missingLocalizations = valueOr<Texts>(o, "missingLocalizations");
    // With false as the fallback, a file without this key reads the same as one that recorded the
    // signal as not found.
    r.accountSignalsDetected = valueOr<bool>(o, "accountSignalsDetected", false);
    r.accountDeletionSignalsDetected = valueOr<bool>(o, "accountDeletionSignalsDetected", false);
    r.networkDomainsDetected = valueOr<Texts>(o, "networkDomainsDetected");
    r.insecureNetworkHosts = valueOr<Texts>(o, "insecureNetworkHosts");
    r.appExtensionFindings = valueOr<Texts>(o, "appExtensionFindings");
    r.binaryHardeningSummary = valueOr<Texts>(o, "binaryHardeningSummary");
    // The elements are ReadinessFinding records rather than strings, so what one element must hold
    // is decided by that type's own JSON conversion.
    r.findings = valueOr<std::vector<ReadinessFinding>>(o, "findings");
    return r;
}

json::Json AppStoreReviewExtrasResult::toJSON() const
{
    using json::put;
    json::Json o = json::Json::object();
    put(o, "riskyEntitlements", riskyEntitlements);
    put(o, "declaredBackgroundModes", declaredBackgroundModes);
    put(o, "backgroundModesWithoutAPI", backgroundModesWithoutAPI);
    put(o, "declaredLocalizations", declaredLocalizations);
    put(o, "bundledLocalizations", bundledLocalizations);
    put(o, "missingLocalizations", missingLocalizations);
    put(o, "accountSignalsDetected", accountSignalsDetected);
    put(o, "accountDeletionSignalsDetected", accountDeletionSignalsDetected);
    put(o, "networkDomainsDetected", networkDomainsDetected);
    put(o, "insecureNetworkHosts", insecureNetworkHosts);
    put(o, "appExtensionFindings", appExtensionFindings);
    put(o, "binaryHardeningSummary", binaryHardeningSummary);
    put(o, "findings", findings);
    return o;
}

}  // namespace quorvane
