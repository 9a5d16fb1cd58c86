#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace servertest {

// Where the server tests keep the service's tables. Every server test runs twice under CTest:
// on SQLite in the test's data folder, and with LANTUO_TEST_STORE=postgresql on a PostgreSQL
// database made for that data folder on the server named by LANTUO_TEST_PG_URL (see
// scripts/pg-cluster.sh) and dropped when the test program ends. Without LANTUO_TEST_PG_URL
// the PostgreSQL run is skipped.
class TestStores final {
public:
    static bool onPostgres();
    // The server's --database URL for a data folder; empty on SQLite. Call it from the main
    // thread.
    static QString urlFor(const QString& dataDir);
    // "--database URL" for a data folder, or nothing on SQLite.
    static QStringList serverArguments(const QString& dataDir);
    // A connection of the test's own to the tables of a data folder, named `name`; remove it
    // with QSqlDatabase::removeDatabase when done.
    static QSqlDatabase rawConnection(const QString& dataDir, const QString& name);
    // Ends every other connection to the database of a data folder, as a restart of the
    // database server does. False on SQLite.
    static bool cutConnections(const QString& dataDir);
    // Undoes what every migration after the first added (tables, index, column), as in a
    // database a server of the first version left; the version rows are the caller's.
    static bool undoLaterVersions(QSqlQuery& query);
    static void dropAll();
};

} // namespace servertest
