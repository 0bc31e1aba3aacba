#pragma once
// A child task of a scan: runs on its own thread (with what its body was
// given: the scan's inputs are arguments, nothing is carried by the thread),
// with a stop token that fires when the scan's token or the child's own stop
// is requested. get() gives its
// value or throws what the task threw, so a failure in a child ends the scan
// with that error. The destructor requests stop and joins, so a scan that
// leaves early (at a cancellation point, or by an exception) never leaves a
// child running behind it.

#include <future>
#include <stop_token>
#include <thread>
#include <utility>

namespace quorvane {

template <typename T>
class ChildTask {
public:
    template <typename Body>
    ChildTask(std::stop_token parent, Body body)
    {
        std::packaged_task<T(std::stop_token)> task(std::move(body));
        future_ = task.get_future();
        thread_ = std::jthread([task = std::move(task), parent](std::stop_token own) mutable {
            std::stop_source combined;
            std::stop_callback fromParent(parent, [&combined] { combined.request_stop(); });
            std::stop_callback fromOwn(own, [&combined] { combined.request_stop(); });
            task(combined.get_token());
        });
    }
    ChildTask(const ChildTask&) = delete;
    ChildTask& operator=(const ChildTask&) = delete;
    ~ChildTask()
    {
        if (thread_.joinable()) {
            thread_.request_stop();
            thread_.join();
        }
    }

    // The task's value, once it is done; rethrows its exception.
    T get()
    {
        T value = future_.get();
        thread_.join();
        return value;
    }

private:
    std::future<T> future_;
    std::jthread thread_;
};

}  // namespace quorvane
