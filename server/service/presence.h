#pragma once

#include "service/servicestore.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <optional>

namespace service {

// Who has been online lately. An installation names itself only in the selected-stocks request
// (its installationId); every other request carries nothing but the client's address. So an
// installation is counted by its id when one was seen in the window, and an address that sent
// no id in the window counts as one installation.
//
// Kept in the database, so every server on it counts the users of all: sightings wait in
// memory and are written in one transaction every few seconds of real time and before a
// count, never one write per request; rows older than the window are dropped now and then.
class Presence final {
public:
    static constexpr qint64 kWindowSecs = 10 * 60;
    // At most this many ids and as many addresses, waiting here and in each table: a flood of
    // made-up ids or addresses cannot grow them without bound.
    static constexpr qsizetype kMaxEntries = 100000;
    // Real time a sighting may wait before it is written.
    static constexpr int kFlushMsecs = 3000;
    // How long (real time) recentCount answers with the count it took last.
    static constexpr int kCountReuseMsecs = 1000;

    explicit Presence(ServiceStore& store);
    ~Presence();
    Q_DISABLE_COPY_MOVE(Presence)

    void seen(const QString& address, const QString& installationId, const QDateTime& at);
    // Writes the waiting sightings, then counts; nullopt when the database could not be read.
    std::optional<int> onlineCount(const QDateTime& at);
    // onlineCount, or the count it gave within the last kCountReuseMsecs: what a page polled
    // by many clients answers, without a query each time.
    std::optional<int> recentCount(const QDateTime& at);
    // Writes the waiting sightings; false when that failed (they wait on).
    bool flush();

private:
    ServiceStore& m_store;
    QHash<QString, PresenceSighting> m_ids; // installationId → last request with it
    QHash<QString, qint64> m_addresses;     // address → last request of any kind
    QElapsedTimer m_sinceFlush;
    QDateTime m_lastSweep;
    qint64 m_forgetBefore = 0; // a sweep to do with the next write
    std::optional<int> m_recent;
    QElapsedTimer m_recentAge;
};

} // namespace service
