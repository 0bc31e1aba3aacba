#pragma once
// SIGTERM, SIGINT, SIGHUP and SIGQUIT (a logout, a shutdown, a terminal
// closing, a Ctrl+C or Ctrl+\) end the app as Quit does: each window's
// running scan is cancelled and waited for, which removes the folder it
// unpacked into, and the app quits with 128 + the signal's number. The
// interrupted scan's recovery keys stay, so the next launch offers the file
// again.
//
// SIGPIPE is ignored from the start (as Qt does anyway once it has used a
// socket or started a program): the app's output is its window, not its
// standard output or error, so a closed pipe there (the app started from a
// shell into `| head`), or a peer gone from a socket, is a failed write,
// never the end of the app with its build left unpacked.
//
// The handler only writes the signal's number into a socket pair (all a
// signal handler may safely do); the GUI thread reads it. The first signal
// counts; later ones change nothing (the app is already ending and must
// still clean up). A signal the process was started ignoring (SIGHUP under
// nohup) stays ignored, and programs the app starts get the usual handling
// back when they are executed.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace quorvane::app {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers, once per process; signals that come before a
    // TerminationSignals object exists wait for it.
    static void install();

    // Reads what the handlers write (install() first, or it is done here).
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The first signal received; 0 before.
    int received() const { return received_; }

signals:
    // Once, on the GUI thread, for the first signal.
    void terminationRequested(int signal);

private:
    void readSignals();

    std::unique_ptr<QSocketNotifier> notifier_;
    int received_ = 0;
};

}  // namespace quorvane::app
