/*
 * Turns asynchronous signals into one Qt signal by way of a socket pair. install() makes the pair
 * and then sets the handlers; onSignal sends one byte per signal, and a notifier on the other end
 * wakes readSignals(). The pair belongs to the whole process, so bytes sent before an object
 * exists stay queued in it.
 */
#include "Quorvane/App/TerminationSignals.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvane::app {

namespace {

// [0] written by the handler, [1] read on the GUI thread.
int channel[2] = {-1, -1};

void onSignal(int signal)
{
    // send may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto written = ::send(channel[0], &number, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    errno = saved;
}

}  // namespace

void TerminationSignals::install()
{
    if (channel[0] >= 0) {
        return;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    // Made before the handlers are set, so that onSignal has an open socket. On failure the four
    // signals keep their earlier handling, and a later install() tries again.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, channel) != 0) {
        channel[0] = channel[1] = -1;
        return;
    }
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    install();
    if (channel[1] < 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(channel[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    // A signal that came before the event loop runs is read as soon as it does.
    QMetaObject::invokeMethod(this, &TerminationSignals::readSignals, Qt::QueuedConnection);
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::readSignals()
{
    unsigned char numbers[16];
    for (;;) {
        // Read until nothing is left, or the notifier would keep firing. SIGINT and then SIGTERM
        // arrive as 2, 15: received_ becomes 2 and the 15 is dropped.
        const ssize_t count = ::recv(channel[1], numbers, sizeof numbers, MSG_DONTWAIT);
        if (count <= 0) {
            return;
        }
        if (received_ == 0) {
            received_ = numbers[0];
            emit terminationRequested(received_);
        }
    }
}

}  // namespace quorvane::app
