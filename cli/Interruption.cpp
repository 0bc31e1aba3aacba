#include "cli/Interruption.hpp"

#include <array>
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

constexpr std::array<int, 4> interruptSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

bool startedIgnoring(int signal)
{
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The interrupts the process takes: one it was started ignoring (SIGHUP
// under nohup, SIGINT in a background job of a script) stays ignored.
sigset_t interrupts()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : interruptSignals) {
        if (!startedIgnoring(signal)) {
            sigaddset(&set, signal);
        }
    }
    return set;
}

// Where a closed output is noted for the watcher: an event counter made once
// and kept for the process's life, so a handler never writes into a
// descriptor that was closed meanwhile.
std::atomic<int> closedOutputNotes{-1};

int closedOutputDescriptor()
{
    static const int descriptor = [] {
        const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        closedOutputNotes.store(fd);
        return fd;
    }();
    return descriptor;
}

void noteClosedOutput() noexcept
{
    const int fd = closedOutputNotes.load();
    if (fd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(fd, &one, sizeof one);
    }
}

// All a signal handler may safely do: note it.
void onPipeSignal(int)
{
    const int saved = errno;
    noteClosedOutput();
    errno = saved;
}

// Takes what was noted; true when something was.
bool takeClosedOutputNotes()
{
    const int fd = closedOutputNotes.load();
    std::uint64_t count = 0;
    return fd >= 0 && ::read(fd, &count, sizeof count) == static_cast<ssize_t>(sizeof count) && count > 0;
}

// Whether standard output or standard error leads nowhere any more: the
// reader of its pipe (or the peer of its socket) is gone.
bool standardOutputClosed()
{
    pollfd outputs[2] = {{STDOUT_FILENO, POLLOUT, 0}, {STDERR_FILENO, POLLOUT, 0}};
    if (::poll(outputs, 2, 0) <= 0) {
        return false;
    }
    for (const auto& output : outputs) {
        if ((output.revents & (POLLERR | POLLHUP)) != 0 && (output.revents & POLLNVAL) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

struct InterruptionWatch::State {
    sigset_t signals = interrupts();
    sigset_t previous{};
    // SIGPIPE's disposition before the watch, and whether the watch caught it.
    struct sigaction previousPipe {};
    bool catchesPipe = false;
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

    // After a note of a closed output: takes it when it is the command's own.
    void lookAtOutput()
    {
        if (takeClosedOutputNotes() && standardOutputClosed()) {
            take(SIGPIPE);
        }
    }
};

namespace {

// Waits for the interrupts on a signal descriptor, for notes of a closed
// output and for the end of the watch on its wake descriptor; returns false
// when that cannot be done, so the caller looks at intervals instead.
bool watchDescriptors(InterruptionWatch::State& state, const std::stop_token& own)
{
    const int notes = closedOutputNotes.load();
    if (state.wake < 0 || notes < 0) {
        return false;
    }
    const int signals = signalfd(-1, &state.signals, SFD_CLOEXEC);
    if (signals < 0) {
        return false;
    }
    bool watched = true;
    pollfd descriptors[3] = {{signals, POLLIN, 0}, {state.wake, POLLIN, 0}, {notes, POLLIN, 0}};
    while (!own.stop_requested()) {
        if (::poll(descriptors, 3, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            watched = false;
            break;
        }
        if (((descriptors[0].revents | descriptors[1].revents | descriptors[2].revents) &
             (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            watched = false;
            break;
        }
        if ((descriptors[0].revents & POLLIN) != 0) {
            signalfd_siginfo info{};
            if (::read(signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                state.take(static_cast<int>(info.ssi_signo));
            }
        }
        if ((descriptors[2].revents & POLLIN) != 0) {
            state.lookAtOutput();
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
    // Notes left by an earlier watch (a pipe to a child closed, say) are not
    // this one's.
    if (closedOutputDescriptor() >= 0) {
        (void)takeClosedOutputNotes();
        if (!startedIgnoring(SIGPIPE)) {
            struct sigaction catchPipe {};
            catchPipe.sa_handler = onPipeSignal;
            sigemptyset(&catchPipe.sa_mask);
            catchPipe.sa_flags = SA_RESTART;
            state_->catchesPipe = sigaction(SIGPIPE, &catchPipe, &state_->previousPipe) == 0;
        }
    }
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
            state->lookAtOutput();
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
    // watcher stopped belong to the watch; so does a closed output.
    const timespec immediately{0, 0};
    for (int signal = sigtimedwait(&state_->signals, nullptr, &immediately); signal > 0;
         signal = sigtimedwait(&state_->signals, nullptr, &immediately)) {
        state_->take(signal);
    }
    state_->lookAtOutput();
    // After an interrupt the command is ending (with 128 + signal()) and
    // unwinds to its exit: further interrupts are ignored until then, so a
    // second Ctrl+C a moment after the first cannot end the process by its
    // default effect on the way out, nor can the message it writes into a
    // closed output.
    if (state_->received.load() != 0) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (const int signal : interruptSignals) {
            if (sigismember(&state_->signals, signal) == 1) {
                sigaction(signal, &ignore, nullptr);
            }
        }
        if (state_->catchesPipe) {
            sigaction(SIGPIPE, &ignore, nullptr);
        }
    } else if (state_->catchesPipe) {
        sigaction(SIGPIPE, &state_->previousPipe, nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &state_->previous, nullptr);
    delete state_;
}

std::stop_token InterruptionWatch::token() const { return state_->cancel.get_token(); }

int InterruptionWatch::signal() const { return state_->received.load(); }

void outputClosed() noexcept { noteClosedOutput(); }

DeferredInterrupts::DeferredInterrupts()
{
    const sigset_t set = interrupts();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

DeferredInterrupts::~DeferredInterrupts() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace quorvane::cli
