/*
 * Renders a platform guess as one display line and converts it to and from JSON. toJSON and
 * fromJSON use the same five keys, so a change to one needs the matching change to the other.
 */
#include "QuorvaneCore/Model/TargetPlatformInfo.hpp"

namespace quorvane {

const TargetPlatformInfo& TargetPlatformInfo::unknown()
{
    // Built on the first call, which the language makes thread-safe, and kept until the program
    // ends, so callers may hold the reference.
    static const TargetPlatformInfo value{};
    return value;
}

std::string TargetPlatformInfo::summary() const
{
    std::string platform;
    switch (primary) {
    case AppleTargetPlatform::iOS:
        // An absent and an empty family summary both give plain "iOS", so no empty brackets
        // appear.
        platform = deviceFamilySummary && !deviceFamilySummary->empty() ? "iOS (" + *deviceFamilySummary + ")" : "iOS";
        break;
    case AppleTargetPlatform::undetermined: platform = "Unknown"; break;
    default: platform = std::string(json::toText(primary)); break;
    }
    return platform + " (" + std::string(json::toText(confidence)) + ")";
}

TargetPlatformInfo TargetPlatformInfo::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    TargetPlatformInfo t;
    t.primary = json::required<AppleTargetPlatform>(o, "primary");
    t.confidence = json::required<PlatformInferenceConfidence>(o, "confidence");
    t.reasons = json::required<std::vector<std::string>>(o, "reasons");
    t.rawSupportedPlatforms = json::required<std::vector<std::string>>(o, "rawSupportedPlatforms");
    // Read as optional because toJSON leaves the key out when there is no value.
    t.deviceFamilySummary = json::optional<std::string>(o, "deviceFamilySummary");
    return t;
}

json::Json TargetPlatformInfo::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "primary", primary);
    json::put(o, "confidence", confidence);
    json::put(o, "reasons", reasons);
    json::put(o, "rawSupportedPlatforms", rawSupportedPlatforms);
    json::putIfPresent(o, "deviceFamilySummary", deviceFamilySummary);
    return o;
}

}  // namespace quorvane
