// The TV channels: clips made with gst-launch-1.0 on first request and kept, streamed over real
// HTTP. In-process streams run on a frozen clock the test steps, so the pacing is exact and
// nothing depends on how fast the machine is.
#include "app/clock.h"
#include "server/phonekit.h"
#include "server/serverprocess.h"
#include "server/servicetestkit.h"
#include "tv/clipstore.h"
#include "tv/tvservice.h"
#include "video/channellist.h"
#include "web/httphost.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using servertest::waitUntil;

// Every in-process test freezes its clock here in SetUp, so streams only move on when a test calls
// advance().
const QDateTime kStart(QDate(2026, 12, 10), QTime(20, 0));

// A missing or unreadable file gives an empty array, so the isClip checks and body comparisons
// fail instead of crashing.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A client of the in-process host: sends the request bytes, collects what arrives while the
// event loop runs.
class StreamClient {
public:
    // Connecting is asynchronous: the request is written only when connected fires, and bytes pile
    // up only while a wait runs the event loop.
    StreamClient(quint16 port, const QByteArray& request)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_data += m_socket.readAll(); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { m_closed = true; });
        QObject::connect(&m_socket, &QTcpSocket::connected, [this, request] { m_socket.write(request); });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }
    // Requests built here can be concatenated to pipeline several on one connection, as the
    // once-channel test does with /ping.
    static QByteArray get(const QByteArray& path)
    {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }

    // Until the blank line arrives, indexOf gives -1 and left(-1) returns the whole buffer.
    QByteArray head() const { return m_data.left(m_data.indexOf("\r\n\r\n")); }
    QByteArray body() const
    {
        const qsizetype end = m_data.indexOf("\r\n\r\n");
        // The body starts 4 bytes past the blank line; with no header end yet it is empty, so
        // waitForBody keeps waiting.
        return end < 0 ? QByteArray() : m_data.mid(end + 4);
    }
    // Reads the code at the fixed offset of "HTTP/1.1 NNN": "HTTP/1.1 404 Not Found" gives 404,
    // and anything else gives 0.
    int status() const { return m_data.startsWith("HTTP/1.1 ") ? m_data.mid(9, 3).toInt() : 0; }
    bool closed() const { return m_closed; }
    // Also returns true once the server closes, so callers check the body size afterwards.
    bool waitForBody(qsizetype bytes) { return waitUntil([&] { return body().size() >= bytes || m_closed; }, 60000); }
    bool waitForClose() { return waitUntil([&] { return m_closed; }, 60000); }
    // abort() drops the connection at once, which is how a test ends a looping stream from the
    // client side.
    void close() { m_socket.abort(); }

private:
    QTcpSocket m_socket;
    QByteArray m_data;
    bool m_closed = false;
};

// Each test gets its own temporary dir, a frozen clock and a fresh service with a /ping route on a
// host bound to a free local port.
class TvServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is frozen before start() hands it to the service.
        m_clock.freezeAt(kStart);
        start();
    }

    void start(const QString& tool = {}, int makeTimeoutMsecs = 60000)
    {
        // The old service goes before the host it was registered on is replaced, so start() can be
        // called again within one test.
        m_tv.reset();
        m_host = std::make_unique<web::HttpHost>();
        tv::TvService::Options options;
        options.dir = tvDir();
        options.tool = tool;
        options.makeTimeoutMsecs = makeTimeoutMsecs;
        options.tickMsecs = 5;
        m_tv = std::make_unique<tv::TvService>(options, m_clock);
        m_tv->registerOn(*m_host);
        // /ping lets tests check that the host still answers other routes after a stream or a
        // failed make.
        m_host->get(QStringLiteral("/ping"), [](const QHttpServerRequest&) {
            return QHttpServerResponse("text/plain", "pong");
        });
        // Port 0 lets the system pick a free port; a result of 0 means listening failed.
        m_port = m_host->listenOn(QHostAddress::LocalHost, 0);
        ASSERT_NE(m_port, 0);
    }

    QString tvDir() const { return QDir(m_dir.path()).filePath(QStringLiteral("tv")); }
    // The kept clip of a channel is tv/<name>.ts, so "finance" gives tv/finance.ts.
    QByteArray kept(const QString& name) const { return fileBytes(tvDir() + QLatin1Char('/') + name + QStringLiteral(".ts")); }

    // Steps the frozen clock a second at a time while the client reads; every chunk that
    // arrives stays within the first two seconds of the clip plus the time stepped.
    void readWhileTimeRuns(StreamClient& client, qsizetype bytes, double bytesPerSecond)
    {
        qint64 stepped = 0;
        QTimer stepper;
        QObject::connect(&stepper, &QTimer::timeout, [&] {
            // Checked before each step: after k seconds stepped, at most (2 + k) seconds' worth
            // may have arrived, so at 10000 bytes/s with 3000 ms stepped the limit is 50001; the
            // +1 allows for rounding.
            EXPECT_LE(client.body().size(), qint64(bytesPerSecond * (2 + stepped / 1000)) + 1);
            m_clock.advance(1000);
            stepped += 1000;
        });
        // A second of clock every 20 ms of real time plays the clip much faster than real time,
        // while the 60 s wait stays the real bound.
        stepper.start(20);
        EXPECT_TRUE(client.waitForBody(bytes));
    }

    QTemporaryDir m_dir;
    app::Clock m_clock;
    std::unique_ptr<web::HttpHost> m_host;
    std::unique_ptr<tv::TvService> m_tv;
    quint16 m_port = 0;
};

TEST_F(TvServiceTest, LoopingChannelRepeatsItsClipAndStaysOpenUntilTheClientLeaves)
{
    StreamClient client(m_port, StreamClient::get("/tv/finance"));
    ASSERT_TRUE(client.waitForBody(1));
    EXPECT_EQ(client.status(), 200);
    const QByteArray head = client.head().toLower();
    EXPECT_TRUE(head.contains("content-type: video/mp2t"));
    EXPECT_TRUE(head.contains("cache-control: no-store"));
    EXPECT_TRUE(head.contains("connection: close"));
    EXPECT_FALSE(head.contains("content-length")) << "a live stream has no length";

    const QByteArray clip = kept(QStringLiteral("finance"));
    ASSERT_TRUE(tv::ClipStore::isClip(clip));
    EXPECT_GT(clip.size(), 20000);
    // Two whole clips plus 5000 bytes show the stream going back to the clip's start twice.
    const qsizetype wanted = clip.size() * 2 + 5000;
    // The expected pace is the clip size over its length in seconds.
    readWhileTimeRuns(client, wanted, clip.size() / double(tv::ClipStore::kClipSeconds));
    const QByteArray body = client.body();
    ASSERT_GE(body.size(), wanted);
    EXPECT_EQ(body.left(clip.size()), clip);
    EXPECT_EQ(body.mid(clip.size(), clip.size()), clip) << "the clip again from its start";
    EXPECT_EQ(body.mid(2 * clip.size(), 5000), clip.left(5000));
    // The looping channel is still open after two full plays.
    EXPECT_FALSE(client.closed());
    EXPECT_EQ(m_tv->activeStreams(), 1);

    client.close();
    // Polled, because the server only sees the close once the event loop runs.
    EXPECT_TRUE(waitUntil([&] { return m_tv->activeStreams() == 0; }));
}

TEST_F(TvServiceTest, StreamStartsWithTwoSecondsThenFollowsTheClock)
{
    StreamClient client(m_port, StreamClient::get("/tv/shanghai"));
    ASSERT_TRUE(client.waitForBody(1));
    const QByteArray clip = kept(QStringLiteral("shanghai"));
    const double perSecond = clip.size() / double(tv::ClipStore::kClipSeconds);
    // With the clock frozen, the first burst must stop at exactly two seconds' worth.
    const qint64 burst = qint64(perSecond * 2);
    ASSERT_TRUE(client.waitForBody(burst));
    EXPECT_EQ(client.body().size(), burst) << "nothing more while the clock stands still";
    // One second of clock lets one more second's worth through, up to three seconds' worth plus 1
    // for rounding.
    m_clock.advance(1000);
    ASSERT_TRUE(client.waitForBody(qint64(perSecond * 3)));
    EXPECT_LE(client.body().size(), qint64(perSecond * 3) + 1);
    // What arrives is the clip's prefix, with no gap.
    EXPECT_EQ(client.body(), clip.left(client.body().size()));
}

// Two viewers at once share one making; a request sent behind the stream's own on the same
// connection is not answered inside the stream.
TEST_F(TvServiceTest, OnceChannelSendsTheClipOnceThenCloses)
{
    // The /ping sits behind the stream request; the body must equal the clip exactly, so a "pong"
    // answered inside the stream would fail the test.
    StreamClient first(m_port, StreamClient::get("/tv/review/once") + StreamClient::get("/ping"));
    StreamClient second(m_port, StreamClient::get("/tv/review/once"));
    QTimer stepper;
    // Stepping the clock lets both once-streams run to their end and close.
    QObject::connect(&stepper, &QTimer::timeout, [&] { m_clock.advance(1000); });
    stepper.start(20);
    ASSERT_TRUE(first.waitForClose());
    ASSERT_TRUE(second.waitForClose());
    const QByteArray clip = kept(QStringLiteral("review"));
    ASSERT_TRUE(tv::ClipStore::isClip(clip));
    EXPECT_EQ(first.status(), 200);
    EXPECT_EQ(first.body(), clip);
    EXPECT_EQ(second.body(), clip);
    EXPECT_TRUE(waitUntil([&] { return m_tv->activeStreams() == 0; }));
}

// A kept clip is served as it is, without making it again; a kept file that is not a whole
// clip is made again.
TEST_F(TvServiceTest, KeptClipIsReusedAndADamagedOneIsMadeAgain)
{
    // Fifty 188-byte MPEG transport packets, each starting with the 0x47 sync byte and filled with
    // one letter, so a reused file is recognisable byte for byte.
    QByteArray marker;
    for (int packet = 0; packet < 50; ++packet)
        marker += char(0x47) + QByteArray(187, char('a' + packet % 26));
    const struct {
        QByteArray file;
        bool reused;
    } cases[] = {{marker, true}, {marker.left(marker.size() - 5), false}, {QByteArray(188 * 4, 'x'), false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir().mkpath(tvDir()));
        QFile file(tvDir() + QStringLiteral("/news.ts"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        // The service is rebuilt after the file is written, so it finds the planted file.
        start();
        StreamClient client(m_port, StreamClient::get("/tv/news/once"));
        QTimer stepper;
        QObject::connect(&stepper, &QTimer::timeout, [&] { m_clock.advance(1000); });
        stepper.start(20);
        ASSERT_TRUE(client.waitForClose());
        // The body equals the planted file exactly when the file was reused; in every case it
        // equals what is kept afterwards.
        EXPECT_EQ(client.body() == c.file, c.reused);
        EXPECT_EQ(client.body(), kept(QStringLiteral("news")));
        EXPECT_TRUE(tv::ClipStore::isClip(client.body()));
    }
}

TEST_F(TvServiceTest, PathsThatAreNoChannelAreNotFound)
{
    // Covers an empty name, an uppercase letter, a hyphen, a mode other than once, an extra
    // segment, a 33-letter name and an encoded slash.
    for (const QByteArray& path : {QByteArray("/tv/"), QByteArray("/tv/Finance"), QByteArray("/tv/fin-ance"),
                                  QByteArray("/tv/finance/twice"), QByteArray("/tv/finance/once/more"),
                                  QByteArray("/tv/") + QByteArray(33, 'a'), QByteArray("/tv/..%2Fetc")}) {
        StreamClient client(m_port, StreamClient::get(path));
        ASSERT_TRUE(client.waitForBody(1)) << path.constData();
        EXPECT_EQ(client.status(), 404) << path.constData();
    }
    // No tv dir at all means the paths were rejected before any making began.
    EXPECT_FALSE(QDir(tvDir()).exists()) << "nothing was made";
}

// Writes a shell script into dir and makes it executable by its owner, returning its path.
QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Without a working gst-launch-1.0 the channel answers "503", leaves no file behind (not even
// the half-written one) and the host goes on answering.
TEST_F(TvServiceTest, ChannelIsUnavailableWhenTheToolIsMissingOrFails)
{
    // The tools dir lives for the whole loop, so each scripted tool exists when it is run.
    QTemporaryDir tools;
    // The last argument names the file to write.
    const QString halfThenFail = script(tools, QStringLiteral("half"),
                                        "for a; do last=$a; done\nprintf 'G' > \"${last#location=}\"\nexit 1");
    // Writes its one byte, then sleeps far past the 300 ms make timeout passed to start().
    const QString hangs = script(tools, QStringLiteral("hangs"),
                                 "for a; do last=$a; done\nprintf 'G' > \"${last#location=}\"\nexec sleep 60");
    // A missing binary, one failing without output, one succeeding without output, a partial file
    // then failure, and a hang.
    for (const QString& tool : {m_dir.filePath(QStringLiteral("no-such-gst-launch")), QStringLiteral("/bin/false"),
                                QStringLiteral("/bin/true"), halfThenFail, hangs}) {
        start(tool, 300);
        StreamClient client(m_port, StreamClient::get("/tv/finance"));
        ASSERT_TRUE(client.waitForClose()) << qPrintable(tool);
        EXPECT_EQ(client.status(), 503) << qPrintable(tool);
        EXPECT_TRUE(client.head().toLower().contains("content-type: text/plain"));
        EXPECT_FALSE(client.body().isEmpty());
        // Not even the one-byte partial file is left behind.
        EXPECT_TRUE(QDir(tvDir()).entryList(QDir::Files).isEmpty()) << qPrintable(tool);
        StreamClient other(m_port, StreamClient::get("/ping"));
        ASSERT_TRUE(other.waitForBody(4));
        EXPECT_EQ(other.body(), "pong");
    }
}

// The real lantuo-server: every channel of its default list plays from this server.
QByteArray firstBytes(quint16 port, const QByteArray& path, qsizetype bytes, QByteArray* head)
{
    // A blocking read until the headers and `bytes` of body are in, the connection drops, or 60 s
    // pass; the header goes to *head.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket.waitForConnected(5000);
    socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray data;
    const QDeadlineTimer deadline(60000);
    // The loop also ends when the server closes, so a 503 returns without waiting out the
    // deadline.
    while (!deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
        socket.waitForReadyRead(100);
        data += socket.readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end >= 0 && data.size() - end - 4 >= bytes)
            break;
    }
    // Picks up bytes that came with the close.
    data += socket.readAll();
    const qsizetype end = data.indexOf("\r\n\r\n");
    *head = data.left(end);
    // Cuts the endless stream to at most the requested count.
    return end < 0 ? QByteArray() : data.mid(end + 4, bytes);
}

TEST(TvServerTest, EveryDefaultChannelStreamsFromTheServer)
{
    QTemporaryDir dir;
    servertest::ServerProcess server(dir.path());
    ASSERT_TRUE(server.start());
    const video::ChannelRecords channels =
        video::parseChannelList(servertest::fetchPage(server.url(QStringLiteral("/gp1gettvdata.asp"))));
    int streams = 0;
    for (const QString& address : channels.addresses) {
        if (address.isEmpty())
            continue;
        ++streams;
        ASSERT_TRUE(address.startsWith(server.base())) << qPrintable(address);
        QByteArray head;
        // 188 * 3 is three transport packets, 564 bytes, sent to the path after the server's base.
        const QByteArray body = firstBytes(server.port(), address.mid(server.base().size()).toLatin1(), 188 * 3, &head);
        EXPECT_TRUE(head.startsWith("HTTP/1.1 200")) << qPrintable(address);
        EXPECT_TRUE(head.toLower().contains("content-type: video/mp2t")) << qPrintable(address);
        ASSERT_EQ(body.size(), 188 * 3) << qPrintable(address);
        EXPECT_TRUE(tv::ClipStore::isClip(body)) << qPrintable(address);
    }
    // Five channels carry an address, and each leaves one kept .ts file.
    EXPECT_EQ(streams, 5);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("tv"))).entryList({QStringLiteral("*.ts")}, QDir::Files).size(), 5);
}

TEST(TvServerTest, MissingToolAnswers503AndTheServerGoesOn)
{
    QTemporaryDir dir;
    // Set only while start() runs and removed before any assertion can end the test, so later
    // tests never see it.
    qputenv("LANTUO_GST_LAUNCH", dir.filePath(QStringLiteral("missing/gst-launch-1.0")).toLocal8Bit());
    servertest::ServerProcess server(dir.path());
    const bool started = server.start();
    qunsetenv("LANTUO_GST_LAUNCH");
    ASSERT_TRUE(started);
    QByteArray head;
    const QByteArray body = firstBytes(server.port(), "/tv/finance", 1, &head);
    EXPECT_TRUE(head.startsWith("HTTP/1.1 503")) << head.constData();
    EXPECT_FALSE(servertest::fetchPage(server.url(QStringLiteral("/gp1gettvdata.asp"))).isEmpty());
    EXPECT_EQ(server.stop(), 0);
    // The server names the tool in its output when it cannot run it.
    EXPECT_TRUE(server.output().contains("gst-launch-1.0")) << server.output().constData();
}

} // namespace
