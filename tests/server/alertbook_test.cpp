// The service's shared per-stock rounds against the client's engine run phone by phone: random
// watch lists, quote rows from the simulated market or made up (figures that are no numbers, rows
// cut short, rows missing), and random walks of the round clock over trading days (the session
// and broadcast boundaries at .000 and .999, jumps of seconds to hours, steps back, weekends, new
// days, copies saved again, outbox writes that fail). Every round must give the same codes to
// fetch, the same messages in the same order and the same state.
#include "market/marketmodel.h"
#include "market/stockcatalog.h"
#include "service/alertbook.h"
#include "service/phonewatch.h"
#include "support/enginerounds.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using service::AlertBook;
using testsupport::EngineRounds;

// Cross-checks service::AlertBook, which runs the alert rounds for all phones together, against
// EngineRounds, which runs the client's engine once per phone. Both get the same watch lists,
// instants and quote rows. Each round re-arms both at the instant and compares the planned codes.
// It then fetches rows, evaluates both with the same made-at time and compares the outcomes and
// messages. Both commit unless the outbox write is simulated as failed, and the per-phone state is
// compared at the end. Dice, seeded once per walk, makes every choice, so one seed reproduces one
// whole walk.
class Dice {
public:
    explicit Dice(quint64 seed) : m_engine(seed) {}
    // Maps the engine's output into 0..n-1 by remainder, so n must be above zero; oneIn(n) holds
    // about once in n draws.
    int below(int n) { return int(m_engine() % quint64(n)); }
    bool oneIn(int n) { return below(n) == 0; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        // The array size comes from the parameter's type, so only true arrays can be passed, not
        // pointers.
        return items[below(int(N))];
    }
    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + (i == 0 ? 1 + below(9) : below(10)));
        return text;
    }

private:
    std::mt19937_64 m_engine;
};

struct Code {
    QString code;
    QString name;
    // True for stocks taken from the catalog, whose rows may come from the simulated market;
    // made-up codes always get made-up rows.
    bool market;
};

std::vector<Code> codePool()
{
    std::vector<Code> pool;
    const auto& stocks = market::StockCatalog::stocks();
    // At most eight catalog stocks, fewer when the catalog is shorter.
    for (std::size_t i = 0; i < std::min<std::size_t>(8, stocks.size()); ++i)
        pool.push_back({stocks[i].code, stocks[i].name, true});
    // Made-up stocks, among them names that begin like another stock's popups.
    pool.push_back({QStringLiteral("900001"), QStringLiteral("甲"), false});
    pool.push_back({QStringLiteral("900002"), QStringLiteral("甲(900001)乙"), false});
    pool.push_back({QStringLiteral("900003"), QString(), false});
    pool.push_back({QStringLiteral("900004"), QStringLiteral("A\nB"), false});
    return pool;
}

service::WatchStock watchStock(Dice& dice, const Code& code)
{
    static const char* const flags[] = {"1111", "1000", "0100", "0010", "0001", "1010", "0111", "11", "", "1x11", "111111"};
    static const char* const bigFigures[] = {"1", "2", "3", "4", "5", "6", "7"};
    static const char* const riseFalls[] = {"1", "2", "3", "5", "9", "0"};
    static const char* const garbage[] = {"", "x", "4.5", " 3"};
    service::WatchStock stock;
    stock.code = code.code;
    stock.name = code.name;
    // One stock in three gets 1111 outright; the rest draw from flags, which include short, long,
    // empty and non-digit values.
    stock.flags = dice.oneIn(3) ? QStringLiteral("1111") : QString::fromLatin1(dice.pick(flags));
    // The list is passed with its length because the array has decayed to a pointer here and pick
    // cannot take it; one figure in 25 is replaced by a garbage value.
    const auto figure = [&](const char* const* list, int n) {
        return QString::fromLatin1(dice.oneIn(25) ? dice.pick(garbage) : list[dice.below(n)]);
    };
    stock.bigTrade = figure(bigFigures, 7);
    stock.bigOrder = figure(bigFigures, 7);
    stock.riseFall = figure(riseFalls, 6);
    return stock;
}

store::WatchList randomWatch(Dice& dice, const std::vector<Code>& pool)
{
    // 10 appears twice so it is drawn more often; x is a value that is not a number.
    static const char* const minutes[] = {"10", "10", "20", "30", "60", "15", "x"};
    service::WatchCopy copy;
    copy.remoteOn = true;
    // One to twelve stocks, and the same code may be drawn twice. Each is in wave2, two in three
    // are in wave1 and one in three in wave3. The wave1 copy is pushed before minutes is set, so
    // only the wave3 copy carries minutes.
    const int count = 1 + dice.below(12);
    for (int i = 0; i < count; ++i) {
        const Code& code = pool[std::size_t(dice.below(int(pool.size())))];
        service::WatchStock stock = watchStock(dice, code);
        copy.wave2.push_back(stock);
        if (!dice.oneIn(3))
            copy.wave1.push_back(stock);
        if (dice.oneIn(3)) {
            stock.minutes = QString::fromLatin1(dice.pick(minutes));
            copy.wave3.push_back(stock);
        }
    }
    // Now and then a stock only broadcast or only reported.
    if (dice.oneIn(4)) {
        // This extra stock is not in wave2, and its minutes are 10 whichever list receives it.
        service::WatchStock only = watchStock(dice, pool[std::size_t(dice.below(int(pool.size())))]);
        only.minutes = QStringLiteral("10");
        (dice.oneIn(2) ? copy.wave1 : copy.wave3).push_back(only);
    }
    // Both paths receive this same stored watch list.
    return service::watchListOf(copy);
}

// A quote row of the feed's format with figures around the alerts' thresholds.
quotes::QuoteRow madeUpRow(Dice& dice, const QString& code, const std::vector<Code>& pool)
{
    static const char* const percents[] = {"9.5%", "-9.5%", "9.0%", "-9.01%", "0", "3.2%", "-5.0%", "10%",
                                           "-2%", "5%", "5.01%", "", "abc", "0.00%"};
    static const char* const changes[] = {"0.31", "-0.40", "0", "-", "1.2"};
    static const char* const lasts[] = {"", "-", "+", "-1"};
    QString name;
    for (const Code& c : pool) {
        if (c.code == code)
            name = c.name;
    }
    // One row in 30 carries code 900001 instead of the code asked for, and one in 20 carries
    // 900001's name, so rows labelled as another stock reach both paths.
    QStringList fields{QStringLiteral("var hq"), dice.oneIn(30) ? QStringLiteral("900001") : code,
                       dice.oneIn(20) ? QStringLiteral("甲") : name};
    // The fixed figures are equal in every row; the percent, the change, one marker from lasts and
    // four digit strings of random length are drawn, and one field is always empty.
    fields << QStringLiteral("12.34") << QString::fromLatin1(dice.pick(percents))
           << QString::fromLatin1(dice.pick(changes)) << QStringLiteral("12.33") << dice.digits(1 + dice.below(7))
           << QStringLiteral("12.35") << dice.digits(1 + dice.below(7)) << dice.digits(1 + dice.below(8))
           << QStringLiteral("3456.7") << QStringLiteral("12.00") << QString() << QStringLiteral("12.50")
           << QStringLiteral("11.90") << QString::fromLatin1(dice.pick(lasts)) << dice.digits(1 + dice.below(7));
    // The full row has 18 fields, so a resize to 10-17 always drops its tail; one row in 25 is
    // cut, and one in ten of the others gets a 19th field.
    if (dice.oneIn(25))
        fields.resize(10 + dice.below(8)); // cut short
    else if (dice.oneIn(10))
        fields << QStringLiteral("extra");
    return quotes::QuoteRow(fields);
}

// The instants a round may land on: the session and broadcast boundaries.
const QTime boundaries[] = {QTime(9, 25), QTime(9, 28), QTime(9, 29, 59), QTime(9, 30), QTime(9, 30, 1),
                            QTime(10, 0), QTime(11, 29, 59), QTime(11, 30), QTime(11, 33), QTime(11, 44, 59),
                            QTime(11, 45), QTime(13, 0), QTime(13, 0, 1), QTime(14, 59, 59), QTime(15, 0),
                            QTime(15, 3), QTime(15, 9, 59), QTime(15, 10)};

// From a draw of 0..99: 45% a plain 5 s tick, 7% a step of 1 to 6000 ms, 12% a boundary on the
// same day, and 12% a jump of 6 to 4005 s. A further 8% step back up to 600 s, 8% land on a
// boundary 1 to 3 days later, and the last 8% jump 1 to 20 hours.
QDateTime nextInstant(Dice& dice, const QDateTime& now)
{
    const int step = dice.below(100);
    if (step < 45)
        return now.addSecs(5);
    if (step < 52)
        return now.addMSecs(1 + dice.below(6000));
    if (step < 64) {
        const QTime at = dice.pick(boundaries);
        // Half the time the boundary's last millisecond: 9:29:59 becomes 9:29:59.999.
        return QDateTime(now.date(), dice.oneIn(2) ? at : at.addMSecs(999));
    }
    if (step < 76)
        return now.addSecs(6 + dice.below(4000));
    if (step < 84)
        return now.addMSecs(-1 - dice.below(600000)); // the clock went back
    if (step < 92)
        return QDateTime(now.date().addDays(1 + dice.below(3)), dice.pick(boundaries)); // weekends too
    return now.addSecs(3600 * (1 + dice.below(20)));
}

void expectSameState(const EngineRounds& engine, const AlertBook& book)
{
    // Phones are compared by index, which needs both sides to list phones in the same order.
    ASSERT_EQ(engine.phones().size(), book.phones().size());
    for (std::size_t p = 0; p < engine.phones().size(); ++p) {
        const EngineRounds::Phone& expected = engine.phones()[p];
        const AlertBook::Phone& phone = book.phones()[p];
        SCOPED_TRACE(qPrintable(expected.sn));
        // stateOf gives the phone's state in the engine's AlertState form; the reports are
        // compared as a whole.
        const alerts::AlertState state = book.stateOf(phone);
        EXPECT_EQ(state.limitAlerted, expected.state.limitAlerted);
        EXPECT_EQ(state.bigTradeCooldown, expected.state.bigTradeCooldown);
        EXPECT_EQ(state.bigOrderCooldown, expected.state.bigOrderCooldown);
        EXPECT_EQ(state.riseFallCooldown, expected.state.riseFallCooldown);
        EXPECT_EQ(state.openBroadcastDone, expected.state.openBroadcastDone);
        EXPECT_EQ(state.middayBroadcastDone, expected.state.middayBroadcastDone);
        EXPECT_EQ(state.closeBroadcastDone, expected.state.closeBroadcastDone);
        EXPECT_EQ(state.day, expected.state.day);
        EXPECT_EQ(state.quoteTimerStopped, expected.state.quoteTimerStopped);
        EXPECT_TRUE(book.reportsOf(phone) == expected.reports);
    }
}

// The book's messages must match the engine's one by one in order; the index is printed on a
// failure.
void expectSameMessages(const EngineRounds::Result& expected, const AlertBook& book, const AlertBook::Outcome& outcome)
{
    EXPECT_EQ(outcome.evaluated, expected.evaluated);
    EXPECT_EQ(outcome.failed, expected.failed);
    const std::vector<service::OutboxMessage> messages = book.messagesOf(outcome);
    ASSERT_EQ(messages.size(), expected.messages.size());
    for (std::size_t i = 0; i < expected.messages.size(); ++i) {
        const EngineRounds::Message& e = expected.messages[i];
        const service::OutboxMessage& m = messages[i];
        EXPECT_EQ(m.phone, e.phone) << i;
        EXPECT_EQ(m.stock, e.message.stock) << i;
        EXPECT_EQ(m.kind, e.message.kind) << i;
        EXPECT_EQ(m.text, e.message.text) << i;
    }
}

// One seed: a few phones through a walk of rounds on both paths.
void runWalk(quint64 seed, int rounds)
{
    // Static, so the market, its clock and the pool are built once and shared by every seed; only
    // the dice differ between walks.
    static app::Clock marketClock;
    static const market::MarketModel model(1, marketClock);
    static const std::vector<Code> pool = codePool();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Dice dice(seed);
    EngineRounds engine;
    AlertBook book;
    quint64 generation = 0;
    const auto save = [&](const QString& sn) {
        const store::WatchList watch = randomWatch(dice, pool);
        engine.setPhone(sn, watch);
        auto& phones = book.phones();
        // An existing phone is replaced in place, and makePhone is handed the old entry; a new
        // phone is appended with none. Every save takes the next generation number.
        const auto found = std::find_if(phones.begin(), phones.end(), [&](const AlertBook::Phone& p) { return p.sn == sn; });
        if (found == phones.end())
            phones.push_back(book.makePhone(sn, watch, nullptr, ++generation));
        else
            *found = book.makePhone(sn, watch, &*found, ++generation);
    };
    const int phones = 1 + dice.below(4);
    for (int p = 0; p < phones; ++p)
        save(QString::number(13800000000LL + p));

    // One of five consecutive days, at a random second from 9:00 up to 15:59:59.
    QDateTime now(QDate(2026, 12, 7 + dice.below(5)), QTime(9, 0).addSecs(dice.below(7 * 3600)));
    // The walk stops after the first failed round, because every later round would start from
    // differing state.
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round << " at "
                                        << qPrintable(now.toString(QStringLiteral("yyyy-MM-dd ddd HH:mm:ss.zzz"))));
        if (dice.oneIn(15))
            save(QString::number(13800000000LL + dice.below(phones + 1)));
        engine.rearm(now);
        book.rearm(now);
        const QStringList codes = engine.plan(now);
        AlertBook::Plan plan = book.plan(now);
        // Both sides must ask for the same codes in the same order before any row is fetched.
        ASSERT_EQ(plan.codes, codes);

        EngineRounds::Rows rows;
        for (const QString& code : codes) {
            // One code in 15 gets no row at all; catalog stocks otherwise get a market row two
            // times in three, and every other code gets a made-up row.
            const bool inMarket = std::any_of(pool.begin(), pool.end(), [&](const Code& c) { return c.market && c.code == code; });
            if (dice.oneIn(15))
                continue; // not fetched
            if (inMarket && !dice.oneIn(3)) {
                service::MarketQuoteSource source(model);
                source.fetch({code}, now, [&](service::QuoteSource::Rows fetched) { rows.insert(fetched); });
            } else {
                rows.insert(code, madeUpRow(dice, code, pool));
            }
        }
        // Two draws in six leave madeAt equal to now; the others put it 0.4 s to 3 s later, which
        // can cross into the next second or past a boundary.
        static const int late[] = {0, 0, 400, 999, 1500, 3000};
        const QDateTime madeAt = now.addMSecs(dice.pick(late));
        const EngineRounds::Result expected = engine.finish(rows, madeAt);
        const AlertBook::Outcome outcome = book.evaluate(plan, rows, madeAt);
        expectSameMessages(expected, book, outcome);
        // When the write fails, neither side commits, so the next round on both must start from
        // the state before this one.
        if (!dice.oneIn(12)) { // else the outbox write failed: nothing is kept
            engine.commit();
            book.commit(plan);
        }
        expectSameState(engine, book);
        now = nextInstant(dice, now);
    }
}

TEST(AlertBookTest, SharedRoundsDecideAsTheEngineDoesPhoneByPhone)
{
    // LANTUO_SEED reruns one walk that failed.
    const QByteArray only = qgetenv("LANTUO_SEED");
    if (!only.isEmpty()) {
        // A chosen seed runs that one walk for 400 rounds; otherwise seeds 1 to 300 run 120 rounds
        // each and stop at the first failing seed.
        runWalk(only.toULongLong(), 400);
        return;
    }
    for (quint64 seed = 1; seed <= 300 && !HasFailure(); ++seed)
        runWalk(seed, 120);
}

// A walk that stays inside one trading day and ticks every 5 s through the busy spell, so the
// held-back alerts run their whole 301 s and fire again.
TEST(AlertBookTest, AHeldBackAlertIsFreeAgainAfterThreeHundredAndOneCountedSeconds)
{
    // Dice only makes the rows here; the clock follows a fixed pattern.
    Dice dice(7);
    EngineRounds engine;
    AlertBook book;
    service::WatchCopy copy;
    for (const char* code : {"900001", "900002"}) {
        // Both stocks are made up and share one setting, so all their rows come from madeUpRow.
        service::WatchStock stock{QString::fromLatin1(code), QStringLiteral("甲"), QStringLiteral("0111"),
                                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), {}};
        copy.wave2.push_back(stock);
    }
    const store::WatchList watch = service::watchListOf(copy);
    engine.setPhone(QStringLiteral("13800000000"), watch);
    book.phones().push_back(book.makePhone(QStringLiteral("13800000000"), watch, nullptr, 1));
    // This pool only feeds names to madeUpRow; 900002 is named differently here than in codePool.
    const std::vector<Code> pool{{QStringLiteral("900001"), QStringLiteral("甲"), false},
                                 {QStringLiteral("900002"), QStringLiteral("乙"), false}};
    int messages = 0;
    // Rounds at .400 then .900 of a second: the fractions carry from one re-arm to the next.
    QDateTime now(QDate(2026, 12, 10), QTime(10, 0, 0, 400));
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        engine.rearm(now);
        book.rearm(now);
        const QStringList codes = engine.plan(now);
        AlertBook::Plan plan = book.plan(now);
        ASSERT_EQ(plan.codes, codes);
        EngineRounds::Rows rows;
        for (const QString& code : codes)
            rows.insert(code, madeUpRow(dice, code, pool));
        const EngineRounds::Result expected = engine.finish(rows, now);
        const AlertBook::Outcome outcome = book.evaluate(plan, rows, now);
        messages += int(expected.messages.size());
        expectSameMessages(expected, book, outcome);
        engine.commit();
        book.commit(plan);
        expectSameState(engine, book);
        if (HasFailure())
            return;
        // Steps alternate 5.5 s and 4.5 s, so the fractions alternate .900 and .400 and every 10 s
        // holds two rounds; 400 rounds span about 2000 s, several 301 s holds.
        now = now.addMSecs(round % 2 ? 4500 : 5500);
    }
    EXPECT_GT(messages, 6) << "the alerts fired more than once each";
}

} // namespace
