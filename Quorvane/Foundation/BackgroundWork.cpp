#include "Quorvane/Foundation/BackgroundWork.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "QuorvaneCore/Infrastructure/Log.hpp"

namespace quorvane::app {

namespace {

constexpr std::string_view logCategory = "background";

// The workers that have not ended yet, across the process. Never destroyed:
// a worker still ending while the process exits may touch it last.
struct Workers {
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t running = 0;
};

Workers& workers()
{
    static Workers* const all = new Workers();
    return *all;
}

void waitForAllWorkers() { waitForBackgroundWork(); }

// Whether results may still be queued for the GUI thread: no longer once the
// application object is going (only unwaited work can still try then).
struct Deliveries {
    std::mutex mutex;
    bool closed = false;
};

Deliveries& deliveries()
{
    static Deliveries* const all = new Deliveries();
    return *all;
}

void closeDeliveries()
{
    Deliveries& open = deliveries();
    std::lock_guard lock(open.mutex);
    open.closed = true;
}

void workerEnded()
{
    Workers& all = workers();
    std::lock_guard lock(all.mutex);
    if (--all.running == 0) {
        all.idle.notify_all();
    }
}

}  // namespace

namespace detail {

void startWorker(std::unique_ptr<Job> job, bool waited)
{
    // The application waits for its workers as it is destroyed, so none can
    // outlive it mid-delivery; an unwaited one finds deliveries closed then.
    static std::once_flag registered;
    std::call_once(registered, [] {
        qAddPostRoutine(waitForAllWorkers);
        qAddPostRoutine(closeDeliveries);
    });
    if (waited) {
        Workers& all = workers();
        std::lock_guard lock(all.mutex);
        ++all.running;
    }
    try {
        std::thread([job = std::move(job), waited]() mutable {
            job->run();
            // Everything the work held goes before it counts as ended.
            job.reset();
            if (waited) {
                workerEnded();
            }
        }).detach();
    } catch (...) {
        if (waited) {
            workerEnded();
        }
        throw;
    }
}

void deliver(const std::shared_ptr<TaskState>& state, std::function<void()> call)
{
    if (state->cancelled) {
        return;
    }
    // Held while the call is queued: the application object does not go
    // meanwhile (closeDeliveries waits for it).
    Deliveries& open = deliveries();
    std::lock_guard lock(open.mutex);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || open.closed) {
        return;
    }
    // The application object lives on the GUI thread: the guard and the
    // cancellation are read there, where they change.
    QMetaObject::invokeMethod(
        application,
        [state, call = std::move(call)] {
            if (!state->cancelled && state->guard) {
                call();
            }
        },
        Qt::QueuedConnection);
}

bool guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        quorvane::log::error(logCategory, std::string("A background task failed: ") + failure.what());
    } catch (...) {
        quorvane::log::error(logCategory, "A background task failed.");
    }
    return false;
}

}  // namespace detail

void waitForBackgroundWork()
{
    Workers& all = workers();
    std::unique_lock lock(all.mutex);
    all.idle.wait(lock, [&all] { return all.running == 0; });
}

bool waitForBackgroundWork(std::chrono::milliseconds limit)
{
    Workers& all = workers();
    std::unique_lock lock(all.mutex);
    return all.idle.wait_for(lock, limit, [&all] { return all.running == 0; });
}

// --- serial

struct SerialWork::Queue {
    std::mutex mutex;
    std::condition_variable progressed;
    std::deque<std::unique_ptr<detail::Job>> items;
    // Items given and items done, for drain().
    std::uint64_t given = 0;
    std::uint64_t done = 0;
    // A worker runs the items.
    bool active = false;

    // The worker's loop: the items one by one until none is left.
    static void work(const std::shared_ptr<Queue>& queue)
    {
        for (;;) {
            std::unique_ptr<detail::Job> item;
            {
                std::lock_guard lock(queue->mutex);
                if (queue->items.empty()) {
                    queue->active = false;
                    return;
                }
                item = std::move(queue->items.front());
                queue->items.pop_front();
            }
            item->run();
            item.reset();
            {
                std::lock_guard lock(queue->mutex);
                ++queue->done;
            }
            queue->progressed.notify_all();
        }
    }
};

SerialWork::SerialWork() : queue_(std::make_shared<Queue>()) {}

SerialWork::~SerialWork() = default;

void SerialWork::enqueue(std::unique_ptr<detail::Job> job)
{
    bool start = false;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->items.push_back(std::move(job));
        ++queue_->given;
        start = !std::exchange(queue_->active, true);
    }
    if (!start) {
        return;
    }
    try {
        detail::startWorker(detail::makeJob([queue = queue_] { Queue::work(queue); }));
    } catch (...) {
        std::lock_guard lock(queue_->mutex);
        queue_->active = false;
        throw;
    }
}

void SerialWork::drain() const
{
    std::unique_lock lock(queue_->mutex);
    const std::uint64_t target = queue_->given;
    queue_->progressed.wait(lock, [this, target] { return queue_->done >= target; });
}

std::shared_ptr<SerialWork> SerialWork::history()
{
    static const std::shared_ptr<SerialWork> queue = std::make_shared<SerialWork>();
    return queue;
}

}  // namespace quorvane::app
