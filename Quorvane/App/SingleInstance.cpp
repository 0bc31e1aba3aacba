#include "Quorvane/App/SingleInstance.hpp"

#include <QDir>
#include <QLocalSocket>
#include <unistd.h>

namespace quorvane::app {

namespace {
constexpr char raiseRequest[] = "raise\n";
constexpr qint64 maxRequestBytes = 64;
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

bool SingleInstance::askPrimaryToRaise()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000)) {
        return false;
    }
    socket.write(raiseRequest);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

SingleInstance::Role SingleInstance::claim()
{
    // Ask first: listening replaces a socket that is already there.
    if (askPrimaryToRaise()) {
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
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maxRequestBytes) {
                    socket->abort();
                }
                return;
            }
            const QByteArray line = socket->readLine(maxRequestBytes);
            if (line == raiseRequest) {
                emit raiseRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

}  // namespace quorvane::app
