#pragma once
// The scan as a window runs it: the engine that turns a build into a result
// (the core's scanner; tests put in a scripted one), and one running scan on
// a worker thread of its own (ScanJob).
//
// A job reports its progress and its outcome to the GUI thread by queued
// calls guarded by QPointer: nothing reaches a window that is gone. Progress
// reports come in the order the scan made them. A report that only moves the
// amount of the step already shown (bytes unpacked) is folded into the next
// one still waiting for the GUI thread, so a fast unpacking cannot flood the
// window.

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "QuorvaneCore/Model/ScanOptions.hpp"
#include "QuorvaneCore/Model/ScanProgress.hpp"
#include "Quorvane/Scan/CoreScanner.hpp"

namespace quorvane::app {

class ScanEngine {
public:
    using Outcome = quorvane::IntakeResult<quorvane::ComplianceScanner::FullScan>;
    virtual ~ScanEngine() = default;
    // Runs on a worker thread. progress is called one report at a time; the
    // scan stops at its next cancellation point once stop is requested and
    // then fails with the cancellation error. Every temporary folder of the
    // scan is gone when it returns.
    virtual Outcome scan(const std::filesystem::path& path, const quorvane::ScanOptions& options,
                         const quorvane::ScanProgressHandler& progress, std::stop_token stop) = 0;
};

// The core's scanner. It is made again when the installed criteria pack
// changes, so a scan always runs under the criteria whose version the
// window records for its result.
class CoreScanEngine final : public ScanEngine {
public:
    using InstalledVersion = std::function<std::optional<std::string>()>;
    // installedVersion: null for the criteria folder's version.txt.
    explicit CoreScanEngine(InstalledVersion installedVersion = {});

    Outcome scan(const std::filesystem::path& path, const quorvane::ScanOptions& options,
                 const quorvane::ScanProgressHandler& progress, std::stop_token stop) override;

private:
    std::shared_ptr<const quorvane::ComplianceScanner> scanner();

    InstalledVersion installedVersion_;
    std::mutex mutex_;
    std::shared_ptr<const quorvane::ComplianceScanner> scanner_;
    std::optional<std::string> builtFor_;
};

class ScanJob {
public:
    using Progress = std::function<void(const quorvane::ScanProgress& report)>;
    using Finished = std::function<void(ScanEngine::Outcome outcome)>;

    // Starts the scan at once. progress and finished run on the GUI thread,
    // only while receiver lives.
    ScanJob(std::shared_ptr<ScanEngine> engine, std::filesystem::path path, quorvane::ScanOptions options,
            QObject* receiver, Progress progress, Finished finished);
    // Cancels the scan and waits until its thread has ended; nothing of the
    // job reaches the GUI thread afterwards. GUI thread only.
    ~ScanJob();
    ScanJob(const ScanJob&) = delete;
    ScanJob& operator=(const ScanJob&) = delete;

    void cancel() { thread_.request_stop(); }
    bool isCancelled() const { return thread_.get_stop_token().stop_requested(); }
    // Waits until the scan's thread has ended (its temporary folder removed).
    void join();
    bool joinable() const { return thread_.joinable(); }

private:
    struct Relay;
    std::shared_ptr<Relay> relay_;
    std::jthread thread_;
};

}  // namespace quorvane::app
