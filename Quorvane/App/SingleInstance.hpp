#pragma once
// One running application per user: the first instance listens on a local
// socket in the user's runtime folder; a second launch finds it there, asks
// it to bring its main window forward and ends. Only the one known request
// is understood; anything else a peer sends is ignored.

#include <QLocalServer>
#include <QObject>
#include <QString>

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
    // Asks a running instance to raise its window (secondary), else becomes
    // the one that listens (primary).
    Role claim();

signals:
    // A second launch asked for the main window.
    void raiseRequested();

private:
    void onConnection();
    bool askPrimaryToRaise();

    QString name_;
    QLocalServer server_;
};

}  // namespace quorvane::app
