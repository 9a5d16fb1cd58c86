#pragma once

#include "service/servicestore.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace service {

// This server's share of the phones when several servers run on one database. The phones fall
// into a hundred ranges by the last two digits of their numbers; each range is leased to one
// server at a time, in the database. Every few seconds a server renews its leases, gives back
// what is above its even share and takes free or run-out ranges up to it, so servers that join
// get their share and the ranges of a server that stopped or died are taken within a lease's
// life. A lease's token rises whenever the range changes hands; a round's write confirms its
// tokens in its own transaction (ServiceStore::confirmLeases), so a server that lost a range
// while it evaluated never stores what it made for it.
class PhoneLeases final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhoneLeases)

public:
    static constexpr int kRanges = 100;
    static constexpr qint64 kLifeMsecs = 15000;
    static constexpr int kRenewMsecs = 3000;

    using Lease = ServiceStore::Lease;
    // The ranges this server took (or took again after another had them) and those it no longer
    // holds.
    using ChangeListener = std::function<void(const std::vector<int>& gained, const std::vector<int>& lost)>;

    // The range of a phone number; -1 for a text that ends in no two digits.
    static int rangeOf(const QString& sn);
    static qint64 realMsecs();

    // `instance` names this server in the database; a new one per start by default.
    explicit PhoneLeases(ServiceStore& store, QString instance = {}, QObject* parent = nullptr);
    ~PhoneLeases() override;

    // Renews now, then every kRenewMsecs of real time.
    void start();
    // Gives every lease back at once.
    void stop();
    // One renewal at `nowMsecs`. After failures for longer than a lease's life nothing is held.
    bool renew(qint64 nowMsecs);

    QString instance() const { return m_instance; }
    const std::vector<Lease>& held() const { return m_held; }
    bool holdsRange(int range) const;
    void setChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

private:
    void take(std::vector<Lease> leases);

    ServiceStore& m_store;
    QString m_instance;
    std::vector<Lease> m_held; // by range
    qint64 m_lastRenewed = 0;
    QTimer m_timer;
    ChangeListener m_listener;
};

} // namespace service
