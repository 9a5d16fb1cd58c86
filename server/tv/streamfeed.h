#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimer>

class QTcpSocket;

namespace app {
class Clock;
}

namespace tv {

// Sends a clip down a connection as an endless live stream (or once): an HTTP reply without a
// length, then the clip's bytes back to back, paced at the clip's own byte rate after a first
// burst that lets the player start at once. A reader that falls behind is not sent more while
// its unsent backlog is full. The feed belongs to the socket and goes with it.
class StreamFeed final : public QObject {
    Q_OBJECT
public:
    struct Pacing {
        double bytesPerSecond = 0;
        // Sent at once when the stream starts, and the most that unspent time may add up to.
        qint64 burstBytes = 0;
        // No writing while more than this waits unsent.
        qint64 backlogBytes = 0;
        int tickMsecs = 100;
    };

    // The pacing of a clip of this size: its byte rate, two seconds of it in the first burst
    // and at most two seconds waiting unsent; speed multiplies the rate (tests).
    static Pacing pacingOf(qsizetype clipBytes, int clipSeconds, double speed = 1.0);
    static QByteArray replyHead();

    // Starts at once: writes the reply head and the first burst. The clock measures the time
    // the stream has run.
    StreamFeed(QTcpSocket* socket, QByteArray clip, bool loop, Pacing pacing, const app::Clock& clock);

private:
    void tick();
    void send(qint64 bytes);
    void stop();

    QTcpSocket* m_socket;
    QByteArray m_clip;
    bool m_loop;
    Pacing m_pacing;
    const app::Clock& m_clock;
    QDateTime m_last;
    double m_credit = 0;
    qsizetype m_position = 0;
    qint64 m_sent = 0;
    QTimer m_timer;
};

} // namespace tv
