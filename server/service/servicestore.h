#pragma once

#include "app/servicestatus.h"
#include "info/digestrecord.h"
#include "info/stockpick.h"
#include "service/databaseurl.h"
#include "service/sqldialect.h"
#include "video/channellist.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace service {

// The status, the digests, the picks and the channels are kept in the form their replies carry
// (the types of their readers). Addresses of the status and the channels may hold "{base}",
// replaced by the service's own address when a reply is built.

struct Recommendation {
    QString ip;
    QString code;
    QString name;
    QString reason;
    QString postedAt;
};

struct WatchStock {
    QString code;
    QString name;
    QString flags;
    QString bigTrade;
    QString bigOrder;
    QString riseFall;
    QString minutes;
};

struct WatchCopy {
    bool remoteOn = false;
    std::vector<WatchStock> wave1;
    std::vector<WatchStock> wave2;
    std::vector<WatchStock> wave3;
};

struct PhoneCopy {
    QString sn;
    WatchCopy copy;
    qint64 change = 0; // the number of the last write to the copy or switch
};

// A phone's alert state as the rounds keep it, for the copy of change number copyChange.
struct SavedAlertState {
    QString sn;
    qint64 copyChange = 0;
    QString state;
};

// The phones whose copy or switch was written after a change number, and the newest number seen.
struct CopyChanges {
    QStringList phones;
    qint64 mark = 0;
};

// A message for a phone, as it goes into the outbox.
struct OutboxMessage {
    QString phone;
    QString stock; // empty for a message about no stock (the invitation)
    QString kind;
    QString text;
};

// A message in the outbox. Times are the server clock's, "yyyy-MM-dd HH:mm:ss"; deliveredAt is
// empty while the message waits.
struct OutboxEntry {
    qint64 id = 0;
    OutboxMessage message;
    QString createdAt;
    QString deliveredAt;
    int attempts = 0;
    QString nextAttemptAt;
};

// What one sender of the outbox has to write: its 2xx answers, its failed posts with the time
// of their next attempt, and the phones it is done with (see ServiceStore::settleOutbox).
struct OutboxSettlement {
    std::vector<qint64> delivered;
    std::vector<std::pair<qint64, QDateTime>> failed;
    QStringList released;
    // Every phone the sender holds: it stops.
    bool releaseAll = false;

    bool empty() const { return delivered.empty() && failed.empty() && released.isEmpty() && !releaseAll; }
};

// Sightings of clients for the online count: an installation by its id (with the address of
// that request), or any request by its address. `at` is the server clock's epoch milliseconds.
struct PresenceSighting {
    QString key;
    QString address; // of an id's sighting
    qint64 at = 0;
};

// The time format of the outbox columns; text order is time order.
QString outboxTime(const QDateTime& at);

// The service's database: by default the SQLite file "lantuo-server.sqlite" in the data folder,
// or, given a postgresql:// URL, a PostgreSQL database. One named connection, every statement
// prepared with bound values; the schema (ServiceSchema) is brought up to date in one
// transaction at opening, together with the first content of a new database. A connection
// found lost is opened again on the next use. Several processes may share the database (the
// running server and the admin command, several servers): every check that a write depends on
// is made in the write's transaction.
//
// Tables: settings(key, value); digests(id, text, title, extra3, extra4, published_at);
// picks(id, code, name, pick_date, pick_time); phones(sn, remote_on, registered_at);
// watch_rows(id, sn, wave, code, name, flags, big_trade, big_order, rise_fall, minutes);
// phones.change_no, copy_changes(id, last_change), alert_states(sn, copy_change, state);
// recommendations(id, ip, day, code, name, reason, posted_at);
// channels(id, caption, address, category, grp, level);
// outbox(id, phone, stock, kind, text, created_at, delivered_at, attempts, next_attempt_at);
// outbox_claims(phone, owner, expires_at); presence_ids(id, address, seen_at);
// presence_addresses(address, seen_at); schema_version(version).
class ServiceStore final {
public:
    static constexpr int kMaxRowsPerWave = 500;
    static constexpr int kRecommendationsPerDay = 2;

    enum class Outcome { Done, Known, UnknownPhone, Full, LimitReached, Failed };

    // A server's lease on a phone range (see renewLeases).
    struct Lease {
        int range = 0;
        qint64 token = 0; // raised whenever the range changes hands
        friend bool operator==(const Lease&, const Lease&) = default;
    };

    // Writes the first content of a new database, inside the transaction that creates it.
    using Seed = std::function<bool(ServiceStore&)>;

    // SQLite in `folder` when `databaseUrl` is empty, else the PostgreSQL database it names.
    explicit ServiceStore(const QString& folder, const QString& databaseUrl = {},
                          const Seed& seed = {});
    ~ServiceStore();
    Q_DISABLE_COPY_MOVE(ServiceStore)

    static QString fileIn(const QString& folder);
    // The file, or the URL without its password.
    QString shownLocation() const;

    bool isOpen() const { return m_open; }
    // True when this opening created the file's tables.
    bool isNew() const { return m_new; }
    QString errorText() const { return m_error; }

    app::ServiceStatus status();
    bool setStatus(const app::ServiceStatus& status);
    QString notice();
    bool setNotice(const QString& html);
    // Counts one start of a client; returns the count so far, -1 on failure.
    qint64 countStart();

    std::optional<info::DigestRecord> latestDigest();
    std::vector<info::DigestRecord> digests(int limit);
    bool addDigest(const info::DigestRecord& record, const QDateTime& at);

    std::vector<info::StockPick> latestPicks(int limit);
    bool addPick(const info::StockPick& pick);

    // With an invitation: put into the outbox in the same transaction when the number is new.
    Outcome registerPhone(const QString& sn, const QDateTime& at,
                          const std::optional<OutboxMessage>& invitation = std::nullopt);
    Outcome setRemote(const QString& sn, bool on);
    Outcome clearWave(const QString& sn, int wave);
    Outcome addWatchStock(const QString& sn, int wave, const WatchStock& stock);
    std::optional<WatchCopy> watchCopy(const QString& sn);
    // Every phone whose delivery is on (or those of them in `only`), with its copy, in one
    // query; ordered by number, each wave's rows in the order they were added. nullopt when the
    // query failed.
    std::optional<std::vector<PhoneCopy>> remoteCopies(const QStringList& only = {});
    // The same for the phones whose numbers end in the given ranges' two digits
    // (PhoneLeases::rangeOf); none for no ranges.
    std::optional<std::vector<PhoneCopy>> remoteCopiesInRanges(const std::vector<int>& ranges);
    // The newest change number of any copy; nullopt when the query failed.
    std::optional<qint64> copyChangeMark();
    // The phones whose copy or switch was written after `mark` (on or off), in one query.
    std::optional<CopyChanges> copiesChangedSince(qint64 mark);
    // The saved alert states of the phones in `only`, or of every phone when `only` is empty.
    std::optional<std::vector<SavedAlertState>> alertStates(const QStringList& only = {});

    // All messages in one transaction: all are stored or none.
    bool addOutbox(const std::vector<OutboxMessage>& messages, const QDateTime& at);
    // The messages and the new alert states of their phones in one transaction.
    // With `fence`, only while the instance still holds every one of those leases under the same
    // token (checked first, in the transaction): a server that lost a range stores nothing.
    struct LeaseFence {
        QString instance;
        std::vector<Lease> leases;
    };
    bool addOutboxWithStates(const std::vector<OutboxMessage>& messages,
                             const std::vector<SavedAlertState>& states, const QDateTime& at,
                             const LeaseFence* fence = nullptr);
    // The outbox in order, optionally of one phone and from a time on ("yyyy-MM-dd HH:mm:ss").
    std::vector<OutboxEntry> outbox(const QString& phone = {}, const QString& since = {});
    // The oldest messages not yet delivered, oldest first.
    std::vector<OutboxEntry> undelivered(int limit);
    bool markDelivered(qint64 id, const QDateTime& at);
    // A failed delivery: one attempt more, the next one not before `next`.
    bool noteFailedAttempt(qint64 id, const QDateTime& next);
    // Several senders (servers) on one outbox: a sender claims phones, posts their messages
    // one at a time in order, and settles. claimOutbox claims for `owner` up to `phones`
    // phones with waiting messages that no one else holds (a claim that ran out is free) and
    // whose failed message, if any, is due by the server clock `now`, good until `untilMsecs`
    // (real time, epoch milliseconds, `nowMsecs` now); returns their waiting messages in
    // outbox order, nullopt when it failed.
    std::optional<std::vector<OutboxEntry>> claimOutbox(const QString& owner, int phones, const QDateTime& now,
                                                        qint64 nowMsecs, qint64 untilMsecs);
    // In one transaction: marks the 2xx answers delivered at `at` (once: a message already
    // marked stays as it is), notes the failed posts of phones the owner still holds, lets
    // the released phones go and, when `renewUntilMsecs` is above 0, renews every claim the
    // owner holds. Returns the phones it holds afterwards (all of them when renewing, else
    // none), nullopt when it failed and nothing was written.
    std::optional<QStringList> settleOutbox(const QString& owner, const OutboxSettlement& settlement,
                                            const QDateTime& at, qint64 renewUntilMsecs = 0);

    // Presence: writes sightings in one transaction, each key's latest; a key not yet in its
    // table is added only while the table has fewer than `maxEntries` rows. Sightings before
    // `forgetBeforeMsecs` are dropped when it is above 0.
    bool recordPresence(const std::vector<PresenceSighting>& ids, const std::vector<PresenceSighting>& addresses,
                        qsizetype maxEntries, qint64 forgetBeforeMsecs);
    // Installations seen since `sinceMsecs`: ids, plus addresses that sent no id. nullopt
    // when the query failed.
    std::optional<int> presenceCount(qint64 sinceMsecs);

    // At most kRecommendationsPerDay per address and day; the check and the insert are one
    // transaction, serialised with every other one for the same address and day.
    Outcome addRecommendation(const Recommendation& recommendation, const QDate& day);
    std::vector<Recommendation> latestRecommendations(int limit);

    std::vector<video::ChannelRecord> channels();
    bool addChannel(const video::ChannelRecord& entry);
    bool clearChannels();

    // Leases on phone ranges, by which several servers on one database share the phones. Times
    // are real UTC milliseconds since the epoch.
    // One step of `instance`, in one transaction: its heartbeat; its leases renewed until
    // now + ttl; its share worked out from the servers with a heartbeat within ttl (the ranges
    // split evenly, rounded up); leases above the share given back, free or run-out ones taken
    // up to it. The leases it holds afterwards, by range; nullopt when the step failed.
    std::optional<std::vector<Lease>> renewLeases(const QString& instance, qint64 nowMsecs, qint64 ttlMsecs);
    // A server that stops: every lease free at once and the heartbeat gone.
    bool releaseLeases(const QString& instance);
    // Inside a write transaction: which of `held` are still the instance's under the same token.
    // Their rows stay locked until the transaction ends, so no server takes them meanwhile.
    std::optional<std::vector<int>> confirmLeases(const QString& instance, const std::vector<Lease>& held);

private:
    bool openConnection();
    bool configureConnection();
    bool switchToWal();
    bool migrate(const Seed& seed);
    // Runs `work` in one write transaction; inside another one, as part of it.
    bool inTransaction(const std::function<bool()>& work);
    // After a failed statement: is the connection still there? If not, the next use opens it
    // again.
    void checkConnection();
    void reconnectIfLost();
    bool lockKey(const QString& key);
    bool insertOutbox(const OutboxMessage& message, const QString& at);
    std::optional<QStringList> freePhones(int rows, const QDateTime& now, qint64 nowMsecs);
    std::optional<QStringList> takeClaims(const QString& owner, QStringList phones, qint64 nowMsecs,
                                          qint64 untilMsecs);
    bool releaseClaims(const QString& owner, const QStringList& phones);
    std::optional<QStringList> phoneColumn(QSqlQuery& query);
    bool upsertPresence(const std::vector<PresenceSighting>& sightings, bool ids, qsizetype maxEntries);
    bool upsertPresenceRows(const std::vector<PresenceSighting>& sightings, bool ids);
    bool insertWatchRow(const QString& sn, int wave, const WatchStock& stock);
    // Stamps the phone with the next change number; the caller's transaction holds its row.
    bool stampCopyChange(const QString& sn);
    bool saveAlertState(const SavedAlertState& state);
    // The outbox rows a query of kOutboxSelect's columns gives, run here; nullopt when it failed.
    std::optional<std::vector<OutboxEntry>> outboxRows(QSqlQuery& query);
    std::optional<bool> lockPhone(const QString& sn);
    std::optional<std::vector<PhoneCopy>> copiesOf(QSqlQuery& query);
    QSqlQuery& prepared(const QString& sql);
    bool run(QSqlQuery& query);
    std::optional<int> countOf(const QString& sql, const QVariant& first, const QVariant& second);
    bool runConstant(const QString& sql);
    QString setting(const QString& key, const QString& fallback);
    bool setSetting(const QString& key, const QString& value);
    std::vector<WatchStock> waveRows(const QString& sn, int wave);

    QString m_connection;
    QString m_folder;
    SqlDialect m_dialect;
    std::optional<DatabaseUrl> m_url;
    bool m_open = false;
    bool m_lost = false;
    int m_transactionDepth = 0;
    bool m_new = false;
    QString m_error;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    // Statements that failed to prepare; the caller still runs (and fails) the one it got.
    std::vector<std::shared_ptr<QSqlQuery>> m_retired;
};

} // namespace service
