#pragma once
// Interrupts (SIGINT, SIGTERM, SIGHUP) during work that leaves something
// behind when it is cut short: an unpacked build, a temporary file beside a
// report, a half-written folder.

#include <csignal>
#include <stop_token>

namespace quorvane::cli {

// While a watch lives, the interrupts do not end the process: they are
// blocked in the thread that makes it and in every thread started from it
// afterwards, and taken by a watcher thread (one the process was started
// ignoring stays ignored). The first one requests stop on
// token(); later ones change nothing (the work is already stopping and must
// still clean up). When a watch that took none ends, the interrupts take
// their usual effect again; after one was taken they are ignored until the
// process ends, as the caller then ends the command with 128 + signal() once
// it has cleaned up.
class InterruptionWatch {
public:
    InterruptionWatch();
    ~InterruptionWatch();
    InterruptionWatch(const InterruptionWatch&) = delete;
    InterruptionWatch& operator=(const InterruptionWatch&) = delete;

    std::stop_token token() const;
    // The first interrupt taken, 0 when none came.
    int signal() const;

    // What the watch and its watcher thread share (defined with the watch).
    struct State;

private:
    State* state_;
};

// Holds the interrupts back in the calling thread while short work that must
// not be cut in half runs (a file written beside its place and renamed over
// it); one that came meanwhile takes its usual effect when this ends. For a
// process with this one thread.
class DeferredInterrupts {
public:
    DeferredInterrupts();
    ~DeferredInterrupts();
    DeferredInterrupts(const DeferredInterrupts&) = delete;
    DeferredInterrupts& operator=(const DeferredInterrupts&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace quorvane::cli
