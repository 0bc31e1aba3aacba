#pragma once
// Between a window's scan view model and the scan-history file: every read,
// save and clear runs on the history file's serial queue off the GUI
// thread, so they happen one at a time, in the order they were asked for,
// and never stall the window. Reads answer on the GUI thread; saves and
// clears report nothing. Items already queued finish even when the use case
// is gone.

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/ScanHistoryManager.hpp"

namespace quorvane::app {

class SerialWork;

class HistoryUseCase {
public:
    // queue: nullptr for the process-wide queue of the history file.
    explicit HistoryUseCase(quorvane::ScanHistoryManager manager = quorvane::ScanHistoryManager(),
                            std::shared_ptr<SerialWork> queue = nullptr);

    const quorvane::ScanHistoryManager& historyManager() const { return manager_; }

    // The stored history, newest first, handed to done on the GUI thread
    // unless context is gone by then. Never fails: an unreadable file gives [].
    void load(QObject* context, std::function<void(std::vector<quorvane::ScanHistoryEntry>)> done) const;
    void save(quorvane::ScanHistoryEntry entry) const;
    void clear() const;
    // Replaces the bookmark of the first stored entry of filePath (every other
    // field kept): one read-modify-write on the queue, so it cannot interleave
    // with a save. Nothing when no entry has that path.
    void renewBookmark(std::string filePath, quorvane::Bytes bookmark) const;

private:
    quorvane::ScanHistoryManager manager_;
    std::shared_ptr<SerialWork> queue_;
};

}  // namespace quorvane::app
