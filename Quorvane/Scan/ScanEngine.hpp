#pragma once
// The scan as a window runs it: the engine that turns a build into a result
// (the core's scanner; tests put in a scripted one), and one running scan on
// a background task (startScanJob).
//
// A job reports its progress and its outcome to the GUI thread through the
// background work's deliveries: nothing reaches a window that is gone or a
// scan that was cancelled. Progress reports come in the order the scan made
// them. A report that only moves the amount of the step already shown (bytes
// unpacked) is folded into the amount report still waiting for the GUI
// thread, so a fast unpacking cannot flood the window.

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "QuorvaneCore/Model/ScanOptions.hpp"
#include "QuorvaneCore/Model/ScanProgress.hpp"
#include "Quorvane/Foundation/BackgroundWork.hpp"
#include "Quorvane/Scan/CoreScanner.hpp"

namespace quorvane::app {

class ScanEngine {
public:
    using Outcome = quorvane::IntakeResult<quorvane::ComplianceScanner::Scan>;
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

// Starts a scan on a worker thread at once. progress and finished run on
// the GUI thread while receiver lives and the task is not cancelled.
// Cancelling the task (or dropping it) asks the scan to stop and returns at
// once: the scan ends on its own thread, removing its temporary folders
// first, and nothing of it reaches the GUI thread any more.
using ScanProgressCall = std::function<void(const quorvane::ScanProgress& report)>;
using ScanFinishedCall = std::function<void(ScanEngine::Outcome outcome)>;
BackgroundTask startScanJob(std::shared_ptr<ScanEngine> engine, std::filesystem::path path,
                            quorvane::ScanOptions options, QObject* receiver, ScanProgressCall progress,
                            ScanFinishedCall finished);

}  // namespace quorvane::app
