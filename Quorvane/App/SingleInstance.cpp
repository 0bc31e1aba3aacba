#include "Quorvane/App/SingleInstance.hpp"

#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>

#include <optional>

namespace quorvane::app {

namespace {
const QByteArray raiseRequest = "raise\n";
const QByteArray openPrefix = "open ";
// A path the file system could hold, and a little more.
constexpr qint64 maxRequestBytes = 8192;

// A folder (not a link to one) of user's that nobody else may enter.
bool isPrivateFolder(const QString& path, uid_t user)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == user && (info.st_mode & 077) == 0;
}

// The user id of the process at the other end of a connected local socket.
std::optional<uid_t> peerUser(qintptr descriptor)
{
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return std::nullopt;
    }
    return credentials.uid;
}
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent, uid_t owner)
    : QObject(parent), name_(name.isEmpty() ? defaultName() : std::move(name)), owner_(owner)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

QString SingleInstance::defaultName()
{
    return nameIn(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), ::getuid());
}

QString SingleInstance::nameIn(const QString& runtime, const QString& temporary, uid_t user)
{
    if (!runtime.isEmpty() && isPrivateFolder(runtime, user)) {
        return QDir(runtime).filePath(QStringLiteral("quorvane-app.socket"));
    }
    // Without a runtime folder (su, ssh, sudo): a private folder of our own
    // in the shared temporary folder, where anyone could make the name first.
    const QString folder = QDir(temporary).filePath(QStringLiteral("quorvane-app-%1").arg(user));
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    if (!isPrivateFolder(folder, user)) {
        return {};
    }
    return QDir(folder).filePath(QStringLiteral("instance.socket"));
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& files)
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000)) {
        return HandOver::noAnswer;
    }
    // Whoever listens there must be this user: nobody else learns which
    // files are opened.
    if (peerUser(socket.socketDescriptor()) != owner_) {
        socket.abort();
        return HandOver::stranger;
    }
    QByteArray requests;
    for (const QString& file : files) {
        const QByteArray path = file.toUtf8();
        // One request per line: a path with a line break cannot be handed over.
        if (QDir::isAbsolutePath(file) && !path.contains('\n') && path.size() < maxRequestBytes - 8) {
            requests += openPrefix + path + '\n';
        }
    }
    requests += raiseRequest;
    socket.write(requests);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent ? HandOver::handed : HandOver::noAnswer;
}

SingleInstance::Role SingleInstance::claim(const QStringList& files)
{
    if (name_.isEmpty()) {
        return Role::failed;
    }
    // Ask first: listening replaces a socket that is already there.
    switch (handOver(files)) {
    case HandOver::handed: return Role::secondary;
    case HandOver::stranger: return Role::failed;
    case HandOver::noAnswer: break;
    }
    // Nobody answers: whatever is left there belongs to an instance that is gone.
    QLocalServer::removeServer(name_);
    return server_.listen(name_) ? Role::primary : Role::failed;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (peerUser(socket->socketDescriptor()) != owner_) {
            // Another user's process: nothing it says is heard.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(maxRequestBytes);
                if (!line.endsWith('\n')) {
                    socket->abort();
                    return;
                }
                if (line == raiseRequest) {
                    emit raiseRequested();
                } else if (line.startsWith(openPrefix)) {
                    const QString path = QString::fromUtf8(line.mid(openPrefix.size()).chopped(1));
                    if (QDir::isAbsolutePath(path)) {
                        emit openRequested(path);
                    }
                }
            }
            if (socket->bytesAvailable() > maxRequestBytes) {
                socket->abort();
            }
        });
    }
}

}  // namespace quorvane::app
