/*
 * Routes each request to a handler in a fixed order: stream patterns first, which take the socket
 * over, then exact paths by method, then anchored GET patterns in the order registered, then the
 * fallback. handleRequest drives this. Buffered replies pass through safeDispatch, which turns any
 * exception into a 500, and get Cache-Control: no-store unless the handler set one. The observer
 * sees each request reaching handleRequest once, before its handler. listenOn binds a size- and
 * idle-capped TCP server, and clientAddress reads the peer, or the forwarded-for chain when
 * proxies are trusted.
 */
#include "web/httphost.h"

#include "web/cappedtcpserver.h"

#include <QHttpServerResponder>
#include <QTcpSocket>

#include <exception>

namespace web {

HttpHost::HttpHost(QObject* parent) : QAbstractHttpServer(parent)
{
    // Default answer for unrouted paths until setFallback replaces it; dispatchPattern and
    // missingHandler both call it, so setFallback must be given a callable handler.
    m_fallback = [](const QHttpServerRequest&) {
        return QHttpServerResponse("text/plain", "404 not found\n",
                                   QHttpServerResponse::StatusCode::NotFound);
    };
}

void HttpHost::get(const QString& path, Handler handler)
{
    // operator[] makes the path's Route on first use, so a GET and a POST registered separately
    // share one entry; registering the same method again replaces the earlier handler.
    m_routes[path].onGet = std::move(handler);
}

void HttpHost::post(const QString& path, Handler handler)
{
    m_routes[path].onPost = std::move(handler);
}

void HttpHost::getMatching(const QString& pattern, MatchHandler handler)
{
    // anchoredPattern makes the expression match the whole path only: "/stock/(\d{6})" matches
    // "/stock/600000" but not "/stock/600000/x". Push order is the order dispatchPattern tries
    // them.
    m_patterns.push_back({QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                          std::move(handler)});
}

void HttpHost::streamMatching(const QString& pattern, StreamHandler handler)
{
    m_streams.push_back({QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                         std::move(handler)});
}

void HttpHost::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

void HttpHost::setObserver(Observer observer)
{
    m_observer = std::move(observer);
}

quint16 HttpHost::listenOn(const QHostAddress& address, quint16 port)
{
    // The host is the server's parent and owns it; a failed listen deletes it at once and reports
    // port 0. Port 0 lets the system choose, and serverPort returns the chosen one.
    auto* server = new CappedTcpServer(kMaxRequestBytes, kIdleMsecs, this);
    if (!server->listen(address, port)) {
        delete server;
        return 0;
    }
    // bind hands the listening server to QAbstractHttpServer, which then parses its connections
    // and calls handleRequest.
    bind(server);
    return server->serverPort();
}

QString HttpHost::clientAddress(const QHttpServerRequest& request) const
{
    // With no trusted proxies the forwarded-for header is never read.
    if (m_proxies.isEmpty())
        return TrustedProxies::textOf(request.remoteAddress());
    // Several forwarded-for headers read as one list, in their order.
    QByteArrayList forwardedFor;
    // Names match case-insensitively; joining with ',' makes headers "a, b" and "c" read as the
    // list a, b, c.
    for (const auto& [name, value] : request.headers()) {
        if (name.compare("X-Forwarded-For", Qt::CaseInsensitive) == 0)
            forwardedFor << value;
    }
    return m_proxies.clientOf(request.remoteAddress(), forwardedFor.join(','));
}

QHttpServerResponse HttpHost::dispatch(const QHttpServerRequest& request) const
{
    if (m_observer)
        m_observer(request);
    // The lookup uses the path alone, without the query, so "/x?y=1" finds the "/x" route.
    const auto found = m_routes.constFind(request.url().path());
    if (found == m_routes.cend())
        return dispatchPattern(request);
    const Route& route = *found;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        if (route.onGet)
            return route.onGet(request);
        break;
    case QHttpServerRequest::Method::Post:
        if (route.onPost)
            return route.onPost(request);
        break;
    default:
        break;
    }
    // Reached when the path is routed but has no handler for this method; Allow lists what the
    // Route holds: only onPost gives "POST", both give "GET, POST", otherwise "GET".
    QHttpServerResponse refused("text/plain", "405 method not allowed\n",
                                QHttpServerResponse::StatusCode::MethodNotAllowed);
    refused.addHeader("Allow", route.onPost ? (route.onGet ? "GET, POST" : "POST") : "GET");
    return refused;
}

QHttpServerResponse HttpHost::dispatchPattern(const QHttpServerRequest& request) const
{
    const QString path = request.url().path();
    // The first matching pattern wins even for a non-GET method, which gets 405 instead of falling
    // through to later patterns or the fallback.
    for (const PatternRoute& route : m_patterns) {
        const QRegularExpressionMatch match = route.pattern.match(path);
        if (!match.hasMatch())
            continue;
        if (request.method() == QHttpServerRequest::Method::Get)
            return route.onGet(request, match);
        QHttpServerResponse refused("text/plain", "405 method not allowed\n",
                                    QHttpServerResponse::StatusCode::MethodNotAllowed);
        refused.addHeader("Allow", "GET");
        return refused;
    }
    return m_fallback(request);
}

// Nothing a handler throws may reach Qt's event loop.
QHttpServerResponse HttpHost::safeDispatch(const QHttpServerRequest& request) const
{
    try {
        // Catching here lets the host still write a reply; the error text goes only to the log,
        // not into the 500 body.
        return dispatch(request);
    } catch (const std::exception& error) {
        qWarning("lantuo-server: request failed: %s", error.what());
    } catch (...) {
        qWarning("lantuo-server: request failed");
    }
    return QHttpServerResponse("text/plain", "500 internal error\n",
                               QHttpServerResponse::StatusCode::InternalServerError);
}

// A stream route owns its connection from here on. The HTTP parser stops reading the socket,
// so nothing the client sends later is taken for another request whose reply would land in
// the middle of the stream; what arrives is dropped (the request-size cap still counts it).
bool HttpHost::dispatchStream(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Only GET opens a stream; other methods go on to the ordinary routes, and so to their 405 or
    // the fallback.
    if (request.method() != QHttpServerRequest::Method::Get)
        return false;
    const QString path = request.url().path();
    for (const StreamRoute& route : m_streams) {
        const QRegularExpressionMatch match = route.pattern.match(path);
        if (!match.hasMatch())
            continue;
        if (m_observer)
            m_observer(request);
        // Dropping the host's own readyRead connections stops later bytes being parsed as
        // requests; the drain keeps the socket buffer from growing.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        // A handler that throws has begun no reply, so the connection is aborted; either way the
        // stream route claimed the request, and true stops handleRequest.
        try {
            route.onGet(request, match, socket);
        } catch (const std::exception& error) {
            qWarning("lantuo-server: stream failed: %s", error.what());
            socket->abort();
        } catch (...) {
            qWarning("lantuo-server: stream failed");
            socket->abort();
        }
        return true;
    }
    return false;
}

bool HttpHost::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    if (dispatchStream(request, socket))
        return true;
    QHttpServerResponse response = safeDispatch(request);
    // Handlers that want caching set their own Cache-Control; every other buffered reply is marked
    // no-store.
    if (!response.hasHeader("Cache-Control"))
        response.addHeader("Cache-Control", "no-store");
    response.write(makeResponder(request, socket));
    return true;
}

void HttpHost::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Uses the fallback directly, without the observer or the no-store header that handleRequest
    // adds.
    m_fallback(request).write(makeResponder(request, socket));
}

} // namespace web
