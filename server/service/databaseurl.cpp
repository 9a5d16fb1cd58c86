#include "service/databaseurl.h"

#include <QUrl>
#include <QUrlQuery>

namespace service {

namespace {

// Percent-decodes through UTF-8, so an encoded multibyte name comes back whole.
QString decoded(const QString& part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

} // namespace

std::optional<DatabaseUrl> DatabaseUrl::parse(const QString& text)
{
    // By hand rather than with QUrl, which takes a user without a host for an error; that is
    // the usual form for a Unix socket named in the parameters.
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    const QString scheme = text.left(schemeEnd);
    if (schemeEnd < 0 || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres")))
        return std::nullopt;
    const QString rest = text.mid(schemeEnd + 3);
    const qsizetype queryStart = rest.indexOf(QLatin1Char('?'));
    const QString beforeQuery = queryStart < 0 ? rest : rest.left(queryStart);
    const QString query = queryStart < 0 ? QString() : rest.mid(queryStart + 1);
    // Example: the rest "u@h:5433/db?x=1" gives authority "u@h:5433", database "db" and query
    // "x=1". Without any '/' there is no database, and the URL is refused.
    const qsizetype pathStart = beforeQuery.indexOf(QLatin1Char('/'));
    if (pathStart < 0)
        return std::nullopt;
    const QString authority = beforeQuery.left(pathStart);

    DatabaseUrl parsed;
    parsed.m_scheme = scheme;
    parsed.m_query = query;
    parsed.m_database = decoded(beforeQuery.mid(pathStart + 1));
    // Checked after decoding, so an encoded slash ("%2F") is refused just like a second path
    // segment.
    if (parsed.m_database.isEmpty() || parsed.m_database.contains(QLatin1Char('/')))
        return std::nullopt;
    // With no '@', at is -1 and mid(0) leaves the whole authority as host and port, with no user.
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    const QString userInfo = at < 0 ? QString() : authority.left(at);
    parsed.m_hostPort = authority.mid(at + 1);
    const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
    parsed.m_user = decoded(colon < 0 ? userInfo : userInfo.left(colon));
    parsed.m_password = colon < 0 ? QString() : decoded(userInfo.mid(colon + 1));
    QString host = parsed.m_hostPort;
    // A trailing ']' means a bracketed IPv6 host with no port, whose own colons are kept; the same
    // host followed by ":5433" gives port 5433. A port that is not a number (as in "h:") or lies
    // outside 1..65535 refuses the URL.
    const qsizetype portColon = host.lastIndexOf(QLatin1Char(':'));
    if (portColon >= 0 && !host.endsWith(QLatin1Char(']'))) {
        bool ok = false;
        parsed.m_port = host.mid(portColon + 1).toInt(&ok);
        if (!ok || parsed.m_port <= 0 || parsed.m_port > 65535)
            return std::nullopt;
        host = host.left(portColon);
    }
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    parsed.m_host = decoded(host);

    QStringList options;
    // Items are taken in order, so a later host or port wins over an earlier one. The host value
    // is kept as given, for example a socket folder path.
    for (const auto& [key, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host")) {
            parsed.m_host = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            parsed.m_port = value.toInt(&ok);
            if (!ok || parsed.m_port <= 0 || parsed.m_port > 65535)
                return std::nullopt;
        } else {
            // The driver joins its options with ';', so none may carry one.
            if (key.isEmpty() || key.contains(QLatin1Char(';')) || value.contains(QLatin1Char(';'))
                || key.contains(QLatin1Char('=')))
                return std::nullopt;
            options << key + QLatin1Char('=') + value;
        }
    }
    parsed.m_options = options.join(QLatin1Char(';'));
    return parsed;
}

// m_hostPort and m_query are the original text, so the port, the overrides and the options come
// back unchanged.
QString DatabaseUrl::rebuilt(const QString& userInfo, const QString& database) const
{
    QString url = m_scheme + QLatin1String("://");
    if (!userInfo.isEmpty())
        url += userInfo + QLatin1Char('@');
    url += m_hostPort + QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(database));
    if (!m_query.isEmpty())
        url += QLatin1Char('?') + m_query;
    return url;
}

QString DatabaseUrl::withDatabase(const QString& name) const
{
    QString userInfo = QString::fromUtf8(QUrl::toPercentEncoding(m_user));
    if (!m_password.isEmpty())
        userInfo += QLatin1Char(':') + QString::fromUtf8(QUrl::toPercentEncoding(m_password));
    return rebuilt(userInfo, name);
}

QString DatabaseUrl::shown() const
{
    return rebuilt(QString::fromUtf8(QUrl::toPercentEncoding(m_user)), m_database);
}

// m_port stays -1 when neither the authority nor the query gave a port, and then setPort is not
// called.
void DatabaseUrl::applyTo(QSqlDatabase& db) const
{
    db.setHostName(m_host);
    if (m_port > 0)
        db.setPort(m_port);
    db.setUserName(m_user);
    db.setPassword(m_password);
    db.setDatabaseName(m_database);
    db.setConnectOptions(m_options);
}

} // namespace service
