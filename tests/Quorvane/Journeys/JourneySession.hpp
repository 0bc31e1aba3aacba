#pragma once
// The private world a journey program runs the app in: a new home with its
// own settings, data, cache and runtime folders (nothing of the user's is
// read or written), a display (a private Xvfb server, or Qt's off-screen
// platform) and a private D-Bus session bus, with a throw-away Secret
// Service keyring on demand. Made before the QApplication, undone when the
// program ends; the helper processes also end when the program dies.

#include <sys/types.h>

#include <QSize>
#include <QString>
#include <string>
#include <vector>

namespace quorvane::journeys {

class JourneySession {
public:
    // screen: the size of the virtual screen (Xvfb only).
    explicit JourneySession(QSize screen);
    ~JourneySession();
    JourneySession(const JourneySession&) = delete;
    JourneySession& operator=(const JourneySession&) = delete;

    // Empty when the session is ready, else what failed.
    const QString& error() const { return error_; }

    static JourneySession* current();

    QString root() const { return root_; }
    QString configHome() const { return root_ + QStringLiteral("/config"); }
    QString dataHome() const { return root_ + QStringLiteral("/data"); }
    QString home() const { return root_ + QStringLiteral("/home"); }
    // The app's settings file and its data folder.
    QString settingsFile() const { return configHome() + QStringLiteral("/Quorvane/Quorvane.ini"); }
    QString appDataFolder() const { return dataHome() + QStringLiteral("/Quorvane"); }
    // "xcb" under the private X server, "offscreen" otherwise.
    QString platform() const { return platform_; }
    QSize screen() const { return screen_; }
    bool hasBus() const { return bus_ > 0; }

    // Starts an unlocked GNOME Keyring on the private bus (once); false
    // when there is no bus or no gnome-keyring-daemon.
    bool startKeyring();

    // Empties the settings and data folders between two launches.
    void reset();

private:
    struct Started {
        pid_t pid = -1;
        std::string report;  // what the process wrote on its report pipe, up to the first newline
    };
    // Runs argv (looked up in PATH) with reportFd of the child being a pipe
    // read until its first newline (or 10 s); stdinText is written to its
    // standard input when given.
    static Started spawn(const std::vector<std::string>& argv, int reportFd, const std::string* stdinText = nullptr);
    bool startXvfb();
    bool startBus();

    QString root_;
    QString platform_;
    QSize screen_;
    pid_t xvfb_ = -1;
    pid_t bus_ = -1;
    pid_t keyring_ = -1;
    QString error_;
};

}  // namespace quorvane::journeys
