#pragma once

// What the service's benchmarks share: the phones they register (10 stocks each, three reported
// every 10 minutes), the rounds of the simulated trading day they time, the wall and CPU time of
// a piece of work, a PostgreSQL database of their own for a run, and lantuo-server processes.

#include "market/stockcatalog.h"
#include "service/databaseurl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace servicebench {

constexpr int kStocksPerPhone = 10;
constexpr int kReportedPerPhone = 3;

// The rounds of 2026-12-10 that matter: the first, both broadcasts, the busy spell, a held-back
// pass, a report mark and two jumps ahead (where the held-back alerts re-arm at once).
struct DayRound {
    const char* name;
    QTime time;
};
inline const DayRound kDayRounds[] = {
    {"09:25:00 first", QTime(9, 25)},
    {"09:30:00 opening broadcast", QTime(9, 30)},
    {"10:30:00 alert pass, busy spell", QTime(10, 30)},
    {"10:30:05 alert pass, held back", QTime(10, 30, 5)},
    {"10:39:55 after a 590 s jump", QTime(10, 39, 55)},
    {"10:40:00 alert pass + reports", QTime(10, 40)},
    {"11:29:55 after a 2995 s jump", QTime(11, 29, 55)},
    {"11:33:00 midday broadcast", QTime(11, 33)},
    {"12:00:00 lunch", QTime(12, 0)},
};

// The number of the benchmark's phone n.
inline QString phoneNumber(int n)
{
    return QString::number(13000000000LL + n);
}

// One row of a phone's stored copy (watch_rows); big trade 4, big order 5, rise/fall 5 % on all.
struct WatchRow {
    int wave = 0;
    const market::StockInfo* stock = nullptr;
    QString flags;   // the second wave's: all four alerts on
    QString minutes; // the third wave's report interval
};

// Phone n's copy: 10 different stocks broadcast (first wave) and alerted (second wave), the first
// three of them reported every 10 minutes (third wave).
inline std::vector<WatchRow> watchRowsOf(int n)
{
    const auto& stocks = market::StockCatalog::stocks();
    std::vector<WatchRow> rows;
    for (int wave = 1; wave <= 3; ++wave) {
        const int count = wave == 3 ? kReportedPerPhone : kStocksPerPhone;
        for (int k = 0; k < count; ++k) {
            rows.push_back({wave, &stocks[std::size_t((n * 7 + k * 5) % int(stocks.size()))],
                            wave == 2 ? QStringLiteral("1111") : QStringLiteral("-"),
                            wave == 3 ? QStringLiteral("10") : QStringLiteral("-")});
        }
    }
    return rows;
}

inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Timed {
    double wallMs = 0;
    double cpuMs = 0;
};

template <typename Work>
Timed timed(Work work)
{
    QElapsedTimer wall;
    const double cpu = cpuSeconds();
    wall.start();
    work();
    return {double(wall.nsecsElapsed()) / 1e6, (cpuSeconds() - cpu) * 1000.0};
}

// A database of its own on a PostgreSQL server for one run, dropped (with whoever is still
// connected) at the end.
class BenchDatabase {
public:
    BenchDatabase(const QString& serverUrl, QString name)
        : m_server(service::DatabaseUrl::parse(serverUrl)), m_name(std::move(name))
    {
        m_ok = m_server && exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name))
            && exec(QStringLiteral("CREATE DATABASE %1").arg(m_name));
    }
    ~BenchDatabase()
    {
        if (m_server)
            exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    bool ok() const { return m_ok; }
    QString url() const { return m_server->withDatabase(m_name); }

private:
    bool exec(const QString& sql) const
    {
        bool done = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
            m_server->applyTo(db);
            QSqlQuery query(db);
            done = db.open() && query.exec(sql);
            if (!done)
                std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(query.lastError().text() + db.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
        return done;
    }

    std::optional<service::DatabaseUrl> m_server;
    QString m_name;
    bool m_ok = false;
};

// lantuo-server processes of one run; their errors go to the benchmark's, and they are stopped
// (SIGTERM, so each ends in order) when the run ends.
class ServerProcesses {
public:
    explicit ServerProcesses(QString program) : m_program(std::move(program)) {}
    ~ServerProcesses() { stopAll(); }
    ServerProcesses(const ServerProcesses&) = delete;
    ServerProcesses& operator=(const ServerProcesses&) = delete;

    void start(const QStringList& arguments)
    {
        auto server = std::make_unique<QProcess>();
        server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server->start(m_program, arguments);
        m_running.push_back(std::move(server));
    }
    // The address the last one started listens on, once it says so; empty when it ended or
    // kept silent for `waitMsecs`.
    QString waitForAddress(int waitMsecs = 60000)
    {
        QProcess& server = *m_running.back();
        const QByteArray prefix = "lantuo-server listening on ";
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < waitMsecs) {
            while (server.canReadLine()) {
                const QByteArray line = server.readLine().trimmed();
                if (line.startsWith(prefix))
                    return QString::fromUtf8(line.mid(prefix.size()).split(' ').value(0));
            }
            if (server.state() == QProcess::NotRunning || !server.waitForReadyRead(int(waitMsecs - timer.elapsed())))
                break;
        }
        return {};
    }
    void stopAll()
    {
        for (auto& server : m_running)
            server->terminate();
        for (auto& server : m_running) {
            if (!server->waitForFinished(30000)) {
                server->kill();
                server->waitForFinished();
            }
        }
        m_running.clear();
    }

private:
    QString m_program;
    std::vector<std::unique_ptr<QProcess>> m_running;
};

} // namespace servicebench
