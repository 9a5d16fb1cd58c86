// Delivery of one broadcast to a webhook: N messages (one per phone, as the opening broadcast
// of N phones makes them) wait in the outbox; the sender posts them to a receiver on loopback
// that answers 200 at once, in a process of its own (this program started again). Prints the
// time until the last message was marked delivered and the rate, for several posts in flight
// and for one at a time (how the service delivered before), in the same run.
//
// With --database URL (a PostgreSQL server, e.g. what scripts/pg-cluster.sh start prints) the
// messages wait in a database made for the run there, and 1 and then 3 lantuo-server processes
// (--database, --webhook) deliver them together; the receiver's count of posts shows any
// message posted twice.
//
//   bench/bench_webhook [messages] [messages for one at a time]
//   bench/bench_webhook --database URL [messages]
#include "app/clock.h"
#include "service/servicestore.h"
#include "service/webhooksender.h"
#include "servicebench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpServer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The receiver: this program started with "receive"; it prints its port and answers every
// post with 200 until it is stopped.
int receive()
{
    QHttpServer server;
    qint64 posts = 0;
    server.route(QStringLiteral("/hook"), [&posts] {
        ++posts;
        return QHttpServerResponse(QHttpServerResponse::StatusCode::Ok);
    });
    // The posts since the last ask.
    server.route(QStringLiteral("/count"), [&posts] {
        const qint64 counted = std::exchange(posts, 0);
        return QHttpServerResponse(QByteArray::number(counted));
    });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    std::printf("%u\n", unsigned(port));
    std::fflush(stdout);
    return port ? QCoreApplication::exec() : 1;
}

class Receiver {
public:
    Receiver()
    {
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("receive")});
        if (m_process.waitForReadyRead(10000))
            m_port = quint16(m_process.readLine().trimmed().toUInt());
    }
    ~Receiver()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool running() const { return m_port != 0; }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/hook").arg(m_port)); }
    // The posts it received since the last count; -1 when it did not answer.
    qint64 count() const
    {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/count").arg(m_port))));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        bool ok = false;
        const qint64 posts = reply->readAll().toLongLong(&ok);
        reply->deleteLater();
        return ok ? posts : -1;
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

struct Result {
    bool ok = false;
    double seconds = 0;
};

std::vector<service::OutboxMessage> broadcastOf(int messages)
{
    std::vector<service::OutboxMessage> broadcast;
    broadcast.reserve(std::size_t(messages));
    for (int p = 0; p < messages; ++p)
        broadcast.push_back({servicebench::phoneNumber(p), QStringLiteral("600036"), QStringLiteral("open"),
                             QStringLiteral("招商银行(600036)今开盘12.34元")});
    return broadcast;
}

// `servers` lantuo-server processes on one PostgreSQL database deliver what waits there.
Result deliverByServers(int messages, int servers, const QString& serverUrl, const Receiver& receiver)
{
    servicebench::BenchDatabase database(
        serverUrl, QStringLiteral("lantuo_bench_webhook_%1_%2").arg(QCoreApplication::applicationPid()).arg(servers));
    QTemporaryDir dir;
    if (!database.ok())
        return {};
    service::ServiceStore store(dir.path(), database.url());
    app::Clock clock;
    clock.freezeAt(QDateTime(QDate(2026, 12, 10), QTime(9, 25)));
    if (!store.isOpen() || !store.addOutbox(broadcastOf(messages), clock.now()))
        return {};
    receiver.count();

    servicebench::ServerProcesses running(QStringLiteral(LANTUO_SERVER_BIN));
    QElapsedTimer timer;
    timer.start();
    for (int s = 0; s < servers; ++s) {
        running.start({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                       QDir(dir.path()).filePath(QString::number(s)), QStringLiteral("--database"), database.url(),
                       QStringLiteral("--webhook"), receiver.url().toString()});
    }
    bool done = false;
    while (!done && timer.elapsed() < 600000) {
        QThread::msleep(20);
        done = store.undelivered(1).empty();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    running.stopAll();
    const qint64 posts = receiver.count();
    std::printf("%d server(s): %lld posts received for %d messages\n", servers, static_cast<long long>(posts), messages);
    return {done && posts >= messages, seconds};
}

Result deliver(int messages, int parallel, const QUrl& receiver)
{
    QTemporaryDir dir;
    service::ServiceStore store(dir.path());
    app::Clock clock;
    clock.freezeAt(QDateTime(QDate(2026, 12, 10), QTime(9, 25)));
    if (!store.isOpen() || !store.addOutbox(broadcastOf(messages), clock.now()))
        return {};

    service::WebhookSender::Options options;
    options.parallelPosts = parallel;
    service::WebhookSender sender(store, clock, receiver, options);
    QElapsedTimer timer;
    timer.start();
    sender.wake();
    while (sender.deliveredCount() < messages && sender.failedAttempts() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return {sender.deliveredCount() == messages, double(timer.nsecsElapsed()) / 1e9};
}

void report(const char* what, int messages, const Result& result)
{
    if (!result.ok) {
        std::printf("%-28s %7d messages: failed\n", what, messages);
        return;
    }
    std::printf("%-28s %7d messages: %6.1f s to the last 2xx, %7.0f messages/s\n", what, messages, result.seconds,
                messages / result.seconds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "receive") == 0)
        return receive();
    const bool postgres = argc > 2 && std::strcmp(argv[1], "--database") == 0;
    const int first = postgres ? 3 : 1;
    const int messages = argc > first ? std::atoi(argv[first]) : 100000;
    const int serialMessages = argc > 2 ? std::atoi(argv[2]) : 20000;
    Receiver receiver;
    if (!receiver.running()) {
        std::fprintf(stderr, "the receiver did not start\n");
        return 1;
    }
    if (postgres) {
        const QString url = QString::fromLocal8Bit(argv[2]);
        report("PostgreSQL, 1 server", messages, deliverByServers(messages, 1, url, receiver));
        report("PostgreSQL, 3 servers", messages, deliverByServers(messages, 3, url, receiver));
        return 0;
    }
    const service::WebhookSender::Options defaults;
    report("several in flight (default)", messages, deliver(messages, defaults.parallelPosts, receiver.url()));
    report("one at a time", serialMessages, deliver(serialMessages, 1, receiver.url()));
    return 0;
}
