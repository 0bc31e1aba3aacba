#pragma once
// Info.plist policy validation: App Transport Security, export compliance,
// App Tracking Transparency, Sign in with Apple next to social login, scene
// manifest, iPad orientations, build toolchain, minimum OS, launch screen and
// required device capabilities. Reads the bundle's Info.plist only; never
// fails. An Info.plist that cannot be read (missing, a link, too large, not
// a property list, nested too deep, or not a dictionary) counts as an empty
// dictionary for every step and gives a finding of its own, first: App
// Store Connect refuses such a build, so it may never look better than one
// whose Info.plist reads.

#include "QuorvaneCore/Model/PlistComplianceResult.hpp"
#include "QuorvaneCore/Model/ReadinessFinding.hpp"
#include "QuorvaneCore/Formats/PropertyList.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

class BundleModel;

struct PlistComplianceValidator {
    // Social-login kits: search token and the name reported for it.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> loginProviders{{
        {"FBSDKLoginKit", "Facebook Login"},
        {"FacebookLogin", "Facebook Login"},
        {"GoogleSignIn", "Google Sign-In"},
        {"GoogleSignInSwift", "Google Sign-In"},
        {"LineSDK", "LINE Login"},
        {"TwitterKit", "Twitter Login"},
        {"Auth0", "Auth0"},
    }};

    static constexpr std::array<std::string_view, 29> knownDeviceCapabilities{
        "armv7", "arm64", "telephony", "sms", "still-camera", "auto-focus-camera", "front-facing-camera",
        "camera-flash", "video-camera", "accelerometer", "location-services", "gps", "magnetometer", "gamekit",
        "microphone", "opengles-1", "opengles-2", "opengles-3", "bluetooth-le", "nfc", "healthkit", "homekit",
        "apple-pay", "siri", "wifi", "peer-peer", "video-subscriber-account", "driverkit", "metal"};

    // The framework the tracking check looks for, in framework names and in
    // the install names the main executable links.
    static constexpr std::string_view trackingFrameworkName = "AppTrackingTransparency";

    // appPath: the extracted .app folder. frameworkNames: names of the
    // embedded frameworks. entitlements: the main executable's signed
    // entitlement keys. usesEncryption: encryption symbols were found.
    // linkedLibraries: install names the main executable links (a link to
    // AppTrackingTransparency.framework counts like an embedded framework).
    // The Info.plist is read through model when one is given (the scan's).
    static PlistComplianceResult validate(const std::filesystem::path& appPath,
                                          const std::vector<std::string>& frameworkNames,
                                          const std::vector<std::string>& entitlements, bool usesEncryption,
                                          const std::vector<std::string>& linkedLibraries = {},
                                          const BundleModel* model = nullptr);

    // The same validation on an Info.plist already read (nothing: unreadable).
    static PlistComplianceResult validate(const std::optional<PropertyList>& infoPlist,
                                          const std::vector<std::string>& frameworkNames,
                                          const std::vector<std::string>& entitlements, bool usesEncryption,
                                          const std::vector<std::string>& linkedLibraries = {});

    // A regular file inside the bundle (no link) holding a dictionary.
    static std::optional<PropertyList> loadInfoPlist(const std::filesystem::path& appPath,
                                                     const BundleModel* model = nullptr);

    // The error finding "infoplist.unreadable" of a bundle whose Info.plist
    // loadInfoPlist cannot give, naming why.
    static ReadinessFinding unreadableInfoPlistFinding(const std::filesystem::path& appPath);
    // Why, in words of the text table ("finding.infoPlist.reason.*").
    static IssueText unreadableReason(PropertyList::Failure failure);

    static bool isIPhoneFamilyApp(const PropertyList& info);

    // Toolchain check: Xcode and SDK of the build against the upload minimum.
    static constexpr std::int64_t minimumXcodeMajor = 26;
    static constexpr std::int64_t minimumSDKMajor = 26;
    static std::vector<ReadinessFinding> toolchainFindings(const PropertyList& info);
    static bool isAppStoreUploadPlatform(const PropertyList& info);
    static std::optional<std::int64_t> xcodeMajorVersion(const PropertyList* value);
    static std::optional<std::int64_t> sdkMajorVersion(std::string_view sdkName);

    // Orders texts with digit runs compared as numbers ("TLSv1.10" after
    // "TLSv1.2"). Negative, zero or positive.
    static int numericCompare(std::string_view a, std::string_view b);
};

}  // namespace quorvane
