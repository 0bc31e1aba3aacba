/*
 * Runs jobs one after another on a thread of its own. enqueue() adds to jobs_ and wakes run(),
 * which takes one job out under mutex_ but calls it with the mutex released, so a job may enqueue
 * more.
 */
#include "Quorvane/Foundation/SerialQueue.hpp"

namespace quorvane::app {

// thread_ is declared last, so the mutex, conditions and flags exist before run() starts.
SerialQueue::SerialQueue() : thread_([this] { run(); }) {}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SerialQueue::enqueue(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialQueue::drain()
{
    std::unique_lock lock(mutex_);
    // The last job leaves jobs_ before it runs, hence busy_. A job must not call drain(): it would
    // wait for itself.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SerialQueue::run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;  // stopping, and nothing left to do
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        try {
            job();
        } catch (...) {
            // A job reports its own failures; one that throws must not end the queue.
        }
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

std::shared_ptr<SerialQueue> SerialQueue::history()
{
    static const std::shared_ptr<SerialQueue> queue = std::make_shared<SerialQueue>();
    return queue;
}

}  // namespace quorvane::app
