#pragma once
// The one way the app runs work off the GUI thread and brings its outcome
// back.
//
// runInBackground(guard, work, done) runs work on a worker thread and then
// done(result) on the GUI thread, unless by then the guard object is gone or
// the task was cancelled: a window that closed, a card that went away, a
// request the user stopped never hears of its work again. The work is handed
// a WorkContext: its stop token (cancel() and the handle's destructor
// request the stop) and post(), which sends a call to the GUI thread under
// the same guard, in order with everything else the work sends, its result
// last.
//
// Neither cancel() nor the handle's destructor ever waits: the work winds
// down on its own thread. It therefore owns what it uses (copies, shared
// pointers) and never borrows from whoever started it. waitForBackgroundWork()
// blocks until every piece of work has returned and let go of what it held;
// the application calls it as it ends (so a cancelled scan has removed what
// it unpacked before the process goes), and it runs again when the
// QCoreApplication is destroyed.
//
// SerialWork runs what it is given one item after another, in the order
// given, for a resource that takes one user at a time (the history file).
//
// A work may take (const WorkContext&), (std::stop_token) or nothing; done
// takes the work's result, or nothing when the work returns void. An
// exception that escapes a work is logged and its result dropped: a work
// reports its own failures in its result.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace quorvane::app {

namespace detail {

// What a task's handle, its worker and its deliveries share.
struct TaskState {
    explicit TaskState(QObject* guardObject) : guard(guardObject) {}
    // Read on the GUI thread only.
    const QPointer<QObject> guard;
    std::stop_source stop;
    // Set on the GUI thread by cancel(); deliveries check it there.
    std::atomic<bool> cancelled{false};
    // Set by the worker once the work has returned.
    std::atomic<bool> finished{false};
};

// A piece of work with everything it owns, run once.
class Job {
public:
    virtual ~Job() = default;
    virtual void run() = 0;
};

template <typename Fn>
class JobOf final : public Job {
public:
    explicit JobOf(Fn fn) : fn_(std::move(fn)) {}
    void run() override { fn_(); }

private:
    Fn fn_;
};

template <typename Fn>
std::unique_ptr<Job> makeJob(Fn fn)
{
    return std::make_unique<JobOf<Fn>>(std::move(fn));
}

// Runs job on a worker thread of its own and lets it go there. A waited
// worker counts among those waitForBackgroundWork() waits for.
void startWorker(std::unique_ptr<Job> job, bool waited = true);
// Queues call for the GUI thread, where it runs while the task is neither
// cancelled nor without its guard.
void deliver(const std::shared_ptr<TaskState>& state, std::function<void()> call);
// Runs a work, catching and logging what escapes it; false when it threw.
bool guarded(const std::function<void()>& work);

}  // namespace detail

// What a work is handed.
class WorkContext {
public:
    explicit WorkContext(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}

    std::stop_token stopToken() const { return state_->stop.get_token(); }
    bool stopRequested() const { return state_->stop.stop_requested(); }
    // Runs call on the GUI thread after everything this work sent before,
    // unless the guard is gone or the task cancelled by then.
    void post(std::function<void()> call) const { detail::deliver(state_, std::move(call)); }

private:
    std::shared_ptr<detail::TaskState> state_;
};

// The handle of one background task. Destroying it cancels the task.
class BackgroundTask {
public:
    BackgroundTask() = default;
    explicit BackgroundTask(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}
    ~BackgroundTask() { cancel(); }
    BackgroundTask(BackgroundTask&& other) noexcept : state_(std::move(other.state_)) {}
    // Cancels the task it replaces.
    BackgroundTask& operator=(BackgroundTask&& other) noexcept
    {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Asks the work to stop and drops whatever it still sends; returns at
    // once. GUI thread.
    void cancel()
    {
        if (state_) {
            state_->cancelled = true;
            state_->stop.request_stop();
        }
    }
    bool isCancelled() const { return state_ && state_->cancelled; }
    // The work has not returned yet (cancelled or not). Its result may still
    // be on its way to the GUI thread after: cancelling then drops it.
    bool isRunning() const { return state_ && !state_->finished; }
    bool isNull() const { return !state_; }
    // Lets the task go without cancelling it: the work runs to its end and
    // its result still reaches the guard while the guard lives.
    void detach() { state_.reset(); }

private:
    std::shared_ptr<detail::TaskState> state_;
};

namespace detail {

template <typename Work>
decltype(auto) invokeWork(Work& work, const WorkContext& context)
{
    if constexpr (std::is_invocable_v<Work&, const WorkContext&>) {
        return work(context);
    } else if constexpr (std::is_invocable_v<Work&, std::stop_token>) {
        return work(context.stopToken());
    } else {
        return work();
    }
}

// The body of a task: the work, then its result handed to done. skipWhenStopped:
// a work cancelled before it began does not run at all.
template <typename Work, typename Done>
auto taskBody(std::shared_ptr<TaskState> state, Work work, Done done, bool skipWhenStopped)
{
    return [state = std::move(state), work = std::move(work), done = std::make_shared<Done>(std::move(done)),
            skipWhenStopped]() mutable {
        if (skipWhenStopped && state->stop.stop_requested()) {
            return;
        }
        const WorkContext context(state);
        using Result = std::decay_t<decltype(invokeWork(work, context))>;
        if constexpr (std::is_void_v<Result>) {
            if (guarded([&] { invokeWork(work, context); })) {
                context.post([done] { (*done)(); });
            }
        } else {
            auto result = std::make_shared<std::optional<Result>>();
            if (guarded([&] { result->emplace(invokeWork(work, context)); })) {
                context.post([done, result] { (*done)(std::move(**result)); });
            }
        }
    };
}

// Marks the task finished once its body has returned and let go of
// everything it held.
template <typename Body>
auto finishing(std::shared_ptr<TaskState> state, Body body)
{
    return [state = std::move(state), body = std::optional<Body>(std::move(body))]() mutable {
        (*body)();
        body.reset();
        state->finished = true;
    };
}

}  // namespace detail

// Runs work on a worker thread, then done with its result on the GUI thread
// while guard lives and the task is not cancelled. The work always runs,
// perhaps with its stop already requested (so it can clean up what it must).
// Call on the GUI thread.
template <typename Work, typename Done>
[[nodiscard]] BackgroundTask runInBackground(QObject* guard, Work work, Done done)
{
    auto state = std::make_shared<detail::TaskState>(guard);
    detail::startWorker(
        detail::makeJob(detail::finishing(state, detail::taskBody(state, std::move(work), std::move(done), false))));
    return BackgroundTask(std::move(state));
}

// As runInBackground, for work that waits on another program that may never
// answer (a keyring whose unlock prompt nobody sees): waitForBackgroundWork()
// does not wait for it, so the application can always end. Such work must
// hold nothing that has to be finished before the process goes, and should
// still give up when its stop is requested.
template <typename Work, typename Done>
[[nodiscard]] BackgroundTask runUnwaited(QObject* guard, Work work, Done done)
{
    auto state = std::make_shared<detail::TaskState>(guard);
    detail::startWorker(
        detail::makeJob(detail::finishing(state, detail::taskBody(state, std::move(work), std::move(done), false))),
        false);
    return BackgroundTask(std::move(state));
}

// Work that reports nothing (it still stops when asked through its token).
template <typename Work>
[[nodiscard]] BackgroundTask runInBackground(Work work)
{
    return runInBackground(nullptr, std::move(work), [](auto&&...) {});
}

// Blocks until every work started through this file (but runUnwaited's) has
// returned and let go of what it held. Never from inside a work.
void waitForBackgroundWork();
// As above, for at most limit; false when work still runs then.
bool waitForBackgroundWork(std::chrono::milliseconds limit);

// Items that run one at a time, in the order they were given, on one worker
// thread while there are any. Destroying the queue waits for nothing: the
// items already given still run.
class SerialWork {
public:
    SerialWork();
    ~SerialWork();
    SerialWork(const SerialWork&) = delete;
    SerialWork& operator=(const SerialWork&) = delete;

    // As runInBackground, after every item given before. A cancelled item
    // that has not begun is skipped.
    template <typename Work, typename Done>
    [[nodiscard]] BackgroundTask run(QObject* guard, Work work, Done done)
    {
        auto state = std::make_shared<detail::TaskState>(guard);
        enqueue(detail::makeJob(
            detail::finishing(state, detail::taskBody(state, std::move(work), std::move(done), true))));
        return BackgroundTask(std::move(state));
    }
    // An item that reports nothing and cannot be cancelled (a save).
    template <typename Work>
    void post(Work work)
    {
        enqueue(detail::makeJob([work = std::move(work)]() mutable { detail::guarded([&] { work(); }); }));
    }
    // Blocks until every item given before the call has run (tests, the
    // end of the process).
    void drain() const;

    // The queue of the scan-history file, shared by everything in the
    // process that reads or writes it.
    static std::shared_ptr<SerialWork> history();

private:
    struct Queue;
    void enqueue(std::unique_ptr<detail::Job> job);

    std::shared_ptr<Queue> queue_;
};

}  // namespace quorvane::app
