#pragma once
// Interrupts (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and a closed output during
// work that leaves something behind when it is cut short: an unpacked
// build, a temporary file beside a report, a half-written folder.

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
//
// A closed output counts as an interrupt too, taken as SIGPIPE: a write
// into standard output or standard error whose reader is gone (the end of
// `quorvane scan --progress BIG.ipa | head -n 3`) no longer ends the process
// by SIGPIPE in the middle of the work. SIGPIPE comes to the thread that
// wrote, so while a watch lives it is caught by a handler, and a writer
// that meets EPIPE (SIGPIPE ignored) says so with outputClosed(); either
// way the watcher first makes sure that standard output or standard error is
// the one closed (a pipe to a child program is not the command's output).
class InterruptionWatch {
public:
    InterruptionWatch();
    ~InterruptionWatch();
    InterruptionWatch(const InterruptionWatch&) = delete;
    InterruptionWatch& operator=(const InterruptionWatch&) = delete;

    std::stop_token token() const;
    // The first interrupt taken (SIGPIPE for a closed output), 0 when none came.
    int signal() const;

    // What the watch and its watcher thread share (defined with the watch).
    struct State;

private:
    State* state_;
};

// Tells the watch, if one lives, that a write into standard output or
// standard error failed with EPIPE. Safe to call from any thread.
void outputClosed() noexcept;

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
