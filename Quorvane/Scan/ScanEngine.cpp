#include "Quorvane/Scan/ScanEngine.hpp"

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

namespace {

// The amount-only reports of one step waiting for the GUI thread: the worker
// keeps replacing the latest until the GUI thread takes it. A report of a
// new step closes the slot, so the amounts after it queue behind it.
struct AmountSlot {
    std::optional<quorvane::ScanProgress> latest;
    bool taken = false;
};

struct AmountFolding {
    std::mutex mutex;
    std::shared_ptr<AmountSlot> open;
};

}  // namespace

BackgroundTask startScanJob(std::shared_ptr<ScanEngine> engine, std::filesystem::path path,
                            quorvane::ScanOptions options, QObject* receiver, ScanProgressCall progress,
                            ScanFinishedCall finished)
{
    auto work = [engine = std::move(engine), path = std::move(path), options = std::move(options),
                 progress = std::move(progress)](const WorkContext& context) {
        auto folding = std::make_shared<AmountFolding>();
        // Reports come one at a time (the scan hands them over serially), so
        // the last step seen needs no lock.
        std::optional<std::string> lastStep;
        const quorvane::ScanProgressHandler handler = [&](const quorvane::ScanProgress& report) {
            const bool amountOnly = report.amount.has_value() && lastStep && *lastStep == report.step;
            lastStep = report.step;
            std::shared_ptr<AmountSlot> slot;
            {
                std::lock_guard lock(folding->mutex);
                if (!amountOnly) {
                    folding->open.reset();
                } else if (folding->open && !folding->open->taken) {
                    folding->open->latest = report;
                    return;  // folded into the report already on its way
                } else {
                    slot = folding->open = std::make_shared<AmountSlot>(AmountSlot{report, false});
                }
            }
            if (!progress) {
                return;
            }
            if (!slot) {
                context.post([progress, report] { progress(report); });
                return;
            }
            context.post([progress, folding, slot] {
                std::optional<quorvane::ScanProgress> latest;
                {
                    std::lock_guard lock(folding->mutex);
                    slot->taken = true;
                    latest.swap(slot->latest);
                }
                if (latest) {
                    progress(*latest);
                }
            });
        };
        return engine->scan(path, options, handler, context.stopToken());
    };
    return runInBackground(receiver, std::move(work), [finished = std::move(finished)](ScanEngine::Outcome outcome) {
        if (finished) {
            finished(std::move(outcome));
        }
    });
}

}  // namespace quorvane::app
