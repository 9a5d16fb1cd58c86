#include "app/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace app {

namespace {

constexpr QByteArrayView raiseRequest = "raise\n";

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath)), m_lock(m_socketPath + QStringLiteral(".lock"))
{
    // Only a dead holder makes the lock stale: a client that has run for hours still holds it.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("lantuo.socket"));
}

bool SingleInstance::claim(Request request)
{
    if (listening())
        return true;
    if (askRunningInstance(request))
        return false;
    // No one answers. Whoever holds the lock is the client, or about to be; a lock whose holder
    // died is stale and taken over.
    const QDeadlineTimer patience(connectPatienceMsecs);
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError)
            return listen();
        if (askRunningInstance(request) || patience.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return listen();
}

bool SingleInstance::listening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::askRunningInstance(Request request)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(1000))
        return false;
    bool sent = true;
    if (request == Request::Raise) {
        socket.write(raiseRequest.data(), raiseRequest.size());
        sent = socket.waitForBytesWritten(1000);
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return sent;
}

bool SingleInstance::listen()
{
    // A socket file left by a client that was killed would make the listen fail.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (m_server->listen(m_socketPath))
        return true;
    qWarning("lantuo: cannot listen on %s: %s", qPrintable(m_socketPath),
             qPrintable(m_server->errorString()));
    // The client still runs; later starts simply cannot find it.
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(*socket); });
        connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            readRequests(*socket);
            socket->deleteLater();
        });
        readRequests(*socket);
    }
}

void SingleInstance::readRequests(QLocalSocket& socket)
{
    while (socket.canReadLine()) {
        if (socket.readLine(64) == raiseRequest.toByteArray())
            raise();
    }
    // A peer that sends anything but short lines is not a start of this program.
    if (socket.bytesAvailable() > 64)
        socket.abort();
}

void SingleInstance::raise()
{
    if (m_raiseHandler)
        m_raiseHandler();
    else
        m_raisePending = true;
}

void SingleInstance::setRaiseHandler(std::function<void()> handler)
{
    m_raiseHandler = std::move(handler);
    if (m_raisePending && m_raiseHandler) {
        m_raisePending = false;
        m_raiseHandler();
    }
}

} // namespace app
