#include "service/serviceschema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

namespace service {

namespace {

struct Migration {
    int version;
    // "{key}" stands for the dialect's auto-numbered key.
    std::vector<const char*> statements;
};

const std::vector<Migration>& migrations()
{
    static const std::vector<Migration> all = {
        {1,
         {
             "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
             "CREATE TABLE digests (id {key}, text TEXT NOT NULL, title TEXT NOT NULL,"
             " extra3 TEXT NOT NULL, extra4 TEXT NOT NULL, published_at TEXT NOT NULL)",
             "CREATE TABLE picks (id {key}, code TEXT NOT NULL, name TEXT NOT NULL,"
             " pick_date TEXT NOT NULL, pick_time TEXT NOT NULL)",
             "CREATE TABLE phones (sn TEXT PRIMARY KEY, remote_on INTEGER NOT NULL DEFAULT 0,"
             " registered_at TEXT NOT NULL)",
             "CREATE TABLE watch_rows (id {key}, sn TEXT NOT NULL REFERENCES phones(sn),"
             " wave INTEGER NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL, flags TEXT NOT NULL,"
             " big_trade TEXT NOT NULL, big_order TEXT NOT NULL, rise_fall TEXT NOT NULL,"
             " minutes TEXT NOT NULL)",
             "CREATE INDEX watch_rows_by_phone ON watch_rows (sn, wave)",
             "CREATE TABLE recommendations (id {key}, ip TEXT NOT NULL, day TEXT NOT NULL,"
             " code TEXT NOT NULL, name TEXT NOT NULL, reason TEXT NOT NULL, posted_at TEXT NOT NULL)",
             "CREATE INDEX recommendations_by_ip ON recommendations (ip, day)",
             "CREATE TABLE channels (id {key}, caption TEXT NOT NULL, address TEXT NOT NULL,"
             " category TEXT NOT NULL, grp TEXT NOT NULL, level TEXT NOT NULL)",
         }},
        {2,
         {
             "CREATE TABLE outbox (id {key}, phone TEXT NOT NULL, stock TEXT NOT NULL,"
             " kind TEXT NOT NULL, text TEXT NOT NULL, created_at TEXT NOT NULL, delivered_at TEXT,"
             " attempts INTEGER NOT NULL DEFAULT 0, next_attempt_at TEXT)",
             // The waiting messages without a scan of the delivered ones; no more indexes, so
             // that the rounds' inserts stay cheap.
             "CREATE INDEX outbox_waiting ON outbox (id) WHERE delivered_at IS NULL",
         }},
        {3,
         {
             // Every write to a phone's copy or switch takes the next number of the one counter
             // row and stamps the phone with it; the alert rounds of every instance ask for the
             // phones stamped after the last number they saw.
             "CREATE TABLE copy_changes (id INTEGER PRIMARY KEY, last_change BIGINT NOT NULL)",
             "INSERT INTO copy_changes (id, last_change) VALUES (1, 0)",
             "ALTER TABLE phones ADD COLUMN change_no BIGINT NOT NULL DEFAULT 0",
             "CREATE INDEX phones_by_change ON phones (change_no)",
             // Each phone's alert state, for the copy of that change number.
             "CREATE TABLE alert_states (sn TEXT PRIMARY KEY, copy_change BIGINT NOT NULL,"
             " state TEXT NOT NULL)",
         }},
        {4,
         {
             // Which server posts a phone's waiting messages: one claim per phone, good until
             // expires_at (UTC epoch milliseconds of real time), renewed while its server works.
             "CREATE TABLE outbox_claims (phone TEXT PRIMARY KEY, owner TEXT NOT NULL,"
             " expires_at BIGINT NOT NULL)",
             // A claimed phone's waiting messages in order, and the phones whose failed message
             // waits for its next attempt; both shrink as messages are delivered.
             "CREATE INDEX outbox_waiting_by_phone ON outbox (phone, id) WHERE delivered_at IS NULL",
             "CREATE INDEX outbox_retrying ON outbox (phone, next_attempt_at)"
             " WHERE delivered_at IS NULL AND next_attempt_at IS NOT NULL",
             // Who was online lately, shared by every server: installations by id with the
             // address of their last request, and every address. Times are the server clock's
             // epoch milliseconds.
             "CREATE TABLE presence_ids (id TEXT PRIMARY KEY, address TEXT NOT NULL,"
             " seen_at BIGINT NOT NULL)",
             "CREATE INDEX presence_ids_by_address ON presence_ids (address, seen_at)",
             "CREATE INDEX presence_ids_by_time ON presence_ids (seen_at)",
             "CREATE TABLE presence_addresses (address TEXT PRIMARY KEY, seen_at BIGINT NOT NULL)",
             "CREATE INDEX presence_addresses_by_time ON presence_addresses (seen_at)",
         }},
        {5,
         {
             // Several servers on one database: each keeps a heartbeat and holds leases on
             // phone ranges (the last two digits of a number, "00" to "99"). Times are real
             // UTC milliseconds, the one clock the servers share.
             "CREATE TABLE instances (id TEXT PRIMARY KEY, seen_at BIGINT NOT NULL)",
             "CREATE TABLE phone_leases (range_no INTEGER PRIMARY KEY, owner TEXT,"
             " token BIGINT NOT NULL DEFAULT 0, expires_at BIGINT NOT NULL DEFAULT 0)",
             "WITH RECURSIVE ranges(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM ranges WHERE n < 99)"
             " INSERT INTO phone_leases (range_no) SELECT n FROM ranges",
         }},
    };
    return all;
}

} // namespace

bool ServiceSchema::exec(const QString& sql, const QVariant& value)
{
    QSqlQuery query(m_db);
    const bool ok = value.isValid() ? query.prepare(sql) && (query.addBindValue(value), query.exec())
                                    : query.exec(sql);
    if (!ok)
        m_error = query.lastError().text();
    return ok;
}

bool ServiceSchema::foundVersion(int& version)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !query.next()) {
        m_error = query.lastError().text();
        return false;
    }
    if (!query.value(0).isNull()) {
        version = query.value(0).toInt();
        return true;
    }
    version = 0;
    const QString legacy = m_dialect.legacyVersionQuery();
    if (legacy.isEmpty())
        return true;
    QSqlQuery old(m_db);
    if (!old.exec(legacy) || !old.next()) {
        m_error = old.lastError().text();
        return false;
    }
    version = old.value(0).toInt();
    for (int v = 1; v <= version; ++v) {
        if (!exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), v))
            return false;
    }
    return true;
}

bool ServiceSchema::migrate()
{
    const QString lock = m_dialect.keyLock();
    if (!lock.isEmpty() && !exec(lock, QStringLiteral("lantuo schema")))
        return false;
    int version = 0;
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)"))
        || !foundVersion(version))
        return false;
    m_created = version == 0;
    if (version >= kVersion)
        return true;
    for (const Migration& migration : migrations()) {
        if (migration.version <= version)
            continue;
        for (const char* statement : migration.statements) {
            if (!exec(QString::fromLatin1(statement).replace(QLatin1String("{key}"), m_dialect.autoKey())))
                return false;
        }
        if (!exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), migration.version))
            return false;
    }
    const QString legacy = m_dialect.legacyVersionUpdate(kVersion);
    return legacy.isEmpty() || exec(legacy);
}

} // namespace service
