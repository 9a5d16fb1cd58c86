// The phone alerts' state outlives the process and is shared by the instances on one database:
// a restarted server goes on where the stopped one was (the day's broadcasts, the held-back
// alerts, the limit alerts, the report clocks), a copy written through one instance is seen by
// the rounds of another, and a failed write leaves its phones' state as it was.
#include "server/phonekit.h"
#include "server/servicetestkit.h"
#include "server/teststores.h"
#include "service/alertbook.h"
#include "service/phonewatch.h"
#include "support/namedcase.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <variant>

namespace {

using servertest::InProcessServer;
using servertest::Watched;
using service::OutboxEntry;
using testsupport::PrintTo;

// Runs whole in-process servers on a stored database to check the alert state the rounds keep
// across processes. RestartTest plays one day, in step, on a server that runs throughout and on
// one rebuilt on the same directory at each Restart, comparing the outbox entries each round adds.
// after() moves a per-server id mark so that each comparison sees only that round's entries.
// TablesTest adds database triggers that refuse one phone's outbox rows, and InstancesTest writes
// copies through a second instance on the same data. The last test feeds saved-state text to
// AlertBook::restoreState directly.
const QDate thursday(2026, 12, 10);
const QString phoneA = QStringLiteral("13800000001");
const QString phoneB = QStringLiteral("13800000002");
const QString phoneC = QStringLiteral("13800000003");
const Watched zhaoshang{QStringLiteral("600036"), QStringLiteral("招商银行")};
const Watched pingan{QStringLiteral("000001"), QStringLiteral("平安银行")};

// All instants fall on the one day held in thursday.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(thursday, QTime(hour, minute, second));
}

service::LantuoServer::Options optionsIn(const QString& dataDir)
{
    // Market options with the data directory replaced, so a server built from these on the same
    // directory opens the same stored state.
    service::LantuoServer::Options options = InProcessServer::marketOptions();
    options.dataDir = dataDir;
    return options;
}

// The messages of the outbox after id `seen`, which moves on.
std::vector<OutboxEntry> after(InProcessServer& server, qint64& seen)
{
    std::vector<OutboxEntry> fresh;
    for (OutboxEntry& entry : server.store().outbox()) {
        // Entries above seen are new, and seen moves to the highest id met; this relies on
        // outbox() listing entries in rising id order.
        if (entry.id > seen) {
            seen = entry.id;
            fresh.push_back(std::move(entry));
        }
    }
    return fresh;
}

// What a phone is told, without the row's id and delivery.
QStringList told(const std::vector<OutboxEntry>& entries)
{
    QStringList lines;
    for (const OutboxEntry& e : entries)
        lines << e.message.phone + u'|' + e.message.kind + u'|' + e.message.stock + u'|' + e.message.text + u'|' + e.createdAt;
    return lines;
}

std::vector<Watched> reportedPingan()
{
    // Report minutes of 10 on pingan only, for the ReportClocks case.
    Watched reported = pingan;
    reported.reportMinutes = QStringLiteral("10");
    return {zhaoshang, reported};
}

std::vector<Watched> reversedMarket()
{
    // Reversed, so a save changes the copy's order without adding or removing a stock.
    std::vector<Watched> stocks = servertest::wholeMarket();
    std::reverse(stocks.begin(), stocks.end());
    return stocks;
}

// One step of a day: a round at an instant, a restart of the server, or a save of phone A's copy.
struct Restart {};
struct Save {
    // Replaces phone A's copy on both servers.
    std::vector<Watched> stocks;
};
using Step = std::variant<QDateTime, Restart, Save>;

struct DayCase {
    const char* name;
    // Called once for each server, so each gets its own list.
    std::function<std::vector<Watched>()> watched;
    std::vector<Step> steps;
};

// The same day twice: once on a server that runs throughout, once on one that is stopped and
// started again on its database. Every round tells the phone the same.
class RestartTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(RestartTest, ARestartedServerTellsThePhoneWhatAServerRunningThroughoutTells)
{
    const DayCase& day = GetParam();
    InProcessServer throughout;
    ASSERT_TRUE(throughout.started());
    QTemporaryDir dir;
    auto restarted = std::make_unique<InProcessServer>(optionsIn(dir.path()));
    ASSERT_TRUE(restarted->started());
    for (InProcessServer* server : {&throughout, restarted.get()}) {
        server->client().registerPhone(phoneA);
        server->client().save(phoneA, day.watched());
    }
    qint64 seenThroughout = 0;
    qint64 seenRestarted = 0;
    // These first calls move both marks past the entries left by registering and saving, so only
    // round messages are compared.
    after(throughout, seenThroughout);
    after(*restarted, seenRestarted);
    int compared = 0;
    for (const Step& step : day.steps) {
        if (std::holds_alternative<Restart>(step)) {
            // The old server is destroyed before the new one opens the same directory, so the two
            // never run on it at once.
            restarted.reset();
            restarted = std::make_unique<InProcessServer>(optionsIn(dir.path()));
            ASSERT_TRUE(restarted->started());
            continue;
        }
        if (const Save* save = std::get_if<Save>(&step)) {
            throughout.client().save(phoneA, save->stocks);
            restarted->client().save(phoneA, save->stocks);
            continue;
        }
        const QDateTime instant = std::get<QDateTime>(step);
        throughout.roundAt(instant);
        const auto round = restarted->roundAt(instant);
        // The restarted server must have stored its round, or the next round would start from
        // older state.
        EXPECT_TRUE(round.stored);
        const QStringList expected = told(after(throughout, seenThroughout));
        EXPECT_EQ(told(after(*restarted, seenRestarted)), expected) << qPrintable(instant.toString());
        compared += int(expected.size());
    }
    EXPECT_GT(compared, 0) << "the day tells the phone something";
}

// Every case has a round before its first Restart, so the restarted server has state to carry
// over; RestartedTwice stops it twice inside one 301 s hold.
INSTANTIATE_TEST_SUITE_P(
    Days, RestartTest,
    ::testing::Values(
        // Stopped after the opening broadcast; at 9:29 it is still the broadcast's minutes.
        DayCase{"OpeningBroadcastOnce", [] { return std::vector<Watched>{zhaoshang, pingan}; },
                {at(9, 28, 5), Restart{}, at(9, 29), at(9, 30, 55), at(11, 35)}},
        // Fired at 10:30: held back after the restart until 10:35:01, 301 s after it fired;
        // the limit alerts for the rest of the day.
        DayCase{"HeldBackAlertsAndLimits", [] { return servertest::wholeMarket(); },
                {at(10, 30), Restart{}, at(10, 31), at(10, 35), at(10, 35, 1), at(10, 35, 5), at(10, 40)}},
        DayCase{"RestartedTwice", [] { return servertest::wholeMarket(); },
                {at(10, 30), Restart{}, at(10, 33), Restart{}, at(10, 35), at(10, 35, 1)}},
        DayCase{"ReportClocks", reportedPingan,
                {at(9, 39, 55), at(9, 40), Restart{}, at(9, 40, 5), at(9, 45), at(9, 50)}},
        // A copy saved before the stop starts afresh after it, never with the old copy's state.
        DayCase{"ASaveBeforeTheStop", [] { return servertest::wholeMarket(); },
                {at(10, 30), Save{reversedMarket()}, Restart{}, at(10, 30, 10), at(10, 31)}},
        DayCase{"ASaveAfterTheStart", [] { return servertest::wholeMarket(); },
                {at(10, 30), Restart{}, at(10, 30, 5), Save{reversedMarket()}, at(10, 30, 10)}}),
    testsupport::CaseName());

TEST(RestartTest, NoSecondOpeningBroadcastAfterARestartAt929)
{
    QTemporaryDir dir;
    {
        InProcessServer first(optionsIn(dir.path()));
        ASSERT_TRUE(first.started());
        first.client().registerPhone(phoneA);
        first.client().save(phoneA, {zhaoshang, pingan});
        // Clears the entries left by registering and saving, so the next call returns only the two
        // broadcasts of the 9:28:05 round.
        first.newMessages();
        first.roundAt(at(9, 28, 5));
        EXPECT_EQ(servertest::kindsOf(first.newMessages()),
                  (QStringList{QStringLiteral("broadcast"), QStringLiteral("broadcast")}));
    }
    InProcessServer second(optionsIn(dir.path()));
    ASSERT_TRUE(second.started());
    // seen starts at the last entry the first server wrote, so after() returns only what the
    // second server adds.
    qint64 seen = second.store().outbox().back().id;
    const auto round = second.roundAt(at(9, 29));
    EXPECT_EQ(round.phones, 1);
    EXPECT_TRUE(after(second, seen).empty()) << "the opening broadcast is done for the day";
}

TEST(RestartTest, AnAlertFiredBeforeTheStopIsHeldUntil301SecondsAfterItFired)
{
    QTemporaryDir dir;
    // Limit alerts are left out: they stay off for the rest of the day, not for 301 s.
    std::set<std::pair<QString, QString>> fired; // (stock, kind), not the limits
    {
        InProcessServer first(optionsIn(dir.path()));
        ASSERT_TRUE(first.started());
        first.client().registerPhone(phoneA);
        first.client().save(phoneA, servertest::wholeMarket());
        first.newMessages();
        first.roundAt(at(10, 30));
        for (const OutboxEntry& e : first.newMessages()) {
            if (e.message.kind != QLatin1String("limit"))
                fired.insert({e.message.stock, e.message.kind});
        }
        ASSERT_FALSE(fired.empty());
    }
    InProcessServer second(optionsIn(dir.path()));
    ASSERT_TRUE(second.started());
    qint64 seen = second.store().outbox().back().id;
    // At 10:30:30 and 10:35 no fired kind may come back for its stock and no limit alert at all;
    // at 10:35:01, 301 s after 10:30:00, at least one must.
    for (const QDateTime& held : {at(10, 30, 30), at(10, 35)}) {
        second.roundAt(held);
        for (const OutboxEntry& e : after(second, seen)) {
            EXPECT_NE(e.message.kind, QStringLiteral("limit")) << qPrintable(held.toString());
            EXPECT_FALSE(fired.count({e.message.stock, e.message.kind}))
                << "still held at " << qPrintable(held.toString()) << ": " << qPrintable(e.message.text);
        }
    }
    second.roundAt(at(10, 35, 1));
    int again = 0;
    for (const OutboxEntry& e : after(second, seen))
        again += fired.count({e.message.stock, e.message.kind}) > 0;
    EXPECT_GT(again, 0) << "free again 301 s after it fired";
}

// Raw statements of the test on the server's tables.
class TablesTest : public ::testing::Test {
protected:
    bool exec(const QString& sql)
    {
        QSqlQuery query(db());
        return query.exec(sql);
    }
    QStringList savedPhones()
    {
        QSqlQuery query(db());
        QStringList phones;
        // One row per phone whose state was stored, sorted by sn.
        if (query.exec(QStringLiteral("SELECT sn FROM alert_states ORDER BY sn"))) {
            while (query.next())
                phones << query.value(0).toString();
        }
        return phones;
    }
    // Opens a raw connection under kName on the server's data directory on first use; TearDown
    // closes and removes it so the next test can use the name again.
    QSqlDatabase db()
    {
        if (!QSqlDatabase::contains(kName))
            servertest::TestStores::rawConnection(server.dataDir(), kName);
        return QSqlDatabase::database(kName);
    }
    void TearDown() override
    {
        if (QSqlDatabase::contains(kName)) {
            QSqlDatabase::database(kName).close();
            QSqlDatabase::removeDatabase(kName);
        }
    }

    const QString kName = QStringLiteral("alertstates-test");
    InProcessServer server;
};

TEST_F(TablesTest, AFailedWriteLeavesItsPhonesAndTheLaterOnesAsTheyWere)
{
    ASSERT_TRUE(server.started());
    for (const QString& sn : {phoneA, phoneB, phoneC}) {
        server.client().registerPhone(sn);
        server.client().save(sn, {zhaoshang});
    }
    server.newMessages();
    // One phone per transaction; phone B's messages are refused.
    server.alerts().setMessagesPerWrite(1);
    const bool postgres = servertest::TestStores::onPostgres();
    // PostgreSQL needs a trigger function, while SQLite takes the condition and RAISE(ABORT)
    // inline; either way only inserts for phone B are refused.
    if (postgres) {
        ASSERT_TRUE(exec(QStringLiteral(
            "CREATE FUNCTION refuse_b() RETURNS trigger AS $$ BEGIN IF NEW.phone = '13800000002' THEN"
            " RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")));
        ASSERT_TRUE(exec(QStringLiteral(
            "CREATE TRIGGER refuse_b BEFORE INSERT ON outbox FOR EACH ROW EXECUTE FUNCTION refuse_b()")));
    } else {
        ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER refuse_b BEFORE INSERT ON outbox"
                                        " WHEN NEW.phone = '13800000002' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    const auto failed = server.roundAt(at(9, 30));
    EXPECT_FALSE(failed.stored);
    // Three broadcasts were made, one per phone, but only A's was stored.
    EXPECT_EQ(failed.messages, 3);
    EXPECT_EQ(failed.storedMessages, 1);
    EXPECT_EQ(failed.evaluated, 1);
    auto messages = server.newMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message.phone, phoneA);
    EXPECT_EQ(savedPhones(), QStringList{phoneA}) << "only the stored chunk's state";

    ASSERT_TRUE(exec(postgres ? QStringLiteral("DROP TRIGGER refuse_b ON outbox") : QStringLiteral("DROP TRIGGER refuse_b")));
    // Once the trigger is dropped, the 9:30:05 round broadcasts to B and C, whose state was not
    // stored, and not again to A, whose state was.
    const auto retried = server.roundAt(at(9, 30, 5));
    EXPECT_TRUE(retried.stored);
    messages = server.newMessages();
    ASSERT_EQ(messages.size(), 2u) << "B and C broadcast at the next tick, A not again";
    EXPECT_EQ(messages[0].message.phone, phoneB);
    EXPECT_EQ(messages[1].message.phone, phoneC);
    EXPECT_EQ(savedPhones(), (QStringList{phoneA, phoneB, phoneC}));
}

// Two instances on one database: the rounds run in A, the copies are written through B.
class InstancesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.started());
        ASSERT_TRUE(b.started());
    }

    InProcessServer a;
    // b is given a's data directory, so the two instances share one database.
    InProcessServer b{optionsIn(a.dataDir())};
};

TEST_F(InstancesTest, ACopyWrittenThroughAnotherInstanceReachesTheRounds)
{
    a.client().registerPhone(phoneA);
    a.client().save(phoneA, servertest::wholeMarket());
    a.client().registerPhone(phoneB);
    a.client().save(phoneB, {zhaoshang});
    a.newMessages();
    a.roundAt(at(9, 30));
    // One message per whole-market stock for A, plus one for B's single stock.
    EXPECT_EQ(a.newMessages().size(), servertest::wholeMarket().size() + 1);

    // The third argument turns delivery off, and a's next round then evaluates only phone B.
    b.client().save(phoneA, {}, false); // delivery off through B
    b.client().save(phoneB, servertest::wholeMarket()); // stocks added through B
    const auto round = a.roundAt(at(10, 30));
    EXPECT_EQ(round.phones, 1);
    std::set<QString> stocksOfB;
    for (const OutboxEntry& e : a.newMessages()) {
        EXPECT_EQ(e.message.phone, phoneB) << qPrintable(e.message.text);
        stocksOfB.insert(e.message.stock);
    }
    // Removing zhaoshang, which B had before, leaves only the stocks added through b.
    stocksOfB.erase(zhaoshang.code);
    EXPECT_FALSE(stocksOfB.empty()) << "the stocks added through B are alerted by A";

    b.client().save(phoneA, servertest::wholeMarket()); // and on again
    EXPECT_EQ(a.roundAt(at(10, 30, 5)).phones, 2);
}

TEST(AlertStateText, AnUnreadableStateIsRefusedAndLeavesThePhoneAsItWas)
{
    service::AlertBook book;
    // Re-armed first so that rearmCount belongs to this instant when it is stored in firedAt.
    book.rearm(at(10, 30));
    service::WatchCopy copy;
    copy.remoteOn = true;
    copy.wave2 = {{QStringLiteral("600036"), QStringLiteral("招商银行"), QStringLiteral("1111"), QStringLiteral("4"),
                   QStringLiteral("5"), QStringLiteral("5"), QString()}};
    const service::AlertBook::Phone fresh = book.makePhone(phoneA, service::watchListOf(copy), nullptr, 1);
    service::AlertBook::Phone phone = fresh;
    phone.day = thursday;
    phone.openDone = true;
    phone.stocks[0].limitAlerted = true;
    // firedAt is indexed by alert kind and holds the rearm count at which that alert fired.
    phone.stocks[0].firedAt[service::AlertBook::RiseFall] = book.rearmCount();
    const QString saved = book.savedState(phone);

    service::AlertBook::Phone restored = fresh;
    // With true the stocks' state is restored too, so saving again gives the same text; with false
    // the phone-wide part such as openDone is kept while the stocks start afresh.
    ASSERT_TRUE(book.restoreState(restored, saved, true));
    EXPECT_EQ(book.savedState(restored), saved);
    service::AlertBook::Phone otherCopy = fresh;
    ASSERT_TRUE(book.restoreState(otherCopy, saved, false));
    EXPECT_TRUE(otherCopy.openDone) << "the day's broadcasts stay";
    EXPECT_FALSE(otherCopy.stocks[0].limitAlerted) << "the stocks start afresh";

    // Each text must be refused and leave the phone exactly as fresh, compared through its saved
    // text.
    for (const QString& garbage : {QString(), QStringLiteral("x"), QStringLiteral("2;2461020;1;1"),
                                   QStringLiteral("1;2461020;99;1"), QStringLiteral("1;2461020;1;1;7:,,,1,,-1"),
                                   QStringLiteral("1;2461020;1;1;0:a,,,1,,-1"), QStringLiteral("1;2461020;1;1;0:,,")}) {
        service::AlertBook::Phone untouched = fresh;
        EXPECT_FALSE(book.restoreState(untouched, garbage, true)) << qPrintable(garbage);
        EXPECT_EQ(book.savedState(untouched), book.savedState(fresh)) << qPrintable(garbage);
    }
}

} // namespace
