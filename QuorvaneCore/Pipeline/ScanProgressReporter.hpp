#pragma once
// The progress of a scan as its caller receives it: one typed report at a
// time.
//
// The handler gets the phase, the percent and the fixed English step text
// (and, for the unpacking and the binary scan, how far that step has come).
// A scan makes reports on several threads (the readiness checker reports
// from its own), but the reporter hands them on one at a time, in the order
// they were made: the handler is never entered twice at once and needs no
// lock of its own. It runs on whatever thread made the report, so a caller
// that updates a user interface moves the report to that thread itself. The
// handler must not wait for the scan (the scan waits while it runs).
//
// The percent of a full scan goes back once: 100 "Done" ends the analysis,
// then 92 "App info" and 98 "Finalizing" follow.

#include "QuorvaneCore/Checkers/CheckerSupport.hpp"
#include "QuorvaneCore/Model/ScanProgress.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quorvane {

using ScanProgressHandler = std::function<void(const ScanProgress& report)>;

class ScanProgressReporter {
public:
    // An empty handler makes every report a no-op.
    explicit ScanProgressReporter(ScanProgressHandler handler = {});

    explicit operator bool() const { return state_ != nullptr; }

    void report(ScanPhase phase, int percent, std::string step,
                std::optional<ScanStepAmount> amount = std::nullopt) const;

    // The (percent, step) callback the checkers and the intake take. A step
    // text names its phase; a text the scan does not know keeps the phase
    // given here. Empty when this reporter has no handler.
    checkers::ProgressHandler stepHandler(ScanPhase unknownStepPhase) const;

private:
    struct State {
        std::mutex mutex;
        ScanProgressHandler handler;
    };
    std::shared_ptr<State> state_;
};

}  // namespace quorvane
