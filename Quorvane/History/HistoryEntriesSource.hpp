#pragma once
// Where the history screen's list comes from. The window asks for the
// stored history when it opens the screen and hands the list to the
// screen's view model when it arrives; the screen itself never reads or
// writes the history.

#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QThreadPool;

namespace quorvane {
class ScanHistoryManager;
}

namespace quorvane::app::history {

class HistoryEntriesSource {
public:
    using Loaded = std::function<void(std::vector<ScanHistoryEntry> history)>;
    virtual ~HistoryEntriesSource() = default;
    // Loads the stored history (newest first) without blocking the GUI
    // thread; loaded runs on the GUI thread, unless context is gone first.
    virtual void load(QObject* context, Loaded loaded) = 0;
};

// The history file through the core's history manager, read on a queue of
// one worker thread, so reads never overlap and run in the order asked.
// A broken file reads as an empty history (the manager sets it aside).
class StoredHistorySource final : public HistoryEntriesSource {
public:
    explicit StoredHistorySource(std::shared_ptr<ScanHistoryManager> manager);
    ~StoredHistorySource() override;
    void load(QObject* context, Loaded loaded) override;

private:
    std::shared_ptr<ScanHistoryManager> manager_;
    std::unique_ptr<QThreadPool> queue_;
};

// A fixed list, answered at once (tests, the screenshot harness).
class FixedHistorySource final : public HistoryEntriesSource {
public:
    explicit FixedHistorySource(std::vector<ScanHistoryEntry> history) : history_(std::move(history)) {}
    void load(QObject* context, Loaded loaded) override;

private:
    std::vector<ScanHistoryEntry> history_;
};

}  // namespace quorvane::app::history
