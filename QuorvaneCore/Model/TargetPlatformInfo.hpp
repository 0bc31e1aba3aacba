#pragma once
// The Apple platform a bundle targets, how sure that is and why.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

enum class AppleTargetPlatform { iOS, watchOS, tvOS, macOS, visionOS, undetermined };

template <>
struct json::EnumTable<AppleTargetPlatform> {
    static constexpr std::array<std::pair<AppleTargetPlatform, std::string_view>, 6> cases{{
        {AppleTargetPlatform::iOS, "iOS"},
        {AppleTargetPlatform::watchOS, "watchOS"},
        {AppleTargetPlatform::tvOS, "tvOS"},
        {AppleTargetPlatform::macOS, "macOS"},
        {AppleTargetPlatform::visionOS, "visionOS"},
        {AppleTargetPlatform::undetermined, "undetermined"},
    }};
};

// The raw text, "?" for undetermined.
constexpr std::string_view shortLabel(AppleTargetPlatform platform)
{
    return platform == AppleTargetPlatform::undetermined ? std::string_view("?") : json::toText(platform);
}

enum class PlatformInferenceConfidence { override, high, medium, low };

template <>
struct json::EnumTable<PlatformInferenceConfidence> {
    static constexpr std::array<std::pair<PlatformInferenceConfidence, std::string_view>, 4> cases{{
        {PlatformInferenceConfidence::override, "override"},
        {PlatformInferenceConfidence::high, "high"},
        {PlatformInferenceConfidence::medium, "medium"},
        {PlatformInferenceConfidence::low, "low"},
    }};
};

struct TargetPlatformInfo {
    AppleTargetPlatform primary = AppleTargetPlatform::undetermined;
    PlatformInferenceConfidence confidence = PlatformInferenceConfidence::low;
    std::vector<std::string> reasons;                // evidence lines, in the order produced
    std::vector<std::string> rawSupportedPlatforms;  // CFBundleSupportedPlatforms entries, trimmed
    std::optional<std::string> deviceFamilySummary;  // e.g. "iPhone & iPad"

    // Undetermined, low confidence, no reasons, no platforms, no families:
    // what a stored result without a platform reads as.
    static const TargetPlatformInfo& unknown();

    // One line: "iOS (iPhone & iPad) (high)", "macOS (medium)", "Unknown (low)".
    std::string summary() const;

    static TargetPlatformInfo fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const TargetPlatformInfo&) const = default;
};

}  // namespace quorvane
