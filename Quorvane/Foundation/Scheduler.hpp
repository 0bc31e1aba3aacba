#pragma once
// The clock and timers the view models use, so tests can move time on
// instead of waiting.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>

namespace quorvane::app {

class Scheduler {
public:
    using TimerId = std::uint64_t;
    virtual ~Scheduler() = default;

    virtual QDateTime now() const = 0;
    // Runs action once after delayMs on the GUI thread, unless cancelled
    // first or context is destroyed first.
    virtual TimerId schedule(int delayMs, QObject* context, std::function<void()> action) = 0;
    virtual void cancel(TimerId id) = 0;
};

// Real time and Qt's timers.
class QtScheduler final : public Scheduler {
public:
    QDateTime now() const override;
    TimerId schedule(int delayMs, QObject* context, std::function<void()> action) override;
    void cancel(TimerId id) override;

private:
    TimerId next_ = 1;
    std::map<TimerId, QPointer<QObject>> timers_;
};

// A clock that stands still until advanced; due actions run in time order.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));

    QDateTime now() const override { return now_; }
    TimerId schedule(int delayMs, QObject* context, std::function<void()> action) override;
    void cancel(TimerId id) override;

    // Moves the clock on by ms, running every action that falls due.
    void advance(int ms);
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        QDateTime due;
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> action;
    };
    QDateTime now_;
    TimerId next_ = 1;
    std::map<TimerId, Pending> pending_;
};

}  // namespace quorvane::app
