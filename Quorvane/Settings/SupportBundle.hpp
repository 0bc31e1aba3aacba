#pragma once
// The support bundle: one JSON file the user exports from the About tab and
// sends to support. It describes the application, its environment, the
// criteria state and the update set-up, and by construction holds no
// archive, history, report, API key or other secret: every member is
// listed below and none of them reads the key store.

#include <QDateTime>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "Quorvane/Settings/AppInfoDictionary.hpp"

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

struct SupportBundleFacts {
    QDateTime generatedAt;  // any time spec; written in UTC
    AppInfoDictionary info;
    std::string distribution;  // "Direct" in the current language
    std::string operatingSystem;
    std::string architecture;
    std::string locale;
    // Stored preference texts, absent when never written.
    std::optional<std::string> appLanguage;
    std::optional<std::string> appearance;
    std::optional<std::string> designTheme;
    std::optional<std::string> installedCriteriaVersion;
    bool autoCheckEnabled = true;

    // The running system's facts with the given clock, application facts,
    // preferences and criteria version.
    static SupportBundleFacts collect(const QDateTime& now, AppInfoDictionary info, const Preferences& preferences,
                                      std::optional<std::string> installedCriteriaVersion);
};

// The processor architecture this build was compiled for ("x86_64",
// "arm64", …).
std::string buildArchitecture();

// The file's content: pretty-printed, keys sorted, slashes as they are,
// UTF-8 (ill-formed text from the preferences is replaced, never fatal).
std::string supportBundleJSON(const SupportBundleFacts& facts);

// "Quorvane-Support-Bundle-yyyyMMdd-HHmmss.json" for the given local time.
QString supportBundleFileName(const QDateTime& localTime);

// Writes the content atomically (a failed write leaves no partial file and
// an existing file is replaced). An error code on failure.
std::error_code writeSupportBundle(const std::filesystem::path& path, const std::string& content);

}  // namespace quorvane::app
