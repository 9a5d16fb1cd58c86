#include "service/webhooksender.h"

#include "app/clock.h"
#include "service/fieldrules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace service {

namespace {

constexpr int kBatch = 200;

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
      m_network(new QNetworkAccessManager(this))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { sendNext(); });
}

WebhookSender::~WebhookSender()
{
    for (QNetworkReply* reply : m_inFlight.keys()) {
        reply->disconnect(this);
        reply->abort();
    }
}

void WebhookSender::wake()
{
    sendNext();
}

void WebhookSender::sendNext()
{
    // A failure pauses every new post until its back-off ends.
    if (m_retry.isActive())
        return;
    while (m_inFlight.size() < std::max(1, m_options.parallelPosts) && sendOne()) {
    }
}

// Posts the oldest waiting message of a phone that has none in flight; false when there is none.
bool WebhookSender::sendOne()
{
    auto next = nextSendable();
    if (next == m_queue.end()) {
        refill();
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

// The oldest undelivered messages not yet waiting or in flight join the end of the queue.
void WebhookSender::refill()
{
    if (m_queue.size() >= std::size_t(kBatch))
        return;
    for (OutboxEntry& entry : m_store.undelivered(kBatch + int(m_known.size()))) {
        if (m_known.contains(entry.id))
            continue;
        m_known.insert(entry.id);
        m_queue.push_back(std::move(entry));
    }
}

void WebhookSender::onReply(QNetworkReply* reply)
{
    reply->deleteLater();
    OutboxEntry entry = m_inFlight.take(reply);
    m_busyPhones.remove(entry.message.phone);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool accepted = status >= 200 && status < 300;
    if (accepted && m_store.markDelivered(entry.id, m_clock.now())) {
        m_known.remove(entry.id);
        m_failures = 0;
        ++m_delivered;
        // Through the event loop, so a long outbox never deepens the stack.
        QMetaObject::invokeMethod(this, [this] { sendNext(); }, Qt::QueuedConnection);
        return;
    }
    ++m_failedAttempts;
    ++m_failures;
    const int backoff = retryDelayMsecs(m_failures, m_options);
    if (!accepted)
        m_store.noteFailedAttempt(entry.id, m_clock.now().addMSecs(backoff));
    // First again: it is older than anything of its phone still waiting.
    m_queue.push_front(std::move(entry));
    m_retry.start(backoff);
}

} // namespace service
