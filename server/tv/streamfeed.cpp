#include "tv/streamfeed.h"

#include "app/clock.h"

#include <QTcpSocket>

#include <algorithm>

namespace tv {

namespace {

// A clock that jumps (or a stall of the event loop) adds at most this much sending time.
constexpr qint64 kMaxStepMsecs = 1000;

} // namespace

StreamFeed::Pacing StreamFeed::pacingOf(qsizetype clipBytes, int clipSeconds, double speed)
{
    Pacing pacing;
    pacing.bytesPerSecond = double(clipBytes) / clipSeconds * speed;
    pacing.burstBytes = qint64(pacing.bytesPerSecond * 2);
    pacing.backlogBytes = pacing.burstBytes;
    return pacing;
}

QByteArray StreamFeed::replyHead()
{
    return "HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\nCache-Control: no-store\r\n"
           "Connection: close\r\n\r\n";
}

StreamFeed::StreamFeed(QTcpSocket* socket, QByteArray clip, bool loop, Pacing pacing,
                       const app::Clock& clock)
    : QObject(socket), m_socket(socket), m_clip(std::move(clip)), m_loop(loop), m_pacing(pacing),
      m_clock(clock), m_last(clock.now()), m_credit(double(pacing.burstBytes))
{
    connect(socket, &QTcpSocket::disconnected, this, &StreamFeed::stop);
    connect(&m_timer, &QTimer::timeout, this, &StreamFeed::tick);
    m_socket->write(replyHead());
    if (m_clip.isEmpty()) {
        stop();
        m_socket->disconnectFromHost();
        return;
    }
    m_timer.start(m_pacing.tickMsecs);
    tick();
}

void StreamFeed::tick()
{
    // Closing already (the reply was cut short by the connection's guard, or the peer left).
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        stop();
        return;
    }
    const QDateTime now = m_clock.now();
    const qint64 step = std::clamp<qint64>(m_last.msecsTo(now), 0, kMaxStepMsecs);
    m_last = now;
    m_credit = std::min(m_credit + m_pacing.bytesPerSecond * step / 1000.0, double(m_pacing.burstBytes));
    if (m_socket->bytesToWrite() > m_pacing.backlogBytes)
        return;
    qint64 bytes = qint64(m_credit);
    if (!m_loop)
        bytes = std::min(bytes, qint64(m_clip.size()) - m_sent);
    send(bytes);
    m_credit -= double(bytes);
    if (!m_loop && m_sent >= m_clip.size()) {
        stop();
        m_socket->disconnectFromHost();
    }
}

// Wraps at the clip's end: a clip is a whole number of transport packets, so the loop joins
// packet to packet.
void StreamFeed::send(qint64 bytes)
{
    while (bytes > 0) {
        const qint64 piece = std::min(bytes, qint64(m_clip.size() - m_position));
        m_socket->write(m_clip.constData() + m_position, piece);
        m_position = (m_position + piece) % m_clip.size();
        m_sent += piece;
        bytes -= piece;
    }
}

void StreamFeed::stop()
{
    m_timer.stop();
}

} // namespace tv
