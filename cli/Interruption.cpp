#include "cli/Interruption.hpp"

#include <atomic>
#include <ctime>
#include <thread>

#include <pthread.h>

namespace quorvane::cli {

namespace {

// The interrupts the process takes: one it was started ignoring (SIGHUP
// under nohup, SIGINT in a background job of a script) stays ignored.
sigset_t interrupts()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        sigaddset(&set, signal);
    }
    return set;
}

}  // namespace

struct InterruptionWatch::State {
    sigset_t signals = interrupts();
    sigset_t previous{};
    std::stop_source cancel;
    std::atomic<int> received = 0;
    std::jthread watcher;
};

InterruptionWatch::InterruptionWatch() : state_(new State)
{
    // Threads started from here on, the scan's included, inherit the mask.
    pthread_sigmask(SIG_BLOCK, &state_->signals, &state_->previous);
    state_->watcher = std::jthread([state = state_](std::stop_token own) {
        const timespec tick{0, 100'000'000};
        while (!own.stop_requested()) {
            const int signal = sigtimedwait(&state->signals, nullptr, &tick);
            if (signal <= 0) {
                continue;
            }
            int none = 0;
            if (state->received.compare_exchange_strong(none, signal)) {
                state->cancel.request_stop();
            }
        }
    });
}

// Once the work is over its threads are gone: the watcher stops and the
// signals take their usual effect again.
InterruptionWatch::~InterruptionWatch()
{
    state_->watcher.request_stop();
    state_->watcher.join();
    pthread_sigmask(SIG_SETMASK, &state_->previous, nullptr);
    delete state_;
}

std::stop_token InterruptionWatch::token() const { return state_->cancel.get_token(); }

int InterruptionWatch::signal() const { return state_->received.load(); }

DeferredInterrupts::DeferredInterrupts()
{
    const sigset_t set = interrupts();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

DeferredInterrupts::~DeferredInterrupts() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace quorvane::cli
