#include "Quorvane/Foundation/HistoryUseCase.hpp"

#include <QCoreApplication>
#include <QPointer>

#include "Quorvane/Foundation/SerialQueue.hpp"

namespace quorvane::app {

HistoryUseCase::HistoryUseCase(quorvane::ScanHistoryManager manager, std::shared_ptr<SerialQueue> queue)
    : manager_(std::move(manager)), queue_(queue ? std::move(queue) : SerialQueue::history())
{
}

void HistoryUseCase::load(QObject* context,
                          std::function<void(std::vector<quorvane::ScanHistoryEntry>)> done) const
{
    QPointer<QObject> guard(context);
    queue_->enqueue([manager = manager_, guard, done = std::move(done)] {
        auto entries = manager.loadHistory();
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) {
            return;
        }
        // Back on the GUI thread, where the guard can be read safely.
        QMetaObject::invokeMethod(
            application,
            [guard, done, entries = std::move(entries)]() mutable {
                if (guard) {
                    done(std::move(entries));
                }
            },
            Qt::QueuedConnection);
    });
}

void HistoryUseCase::save(quorvane::ScanHistoryEntry entry) const
{
    queue_->enqueue([manager = manager_, entry = std::move(entry)] { manager.saveEntry(entry); });
}

void HistoryUseCase::renewBookmark(std::string filePath, quorvane::Bytes bookmark) const
{
    queue_->enqueue([manager = manager_, filePath = std::move(filePath), bookmark = std::move(bookmark)] {
        for (quorvane::ScanHistoryEntry entry : manager.loadHistory()) {
            if (entry.filePath == filePath) {
                entry.securityScopedBookmarkData = bookmark;
                manager.saveEntry(entry);
                return;
            }
        }
    });
}

void HistoryUseCase::clear() const
{
    queue_->enqueue([manager = manager_] { manager.clearHistory(); });
}

}  // namespace quorvane::app
