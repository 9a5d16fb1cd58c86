#include "web/trustedproxies.h"

namespace web {

namespace {

QHostAddress unwrapped(const QHostAddress& address)
{
    // toIPv4Address succeeds for plain IPv4 and for IPv4-mapped IPv6; any other address is
    // returned unchanged.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

// One entry of a forwarded-for list: a bare address, or IPv4 with a port, or IPv6 in brackets
// with or without one.
QHostAddress entryAddress(QByteArray entry)
{
    entry = entry.trimmed();
    if (entry.startsWith('[')) {
        const qsizetype close = entry.indexOf(']');
        if (close < 0)
            return {};
        entry = entry.mid(1, close - 1);
    } else if (entry.count(':') == 1) {
        entry.truncate(entry.indexOf(':'));
    }
    QHostAddress address;
    // Anything unparsable yields a null address, which clientOf treats as the end of the list.
    if (entry.isEmpty() || !address.setAddress(QString::fromLatin1(entry)))
        return {};
    return unwrapped(address);
}

} // namespace

std::optional<TrustedProxies> TrustedProxies::parse(const QStringList& proxies, QString* bad)
{
    TrustedProxies trusted;
    for (const QString& proxy : proxies) {
        QPair<QHostAddress, int> network;
        if (proxy.contains(QLatin1Char('/'))) {
            network = QHostAddress::parseSubnet(proxy);
        } else {
            const QHostAddress address(proxy);
            const bool isV4 = address.protocol() == QAbstractSocket::IPv4Protocol;
            // A single address is a network of its full length, 32 or 128 bits; a null address
            // gets -1 so the check below rejects it.
            network = {address, address.isNull() ? -1 : (isV4 ? 32 : 128)};
        }
        // parseSubnet reports an invalid network as a null address with -1, so one check covers
        // both forms; the first bad entry rejects the whole list.
        if (network.first.isNull() || network.second < 0) {
            if (bad)
                *bad = proxy;
            return std::nullopt;
        }
        trusted.m_networks << network;
    }
    return trusted;
}

bool TrustedProxies::trusts(const QHostAddress& address) const
{
    const QHostAddress plain = unwrapped(address);
    for (const auto& network : m_networks) {
        if (plain.isInSubnet(network))
            return true;
    }
    return false;
}

QString TrustedProxies::clientOf(const QHostAddress& peer, const QByteArray& forwardedFor) const
{
    QHostAddress client = unwrapped(peer);
    if (!trusts(client))
        return textOf(client);
    const QList<QByteArray> entries = forwardedFor.split(',');
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        const QHostAddress hop = entryAddress(*entry);
        if (hop.isNull())
            break;
        client = hop;
        if (!trusts(hop))
            break;
    }
    return textOf(client);
}

QString TrustedProxies::textOf(const QHostAddress& address)
{
    return unwrapped(address).toString();
}

} // namespace web
