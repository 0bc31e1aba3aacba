#pragma once
// One background thread that runs jobs one at a time, in the order they
// were queued. The destructor lets the queued jobs finish, then joins.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quorvane::app {

class SerialQueue {
public:
    SerialQueue();
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void enqueue(std::function<void()> job);
    // Blocks until every job queued before the call has run (tests).
    void drain();

    // The queue of the scan history, shared by every window of the process.
    static std::shared_ptr<SerialQueue> history();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace quorvane::app
