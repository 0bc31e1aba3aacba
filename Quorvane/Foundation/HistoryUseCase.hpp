#pragma once
// Between a window's scan view model and the scan-history file: every read,
// save and clear runs on the history file's serial queue off the GUI
// thread, so they happen one at a time, in the order they were asked for,
// and never stall the window. Reads answer on the GUI thread; saves and
// clears report nothing. Items already queued finish even when the use case
// is gone. A file that could not be read whole, found by a read or a save,
// is reported with the next read's answer.

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/ScanHistoryManager.hpp"

namespace quorvane::app {

class SerialWork;

struct LoadedHistory {
    std::vector<quorvane::ScanHistoryEntry> entries;
    // Set when the file was found damaged and set aside since the last read
    // that answered.
    std::optional<quorvane::HistoryRecovery> recovery;
};

class HistoryUseCase {
public:
    // queue: nullptr for the process-wide queue of the history file.
    explicit HistoryUseCase(quorvane::ScanHistoryManager manager = quorvane::ScanHistoryManager(),
                            std::shared_ptr<SerialWork> queue = nullptr);

    const quorvane::ScanHistoryManager& historyManager() const { return manager_; }

    // The stored history, newest first, handed to done on the GUI thread
    // unless context is gone by then. Never fails: a file that cannot be read
    // gives the entries of it that read, and says so.
    void load(QObject* context, std::function<void(LoadedHistory)> done) const;
    void save(quorvane::ScanHistoryEntry entry) const;
    void clear() const;
    // Replaces the bookmark of the first stored entry of filePath (every other
    // field kept): one read-modify-write on the queue, so it cannot interleave
    // with a save. Nothing when no entry has that path.
    void renewBookmark(std::string filePath, quorvane::Bytes bookmark) const;

private:
    // What the queue's saves found, until a read hands it on.
    struct PendingRecovery {
        std::mutex mutex;
        std::optional<quorvane::HistoryRecovery> found;
        void keep(const std::optional<quorvane::HistoryRecovery>& recovery);
        std::optional<quorvane::HistoryRecovery> take();
    };

    quorvane::ScanHistoryManager manager_;
    std::shared_ptr<SerialWork> queue_;
    std::shared_ptr<PendingRecovery> pending_ = std::make_shared<PendingRecovery>();
};

}  // namespace quorvane::app
