#include "Quorvane/Foundation/CriteriaFeed.hpp"

#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

namespace {
// The updater as the preferences set it, read on the GUI thread.
quorvane::CriteriaUpdater::Settings updaterSettings()
{
    return quorvane::CriteriaUpdater::Settings::fromPreferences(*quorvane::Preferences::standard());
}
}  // namespace

CoreCriteriaFeed::CoreCriteriaFeed(std::string manifestURL, QObject* parent)
    : QObject(parent), manifestURL_(std::move(manifestURL))
{
}

// The tasks are cancelled as they go.
CoreCriteriaFeed::~CoreCriteriaFeed() = default;

void CoreCriteriaFeed::keep(BackgroundTask task)
{
    // Works that have returned are let go without a cancel: an answer still
    // on its way to the GUI thread arrives.
    for (BackgroundTask& running : tasks_) {
        if (!running.isRunning()) {
            running.detach();
        }
    }
    std::erase_if(tasks_, [](const BackgroundTask& gone) { return gone.isNull(); });
    tasks_.push_back(std::move(task));
}

void CoreCriteriaFeed::check(CheckDone done)
{
    keep(runInBackground(
        this,
        [url = manifestURL_, settings = updaterSettings()](std::stop_token stop) -> CheckResult {
            const quorvane::CriteriaUpdater updater(settings);
            auto result = updater.checkForUpdate(url, stop);
            if (auto* info = std::get_if<quorvane::CriteriaUpdateInfo>(&result)) {
                return std::move(*info);
            }
            return std::get<quorvane::CriteriaUpdateFailure>(result).description();
        },
        std::move(done)));
}

void CoreCriteriaFeed::install(const quorvane::CriteriaUpdateInfo& info, InstallDone done)
{
    keep(runInBackground(
        this,
        [info, settings = updaterSettings()](std::stop_token stop) -> std::optional<std::string> {
            const quorvane::CriteriaUpdater updater(settings);
            if (const auto failure = updater.downloadAndInstall(info, stop)) {
                return failure->description();
            }
            return std::nullopt;
        },
        std::move(done)));
}

std::optional<std::string> CoreCriteriaFeed::installedVersion() const
{
    return quorvane::CriteriaUpdater::installedVersion();
}

}  // namespace quorvane::app
