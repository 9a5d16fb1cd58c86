// Several senders on one outbox, as several servers on one database have it: each sender on a
// thread and a store connection of its own, one webhook. Every message is accepted once and each
// phone's in order; a sender that stopped with phones claimed leaves them to the others once its
// claims run out, and not before; a failed message holds its phone back for every sender until
// its next attempt is due by the server clock; a sender working longer than a claim lasts keeps
// its phones.
#include "app/clock.h"
#include "server/phonekit.h"
#include "server/teststores.h"
#include "service/servicestore.h"
#include "service/webhooksender.h"
#include "support/httpfixture.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

using service::OutboxMessage;
using service::ServiceStore;
using service::WebhookSender;
using servertest::TestStores;
using servertest::waitUntil;

const QDateTime kNine(QDate(2026, 12, 10), QTime(9, 0));

qint64 realMsecs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The webhook, answering on the test's thread: 200, or 500 for the first post of each phone in
// `failFirst`; after `delayMsecs`; not at all while `holding`.
struct Hook {
    struct Post {
        QString phone;
        QString text;
        int status; // 0: never answered
        qint64 atMsecs; // real time of arrival
    };

    Hook()
    {
        fixture.serve(QStringLiteral("/hook"), [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
            const QJsonObject json = QJsonDocument::fromJson(request.body()).object();
            const QString phone = json.value(QStringLiteral("phone")).toString();
            const int status = holding ? 0 : failFirst.remove(phone) ? 500 : 200;
            posts.push_back({phone, json.value(QStringLiteral("text")).toString(), status, realMsecs()});
            auto kept = std::make_shared<QHttpServerResponder>(std::move(responder));
            if (holding) {
                held.push_back(kept);
                return;
            }
            if (delayMsecs == 0) {
                kept->write(QHttpServerResponder::StatusCode(status));
                return;
            }
            QTimer::singleShot(delayMsecs, [kept, status] { kept->write(QHttpServerResponder::StatusCode(status)); });
        });
    }
    QUrl url() const { return QUrl(fixture.url(QStringLiteral("/hook"))); }
    // The texts the webhook accepted, per phone in the order they came.
    std::map<std::string, std::vector<std::string>> accepted() const
    {
        std::map<std::string, std::vector<std::string>> byPhone;
        for (const Post& post : posts) {
            if (post.status == 200)
                byPhone[post.phone.toStdString()].push_back(post.text.toStdString());
        }
        return byPhone;
    }
    int postsOf(const QString& phone) const
    {
        return int(std::count_if(posts.begin(), posts.end(), [&](const Post& p) { return p.phone == phone; }));
    }

    testsupport::HttpFixture fixture;
    QSet<QString> failFirst;
    int delayMsecs = 0;
    bool holding = false;
    std::vector<std::shared_ptr<QHttpServerResponder>> held;
    std::vector<Post> posts;
};

// One server's sender: a thread with its own store connection and clock (frozen at 9:00).
class SenderThread final {
public:
    SenderThread(const QString& dir, const QUrl& hook, const WebhookSender::Options& options)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        const QString url = TestStores::urlFor(dir);
        run([&] {
            m_clock.freezeAt(kNine);
            m_store = std::make_unique<ServiceStore>(dir, url);
            m_sender = std::make_unique<WebhookSender>(*m_store, m_clock, hook, options);
            m_sender->wake();
        });
    }
    ~SenderThread()
    {
        m_hung.release();
        run([&] {
            m_sender.reset();
            m_store.reset();
        });
        m_thread.quit();
        m_thread.wait();
    }
    SenderThread(const SenderThread&) = delete;
    SenderThread& operator=(const SenderThread&) = delete;

    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    void setClock(const QDateTime& at)
    {
        run([&] { m_clock.freezeAt(at); });
    }
    qint64 delivered()
    {
        qint64 count = 0;
        run([&] { count = m_sender->deliveredCount(); });
        return count;
    }
    QString owner()
    {
        QString name;
        run([&] { name = m_sender->owner(); });
        return name;
    }
    // The thread stops answering anything: a server that hangs or died, its claims left as they
    // are. It goes on when the sender is destroyed.
    void hang()
    {
        QSemaphore entered;
        QMetaObject::invokeMethod(&m_context, [this, &entered] {
            entered.release();
            m_hung.acquire();
        });
        entered.acquire();
    }

private:
    QThread m_thread;
    QObject m_context;
    app::Clock m_clock;
    std::unique_ptr<ServiceStore> m_store;
    std::unique_ptr<WebhookSender> m_sender;
    QSemaphore m_hung;
};

class OutboxClaimsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.isOpen()) << qPrintable(store.errorText()); }

    static QString phone(int n) { return QString::number(13800000000LL + n); }

    // `rounds` rounds of one message for each of `phones` phones, each text naming its phone and
    // round; returns each phone's texts in outbox order.
    void addRounds(int phones, int fromRound, int rounds)
    {
        for (int r = fromRound; r < fromRound + rounds; ++r) {
            std::vector<OutboxMessage> round;
            for (int p = 0; p < phones; ++p) {
                const QString text = QStringLiteral("%1#%2").arg(phone(p)).arg(r);
                round.push_back({phone(p), QStringLiteral("600036"), QStringLiteral("limit"), text});
                expected[phone(p).toStdString()].push_back(text.toStdString());
            }
            ASSERT_TRUE(store.addOutbox(round, kNine));
        }
    }
    bool allDelivered() { return store.undelivered(1).empty(); }
    std::vector<std::unique_ptr<SenderThread>> startSenders(int count, const WebhookSender::Options& options)
    {
        std::vector<std::unique_ptr<SenderThread>> senders;
        for (int s = 0; s < count; ++s)
            senders.push_back(std::make_unique<SenderThread>(dir.path(), hook.url(), options));
        return senders;
    }
    // The latest expiry of `owner`'s claims, in real time.
    qint64 claimsEnd(const QString& owner)
    {
        qint64 end = 0;
        {
            QSqlDatabase db = TestStores::rawConnection(dir.path(), QStringLiteral("claims"));
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT MAX(expires_at) FROM outbox_claims WHERE owner = ?"));
            query.addBindValue(owner);
            if (query.exec() && query.next())
                end = query.value(0).toLongLong();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("claims"));
        return end;
    }

    QTemporaryDir dir;
    ServiceStore store{dir.path(), TestStores::urlFor(dir.path())};
    Hook hook;
    std::map<std::string, std::vector<std::string>> expected;
};

TEST_F(OutboxClaimsTest, ThreeSendersPostEveryMessageOnceEachPhonesInOrder)
{
    addRounds(12, 0, 4);
    WebhookSender::Options options;
    options.parallelPosts = 2;
    options.claimPhones = 2; // few phones each, so the senders take turns on them
    hook.delayMsecs = 5;
    auto senders = startSenders(3, options);
    // New messages while the phones are being posted, some of them claimed.
    ASSERT_TRUE(waitUntil([&] { return hook.posts.size() >= 10; }));
    addRounds(12, 4, 2);
    ASSERT_TRUE(waitUntil([&] { return allDelivered(); }, 30000));

    EXPECT_EQ(hook.accepted(), expected) << "each phone's messages once, in order";
    EXPECT_EQ(hook.posts.size(), 12u * 6u) << "no message posted twice";
    int working = 0;
    for (auto& sender : senders)
        working += sender->delivered() > 0 ? 1 : 0;
    EXPECT_GE(working, 2) << "the senders shared the outbox";
    for (const service::OutboxEntry& entry : store.outbox())
        EXPECT_EQ(entry.attempts, 1) << "marked once: " << entry.message.text.toStdString();
}

TEST_F(OutboxClaimsTest, AStoppedSendersPhonesGoToTheOthersOnlyWhenItsClaimsRunOut)
{
    addRounds(6, 0, 3);
    WebhookSender::Options options;
    options.parallelPosts = 2;
    options.timeoutMsecs = 1000;
    options.claimMsecs = 2000;
    hook.holding = true;
    auto stopped = std::make_unique<SenderThread>(dir.path(), hook.url(), options);
    ASSERT_TRUE(waitUntil([&] { return hook.posts.size() == 2; }));
    const QString owner = stopped->owner();
    stopped->hang();
    const qint64 runOut = claimsEnd(owner);
    ASSERT_GT(runOut, realMsecs()) << "the stopped sender holds its phones";
    hook.holding = false;

    auto others = startSenders(2, options);
    ASSERT_TRUE(waitUntil([&] { return allDelivered(); }, 20000));
    EXPECT_EQ(hook.accepted(), expected);
    ASSERT_EQ(hook.posts.size(), 2u + 6u * 3u) << "the two unanswered posts again, the rest once";
    for (std::size_t i = 2; i < hook.posts.size(); ++i)
        EXPECT_GE(hook.posts[i].atMsecs, runOut) << "posted while claimed: " << hook.posts[i].text.toStdString();
    EXPECT_EQ(claimsEnd(owner), 0) << "the claims went to the others";
}

TEST_F(OutboxClaimsTest, AFailedMessageHoldsItsPhoneBackForEverySenderUntilItIsDue)
{
    addRounds(4, 0, 3);
    const QString failing = phone(2);
    hook.failFirst.insert(failing);
    WebhookSender::Options options;
    options.firstRetryMsecs = 1000; // the next attempt lies in 9:00:01 by the frozen clocks
    options.maxRetryMsecs = 1000;
    options.parallelPosts = 1;
    options.claimPhones = 1;
    auto senders = startSenders(3, options);
    ASSERT_TRUE(waitUntil([&] { return store.undelivered(10).size() == 3; }, 20000)) << "all but the failed phone";
    // The back-off is over and every sender looked for work again; none may take the phone.
    EXPECT_FALSE(waitUntil([&] { return hook.postsOf(failing) > 1; }, 2500));
    const auto waiting = store.undelivered(10);
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(waiting[0].message.text.toStdString(), expected[failing.toStdString()].front());
    EXPECT_EQ(waiting[0].nextAttemptAt, QStringLiteral("2026-12-10 09:00:01"));
    EXPECT_EQ(waiting[0].attempts, 1);

    for (auto& sender : senders)
        sender->setClock(kNine.addSecs(1));
    ASSERT_TRUE(waitUntil([&] { return allDelivered(); }, 20000));
    EXPECT_EQ(hook.accepted(), expected);
    EXPECT_EQ(hook.postsOf(failing), 4) << "the failed message once more, then the other two";
    EXPECT_EQ(hook.posts.size(), 13u);
}

TEST_F(OutboxClaimsTest, ASenderWorkingLongerThanAClaimLastsKeepsItsPhone)
{
    addRounds(1, 0, 8);
    WebhookSender::Options options;
    options.timeoutMsecs = 1000;
    options.claimMsecs = 2000;
    hook.delayMsecs = 400; // eight answers take longer than a claim lasts
    auto senders = startSenders(2, options);
    ASSERT_TRUE(waitUntil([&] { return allDelivered(); }, 20000));
    EXPECT_EQ(hook.accepted(), expected);
    EXPECT_EQ(hook.posts.size(), 8u) << "no message posted by the second sender while the first held the phone";
}

} // namespace
