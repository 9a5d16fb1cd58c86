#include "service/webhooksender.h"

#include "app/clock.h"
#include "service/fieldrules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

#include <algorithm>

namespace service {

namespace {

// 2xx answers marked in one transaction at most.
constexpr std::size_t kMarkBatch = 200;
// After a claim found no work: other servers let phones go, claims run out, failed messages
// become due.
constexpr int kIdleMsecs = 1000;
// After a failed write, the pending marks are tried again this often.
constexpr int kSettleRetryMsecs = 1000;

// Claims run out by real time: the server clock may be simulated, and differ between servers.
qint64 realMsecs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

bool WebhookSender::isUsableAddress(const QString& address)
{
    return FieldRules::isSafeAddress(address);
}

int WebhookSender::retryDelayMsecs(int failures, const Options& options)
{
    // Past 16 doublings every sensible longest delay is reached; the cap keeps the shift defined.
    const int doublings = std::clamp(failures - 1, 0, 16);
    return int(std::min<qint64>(qint64(options.firstRetryMsecs) << doublings, options.maxRetryMsecs));
}

QByteArray WebhookSender::body(const OutboxEntry& entry)
{
    const QJsonObject object{{QStringLiteral("phone"), entry.message.phone},
                             {QStringLiteral("stock"), entry.message.stock},
                             {QStringLiteral("kind"), entry.message.kind},
                             {QStringLiteral("text"), entry.message.text},
                             {QStringLiteral("time"), entry.createdAt}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

WebhookSender::WebhookSender(ServiceStore& store, const app::Clock& clock, QUrl webhook, Options options,
                             QObject* parent)
    : QObject(parent), m_store(store), m_clock(clock), m_webhook(std::move(webhook)), m_options(options),
      m_network(new QNetworkAccessManager(this)), m_owner(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_options.claimMsecs = std::max(m_options.claimMsecs, 2 * m_options.timeoutMsecs);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { wake(); });
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] { wake(); });
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // A claim waits for a failed write of what was let go; once written, sending goes on.
        if (settle(false))
            sendNext();
    });
    connect(&m_renew, &QTimer::timeout, this, [this] {
        if (settle(!m_held.isEmpty()))
            sendNext();
    });
    m_renew.start(std::max(1, m_options.claimMsecs / 5));
}

WebhookSender::~WebhookSender()
{
    // A post cut off here may have arrived: the next holder of its phone posts it again.
    for (QNetworkReply* reply : m_inFlight.keys()) {
        reply->disconnect(this);
        reply->abort();
    }
    m_pending.releaseAll = true;
    settle(false);
}

void WebhookSender::wake()
{
    m_outOfWork = false;
    sendNext();
}

void WebhookSender::sendNext()
{
    // A failure pauses every new post until its back-off ends.
    if (m_retry.isActive() || !claimsHold())
        return;
    while (m_inFlight.size() < std::max(1, m_options.parallelPosts) && sendOne()) {
    }
}

// A post starts only while the claims hold for longer than it may take.
bool WebhookSender::claimsHold() const
{
    return m_held.isEmpty()
        || realMsecs() + m_options.timeoutMsecs + m_options.claimMsecs / 10 < m_claimsUntil;
}

// Posts the oldest waiting message of a phone that has none in flight; false when there is none.
bool WebhookSender::sendOne()
{
    auto next = nextSendable();
    if (next == m_queue.end()) {
        claim();
        next = nextSendable();
        if (next == m_queue.end())
            return false;
    }
    OutboxEntry entry = std::move(*next);
    m_queue.erase(next);
    QNetworkRequest request(m_webhook);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
    request.setTransferTimeout(m_options.timeoutMsecs);
    QNetworkReply* reply = m_network->post(request, body(entry));
    m_busyPhones.insert(entry.message.phone);
    m_inFlight.insert(reply, std::move(entry));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReply(reply); });
    return true;
}

std::deque<OutboxEntry>::iterator WebhookSender::nextSendable()
{
    return std::find_if(m_queue.begin(), m_queue.end(),
                        [this](const OutboxEntry& entry) { return !m_busyPhones.contains(entry.message.phone); });
}

// More phones with their waiting messages join the end of the queue.
void WebhookSender::claim()
{
    const int room = m_options.claimPhones - int(m_held.size());
    if (m_outOfWork || room <= 0)
        return;
    // Phones let go are written first: a phone let go but still claimed in the database must
    // not be claimed again and then let go by the late write.
    if (!settle(false))
        return;
    const qint64 now = realMsecs();
    const auto entries = m_store.claimOutbox(m_owner, room, m_clock.now(), now, now + m_options.claimMsecs);
    if (!entries || entries->empty()) {
        m_outOfWork = true;
        m_idle.start(kIdleMsecs);
        return;
    }
    if (m_held.isEmpty())
        m_claimsUntil = now + m_options.claimMsecs;
    for (const OutboxEntry& entry : *entries) {
        if (m_known.contains(entry.id))
            continue;
        m_known.insert(entry.id);
        ++m_held[entry.message.phone];
        m_queue.push_back(entry);
    }
}

void WebhookSender::onReply(QNetworkReply* reply)
{
    reply->deleteLater();
    OutboxEntry entry = m_inFlight.take(reply);
    m_busyPhones.remove(entry.message.phone);
    m_known.remove(entry.id);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300) {
        m_pending.delivered.push_back(entry.id);
        m_failures = 0;
        ++m_delivered;
        finished(entry.message.phone);
        scheduleSettle();
        // Through the event loop, so a long outbox never deepens the stack.
        QMetaObject::invokeMethod(this, [this] { sendNext(); }, Qt::QueuedConnection);
        return;
    }
    ++m_failedAttempts;
    ++m_failures;
    const int backoff = retryDelayMsecs(m_failures, m_options);
    // The phone is let go with its next attempt noted: it is claimed again, here or by another
    // server, once that is due, and the failed message goes first again.
    m_pending.failed.emplace_back(entry.id, m_clock.now().addMSecs(backoff));
    dropPhone(entry.message.phone, true);
    settle(false);
    m_retry.start(backoff);
}

void WebhookSender::finished(const QString& phone)
{
    const auto held = m_held.find(phone);
    if (held == m_held.end() || --*held > 0)
        return;
    m_held.erase(held);
    m_pending.released << phone;
}

// Forgets the phone's waiting messages; lets the phone go unless the claim is lost anyway.
void WebhookSender::dropPhone(const QString& phone, bool letGo)
{
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->message.phone == phone) {
            m_known.remove(it->id);
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    if (m_held.remove(phone) && letGo)
        m_pending.released << phone;
}

void WebhookSender::scheduleSettle()
{
    if (m_pending.delivered.size() >= kMarkBatch)
        settle(false);
    else if (!m_settle.isActive())
        m_settle.start(m_options.markMsecs);
}

// Writes what is pending and, with `renew`, renews the claims; false when the write failed
// (what is pending stays so, and is tried again).
bool WebhookSender::settle(bool renew)
{
    if (!renew && m_pending.empty())
        return true;
    const qint64 now = realMsecs();
    const auto held = m_store.settleOutbox(m_owner, m_pending, m_clock.now(), renew ? now + m_options.claimMsecs : 0);
    if (!held) {
        if (!m_pending.empty())
            m_settle.start(kSettleRetryMsecs);
        return false;
    }
    m_pending = {};
    m_settle.stop();
    if (renew) {
        m_claimsUntil = now + m_options.claimMsecs;
        // Claims that ran out and went to another server: their phones are its now.
        const QSet<QString> still(held->cbegin(), held->cend());
        for (const QString& phone : m_held.keys()) {
            if (!still.contains(phone))
                dropPhone(phone, false);
        }
    }
    return true;
}

} // namespace service
