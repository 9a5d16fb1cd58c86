#pragma once

#include <QAbstractHttpServer>
#include <QHash>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

#include <QRegularExpression>

#include "web/trustedproxies.h"

#include <functional>
#include <vector>

class QTcpSocket;

namespace web {

// The HTTP front of lantuo-server: exact paths mapped to handlers, one thread, every reply built
// in memory except the streams, which write to their connection themselves. Requests are capped
// in size at the socket (CappedTcpServer).
class HttpHost final : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<QHttpServerResponse(const QHttpServerRequest&)>;
    using Observer = std::function<void(const QHttpServerRequest&)>;
    using MatchHandler =
        std::function<QHttpServerResponse(const QHttpServerRequest&, const QRegularExpressionMatch&)>;
    // Takes the connection over: writes its own reply (possibly much later, possibly endless)
    // and closes the socket when done. The socket belongs to the host and goes away when the
    // client disconnects; a handler keeps nothing but a QPointer to it.
    using StreamHandler = std::function<void(const QHttpServerRequest&, const QRegularExpressionMatch&,
                                             QTcpSocket*)>;

    static constexpr qint64 kMaxRequestBytes = 96 * 1024;
    static constexpr int kIdleMsecs = 60 * 1000;

    explicit HttpHost(QObject* parent = nullptr);

    void get(const QString& path, Handler handler);
    void post(const QString& path, Handler handler);
    // GET for every path the pattern matches whole (pages named after a stock code), tried in
    // the order given when no exact path matches.
    void getMatching(const QString& pattern, MatchHandler handler);
    // GET for every path the pattern matches whole, answered on the socket itself (streams);
    // checked before every other route.
    void streamMatching(const QString& pattern, StreamHandler handler);
    // Answers every path that has no handler.
    void setFallback(Handler handler);
    // Called with every request before its handler.
    void setObserver(Observer observer);

    // Returns the port, 0 on failure.
    quint16 listenOn(const QHostAddress& address, quint16 port);

    // Proxies whose forwarded-for header names the client (none by default).
    void setTrustedProxies(TrustedProxies proxies) { m_proxies = std::move(proxies); }
    // The client's address as text, IPv4 addresses without their IPv6 wrapping: the socket's
    // peer, or behind a trusted proxy the client it forwards for.
    QString clientAddress(const QHttpServerRequest& request) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        Handler onGet;
        Handler onPost;
    };

    struct PatternRoute {
        QRegularExpression pattern;
        MatchHandler onGet;
    };

    struct StreamRoute {
        QRegularExpression pattern;
        StreamHandler onGet;
    };

    bool dispatchStream(const QHttpServerRequest& request, QTcpSocket* socket);
    QHttpServerResponse dispatch(const QHttpServerRequest& request) const;
    QHttpServerResponse dispatchPattern(const QHttpServerRequest& request) const;
    QHttpServerResponse safeDispatch(const QHttpServerRequest& request) const;

    QHash<QString, Route> m_routes;
    std::vector<PatternRoute> m_patterns;
    std::vector<StreamRoute> m_streams;
    Handler m_fallback;
    Observer m_observer;
    TrustedProxies m_proxies;
};

} // namespace web
