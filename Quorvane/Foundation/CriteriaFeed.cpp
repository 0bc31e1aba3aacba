#include "Quorvane/Foundation/CriteriaFeed.hpp"

#include <QCoreApplication>

#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

namespace {
// Runs fn on the GUI thread while guard lives.
template <class Fn>
void onGuiThread(const QPointer<QObject>& guard, Fn fn)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [guard, fn = std::move(fn)]() mutable {
            if (guard) {
                fn();
            }
        },
        Qt::QueuedConnection);
}
}  // namespace

CoreCriteriaFeed::CoreCriteriaFeed(std::string manifestURL, QObject* parent)
    : QObject(parent), manifestURL_(std::move(manifestURL))
{
}

CoreCriteriaFeed::~CoreCriteriaFeed()
{
    std::list<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) {
        worker.thread.request_stop();
    }
    // The threads join as the list goes.
}

void CoreCriteriaFeed::start(std::function<void(std::stop_token)> work)
{
    std::lock_guard lock(mutex_);
    // Join the threads that are done.
    std::erase_if(workers_, [](const Worker& worker) { return worker.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({done, std::jthread([work = std::move(work), done](std::stop_token stop) {
                            work(stop);
                            done->store(true);
                        })});
}

void CoreCriteriaFeed::check(CheckDone done)
{
    QPointer<QObject> guard(this);
    start([url = manifestURL_, guard, done = std::move(done)](std::stop_token stop) {
        const quorvane::CriteriaUpdater updater(
            quorvane::CriteriaUpdater::Settings::fromPreferences(*quorvane::Preferences::standard()));
        auto result = updater.checkForUpdate(url, stop);
        CheckResult answer = std::holds_alternative<quorvane::CriteriaUpdateInfo>(result)
                                 ? CheckResult(std::get<quorvane::CriteriaUpdateInfo>(std::move(result)))
                                 : CheckResult(std::get<quorvane::CriteriaUpdateFailure>(result).description());
        if (!stop.stop_requested()) {
            onGuiThread(guard, [done, answer = std::move(answer)]() mutable { done(std::move(answer)); });
        }
    });
}

void CoreCriteriaFeed::install(const quorvane::CriteriaUpdateInfo& info, InstallDone done)
{
    QPointer<QObject> guard(this);
    start([guard, info, done = std::move(done)](std::stop_token stop) {
        const quorvane::CriteriaUpdater updater(
            quorvane::CriteriaUpdater::Settings::fromPreferences(*quorvane::Preferences::standard()));
        const auto failure = updater.downloadAndInstall(info, stop);
        std::optional<std::string> answer;
        if (failure) {
            answer = failure->description();
        }
        if (!stop.stop_requested()) {
            onGuiThread(guard, [done, answer = std::move(answer)]() mutable { done(std::move(answer)); });
        }
    });
}

std::optional<std::string> CoreCriteriaFeed::installedVersion() const
{
    return quorvane::CriteriaUpdater::installedVersion();
}

}  // namespace quorvane::app
