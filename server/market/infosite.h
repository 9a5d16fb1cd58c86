#pragma once

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpressionMatch>

namespace web {
class HttpHost;
}

namespace market {

class MarketModel;
struct StockInfo;

// The simulated sites' information pages about a stock: the forum, the company page, the
// announcement list, the stock comment and the news flash, with the pages their links lead to.
// Each page has its own renderer; this class only maps paths to them. A code that is not six
// digits, not on the market named by the path, or not in the catalog gets 404.
class InfoSite final {
public:
    explicit InfoSite(const MarketModel& model);
    Q_DISABLE_COPY_MOVE(InfoSite)

    void registerOn(web::HttpHost& host);

private:
    QHttpServerResponse forumTopic(const QRegularExpressionMatch& path) const;
    QHttpServerResponse forumPost(const QRegularExpressionMatch& path) const;
    QHttpServerResponse forumUser(const QRegularExpressionMatch& path) const;
    QHttpServerResponse companyPage(const QHttpServerRequest& request, const QRegularExpressionMatch& path) const;
    QHttpServerResponse companyItem(const QRegularExpressionMatch& path) const;
    QHttpServerResponse noticeList(const QHttpServerRequest& request) const;
    QHttpServerResponse noticePage(const QRegularExpressionMatch& path) const;
    QHttpServerResponse stockComment(const QHttpServerRequest& request) const;
    QHttpServerResponse newsFlash(const QHttpServerRequest& request) const;
    QHttpServerResponse newsArticle(const QRegularExpressionMatch& path) const;

    const MarketModel& m_model;
};

} // namespace market
