/*
 * Builds the session in a fixed order (folders and environment, display, bus), because each helper
 * process inherits the environment as it stands when it is forked. Helpers go through spawn(),
 * which hands back the first line the helper writes on a pipe; for the X server and the bus that
 * line becomes the value put in the environment. Failing to make the root folder or start the X
 * server sets error_ and stops the setup, while a missing bus does not. The destructor ends the
 * helpers before it removes the folders they use.
 */
#include "JourneySession.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>

namespace quorvane::journeys {

namespace {
// Stays null when the root folder could not be made.
JourneySession* currentSession = nullptr;

void setEnv(const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); }

// Waits up to 50 × 20 ms = 1 s after SIGTERM before SIGKILL, and reaps the child either way. The
// pid is reset to -1 so that a second call does nothing.
void endProcess(pid_t& pid)
{
    // kill() with 0 or a negative number would signal whole process groups.
    if (pid <= 0) {
        return;
    }
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        ::usleep(20000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}
}  // namespace

JourneySession::JourneySession(QSize screen) : screen_(screen)
{
    // mkdtemp writes the final name over the X's, so the buffer must be writable and holds the
    // real path afterwards.
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/quorvane-journey-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        error_ = QStringLiteral("cannot make a private home under %1").arg(QDir::tempPath());
        return;
    }
    root_ = QString::fromLocal8Bit(pattern);
    for (const char* folder : {"home", "config", "data", "cache", "state", "runtime"}) {
        const QString path = root_ + QLatin1Char('/') + QLatin1String(folder);
        ::mkdir(path.toLocal8Bit().constData(), 0700);
    }
    setEnv("HOME", home());
    setEnv("XDG_CONFIG_HOME", configHome());
    setEnv("XDG_DATA_HOME", dataHome());
    setEnv("XDG_CACHE_HOME", root_ + QStringLiteral("/cache"));
    setEnv("XDG_STATE_HOME", root_ + QStringLiteral("/state"));
    setEnv("XDG_RUNTIME_DIR", root_ + QStringLiteral("/runtime"));
    // The app's own scratch folders (exports, extraction) stay inside too.
    setEnv("TMPDIR", root_ + QStringLiteral("/home"));
    // With these left in place, Qt or a helper could connect to the user's own compositor, session
    // manager or bus.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("SESSION_MANAGER");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    currentSession = this;

    // A private X server when one can be started and none was refused.
    const QByteArray wanted = qgetenv("QUORVANE_JOURNEY_DISPLAY");
    // An explicit "xvfb" is tried even when the program is not found, and so ends in an error;
    // unset falls back to off-screen, as does any other value.
    const bool wantsXvfb = wanted == "xvfb" || (wanted.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty());
    qunsetenv("DISPLAY");
    if (wantsXvfb) {
        if (!startXvfb()) {
            return;
        }
        platform_ = QStringLiteral("xcb");
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("QT_QUICK_BACKEND");
    } else {
        platform_ = QStringLiteral("offscreen");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }
    // No bus is better than the user's: without dbus-daemon nothing that
    // needs one (portal, notifications, keyring) is reached.
    if (!QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        startBus();
    }
}

JourneySession::~JourneySession()
{
    // The keyring is a client of the bus, so it goes first.
    endProcess(keyring_);
    endProcess(bus_);
    endProcess(xvfb_);
    // QDir takes an empty path as the current directory, which must not be removed.
    if (!root_.isEmpty()) {
        QDir(root_).removeRecursively();
    }
    currentSession = nullptr;
}

JourneySession* JourneySession::current() { return currentSession; }

// A pid of -1 means nothing was started. Otherwise the caller owns the process, even when the
// report is empty, and has to end it.
JourneySession::Started JourneySession::spawn(const std::vector<std::string>& argv, int reportFd,
                                              const std::string* stdinText)
{
    Started started;
    int report[2];
    int input[2] = {-1, -1};
    if (::pipe(report) != 0) {
        return started;
    }
    if (stdinText && ::pipe(input) != 0) {
        ::close(report[0]);
        ::close(report[1]);
        return started;
    }
    // Made before the fork: the child of a threaded program may only make
    // async-signal-safe calls (no allocation) until it runs the helper.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The helper ends with the journey program, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, the death signal would never come.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        const int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(stdinText ? input[0] : quiet, 0);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::dup2(report[1], reportFd);
        // A copy of the input pipe's write end kept here would stop the helper from ever seeing
        // the end of its own input.
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != reportFd) {
                ::close(fd);
            }
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(report[1]);
    if (stdinText) {
        ::close(input[0]);
        if (pid > 0) {
            (void)!::write(input[1], stdinText->data(), stdinText->size());
        }
        ::close(input[1]);
    }
    if (pid < 0) {
        ::close(report[0]);
        return started;
    }
    started.pid = pid;
    pollfd watch{report[0], POLLIN, 0};
    // Only silent polls count towards the limit: 100 of 100 ms make the 10 s.
    for (int waited = 0; waited < 10000 && started.report.find('\n') == std::string::npos;) {
        if (::poll(&watch, 1, 100) > 0) {
            char buffer[256];
            const ssize_t got = ::read(report[0], buffer, sizeof buffer);
            // End of file: the helper exited or closed its end, so a failed execvp does not cost
            // the full wait.
            if (got <= 0) {
                break;
            }
            started.report.append(buffer, static_cast<std::size_t>(got));
        } else {
            waited += 100;
        }
    }
    ::close(report[0]);
    const auto newline = started.report.find('\n');
    if (newline != std::string::npos) {
        started.report.resize(newline);
    }
    return started;
}

// The server picks a free display itself and reports its number: "99" becomes DISPLAY ":99". A
// 1366×768 screen is passed as "1366x768x24".
bool JourneySession::startXvfb()
{
    const std::string screen =
        std::to_string(screen_.width()) + "x" + std::to_string(screen_.height()) + "x24";
    Started xvfb = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, 3);
    if (xvfb.pid <= 0 || xvfb.report.empty()) {
        endProcess(xvfb.pid);
        error_ = QStringLiteral("the private X server (Xvfb) did not start");
        return false;
    }
    xvfb_ = xvfb.pid;
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(xvfb.report));
    return true;
}

// On failure bus_ stays -1 and the address stays unset, which hasBus() and startKeyring() rely on.
bool JourneySession::startBus()
{
    Started bus = spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"}, 3);
    if (bus.pid <= 0 || bus.report.empty()) {
        endProcess(bus.pid);
        return false;
    }
    bus_ = bus.pid;
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(bus.report));
    return true;
}

bool JourneySession::startKeyring()
{
    if (keyring_ > 0) {
        return true;
    }
    if (bus_ <= 0 || QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()) {
        return false;
    }
    // A new login keyring, unlocked with a throw-away password. In the
    // foreground the daemon prints nothing (it closes its output at once):
    // it serves once it holds the Secret Service's name on the bus.
    const std::string password = "quorvane-journeys";
    Started keyring =
        spawn({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"}, 1, &password);
    // An empty report is no failure here, unlike for the other two helpers.
    if (keyring.pid <= 0) {
        return false;
    }
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    for (int waited = 0; bus && waited < 10000; waited += 50) {
        // The daemon has exited and this call reaped it, so its pid must not be signalled any
        // more.
        if (::waitpid(keyring.pid, nullptr, WNOHANG) == keyring.pid) {
            return false;
        }
        if (bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) {
            // Stored only once the service answers to its name, so a failed start can be tried
            // again.
            keyring_ = keyring.pid;
            return true;
        }
        ::usleep(50000);
    }
    endProcess(keyring.pid);
    return false;
}

// Leaves the home, cache, state and runtime folders alone, and the helpers running.
void JourneySession::reset()
{
    QDir(configHome()).removeRecursively();
    QDir(dataHome()).removeRecursively();
    QDir().mkpath(configHome());
    QDir().mkpath(dataHome());
}

}  // namespace quorvane::journeys
