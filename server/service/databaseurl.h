#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace service {

// A PostgreSQL connection URL: postgresql://USER[:PASSWORD]@[HOST][:PORT]/DATABASE[?PARAMS].
// The parameters host and port override the authority, so a Unix socket folder can be named
// (postgresql://lantuo@/lantuo?host=/run/postgresql); the others (sslmode, connect_timeout, …)
// go to the driver as they are.
class DatabaseUrl final {
public:
    static std::optional<DatabaseUrl> parse(const QString& url);

    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString user() const { return m_user; }
    QString database() const { return m_database; }
    // The same server with another database.
    QString withDatabase(const QString& name) const;
    // The URL without its password, for messages.
    QString shown() const;
    void applyTo(QSqlDatabase& db) const;

private:
    QString rebuilt(const QString& userInfo, const QString& database) const;

    QString m_scheme;
    QString m_hostPort;
    QString m_query;
    QString m_host;
    int m_port = -1;
    QString m_user;
    QString m_password;
    QString m_database;
    QString m_options;
};

} // namespace service
