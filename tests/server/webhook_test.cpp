// --webhook: every outbox message is posted as JSON, several phones at once, each phone's in
// outbox order, again with back-off while the webhook fails; delivered only on 2xx; a restarted
// server resumes what waits.
#include "server/phonekit.h"
#include "server/teststores.h"
#include "server/serverprocess.h"
#include "server/servicetestkit.h"
#include "service/webhooksender.h"
#include "support/httpfixture.h"
#include "support/namedcase.h"

#include <QCoreApplication>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QProcess>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using servertest::InProcessServer;
using service::OutboxEntry;
using service::WebhookSender;
using testsupport::PrintTo;

// A webhook receiver in the test process: answers `failing` posts with 500, then 200. While
// `holding`, it keeps the posts unanswered until release() (a receiver that takes its time).
struct Receiver {
    struct Post {
        QJsonObject json;
        int status;
    };

    Receiver()
    {
        fixture.serve(QStringLiteral("/hook"), [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
            const int status = failing > 0 ? 500 : 200;
            if (failing > 0)
                --failing;
            posts.push_back({QJsonDocument::fromJson(request.body()).object(), status});
            if (holding) {
                held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
                return;
            }
            responder.write(QHttpServerResponder::StatusCode(status));
        });
    }
    // Answers every held post, the last one first.
    void release()
    {
        holding = false;
        for (auto post = held.rbegin(); post != held.rend(); ++post)
            (*post)->write(QHttpServerResponder::StatusCode::Ok);
        held.clear();
    }
    QString url() const { return fixture.url(QStringLiteral("/hook")); }
    std::vector<QJsonObject> accepted() const
    {
        std::vector<QJsonObject> list;
        for (const Post& post : posts) {
            if (post.status == 200)
                list.push_back(post.json);
        }
        return list;
    }

    testsupport::HttpFixture fixture;
    int failing = 0;
    bool holding = false;
    std::vector<std::unique_ptr<QHttpServerResponder>> held;
    std::vector<Post> posts;
};

// The messages of one phone in the order given.
std::vector<QJsonObject> ofPhone(const std::vector<QJsonObject>& posts, const QString& phone)
{
    std::vector<QJsonObject> mine;
    for (const QJsonObject& post : posts) {
        if (post.value(QStringLiteral("phone")).toString() == phone)
            mine.push_back(post);
    }
    return mine;
}

QJsonObject jsonOf(const OutboxEntry& entry)
{
    return QJsonDocument::fromJson(WebhookSender::body(entry)).object();
}

bool allDelivered(service::ServiceStore& store)
{
    return store.undelivered(1).empty();
}

// An in-process server on the simulated market that posts to the receiver with these delays.
service::LantuoServer::Options postingTo(const Receiver& receiver, int firstRetryMsecs, int maxRetryMsecs)
{
    auto options = InProcessServer::marketOptions();
    options.webhook = receiver.url();
    options.webhookOptions.firstRetryMsecs = firstRetryMsecs;
    options.webhookOptions.maxRetryMsecs = maxRetryMsecs;
    return options;
}

struct DelayCase {
    const char* name;
    WebhookSender::Options options;
    std::vector<int> delays; // after 1, 2, 3 … failures in a row
};

class RetryDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(RetryDelayTest, DoublesUpToTheLongest)
{
    std::vector<int> delays;
    for (int failures = 1; failures <= int(GetParam().delays.size()); ++failures)
        delays.push_back(WebhookSender::retryDelayMsecs(failures, GetParam().options));
    EXPECT_EQ(delays, GetParam().delays);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, RetryDelayTest,
    ::testing::Values(DelayCase{"Defaults", {}, {1000, 2000, 4000, 8000, 16000, 30000, 30000}},
                      DelayCase{"Short", {100, 1000, 10000}, {100, 200, 400, 800, 1000, 1000}},
                      DelayCase{"FirstAboveTheLongest", {90000, 60000, 10000}, {60000, 60000}}),
    testsupport::CaseName());

TEST(RetryDelayCapTest, AnEndlessRunOfFailuresStaysAtTheLongest)
{
    const WebhookSender::Options options;
    for (int failures : {17, 18, 40, 1000000})
        EXPECT_EQ(WebhookSender::retryDelayMsecs(failures, options), options.maxRetryMsecs) << failures;
}

TEST(WebhookTest, AFailedPostStoresItsNextAttemptAfterTheDelay)
{
    Receiver receiver;
    receiver.failing = 1;
    // The retry lies beyond the test: only the stored schedule is looked at.
    InProcessServer server(postingTo(receiver, 90000, 60000));
    ASSERT_TRUE(server.started());
    server.client().registerPhone(QStringLiteral("13800000001"));
    ASSERT_TRUE(servertest::waitUntil([&] {
        const auto outbox = server.store().outbox();
        return !outbox.empty() && outbox[0].attempts == 1;
    }));
    const auto outbox = server.store().outbox();
    EXPECT_EQ(outbox[0].nextAttemptAt, QStringLiteral("2026-12-10 09:01:00")) << "a minute after the frozen 9:00";
    EXPECT_TRUE(outbox[0].deliveredAt.isEmpty());
    EXPECT_EQ(receiver.posts.size(), 1u);
}

void registerWithTwoBroadcastStocks(InProcessServer& server, const QStringList& phones)
{
    for (const QString& sn : phones) {
        server.client().registerPhone(sn);
        server.client().save(sn, {{QStringLiteral("600036"), QStringLiteral("招商银行")},
                                  {QStringLiteral("000001"), QStringLiteral("平安银行")}});
    }
}

TEST(WebhookTest, EveryMessageIsDeliveredOnceEachPhonesInOrderAfterTheWebhookRecovers)
{
    Receiver receiver;
    receiver.failing = 4;
    InProcessServer server(postingTo(receiver, 10, 40));
    ASSERT_TRUE(server.started());
    const QStringList phones{QStringLiteral("13800000001"), QStringLiteral("13800000002")};
    registerWithTwoBroadcastStocks(server, phones);
    server.roundAt(QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
    const auto outbox = server.store().outbox();
    ASSERT_EQ(outbox.size(), 6u); // two invitations, four broadcast rows

    ASSERT_TRUE(servertest::waitUntil([&] { return allDelivered(server.store()); }, 20000));
    const auto accepted = receiver.accepted();
    ASSERT_EQ(accepted.size(), outbox.size()) << "each message once";
    std::vector<QJsonObject> expected;
    for (const OutboxEntry& entry : outbox)
        expected.push_back(jsonOf(entry));
    for (const QString& phone : phones)
        EXPECT_EQ(ofPhone(accepted, phone), ofPhone(expected, phone)) << "in order: " << phone.toStdString();
    EXPECT_EQ(receiver.posts.size(), outbox.size() + 4);

    // A failed message went first again: each phone's posts, failed ones included, never go
    // back to an older message once a newer one was posted.
    std::vector<QJsonObject> posted;
    for (const Receiver::Post& post : receiver.posts)
        posted.push_back(post.json);
    for (const QString& phone : phones) {
        const auto mine = ofPhone(posted, phone);
        const auto order = ofPhone(expected, phone);
        std::size_t reached = 0;
        for (const QJsonObject& post : mine) {
            const auto at = std::find(order.begin(), order.end(), post) - order.begin();
            EXPECT_GE(std::size_t(at), reached) << phone.toStdString();
            reached = std::max(reached, std::size_t(at));
        }
    }
    int attempts = 0;
    for (const OutboxEntry& e : server.store().outbox()) {
        EXPECT_FALSE(e.deliveredAt.isEmpty());
        attempts += e.attempts;
    }
    EXPECT_EQ(attempts, int(outbox.size()) + 4);
}

// A receiver that takes its time gets several posts at once, never two of one phone; answered
// in any order, each phone's messages still arrive in outbox order.
TEST(WebhookTest, SeveralPhonesArePostedAtOnceButNeverTwoMessagesOfOnePhone)
{
    Receiver receiver;
    receiver.holding = true;
    InProcessServer server(postingTo(receiver, 10, 40));
    ASSERT_TRUE(server.started());
    const QStringList phones{QStringLiteral("13800000001"), QStringLiteral("13800000002"),
                             QStringLiteral("13800000003"), QStringLiteral("13800000004")};
    registerWithTwoBroadcastStocks(server, phones);
    server.roundAt(QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
    const auto outbox = server.store().outbox();
    ASSERT_EQ(outbox.size(), 12u);

    std::size_t mostAtOnce = 0;
    while (servertest::waitUntil([&] { return allDelivered(server.store()) || !receiver.held.empty(); }, 5000)
           && !allDelivered(server.store())) {
        // Whatever is in flight arrives, then is answered (last first).
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::vector<QJsonObject> atOnce;
        for (std::size_t i = receiver.posts.size() - receiver.held.size(); i < receiver.posts.size(); ++i)
            atOnce.push_back(receiver.posts[i].json);
        for (const QString& phone : phones)
            EXPECT_LE(ofPhone(atOnce, phone).size(), 1u) << "two posts of one phone at once";
        mostAtOnce = std::max(mostAtOnce, atOnce.size());
        receiver.release();
        receiver.holding = true;
    }
    ASSERT_TRUE(allDelivered(server.store())) << "nothing more was posted";
    EXPECT_EQ(mostAtOnce, phones.size()) << "every phone's first message at once";
    std::vector<QJsonObject> expected;
    for (const OutboxEntry& entry : outbox)
        expected.push_back(jsonOf(entry));
    const auto accepted = receiver.accepted();
    ASSERT_EQ(accepted.size(), outbox.size());
    for (const QString& phone : phones)
        EXPECT_EQ(ofPhone(accepted, phone), ofPhone(expected, phone)) << phone.toStdString();
}

TEST(WebhookTest, OnlyHttpAndHttpsAddresses)
{
    EXPECT_TRUE(service::WebhookSender::isUsableAddress(QStringLiteral("http://127.0.0.1:9/hook")));
    EXPECT_TRUE(service::WebhookSender::isUsableAddress(QStringLiteral("https://example.org/a?b=c")));
    for (const char* bad : {"ftp://example.org/", "file:///etc/passwd", "javascript:alert(1)", "example.org",
                            "http://", "http://exa mple.org/", ""})
        EXPECT_FALSE(service::WebhookSender::isUsableAddress(QString::fromLatin1(bad))) << bad;
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--webhook"), QStringLiteral("ftp://example.org/")},
          QStringList{QStringLiteral("--quote-site"), QStringLiteral("file:///tmp")},
          QStringList{QStringLiteral("--speed"), QStringLiteral("-2")},
          QStringList{QStringLiteral("--speed"), QStringLiteral("fast")}}) {
        QProcess process;
        process.start(servertest::ServerProcess::binary(), arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 2) << qPrintable(arguments.join(u' '));
    }
}

TEST(WebhookTest, ARestartedServerResumesTheUndeliveredMessages)
{
    Receiver receiver;
    receiver.failing = 1000000;
    QTemporaryDir dir;
    {
        servertest::ServerProcess first(dir.path(), {QStringLiteral("--webhook"), receiver.url()});
        ASSERT_TRUE(first.start());
        // The receiver answers while this process waits for the replies (its event loop runs).
        for (const char* sn : {"13800000011", "13800000012", "13800000013"})
            servertest::PhoneClient(first.base()).registerPhone(QString::fromLatin1(sn));
        ASSERT_TRUE(servertest::waitUntil([&] { return receiver.posts.size() >= 2; }, 10000));
        EXPECT_EQ(first.stop(), 0);
    }
    for (const auto& post : receiver.posts)
        EXPECT_EQ(post.json.value(QStringLiteral("kind")).toString(), QStringLiteral("invite"))
            << "only the invitations wait";
    {
        QByteArray listing;
        servertest::ServerProcess::admin(dir.path(), {QStringLiteral("outbox")}, &listing);
        EXPECT_EQ(QString::fromUtf8(listing).count(QStringLiteral(" invite waiting(")), 3) << listing.constData();
    }

    // A receiver of its own for the restarted server: a post the first one wrote just before it
    // stopped may still wait, unread, at the first receiver.
    Receiver later;
    servertest::ServerProcess second(dir.path(), {QStringLiteral("--webhook"), later.url()});
    ASSERT_TRUE(second.start());
    // Once the outbox holds nothing undelivered the sender has nothing left to post: what the
    // receiver got by then is all it gets.
    service::ServiceStore store(dir.path(), servertest::TestStores::urlFor(dir.path()));
    ASSERT_TRUE(servertest::waitUntil([&] { return allDelivered(store); }, 15000));
    EXPECT_EQ(second.stop(), 0);
    EXPECT_EQ(later.posts.size(), 3u) << "each waiting message posted once";
    const auto accepted = later.accepted();
    ASSERT_EQ(accepted.size(), 3u);
    QStringList delivered;
    for (const QJsonObject& post : accepted) {
        delivered << post.value(QStringLiteral("phone")).toString();
        EXPECT_EQ(post.value(QStringLiteral("kind")).toString(), QStringLiteral("invite"));
        EXPECT_TRUE(post.value(QStringLiteral("text")).toString().contains(QStringLiteral("岚拓股票")));
    }
    delivered.sort();
    EXPECT_EQ(delivered, (QStringList{"13800000011", "13800000012", "13800000013"}));
    QByteArray listing;
    servertest::ServerProcess::admin(dir.path(), {QStringLiteral("outbox")}, &listing);
    EXPECT_EQ(QString::fromUtf8(listing).count(QStringLiteral(" invite delivered ")), 3) << listing.constData();
}

} // namespace
