#pragma once

#include "service/sqldialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace service {

// The tables of the service and their history, for SQLite and PostgreSQL alike: a
// schema_version table with one row per applied version, and the ordered migrations that lead
// from an empty database to the newest version. A SQLite file from before the version table
// keeps its version in PRAGMA user_version; that is taken over on its first opening.
//
// Version 1: settings, digests, picks, phones, watch_rows, recommendations, channels.
// Version 2: the outbox.
// Version 3: the copy change counter, phones.change_no, alert_states.
// Version 4: claims on the outbox's phones for several senders; presence shared by servers.
// Version 5: instances and phone_leases, for several servers on one database.
class ServiceSchema final {
public:
    static constexpr int kVersion = 5;

    ServiceSchema(QSqlDatabase db, const SqlDialect& dialect) : m_db(std::move(db)), m_dialect(dialect) {}

    // Brings the database to kVersion. Runs inside the caller's write transaction, which it
    // first makes the only one migrating (on PostgreSQL two fresh instances may start at once).
    bool migrate();
    // True when migrate() found an empty database and created every table.
    bool created() const { return m_created; }
    QString errorText() const { return m_error; }

private:
    bool exec(const QString& sql, const QVariant& value = {});
    bool foundVersion(int& version);

    QSqlDatabase m_db;
    SqlDialect m_dialect;
    bool m_created = false;
    QString m_error;
};

} // namespace service
