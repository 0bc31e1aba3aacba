// The interruption watch in a process of its own (a forked child): what
// interrupts do while work is watched and once the watch ends.

#include <gtest/gtest.h>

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
    for (const int second : {SIGINT, SIGTERM, SIGHUP}) {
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
