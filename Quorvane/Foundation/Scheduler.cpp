/*
 * Runs delayed actions in two ways: QtScheduler gives each one a single-shot QTimer, while
 * ManualScheduler keeps them in a map and runs them inside advance. Ids start at 1 in both, and
 * cancelling an unknown id does nothing.
 */
#include "Quorvane/Foundation/Scheduler.hpp"

#include <QTimer>
#include <limits>

namespace quorvane::app {

QDateTime QtScheduler::now() const { return QDateTime::currentDateTimeUtc(); }

Scheduler::TimerId QtScheduler::schedule(int delayMs, QObject* context, std::function<void()> action)
{
    const TimerId id = next_++;
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setInterval(std::max(0, delayMs));
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, action = std::move(action)] {
        // Forgotten before it runs, so the action may schedule or cancel freely. The timer is
        // still emitting, hence deleteLater.
        timers_.erase(id);
        timer->deleteLater();
        action();
    });
    timers_[id] = timer;
    timer->start();
    return id;
}

void QtScheduler::cancel(TimerId id)
{
    auto it = timers_.find(id);
    if (it == timers_.end()) {
        return;
    }
    // Null when the context was destroyed and took its child timer along.
    if (it->second) {
        it->second->deleteLater();
        static_cast<QTimer*>(it->second.data())->stop();
    }
    timers_.erase(it);
}

ManualScheduler::ManualScheduler(QDateTime start) : now_(std::move(start)) {}

Scheduler::TimerId ManualScheduler::schedule(int delayMs, QObject* context, std::function<void()> action)
{
    const TimerId id = next_++;
    pending_[id] = {now_.addMSecs(std::max(0, delayMs)), context, context != nullptr, std::move(action)};
    return id;
}

void ManualScheduler::cancel(TimerId id) { pending_.erase(id); }

void ManualScheduler::advance(int ms)
{
    const QDateTime end = now_.addMSecs(std::max(0, ms));
    for (;;) {
        // The earliest due action (first scheduled on ties).
        auto due = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            // The strict comparison keeps the lowest id on ties.
            if (it->second.due <= end && (due == pending_.end() || it->second.due < due->second.due)) {
                due = it;
            }
        }
        if (due == pending_.end()) {
            break;
        }
        Pending item = std::move(due->second);
        pending_.erase(due);
        // Actions scheduled by this one count from its due time: in advance(3000), one due at 650
        // that adds a 2000 wait sees it run at 2650.
        now_ = std::max(now_, item.due);
        if (item.hadContext && !item.context) {
            continue;
        }
        item.action();
    }
    now_ = end;
}

}  // namespace quorvane::app
