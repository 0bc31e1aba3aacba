#pragma once
// What a scan includes.

#include "QuorvaneCore/Model/TargetPlatformInfo.hpp"

#include <optional>

namespace quorvane {

struct ScanOptions {
    // Run the accessibility nutrition-label evaluation; when false the
    // result's accessibilityNutritionLabels stays absent.
    bool includeAccessibilityNutritionLabels = true;
    // A platform forced by the user instead of the inferred one.
    std::optional<AppleTargetPlatform> targetPlatformOverride;

    // Accessibility labels on, no override.
    static constexpr ScanOptions defaults() { return {}; }

    bool operator==(const ScanOptions&) const = default;
};

}  // namespace quorvane
