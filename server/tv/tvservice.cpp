/*
 * Serves /tv/NAME as an endless stream and /tv/NAME/once as a single play. Each request is routed
 * to startStream, which asks the ClipStore for the clip. When the clip is ready, a StreamFeed is
 * attached to the socket; a clip error gets a 503 reply instead. m_active counts feeds alive.
 */
#include "tv/tvservice.h"

#include "tv/streamfeed.h"
#include "web/httphost.h"

#include <QPointer>
#include <QRegularExpressionMatch>
#include <QTcpSocket>

namespace tv {

namespace {

ClipStore::Options clipOptions(const TvService::Options& options)
{
    ClipStore::Options clips;
    clips.dir = options.dir;
    // An empty tool option falls back to the environment or PATH lookup. The limits not set here
    // keep ClipStore's defaults.
    clips.tool = options.tool.isEmpty() ? ClipStore::defaultTool() : options.tool;
    clips.makeTimeoutMsecs = options.makeTimeoutMsecs;
    return clips;
}

void refuse(QTcpSocket* socket)
{
    // The body's length is sent, so the reply is complete before the connection closes.
    static const QByteArray body = "503 this channel cannot be shown now\n";
    socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\n"
                  "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}

} // namespace

TvService::TvService(Options options, const app::Clock& clock, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_clock(clock), m_clips(clipOptions(m_options), this)
{
}

void TvService::registerOn(web::HttpHost& host)
{
    host.streamMatching(QStringLiteral("/tv/([a-z0-9]{1,32})(/once)?"),
                        [this](const QHttpServerRequest&, const QRegularExpressionMatch& match,
                               QTcpSocket* socket) {
                            // Group 2 is "/once" or empty, and only an empty group loops.
                            startStream(socket, match.captured(1), match.captured(2).isEmpty());
                        });
}

// Making a clip takes a while; the client may be gone by then.
void TvService::startStream(QTcpSocket* socket, const QString& name, bool loop)
{
    m_clips.fetch(name, [this, socket = QPointer<QTcpSocket>(socket), loop](const QByteArray& clip,
                                                                           const QString& error) {
        // The QPointer is null if the socket was deleted while the clip was made. A socket already
        // closing gets nothing.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (!error.isEmpty()) {
            refuse(socket);
            return;
        }
        // Example: a 1,000,000-byte clip of 10 s paces at 100,000 bytes a second, with a first
        // burst of 200,000 bytes.
        StreamFeed::Pacing pacing = StreamFeed::pacingOf(clip.size(), ClipStore::kClipSeconds, m_options.speed);
        pacing.tickMsecs = m_options.tickMsecs;
        // The feed is the socket's child and is destroyed with it, which lowers m_active.
        auto* feed = new StreamFeed(socket, clip, loop, pacing, m_clock);
        ++m_active;
        connect(feed, &QObject::destroyed, this, [this] { --m_active; });
    });
}

} // namespace tv
