/*
 * Keeps every table of the service behind one named Qt SQL connection, to a SQLite file in the
 * data folder or to PostgreSQL by URL, opened and migrated in the constructor. Each method binds
 * its values into a statement cached by its SQL text (prepared) and runs it with run, which logs a
 * failure and, on PostgreSQL, checks whether the connection is gone so that the next use reopens
 * it. Multi-step writes go through inTransaction, which nests by joining the outermost transaction
 * and rolls back when any step returns false. The copy-change counter, the outbox claims and the
 * phone leases let several servers share one database: a fixed lock order, row locks held to the
 * commit, and claims or leases that run out by time.
 */
#include "service/servicestore.h"

#include "service/serviceschema.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlError>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <atomic>

namespace service {

namespace {

// Numbers each store's connection name, because Qt keeps named connections for the whole process
// and two stores need different names. It is atomic because stores may be made on different
// threads.
std::atomic<int> g_connectionCount{0};

// Serves both as SQLite's busy time-out on the connection and as the longest time switchToWal
// keeps retrying.
constexpr int kBusyTimeoutMsecs = 3000;

// The columns outboxRows reads.
const char* const kOutboxSelect =
    "SELECT id, phone, stock, kind, text, created_at, delivered_at, attempts, next_attempt_at FROM outbox";
// The columns copiesOf reads: every remote-on phone with its rows, narrowed by a condition.
const char* const kCopiesSelect =
    "SELECT p.sn, w.wave, w.code, w.name, w.flags, w.big_trade, w.big_order, w.rise_fall,"
    " w.minutes, p.change_no FROM phones p LEFT JOIN watch_rows w ON w.sn = p.sn WHERE p.remote_on = 1";
// With the 3000 ms limit, the switch is tried about 300 times before it gives up.
constexpr int kWalRetryMsecs = 10;

// A null QString would be bound as SQL NULL; an empty text is what is meant.
QVariant bound(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant bound(int value)
{
    return value;
}

QVariant bound(qint64 value)
{
    return value;
}

QString text(const QSqlQuery& query, int column)
{
    return query.value(column).toString();
}

// Lists travel to SQL as one compact JSON text bound to one parameter, which the dialect's
// inJsonArray or jsonArrayTable unpacks; e.g. {"a", "b"} gives ["a","b"].
QString jsonOf(const QStringList& texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

// Written by hand as plain numbers, e.g. {3, 17} gives "[3,17]" and an empty vector gives "[]".
QString jsonOf(const std::vector<qint64>& numbers)
{
    QStringList list;
    list.reserve(qsizetype(numbers.size()));
    for (qint64 number : numbers)
        list << QString::number(number);
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

// Fixed-width and without a zone, so its text order is time order. created_at and next_attempt_at
// are compared as text against values made the same way.
QString outboxTime(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// An empty URL means the SQLite file in `folder`. Any other text must parse as a PostgreSQL URL;
// if it does not, the store stays closed with m_error set and nothing opened.
ServiceStore::ServiceStore(const QString& folder, const QString& databaseUrl, const Seed& seed)
    : m_connection(QStringLiteral("lantuo-server-store-%1").arg(++g_connectionCount))
    , m_folder(folder)
    , m_dialect(databaseUrl.isEmpty() ? SqlDialect::Kind::Sqlite : SqlDialect::Kind::Postgres)
{
    if (!databaseUrl.isEmpty()) {
        m_url = DatabaseUrl::parse(databaseUrl);
        if (!m_url) {
            m_error = QStringLiteral("the database address is not a postgresql:// URL");
            return;
        }
    }
    // The store counts as open only when both the connection and the migration, with its seed,
    // succeeded.
    m_open = openConnection() && migrate(seed);
}

ServiceStore::~ServiceStore()
{
    // The cached statements go first, and the local handle in the block below is gone before
    // removeDatabase runs, so no query or handle still uses the connection being removed.
    m_statements.clear();
    m_retired.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QString ServiceStore::fileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("lantuo-server.sqlite"));
}

QString ServiceStore::shownLocation() const
{
    return m_url ? m_url->shown() : fileIn(m_folder);
}

bool ServiceStore::openConnection()
{
    // Only the SQLite file needs the folder. A missing driver or a failed open leaves its reason
    // in m_error.
    if (!m_url && !QDir().mkpath(m_folder)) {
        m_error = QStringLiteral("cannot create the data folder %1").arg(m_folder);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect.driver(), m_connection);
    if (!db.isValid()) {
        m_error = QStringLiteral("the Qt SQL driver %1 is not installed").arg(m_dialect.driver());
        return false;
    }
    if (m_url) {
        m_url->applyTo(db);
    } else {
        db.setDatabaseName(fileIn(m_folder));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMsecs));
    }
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    return configureConnection();
}

bool ServiceStore::configureConnection()
{
    // Runs on the first opening and on each reopening after a lost connection, since these
    // settings belong to one connection. PostgreSQL's notices are quieted. SQLite gets the
    // write-ahead log, NORMAL sync and foreign keys, which SQLite enforces only on connections
    // that turn them on.
    if (m_dialect.isPostgres())
        return runConstant(QStringLiteral("SET client_min_messages = warning"));
    return switchToWal() && runConstant(QStringLiteral("PRAGMA synchronous=NORMAL"))
        && runConstant(QStringLiteral("PRAGMA foreign_keys=ON"));
}

bool ServiceStore::switchToWal()
{
    // The switch takes the new file whole for a moment, and SQLite answers "locked" at once
    // instead of waiting as it does for other locks; so stores opening a new file together
    // (two servers, a server and the admin command) try again within the busy time-out.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    for (int waited = 0;; waited += kWalRetryMsecs) {
        if (query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && query.next()
            && query.value(0).toString() == QLatin1String("wal"))
            return true;
        if (waited >= kBusyTimeoutMsecs) {
            m_error = query.lastError().text();
            qWarning("lantuo-server: database: cannot use a write-ahead log: %s", qPrintable(m_error));
            return false;
        }
        query.finish();
        QThread::msleep(kWalRetryMsecs);
    }
}

// Migration and the first content share one transaction, so a failed seed rolls back the new
// tables too and the next start tries both again. The seed runs only when this call created the
// tables, and m_new is true only then, and only when everything committed.
bool ServiceStore::migrate(const Seed& seed)
{
    ServiceSchema schema(QSqlDatabase::database(m_connection), m_dialect);
    const bool done = inTransaction([&] {
        if (!schema.migrate()) {
            m_error = schema.errorText();
            return false;
        }
        if (!schema.created() || !seed || seed(*this))
            return true;
        m_error = QStringLiteral("cannot write the first content: %1").arg(m_error);
        return false;
    });
    m_new = done && schema.created();
    return done;
}

// Called inside another call's transaction, the work simply runs there. Only the outermost call
// begins, commits or rolls back, so a store method with its own inTransaction that is called from
// a seed would land in the migration's transaction.
bool ServiceStore::inTransaction(const std::function<bool()>& work)
{
    if (m_transactionDepth > 0)
        return work();
    reconnectIfLost();
    // A failed BEGIN is retried once, and only when it found the connection lost. Nothing was done
    // yet, so reopening and beginning again loses nothing.
    if (!runConstant(m_dialect.beginWrite())) {
        // The first statement after the server dropped the connection is the one that finds
        // out; nothing is done yet, so open it again and begin once more.
        if (!m_lost)
            return false;
        reconnectIfLost();
        if (m_lost || !runConstant(m_dialect.beginWrite()))
            return false;
    }
    ++m_transactionDepth;
    // COMMIT runs only after every step returned true; otherwise ROLLBACK. The connection check
    // comes after the depth drops back, because checkConnection does nothing inside a transaction.
    const bool done = work() && runConstant(QStringLiteral("COMMIT"));
    if (!done)
        runConstant(QStringLiteral("ROLLBACK"));
    --m_transactionDepth;
    if (!done)
        checkConnection();
    return done;
}

// Skipped inside a transaction: on PostgreSQL a failed statement aborts the transaction, so a ping
// there would fail on a live connection. Skipped too once the loss is known. It only marks the
// loss; reconnectIfLost reopens the connection at the next use.
void ServiceStore::checkConnection()
{
    // A file does not go away; a server connection does (a restart, an administrator).
    if (!m_dialect.isPostgres() || m_transactionDepth > 0 || m_lost)
        return;
    QSqlQuery ping(QSqlDatabase::database(m_connection, false));
    if (!ping.exec(QStringLiteral("SELECT 1"))) {
        m_lost = true;
        qWarning("lantuo-server: database: the connection is lost; it is opened again at the next use");
    }
}

void ServiceStore::reconnectIfLost()
{
    // Never reconnects inside a transaction, whose work would be lost with the old connection.
    if (!m_lost || m_transactionDepth > 0)
        return;
    // Freed while the old connection is still the driver's: each one's server-side statement
    // went with that connection.
    m_statements.clear();
    m_retired.clear();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.close();
    if (db.open() && configureConnection())
        m_lost = false;
    else
        m_error = db.lastError().text();
}

// Where the dialect gives no key-lock text, nothing is taken and true is returned. Otherwise the
// lock is taken through a cached statement and finished at once.
bool ServiceStore::lockKey(const QString& key)
{
    const QString sql = m_dialect.keyLock();
    if (sql.isEmpty())
        return true;
    QSqlQuery& query = prepared(sql);
    query.bindValue(0, bound(key));
    const bool locked = run(query);
    query.finish();
    return locked;
}

// For statements without parameters, run once and not cached. A failure is logged and may mark the
// connection lost.
bool ServiceStore::runConstant(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(sql))
        return true;
    m_error = query.lastError().text();
    qWarning("lantuo-server: database: %s", qPrintable(m_error));
    checkConnection();
    return false;
}

// Keeps one prepared statement per SQL text for the connection's life and reuses it; callers bind,
// run and finish it before the same text is needed again. A failed prepare is dropped from the
// cache so the next call prepares it anew, but it is kept in m_retired so the reference returned
// now stays valid, and its exec then fails through run. Past 64 retired ones, the oldest 32 are
// freed.
QSqlQuery& ServiceStore::prepared(const QString& sql)
{
    reconnectIfLost();
    auto& slot = m_statements[sql];
    if (!slot) {
        slot = std::make_shared<QSqlQuery>(QSqlDatabase::database(m_connection, false));
        if (!slot->prepare(sql)) {
            m_error = slot->lastError().text();
            qWarning("lantuo-server: database: %s", qPrintable(m_error));
            // Prepared again at the next use, when the cause may be gone.
            auto failed = std::move(slot);
            m_statements.remove(sql);
            if (m_retired.size() > 64)
                m_retired.erase(m_retired.begin(), m_retired.begin() + 32);
            m_retired.push_back(failed);
            checkConnection();
            return *failed;
        }
    }
    return *slot;
}

// Finishes the query on failure so no half-read result holds it. On success the caller reads and
// finishes it.
bool ServiceStore::run(QSqlQuery& query)
{
    if (query.exec())
        return true;
    m_error = query.lastError().text();
    qWarning("lantuo-server: database: %s", qPrintable(m_error));
    query.finish();
    checkConnection();
    return false;
}

// The count a "SELECT COUNT(*) … WHERE a = ? AND b = ?" gives; nullopt when it failed.
std::optional<int> ServiceStore::countOf(const QString& sql, const QVariant& first, const QVariant& second)
{
    // A failed query and a missing row both give nullopt, while 0 is a real count.
    QSqlQuery& count = prepared(sql);
    count.bindValue(0, first);
    count.bindValue(1, second);
    if (!run(count) || !count.next())
        return std::nullopt;
    const int rows = count.value(0).toInt();
    count.finish();
    return rows;
}

QString ServiceStore::setting(const QString& key, const QString& fallback)
{
    QSqlQuery& query = prepared(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
    query.bindValue(0, bound(key));
    // The fallback is returned both for a missing key and for a failed query.
    QString value = fallback;
    if (run(query) && query.next())
        value = text(query, 0);
    query.finish();
    return value;
}

bool ServiceStore::setSetting(const QString& key, const QString& value)
{
    // An upsert: a second call with the same key overwrites the value.
    QSqlQuery& query = prepared(QStringLiteral(
        "INSERT INTO settings (key, value) VALUES (?, ?)"
        " ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
    query.bindValue(0, bound(key));
    query.bindValue(1, bound(value));
    return run(query);
}

app::ServiceStatus ServiceStore::status()
{
    app::ServiceStatus status;
    // Each missing setting falls back to its default text here; setStatus writes all four in one
    // transaction.
    status.startStatus = setting(QStringLiteral("startStatus"), QStringLiteral("1"));
    status.pageUrl = setting(QStringLiteral("pageUrl"), QStringLiteral("{base}/download.html"));
    status.runStatus = setting(QStringLiteral("runStatus"), QStringLiteral("8"));
    status.noticeUrl = setting(QStringLiteral("noticeUrl"), QStringLiteral("{base}/notice.html"));
    return status;
}

bool ServiceStore::setStatus(const app::ServiceStatus& status)
{
    return inTransaction([&] {
        return setSetting(QStringLiteral("startStatus"), status.startStatus)
            && setSetting(QStringLiteral("runStatus"), status.runStatus)
            && setSetting(QStringLiteral("pageUrl"), status.pageUrl)
            && setSetting(QStringLiteral("noticeUrl"), status.noticeUrl);
    });
}

QString ServiceStore::notice()
{
    return setting(QStringLiteral("notice"), QString());
}

bool ServiceStore::setNotice(const QString& html)
{
    return setSetting(QStringLiteral("notice"), html);
}

qint64 ServiceStore::countStart()
{
    // One statement bumps and reads, so two servers never hand out the same count.
    QSqlQuery& bump = prepared(QStringLiteral(
        "INSERT INTO settings (key, value) VALUES ('starts', '1')"
        " ON CONFLICT(key) DO UPDATE SET value = CAST(CAST(settings.value AS BIGINT) + 1 AS TEXT)"
        " RETURNING value"));
    // For example, no 'starts' row gives 1 and a stored '41' gives 42. A failed statement, or a
    // value that is not a number, gives -1.
    if (!run(bump))
        return -1;
    bool ok = false;
    const qint64 count = bump.next() ? bump.value(0).toLongLong(&ok) : -1;
    bump.finish();
    return ok ? count : -1;
}

std::optional<info::DigestRecord> ServiceStore::latestDigest()
{
    // digests lists newest first by id, so its first record is the latest; an empty table gives
    // nullopt.
    const auto latest = digests(1);
    if (latest.empty())
        return std::nullopt;
    return latest.front();
}

std::vector<info::DigestRecord> ServiceStore::digests(int limit)
{
    QSqlQuery& query = prepared(QStringLiteral(
        "SELECT text, title, extra3, extra4 FROM digests ORDER BY id DESC LIMIT ?"));
    query.bindValue(0, bound(limit));
    // A failed query gives an empty list, the same as no rows.
    std::vector<info::DigestRecord> records;
    if (run(query)) {
        while (query.next())
            records.push_back({text(query, 0), text(query, 1), text(query, 2), text(query, 3)});
    }
    query.finish();
    return records;
}

bool ServiceStore::addDigest(const info::DigestRecord& record, const QDateTime& at)
{
    QSqlQuery& query = prepared(QStringLiteral(
        "INSERT INTO digests (text, title, extra3, extra4, published_at) VALUES (?, ?, ?, ?, ?)"));
    query.bindValue(0, bound(record.text));
    query.bindValue(1, bound(record.title));
    query.bindValue(2, bound(record.extra3));
    query.bindValue(3, bound(record.extra4));
    query.bindValue(4, bound(at.toString(Qt::ISODate)));
    return run(query);
}

std::vector<info::StockPick> ServiceStore::latestPicks(int limit)
{
    // The newest picks, oldest first, so a new pick is the last record.
    QSqlQuery& query = prepared(QStringLiteral(
        "SELECT code, name, pick_date, pick_time FROM"
        " (SELECT id, code, name, pick_date, pick_time FROM picks ORDER BY id DESC LIMIT ?) AS newest"
        " ORDER BY id ASC"));
    // For example, ids 1 to 10 with a limit of 3 give the picks 8, 9 and 10 in that order.
    query.bindValue(0, bound(limit));
    std::vector<info::StockPick> picks;
    if (run(query)) {
        while (query.next())
            picks.push_back({text(query, 0), text(query, 1), text(query, 2), text(query, 3)});
    }
    query.finish();
    return picks;
}

bool ServiceStore::addPick(const info::StockPick& pick)
{
    QSqlQuery& query = prepared(QStringLiteral(
        "INSERT INTO picks (code, name, pick_date, pick_time) VALUES (?, ?, ?, ?)"));
    query.bindValue(0, bound(pick.code));
    query.bindValue(1, bound(pick.name));
    query.bindValue(2, bound(pick.date));
    query.bindValue(3, bound(pick.time));
    return run(query);
}

ServiceStore::Outcome ServiceStore::registerPhone(const QString& sn, const QDateTime& at,
                                                  const std::optional<OutboxMessage>& invitation)
{
    Outcome outcome = Outcome::Failed;
    // A number already registered changes nothing: the result is Known, with no stamp and no
    // invitation. A new phone is stamped as a copy change, so the alert rounds read it, and its
    // invitation is queued in the same transaction. If either step fails, the insert is rolled
    // back and Failed is returned even though outcome was set.
    const bool done = inTransaction([&] {
        QSqlQuery& query = prepared(QStringLiteral(
            "INSERT INTO phones (sn, remote_on, registered_at) VALUES (?, 0, ?)"
            " ON CONFLICT(sn) DO NOTHING"));
        query.bindValue(0, bound(sn));
        query.bindValue(1, bound(at.toString(Qt::ISODate)));
        if (!run(query))
            return false;
        outcome = query.numRowsAffected() == 1 ? Outcome::Done : Outcome::Known;
        return outcome == Outcome::Known
            || (stampCopyChange(sn) && (!invitation || insertOutbox(*invitation, outboxTime(at))));
    });
    return done ? outcome : Outcome::Failed;
}

ServiceStore::Outcome ServiceStore::setRemote(const QString& sn, bool on)
{
    Outcome outcome = Outcome::Failed;
    // The UPDATE takes the phone's row before stampCopyChange takes the counter row, the order
    // every copy writer keeps. An unknown number commits nothing else and returns UnknownPhone.
    const bool done = inTransaction([&] {
        QSqlQuery& query = prepared(QStringLiteral("UPDATE phones SET remote_on = ? WHERE sn = ?"));
        query.bindValue(0, bound(on ? 1 : 0));
        query.bindValue(1, bound(sn));
        if (!run(query))
            return false;
        outcome = query.numRowsAffected() == 1 ? Outcome::Done : Outcome::UnknownPhone;
        return outcome == Outcome::UnknownPhone || stampCopyChange(sn);
    });
    return done ? outcome : Outcome::Failed;
}

// Inside a write transaction: holds the phone's row to its end; whether the phone is known,
// nullopt when the query failed.
std::optional<bool> ServiceStore::lockPhone(const QString& sn)
{
    // The dialect's row-lock clause is appended to the query. Where that clause locks, the lock
    // lasts to the end of the caller's transaction, so this belongs inside one.
    QSqlQuery& phone = prepared(QStringLiteral("SELECT 1 FROM phones WHERE sn = ?") + m_dialect.rowLock());
    phone.bindValue(0, bound(sn));
    if (!run(phone))
        return std::nullopt;
    const bool known = phone.next();
    phone.finish();
    return known;
}

ServiceStore::Outcome ServiceStore::clearWave(const QString& sn, int wave)
{
    // The phone's row first, as every writer of a copy takes it before the change counter.
    Outcome outcome = Outcome::Failed;
    const bool done = inTransaction([&] {
        // An unknown phone commits an empty transaction and returns UnknownPhone; a failed lock
        // query rolls back and gives Failed.
        const std::optional<bool> known = lockPhone(sn);
        if (!known)
            return false;
        if (!*known) {
            outcome = Outcome::UnknownPhone;
            return true;
        }
        QSqlQuery& query = prepared(QStringLiteral("DELETE FROM watch_rows WHERE sn = ? AND wave = ?"));
        query.bindValue(0, bound(sn));
        query.bindValue(1, bound(wave));
        if (!run(query) || !stampCopyChange(sn))
            return false;
        outcome = Outcome::Done;
        return true;
    });
    return done ? outcome : Outcome::Failed;
}

ServiceStore::Outcome ServiceStore::addWatchStock(const QString& sn, int wave,
                                                  const WatchStock& stock)
{
    // The count and the insert in one transaction that holds the phone's row, so two servers
    // adding to one wave cannot both see room for the last row.
    Outcome outcome = Outcome::Failed;
    const bool done = inTransaction([&] {
        const std::optional<bool> known = lockPhone(sn);
        if (!known)
            return false;
        if (!*known) {
            outcome = Outcome::UnknownPhone;
            return true;
        }
        const std::optional<int> rows =
            countOf(QStringLiteral("SELECT COUNT(*) FROM watch_rows WHERE sn = ? AND wave = ?"), bound(sn), bound(wave));
        if (!rows)
            return false;
        // For example, with kMaxRowsPerWave rows already in the wave the result is Full and
        // nothing is inserted or stamped; with one row fewer, the row goes in.
        if (*rows >= kMaxRowsPerWave) {
            outcome = Outcome::Full;
            return true;
        }
        if (!insertWatchRow(sn, wave, stock) || !stampCopyChange(sn))
            return false;
        outcome = Outcome::Done;
        return true;
    });
    return done ? outcome : Outcome::Failed;
}

// The row's id gives its place in the wave, since waveRows and the copy readers order by it.
bool ServiceStore::insertWatchRow(const QString& sn, int wave, const WatchStock& stock)
{
    QSqlQuery& insert = prepared(QStringLiteral(
        "INSERT INTO watch_rows (sn, wave, code, name, flags, big_trade, big_order, rise_fall,"
        " minutes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bindValue(0, bound(sn));
    insert.bindValue(1, bound(wave));
    insert.bindValue(2, bound(stock.code));
    insert.bindValue(3, bound(stock.name));
    insert.bindValue(4, bound(stock.flags));
    insert.bindValue(5, bound(stock.bigTrade));
    insert.bindValue(6, bound(stock.bigOrder));
    insert.bindValue(7, bound(stock.riseFall));
    insert.bindValue(8, bound(stock.minutes));
    return run(insert);
}

bool ServiceStore::stampCopyChange(const QString& sn)
{
    // An UPDATE of the one counter row: its row lock is held to the commit, so a second writer
    // takes the next number only after the first one's number is visible, and the numbers become
    // visible in their order. A reader that saw number n has therefore seen every number below
    // it. (A sequence would hand out numbers without waiting, and a smaller one could become
    // visible after a larger one was read.) Every writer holds the phone's row before it, so
    // two writers never wait for each other the other way round.
    QSqlQuery& bump = prepared(QStringLiteral(
        "UPDATE copy_changes SET last_change = last_change + 1 WHERE id = 1 RETURNING last_change"));
    // A missing counter row, with no RETURNING row, fails the caller's transaction, so no copy
    // write commits without a number.
    if (!run(bump))
        return false;
    const bool got = bump.next();
    const qint64 number = got ? bump.value(0).toLongLong() : 0;
    bump.finish();
    if (!got)
        return false;
    QSqlQuery& stamp = prepared(QStringLiteral("UPDATE phones SET change_no = ? WHERE sn = ?"));
    stamp.bindValue(0, bound(number));
    stamp.bindValue(1, bound(sn));
    return run(stamp);
}

std::vector<WatchStock> ServiceStore::waveRows(const QString& sn, int wave)
{
    QSqlQuery& query = prepared(QStringLiteral(
        "SELECT code, name, flags, big_trade, big_order, rise_fall, minutes FROM watch_rows"
        " WHERE sn = ? AND wave = ? ORDER BY id"));
    query.bindValue(0, bound(sn));
    query.bindValue(1, bound(wave));
    // Rows come back in the order they were added (by id). A failed query gives an empty wave that
    // looks the same as a wave with no rows.
    std::vector<WatchStock> rows;
    if (run(query)) {
        while (query.next()) {
            rows.push_back({text(query, 0), text(query, 1), text(query, 2), text(query, 3),
                            text(query, 4), text(query, 5), text(query, 6)});
        }
    }
    query.finish();
    return rows;
}

std::optional<WatchCopy> ServiceStore::watchCopy(const QString& sn)
{
    // Gives nullopt for an unknown phone or a failed query; otherwise the three waves are read
    // with one query each.
    QSqlQuery& query = prepared(QStringLiteral("SELECT remote_on FROM phones WHERE sn = ?"));
    query.bindValue(0, bound(sn));
    if (!run(query) || !query.next()) {
        query.finish();
        return std::nullopt;
    }
    WatchCopy copy;
    copy.remoteOn = query.value(0).toInt() != 0;
    query.finish();
    copy.wave1 = waveRows(sn, 1);
    copy.wave2 = waveRows(sn, 2);
    copy.wave3 = waveRows(sn, 3);
    return copy;
}

std::optional<std::vector<PhoneCopy>> ServiceStore::remoteCopies(const QStringList& only)
{
    // The numbers asked for travel as one JSON array, so any number of them is one statement.
    const QString narrowed = only.isEmpty() ? QString() : QStringLiteral(" AND ") + m_dialect.inJsonArray(QStringLiteral("p.sn"));
    // The sort by number, then by row id, keeps each phone's rows together and in order, which
    // copiesOf relies on. An empty `only` means every remote-on phone.
    QSqlQuery& query = prepared(QLatin1String(kCopiesSelect) + narrowed + QStringLiteral(" ORDER BY p.sn, w.id"));
    if (!only.isEmpty())
        query.bindValue(0, jsonOf(only));
    return copiesOf(query);
}

std::optional<std::vector<PhoneCopy>> ServiceStore::remoteCopiesInRanges(const std::vector<int>& ranges)
{
    if (ranges.empty())
        return std::vector<PhoneCopy>{};
    // Each range becomes its two-digit ending, e.g. 7 gives "07", matched against the number's
    // last two characters: for "12345", substr from 4 for 2 gives "45". No ranges gives an empty
    // list without a query.
    QStringList endings;
    for (const int range : ranges)
        endings << QStringLiteral("%1").arg(range, 2, 10, QLatin1Char('0'));
    QSqlQuery& query = prepared(QLatin1String(kCopiesSelect) + QStringLiteral(" AND ")
                                + m_dialect.inJsonArray(QStringLiteral("substr(p.sn, length(p.sn) - 1, 2)"))
                                + QStringLiteral(" ORDER BY p.sn, w.id"));
    query.bindValue(0, jsonOf(endings));
    return copiesOf(query);
}

// The copies of a query of remoteCopies' columns, run here.
std::optional<std::vector<PhoneCopy>> ServiceStore::copiesOf(QSqlQuery& query)
{
    if (!run(query))
        return std::nullopt;
    std::vector<PhoneCopy> copies;
    while (query.next()) {
        const QString sn = text(query, 0);
        // A new copy starts whenever the number differs from the last one's, so rows must arrive
        // grouped by number. remoteOn is true because the select keeps only remote_on = 1, and
        // column 9 is the phone's change number.
        if (copies.empty() || copies.back().sn != sn)
            copies.push_back({sn, WatchCopy{true, {}, {}, {}}, query.value(9).toLongLong()});
        if (query.value(1).isNull())
            continue; // a phone without rows
        WatchCopy& copy = copies.back().copy;
        std::vector<WatchStock>* waves[] = {&copy.wave1, &copy.wave2, &copy.wave3};
        const int wave = query.value(1).toInt();
        // A wave number outside 1 to 3 is passed over, not treated as an error.
        if (wave < 1 || wave > 3)
            continue;
        waves[wave - 1]->push_back({text(query, 2), text(query, 3), text(query, 4), text(query, 5),
                                    text(query, 6), text(query, 7), text(query, 8)});
    }
    query.finish();
    return copies;
}

std::optional<qint64> ServiceStore::copyChangeMark()
{
    QSqlQuery& query = prepared(QStringLiteral("SELECT last_change FROM copy_changes WHERE id = 1"));
    if (!run(query))
        return std::nullopt;
    // Gives nullopt both for a failed query and for a missing counter row.
    const std::optional<qint64> mark = query.next() ? std::optional(query.value(0).toLongLong()) : std::nullopt;
    query.finish();
    return mark;
}

std::optional<CopyChanges> ServiceStore::copiesChangedSince(qint64 mark)
{
    QSqlQuery& query = prepared(QStringLiteral(
        "SELECT sn, change_no FROM phones WHERE change_no > ? ORDER BY change_no"));
    query.bindValue(0, bound(mark));
    if (!run(query))
        return std::nullopt;
    CopyChanges changes;
    // The mark returned is the highest number read, or the one given when no phone changed: from
    // 10, with phones stamped 12 and 15, it is 15. A phone written twice since then shows once,
    // with its newest number.
    changes.mark = mark;
    while (query.next()) {
        changes.phones << text(query, 0);
        changes.mark = std::max(changes.mark, query.value(1).toLongLong());
    }
    query.finish();
    return changes;
}

std::optional<std::vector<SavedAlertState>> ServiceStore::alertStates(const QStringList& only)
{
    // An empty `only` reads every phone's saved state.
    QSqlQuery& query = prepared(only.isEmpty()
        ? QStringLiteral("SELECT sn, copy_change, state FROM alert_states")
        : QStringLiteral("SELECT sn, copy_change, state FROM alert_states WHERE ")
              + m_dialect.inJsonArray(QStringLiteral("sn")));
    if (!only.isEmpty())
        query.bindValue(0, jsonOf(only));
    if (!run(query))
        return std::nullopt;
    std::vector<SavedAlertState> states;
    while (query.next())
        states.push_back({text(query, 0), query.value(1).toLongLong(), text(query, 2)});
    query.finish();
    return states;
}

bool ServiceStore::saveAlertState(const SavedAlertState& state)
{
    // One row per phone: a newer state replaces the old one, together with its copy change number.
    QSqlQuery& upsert = prepared(QStringLiteral(
        "INSERT INTO alert_states (sn, copy_change, state) VALUES (?, ?, ?)"
        " ON CONFLICT(sn) DO UPDATE SET copy_change = excluded.copy_change, state = excluded.state"));
    upsert.bindValue(0, bound(state.sn));
    upsert.bindValue(1, bound(state.copyChange));
    upsert.bindValue(2, bound(state.state));
    return run(upsert);
}

bool ServiceStore::addOutboxWithStates(const std::vector<OutboxMessage>& messages,
                                       const std::vector<SavedAlertState>& states, const QDateTime& at,
                                       const LeaseFence* fence)
{
    // Nothing to write returns true at once, without a transaction and without checking the
    // leases.
    if (messages.empty() && states.empty())
        return true;
    const QString time = outboxTime(at);
    return inTransaction([&] {
        if (fence) {
            // With a fence, the leases are checked first, in this transaction: confirmLeases
            // returns the ranges whose number and token still match. For example, a fence of
            // ranges 3 and 7, where 7 went to another server, gives one range of two, so
            // everything rolls back and no message or state of the round's batch is stored.
            const auto confirmed = confirmLeases(fence->instance, fence->leases);
            if (!confirmed)
                return false;
            if (confirmed->size() != fence->leases.size()) {
                m_error = QStringLiteral("a phone range went to another server");
                return false;
            }
        }
        for (const OutboxMessage& message : messages) {
            if (!insertOutbox(message, time))
                return false;
        }
        for (const SavedAlertState& state : states) {
            if (!saveAlertState(state))
                return false;
        }
        return true;
    });
}

bool ServiceStore::insertOutbox(const OutboxMessage& message, const QString& at)
{
    // attempts starts at 0, and delivered_at and next_attempt_at stay NULL, which is what the
    // waiting-message indexes select.
    QSqlQuery& insert = prepared(QStringLiteral(
        "INSERT INTO outbox (phone, stock, kind, text, created_at, attempts) VALUES (?, ?, ?, ?, ?, 0)"));
    insert.bindValue(0, bound(message.phone));
    insert.bindValue(1, bound(message.stock));
    insert.bindValue(2, bound(message.kind));
    insert.bindValue(3, bound(message.text));
    insert.bindValue(4, bound(at));
    return run(insert);
}

bool ServiceStore::addOutbox(const std::vector<OutboxMessage>& messages, const QDateTime& at)
{
    if (messages.empty())
        return true;
    const QString time = outboxTime(at);
    // Stores all the messages or none, all with the same created_at.
    return inTransaction([&] {
        for (const OutboxMessage& message : messages) {
            if (!insertOutbox(message, time))
                return false;
        }
        return true;
    });
}

std::optional<std::vector<OutboxEntry>> ServiceStore::outboxRows(QSqlQuery& query)
{
    if (!run(query))
        return std::nullopt;
    std::vector<OutboxEntry> entries;
    while (query.next()) {
        // Read in kOutboxSelect's column order; columns 1 to 4 form the message itself.
        entries.push_back({query.value(0).toLongLong(),
                           {text(query, 1), text(query, 2), text(query, 3), text(query, 4)},
                           text(query, 5), text(query, 6), query.value(7).toInt(), text(query, 8)});
    }
    query.finish();
    return entries;
}

std::vector<OutboxEntry> ServiceStore::outbox(const QString& phone, const QString& since)
{
    // An empty `phone`, bound as '', makes the first test true and lists every phone. `since` is
    // compared as text, so it must be in outboxTime's form. A failure gives an empty list.
    QSqlQuery& query = prepared(QLatin1String(kOutboxSelect)
                                + QStringLiteral(" WHERE (CAST(? AS TEXT) = '' OR phone = ?) AND created_at >= ? ORDER BY id"));
    query.bindValue(0, bound(phone));
    query.bindValue(1, bound(phone));
    query.bindValue(2, bound(since));
    return outboxRows(query).value_or(std::vector<OutboxEntry>{});
}

std::vector<OutboxEntry> ServiceStore::undelivered(int limit)
{
    // Oldest first, at most `limit` rows; a failure looks like an empty outbox.
    QSqlQuery& query = prepared(QLatin1String(kOutboxSelect)
                                + QStringLiteral(" WHERE delivered_at IS NULL ORDER BY id LIMIT ?"));
    query.bindValue(0, bound(limit));
    return outboxRows(query).value_or(std::vector<OutboxEntry>{});
}

bool ServiceStore::markDelivered(qint64 id, const QDateTime& at)
{
    // Sets delivered_at whatever it held before, unlike settleOutbox's mark, which leaves an
    // earlier delivery standing.
    QSqlQuery& query = prepared(QStringLiteral(
        "UPDATE outbox SET delivered_at = ?, attempts = attempts + 1, next_attempt_at = NULL"
        " WHERE id = ?"));
    query.bindValue(0, bound(outboxTime(at)));
    query.bindValue(1, bound(id));
    return run(query);
}

bool ServiceStore::noteFailedAttempt(qint64 id, const QDateTime& next)
{
    // next_attempt_at keeps the message's phone out of freePhones until that time.
    QSqlQuery& query = prepared(QStringLiteral(
        "UPDATE outbox SET attempts = attempts + 1, next_attempt_at = ? WHERE id = ?"));
    query.bindValue(0, bound(outboxTime(next)));
    query.bindValue(1, bound(id));
    return run(query);
}

// The phones of the oldest waiting messages that no live claim holds and whose failed
// message, if any, is due. On PostgreSQL the rows read stay locked to this transaction and rows
// another claim transaction holds are passed over, so senders claiming at once get different
// phones; the claim rows themselves decide who gets a phone.
std::optional<QStringList> ServiceStore::freePhones(int rows, const QDateTime& now, qint64 nowMsecs)
{
    // The rows are messages, so a phone with several waiting messages may come back more than
    // once, and takeClaims removes the repeats; a limit of 10 may therefore yield fewer than ten
    // phones. Claim expiries are compared in epoch milliseconds, retry times as outboxTime text.
    QSqlQuery& query = prepared(QStringLiteral(
        "SELECT o.phone FROM outbox o WHERE o.delivered_at IS NULL"
        " AND NOT EXISTS (SELECT 1 FROM outbox_claims c WHERE c.phone = o.phone AND c.expires_at >= ?)"
        " AND NOT EXISTS (SELECT 1 FROM outbox r WHERE r.phone = o.phone AND r.delivered_at IS NULL"
        " AND r.next_attempt_at IS NOT NULL AND r.next_attempt_at > ?)"
        " ORDER BY o.id LIMIT ?") + m_dialect.skipLockedRows());
    query.bindValue(0, bound(nowMsecs));
    query.bindValue(1, bound(outboxTime(now)));
    query.bindValue(2, bound(rows));
    return phoneColumn(query);
}

std::optional<QStringList> ServiceStore::phoneColumn(QSqlQuery& query)
{
    // Returns the first column of each row; nullopt only when the query fails.
    if (!run(query))
        return std::nullopt;
    QStringList phones;
    while (query.next())
        phones << text(query, 0);
    query.finish();
    return phones;
}

// Takes the phones whose claim is free or ran out; returns those taken.
std::optional<QStringList> ServiceStore::takeClaims(const QString& owner, QStringList phones, qint64 nowMsecs,
                                                    qint64 untilMsecs)
{
    // In one order for every sender, so two claiming at once never wait for each other in a
    // circle.
    phones.removeDuplicates();
    phones.sort();
    // Each phone of the JSON array becomes a claim row. A conflicting row is overwritten only when
    // it has run out (expires_at < now), so a live claim, this owner's included, is not returned.
    // RETURNING lists the inserted and taken-over phones. WHERE true lets SQLite's parser tell
    // where the SELECT ends and ON CONFLICT begins. The parameters are owner, until, the phones
    // and now.
    QSqlQuery& query = prepared(QStringLiteral(
        "INSERT INTO outbox_claims (phone, owner, expires_at)"
        " SELECT value, CAST(? AS TEXT), CAST(? AS BIGINT) FROM ") + m_dialect.jsonArrayTable()
        + QStringLiteral(" WHERE true ON CONFLICT (phone) DO UPDATE SET owner = excluded.owner,"
                         " expires_at = excluded.expires_at WHERE outbox_claims.expires_at < ? RETURNING phone"));
    query.bindValue(0, bound(owner));
    query.bindValue(1, bound(untilMsecs));
    query.bindValue(2, jsonOf(phones));
    query.bindValue(3, bound(nowMsecs));
    return phoneColumn(query);
}

bool ServiceStore::releaseClaims(const QString& owner, const QStringList& phones)
{
    if (phones.isEmpty())
        return true;
    // Only this owner's claims go, and no phones means no statement.
    QSqlQuery& query = prepared(QStringLiteral("DELETE FROM outbox_claims WHERE owner = ? AND ")
                                + m_dialect.inJsonArray(QStringLiteral("phone")));
    query.bindValue(0, bound(owner));
    query.bindValue(1, jsonOf(phones));
    return run(query);
}

std::optional<std::vector<OutboxEntry>> ServiceStore::claimOutbox(const QString& owner, int phones,
                                                                  const QDateTime& now, qint64 nowMsecs,
                                                                  qint64 untilMsecs)
{
    std::vector<OutboxEntry> entries;
    const bool done = inTransaction([&] {
        // Each step narrows the phones: first the free ones, then those the claim insert won, then
        // their waiting messages. It commits with no entries when nothing is free or nothing was
        // won.
        entries.clear();
        const auto free = freePhones(phones, now, nowMsecs);
        if (!free)
            return false;
        if (free->isEmpty())
            return true;
        const auto taken = takeClaims(owner, *free, nowMsecs, untilMsecs);
        if (!taken)
            return false;
        if (taken->isEmpty())
            return true;
        // Put in order here: with ORDER BY id and a LIMIT, PostgreSQL's plan for the prepared
        // statement walks every waiting message in id order instead of looking up the phones.
        QSqlQuery& load = prepared(QLatin1String(kOutboxSelect) + QStringLiteral(" WHERE delivered_at IS NULL AND ")
                                   + m_dialect.inJsonArray(QStringLiteral("phone")));
        load.bindValue(0, jsonOf(*taken));
        auto rows = outboxRows(load);
        if (!rows)
            return false;
        entries = std::move(*rows);
        // A claimed phone whose messages were all delivered between the two reads has no entries.
        // Its claim is given back in the same transaction, so it does not sit there until it runs
        // out.
        QSet<QString> loaded;
        for (const OutboxEntry& entry : entries)
            loaded.insert(entry.message.phone);
        std::sort(entries.begin(), entries.end(),
                  [](const OutboxEntry& a, const OutboxEntry& b) { return a.id < b.id; });
        QStringList empty;
        for (const QString& phone : *taken) {
            if (!loaded.contains(phone))
                empty << phone;
        }
        return releaseClaims(owner, empty);
    });
    if (!done)
        return std::nullopt;
    return entries;
}

std::optional<QStringList> ServiceStore::settleOutbox(const QString& owner, const OutboxSettlement& settlement,
                                                      const QDateTime& at, qint64 renewUntilMsecs)
{
    // Returns the phones this owner still claims after the renewal. nullopt when any step failed,
    // which rolls back every mark of the settlement.
    QStringList held;
    const bool done = inTransaction([&] {
        held.clear();
        // The outbox rows first, the claims after, as a claim transaction takes them: no two
        // transactions wait for each other in a circle.
        if (!settlement.delivered.empty()) {
            // A 2xx is a fact whoever holds the phone now; the first mark stands.
            QSqlQuery& mark = prepared(QStringLiteral(
                "UPDATE outbox SET delivered_at = ?, attempts = attempts + 1, next_attempt_at = NULL"
                " WHERE delivered_at IS NULL AND id IN (SELECT CAST(value AS BIGINT) FROM ")
                + m_dialect.jsonArrayTable() + QStringLiteral(")"));
            mark.bindValue(0, bound(outboxTime(at)));
            mark.bindValue(1, jsonOf(settlement.delivered));
            if (!run(mark))
                return false;
        }
        for (const auto& [id, next] : settlement.failed) {
            // Only the phone's holder schedules its next attempt.
            QSqlQuery& failed = prepared(QStringLiteral(
                "UPDATE outbox SET attempts = attempts + 1, next_attempt_at = ? WHERE id = ?"
                " AND delivered_at IS NULL AND EXISTS (SELECT 1 FROM outbox_claims c"
                " WHERE c.phone = outbox.phone AND c.owner = ?)"));
            failed.bindValue(0, bound(outboxTime(next)));
            failed.bindValue(1, bound(id));
            failed.bindValue(2, bound(owner));
            if (!run(failed))
                return false;
        }
        // releaseAll drops every claim of this owner; otherwise only the listed phones' claims are
        // dropped.
        if (settlement.releaseAll) {
            QSqlQuery& all = prepared(QStringLiteral("DELETE FROM outbox_claims WHERE owner = ?"));
            all.bindValue(0, bound(owner));
            if (!run(all))
                return false;
        } else if (!releaseClaims(owner, settlement.released)) {
            return false;
        }
        // A renewUntilMsecs of 0 or less skips the renewal and returns an empty list, not the
        // phones still held.
        if (renewUntilMsecs <= 0)
            return true;
        // Every remaining claim of this owner is extended, ones that already ran out included. The
        // phones it returns are the ones still held.
        QSqlQuery& renew = prepared(QStringLiteral(
            "UPDATE outbox_claims SET expires_at = ? WHERE owner = ? RETURNING phone"));
        renew.bindValue(0, bound(renewUntilMsecs));
        renew.bindValue(1, bound(owner));
        const auto phones = phoneColumn(renew);
        if (!phones)
            return false;
        held = *phones;
        return true;
    });
    if (!done)
        return std::nullopt;
    return held;
}

bool ServiceStore::recordPresence(const std::vector<PresenceSighting>& ids,
                                  const std::vector<PresenceSighting>& addresses, qsizetype maxEntries,
                                  qint64 forgetBeforeMsecs)
{
    return inTransaction([&] {
        // A forgetBeforeMsecs of 0 means no sweep with this write. Otherwise old rows of both
        // tables go before the upserts, in the same transaction.
        if (forgetBeforeMsecs > 0) {
            for (const QString& sql : {QStringLiteral("DELETE FROM presence_ids WHERE seen_at < ?"),
                                       QStringLiteral("DELETE FROM presence_addresses WHERE seen_at < ?")}) {
                QSqlQuery& forget = prepared(sql);
                forget.bindValue(0, bound(forgetBeforeMsecs));
                if (!run(forget))
                    return false;
            }
        }
        // Ids are written before addresses; a failure in either rolls back the sweep and both
        // upserts.
        return upsertPresence(ids, true, maxEntries) && upsertPresence(addresses, false, maxEntries);
    });
}

// Each sighting's key gets its latest time. A table at `maxEntries` rows takes no new keys: a
// flood of made-up ids or addresses cannot grow it without bound. Two servers may both see
// room at once and pass the bound by what they write together; it stays a bound.
bool ServiceStore::upsertPresence(const std::vector<PresenceSighting>& sightings, bool ids, qsizetype maxEntries)
{
    if (sightings.empty())
        return true;
    QSqlQuery& count = prepared(ids ? QStringLiteral("SELECT COUNT(*) FROM presence_ids")
                                    : QStringLiteral("SELECT COUNT(*) FROM presence_addresses"));
    if (!run(count) || !count.next())
        return false;
    // For example, a bound of 100000 with 99990 rows and 25 sightings leaves a room of 10, under
    // 25, so each sighting is looked up. Known keys are updated if their time is newer, and only
    // the first 10 new keys are admitted.
    qsizetype room = maxEntries - count.value(0).toLongLong();
    count.finish();
    if (room >= qsizetype(sightings.size()))
        return upsertPresenceRows(sightings, ids);
    // Near the bound: a known key is brought up to date, a new one added only while there is
    // room.
    QSqlQuery& update = prepared(
        ids ? QStringLiteral("UPDATE presence_ids SET address = ?, seen_at = ? WHERE id = ? AND seen_at <= ?")
            : QStringLiteral("UPDATE presence_addresses SET seen_at = ? WHERE address = ? AND seen_at <= ?"));
    QSqlQuery& exists = prepared(ids ? QStringLiteral("SELECT 1 FROM presence_ids WHERE id = ?")
                                     : QStringLiteral("SELECT 1 FROM presence_addresses WHERE address = ?"));
    std::vector<PresenceSighting> admitted;
    for (const PresenceSighting& sighting : sightings) {
        exists.bindValue(0, bound(sighting.key));
        if (!run(exists))
            return false;
        const bool known = exists.next();
        exists.finish();
        if (!known) {
            if (room > 0) {
                admitted.push_back(sighting);
                --room;
            }
            continue;
        }
        int column = 0;
        if (ids)
            update.bindValue(column++, bound(sighting.address));
        // The time is bound twice: once as the value to set, and once so that an older sighting
        // does not overwrite a newer row.
        update.bindValue(column++, bound(sighting.at));
        update.bindValue(column++, bound(sighting.key));
        update.bindValue(column, bound(sighting.at));
        if (!run(update))
            return false;
    }
    return upsertPresenceRows(admitted, ids);
}

// Many rows to a statement, so a flush of thousands of sightings is a few dozen statements.
bool ServiceStore::upsertPresenceRows(const std::vector<PresenceSighting>& sightings, bool ids)
{
    std::size_t next = 0;
    // Writes chunks of 256, 64, 16, 4 and 1 rows, each chunk size its own cached statement. For
    // example, 300 sightings make one chunk of 256, two of 16 and three of 4: six statements. A
    // tie in time still updates; an older time does not.
    for (const int rows : {256, 64, 16, 4, 1}) {
        while (sightings.size() - next >= std::size_t(rows)) {
            QStringList values;
            for (int r = 0; r < rows; ++r)
                values << (ids ? QStringLiteral("(?, ?, ?)") : QStringLiteral("(?, ?)"));
            QSqlQuery& upsert = prepared(
                ids ? QStringLiteral("INSERT INTO presence_ids (id, address, seen_at) VALUES %1"
                                     " ON CONFLICT (id) DO UPDATE SET address = excluded.address,"
                                     " seen_at = excluded.seen_at WHERE excluded.seen_at >= presence_ids.seen_at")
                          .arg(values.join(QStringLiteral(", ")))
                    : QStringLiteral("INSERT INTO presence_addresses (address, seen_at) VALUES %1"
                                     " ON CONFLICT (address) DO UPDATE SET seen_at = excluded.seen_at"
                                     " WHERE excluded.seen_at >= presence_addresses.seen_at")
                          .arg(values.join(QStringLiteral(", "))));
            int column = 0;
            for (std::size_t r = next; r < next + std::size_t(rows); ++r) {
                upsert.bindValue(column++, bound(sightings[r].key));
                if (ids)
                    upsert.bindValue(column++, bound(sightings[r].address));
                upsert.bindValue(column++, bound(sightings[r].at));
            }
            if (!run(upsert))
                return false;
            next += std::size_t(rows);
        }
    }
    return true;
}

std::optional<int> ServiceStore::presenceCount(qint64 sinceMsecs)
{
    // Counts ids seen since then, plus addresses seen since then that no id in the window came
    // from. For example, ids from addresses A, A and C, with addresses A, B and C seen, give 3 + 1
    // (B only) = 4. The same time is bound to all three placeholders.
    QSqlQuery& query = prepared(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM presence_ids WHERE seen_at >= ?)"
        " + (SELECT COUNT(*) FROM presence_addresses a WHERE a.seen_at >= ?"
        " AND NOT EXISTS (SELECT 1 FROM presence_ids i WHERE i.address = a.address AND i.seen_at >= ?))"));
    for (int i = 0; i < 3; ++i)
        query.bindValue(i, bound(sinceMsecs));
    if (!run(query) || !query.next())
        return std::nullopt;
    const int count = query.value(0).toInt();
    query.finish();
    return count;
}

ServiceStore::Outcome ServiceStore::addRecommendation(const Recommendation& recommendation,
                                                      const QDate& day)
{
    // The count and the insert in one transaction that no other one for the same address and
    // day can interleave with, so the limit holds across servers.
    const QString dayText = day.toString(Qt::ISODate);
    Outcome outcome = Outcome::Failed;
    const bool done = inTransaction([&] {
        // The key names the address and the day, so only requests for the same pair wait on each
        // other. With kRecommendationsPerDay already counted, the answer is LimitReached and
        // nothing is inserted.
        if (!lockKey(QStringLiteral("recommendations %1 %2").arg(recommendation.ip, dayText)))
            return false;
        const std::optional<int> today =
            countOf(QStringLiteral("SELECT COUNT(*) FROM recommendations WHERE ip = ? AND day = ?"),
                    bound(recommendation.ip), bound(dayText));
        if (!today)
            return false;
        if (*today >= kRecommendationsPerDay) {
            outcome = Outcome::LimitReached;
            return true;
        }
        QSqlQuery& insert = prepared(QStringLiteral(
            "INSERT INTO recommendations (ip, day, code, name, reason, posted_at)"
            " VALUES (?, ?, ?, ?, ?, ?)"));
        insert.bindValue(0, bound(recommendation.ip));
        insert.bindValue(1, bound(dayText));
        insert.bindValue(2, bound(recommendation.code));
        insert.bindValue(3, bound(recommendation.name));
        insert.bindValue(4, bound(recommendation.reason));
        insert.bindValue(5, bound(recommendation.postedAt));
        if (!run(insert))
            return false;
        outcome = Outcome::Done;
        return true;
    });
    return done ? outcome : Outcome::Failed;
}

std::vector<Recommendation> ServiceStore::latestRecommendations(int limit)
{
    // Newest first, by id.
    QSqlQuery& query = prepared(QStringLiteral(
        "SELECT ip, code, name, reason, posted_at FROM recommendations ORDER BY id DESC LIMIT ?"));
    query.bindValue(0, bound(limit));
    std::vector<Recommendation> list;
    if (run(query)) {
        while (query.next()) {
            list.push_back({text(query, 0), text(query, 1), text(query, 2), text(query, 3),
                            text(query, 4)});
        }
    }
    query.finish();
    return list;
}

std::vector<video::ChannelRecord> ServiceStore::channels()
{
    // In the order they were added; a failed query gives no channels.
    QSqlQuery& query = prepared(QStringLiteral(
        "SELECT caption, address, category, grp, level FROM channels ORDER BY id"));
    std::vector<video::ChannelRecord> entries;
    if (run(query)) {
        while (query.next()) {
            entries.push_back({text(query, 0), text(query, 1), text(query, 2), text(query, 3),
                               text(query, 4)});
        }
    }
    query.finish();
    return entries;
}

bool ServiceStore::addChannel(const video::ChannelRecord& entry)
{
    QSqlQuery& query = prepared(QStringLiteral(
        "INSERT INTO channels (caption, address, category, grp, level) VALUES (?, ?, ?, ?, ?)"));
    query.bindValue(0, bound(entry.caption));
    query.bindValue(1, bound(entry.address));
    query.bindValue(2, bound(entry.category));
    query.bindValue(3, bound(entry.group));
    query.bindValue(4, bound(entry.level));
    return run(query);
}

bool ServiceStore::clearChannels()
{
    // Removes every channel without a transaction of its own, so a caller that refills them
    // decides whether the removal and the refill commit together.
    QSqlQuery& query = prepared(QStringLiteral("DELETE FROM channels"));
    return run(query);
}

namespace {

// One phone_leases row as renewLeases reads it; an empty owner stands for a free range, which is
// NULL in the table.
struct LeaseRow {
    int range = 0;
    QString owner;
    qint64 token = 0;
    qint64 expiresAt = 0;
};

} // namespace

std::optional<std::vector<ServiceStore::Lease>> ServiceStore::renewLeases(const QString& instance, qint64 nowMsecs,
                                                                          qint64 ttlMsecs)
{
    std::vector<Lease> held;
    const bool done = inTransaction([&] {
        QSqlQuery& beat = prepared(QStringLiteral(
            "INSERT INTO instances (id, seen_at) VALUES (?, ?)"
            " ON CONFLICT(id) DO UPDATE SET seen_at = excluded.seen_at"));
        beat.bindValue(0, bound(instance));
        beat.bindValue(1, bound(nowMsecs));
        if (!run(beat))
            return false;
        QSqlQuery& forget = prepared(QStringLiteral("DELETE FROM instances WHERE seen_at < ?"));
        // Instances silent for ten lease lives are deleted, and those silent for one life no
        // longer count as live. This instance always counts, so live is at least 1 and the share's
        // division never divides by zero.
        forget.bindValue(0, bound(nowMsecs - 10 * ttlMsecs));
        if (!run(forget))
            return false;
        const auto live = countOf(QStringLiteral("SELECT COUNT(*) FROM instances WHERE seen_at >= ? OR id = ?"),
                                  nowMsecs - ttlMsecs, bound(instance));
        if (!live)
            return false;
        // Locked in range order, the order every lease transaction locks them in.
        QSqlQuery& rows = prepared(QStringLiteral(
            "SELECT range_no, owner, token, expires_at FROM phone_leases ORDER BY range_no") + m_dialect.rowLock());
        if (!run(rows))
            return false;
        std::vector<LeaseRow> leases;
        while (rows.next())
            leases.push_back({rows.value(0).toInt(), text(rows, 1), rows.value(2).toLongLong(),
                              rows.value(3).toLongLong()});
        rows.finish();
        // The even share is rounded up: 100 ranges and 3 live servers give (100 + 2) / 3 = 34, so
        // 34 + 34 + 32 covers every range. A lone server's share is all 100.
        const int share = (int(leases.size()) + *live - 1) / *live;
        int mine = int(std::count_if(leases.begin(), leases.end(),
                                     [&](const LeaseRow& row) { return row.owner == instance; }));
        QSqlQuery& give = prepared(QStringLiteral(
            "UPDATE phone_leases SET owner = NULL, expires_at = 0 WHERE range_no = ?"));
        QSqlQuery& take = prepared(QStringLiteral(
            "UPDATE phone_leases SET owner = ?, token = token + 1, expires_at = ? WHERE range_no = ?"));
        // Given back from the top, so a server keeps the low ranges it had and the others fill in.
        for (auto row = leases.rbegin(); row != leases.rend() && mine > share; ++row) {
            if (row->owner != instance)
                continue;
            give.bindValue(0, bound(row->range));
            if (!run(give))
                return false;
            row->owner.clear();
            row->expiresAt = 0;
            --mine;
        }
        // Every range still owned gets a new expiry a lease's life from now, ranges that already
        // ran out included. The statement is skipped when none is owned.
        QSqlQuery& keep = prepared(QStringLiteral("UPDATE phone_leases SET expires_at = ? WHERE owner = ?"));
        keep.bindValue(0, bound(nowMsecs + ttlMsecs));
        keep.bindValue(1, bound(instance));
        if (mine > 0 && !run(keep))
            return false;
        // Ranges kept keep their token. While below the share, free or run-out ranges are taken in
        // range order, each token raised by one as in the UPDATE, so the token returned matches
        // the table.
        for (LeaseRow& row : leases) {
            if (row.owner == instance) {
                held.push_back({row.range, row.token});
            } else if (mine < share && (row.owner.isEmpty() || row.expiresAt < nowMsecs)) {
                take.bindValue(0, bound(instance));
                take.bindValue(1, bound(nowMsecs + ttlMsecs));
                take.bindValue(2, bound(row.range));
                if (!run(take))
                    return false;
                held.push_back({row.range, row.token + 1});
                ++mine;
            }
        }
        return true;
    });
    if (!done)
        return std::nullopt;
    return held;
}

bool ServiceStore::releaseLeases(const QString& instance)
{
    // The rows are locked in range order first, as renewLeases locks them, before the update. The
    // instance's heartbeat is deleted too, so other servers stop counting it at their next renewal
    // and their shares grow.
    return inTransaction([&] {
        QSqlQuery& rows = prepared(QStringLiteral(
            "SELECT range_no FROM phone_leases WHERE owner = ? ORDER BY range_no") + m_dialect.rowLock());
        rows.bindValue(0, bound(instance));
        if (!run(rows))
            return false;
        rows.finish();
        QSqlQuery& give = prepared(QStringLiteral(
            "UPDATE phone_leases SET owner = NULL, expires_at = 0 WHERE owner = ?"));
        give.bindValue(0, bound(instance));
        QSqlQuery& forget = prepared(QStringLiteral("DELETE FROM instances WHERE id = ?"));
        forget.bindValue(0, bound(instance));
        return run(give) && run(forget);
    });
}

std::optional<std::vector<int>> ServiceStore::confirmLeases(const QString& instance, const std::vector<Lease>& held)
{
    // Belongs inside the caller's write transaction: where the dialect's row lock applies, it
    // holds these rows to the commit, so no server can take a range between this check and the
    // writes. A range counts only when both its number and its token match a lease in `held`.
    QSqlQuery& rows = prepared(QStringLiteral(
        "SELECT range_no, token FROM phone_leases WHERE owner = ? ORDER BY range_no") + m_dialect.rowLock());
    rows.bindValue(0, bound(instance));
    if (!run(rows))
        return std::nullopt;
    std::vector<int> confirmed;
    while (rows.next()) {
        const Lease lease{rows.value(0).toInt(), rows.value(1).toLongLong()};
        if (std::find(held.begin(), held.end(), lease) != held.end())
            confirmed.push_back(lease.range);
    }
    rows.finish();
    return confirmed;
}

} // namespace service
