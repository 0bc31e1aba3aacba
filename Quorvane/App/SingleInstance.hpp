#pragma once
// One running application per user: the first instance listens on a local
// socket in a folder only the user can enter; a second launch finds it
// there, hands it the files it was asked to open, asks it to bring its main
// window forward and ends. Only the two known requests are understood
// ("open" with an absolute path, "raise"); anything else a peer sends is
// ignored. Both ends check that the other runs as the same user: a socket
// held by someone else is never handed a path, and their requests are
// never heard.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <unistd.h>

namespace quorvane::app {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // name: the socket's name; empty for the per-user default. owner: the
    // user id both ends must run as.
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr, uid_t owner = ::getuid());

    // The per-user socket (empty when there is no safe place for it).
    static QString defaultName();
    // In runtime ($XDG_RUNTIME_DIR) when it is a folder of user's with
    // mode 0700, else in a folder "quorvane-app-<user>" of mode 0700 made
    // in temporary, when it is (or becomes) user's own and private; a
    // folder there that is not (another user's, open to others, a link)
    // is left alone and no name is given.
    static QString nameIn(const QString& runtime, const QString& temporary, uid_t user);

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
    enum class HandOver { handed, noAnswer, stranger };
    void onConnection();
    HandOver handOver(const QStringList& files);

    QString name_;
    uid_t owner_;
    QLocalServer server_;
};

}  // namespace quorvane::app
