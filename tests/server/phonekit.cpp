/*
 * Test helpers that drive a lantuo-server the way the phone client does. The InProcessServer
 * constructor freezes the clock, settles the data folder and the database URL derived from it,
 * then builds and starts the server. Tests step time with roundAt, which refreezes the clock and
 * pumps the event loop until the alert round reports back. They read results with newMessages,
 * which remembers the largest outbox id already handed out. PhoneClient turns a watch list into
 * the settings window's sequence of form posts, and waitUntil is the event pump the rest relies
 * on.
 */
#include "server/phonekit.h"

#include "market/stockcatalog.h"
#include "server/servicetestkit.h"
#include "server/teststores.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace servertest {

std::vector<Watched> wholeMarket()
{
    std::vector<Watched> stocks;
    // Each catalog entry keeps the struct's defaults for flags, thresholds, broadcast and report
    // minutes; only code and name come from the catalog.
    for (const market::StockInfo& info : market::StockCatalog::stocks())
        stocks.push_back({info.code, info.name});
    return stocks;
}

bool waitUntil(const std::function<bool()>& condition, int msecs)
{
    const QDeadlineTimer deadline(msecs);
    // The condition is tested before the deadline, so one that already holds returns true even
    // when msecs is 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Events are processed for at most 20 ms per pass, so the deadline is checked again soon
        // after it passes.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QString PhoneClient::post(const QString& path, const Fields& fields) const
{
    return postForm(m_base + path, fields);
}

QString PhoneClient::registerPhone(const QString& sn) const
{
    return post(QStringLiteral("/gpaddsj.asp"), {{QStringLiteral("sn"), sn}});
}

void PhoneClient::save(const QString& sn, const std::vector<Watched>& stocks, bool remoteOn) const
{
    const auto number = std::make_pair(QStringLiteral("sn"), sn);
    // The switch goes first; with delivery off, nothing else is posted and the stored copy is left
    // as it was.
    post(QStringLiteral("/gpycf.asp"), {number, {QStringLiteral("ycf"), remoteOn ? QStringLiteral("1") : QStringLiteral("0")}});
    if (!remoteOn)
        return;
    // Each wave is cleared and then refilled. Wave 1 gets only broadcast stocks, wave 2 gets every
    // stock, and wave 3 gets only stocks with report minutes. Replies are ignored.
    post(QStringLiteral("/gpdel1.asp"), {number});
    for (const Watched& s : stocks) {
        if (s.broadcast)
            post(QStringLiteral("/gpadd1.asp"), {number, {QStringLiteral("gpmc"), s.name}, {QStringLiteral("gpdm"), s.code}});
    }
    post(QStringLiteral("/gpdel2.asp"), {number});
    for (const Watched& s : stocks) {
        post(QStringLiteral("/gpadd2.asp"), {number,
                                             {QStringLiteral("zh"), s.flags},
                                             {QStringLiteral("ddcj"), s.bigTrade},
                                             {QStringLiteral("ddmm"), s.bigOrder},
                                             {QStringLiteral("zdf"), s.riseFall},
                                             {QStringLiteral("gpmc"), s.name},
                                             {QStringLiteral("gpdm"), s.code}});
    }
    post(QStringLiteral("/gpdel3.asp"), {number});
    for (const Watched& s : stocks) {
        if (!s.reportMinutes.isEmpty())
            post(QStringLiteral("/gpadd3.asp"), {number,
                                                 {QStringLiteral("sjjg"), s.reportMinutes},
                                                 {QStringLiteral("gpdm"), s.code},
                                                 {QStringLiteral("gpmc"), s.name}});
    }
}

service::LantuoServer::Options InProcessServer::marketOptions()
{
    service::LantuoServer::Options options;
    options.market = true;
    options.phoneTicks = false;
    return options;
}

InProcessServer::InProcessServer(service::LantuoServer::Options options)
{
    // Frozen before the server is built, so the server starts on the test's instant rather than
    // the real time.
    m_clock.freezeAt(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    if (options.dataDir.isEmpty())
        options.dataDir = m_dir.path();
    m_dataDir = options.dataDir;
    // The URL follows the data folder, so a second instance given the same dataDir opens the same
    // database.
    options.databaseUrl = TestStores::urlFor(m_dataDir);
    m_server = std::make_unique<service::LantuoServer>(options, m_clock);
    m_started = m_server->start();
}

service::PhoneAlerts::Round InProcessServer::roundAt(const QDateTime& at)
{
    m_clock.freezeAt(at);
    bool done = false;
    service::PhoneAlerts::Round result;
    // When runRound declines, the callback is not awaited and a default Round comes back at once.
    if (!alerts().runRound([&](const service::PhoneAlerts::Round& round) {
            result = round;
            done = true;
        }))
        return result;
    // If 30 s pass without the callback, whatever result holds (the default Round) is returned.
    waitUntil([&] { return done; }, 30000);
    return result;
}

std::vector<service::OutboxEntry> InProcessServer::newMessages()
{
    std::vector<service::OutboxEntry> fresh;
    for (service::OutboxEntry& entry : store().outbox()) {
        // m_seen tracks the largest id handed out; entries at or below it came from an earlier
        // call and are skipped.
        if (entry.id > m_seen) {
            m_seen = entry.id;
            fresh.push_back(std::move(entry));
        }
    }
    return fresh;
}

QStringList kindsOf(const std::vector<service::OutboxEntry>& entries)
{
    QStringList kinds;
    for (const service::OutboxEntry& entry : entries)
        kinds << entry.message.kind;
    return kinds;
}

} // namespace servertest
