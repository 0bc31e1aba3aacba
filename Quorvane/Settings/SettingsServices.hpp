#pragma once
// What the settings window, its tabs and the search need from the rest of
// the application, handed in by whoever opens the window (the application
// shell, the screenshot harness or a test). Pointers are not owned and must
// outlive the settings' view models.

#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "Quorvane/Foundation/CriteriaFeed.hpp"
#include "Quorvane/Settings/AppInfoDictionary.hpp"

namespace quorvane::app {

class PreferenceStore;
class Scheduler;
class Clipboard;
class FileDialogs;
class UrlOpener;
class FeedbackSink;
class DirectUpdateController;
class AIKeys;

struct SettingsServices {
    std::shared_ptr<PreferenceStore> preferences;
    // The AI provider keys (read and written off the GUI thread).
    AIKeys* keys = nullptr;
    Scheduler* scheduler = nullptr;
    Clipboard* clipboard = nullptr;
    FileDialogs* fileDialogs = nullptr;
    UrlOpener* urlOpener = nullptr;
    FeedbackSink* feedback = nullptr;
    DirectUpdateController* updater = nullptr;
    // The criteria feed of the manual check (answers on the GUI thread).
    std::shared_ptr<CriteriaFeed> criteria;
    // The criteria manifest's address the feed checks; the check ends at
    // once, without a status line, when no address can be formed from it.
    std::function<std::string()> criteriaManifestURL;
    // Asks for permission to show scan notifications, if not decided yet.
    std::function<void()> requestNotificationPermission;
    // Ends the application ("Restart Now").
    std::function<void()> quitApplication;
    // The reset behind "Reset to Defaults" (PreferenceKeys::resetPreferences
    // of the store when not given).
    std::function<void()> resetPreferences;
    // The product's web site; its support and privacy pages hang below it.
    QUrl website;
    // The application's facts, read anew at each call.
    std::function<AppInfoDictionary()> appInfo;
};

}  // namespace quorvane::app
