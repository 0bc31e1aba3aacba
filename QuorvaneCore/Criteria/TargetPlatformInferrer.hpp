#pragma once
// Decides which Apple platform a bundle targets, how sure that is and why,
// from its Info.plist, its PlugIns folder and the first bytes of its
// executable. A platform forced by the scan options replaces the inference.

#include "QuorvaneCore/Formats/BundleModel.hpp"
#include "QuorvaneCore/Model/AppStoreBundleInfo.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"
#include "QuorvaneCore/Model/TargetPlatformInfo.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class TargetPlatformInferrer {
public:
    // The reason lines, kept as the product has always written them.
    static constexpr const char* kOverrideReason = "Override explicite (options / CLI)";
    static constexpr const char* kMissingInfoPlistReason = "Info.plist absent ou illisible";
    static constexpr const char* kSupportedPlatformsReasonPrefix = "CFBundleSupportedPlatforms: ";
    static constexpr const char* kWatchExtensionReason = "Extension Watch d\xC3\xA9tect\xC3\xA9" "e (PlugIns / m\xC3\xA9tadonn\xC3\xA9" "es)";

    // Never fails. An override of `undetermined` counts as none; only the
    // supportedDeviceFamilies of bundleInfo are read. The bundle is read
    // through model when one is given (the scan's), else from the disk; so
    // are the readers below.
    static TargetPlatformInfo infer(const std::filesystem::path& appPath,
                                    const std::optional<AppStoreBundleInfo>& bundleInfo = std::nullopt,
                                    std::optional<AppleTargetPlatform> override = std::nullopt,
                                    const BundleModel* model = nullptr);
    static TargetPlatformInfo infer(const BundleModel& model, const std::optional<AppStoreBundleInfo>& bundleInfo,
                                    std::optional<AppleTargetPlatform> override)
    {
        return infer(model.appPath(), bundleInfo, override, &model);
    }

    // Decision rows in order: supported platforms (watchOS, tvOS, macOS,
    // visionOS, iOS), a watch extension, WKWatchKitApp, LSRequiresIPhoneOS,
    // UIDeviceFamily present, CFBundleExecutable naming a Mach-O file.
    static AppleTargetPlatform heuristicPlatform(const std::vector<std::string>& supportedPlatforms,
                                                 const PropertyList& infoPlist, const std::filesystem::path& appPath,
                                                 const BundleModel* model = nullptr);
    static PlatformInferenceConfidence confidence(const std::vector<std::string>& supportedPlatforms,
                                                  AppleTargetPlatform platform);
    // "iPhone", "iPad" or "iPhone & iPad" from the UIDeviceFamily value (a
    // list of integers, one integer, or true standing for 1).
    static std::optional<std::string> deviceFamilySummary(const PropertyList* uiDeviceFamily);
    // An extension in PlugIns whose Info.plist sets WKWatchKitApp, or has
    // NSExtension and a supported platform containing "watch".
    static bool hasWatchExtension(const std::filesystem::path& appPath, const BundleModel* model = nullptr);
    // The first four bytes are a 64-bit little-endian Mach-O or a 32-bit fat
    // header (either byte order). The file must lie inside appPath.
    static bool hasMachOMagic(const std::filesystem::path& appPath, const std::filesystem::path& file,
                              const BundleModel* model = nullptr);
};

}  // namespace quorvane
