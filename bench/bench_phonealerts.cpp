// The service's phone alerts at scale: 10 000 registered phones with delivery on, 10 stocks each
// (all four alerts on, every stock broadcast, three of them reported every 10 minutes), on the
// simulated market of 2026-12-10. Prints, for the rounds of the day that matter (the opening
// broadcast, the first alert pass of the busy spell, a steady alert pass, a report mark), the
// wall and CPU time of one round (copies loaded, re-armed, planned, quotes fetched in-process,
// evaluated, messages stored in one transaction) and the outbox insert rate. A round has 5 s.
// The server ticks every 5 s; where the benchmark jumps ahead, the rounds "after a … jump" show that
// a long jump costs what a steady round costs (the held-back alerts re-arm by timestamp). Rounds
// run on worker threads; the timing waits for the round's end on the event loop.
//
// With --poll, wrk (50 connections, loopback) then polls /gpreadall.asp for 10 s with no round
// running and for 10 s while rounds follow one another, and prints both latency spreads.
//
//   bench/bench_phonealerts [phones] [--poll]
#include "app/clock.h"
#include "service/lantuoserver.h"
#include "service/phonealerts.h"
#include "service/servicestore.h"
#include "servicebench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <functional>

namespace {

using namespace servicebench;

// The phones' copies written straight into the file in one transaction (the setup, not measured;
// the service itself takes them one post at a time).
bool registerPhones(const QString& folder, int phones)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-setup"));
        db.setDatabaseName(service::ServiceStore::fileIn(folder));
        if (!db.open())
            return false;
        db.transaction();
        QSqlQuery phone(db);
        phone.prepare(QStringLiteral("INSERT INTO phones (sn, remote_on, registered_at) VALUES (?, 1, '2026-12-10T09:00:00')"));
        QSqlQuery row(db);
        row.prepare(QStringLiteral("INSERT INTO watch_rows (sn, wave, code, name, flags, big_trade, big_order,"
                                   " rise_fall, minutes) VALUES (?, ?, ?, ?, ?, '4', '5', '5', ?)"));
        ok = true;
        for (int p = 0; p < phones && ok; ++p) {
            const QString sn = phoneNumber(p);
            phone.bindValue(0, sn);
            ok = phone.exec();
            for (const WatchRow& watched : watchRowsOf(p)) {
                row.bindValue(0, sn);
                row.bindValue(1, watched.wave);
                row.bindValue(2, watched.stock->code);
                row.bindValue(3, watched.stock->name);
                row.bindValue(4, watched.flags);
                row.bindValue(5, watched.minutes);
                ok = ok && row.exec();
            }
        }
        ok = ok && db.commit();
        if (!ok)
            std::fprintf(stderr, "setup failed: %s %s %s\n", qPrintable(db.lastError().text()),
                         qPrintable(phone.lastError().text()), qPrintable(row.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-setup"));
    return ok;
}

// One round at the clock's instant, waited for on the event loop (the HTTP host answers meanwhile).
// The loop sleeps while nothing happens, as the server's does: processEvents with a time limit
// would return at once and spin, taking a core from the round.
service::PhoneAlerts::Round roundNow(service::PhoneAlerts& alerts)
{
    service::PhoneAlerts::Round result;
    QEventLoop loop;
    alerts.runRound([&](const service::PhoneAlerts::Round& round) {
        result = round;
        loop.quit();
    });
    loop.exec();
    return result;
}

// wrk's latency lines for 10 s of polls; `during` runs meanwhile until wrk has finished.
void pollLatency(const char* title, const QString& url, const std::function<void()>& during)
{
    QProcess wrk;
    wrk.start(QStringLiteral("wrk"), {QStringLiteral("-t2"), QStringLiteral("-c50"), QStringLiteral("-d10s"),
                                      QStringLiteral("--latency"), url});
    if (!wrk.waitForStarted()) {
        std::printf("%s: wrk did not start\n", title);
        return;
    }
    if (!during) {
        QEventLoop loop;
        QObject::connect(&wrk, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    while (wrk.state() != QProcess::NotRunning)
        during();
    std::printf("%s\n", title);
    for (const QByteArray& line : wrk.readAllStandardOutput().split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith("Latency") || text.startsWith("50%") || text.startsWith("90%") || text.startsWith("99%")
            || text.startsWith("Requests/sec"))
            std::printf("  %s\n", text.constData());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int phones = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 10000;
    const bool poll = argc > 2 && QByteArray(argv[2]) == "--poll";
    QTemporaryDir dir;
    app::Clock clock;
    clock.freezeAt(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    service::LantuoServer::Options options;
    options.dataDir = dir.path();
    options.market = true;
    options.phoneTicks = false;
    {
        service::ServiceStore schema(dir.path()); // the file and its tables
    }
    const Timed setup = timed([&] {
        if (!registerPhones(dir.path(), phones))
            std::exit(1);
    });
    service::LantuoServer server(options, clock);
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.errorText()));
        return 1;
    }
    std::printf("phones: %d with %d stocks each (%d reported every 10 min); setup %.0f ms\n", phones,
                kStocksPerPhone, kReportedPerPhone, setup.wallMs);
    std::printf("%-34s %10s %10s %8s %8s %10s\n", "round", "wall ms", "cpu ms", "phones", "codes", "messages");

    service::PhoneAlerts& alerts = *server.phoneAlerts();
    double worst = 0;
    for (const DayRound& r : kDayRounds) {
        clock.freezeAt(QDateTime(QDate(2026, 12, 10), r.time));
        service::PhoneAlerts::Round result;
        const Timed t = timed([&] { result = roundNow(alerts); });
        worst = std::max(worst, t.wallMs);
        std::printf("%-34s %10.1f %10.1f %8d %8d %10d%s\n", r.name, t.wallMs, t.cpuMs, result.phones, result.codes,
                    result.messages, result.stored ? "" : "  (store failed)");
    }

    if (poll) {
        const QString url = server.baseUrl() + QStringLiteral("/gpreadall.asp");
        pollLatency("polls with no round running", url, {});
        QDateTime at(QDate(2026, 12, 10), QTime(10, 41));
        int count = 0;
        double longest = 0;
        pollLatency("polls while rounds run back to back", url, [&] {
            clock.freezeAt(at);
            at = at.addSecs(5);
            const Timed t = timed([&] { roundNow(alerts); });
            longest = std::max(longest, t.wallMs);
            ++count;
        });
        std::printf("  %d rounds during the polls, the longest %.1f ms\n", count, longest);
    }

    // The outbox insert rate: rounds of 1 000, 10 000 and 100 000 messages, one transaction each.
    service::ServiceStore& store = server.store();
    for (int count : {1000, 10000, 100000}) {
        std::vector<service::OutboxMessage> messages;
        messages.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            messages.push_back({phoneNumber(i % phones), QStringLiteral("600036"),
                                QStringLiteral("riseFall"),
                                QStringLiteral("【岚拓股票】注意:招商银行(600036) 涨幅超过5.12%，最新价:32.01 涨:1.56元 幅度:5.12% ↑ 成交量:325795手")});
        }
        bool ok = false;
        const Timed t = timed([&] { ok = store.addOutbox(messages, clock.now()); });
        std::printf("outbox insert %6d messages: %8.1f ms wall, %8.1f ms cpu, %9.0f messages/s%s\n", count,
                    t.wallMs, t.cpuMs, count / (t.wallMs / 1000.0), ok ? "" : " (failed)");
    }
    std::printf("slowest round: %.1f ms of the 5000 ms tick\n", worst);
    return 0;
}
