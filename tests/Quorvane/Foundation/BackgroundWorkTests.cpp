// Work off the GUI thread: results come back on the GUI thread to a guard
// that still lives, cancelling never waits for the work, what the work sends
// arrives in order before its result, and the serial queue runs its items
// one at a time in the order given.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Quorvane/Foundation/BackgroundWork.hpp"

using namespace quorvane::app;
using namespace std::chrono_literals;

namespace {

// Holds a work until the test opens it; stubborn ones ignore a stop request.
class Gate {
public:
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }
    // False when stopped first.
    bool pass(std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait(lock, stop, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool open_ = false;
};

template <typename Done>
bool pumpUntil(Done done, std::chrono::milliseconds limit = 5s)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Lets the calls already queued for the GUI thread run.
void deliverQueued()
{
    ASSERT_TRUE(waitForBackgroundWork(10s));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

TEST(BackgroundWork, TheResultComesBackOnTheGuiThread)
{
    QObject guard;
    std::atomic<QThread*> workedOn{nullptr};
    QThread* deliveredOn = nullptr;
    std::optional<int> result;
    BackgroundTask task = runInBackground(
        &guard,
        [&workedOn] {
            workedOn = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            deliveredOn = QThread::currentThread();
            result = value;
        });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 42);
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
    EXPECT_NE(workedOn.load(), QCoreApplication::instance()->thread());
    EXPECT_FALSE(task.isRunning());
}

TEST(BackgroundWork, NothingArrivesOnceTheGuardIsGone)
{
    Gate gate;
    bool delivered = false;
    BackgroundTask task;
    {
        QObject guard;
        task = runInBackground(
            &guard,
            [&gate](const WorkContext& context) {
                gate.pass();
                context.post([] {});
                return 1;
            },
            [&delivered](int) { delivered = true; });
    }
    gate.open();
    deliverQueued();
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(task.isRunning());
    EXPECT_FALSE(task.isCancelled());
}

// Cancelling or dropping the handle returns while the work is still busy
// (here it even ignores the request); nothing of the work arrives after,
// not even what it had sent before.
TEST(BackgroundWork, CancellingNeverWaitsForTheWork)
{
    QObject guard;
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropped" : "cancelled");
        auto gate = std::make_shared<Gate>();
        std::atomic<bool> sent{false};
        std::atomic<bool> ended{false};
        int arrived = 0;
        std::optional<BackgroundTask> task = runInBackground(
            &guard,
            [gate, &sent, &ended](const WorkContext& context) {
                context.post([] {});
                sent = true;
                gate->pass();
                ended = true;
                return 7;
            },
            [&arrived](int) { ++arrived; });
        ASSERT_TRUE(pumpUntil([&] { return sent.load(); }));
        ASSERT_TRUE(task->isRunning());

        const auto before = std::chrono::steady_clock::now();
        if (drop) {
            task.reset();
        } else {
            task->cancel();
            EXPECT_TRUE(task->isCancelled());
            EXPECT_TRUE(task->isRunning());
        }
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
        EXPECT_FALSE(ended);
        EXPECT_FALSE(waitForBackgroundWork(50ms)) << "the work still runs";

        gate->open();
        deliverQueued();
        EXPECT_TRUE(ended);
        EXPECT_EQ(arrived, 0);
    }
}

TEST(BackgroundWork, ACancelReachesTheWorkThroughItsStopToken)
{
    QObject guard;
    Gate gate;
    std::atomic<bool> waiting{false};
    std::atomic<bool> stopped{false};
    bool delivered = false;
    BackgroundTask task = runInBackground(
        &guard,
        [&](std::stop_token stop) {
            waiting = true;
            stopped = !gate.pass(stop);
        },
        [&delivered] { delivered = true; });
    ASSERT_TRUE(pumpUntil([&] { return waiting.load(); }));
    task.cancel();
    // The gate never opens: only the stop request ends the wait.
    deliverQueued();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(task.isRunning());
    EXPECT_FALSE(delivered);
}

TEST(BackgroundWork, WhatTheWorkSendsArrivesInOrderBeforeItsResult)
{
    QObject guard;
    std::vector<int> arrived;
    bool finished = false;
    BackgroundTask task = runInBackground(
        &guard,
        [&arrived](const WorkContext& context) {
            for (int i = 0; i < 1000; ++i) {
                context.post([&arrived, i] { arrived.push_back(i); });
            }
            return static_cast<int>(1000);
        },
        [&](int count) {
            EXPECT_EQ(static_cast<int>(arrived.size()), count);
            finished = true;
        });
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    ASSERT_EQ(arrived.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(arrived[static_cast<std::size_t>(i)], i);
    }
}

TEST(BackgroundWork, ManyTasksAtOnceEachAnswerOnce)
{
    QObject guard;
    constexpr int count = 300;
    std::vector<int> answers(count, 0);
    std::vector<BackgroundTask> tasks;
    for (int i = 0; i < count; ++i) {
        tasks.push_back(runInBackground(
            &guard, [i] { return i * 2; }, [&answers, i](int value) { answers[static_cast<std::size_t>(i)] += value; }));
    }
    deliverQueued();
    ASSERT_TRUE(pumpUntil([&] {
        return std::all_of(tasks.begin(), tasks.end(), [](const BackgroundTask& task) { return !task.isRunning(); });
    }));
    QCoreApplication::processEvents();
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(answers[static_cast<std::size_t>(i)], i * 2) << i;
    }
}

// A work that throws is logged and answers nothing; the serial queue goes on.
TEST(BackgroundWork, AWorkThatThrowsAnswersNothing)
{
    QObject guard;
    bool delivered = false;
    BackgroundTask task = runInBackground(
        &guard, []() -> int { throw std::runtime_error("broken"); }, [&delivered](int) { delivered = true; });
    deliverQueued();
    EXPECT_FALSE(delivered);

    SerialWork queue;
    std::atomic<bool> after{false};
    queue.post([] { throw std::runtime_error("broken"); });
    queue.post([&after] { after = true; });
    queue.drain();
    EXPECT_TRUE(after);
}

TEST(SerialWork, ItemsRunOneAtATimeInTheOrderGiven)
{
    QObject guard;
    SerialWork queue;
    constexpr int count = 2000;
    std::mutex mutex;
    std::vector<int> ran;
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};
    std::vector<int> answered;
    std::vector<BackgroundTask> reads;
    for (int i = 0; i < count; ++i) {
        auto item = [&, i] {
            mostInside = std::max(mostInside.load(), ++inside);
            {
                std::lock_guard lock(mutex);
                ran.push_back(i);
            }
            --inside;
            return i;
        };
        if (i % 2 == 0) {
            queue.post(item);
        } else {
            reads.push_back(queue.run(&guard, item, [&answered](int value) { answered.push_back(value); }));
        }
    }
    queue.drain();
    EXPECT_EQ(mostInside, 1);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
    ASSERT_TRUE(pumpUntil([&] { return answered.size() == reads.size(); }));
    EXPECT_TRUE(std::is_sorted(answered.begin(), answered.end()));
}

// A cancelled item that has not begun is skipped; the queue's owner going
// away waits for nothing, and what was given still runs.
TEST(SerialWork, CancelledItemsAreSkippedAndGivenOnesOutliveTheQueue)
{
    QObject guard;
    auto gate = std::make_shared<Gate>();
    std::atomic<int> ran{0};
    bool answered = false;
    {
        SerialWork queue;
        queue.post([gate] { gate->pass(); });
        BackgroundTask skipped = queue.run(
            &guard, [&ran] { ++ran; }, [&answered] { answered = true; });
        skipped.cancel();
        queue.post([&ran] { ran += 10; });
        // The queue goes while its first item still waits at the gate.
    }
    EXPECT_FALSE(waitForBackgroundWork(50ms));
    gate->open();
    deliverQueued();
    EXPECT_EQ(ran, 10);
    EXPECT_FALSE(answered);
}

// drain() waits for what was given before it, and for nothing after.
TEST(SerialWork, DrainWaitsForTheItemsGivenBefore)
{
    SerialWork queue;
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i) {
        queue.post([&done] {
            std::this_thread::sleep_for(1ms);
            ++done;
        });
    }
    queue.drain();
    EXPECT_EQ(done, 50);
    // Idle, the queue has no worker; the next item starts one again.
    queue.post([&done] { ++done; });
    queue.drain();
    EXPECT_EQ(done, 51);
}
