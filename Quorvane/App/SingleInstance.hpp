#pragma once
// One running application per user: the first instance listens on a local
// socket in the user's runtime folder; a second launch finds it there, hands
// it the files it was asked to open, asks it to bring its main window
// forward and ends. Only the two known requests are understood ("open" with
// an absolute path, "raise"); anything else a peer sends is ignored.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace quorvane::app {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // name: the socket's name; empty for the per-user default.
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);

    // The per-user socket: in $XDG_RUNTIME_DIR when set, else in the
    // temporary folder with the user id in its name.
    static QString defaultName();

    enum class Role { primary, secondary, failed };
    // Hands files (absolute paths) to a running instance and asks it to
    // raise its window (secondary), else becomes the one that listens
    // (primary).
    Role claim(const QStringList& files = {});

signals:
    // A second launch asked for the main window.
    void raiseRequested();
    // A second launch was asked to open this file (an absolute path).
    void openRequested(const QString& path);

private:
    void onConnection();
    bool handOver(const QStringList& files);

    QString name_;
    QLocalServer server_;
};

}  // namespace quorvane::app
