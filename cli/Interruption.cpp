#include "cli/Interruption.hpp"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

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
    // Written when the watch ends, so the watcher stops at once rather than
    // at its next look.
    int wake = -1;
    std::jthread watcher;

    void take(int signal)
    {
        int none = 0;
        if (received.compare_exchange_strong(none, signal)) {
            cancel.request_stop();
        }
    }
};

namespace {

// Waits for the interrupts on a signal descriptor and for the end of the
// watch on its wake descriptor; returns false when that cannot be done, so
// the caller looks for interrupts at intervals instead.
bool watchDescriptors(InterruptionWatch::State& state, const std::stop_token& own)
{
    if (state.wake < 0) {
        return false;
    }
    const int signals = signalfd(-1, &state.signals, SFD_CLOEXEC);
    if (signals < 0) {
        return false;
    }
    bool watched = true;
    pollfd descriptors[2] = {{signals, POLLIN, 0}, {state.wake, POLLIN, 0}};
    while (!own.stop_requested()) {
        if (::poll(descriptors, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            watched = false;
            break;
        }
        if (((descriptors[0].revents | descriptors[1].revents) & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            watched = false;
            break;
        }
        if ((descriptors[0].revents & POLLIN) != 0) {
            signalfd_siginfo info{};
            if (::read(signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                state.take(static_cast<int>(info.ssi_signo));
            }
        }
    }
    ::close(signals);
    return watched;
}

}  // namespace

InterruptionWatch::InterruptionWatch() : state_(new State)
{
    // Threads started from here on, the scan's included, inherit the mask.
    pthread_sigmask(SIG_BLOCK, &state_->signals, &state_->previous);
    state_->wake = eventfd(0, EFD_CLOEXEC);
    state_->watcher = std::jthread([state = state_](std::stop_token own) {
        if (watchDescriptors(*state, own)) {
            return;
        }
        const timespec tick{0, 100'000'000};
        while (!own.stop_requested()) {
            const int signal = sigtimedwait(&state->signals, nullptr, &tick);
            if (signal > 0) {
                state->take(signal);
            }
        }
    });
}

// Once the work is over its threads are gone: the watcher stops and the
// signals take their usual effect again.
InterruptionWatch::~InterruptionWatch()
{
    state_->watcher.request_stop();
    if (state_->wake >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(state_->wake, &one, sizeof one);
    }
    state_->watcher.join();
    if (state_->wake >= 0) {
        ::close(state_->wake);
    }
    // Interrupts that came during the work but were not read before the
    // watcher stopped belong to the watch.
    const timespec immediately{0, 0};
    for (int signal = sigtimedwait(&state_->signals, nullptr, &immediately); signal > 0;
         signal = sigtimedwait(&state_->signals, nullptr, &immediately)) {
        state_->take(signal);
    }
    // After an interrupt the command is ending (with 128 + signal()) and
    // unwinds to its exit: further interrupts are ignored until then, so a
    // second Ctrl+C a moment after the first cannot end the process by its
    // default effect on the way out.
    if (state_->received.load() != 0) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            if (sigismember(&state_->signals, signal) == 1) {
                sigaction(signal, &ignore, nullptr);
            }
        }
    }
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
