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
// Returns the new name, or nothing when it is still in place.
std::optional<stdfs::path> setAside(const stdfs::path& file, const std::string& reason)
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
        return std::nullopt;
    }
    log::warning(logCategory,
                 "History file cannot be read (" + reason + "); kept as " + target.filename().string());
    return target;
}

enum class ReadOutcome { ok, missing, setAside, stuck };

// Up to cap bytes of a regular file (links not followed); overCap says
// whether more followed. Nothing when it cannot be opened or read.
std::optional<std::string> readLeadingBytes(const stdfs::path& file, std::size_t cap, bool& overCap)
{
    overCap = false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    const auto expected = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    bytes.reserve(std::min(expected, cap) + 1);
    char buffer[1 << 16];
    while (bytes.size() <= cap) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, std::min(static_cast<std::size_t>(got), cap + 1 - bytes.size()));
    }
    ::close(fd);
    if (bytes.size() > cap) {
        overCap = true;
        bytes.resize(cap);
    }
    return bytes;
}

bool isJSONSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The texts of the first maxItems items of the array the text starts with,
// found by brackets and quotes alone (nothing is parsed, no depth is too
// deep), so that each can be read on its own. An item cut off by the end of
// the text is the last one. Nothing when the text does not start an array.
std::optional<std::vector<std::string_view>> arrayItemTexts(std::string_view text, std::size_t maxItems)
{
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && isJSONSpace(text[i])) {
            ++i;
        }
    };
    skipSpace();
    if (i >= text.size() || text[i] != '[') {
        return std::nullopt;
    }
    ++i;
    std::vector<std::string_view> items;
    while (items.size() < maxItems) {
        skipSpace();
        if (i >= text.size() || (items.empty() && text[i] == ']')) {
            break;
        }
        const std::size_t start = i;
        std::size_t depth = 0;
        bool inString = false;
        bool arrayEnded = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\') {
                    ++i;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) {
                    arrayEnded = true;
                    break;
                }
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        std::size_t end = std::min(i, text.size());
        while (end > start && isJSONSpace(text[end - 1])) {
            --end;
        }
        items.push_back(text.substr(start, end - start));
        if (arrayEnded || i >= text.size()) {
            break;
        }
        ++i;  // the comma
    }
    return items;
}

// The entries of the items that read, in file order; unreadable counts
// the others.
std::vector<ScanHistoryEntry> salvageEntries(std::string_view text, std::size_t& unreadable)
{
    unreadable = 0;
    std::vector<ScanHistoryEntry> entries;
    const auto items = arrayItemTexts(text, ScanHistoryManager::maxEntries);
    if (!items) {
        return entries;
    }
    for (const std::string_view item : *items) {
        // One level of the file's depth is the array itself.
        const auto parsed = json::parse(item, nullptr, 199);
        auto entry = parsed ? json::decode<ScanHistoryEntry>(*parsed) : std::nullopt;
        if (entry) {
            entries.push_back(std::move(*entry));
        } else {
            ++unreadable;
        }
    }
    return entries;
}

void sortNewestFirst(std::vector<ScanHistoryEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ScanHistoryEntry& a, const ScanHistoryEntry& b) { return a.scanDate > b.scanDate; });
}

// Reads the whole history, newest first. A file that is there but cannot be
// read whole is set aside and the entries of it that read are written to a
// new file; `stuck` means it could not be set aside and must not be
// overwritten. recovery says what happened to such a file.
ReadOutcome readLocked(const stdfs::path& file, std::size_t cap, std::vector<ScanHistoryEntry>& entries,
                       std::optional<HistoryRecovery>& recovery)
{
    entries.clear();
    recovery.reset();
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return ReadOutcome::missing;
        }
        log::error(logCategory, "History file cannot be examined: " + std::string(std::strerror(errno)));
        return ReadOutcome::stuck;
    }
    std::string reason;
    std::size_t unreadable = 0;
    bool overCap = false;
    if (auto bytes = S_ISREG(st.st_mode) ? readLeadingBytes(file, cap, overCap) : std::nullopt) {
        if (!overCap) {
            // The history keeps its newest entries, which it writes first: a
            // file of thousands (not written here) costs no more than those.
            const auto parsed = json::parseLeadingItems(*bytes, ScanHistoryManager::maxEntries, &reason);
            if (auto decoded =
                    parsed ? json::decode<std::vector<ScanHistoryEntry>>(*parsed, &reason) : std::nullopt) {
                entries = std::move(*decoded);
                sortNewestFirst(entries);
                return ReadOutcome::ok;
            }
        } else {
            reason = "larger than " + std::to_string(cap) + " bytes";
        }
        entries = salvageEntries(*bytes, unreadable);
    } else {
        reason = S_ISREG(st.st_mode) ? "unreadable" : "not a regular file";
    }
    HistoryRecovery found;
    found.file = file;
    found.keptEntries = entries.size();
    found.unreadableEntries = unreadable;
    const auto movedTo = setAside(file, reason);
    if (!movedTo) {
        recovery = found;
        sortNewestFirst(entries);
        return ReadOutcome::stuck;
    }
    found.setAsideAs = *movedTo;
    if (!entries.empty()) {
        // What still reads stays the history, in the order it had.
        try {
            if (const auto ec = fs::writeAtomically(file, json::encodeText(entries), /*privateFile=*/true)) {
                log::error(logCategory, "The readable history entries could not be kept: " + ec.message());
            }
        } catch (const std::exception& e) {
            log::error(logCategory, std::string("The readable history entries could not be kept: ") + e.what());
        }
        log::warning(logCategory, std::to_string(entries.size()) + " history entries kept, " +
                                      std::to_string(unreadable) + " could not be read");
    }
    recovery = found;
    sortNewestFirst(entries);
    return ReadOutcome::setAside;
}

}  // namespace

ScanHistoryManager::ScanHistoryManager() : historyURL_(defaultHistoryURL()), mutex_(mutexFor(historyURL_)) {}

ScanHistoryManager::ScanHistoryManager(const stdfs::path& folder, std::size_t fileCap)
    : historyURL_(folder / fileName), fileCap_(fileCap), mutex_(mutexFor(historyURL_))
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

std::vector<ScanHistoryEntry> ScanHistoryManager::loadHistory(std::optional<HistoryRecovery>* recovery) const
{
    HistoryLock lock(*mutex_, historyURL_);
    if (!lock.held()) {
        lock.reportFailure("History not loaded");
        return {};
    }
    std::vector<ScanHistoryEntry> entries;
    std::optional<HistoryRecovery> found;
    readLocked(historyURL_, fileCap_, entries, found);
    if (recovery && found) {
        *recovery = found;
    }
    return entries;
}

bool ScanHistoryManager::saveEntry(const ScanHistoryEntry& given, std::optional<HistoryRecovery>* recovery) const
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
    std::optional<HistoryRecovery> found;
    const ReadOutcome outcome = readLocked(historyURL_, fileCap_, entries, found);
    if (recovery && found) {
        *recovery = found;
    }
    if (outcome == ReadOutcome::stuck) {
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
