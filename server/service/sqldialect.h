#pragma once

#include <QString>

namespace service {

// What the store's SQL says differently on SQLite and on PostgreSQL, in one place. Everything
// else the store writes is the SQL both accept.
class SqlDialect final {
public:
    enum class Kind { Sqlite, Postgres };

    explicit SqlDialect(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    bool isPostgres() const { return m_kind == Kind::Postgres; }
    // The Qt SQL driver.
    QString driver() const;
    // The column type of an ascending, never reused row key.
    QString autoKey() const;
    // Starts a transaction that will write. SQLite takes its single write lock at once, so two
    // writers never both read before either writes.
    QString beginWrite() const;
    // A statement with one text value that makes every other transaction asking for the same key
    // wait until this one ends; empty where beginWrite() already serialises all writers.
    QString keyLock() const;
    // Appended to a SELECT inside a write transaction: locks the rows it reads.
    QString rowLock() const;
    // Appended to a SELECT inside a write transaction: locks the rows it reads and passes over
    // rows another transaction holds, so writers taking work from one queue at once take
    // different rows instead of waiting for each other. SQLite has one writer at a time anyway.
    QString skipLockedRows() const;
    // A condition that `column` is one of the texts of a JSON array bound as one value.
    QString inJsonArray(const QString& column) const;
    // A table of the texts of a JSON array bound as one value, in one column named value.
    QString jsonArrayTable() const;
    // The schema version a database kept before it had the version table; empty: none.
    QString legacyVersionQuery() const;
    // Keeps the legacy version in step, so a server from before the version table still knows
    // the file; empty: nothing to keep.
    QString legacyVersionUpdate(int version) const;

private:
    Kind m_kind;
};

} // namespace service
