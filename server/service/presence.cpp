#include "service/presence.h"

#include <algorithm>

namespace service {

namespace {

// In key order, so two servers writing at once lock the rows in one order.
std::vector<PresenceSighting> sorted(std::vector<PresenceSighting> sightings)
{
    std::sort(sightings.begin(), sightings.end(),
              [](const PresenceSighting& a, const PresenceSighting& b) { return a.key < b.key; });
    return sightings;
}

} // namespace

Presence::Presence(ServiceStore& store) : m_store(store)
{
    m_sinceFlush.start();
}

Presence::~Presence()
{
    flush();
}

void Presence::seen(const QString& address, const QString& installationId, const QDateTime& at)
{
    const qint64 when = at.toMSecsSinceEpoch();
    if (m_addresses.size() < kMaxEntries || m_addresses.contains(address))
        m_addresses.insert(address, when);
    if (!installationId.isEmpty() && (m_ids.size() < kMaxEntries || m_ids.contains(installationId)))
        m_ids.insert(installationId, {installationId, address, when});
    // Sweep now and then so the tables stay as small as the window.
    if (!m_lastSweep.isValid() || m_lastSweep.secsTo(at) >= 60) {
        m_forgetBefore = at.addSecs(-kWindowSecs).toMSecsSinceEpoch();
        m_lastSweep = at;
    }
    if (m_sinceFlush.hasExpired(kFlushMsecs))
        flush();
}

bool Presence::flush()
{
    m_sinceFlush.restart();
    if (m_ids.isEmpty() && m_addresses.isEmpty() && m_forgetBefore == 0)
        return true;
    std::vector<PresenceSighting> ids(m_ids.cbegin(), m_ids.cend());
    std::vector<PresenceSighting> addresses;
    addresses.reserve(std::size_t(m_addresses.size()));
    for (auto it = m_addresses.cbegin(); it != m_addresses.cend(); ++it)
        addresses.push_back({it.key(), QString(), it.value()});
    if (!m_store.recordPresence(sorted(std::move(ids)), sorted(std::move(addresses)), kMaxEntries, m_forgetBefore))
        return false;
    m_ids.clear();
    m_addresses.clear();
    m_forgetBefore = 0;
    return true;
}

std::optional<int> Presence::onlineCount(const QDateTime& at)
{
    // A failed write leaves this server's newest sightings out of this count only.
    flush();
    return m_store.presenceCount(at.addSecs(-kWindowSecs).toMSecsSinceEpoch());
}

std::optional<int> Presence::recentCount(const QDateTime& at)
{
    if (m_recent && !m_recentAge.hasExpired(kCountReuseMsecs))
        return m_recent;
    m_recent = onlineCount(at);
    m_recentAge.start();
    return m_recent;
}

} // namespace service
