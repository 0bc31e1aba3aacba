#pragma once
// What the random walk did, kept so that a fault can be replayed: the seed
// and every action, written to a journal file as they happen and the last
// of them held in memory, printed when the walk fails, when a sanitizer
// ends the process, on a crash signal, and when the window stops answering
// (a watch thread sees the GUI thread run nothing for a while, prints where
// it stands and ends the process).

#include <QString>
#include <chrono>
#include <cstdint>
#include <string>

namespace quorvane::journeys {

class WalkJournal {
public:
    // file: the journal's path (made anew; empty for none). The journal is
    // one per process: it takes over the crash and sanitizer reports.
    WalkJournal(std::uint64_t seed, const QString& file);
    ~WalkJournal();
    WalkJournal(const WalkJournal&) = delete;
    WalkJournal& operator=(const WalkJournal&) = delete;

    std::uint64_t seed() const { return seed_; }
    int actions() const { return count_; }

    // Records the next action (numbered from 1) before it is done.
    void record(const QString& action);
    // A note on the current action (what it found), not numbered.
    void note(const QString& text);
    // The seed, how to replay it and the last actions, as printed on a fault.
    std::string tail() const;

    // The watch: the GUI thread beats (a timer of the walk), and each action
    // marks its start. With no beat for hangLimit, or an action running for
    // actionLimit, the journal's tail and the GUI thread's stack are
    // printed and the process ends with exit code 3.
    void startWatch(std::chrono::seconds hangLimit, std::chrono::seconds actionLimit);
    void beat();
    void actionDone();

private:
    std::uint64_t seed_;
    int count_ = 0;
};

}  // namespace quorvane::journeys
