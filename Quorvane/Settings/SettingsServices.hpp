#pragma once
// What the settings window, its tabs and the search need from the rest of
// the application, handed in by whoever opens the window (the application
// shell, the screenshot harness or a test). Pointers are not owned and must
// outlive the settings' view models.

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "Quorvane/Settings/AppInfoDictionary.hpp"
#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"

namespace quorvane {
class AIKeyStore;
}

namespace quorvane::app {

class PreferenceStore;
class Scheduler;
class Clipboard;
class FileDialogs;
class UrlOpener;
class FeedbackSink;
class DirectUpdateController;

// The criteria feed as the General tab uses it.
class CriteriaFeed {
public:
    virtual ~CriteriaFeed() = default;
    virtual std::optional<std::string> installedVersion() const = 0;
    virtual CriteriaCheckResult checkForUpdate(const std::string& manifestURL, std::stop_token stop) const = 0;
    virtual std::optional<CriteriaUpdateFailure> downloadAndInstall(const CriteriaUpdateInfo& info,
                                                                    std::stop_token stop) const = 0;
};

// The core's criteria updater, with the key from the standard preferences.
class CoreCriteriaFeed final : public CriteriaFeed {
public:
    std::optional<std::string> installedVersion() const override;
    CriteriaCheckResult checkForUpdate(const std::string& manifestURL, std::stop_token stop) const override;
    std::optional<CriteriaUpdateFailure> downloadAndInstall(const CriteriaUpdateInfo& info,
                                                            std::stop_token stop) const override;
};

// Writes the defaults of the language, appearance, theme, scanning, criteria
// and AI preferences; leaves the history, the keys, the first-run flag and
// the window state alone.
void resetSettingsToDefaults(PreferenceStore& preferences);

struct SettingsServices {
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<AIKeyStore> keyStore;
    Scheduler* scheduler = nullptr;
    Clipboard* clipboard = nullptr;
    FileDialogs* fileDialogs = nullptr;
    UrlOpener* urlOpener = nullptr;
    FeedbackSink* feedback = nullptr;
    DirectUpdateController* updater = nullptr;
    std::shared_ptr<CriteriaFeed> criteria;
    // The criteria manifest's address; empty when none can be formed.
    std::function<std::string()> criteriaManifestURL;
    // Asks for permission to show scan notifications, if not decided yet.
    std::function<void()> requestNotificationPermission;
    // Ends the application ("Restart Now").
    std::function<void()> quitApplication;
    // The reset behind "Reset to Defaults" (resetSettingsToDefaults when
    // not given).
    std::function<void()> resetPreferences;
    // The application's facts, read anew at each call.
    std::function<AppInfoDictionary()> appInfo;
};

}  // namespace quorvane::app
