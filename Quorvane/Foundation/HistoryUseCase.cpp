/*
 * Puts the history file's work on a serial queue. Each job captures its own copy of the manager
 * and a shared pointer to the pending recovery, not the use case itself, so it can outlive it.
 * Jobs that read or save leave any recovery they found in that shared slot, and the next load()
 * empties the slot into its answer.
 */
#include "Quorvane/Foundation/HistoryUseCase.hpp"

#include "Quorvane/Foundation/BackgroundWork.hpp"

#include <utility>

namespace quorvane::app {

HistoryUseCase::HistoryUseCase(quorvane::ScanHistoryManager manager, std::shared_ptr<SerialWork> queue)
    : manager_(std::move(manager)), queue_(queue ? std::move(queue) : SerialWork::history())
{
}

void HistoryUseCase::PendingRecovery::keep(const std::optional<quorvane::HistoryRecovery>& recovery)
{
    // An empty result must not erase a recovery noted earlier and not yet handed on; a newer
    // recovery replaces it.
    if (recovery) {
        std::lock_guard lock(mutex);
        found = recovery;
    }
}

std::optional<quorvane::HistoryRecovery> HistoryUseCase::PendingRecovery::take()
{
    std::lock_guard lock(mutex);
    return std::exchange(found, std::nullopt);
}

void HistoryUseCase::load(QObject* context, std::function<void(LoadedHistory)> done) const
{
    // The read happens even when the asker goes meanwhile; only the answer
    // is dropped.
    queue_
        ->run(
            context,
            [manager = manager_, pending = pending_] {
                LoadedHistory loaded;
                std::optional<quorvane::HistoryRecovery> found;
                loaded.entries = manager.loadHistory(&found);
                // Kept before it is taken, so the answer carries this read's finding or, failing
                // that, one left by an earlier job. Taking clears the slot, so the same finding is
                // not repeated.
                pending->keep(found);
                loaded.recovery = pending->take();
                return loaded;
            },
            std::move(done))
        .detach();
}

void HistoryUseCase::save(quorvane::ScanHistoryEntry entry) const
{
    queue_->post([manager = manager_, pending = pending_, entry = std::move(entry)] {
        std::optional<quorvane::HistoryRecovery> found;
        manager.saveEntry(entry, &found);
        pending->keep(found);
    });
}

void HistoryUseCase::renewBookmark(std::string filePath, quorvane::Bytes bookmark) const
{
    queue_->post([manager = manager_, pending = pending_, filePath = std::move(filePath),
                  bookmark = std::move(bookmark)] {
        std::optional<quorvane::HistoryRecovery> found;
        const auto entries = manager.loadHistory(&found);
        pending->keep(found);
        // Copied by value since the list is const; the copy gets the new bookmark and is saved
        // whole.
        for (quorvane::ScanHistoryEntry entry : entries) {
            if (entry.filePath == filePath) {
                entry.securityScopedBookmarkData = bookmark;
                manager.saveEntry(entry, &found);
                pending->keep(found);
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
