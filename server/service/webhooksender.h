#pragma once

#include "service/servicestore.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <QHash>
#include <QSet>

#include <deque>

class QNetworkAccessManager;
class QNetworkReply;

namespace app {
class Clock;
}

namespace service {

// Delivery of the outbox to a webhook (--webhook URL): each message is posted as JSON
// {"phone","stock","kind","text","time"}, several posts in flight for different phones, each
// phone's messages one at a time in outbox order. A message counts as delivered only when the
// webhook answered 2xx; a failure pauses every new post for 1 s, 2 s, 4 s … (at most 30 s, the
// failures in a row counted), after which the failed message goes first again: no later
// message of its phone overtakes it. Undelivered messages stay in the outbox, so a restarted
// server resumes them.
//
// Several servers may deliver one outbox. A sender posts only the messages of phones it has
// claimed in the database (ServiceStore::claimOutbox): a claim is good for claimMsecs of real
// time and renewed every fifth of that while the sender works; a sender that died leaves
// claims that run out. A phone whose message failed is let go and claimed again, by any
// server, only once the message's next attempt is due by the server clock. The 2xx answers of
// a short spell (markMsecs, or 200 of them) are marked delivered in one transaction, and a
// phone is let go only in or after the transaction that marks its last message, so no other
// server posts what this one delivered. A crash between a 2xx and its mark posts at most that
// spell's messages again. A sender whose claims may have run out (its renewals failed) starts
// no post until a renewal tells it which phones it still holds.
class WebhookSender final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebhookSender)

public:
    struct Options {
        int firstRetryMsecs = 1000;
        int maxRetryMsecs = 30000;
        int timeoutMsecs = 10000;
        // Posts in flight at once, each for another phone.
        int parallelPosts = 8;
        // How long a claim on a phone holds without renewal, in real time; at least twice the
        // time-out, so a post started under a claim ends before the claim can run out.
        int claimMsecs = 25000;
        // Phones claimed at once.
        int claimPhones = 200;
        // How long a 2xx may wait for its mark.
        int markMsecs = 100;
    };

    // An http or https address; anything else is refused by isUsableAddress.
    static bool isUsableAddress(const QString& address);
    // The wait before the next post after `failures` failed posts in a row (1 or more): the
    // first retry delay, doubled with each further failure, never more than the longest.
    static int retryDelayMsecs(int failures, const Options& options);

    WebhookSender(ServiceStore& store, const app::Clock& clock, QUrl webhook, Options options,
                  QObject* parent = nullptr);
    ~WebhookSender() override;

    // New messages may wait in the outbox: post them unless a post or a back-off is running.
    void wake();

    qint64 deliveredCount() const { return m_delivered; }
    qint64 failedAttempts() const { return m_failedAttempts; }
    // This sender's name on its claims.
    QString owner() const { return m_owner; }

    // The JSON body of one message.
    static QByteArray body(const OutboxEntry& entry);

private:
    void sendNext();
    bool sendOne();
    std::deque<OutboxEntry>::iterator nextSendable();
    void claim();
    bool claimsHold() const;
    void onReply(QNetworkReply* reply);
    // One of the phone's messages left this sender; with the last one the phone is let go.
    void finished(const QString& phone);
    void dropPhone(const QString& phone, bool letGo);
    void scheduleSettle();
    bool settle(bool renew);

    ServiceStore& m_store;
    const app::Clock& m_clock;
    QUrl m_webhook;
    Options m_options;
    QNetworkAccessManager* m_network;
    QString m_owner;
    QTimer m_retry;
    QTimer m_idle;   // looks for work again after a claim found none
    QTimer m_settle; // writes the marks of the 2xx answers
    QTimer m_renew;
    std::deque<OutboxEntry> m_queue; // claimed and waiting to be posted, oldest first
    QHash<QNetworkReply*, OutboxEntry> m_inFlight;
    QSet<QString> m_busyPhones;      // with a post in flight
    QHash<QString, int> m_held;      // claimed phones → their messages waiting or in flight
    QSet<qint64> m_known;            // ids waiting or in flight
    OutboxSettlement m_pending;      // not yet written
    // Real time (epoch milliseconds) of the oldest expiry this sender wrote on the claims it
    // holds: renewed together, so the first to run out.
    qint64 m_claimsUntil = 0;
    bool m_outOfWork = false; // the last claim found nothing: wait for a wake or m_idle
    int m_failures = 0; // in a row
    qint64 m_delivered = 0;
    qint64 m_failedAttempts = 0;
};

} // namespace service
