/*
 * Converts the bundle facts to and from JSON, where no key is required, so an empty object decodes
 * to a record with absent sizes and empty lists.
 */
#include "QuorvaneCore/Model/AppStoreBundleInfo.hpp"

namespace quorvane {

AppStoreBundleInfo AppStoreBundleInfo::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    AppStoreBundleInfo b;
    b.mainBinarySizeBytes = json::optional<std::int64_t>(o, "mainBinarySizeBytes");
    b.appBundleSizeBytes = json::optional<std::int64_t>(o, "appBundleSizeBytes");
    // Absent lists become empty ones, so after reading, a missing key and an empty list look the
    // same.
    b.usageDescriptionKeys = json::valueOr<std::vector<std::string>>(o, "usageDescriptionKeys");
    b.supportedDeviceFamilies = json::valueOr<std::vector<std::string>>(o, "supportedDeviceFamilies");
    b.localizations = json::valueOr<std::vector<std::string>>(o, "localizations");
    b.urlSchemes = json::valueOr<std::vector<std::string>>(o, "urlSchemes");
    return b;
}

json::Json AppStoreBundleInfo::toJSON() const
{
    json::Json o = json::Json::object();
    // Sizes keep absent apart from 0: an undetermined size has no key, while a measured 0 is
    // written.
    json::putIfPresent(o, "mainBinarySizeBytes", mainBinarySizeBytes);
    json::putIfPresent(o, "appBundleSizeBytes", appBundleSizeBytes);
    json::put(o, "usageDescriptionKeys", usageDescriptionKeys);
    json::put(o, "supportedDeviceFamilies", supportedDeviceFamilies);
    json::put(o, "localizations", localizations);
    json::put(o, "urlSchemes", urlSchemes);
    return o;
}

}  // namespace quorvane
