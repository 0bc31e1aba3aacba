/*
 * Delivers the scan history through a callback, either read on a worker thread or taken from a
 * fixed list. Both sources post the callback as a queued call and drop it if the context object
 * has been destroyed.
 */
#include "Quorvane/History/HistoryEntriesSource.hpp"

#include "QuorvaneCore/Model/ScanHistoryManager.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

namespace quorvane::app::history {

StoredHistorySource::StoredHistorySource(std::shared_ptr<ScanHistoryManager> manager)
    : manager_(std::move(manager)), queue_(std::make_unique<QThreadPool>())
{
    queue_->setMaxThreadCount(1);
}

StoredHistorySource::~StoredHistorySource()
{
    // Blocks until the running and waiting reads have finished.
    queue_->waitForDone();
}

void StoredHistorySource::load(QObject* context, Loaded loaded)
{
    QPointer<QObject> guard(context);
    // The job holds its own reference to the manager and so does not touch this object.
    std::shared_ptr<ScanHistoryManager> manager = manager_;
    queue_->start([guard, manager, loaded = std::move(loaded)] {
        auto history = manager->loadHistory();
        // Back on the GUI thread (the application object lives there), where
        // the context can be checked safely.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, loaded, history = std::move(history)]() mutable {
                if (guard) {
                    loaded(std::move(history));
                }
            },
            Qt::QueuedConnection);
    });
}

void FixedHistorySource::load(QObject* context, Loaded loaded)
{
    QPointer<QObject> guard(context);
    // Queued even though the list is at hand, so loaded never runs inside load() itself.
    QMetaObject::invokeMethod(
        context,
        [guard, loaded = std::move(loaded), history = history_]() mutable {
            if (guard) {
                loaded(std::move(history));
            }
        },
        Qt::QueuedConnection);
}

}  // namespace quorvane::app::history
