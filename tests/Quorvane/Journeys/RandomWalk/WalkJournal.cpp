/*
 * Keeps a walk's latest lines in fixed static memory, so that a signal handler, a sanitizer
 * callback or the watch thread can print them without using the heap. Actions and notes both pass
 * through store, which fills the next ring slot and, when a journal file is open, writes the same
 * line there at once. The watch thread compares the clock with two timestamps, one renewed by
 * beat, the other set by record and cleared by actionDone. Apart from the seed and the action
 * count, this state belongs to the process and not to the object.
 */
#include "RandomWalk/WalkJournal.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVANE_WALK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_WALK_SANITIZED 1
#endif
#endif
#ifdef QUORVANE_WALK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace quorvane::journeys {

namespace {

// The last actions, as lines ready to be written from a signal handler
// (no allocation, no locks there).
constexpr int ringSize = 40;
constexpr int lineSize = 300;
char ring[ringSize][lineSize];
// Counts the lines stored since the journal began, not a ring position: the slot is this number
// modulo ringSize.
std::atomic<int> written{0};
char header[256];
int journalFd = -1;

std::atomic<bool> watching{false};
std::atomic<std::int64_t> lastBeat{0};
// Zero means that no action is running, and the watch then skips the action limit.
std::atomic<std::int64_t> actionStart{0};
std::thread watchThread;
pthread_t guiThread;

// The steady clock keeps a change of the system's time from looking like a hang.
std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeAll(int fd, const char* text, size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, text, size);
        if (done <= 0) {
            return;
        }
        text += done;
        size -= static_cast<size_t>(done);
    }
}

void writeText(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

// Async-signal-safe: the header and the ring in order.
void writeTail(int fd)
{
    writeText(fd, header);
    const int total = written.load();
    // Oldest line first. After 45 lines the indexes run from 5 to 44, which reads slots 5 to 39
    // and then 0 to 4; before the ring is full the loop starts at 0.
    for (int index = std::max(0, total - ringSize); index < total; ++index) {
        writeText(fd, ring[index % ringSize]);
    }
    writeText(fd, "---- end of the random walk's last actions\n");
}

// One line into the ring and the journal file, cut to the ring's width.
void store(const QString& text)
{
    // The cut counts UTF-8 bytes, not characters: at most 298 of text, and the newline and the
    // terminator fill the 300 of a slot.
    QByteArray line = text.toUtf8().left(lineSize - 2);
    line.replace('\n', ' ');
    line += '\n';
    char* slot = ring[written.load() % ringSize];
    std::memcpy(slot, line.constData(), static_cast<size_t>(line.size()));
    slot[line.size()] = '\0';
    // Raised only after the slot is complete, so the new line is not counted before it can be
    // read.
    written.fetch_add(1);
    if (journalFd >= 0) {
        writeAll(journalFd, line.constData(), static_cast<size_t>(line.size()));
    }
}

#ifdef QUORVANE_WALK_SANITIZED
void onDeath() { writeTail(STDERR_FILENO); }
#endif

// Restoring the default action before raising the signal again lets the process end by that
// signal, so its parent still sees the real cause.
void onCrash(int signal)
{
    writeText(STDERR_FILENO, "\nrandom walk: the process received a fatal signal\n");
    writeTail(STDERR_FILENO);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Run on the GUI thread when the watch finds it stuck: where it stands.
void onStackRequest(int)
{
    writeText(STDERR_FILENO, "random walk: the GUI thread stands at\n");
#ifdef QUORVANE_WALK_SANITIZED
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
#endif
}

void watch(std::chrono::seconds hangLimit, std::chrono::seconds actionLimit)
{
    while (watching.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::int64_t now = nowMs();
        const std::int64_t silent = now - lastBeat.load();
        const std::int64_t started = actionStart.load();
        const char* what = nullptr;
        // Silence is tested first, since a stuck GUI thread usually leaves its action unfinished
        // too. The second case is a thread that still beats while its action goes on, as in a
        // nested event loop.
        if (silent > hangLimit.count() * 1000) {
            what = "\nrandom walk: FAILED: the window stopped answering (its GUI thread ran no event for %lld s)\n";
        } else if (started > 0 && now - started > actionLimit.count() * 1000) {
            what = "\nrandom walk: FAILED: an action has not ended for %lld s (a nested event loop or a stuck wait)\n";
        }
        if (what) {
            char line[256];
            std::snprintf(line, sizeof line, what,
                          static_cast<long long>((silent > hangLimit.count() * 1000 ? silent : now - started) / 1000));
            writeText(STDERR_FILENO, line);
            writeTail(STDERR_FILENO);
            ::pthread_kill(guiThread, SIGUSR2);
            // The signal only asks the GUI thread to print its stack; this pause gives it time to
            // do so. As _exit skips the usual cleanup, stdio is flushed by hand first.
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::fflush(nullptr);
            ::_exit(3);
        }
    }
}

}  // namespace

WalkJournal::WalkJournal(std::uint64_t seed, const QString& file) : seed_(seed)
{
    std::snprintf(header, sizeof header,
                  "---- random walk, seed %llu (replay: scripts/random-walk --seed %llu, or make monkey SEED=%llu); "
                  "its last actions:\n",
                  static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
                  static_cast<unsigned long long>(seed));
    written = 0;
    if (!file.isEmpty()) {
        journalFd = ::open(file.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (journalFd >= 0) {
            char line[128];
            std::snprintf(line, sizeof line, "seed %llu\n", static_cast<unsigned long long>(seed));
            writeText(journalFd, line);
        }
    }
    // The journal must be constructed on the GUI thread, because the watch sends its stack request
    // to whichever thread ran this line.
    guiThread = ::pthread_self();
#ifdef QUORVANE_WALK_SANITIZED
    // A sanitizer's report ends the process through its death callback.
    __sanitizer_set_death_callback(onDeath);
#else
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        ::signal(signal, onCrash);
    }
#endif
    // Qt's fatal messages and failed assertions abort.
    ::signal(SIGABRT, onCrash);
    struct sigaction stack = {};
    stack.sa_handler = onStackRequest;
    ::sigaction(SIGUSR2, &stack, nullptr);
}

WalkJournal::~WalkJournal()
{
    // The thread sees the cleared flag only after its current sleep, so the join can take about
    // half a second.
    if (watching.exchange(false) && watchThread.joinable()) {
        watchThread.join();
    }
#ifdef QUORVANE_WALK_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#else
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        ::signal(signal, SIG_DFL);
    }
#endif
    ::signal(SIGABRT, SIG_DFL);
    if (journalFd >= 0) {
        ::close(journalFd);
        // The descriptor outlives the object, so it is reset to keep a later journal without a
        // file from writing to a closed one.
        journalFd = -1;
    }
}

void WalkJournal::record(const QString& action)
{
    ++count_;
    store(QStringLiteral("#%1 %2").arg(count_).arg(action));
    actionStart = nowMs();
}

// A note leaves the action count and start time alone but takes a ring slot, so with notes the
// tail holds fewer than 40 actions.
void WalkJournal::note(const QString& text) { store(QStringLiteral("    ") + text); }

std::string WalkJournal::tail() const
{
    std::string text = header;
    const int total = written.load();
    for (int index = std::max(0, total - ringSize); index < total; ++index) {
        text += ring[index % ringSize];
    }
    return text;
}

void WalkJournal::startWatch(std::chrono::seconds hangLimit, std::chrono::seconds actionLimit)
{
    // Set before the thread starts: the initial 0 would read as a silence as long as the clock's
    // whole value and could end the process on the first check.
    lastBeat = nowMs();
    watching = true;
    watchThread = std::thread(watch, hangLimit, actionLimit);
}

void WalkJournal::beat() { lastBeat = nowMs(); }

void WalkJournal::actionDone() { actionStart = 0; }

}  // namespace quorvane::journeys
