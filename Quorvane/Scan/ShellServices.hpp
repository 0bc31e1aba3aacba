#pragma once
// What a main window needs from the rest of the application: the shared
// preferences, the platform services, the addresses of the build, and the
// seams of the parts that live elsewhere (the tray item, desktop
// notifications). Tests fill it with fakes.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Quorvane/Foundation/HistoryUseCase.hpp"
#include "Quorvane/Foundation/LaunchArguments.hpp"
#include "Quorvane/Foundation/ShellEndpoints.hpp"
#include "Quorvane/Scan/ScanViewModel.hpp"
#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"

namespace quorvane {
class AIExplainer;
}

namespace quorvane::app {

class PreferenceStore;
class Scheduler;
class FileDialogs;
class Clipboard;
class UrlOpener;
class FeedbackSink;
class CriteriaFeed;
class AppConfigFetcher;
class AIKeys;

struct ShellServices {
    std::shared_ptr<PreferenceStore> preferences;
    Scheduler* scheduler = nullptr;
    FileDialogs* fileDialogs = nullptr;
    Clipboard* clipboard = nullptr;
    UrlOpener* urlOpener = nullptr;
    FeedbackSink* feedback = nullptr;
    // The AI provider keys (read and written off the GUI thread).
    AIKeys* keys = nullptr;
    // What "Explain with AI" sends through; null: the cards report the
    // configuration hint.
    std::shared_ptr<const quorvane::AIExplainer> explainer;
    // A criteria feed for one window (each window checks on its own).
    std::function<std::unique_ptr<CriteriaFeed>()> makeCriteriaFeed;
    // Null: the window fetches no app configuration.
    AppConfigFetcher* appConfig = nullptr;
    ShellEndpoints endpoints;
    LaunchArguments arguments;
    // The tray item's set-up (called again by later windows; it reconfigures
    // the same item).
    std::function<void()> setUpMenuBarItem;
    // A desktop notification that newer criteria are available.
    std::function<void(const quorvane::CriteriaUpdateInfo&)> notifyCriteriaUpdate;
    // What each window's scan flow runs with (its scheduler defaults to the
    // one above).
    ScanFlowServices scanFlow;
    // The window's history store; without one, the user's history file.
    std::optional<HistoryUseCase> history;
};

}  // namespace quorvane::app
