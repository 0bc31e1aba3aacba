#pragma once
// What a scan includes.

#include "QuorvaneCore/Model/TargetPlatformInfo.hpp"

#include <optional>
#include <string>

namespace quorvane {

struct ScanOptions {
    // Run the accessibility nutrition-label evaluation; when false the
    // result's accessibilityNutritionLabels stays absent.
    bool includeAccessibilityNutritionLabels = true;
    // A platform forced by the user instead of the inferred one.
    std::optional<AppleTargetPlatform> targetPlatformOverride;
    // How the name of the folder an archive is unpacked into (under the
    // temporary directory) begins, before its UUID; empty for the UUID
    // alone. The desktop app names its folders after its process, so the
    // next launch can tell those of a run that was killed outright.
    std::string temporaryFolderPrefix;
    // What the scan reads after the analysis: the app's facts (name,
    // version, bundle id, sizes) and its icon. Off for the result alone.
    bool includeAppInfo = true;
    bool includeIcon = true;

    // Accessibility labels on, no override, unprefixed folders, the app's
    // facts and icon read.
    static ScanOptions defaults() { return {}; }
    // The same without the app's facts and icon: the result and its issues.
    static ScanOptions resultOnly()
    {
        ScanOptions options;
        options.includeAppInfo = false;
        options.includeIcon = false;
        return options;
    }

    bool operator==(const ScanOptions&) const = default;
};

}  // namespace quorvane
