#pragma once
// The scan history: one JSON file, "scan_history.json", holding an array of
// entries, newest first, one per scanned path, at most 100.
//
// Every operation is synchronous and safe to call from any thread: saves,
// loads and clears of one history file are serialised within the process
// (and across processes by a lock file beside it), each save is one
// load-modify-write under that lock, and the file is replaced atomically.
// A file that exists but cannot be read or decoded whole is moved aside to
// "scan_history.json.corrupt-<yyyyMMdd-HHmmss>" (with "-2", "-3", ... when
// that name is taken) with a warning in the log, never overwritten. The
// entries of it that still read (each of the array's items is read on its
// own, so one broken entry, a truncated end or a file over the size cap
// loses only what is broken) are written to a new history file, and the
// caller is told what happened (HistoryRecovery) so it can say so. When the
// lock file cannot be locked (a folder or a link in its place), nothing is
// loaded, saved or cleared, and the log says why.

#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quorvane {

// A history file that could not be read whole: what was kept of it and
// where the file went.
struct HistoryRecovery {
    // The history file that was read.
    std::filesystem::path file;
    // Entries that read and stay in the history.
    std::size_t keptEntries = 0;
    // Items of the file's array that did not read (0 when the file held no
    // array at all).
    std::size_t unreadableEntries = 0;
    // Where the file was moved; empty when it could not be moved and is
    // still in place (nothing is then saved over it).
    std::filesystem::path setAsideAs;

    bool operator==(const HistoryRecovery&) const = default;
};

class ScanHistoryManager {
public:
    static constexpr std::size_t maxEntries = 100;
    static constexpr std::string_view fileName = "scan_history.json";
    // Far above 100 entries with full results and icons; of a bigger file
    // only the entries within the first maxFileBytes are read, and the file
    // is set aside.
    static constexpr std::size_t maxFileBytes = std::size_t{512} << 20;
    // One entry's share of that file (5.1 MB): a full history of entries
    // this large still reads. A scan's result is at most 4 MB
    // (ComplianceScanner::maxResultBytes); an entry over this is saved
    // without its app icon, and one still over it is not saved (saveEntry
    // says so in the log and returns false), so one crafted entry can never
    // push the other scans out of a readable history.
    static constexpr std::size_t maxEntryBytes = maxFileBytes / maxEntries;

    // The history in the application-support folder.
    ScanHistoryManager();
    // The history in another folder (created when missing), for tests and
    // tools; fileCap in place of maxFileBytes.
    explicit ScanHistoryManager(const std::filesystem::path& folder, std::size_t fileCap = maxFileBytes);

    // <application-support folder>/scan_history.json; creates the folder.
    static std::filesystem::path defaultHistoryURL();

    const std::filesystem::path& historyURL() const { return historyURL_; }

    // Newest first by scanDate (entries with equal dates keep their file
    // order). A missing file gives []; one that cannot be read whole gives
    // the entries of it that read, and recovery (when given) says what
    // happened to it. Only the first maxEntries items of the file are read.
    std::vector<ScanHistoryEntry> loadHistory(std::optional<HistoryRecovery>* recovery = nullptr) const;

    // Puts the entry first, drops any other entry with the same filePath and
    // keeps the first 100. Returns false (and logs) when nothing was written:
    // also for an entry over maxEntryBytes even without its icon. A file
    // that could not be read whole is set aside first (the entries that read
    // are kept), and recovery (when given) says so.
    bool saveEntry(const ScanHistoryEntry& entry, std::optional<HistoryRecovery>* recovery = nullptr) const;

    // Deletes the file; the folder stays. A missing file is fine.
    void clearHistory() const;

private:
    std::filesystem::path historyURL_;
    std::size_t fileCap_ = maxFileBytes;
    std::shared_ptr<std::mutex> mutex_;  // shared by every manager of the same file
};

}  // namespace quorvane
