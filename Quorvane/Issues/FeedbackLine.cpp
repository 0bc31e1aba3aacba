/*
 * Holds one message and clears it through the scheduler; without a scheduler it stays until the
 * next show().
 */
#include "Quorvane/Issues/FeedbackLine.hpp"

#include "Quorvane/Foundation/Scheduler.hpp"

namespace quorvane::issues {

FeedbackLine::FeedbackLine(app::Scheduler* scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

void FeedbackLine::show(const QString& message)
{
    message_ = message;
    emit messageChanged();
    if (!scheduler_) {
        return;
    }
    scheduler_->schedule(clearDelayMs, this, [this] {
        // An earlier timer may have cleared the line already; no second signal then.
        if (!message_.isEmpty()) {
            message_.clear();
            emit messageChanged();
        }
    });
}

}  // namespace quorvane::issues
