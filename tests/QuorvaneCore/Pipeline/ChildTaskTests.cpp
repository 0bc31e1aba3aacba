#include "QuorvaneCore/Pipeline/ChildTask.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorvane {
namespace {

// A child that fails hands its exception to the scan: before, a worker
// thread's std::bad_alloc ended the process and left the unpacked build.
TEST(ChildTask, PassesItsExceptionOnAndStopsItsSiblings)
{
    std::atomic<bool> siblingStopped = false;
    try {
        ChildTask<int> sibling(std::stop_token{}, [&](std::stop_token stop) {
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            siblingStopped = true;
            return 0;
        });
        ChildTask<std::string> failing(std::stop_token{}, [](std::stop_token) -> std::string { throw std::bad_alloc(); });
        (void)failing.get();
        FAIL() << "the child's exception was not passed on";
    } catch (const std::bad_alloc&) {
        EXPECT_TRUE(siblingStopped) << "a sibling must be stopped and joined before the exception leaves";
    }

    std::stop_source scan;
    ChildTask<bool> child(scan.get_token(), [](std::stop_token stop) {
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    });
    scan.request_stop();
    EXPECT_TRUE(child.get());
}

}  // namespace
}  // namespace quorvane
