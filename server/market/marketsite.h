#pragma once

#include "market/infosite.h"
#include "market/panelsite.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpressionMatch>

namespace web {
class HttpHost;
}

namespace market {

class MarketModel;
struct StockInfo;

// The simulated outside finance sites, all drawn from one MarketModel so every page agrees.
// Each page has its own renderer file; this class only maps paths to them.
class MarketSite final {
public:
    explicit MarketSite(const MarketModel& model);
    Q_DISABLE_COPY_MOVE(MarketSite)

    void registerOn(web::HttpHost& host);

private:
    QHttpServerResponse quoteFeed(const QHttpServerRequest& request) const;
    QHttpServerResponse indexPage() const;
    QHttpServerResponse bigOrderPage(const QRegularExpressionMatch& path) const;
    QHttpServerResponse holdings(const QHttpServerRequest& request) const;
    QHttpServerResponse capitalFlow(const QRegularExpressionMatch& path) const;
    QHttpServerResponse minuteChart(const QRegularExpressionMatch& path) const;

    const MarketModel& m_model;
    InfoSite m_info;
    PanelSite m_panels;
};

} // namespace market
