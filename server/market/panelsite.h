#pragma once

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpressionMatch>

namespace web {
class HttpHost;
}

namespace market {

class MarketModel;

// The pages the client's web panels show: the stock pools, the after-hours market data pages
// and the newsletters, all drawn from the market model at the clock's instant. Each page has its
// own renderer; this class only maps paths to them.
class PanelSite final {
public:
    explicit PanelSite(const MarketModel& model);
    Q_DISABLE_COPY_MOVE(PanelSite)

    void registerOn(web::HttpHost& host);

private:
    QHttpServerResponse fundQuery(const QHttpServerRequest& request) const;
    QHttpServerResponse dayPage(const QRegularExpressionMatch& path) const;

    const MarketModel& m_model;
};

} // namespace market
