#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace web {

// The proxies the operator names (--trusted-proxy): only a request that reaches the service
// through one of them may say, in X-Forwarded-For, whom it comes from. Behind a load balancer
// every request's peer is the balancer; the per-address limits need the user's own address.
class TrustedProxies final {
public:
    TrustedProxies() = default;

    // Each proxy an address or a network ("10.0.0.0/8", "::1"); nullopt and the offending entry
    // in `bad` when one is not.
    static std::optional<TrustedProxies> parse(const QStringList& proxies, QString* bad = nullptr);

    bool isEmpty() const { return m_networks.isEmpty(); }
    bool trusts(const QHostAddress& address) const;

    // The client behind `peer`: the peer itself unless it is trusted; then, reading the
    // forwarded-for list from its right end, the first address that is not a trusted proxy. A
    // list that runs out, or reaches an entry that is no address, ends at the last address
    // vouched for. Addresses as text, IPv4 without its IPv6 wrapping.
    QString clientOf(const QHostAddress& peer, const QByteArray& forwardedFor) const;

    // The address as the service writes it: IPv4 without its IPv6 wrapping.
    static QString textOf(const QHostAddress& address);

private:
    QList<QPair<QHostAddress, int>> m_networks;
};

} // namespace web
