// Several stores on one database, as several servers (or a server and the admin command) have
// it: each store its own connection. What one store checks and then writes holds against the
// others, fresh stores opened at once create the tables and the first content once, an older
// database is brought up to date, and a lost connection is opened again.
#include "server/serverprocess.h"
#include "server/servicetestkit.h"
#include "server/teststores.h"
#include "service/servicestore.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>
#include <map>
#include <numeric>
#include <thread>

namespace {

using service::ServiceStore;
using servertest::TestStores;

const QDateTime kTen(QDate(2026, 12, 10), QTime(10, 0));

class SharedStoreTest : public ::testing::Test {
protected:
    QString url() { return TestStores::urlFor(dir.path()); }

    // Runs `work` on `threads` threads that start together, each with a store of its own on
    // the test's tables. The tables are made first, so only the work races.
    void together(int threads, const std::function<void(ServiceStore&, int)>& work)
    {
        {
            ServiceStore first(dir.path(), url());
            ASSERT_TRUE(first.isOpen()) << qPrintable(first.errorText());
        }
        const QString address = url();
        std::latch start(threads);
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t) {
            running.emplace_back([&, t] {
                ServiceStore store(dir.path(), address);
                start.arrive_and_wait();
                EXPECT_TRUE(store.isOpen()) << qPrintable(store.errorText());
                if (store.isOpen())
                    work(store, t);
            });
        }
        for (std::thread& thread : running)
            thread.join();
    }

    QTemporaryDir dir;
};

TEST_F(SharedStoreTest, EveryStartGetsANumberOfItsOwn)
{
    constexpr int kStores = 4;
    constexpr int kEach = 150;
    std::vector<qint64> counts[kStores];
    together(kStores, [&](ServiceStore& store, int t) {
        for (int i = 0; i < kEach; ++i)
            counts[t].push_back(store.countStart());
    });
    std::vector<qint64> all;
    for (const auto& some : counts)
        all.insert(all.end(), some.begin(), some.end());
    std::sort(all.begin(), all.end());
    std::vector<qint64> expected(kStores * kEach);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(all, expected) << "no count twice, none missing, no failure (-1)";
}

TEST_F(SharedStoreTest, TwoRecommendationsADayPerAddressAcrossStores)
{
    constexpr int kAddresses = 50;
    std::atomic<int> done{0};
    std::atomic<int> refused{0};
    std::atomic<int> failed{0};
    together(4, [&](ServiceStore& store, int) {
        for (int round = 0; round < 2; ++round) {
            for (int a = 0; a < kAddresses; ++a) {
                const service::Recommendation recommendation{QStringLiteral("10.0.0.%1").arg(a),
                                                             QStringLiteral("600036"),
                                                             QStringLiteral("招商银行"),
                                                             QStringLiteral("理由"),
                                                             QStringLiteral("2026-12-10 10:00:00")};
                switch (store.addRecommendation(recommendation, kTen.date())) {
                case ServiceStore::Outcome::Done: ++done; break;
                case ServiceStore::Outcome::LimitReached: ++refused; break;
                default: ++failed; break;
                }
            }
        }
    });
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(done.load(), 2 * kAddresses);
    EXPECT_EQ(refused.load(), 4 * 2 * kAddresses - 2 * kAddresses);
    ServiceStore store(dir.path(), url());
    std::map<QString, int> perAddress;
    for (const service::Recommendation& r : store.latestRecommendations(1000))
        ++perAddress[r.ip];
    ASSERT_EQ(perAddress.size(), size_t(kAddresses));
    for (const auto& [ip, count] : perAddress)
        EXPECT_EQ(count, ServiceStore::kRecommendationsPerDay) << qPrintable(ip);
}

TEST_F(SharedStoreTest, AWaveNeverPassesItsRowsAcrossStores)
{
    // Every phone's wave one row short of full; four stores then add a row to each at once.
    constexpr int kPhones = 30;
    constexpr int kStores = 4;
    const auto number = [](int p) { return QString::number(13800000000LL + p); };
    {
        ServiceStore store(dir.path(), url());
        for (int p = 0; p < kPhones; ++p)
            ASSERT_EQ(store.registerPhone(number(p), kTen), ServiceStore::Outcome::Done);
    }
    {
        QSqlDatabase db = TestStores::rawConnection(dir.path(), QStringLiteral("fill"));
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(db.transaction());
        QSqlQuery insert(db);
        ASSERT_TRUE(insert.prepare(QStringLiteral(
            "INSERT INTO watch_rows (sn, wave, code, name, flags, big_trade, big_order, rise_fall,"
            " minutes) VALUES (?, 1, '600036', 'name', '1111', '4', '5', '5', '')")));
        for (int p = 0; p < kPhones; ++p) {
            for (int row = 1; row < ServiceStore::kMaxRowsPerWave; ++row) {
                insert.bindValue(0, number(p));
                ASSERT_TRUE(insert.exec());
            }
        }
        insert.finish();
        ASSERT_TRUE(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    std::atomic<int> done{0};
    std::atomic<int> full{0};
    std::atomic<int> other{0};
    together(kStores, [&](ServiceStore& store, int) {
        for (int p = 0; p < kPhones; ++p) {
            const service::WatchStock stock{QStringLiteral("000001"), QStringLiteral("名称"),
                                            QStringLiteral("1111"), QStringLiteral("4"),
                                            QStringLiteral("5"), QStringLiteral("5"), QString()};
            switch (store.addWatchStock(number(p), 1, stock)) {
            case ServiceStore::Outcome::Done: ++done; break;
            case ServiceStore::Outcome::Full: ++full; break;
            default: ++other; break;
            }
        }
    });
    EXPECT_EQ(other.load(), 0);
    EXPECT_EQ(done.load(), kPhones) << "one last row per phone";
    EXPECT_EQ(full.load(), (kStores - 1) * kPhones);
    ServiceStore store(dir.path(), url());
    for (int p = 0; p < kPhones; ++p) {
        const auto copy = store.watchCopy(number(p));
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->wave1.size(), size_t(ServiceStore::kMaxRowsPerWave)) << qPrintable(number(p));
    }
}

TEST_F(SharedStoreTest, FreshStoresOpenedTogetherMakeTheTablesAndTheFirstContentOnce)
{
    constexpr int kStores = 4;
    const QString address = url();
    std::atomic<int> seeded{0};
    std::atomic<int> opened{0};
    std::atomic<int> created{0};
    std::latch start(kStores);
    std::vector<std::thread> running;
    for (int t = 0; t < kStores; ++t) {
        running.emplace_back([&] {
            start.arrive_and_wait();
            ServiceStore store(dir.path(), address, [&](ServiceStore& s) {
                ++seeded;
                return s.addDigest({QStringLiteral("欢迎"), QStringLiteral("标题"), QString(), QString()}, kTen);
            });
            opened += store.isOpen() ? 1 : 0;
            created += store.isNew() ? 1 : 0;
        });
    }
    for (std::thread& thread : running)
        thread.join();
    EXPECT_EQ(opened.load(), kStores);
    EXPECT_EQ(created.load(), 1);
    EXPECT_EQ(seeded.load(), 1);
    ServiceStore store(dir.path(), address);
    EXPECT_EQ(store.digests(10).size(), 1u);
}

TEST_F(SharedStoreTest, FailedFirstContentLeavesNoTables)
{
    {
        ServiceStore store(dir.path(), url(), [](ServiceStore& s) {
            s.addDigest({QStringLiteral("一半"), QStringLiteral("标题"), QString(), QString()}, kTen);
            return false;
        });
        EXPECT_FALSE(store.isOpen());
    }
    // The next opening starts from nothing again and writes the content.
    bool seeded = false;
    ServiceStore store(dir.path(), url(), [&](ServiceStore&) { return seeded = true; });
    ASSERT_TRUE(store.isOpen());
    EXPECT_TRUE(store.isNew());
    EXPECT_TRUE(seeded);
    EXPECT_TRUE(store.digests(10).empty());
}

TEST_F(SharedStoreTest, ADatabaseOfTheFirstVersionGainsTheOutbox)
{
    const QString sn = QStringLiteral("13800000001");
    {
        ServiceStore store(dir.path(), url());
        ASSERT_EQ(store.registerPhone(sn, kTen), ServiceStore::Outcome::Done);
    }
    {
        QSqlDatabase db = TestStores::rawConnection(dir.path(), QStringLiteral("first-version"));
        ASSERT_TRUE(db.isOpen());
        QSqlQuery query(db);
        ASSERT_TRUE(TestStores::undoLaterVersions(query));
        ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM schema_version WHERE version >= 2")));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first-version"));
    ServiceStore store(dir.path(), url());
    ASSERT_TRUE(store.isOpen()) << qPrintable(store.errorText());
    EXPECT_FALSE(store.isNew());
    EXPECT_TRUE(store.watchCopy(sn).has_value());
    EXPECT_TRUE(store.addOutbox({{sn, QString(), QStringLiteral("invite"), QStringLiteral("x")}}, kTen));
    EXPECT_EQ(store.outbox().size(), 1u);
}

TEST_F(SharedStoreTest, ALostConnectionIsOpenedAgainAtTheNextUse)
{
    if (!TestStores::onPostgres())
        GTEST_SKIP() << "a SQLite file has no connection to lose";
    ServiceStore store(dir.path(), url());
    ASSERT_EQ(store.countStart(), 1);
    ASSERT_TRUE(store.setNotice(QStringLiteral("通知")));
    ASSERT_TRUE(TestStores::cutConnections(dir.path()));
    // A write in a transaction finds the connection gone before it has done anything, so it
    // opens it again and goes through.
    EXPECT_EQ(store.registerPhone(QStringLiteral("13800000001"), kTen), ServiceStore::Outcome::Done);
    ASSERT_TRUE(TestStores::cutConnections(dir.path()));
    // A single statement that finds it gone may fail; the next use works again.
    qint64 count = store.countStart();
    if (count == -1)
        count = store.countStart();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(store.notice(), QStringLiteral("通知"));
}

TEST_F(SharedStoreTest, AServerWhoseConnectionIsCutAnswersAgain)
{
    if (!TestStores::onPostgres())
        GTEST_SKIP() << "a SQLite file has no connection to lose";
    servertest::ServerProcess server(dir.path());
    ASSERT_TRUE(server.start()) << server.output().constData();
    const auto registerPhone = [&](const char* sn) {
        return servertest::postForm(server.url(QStringLiteral("/gpaddsj.asp")),
                                    {{QStringLiteral("sn"), QString::fromLatin1(sn)}});
    };
    ASSERT_TRUE(registerPhone("13700001111").contains(QStringLiteral("成功")));
    ASSERT_TRUE(TestStores::cutConnections(dir.path()));
    const QString reply = registerPhone("13700002222");
    EXPECT_TRUE(reply.contains(QStringLiteral("成功"))) << qPrintable(reply);
    EXPECT_TRUE(registerPhone("13700001111").contains(QStringLiteral("存在")));
}

} // namespace

namespace {

struct CommandCase {
    QStringList arguments;
    int exitCode;
};

// A --database the server cannot use is a clear failure at start that never shows the password.
TEST(DatabaseOptionTest, UnusableAddressesEndTheStartWithoutShowingThePassword)
{
    QTemporaryDir dir;
    const QString unreachable =
        QStringLiteral("postgresql://ops:hidden-word@/lantuo?host=%1/none&connect_timeout=2").arg(dir.path());
    const CommandCase cases[] = {
        {{QStringLiteral("--database"), QStringLiteral("mysql://ops:hidden-word@host/db")}, 2},
        {{QStringLiteral("--database"), QStringLiteral("postgresql://ops:hidden-word@host")}, 2},
        {{QStringLiteral("--database"), unreachable}, 1},
        {{QStringLiteral("admin"), QStringLiteral("--database"), QStringLiteral("postgresql://ops:hidden-word@host"),
          QStringLiteral("show")},
         2},
        {{QStringLiteral("admin"), QStringLiteral("--database"), unreachable, QStringLiteral("show")}, 1},
    };
    for (const CommandCase& c : cases) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments = c.arguments;
        if (arguments.front() != QLatin1String("admin"))
            arguments << QStringLiteral("--port") << QStringLiteral("0") << QStringLiteral("--data") << dir.path();
        process.start(servertest::ServerProcess::binary(), arguments);
        ASSERT_TRUE(process.waitForFinished(20000)) << qPrintable(arguments.join(u' '));
        const QByteArray output = process.readAll();
        EXPECT_EQ(process.exitCode(), c.exitCode) << qPrintable(arguments.join(u' ')) << output.constData();
        EXPECT_FALSE(output.contains("hidden-word")) << output.constData();
        EXPECT_FALSE(output.contains("listening")) << output.constData();
    }
}

} // namespace
