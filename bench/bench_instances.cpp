// Several lantuo-server processes on one PostgreSQL database: how fast they make the opening
// broadcast for every phone. A database made for the run is filled with registered phones
// (delivery on, 10 stocks each), one more lantuo-server serves the simulated market as their
// quote site, and 1, then 3 servers on a freshly filled database run from 09:27:20 of one shared
// clock (--at, --at-real, speed 1), so their phone-range leases settle before the broadcast
// starts at 09:28:00. Prints the real time from 09:28:00 until every phone has its broadcast
// messages in the outbox, the phones evaluated per second, and how the ranges were shared; then
// checks that no phone got a stock's broadcast twice.
//
//   bench/bench_instances --database URL [phones] [--servers 1,3]
#include "service/servicestore.h"
#include "servicebench.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace {

using namespace servicebench;

const QDate kDay(2026, 12, 10); // a Thursday
const QTime kStart(9, 27, 20);
const QTime kBroadcast(9, 28);
constexpr int kPollMsecs = 100;
constexpr qint64 kGiveUpMsecs = 3 * 60 * 1000; // with no phone more in that time

// A connection of the benchmark's own to the run's database.
class Connection {
public:
    Connection(const QString& url, const QString& name) : m_name(name)
    {
        const auto parsed = service::DatabaseUrl::parse(url);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        if (parsed)
            parsed->applyTo(db);
        m_ok = parsed && db.open();
        if (!m_ok)
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(db.lastError().text()));
    }
    ~Connection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool exec(const QString& sql) const
    {
        QSqlQuery query(db());
        if (query.exec(sql))
            return true;
        std::fprintf(stderr, "%.80s…: %s\n", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }
    // The first column of a one-row query; nullopt on an error.
    std::optional<qint64> number(const QString& sql) const
    {
        QSqlQuery query(db());
        if (!query.exec(sql) || !query.next()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(query.lastError().text()));
            return std::nullopt;
        }
        return query.value(0).toLongLong();
    }

private:
    QString m_name;
    bool m_ok = false;
};

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The phones and their copies in one transaction, a few thousand rows per INSERT (the setup, not
// measured; the service takes copies one post at a time). The tables come from the service's own
// migrations.
bool fill(const QString& url, int phones)
{
    {
        QTemporaryDir dir;
        service::ServiceStore schema(dir.path(), url);
        if (!schema.isOpen())
            return false;
    }
    const Connection fill(url, QStringLiteral("bench-fill"));
    if (!fill.ok() || !fill.db().transaction())
        return false;
    constexpr int kPhonesPerInsert = 500;
    for (int first = 0; first < phones; first += kPhonesPerInsert) {
        const int last = std::min(phones, first + kPhonesPerInsert);
        QStringList phoneValues;
        QStringList rowValues;
        for (int p = first; p < last; ++p) {
            const QString sn = quoted(phoneNumber(p));
            phoneValues << QStringLiteral("(%1, 1, '2026-12-10 09:00:00', 0)").arg(sn);
            for (const WatchRow& row : watchRowsOf(p)) {
                rowValues << QStringLiteral("(%1, %2, %3, %4, %5, '4', '5', '5', %6)")
                                 .arg(sn)
                                 .arg(row.wave)
                                 .arg(quoted(row.stock->code), quoted(row.stock->name), quoted(row.flags),
                                      quoted(row.minutes));
            }
        }
        if (!fill.exec(QStringLiteral("INSERT INTO phones (sn, remote_on, registered_at, change_no) VALUES ")
                       + phoneValues.join(QLatin1Char(',')))
            || !fill.exec(QStringLiteral("INSERT INTO watch_rows (sn, wave, code, name, flags, big_trade, big_order,"
                                         " rise_fall, minutes) VALUES ")
                          + rowValues.join(QLatin1Char(','))))
            return false;
    }
    // Statistics as a database that has been in use has them.
    return fill.db().commit() && fill.exec(QStringLiteral("ANALYZE"));
}

struct Run {
    bool ok = false;
    double seconds = 0;         // from 09:28:00 until every phone had its broadcast
    double firstSeconds = -1;   // until the first broadcast row was in
    double halfSeconds = -1;    // until about half of them were
    std::map<QString, int> rangesAt0928; // leased ranges per server
    int phonesWithBroadcast = 0;
    qint64 broadcastRows = 0;
    qint64 doubled = -1; // (phone, stock) pairs broadcast more than once
    double pollMs = 0;  // the mean time of one poll query
};

std::map<QString, int> leasedRanges(const Connection& db, qint64 nowMsecs)
{
    std::map<QString, int> ranges;
    QSqlQuery query(db.db());
    if (!query.exec(QStringLiteral("SELECT owner, COUNT(*) FROM phone_leases WHERE owner IS NOT NULL AND expires_at > %1"
                                   " GROUP BY owner ORDER BY owner")
                        .arg(nowMsecs)))
        return ranges;
    while (query.next())
        ranges[query.value(0).toString()] = query.value(1).toInt();
    return ranges;
}

// Waits until the real instant `msecs` since the epoch.
void sleepUntil(qint64 msecs)
{
    while (QDateTime::currentMSecsSinceEpoch() < msecs)
        QThread::msleep(std::min<qint64>(50, msecs - QDateTime::currentMSecsSinceEpoch()));
}

// Every 100 ms: the outbox's highest id, which costs next to nothing, until it says that all the
// broadcast rows may be in; from then on the phones with broadcast rows are counted (a scan of
// the whole outbox, some 80 ms for 300 000 rows, too dear to run all along on a machine the
// servers share). The ids only show the pace on the way: a smaller id may commit later.
void watchBroadcast(const Connection& db, int phones, qint64 broadcastMsecs, Run& run)
{
    const qint64 rows = qint64(phones) * kStocksPerPhone;
    QElapsedTimer pollTime;
    qint64 polls = 0;
    qint64 pollNsecs = 0;
    qint64 progressMsecs = broadcastMsecs;
    qint64 lastId = 0;
    while (QDateTime::currentMSecsSinceEpoch() - progressMsecs < kGiveUpMsecs) {
        pollTime.start();
        const auto id = db.number(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM outbox"));
        const auto counted = id && *id >= rows
            ? db.number(QStringLiteral("SELECT COUNT(DISTINCT phone) FROM outbox WHERE kind = 'broadcast'"))
            : std::optional<qint64>(0);
        pollNsecs += pollTime.nsecsElapsed();
        ++polls;
        const double seconds = double(QDateTime::currentMSecsSinceEpoch() - broadcastMsecs) / 1000.0;
        if (!id || !counted)
            return;
        if (*id > lastId || *counted > run.phonesWithBroadcast)
            progressMsecs = QDateTime::currentMSecsSinceEpoch();
        lastId = *id;
        run.phonesWithBroadcast = int(*counted);
        if (*id > 0 && run.firstSeconds < 0)
            run.firstSeconds = seconds;
        if (*id * 2 >= rows && run.halfSeconds < 0)
            run.halfSeconds = seconds;
        if (*counted >= phones) {
            run.seconds = seconds;
            run.ok = true;
            break;
        }
        QThread::msleep(kPollMsecs);
    }
    run.pollMs = polls ? double(pollNsecs) / double(polls) / 1e6 : 0;
}

Run runServers(const QString& serverUrl, int phones, int servers)
{
    Run run;
    BenchDatabase database(serverUrl, QStringLiteral("lantuo_bench_instances_%1_%2")
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(servers));
    QElapsedTimer setup;
    setup.start();
    if (!database.ok() || !fill(database.url(), phones))
        return run;
    std::printf("%d server(s): %d phones filled in %.1f s\n", servers, phones, double(setup.elapsed()) / 1000.0);
    std::fflush(stdout);

    // One clock for all: 09:27:20 a few seconds from now, when every process has started.
    const QDateTime realStart = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + 5);
    const qint64 broadcastMsecs = realStart.toMSecsSinceEpoch() + qint64(kStart.secsTo(kBroadcast)) * 1000;
    const QStringList clock = {QStringLiteral("--at"), QDateTime(kDay, kStart).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                               QStringLiteral("--at-real"), realStart.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                               QStringLiteral("--speed"), QStringLiteral("1")};
    QTemporaryDir dir;
    ServerProcesses running(QStringLiteral(LANTUO_SERVER_BIN));
    running.start(QStringList{QStringLiteral("--market"), QStringLiteral("--data"), QDir(dir.path()).filePath(QStringLiteral("market"))}
                  + clock);
    const QString market = running.waitForAddress();
    if (market.isEmpty()) {
        std::fprintf(stderr, "the market did not start\n");
        return run;
    }
    for (int s = 0; s < servers; ++s) {
        running.start(QStringList{QStringLiteral("--database"), database.url(), QStringLiteral("--quote-site"), market,
                                  QStringLiteral("--data"), QDir(dir.path()).filePath(QString::number(s))}
                      + clock);
        if (running.waitForAddress().isEmpty()) {
            std::fprintf(stderr, "server %d did not start\n", s + 1);
            return run;
        }
    }
    if (QDateTime::currentMSecsSinceEpoch() > realStart.toMSecsSinceEpoch())
        std::printf("  (the servers were up %.1f s after 09:27:20)\n",
                    double(QDateTime::currentMSecsSinceEpoch() - realStart.toMSecsSinceEpoch()) / 1000.0);

    const Connection db(database.url(), QStringLiteral("bench-watch"));
    if (!db.ok())
        return run;
    sleepUntil(broadcastMsecs);
    run.rangesAt0928 = leasedRanges(db, broadcastMsecs);
    watchBroadcast(db, phones, broadcastMsecs, run);
    running.stopAll();

    run.broadcastRows = db.number(QStringLiteral("SELECT COUNT(*) FROM outbox WHERE kind = 'broadcast'")).value_or(-1);
    run.doubled = db.number(QStringLiteral("SELECT COUNT(*) FROM (SELECT phone, stock FROM outbox WHERE kind = 'broadcast'"
                                           " GROUP BY phone, stock HAVING COUNT(*) > 1) AS twice"))
                      .value_or(-1);
    return run;
}

void report(int servers, int phones, const Run& run)
{
    std::printf("%d server(s):", servers);
    if (run.rangesAt0928.empty())
        std::printf(" no leases held at 09:28:00");
    else
        std::printf(" phone ranges held at 09:28:00:");
    for (const auto& [owner, ranges] : run.rangesAt0928)
        std::printf(" %d", ranges);
    std::printf("\n");
    if (!run.ok) {
        std::printf("  failed: %d of %d phones had their broadcast\n", run.phonesWithBroadcast, phones);
        return;
    }
    std::printf("  first broadcast row at 09:28:00 + %.1f s, about half of them at + %.1f s, every phone's at + %.1f s\n",
                run.firstSeconds, run.halfSeconds, run.seconds);
    std::printf("  broadcast rows %lld (expected %lld), (phone, stock) pairs broadcast twice: %lld; one poll %.1f ms\n",
                static_cast<long long>(run.broadcastRows), static_cast<long long>(phones) * kStocksPerPhone,
                static_cast<long long>(run.doubled), run.pollMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int at = int(arguments.indexOf(QStringLiteral("--database")));
    if (at < 0 || at + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: bench_instances --database URL [phones] [--servers 1,3]\n");
        return 2;
    }
    const QString url = arguments.at(at + 1);
    int phones = 30000;
    QList<int> counts = {1, 3};
    for (int i = 1; i < arguments.size(); ++i) {
        if (i == at || i == at + 1)
            continue;
        if (arguments.at(i) == QLatin1String("--servers") && i + 1 < arguments.size()) {
            counts.clear();
            for (const QString& n : arguments.at(++i).split(QLatin1Char(',')))
                counts << std::max(1, n.toInt());
        } else {
            phones = std::max(1, arguments.at(i).toInt());
        }
    }

    std::vector<std::pair<int, Run>> runs;
    for (const int servers : counts) {
        runs.emplace_back(servers, runServers(url, phones, servers));
        report(servers, phones, runs.back().second);
    }
    // The seconds include up to one tick (5 s) before the first round of the broadcast starts;
    // from the first broadcast row to the last phone's shows the writing pace without it.
    std::printf("\n%8s %8s %10s %10s %14s\n", "servers", "phones", "seconds", "phones/s", "first to all s");
    for (const auto& [servers, run] : runs) {
        if (run.ok)
            std::printf("%8d %8d %10.1f %10.0f %14.1f\n", servers, phones, run.seconds, phones / run.seconds,
                        run.seconds - run.firstSeconds);
        else
            std::printf("%8d %8d %10s %10s %14s\n", servers, phones, "failed", "-", "-");
    }
    return 0;
}
