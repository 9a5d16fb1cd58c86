#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace app {

// Keeps one client per user: the first start listens on a local socket of the user's own; a later
// start finds it there, asks it to bring its main window forward and ends. A socket and lock left
// behind by a client that was killed are taken over. The lock file beside the socket decides
// between two starts at the same moment: only its holder may listen.
class SingleInstance final : public QObject {
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    // socketPath: an absolute path; its folder must exist.
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's socket: "lantuo.socket" in the user's runtime folder (XDG_RUNTIME_DIR).
    static QString defaultSocketPath();

    // What a later start asks of the running client: to bring its main window forward, or
    // nothing (a start at login finds the user's client already there and leaves it as it is).
    enum class Request { Raise, Nothing };

    // True when this process is now the user's only client and listens for later starts; false
    // when another client runs (it has been given the request) or cannot be reached.
    bool claim(Request request = Request::Raise);
    bool listening() const;
    QString socketPath() const { return m_socketPath; }

    // What a later start asks for. A request that came before the handler is handed over at once.
    void setRaiseHandler(std::function<void()> handler);

    static constexpr int connectPatienceMsecs = 10000;

private:
    bool askRunningInstance(Request request);
    bool listen();
    void accept();
    void readRequests(QLocalSocket& socket);
    void raise();

    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_raiseHandler;
    bool m_raisePending = false;
};

} // namespace app
