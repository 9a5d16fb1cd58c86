// The service's alert rounds, the per-phone path with the client's engine beside the shared
// per-stock path of AlertBook, on the simulated market of 2026-12-10: every phone watches 10
// stocks (all four alerts on, every stock broadcast, three reported every 10 minutes). Quotes
// come in-process; the outbox write is not part of these figures (bench_phonealerts has it).
//
// First both paths for the same phones (default 10 000), round by round, with their messages
// compared; then AlertBook alone for many phones (default 1 000 000) with the resident memory.
//
//   bench/bench_alertrounds [phones side by side] [phones alone]
#include "app/clock.h"
#include "market/marketmodel.h"
#include "market/stockcatalog.h"
#include "service/alertbook.h"
#include "service/phonewatch.h"
#include "service/quotesource.h"
#include "servicebench.h"
#include "support/enginerounds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

using namespace servicebench;

// "VmHWM" or "VmRSS" of this process in MiB.
double memoryMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

store::WatchList watchOf(int phone)
{
    const auto& stocks = market::StockCatalog::stocks();
    service::WatchCopy copy;
    copy.remoteOn = true;
    for (int k = 0; k < kStocksPerPhone; ++k) {
        const auto& stock = stocks[std::size_t((phone * 7 + k * 5) % int(stocks.size()))];
        service::WatchStock row{stock.code, stock.name, QStringLiteral("1111"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("10")};
        copy.wave1.push_back(row);
        copy.wave2.push_back(row);
        if (k < kReportedPerPhone)
            copy.wave3.push_back(row);
    }
    return service::watchListOf(copy);
}

service::QuoteSource::Rows fetch(service::MarketQuoteSource& source, const QStringList& codes, const QDateTime& at)
{
    service::QuoteSource::Rows rows;
    source.fetch(codes, at, [&](service::QuoteSource::Rows fetched) { rows = std::move(fetched); });
    return rows;
}

void sideBySide(int phones, service::MarketQuoteSource& source)
{
    testsupport::EngineRounds engine;
    service::AlertBook book;
    for (int p = 0; p < phones; ++p) {
        const store::WatchList watch = watchOf(p);
        engine.setPhone(phoneNumber(p), watch);
        book.phones().push_back(book.makePhone(phoneNumber(p), watch, nullptr, quint64(p + 1)));
    }
    std::printf("\n%d phones, per-phone engine path beside AlertBook (wall ms / cpu ms)\n", phones);
    std::printf("%-32s %10s %10s %10s %10s %8s %10s\n", "round", "engine", "cpu", "book", "cpu", "ratio", "messages");
    for (const DayRound& r : kDayRounds) {
        const QDateTime at(QDate(2026, 12, 10), r.time);
        std::size_t engineMessages = 0;
        const Timed e = timed([&] {
            engine.rearm(at);
            const QStringList codes = engine.plan(at);
            engineMessages = engine.finish(fetch(source, codes, at), at).messages.size();
            engine.commit();
        });
        std::size_t bookMessages = 0;
        const Timed b = timed([&] {
            book.rearm(at);
            service::AlertBook::Plan plan = book.plan(at);
            // As the service has them for the outbox: rows of their own.
            bookMessages = book.messagesOf(book.evaluate(plan, fetch(source, plan.codes, at), at)).size();
            book.commit(plan);
        });
        std::printf("%-32s %10.1f %10.1f %10.1f %10.1f %7.1fx %10zu%s\n", r.name, e.wallMs, e.cpuMs, b.wallMs,
                    b.cpuMs, e.wallMs / std::max(b.wallMs, 0.001), bookMessages,
                    bookMessages == engineMessages ? "" : "  (the paths differ!)");
    }
}

void alone(int phones, service::MarketQuoteSource& source)
{
    service::AlertBook book;
    const Timed load = timed([&] {
        book.phones().reserve(std::size_t(phones));
        for (int p = 0; p < phones; ++p)
            book.phones().push_back(book.makePhone(phoneNumber(p), watchOf(p), nullptr, quint64(p + 1)));
    });
    std::printf("\n%d phones, AlertBook alone; copies parsed in %.0f ms, resident %.0f MiB\n", phones, load.wallMs,
                memoryMiB("VmRSS:"));
    std::printf("%-32s %10s %10s %10s %10s %10s\n", "round", "wall ms", "cpu ms", "plan ms", "messages", "RSS MiB");
    double worst = 0;
    for (const DayRound& r : kDayRounds) {
        const QDateTime at(QDate(2026, 12, 10), r.time);
        std::size_t messages = 0;
        double planMs = 0;
        const Timed t = timed([&] {
            QElapsedTimer planning;
            planning.start();
            book.rearm(at);
            service::AlertBook::Plan plan = book.plan(at);
            planMs = double(planning.nsecsElapsed()) / 1e6;
            messages = book.evaluate(plan, fetch(source, plan.codes, at), at).sent.size();
            book.commit(plan);
        });
        worst = std::max(worst, t.wallMs);
        std::printf("%-32s %10.1f %10.1f %10.1f %10zu %10.0f\n", r.name, t.wallMs, t.cpuMs, planMs, messages,
                    memoryMiB("VmRSS:"));
    }
    std::printf("slowest round %.1f ms; peak resident (VmHWM) %.0f MiB, now (VmRSS) %.0f MiB\n", worst,
                memoryMiB("VmHWM:"), memoryMiB("VmRSS:"));

    // The next day's opening broadcast once more, now with the outbox's rows made as the store's
    // interface takes them: one row object per message, all at once.
    const QDateTime next(QDate(2026, 12, 11), QTime(9, 30));
    book.rearm(next);
    service::AlertBook::Plan plan = book.plan(next);
    service::AlertBook::Outcome outcome = book.evaluate(plan, fetch(source, plan.codes, next), next);
    std::size_t rows = 0;
    const Timed made = timed([&] { rows = book.messagesOf(outcome).size(); });
    std::printf("outbox rows of a broadcast: %zu made in %.1f ms; peak resident (VmHWM) now %.0f MiB\n", rows,
                made.wallMs, memoryMiB("VmHWM:"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int together = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 10000;
    const int many = argc > 2 ? std::max(0, QString::fromLatin1(argv[2]).toInt()) : 1000000;
    app::Clock clock;
    const market::MarketModel model(1, clock);
    service::MarketQuoteSource source(model);
    std::printf("each phone: %d stocks, all alerts on, all broadcast, %d reported every 10 min\n", kStocksPerPhone,
                kReportedPerPhone);
    sideBySide(together, source);
    if (many > 0)
        alone(many, source);
    return 0;
}
