// Three servers on one PostgreSQL database behind no balancer at all run a simulated trading day;
// one is killed mid-morning and started again after midday. The phones are shared among the
// running servers, so every message of the day reaches the webhook once, each phone's in outbox
// order, every phone gets each broadcast once per stock, and the outbox shows them delivered.
#include "server/phonekit.h"
#include "server/serverprocess.h"
#include "server/teststores.h"
#include "service/servicestore.h"
#include "service/webhooksender.h"
#include "support/httpfixture.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using servertest::ServerProcess;
using servertest::TestStores;
using servertest::waitUntil;

constexpr double kSpeed = 200;
const QDate kDay(2026, 12, 14); // a Monday
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The webhook: answers every 150th post with 503 (each pauses a server's posts for a while), the others with 200, and keeps what it took.
struct Receiver {
    struct Taken {
        QByteArray body;
        qint64 atMsecs;
    };

    Receiver()
    {
        fixture.serve(QStringLiteral("/hook"), [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
            if (++posts % 150 == 0) {
                responder.write(QHttpServerResponder::StatusCode::ServiceUnavailable);
                return;
            }
            taken.push_back({request.body(), QDateTime::currentMSecsSinceEpoch()});
            responder.write(QHttpServerResponder::StatusCode::Ok);
        });
    }

    testsupport::HttpFixture fixture;
    int posts = 0;
    std::vector<Taken> taken;
};

struct Phone {
    QString sn;
    std::vector<servertest::Watched> stocks;
};

std::vector<Phone> phones()
{
    const auto market = servertest::wholeMarket();
    std::vector<Phone> list;
    for (int i = 0; i < 60; ++i) {
        Phone phone{QStringLiteral("138000%1").arg(i * 37 % 100000, 5, 10, QLatin1Char('0')), {}};
        for (int k = 0; k < 3; ++k) {
            servertest::Watched stock = market[std::size_t((i + 7 * k) % int(market.size()))];
            if (k == 2 && i % 2 == 0)
                stock.reportMinutes = QStringLiteral("10");
            phone.stocks.push_back(stock);
        }
        list.push_back(std::move(phone));
    }
    return list;
}

class SeveralServersTest : public ::testing::Test {
protected:
    // The real instant at which the servers' clocks read `time` on the test day.
    QDateTime realAt(const QTime& time) const
    {
        return m_realStart.addMSecs(qint64(double(QDateTime(kDay, QTime(9, 15)).msecsTo(QDateTime(kDay, time))) / kSpeed));
    }
    bool waitFor(const QTime& time)
    {
        return waitUntil([&] { return QDateTime::currentDateTime() >= realAt(time); },
                         int(QDateTime::currentDateTime().msecsTo(realAt(time))) + 5000);
    }
    QStringList clockArguments() const
    {
        return {QStringLiteral("--at"), QDateTime(kDay, QTime(9, 15)).toString(kTimeFormat), QStringLiteral("--at-real"),
                m_realStart.toString(kTimeFormat), QStringLiteral("--speed"), QString::number(kSpeed)};
    }

    QDateTime m_realStart;
};

TEST_F(SeveralServersTest, ThreeServersShareADayAndAKilledOneIsCoveredFor)
{
    if (!TestStores::onPostgres())
        GTEST_SKIP() << "several servers share a PostgreSQL database";
    QTemporaryDir dir;
    QTemporaryDir marketDir;
    const std::vector<Phone> all = phones();
    {
        ServerProcess setup(dir.path(), {QStringLiteral("--at"), QDateTime(kDay, QTime(9, 0)).toString(kTimeFormat),
                                         QStringLiteral("--frozen")});
        ASSERT_TRUE(setup.start());
        const servertest::PhoneClient client(setup.base());
        for (const Phone& phone : all) {
            client.registerPhone(phone.sn);
            client.save(phone.sn, phone.stocks);
        }
        EXPECT_EQ(setup.stop(), 0);
    }
    Receiver receiver;
    // Whole seconds: --at-real reads them so. The servers start within the first seconds.
    m_realStart = QDateTime::currentDateTime().addSecs(3);
    m_realStart.setTime(QTime(m_realStart.time().hour(), m_realStart.time().minute(), m_realStart.time().second()));
    ServerProcess market(marketDir.path(), QStringList{QStringLiteral("--market")} + clockArguments());
    ASSERT_TRUE(market.start());
    const QStringList serving = QStringList{QStringLiteral("--quote-site"), market.base(), QStringLiteral("--webhook"),
                                            receiver.fixture.url(QStringLiteral("/hook"))}
        + clockArguments();
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (int s = 0; s < 3; ++s) {
        servers.push_back(std::make_unique<ServerProcess>(dir.path(), serving));
        ASSERT_TRUE(servers.back()->start()) << servers.back()->output().constData();
    }

    ASSERT_TRUE(waitFor(QTime(10, 0)));
    servers[2]->killHard();
    const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(waitFor(QTime(13, 30)));
    servers[2] = std::make_unique<ServerProcess>(dir.path(), serving);
    ASSERT_TRUE(servers[2]->start()) << servers[2]->output().constData();
    ASSERT_TRUE(waitFor(QTime(15, 10)));

    service::ServiceStore store(dir.path(), TestStores::urlFor(dir.path()));
    ASSERT_TRUE(waitUntil([&] { return store.undelivered(1).empty(); }, 120000))
        << store.undelivered(100000).size() << " of " << store.outbox().size() << " messages wait, "
        << receiver.taken.size() << " taken";
    for (auto& server : servers)
        EXPECT_EQ(server->stop(), 0) << server->output().constData();
    market.stop();

    // What the webhook took, by body: each outbox message once. A message may be taken twice
    // only when the killed server had posted it just before it died, without the time to mark it.
    std::map<QByteArray, std::vector<qint64>> takenAt;
    for (const Receiver::Taken& taken : receiver.taken)
        takenAt[taken.body].push_back(taken.atMsecs);
    const std::vector<service::OutboxEntry> outbox = store.outbox();
    ASSERT_FALSE(outbox.empty());
    std::map<QString, std::vector<QByteArray>> outboxOrder;
    for (const service::OutboxEntry& entry : outbox) {
        EXPECT_FALSE(entry.deliveredAt.isEmpty()) << entry.id;
        const QByteArray body = service::WebhookSender::body(entry);
        outboxOrder[entry.message.phone].push_back(body);
        const auto found = takenAt.find(body);
        ASSERT_NE(found, takenAt.end()) << "never taken: " << body.constData();
        const auto& times = found->second;
        EXPECT_TRUE(times.size() == 1 || (times.size() == 2 && times[0] <= killedAt && killedAt - times[0] < 2000))
            << times.size() << " times: " << body.constData();
    }
    EXPECT_EQ(takenAt.size(), outbox.size()) << "the webhook took nothing that is not in the outbox";

    // Each phone's messages in outbox order (first takings), and each broadcast once per stock.
    std::map<QString, std::vector<QByteArray>> takenOrder;
    for (const Receiver::Taken& taken : receiver.taken) {
        const QString phone = QJsonDocument::fromJson(taken.body).object().value(QStringLiteral("phone")).toString();
        auto& list = takenOrder[phone];
        if (std::find(list.begin(), list.end(), taken.body) == list.end())
            list.push_back(taken.body);
    }
    for (const Phone& phone : all) {
        EXPECT_EQ(takenOrder[phone.sn], outboxOrder[phone.sn]) << qPrintable(phone.sn);
        for (const char* title : {")播报开盘价", ")播报午间收盘价", ")播报收盘价"}) {
            int count = 0;
            for (const QByteArray& body : outboxOrder[phone.sn])
                count += QString::fromUtf8(body).contains(QString::fromUtf8(title)) ? 1 : 0;
            EXPECT_EQ(count, int(phone.stocks.size())) << qPrintable(phone.sn) << " " << title;
        }
    }
}

} // namespace
