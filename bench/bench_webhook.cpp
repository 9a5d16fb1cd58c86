// Delivery of one broadcast to a webhook: N messages (one per phone, as the opening broadcast
// of N phones makes them) wait in the outbox; the sender posts them to a receiver on loopback
// that answers 200 at once, in a process of its own (this program started again). Prints the
// time until the last message was marked delivered and the rate, for several posts in flight
// and for one at a time (how the service delivered before), in the same run.
//
//   bench/bench_webhook [messages] [messages for one at a time]
#include "app/clock.h"
#include "service/servicestore.h"
#include "service/webhooksender.h"
#include "servicebench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QTemporaryDir>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The receiver: this program started with "receive"; it prints its port and answers every
// post with 200 until it is stopped.
int receive()
{
    QHttpServer server;
    server.route(QStringLiteral("/hook"), [] { return QHttpServerResponse(QHttpServerResponse::StatusCode::Ok); });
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

private:
    QProcess m_process;
    quint16 m_port = 0;
};

struct Result {
    bool ok = false;
    double seconds = 0;
};

Result deliver(int messages, int parallel, const QUrl& receiver)
{
    QTemporaryDir dir;
    service::ServiceStore store(dir.path());
    app::Clock clock;
    clock.freezeAt(QDateTime(QDate(2026, 12, 10), QTime(9, 25)));
    std::vector<service::OutboxMessage> broadcast;
    broadcast.reserve(std::size_t(messages));
    for (int p = 0; p < messages; ++p)
        broadcast.push_back({servicebench::phoneNumber(p), QStringLiteral("600036"), QStringLiteral("open"),
                             QStringLiteral("招商银行(600036)今开盘12.34元")});
    if (!store.isOpen() || !store.addOutbox(broadcast, clock.now()))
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
    const int messages = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int serialMessages = argc > 2 ? std::atoi(argv[2]) : 20000;
    Receiver receiver;
    if (!receiver.running()) {
        std::fprintf(stderr, "the receiver did not start\n");
        return 1;
    }
    const service::WebhookSender::Options defaults;
    report("several in flight (default)", messages, deliver(messages, defaults.parallelPosts, receiver.url()));
    report("one at a time", serialMessages, deliver(serialMessages, 1, receiver.url()));
    return 0;
}
