#pragma once

#include "app/clock.h"
#include "market/marketmodel.h"
#include "market/marketsite.h"
#include "web/httphost.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

namespace servertest {

struct SiteReply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// The simulated sites alone on a local port in this process, their model (seed 1) on a clock
// the test freezes at each fetch.
class SiteFixture : public ::testing::Test {
protected:
    SiteFixture();

    QString base() const;
    SiteReply fetch(const QString& pathAndQuery, const QDateTime& instant);
    // A page as the client reads it: 200, GBK, decoded.
    QString page(const QString& pathAndQuery, const QDateTime& instant);

    app::Clock clock;
    market::MarketModel model{1, clock};
    market::MarketSite site{model};
    web::HttpHost host;
    quint16 port = 0;
};

const market::StockInfo& stockOf(const char* code);

} // namespace servertest
