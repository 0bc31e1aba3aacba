#include "QuorvaneCore/Model/ScanHistoryManager.hpp"

#include "QuorvaneCore/Infrastructure/FileSystem.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string_view>

namespace quorvane {

namespace stdfs = std::filesystem;

namespace {

constexpr std::string_view logCategory = "history";

std::shared_ptr<std::mutex> mutexFor(const stdfs::path& file)
{
    static std::mutex registryMutex;
    static std::map<std::string, std::shared_ptr<std::mutex>> registry;
    std::error_code ec;
    auto key = stdfs::weakly_canonical(file, ec);
    if (ec) {
        key = stdfs::absolute(file, ec).lexically_normal();
    }
    std::lock_guard lock(registryMutex);
    auto& slot = registry[key.string()];
    if (!slot) {
        slot = std::make_shared<std::mutex>();
    }
    return slot;
}

// The in-process mutex of the file plus an advisory lock on a file beside
// it, so that two processes (the app and the command line) do not interleave
// their load-modify-write either. A lock file that cannot be opened as a
// regular file (a folder or a link is in its place) or locked means the
// lock is not held: the history is then left alone, never used unlocked.
class HistoryLock {
public:
    HistoryLock(std::mutex& mutex, const stdfs::path& historyFile) : guard_(mutex)
    {
        const auto lockPath = stdfs::path(historyFile).concat(".lock");
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            failure_ = fd_ < 0 ? errno : EINVAL;
            release();
            return;
        }
        int locked = -1;
        while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            failure_ = errno;
            release();
        }
    }
    ~HistoryLock()
    {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
        }
        release();
    }
    HistoryLock(const HistoryLock&) = delete;
    HistoryLock& operator=(const HistoryLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Logs why the lock is not held, with what was not done.
    void reportFailure(std::string_view what) const
    {
        log::error(logCategory, std::string(what) + ": the history's lock file cannot be locked (" +
                                    std::strerror(failure_) + ")");
    }

private:
    void release()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    std::lock_guard<std::mutex> guard_;
    int fd_ = -1;
    int failure_ = 0;
};

std::string utcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// Renames from to to unless something is at to already (EEXIST then).
int renameWithoutReplacing(const stdfs::path& from, const stdfs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag: a second name, then the old one goes.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    ::unlink(from.c_str());
    return 0;
}

// Moves a file that cannot be used out of the way under a new name, never
// over an earlier one (however many are set aside within one second).
// Returns false when it is still in place.
bool setAside(const stdfs::path& file, const std::string& reason)
{
    const std::string base = file.filename().string() + ".corrupt-" + utcStamp();
    stdfs::path target = file.parent_path() / base;
    int error = renameWithoutReplacing(file, target);
    for (long n = 2; error == EEXIST && n <= 1'000'000; ++n) {
        target = file.parent_path() / (base + "-" + std::to_string(n));
        error = renameWithoutReplacing(file, target);
    }
    if (error != 0) {
        log::error(logCategory, "History file cannot be read (" + reason + ") and cannot be moved aside: " +
                                    std::string(std::strerror(error)) + "; it is left in place");
        return false;
    }
    log::warning(logCategory,
                 "History file cannot be read (" + reason + "); kept as " + target.filename().string());
    return true;
}

enum class ReadOutcome { ok, missing, setAside, stuck };

// Reads the whole history, newest first. A file that is there but unusable
// is set aside; `stuck` means it could not be, and must not be overwritten.
ReadOutcome readLocked(const stdfs::path& file, std::vector<ScanHistoryEntry>& entries)
{
    entries.clear();
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return ReadOutcome::missing;
        }
        log::error(logCategory, "History file cannot be examined: " + std::string(std::strerror(errno)));
        return ReadOutcome::stuck;
    }
    std::string reason;
    if (auto bytes = fs::readFile(file, ScanHistoryManager::maxFileBytes)) {
        // The history keeps its newest entries, which it writes first: a
        // file of thousands (not written here) costs no more than those.
        const auto parsed = json::parseLeadingItems(*bytes, ScanHistoryManager::maxEntries, &reason);
        if (auto decoded = parsed ? json::decode<std::vector<ScanHistoryEntry>>(*parsed, &reason) : std::nullopt) {
            entries = std::move(*decoded);
            std::stable_sort(entries.begin(), entries.end(),
                             [](const ScanHistoryEntry& a, const ScanHistoryEntry& b) { return a.scanDate > b.scanDate; });
            return ReadOutcome::ok;
        }
    } else {
        reason = S_ISREG(st.st_mode) ? "unreadable or too large" : "not a regular file";
    }
    return setAside(file, reason) ? ReadOutcome::setAside : ReadOutcome::stuck;
}

}  // namespace

ScanHistoryManager::ScanHistoryManager() : historyURL_(defaultHistoryURL()), mutex_(mutexFor(historyURL_)) {}

ScanHistoryManager::ScanHistoryManager(const stdfs::path& folder)
    : historyURL_(folder / fileName), mutex_(mutexFor(historyURL_))
{
    std::error_code ec;
    stdfs::create_directories(folder, ec);
}

stdfs::path ScanHistoryManager::defaultHistoryURL()
{
    const auto folder = fs::applicationSupportDirectory();
    std::error_code ec;
    stdfs::create_directories(folder, ec);
    return folder / fileName;
}

std::vector<ScanHistoryEntry> ScanHistoryManager::loadHistory() const
{
    HistoryLock lock(*mutex_, historyURL_);
    if (!lock.held()) {
        lock.reportFailure("History not loaded");
        return {};
    }
    std::vector<ScanHistoryEntry> entries;
    readLocked(historyURL_, entries);
    return entries;
}

bool ScanHistoryManager::saveEntry(const ScanHistoryEntry& given) const
{
    ScanHistoryEntry entry = given;
    std::size_t size = 0;
    try {
        size = json::encodeText(entry).size();
        if (size > maxEntryBytes && entry.appIconData) {
            log::warning(logCategory, "Scan added to the history without its app icon: the entry is " +
                                          std::to_string(size) + " bytes, more than " + std::to_string(maxEntryBytes));
            entry.appIconData.reset();
            size = json::encodeText(entry).size();
        }
    } catch (const std::exception& e) {
        log::error(logCategory, std::string("Scan not added to the history: ") + e.what());
        return false;
    }
    if (size > maxEntryBytes) {
        log::error(logCategory, "Scan not added to the history: the entry is " + std::to_string(size) +
                                    " bytes, more than " + std::to_string(maxEntryBytes));
        return false;
    }
    HistoryLock lock(*mutex_, historyURL_);
    if (!lock.held()) {
        lock.reportFailure("Scan not added to the history");
        return false;
    }
    std::vector<ScanHistoryEntry> entries;
    if (readLocked(historyURL_, entries) == ReadOutcome::stuck) {
        log::error(logCategory, "Scan not added to the history: the history file is in the way");
        return false;
    }
    std::erase_if(entries, [&](const ScanHistoryEntry& e) { return e.filePath == entry.filePath; });
    entries.insert(entries.begin(), entry);
    if (entries.size() > maxEntries) {
        entries.resize(maxEntries);
    }
    std::string bytes;
    try {
        bytes = json::encodeText(entries);
    } catch (const std::exception& e) {
        log::error(logCategory, std::string("Scan not added to the history: ") + e.what());
        return false;
    }
    if (const auto ec = fs::writeAtomically(historyURL_, bytes, /*privateFile=*/true)) {
        log::error(logCategory, "Scan not added to the history: " + ec.message());
        return false;
    }
    return true;
}

void ScanHistoryManager::clearHistory() const
{
    HistoryLock lock(*mutex_, historyURL_);
    if (!lock.held()) {
        lock.reportFailure("History not cleared");
        return;
    }
    if (::unlink(historyURL_.c_str()) != 0 && errno != ENOENT) {
        log::warning(logCategory, "History could not be cleared: " + std::string(std::strerror(errno)));
    }
}

}  // namespace quorvane
