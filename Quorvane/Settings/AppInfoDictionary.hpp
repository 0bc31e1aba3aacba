#pragma once
// The running application's facts as the settings, the update diagnostics
// and the support bundle read them: names, version and build, identifier,
// the update feed's settings and where the program lives. Kept as a small
// dictionary of typed entries, so a missing or mistyped entry reads as
// absent exactly as the diagnostics expect.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

using InfoValue = std::variant<bool, std::int64_t, std::string>;

namespace InfoKeys {
inline constexpr std::string_view displayName = "CFBundleDisplayName";
inline constexpr std::string_view name = "CFBundleName";
inline constexpr std::string_view shortVersion = "CFBundleShortVersionString";
inline constexpr std::string_view version = "CFBundleVersion";
// The update check's own entries.
inline constexpr std::string_view updateFeedURL = "SignedFeedURL";
inline constexpr std::string_view updatePublicKey = "SignedFeedPublicEDKey";
inline constexpr std::string_view installerLauncherService = "SignedFeedInstallerLauncherService";
}  // namespace InfoKeys

// Preferences that replace the build's update feed settings.
namespace UpdatePreferenceKeys {
inline constexpr std::string_view feedURL = "quorvane.update.feedURL";
inline constexpr std::string_view publicKey = "quorvane.update.publicKey";
}  // namespace UpdatePreferenceKeys

// U+2014, shown for every missing value.
inline constexpr std::string_view emDash = "\u2014";

struct AppInfoDictionary {
    std::map<std::string, InfoValue, std::less<>> entries;
    std::optional<std::string> bundleIdentifier;
    // Full path of the running program.
    std::string bundlePath;

    // The entry when it is a text; nothing when absent or of another type.
    std::optional<std::string> text(std::string_view key) const;
    // The entry when it is a Boolean.
    std::optional<bool> boolean(std::string_view key) const;

    // This program: the build's names, version and identifier; the update
    // feed URL and public key from the preferences when set there (a
    // non-empty text), else from the build.
    static AppInfoDictionary running(const Preferences& preferences);
};

// "CFBundleShortVersionString" / "CFBundleVersion", or the em dash.
std::string readBundleVersion(const AppInfoDictionary& info);
std::string readBundleBuild(const AppInfoDictionary& info);

// "2.1 (Build 57)" in the current language.
std::string versionWithBuildText(const AppInfoDictionary& info);

}  // namespace quorvane::app
