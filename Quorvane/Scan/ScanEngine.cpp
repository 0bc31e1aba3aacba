#include "Quorvane/Scan/ScanEngine.hpp"

#include <QCoreApplication>

#include "QuorvaneCore/Criteria/CriteriaUpdater.hpp"

namespace quorvane::app {

// --- core engine

CoreScanEngine::CoreScanEngine(InstalledVersion installedVersion) : installedVersion_(std::move(installedVersion))
{
    if (!installedVersion_) {
        installedVersion_ = [] { return quorvane::CriteriaUpdater::installedVersion(); };
    }
}

std::shared_ptr<const quorvane::ComplianceScanner> CoreScanEngine::scanner()
{
    const auto installed = installedVersion_();
    std::lock_guard lock(mutex_);
    if (!scanner_ || builtFor_ != installed) {
        scanner_ = std::make_shared<const quorvane::ComplianceScanner>();
        builtFor_ = installed;
    }
    return scanner_;
}

ScanEngine::Outcome CoreScanEngine::scan(const std::filesystem::path& path, const quorvane::ScanOptions& options,
                                         const quorvane::ScanProgressHandler& progress, std::stop_token stop)
{
    return scanner()->scan(path, options, progress, std::move(stop));
}

// --- job

// What the worker shares with the GUI thread: the receiver (read only on the
// GUI thread), the callbacks, and the amount-only report still waiting.
struct ScanJob::Relay {
    QPointer<QObject> receiver;
    Progress progress;
    Finished finished;

    std::mutex mutex;
    std::optional<quorvane::ScanProgress> pendingAmount;
    bool amountPosted = false;

    // Runs work on the GUI thread unless the receiver is gone by then.
    template <typename Work>
    static void post(const std::shared_ptr<Relay>& relay, Work work)
    {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) {
            return;
        }
        QMetaObject::invokeMethod(
            application,
            [relay, work = std::move(work)]() mutable {
                if (relay->receiver) {
                    work(*relay);
                }
            },
            Qt::QueuedConnection);
    }
};

ScanJob::ScanJob(std::shared_ptr<ScanEngine> engine, std::filesystem::path path, quorvane::ScanOptions options,
                 QObject* receiver, Progress progress, Finished finished)
    : relay_(std::make_shared<Relay>())
{
    relay_->receiver = receiver;
    relay_->progress = std::move(progress);
    relay_->finished = std::move(finished);
    thread_ = std::jthread([relay = relay_, engine = std::move(engine), path = std::move(path),
                            options = std::move(options)](std::stop_token stop) mutable {
        // Reports come one at a time (the scan hands them over serially), so
        // the last step seen needs no lock.
        std::optional<std::string> lastStep;
        const quorvane::ScanProgressHandler handler = [&relay, &lastStep](const quorvane::ScanProgress& report) {
            const bool amountOnly = report.amount.has_value() && lastStep && *lastStep == report.step;
            lastStep = report.step;
            if (amountOnly) {
                bool post = false;
                {
                    std::lock_guard lock(relay->mutex);
                    relay->pendingAmount = report;
                    post = !relay->amountPosted;
                    relay->amountPosted = true;
                }
                if (post) {
                    Relay::post(relay, [](Relay& shared) {
                        std::optional<quorvane::ScanProgress> latest;
                        {
                            std::lock_guard lock(shared.mutex);
                            latest.swap(shared.pendingAmount);
                            shared.amountPosted = false;
                        }
                        if (latest && shared.progress) {
                            shared.progress(*latest);
                        }
                    });
                }
                return;
            }
            Relay::post(relay, [report](Relay& shared) {
                if (shared.progress) {
                    shared.progress(report);
                }
            });
        };
        auto outcome = std::make_shared<ScanEngine::Outcome>(engine->scan(path, options, handler, stop));
        Relay::post(relay, [outcome](Relay& shared) {
            if (shared.finished) {
                shared.finished(std::move(*outcome));
            }
        });
    });
}

ScanJob::~ScanJob()
{
    cancel();
    join();
    // Reports and the outcome still queued for the GUI thread are dropped:
    // a job that is gone reaches nothing, not even a newer job that took
    // its place (and perhaps its address).
    relay_->receiver = nullptr;
}

void ScanJob::join()
{
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

}  // namespace quorvane::app
