// A stream feed on a real connection, paced by a frozen clock the test steps.
#include "app/clock.h"
#include "server/phonekit.h"
#include "tv/clipstore.h"
#include "tv/streamfeed.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Valid transport packets whose bytes tell where in the clip they are.
QByteArray numberedClip(int packets)
{
    QByteArray clip;
    for (int packet = 0; packet < packets; ++packet) {
        QByteArray body(tv::ClipStore::kPacketBytes - 1, char(packet % 251));
        body[0] = char(packet >> 8);
        clip += char(0x47) + body;
    }
    return clip;
}

void runEventsFor(int msecs)
{
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

// A reader that stops reading: the feed skips its turns instead of piling up unsent data, and
// once the reader reads again the stream goes on where it stopped, no byte lost or repeated.
TEST(StreamFeedTest, SlowReaderGetsNoMoreThanTheBacklogAndLosesNothing)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QTcpSocket reader;
    reader.setReadBufferSize(4096);
    reader.connectToHost(QStringLiteral("127.0.0.1"), listener.serverPort());
    ASSERT_TRUE(servertest::waitUntil([&] { return listener.hasPendingConnections(); }));
    QTcpSocket* socket = listener.nextPendingConnection();

    app::Clock clock;
    clock.freezeAt(QDateTime(QDate(2026, 12, 10), QTime(20, 0)));
    const QByteArray clip = numberedClip(997);
    tv::StreamFeed::Pacing pacing;
    pacing.bytesPerSecond = 1 << 20;
    pacing.burstBytes = 2 << 20;
    pacing.backlogBytes = 2 << 20;
    pacing.tickMsecs = 2;
    new tv::StreamFeed(socket, clip, true, pacing, clock);
    for (int second = 0; second < 60; ++second) {
        clock.advance(1000);
        runEventsFor(10);
        ASSERT_LE(socket->bytesToWrite(), pacing.backlogBytes + pacing.burstBytes) << second;
    }

    reader.setReadBufferSize(0);
    QByteArray data;
    QObject::connect(&reader, &QTcpSocket::readyRead, [&] { data += reader.readAll(); });
    data += reader.readAll();
    const qsizetype head = tv::StreamFeed::replyHead().size();
    const qsizetype wanted = head + 8 * clip.size();
    QTimer stepper;
    QObject::connect(&stepper, &QTimer::timeout, [&] { clock.advance(1000); });
    stepper.start(5);
    ASSERT_TRUE(servertest::waitUntil([&] { return data.size() >= wanted; }, 60000));
    EXPECT_EQ(data.left(head), tv::StreamFeed::replyHead());
    for (qsizetype at = head; at < data.size(); at += clip.size()) {
        const QByteArray piece = data.mid(at, clip.size());
        ASSERT_EQ(piece, clip.left(piece.size())) << "loop starting at byte " << at - head;
    }
}

} // namespace
