#include "Quorvane/App/SingleInstance.hpp"

#include <QDir>
#include <QLocalSocket>
#include <unistd.h>

namespace quorvane::app {

namespace {
const QByteArray raiseRequest = "raise\n";
const QByteArray openPrefix = "open ";
// A path the file system could hold, and a little more.
constexpr qint64 maxRequestBytes = 8192;
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(name.isEmpty() ? defaultName() : std::move(name))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

QString SingleInstance::defaultName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        return QDir(runtime).filePath(QStringLiteral("quorvane-app.socket"));
    }
    return QDir(QDir::tempPath()).filePath(QStringLiteral("quorvane-app-%1.socket").arg(::getuid()));
}

bool SingleInstance::handOver(const QStringList& files)
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000)) {
        return false;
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
    return sent;
}

SingleInstance::Role SingleInstance::claim(const QStringList& files)
{
    // Ask first: listening replaces a socket that is already there.
    if (handOver(files)) {
        return Role::secondary;
    }
    // Nobody answers: whatever is left there belongs to an instance that is gone.
    QLocalServer::removeServer(name_);
    return server_.listen(name_) ? Role::primary : Role::failed;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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
