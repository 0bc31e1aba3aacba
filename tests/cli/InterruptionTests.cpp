// The interruption watch in a process of its own (a forked child): what
// interrupts do while work is watched and once the watch ends.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/Interruption.hpp"

namespace {

// Runs body in a child and answers how it ended: its exit code, or minus
// the signal that ended it.
template <typename Body>
int inChild(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

// A second Ctrl+C a moment after the first, as the work stops and the
// command unwinds to its exit: it must not end the process by its default
// effect before the command answers 128 + the first signal.
TEST(InterruptionWatch, ASecondInterruptOnTheWayOutDoesNotEndTheProcess)
{
    for (const int second : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        SCOPED_TRACE(second);
        const int code = inChild([second] {
            int taken = 0;
            {
                const quorvane::cli::InterruptionWatch watch;
                ::kill(::getpid(), SIGINT);
                while (watch.signal() == 0) {
                    ::usleep(100);
                }
                taken = watch.signal();
            }
            ::kill(::getpid(), second);
            ::usleep(20'000);
            return 128 + taken;
        });
        EXPECT_EQ(code, 128 + SIGINT);
    }
}

// A watch that took no interrupt gives them back their usual effect.
TEST(InterruptionWatch, AfterAQuietWatchAnInterruptEndsTheProcess)
{
    const int code = inChild([] {
        { const quorvane::cli::InterruptionWatch watch; }
        ::kill(::getpid(), SIGTERM);
        ::usleep(200'000);
        return 0;
    });
    EXPECT_EQ(code, -SIGTERM);
}

// SIGQUIT is an interrupt like the others: taken, not a core dump.
TEST(InterruptionWatch, SIGQUITIsTakenLikeTheOtherInterrupts)
{
    const int code = inChild([] {
        const quorvane::cli::InterruptionWatch watch;
        ::kill(::getpid(), SIGQUIT);
        for (int i = 0; i < 100'000 && watch.signal() == 0; ++i) {
            ::usleep(100);
        }
        return 128 + watch.signal();
    });
    EXPECT_EQ(code, 128 + SIGQUIT);
}

namespace {

// Within a watch: a write into a pipe whose reader is gone that is not the
// process's output (one to a child program), then one into standard error
// whose reader is gone. Answers 128 + what the watch took, or a code below
// 128 for what went wrong on the way.
int closeOutputDuringAWatch(bool startedIgnoringPipe)
{
    ::signal(SIGPIPE, startedIgnoringPipe ? SIG_IGN : SIG_DFL);
    int child[2];
    int output[2];
    if (::pipe(child) != 0 || ::pipe(output) != 0) {
        return 10;
    }
    ::close(child[0]);
    int taken = 0;
    {
        const quorvane::cli::InterruptionWatch watch;
        if (::write(child[1], "x", 1) >= 0 || errno != EPIPE) {
            return 11;
        }
        ::usleep(50'000);
        if (watch.signal() != 0) {
            return 12;  // a child's pipe is not the command's output
        }
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        if (::write(STDERR_FILENO, "x", 1) >= 0 || errno != EPIPE) {
            return 13;
        }
        if (startedIgnoringPipe) {
            quorvane::cli::outputClosed();  // as the progress writer does on EPIPE
        }
        for (int i = 0; i < 100'000 && watch.signal() == 0; ++i) {
            ::usleep(100);
        }
        taken = watch.signal();
    }
    // The message on the way out, into the closed output, does not end it.
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, "cancelled\n", 10);
    return 128 + taken;
}

}  // namespace

// A closed output during a watch is taken as SIGPIPE: the process goes on
// to clean up and end with 128 + SIGPIPE, whether SIGPIPE came (and was
// caught) or the process was started ignoring it and its writer saw EPIPE.
TEST(InterruptionWatch, AClosedOutputIsTakenAsSIGPIPE)
{
    EXPECT_EQ(inChild([] { return closeOutputDuringAWatch(false); }), 128 + SIGPIPE);
    EXPECT_EQ(inChild([] { return closeOutputDuringAWatch(true); }), 128 + SIGPIPE);
}

// After a quiet watch a closed output has its usual effect again.
TEST(InterruptionWatch, AfterAQuietWatchAClosedOutputEndsTheProcess)
{
    const int code = inChild([] {
        ::signal(SIGPIPE, SIG_DFL);
        { const quorvane::cli::InterruptionWatch watch; }
        int output[2];
        if (::pipe(output) != 0) {
            return 10;
        }
        ::close(output[0]);
        [[maybe_unused]] const auto written = ::write(output[1], "x", 1);
        return 0;
    });
    EXPECT_EQ(code, -SIGPIPE);
}
