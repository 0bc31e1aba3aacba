#include "Quorvane/Foundation/HistoryUseCase.hpp"

#include "Quorvane/Foundation/BackgroundWork.hpp"

namespace quorvane::app {

HistoryUseCase::HistoryUseCase(quorvane::ScanHistoryManager manager, std::shared_ptr<SerialWork> queue)
    : manager_(std::move(manager)), queue_(queue ? std::move(queue) : SerialWork::history())
{
}

void HistoryUseCase::load(QObject* context,
                          std::function<void(std::vector<quorvane::ScanHistoryEntry>)> done) const
{
    // The read happens even when the asker goes meanwhile; only the answer
    // is dropped.
    queue_->run(context, [manager = manager_] { return manager.loadHistory(); }, std::move(done)).detach();
}

void HistoryUseCase::save(quorvane::ScanHistoryEntry entry) const
{
    queue_->post([manager = manager_, entry = std::move(entry)] { manager.saveEntry(entry); });
}

void HistoryUseCase::renewBookmark(std::string filePath, quorvane::Bytes bookmark) const
{
    queue_->post([manager = manager_, filePath = std::move(filePath), bookmark = std::move(bookmark)] {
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
    queue_->post([manager = manager_] { manager.clearHistory(); });
}

}  // namespace quorvane::app
