/*
 * Keeps this server's list of leased phone ranges in step with the database. start renews at once
 * and then on a real-time timer. Each renewal replaces the held list through take, which tells the
 * listener which ranges were gained and lost. stop hands every lease back.
 */
#include "service/phoneleases.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>

namespace service {

int PhoneLeases::rangeOf(const QString& sn)
{
    // Two trailing digits give 0 to 99, e.g. "13807" gives 7; a text shorter than two characters,
    // or one not ending in two digits, gives -1.
    if (sn.size() < 2 || !sn.at(sn.size() - 1).isDigit() || !sn.at(sn.size() - 2).isDigit())
        return -1;
    return sn.right(2).toInt();
}

qint64 PhoneLeases::realMsecs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

PhoneLeases::PhoneLeases(ServiceStore& store, QString instance, QObject* parent)
    : QObject(parent), m_store(store),
      m_instance(instance.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : std::move(instance))
{
    m_timer.setInterval(kRenewMsecs);
    connect(&m_timer, &QTimer::timeout, this, [this] { renew(realMsecs()); });
}

PhoneLeases::~PhoneLeases()
{
    stop();
}

void PhoneLeases::start()
{
    renew(realMsecs());
    m_timer.start();
}

void PhoneLeases::stop()
{
    // Only a running instance releases, so a second stop, or the destructor after stop, does not
    // touch the database; the held list is emptied only when the release committed.
    const bool wasRunning = m_timer.isActive();
    m_timer.stop();
    if (wasRunning && m_store.releaseLeases(m_instance))
        take({});
}

bool PhoneLeases::renew(qint64 nowMsecs)
{
    auto leases = m_store.renewLeases(m_instance, nowMsecs, kLifeMsecs);
    if (!leases) {
        // Past the life of the last renewal another server may hold them: stop claiming them.
        if (!m_held.empty() && nowMsecs - m_lastRenewed > kLifeMsecs)
            take({});
        return false;
    }
    m_lastRenewed = nowMsecs;
    take(std::move(*leases));
    return true;
}

bool PhoneLeases::holdsRange(int range) const
{
    return std::any_of(m_held.begin(), m_held.end(), [range](const Lease& lease) { return lease.range == range; });
}

void PhoneLeases::take(std::vector<Lease> leases)
{
    // A lease counts as gained when no held lease equals it, so a range taken again under a new
    // token is reported. A range is lost only when no new lease has its number.
    std::vector<int> gained;
    std::vector<int> lost;
    for (const Lease& lease : leases) {
        if (std::find(m_held.begin(), m_held.end(), lease) == m_held.end())
            gained.push_back(lease.range);
    }
    for (const Lease& lease : m_held) {
        const bool kept = std::any_of(leases.begin(), leases.end(),
                                      [&](const Lease& now) { return now.range == lease.range; });
        if (!kept)
            lost.push_back(lease.range);
    }
    m_held = std::move(leases);
    if ((!gained.empty() || !lost.empty()) && m_listener)
        m_listener(gained, lost);
}

} // namespace service
