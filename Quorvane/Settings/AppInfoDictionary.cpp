/*
 * Gathers the running program's names, versions, identifier, update feed settings and path into
 * one typed dictionary, and turns its version entries into text for display. running() fills the
 * dictionary once from build constants and stored preferences, and the result is a snapshot that
 * does not follow later changes. The readers go through text(), so an absent or mistyped version
 * entry ends up as an em dash.
 */
#include "Quorvane/Settings/AppInfoDictionary.hpp"

#include <QCoreApplication>

#include "Quorvane/Settings/ProductSettings.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"
#include "QuorvaneCore/Model/Version.hpp"

#include <filesystem>
#include <system_error>

namespace quorvane::app {

std::optional<std::string> AppInfoDictionary::text(std::string_view key) const
{
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = entries.find(key);
    if (it == entries.end()) {
        return std::nullopt;
    }
    if (const auto* value = std::get_if<std::string>(&it->second)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<bool> AppInfoDictionary::boolean(std::string_view key) const
{
    const auto it = entries.find(key);
    if (it == entries.end()) {
        return std::nullopt;
    }
    // get_if gives null for another type, so a text "true" reads as absent and is not converted.
    if (const auto* value = std::get_if<bool>(&it->second)) {
        return *value;
    }
    return std::nullopt;
}

namespace {
std::string programPath()
{
    // applicationFilePath() needs an application object; without one, or with an empty answer, the
    // /proc link is read.
    if (QCoreApplication::instance() != nullptr) {
        const QString path = QCoreApplication::applicationFilePath();
        if (!path.isEmpty()) {
            return path.toStdString();
        }
    }
    // The error_code overload reports failure without throwing; the path is then empty.
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string setting(const Preferences& preferences, std::string_view key, std::string_view buildValue)
{
    // An empty stored text counts as unset: a stored "" still yields buildValue.
    if (auto stored = preferences.string(key); stored && !stored->empty()) {
        return *stored;
    }
    return std::string(buildValue);
}
}  // namespace

AppInfoDictionary AppInfoDictionary::running(const Preferences& preferences)
{
    AppInfoDictionary info;
    info.entries.emplace(std::string(InfoKeys::displayName), std::string(product::name));
    info.entries.emplace(std::string(InfoKeys::name), std::string(product::name));
    info.entries.emplace(std::string(InfoKeys::shortVersion), std::string(version::current));
    info.entries.emplace(std::string(InfoKeys::version), std::string(product::buildNumber));
    if (!product::bundleIdentifier.empty()) {
        info.bundleIdentifier = std::string(product::bundleIdentifier);
    }
    const std::string feed = setting(preferences, UpdatePreferenceKeys::feedURL, product::updateFeedURL);
    // An empty address gets no entry, so text() reports it as absent, not as an empty string.
    if (!feed.empty()) {
        info.entries.emplace(std::string(InfoKeys::updateFeedURL), feed);
    }
    const std::string key = setting(preferences, UpdatePreferenceKeys::publicKey, product::updatePublicKey);
    if (!key.empty()) {
        info.entries.emplace(std::string(InfoKeys::updatePublicKey), key);
    }
    // This program never installs what it downloads: no installer service.
    info.entries.emplace(std::string(InfoKeys::installerLauncherService), false);
    info.bundlePath = programPath();
    return info;
}

std::string readBundleVersion(const AppInfoDictionary& info)
{
    return info.text(InfoKeys::shortVersion).value_or(std::string(emDash));
}

std::string readBundleBuild(const AppInfoDictionary& info)
{
    return info.text(InfoKeys::version).value_or(std::string(emDash));
}

std::string versionWithBuildText(const AppInfoDictionary& info)
{
    // Each half falls back by itself: with version 2.1 and no build entry, English shows "2.1
    // (Build —)".
    return readBundleVersion(info) + " (" + LocalizedString::settingsAboutBuildNumberLabel() + " " +
           readBundleBuild(info) + ")";
}

}  // namespace quorvane::app
