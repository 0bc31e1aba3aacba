/*
 * Wraps the caller's handler and a mutex in shared state, so copies of a reporter and the step
 * callbacks made from it all wait on the same lock.
 */
#include "QuorvaneCore/Pipeline/ScanProgressReporter.hpp"

#include <utility>

namespace quorvane {

ScanProgressReporter::ScanProgressReporter(ScanProgressHandler handler)
{
    if (handler) {
        state_ = std::make_shared<State>();
        state_->handler = std::move(handler);
    }
}

void ScanProgressReporter::report(ScanPhase phase, int percent, std::string step,
                                  std::optional<ScanStepAmount> amount) const
{
    if (!state_) {
        return;
    }
    const ScanProgress progress(phase, percent, std::move(step), amount);
    const std::lock_guard lock(state_->mutex);
    state_->handler(progress);
}

checkers::ProgressHandler ScanProgressReporter::stepHandler(ScanPhase unknownStepPhase) const
{
    if (!state_) {
        return {};
    }
    // Captures a copy of the reporter, whose shared state keeps the handler alive after the
    // original is gone.
    return [reporter = *this, unknownStepPhase](int percent, const std::string& step) {
        reporter.report(scanPhaseOfStep(step).value_or(unknownStepPhase), percent, step);
    };
}

}  // namespace quorvane
