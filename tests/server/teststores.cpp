/*
 * Chooses and prepares the database the server tests use for each data folder. A test-wide
 * environment checks at startup that the PostgreSQL run has a reachable server, and at exit drops
 * every database this process made. urlFor creates one database per data folder on first request
 * and records it in a mutex-guarded map that cutConnections and dropAll read. On SQLite it returns
 * empty, and serverArguments and rawConnection take that as the cue to use the folder's file
 * instead.
 */
#include "server/teststores.h"

#include "service/databaseurl.h"
#include "service/servicestore.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>

namespace servertest {

namespace {

const char* const kUrlVariable = "LANTUO_TEST_PG_URL";
const QString kAdminConnection = QStringLiteral("lantuo-test-admin");

// Guards g_databases, which urlFor fills, cutConnections reads and dropAll empties.
std::mutex g_mutex;
QHash<QString, QString> g_databases; // data folder → database name

QSqlDatabase adminConnection()
{
    // The admin connection is reused by name. A missing or unparsable URL leaves it added but
    // unopened, which SetUp reports through isOpen.
    if (QSqlDatabase::contains(kAdminConnection))
        return QSqlDatabase::database(kAdminConnection);
    const auto url = service::DatabaseUrl::parse(qEnvironmentVariable(kUrlVariable));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
    if (url) {
        url->applyTo(db);
        db.open();
    }
    return db;
}

bool adminExec(const QString& sql, const QVariant& value = {})
{
    QSqlQuery query(adminConnection());
    // With a value, the statement is prepared and the value is bound to its single ? placeholder;
    // the comma operator runs addBindValue before exec.
    const bool ok = value.isValid() ? query.prepare(sql) && (query.addBindValue(value), query.exec())
                                    : query.exec(sql);
    if (!ok)
        qWarning("test database: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return ok;
}

// In the PostgreSQL run: skipped without a server, failed when it cannot be reached; at the
// end every database made for the tests is dropped.
class PostgresEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!TestStores::onPostgres())
            return;
        if (qEnvironmentVariableIsEmpty(kUrlVariable)) {
            // GoogleTest reports tests skipped here as passed; this line is what CTest takes
            // for a skip.
            std::printf("[  SKIPPED ] the PostgreSQL run needs %s\n", kUrlVariable);
            GTEST_SKIP() << "the PostgreSQL run needs " << kUrlVariable
                         << " (e.g. the URL scripts/pg-cluster.sh start DIR prints)";
        }
        ASSERT_TRUE(service::DatabaseUrl::parse(qEnvironmentVariable(kUrlVariable)))
            << kUrlVariable << " is not a postgresql:// URL";
        ASSERT_TRUE(adminConnection().isOpen())
            << "cannot reach " << kUrlVariable << ": "
            << qPrintable(adminConnection().lastError().text());
    }

    void TearDown() override { TestStores::dropAll(); }
};

// Registering during static initialization makes GoogleTest call SetUp before any test and
// TearDown after all of them.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

} // namespace

bool TestStores::onPostgres()
{
    return qEnvironmentVariable("LANTUO_TEST_STORE") == QLatin1String("postgresql");
}

QString TestStores::urlFor(const QString& dataDir)
{
    if (!onPostgres())
        return {};
    const auto url = service::DatabaseUrl::parse(qEnvironmentVariable(kUrlVariable));
    if (!url)
        return {};
    std::lock_guard lock(g_mutex);
    QString& name = g_databases[dataDir];
    if (name.isEmpty()) {
        // The pid keeps names apart across concurrent test processes and the counter within one,
        // e.g. lantuo_test_4242_1, then lantuo_test_4242_2. The name is stored before CREATE runs,
        // so it is returned and later dropped even if creation failed.
        static int made = 0;
        name = QStringLiteral("lantuo_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        if (!adminExec(QStringLiteral("CREATE DATABASE %1").arg(name)))
            ADD_FAILURE() << "cannot create the test database " << qPrintable(name);
    }
    return url->withDatabase(name);
}

QStringList TestStores::serverArguments(const QString& dataDir)
{
    const QString url = urlFor(dataDir);
    return url.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--database"), url};
}

QSqlDatabase TestStores::rawConnection(const QString& dataDir, const QString& name)
{
    const QString url = urlFor(dataDir);
    if (url.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(service::ServiceStore::fileIn(dataDir));
        db.open();
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    service::DatabaseUrl::parse(url)->applyTo(db);
    db.open();
    return db;
}

bool TestStores::cutConnections(const QString& dataDir)
{
    if (!onPostgres())
        return false;
    QString name;
    {
        std::lock_guard lock(g_mutex);
        name = g_databases.value(dataDir);
    }
    // Only a database this process made is targeted. pg_backend_pid excludes the admin connection
    // issuing the query, so the cut does not end it.
    return !name.isEmpty()
        && adminExec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                    " WHERE datname = ? AND pid <> pg_backend_pid()"),
                     name);
}

void TestStores::dropAll()
{
    std::lock_guard lock(g_mutex);
    // FORCE ends connections still open on the database, such as one a test or server left, so
    // they do not block the drop.
    for (const QString& name : std::as_const(g_databases))
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    g_databases.clear();
    // Closing and removing the admin connection leaves a later urlFor to open a fresh one.
    if (QSqlDatabase::contains(kAdminConnection)) {
        QSqlDatabase::database(kAdminConnection).close();
        QSqlDatabase::removeDatabase(kAdminConnection);
    }
}

bool TestStores::undoLaterVersions(QSqlQuery& query)
{
    static const char* const undo[] = {
        "DROP TABLE outbox", "DROP TABLE alert_states", "DROP TABLE copy_changes", "DROP INDEX phones_by_change",
        "ALTER TABLE phones DROP COLUMN change_no", "DROP TABLE outbox_claims", "DROP TABLE presence_ids",
        "DROP TABLE presence_addresses", "DROP TABLE instances", "DROP TABLE phone_leases"};
    // Statements run in the listed order and stop at the first failure, which is reported as a
    // test failure. Statements that ran earlier stay done.
    for (const char* statement : undo) {
        if (!query.exec(QString::fromLatin1(statement))) {
            ADD_FAILURE() << statement << ": " << qPrintable(query.lastError().text());
            return false;
        }
    }
    return true;
}

} // namespace servertest
