/*
 * Routes the simulated finance sites' HTTP paths to their page renderers, each reading the one
 * shared MarketModel at the clock's current instant. registerOn adds this site's quote feed,
 * index, big-order, holdings, capital flow and minute chart routes, then lets the info and panel
 * sites add theirs. Each handler checks the code from the path or query first. A missing or
 * invalid code gets a 404, a 400, an empty reply or a page without data, depending on the route.
 * Replies are UTF-8 or GBK HTML, gb2312 text or a GIF.
 */
#include "market/marketsite.h"

#include "app/clock.h"
#include "market/bigorderbarpage.h"
#include "market/bigorderdaypage.h"
#include "market/bigorderpiepage.h"
#include "market/capitalflowpage.h"
#include "market/chartobjectpage.h"
#include "market/holdingsreply.h"
#include "market/indexpage.h"
#include "market/marketmodel.h"
#include "market/minutechartpicture.h"
#include "market/quotefeedpage.h"
#include "market/sitereply.h"
#include "net/market.h"
#include "web/httphost.h"

#include <QUrlQuery>

namespace market {

namespace {

// Wraps the bytes as UTF-8 HTML. The status defaults to 200 and is passed through unchanged as the
// HTTP status code.
QHttpServerResponse utf8Page(const QByteArray& bytes, int status = 200)
{
    return QHttpServerResponse("text/html; charset=utf-8", bytes,
                               static_cast<QHttpServerResponse::StatusCode>(status));
}

// A code in a path that also names its market: only a six-digit code on its own market counts.
bool onItsMarket(const QString& marketPrefix, const QString& code)
{
    // Example: a path with market sh and a code whose own prefix is sz is rejected, and so is any
    // string that fails the stock code check.
    return net::isStockCode(code) && net::marketPrefix(code) == marketPrefix;
}

// The big-order site's pages by file name.
QString renderBigOrderPage(const QString& page, const MarketModel& model, const StockInfo& stock,
                           const QDateTime& now)
{
    if (page == QLatin1String("single-bar"))
        return BigOrderBarPage::render(model, stock, now);
    if (page == QLatin1String("single-barDay"))
        return BigOrderDayPage::render(model, stock, now);
    // The route pattern admits only three page names, so anything reaching this line is
    // single-pie.
    return BigOrderPiePage::render(model, stock, now);
}

} // namespace

MarketSite::MarketSite(const MarketModel& model) : m_model(model), m_info(model), m_panels(model) {}

void MarketSite::registerOn(web::HttpHost& host)
{
    // Every handler captures this, so the site must outlive any request the host dispatches to
    // these routes.
    host.get(QStringLiteral("/EM_Quote2007/optional.aspx"),
             [this](const QHttpServerRequest& r) { return quoteFeed(r); });
    host.get(QStringLiteral("/EM_Quote2007/default.aspx"),
             [this](const QHttpServerRequest&) { return indexPage(); });
    // In the match, capture 1 is the market prefix, capture 2 is the code and capture 3 is the
    // page name.
    host.getMatching(QStringLiteral("/stock/([^/]*)/([^/]*)/(single-bar|single-barDay|single-pie)\\.htm"),
                     [this](const QHttpServerRequest&, const QRegularExpressionMatch& m) {
                         return bigOrderPage(m);
                     });
    host.get(QStringLiteral("/Themes/2009/ccfx/LoadData.aspx"),
             [this](const QHttpServerRequest& r) { return holdings(r); });
    host.getMatching(QStringLiteral("/now-([^/]*)\\.html"),
                     [this](const QHttpServerRequest&, const QRegularExpressionMatch& m) {
                         return capitalFlow(m);
                     });
    // The prefix is exactly two lowercase letters. The rest of the file name is taken as the code
    // and is checked in the handler.
    host.getMatching(QStringLiteral("/newchart/min/n/([a-z]{2})([^/]*)\\.gif"),
                     [this](const QHttpServerRequest&, const QRegularExpressionMatch& m) {
                         return minuteChart(m);
                     });
    m_info.registerOn(host);
    m_panels.registerOn(host);
}

QHttpServerResponse MarketSite::quoteFeed(const QHttpServerRequest& request) const
{
    const QUrlQuery query = request.query();
    // A missing fav parameter is the only case answered with 400. An empty or malformed value
    // still gets status 200 with a record that has no fields.
    if (!query.hasQueryItem(QStringLiteral("fav")))
        return utf8Page("fav missing\r\n", 400);
    const QString code = query.queryItemValue(QStringLiteral("fav"), QUrl::FullyDecoded);
    // Like the real feed, an unknown or malformed code gets a record without fields.
    const auto quote = net::isStockCode(code) ? m_model.quote(code) : std::nullopt;
    return utf8Page(QuoteFeedPage::render(quote));
}

QHttpServerResponse MarketSite::indexPage() const
{
    const QDateTime now = m_model.clock().now();
    // Both indices are read at the same instant, so the two halves of the page describe one
    // moment.
    return utf8Page(IndexPage::render(m_model.indexAt(IndexId::Shanghai, now),
                                      m_model.indexAt(IndexId::Shenzhen, now)));
}

// /stock/<sh|sz>/<code>/<page>.htm; a well-formed code the site does not know gets a page
// without chart data, so the client's charts come out empty.
QHttpServerResponse MarketSite::bigOrderPage(const QRegularExpressionMatch& path) const
{
    const QString code = path.captured(2);
    // A market prefix that does not match the code answers 404 before the catalog is consulted.
    if (!onItsMarket(path.captured(1), code))
        return SiteReply::notFound();
    const StockInfo* stock = StockCatalog::find(code);
    if (!stock)
        return SiteReply::gbkPage(ChartObjectPage::unknownStock(QStringLiteral("大单统计"), code));
    return SiteReply::gbkPage(renderBigOrderPage(path.captured(3), m_model, *stock, m_model.clock().now()));
}

// LoadData.aspx?act=ccx&stockCode=<code>; an unknown or malformed code gets an empty reply.
QHttpServerResponse MarketSite::holdings(const QHttpServerRequest& request) const
{
    const QUrlQuery query = request.query();
    // Any act other than ccx is answered as an unknown page.
    if (query.queryItemValue(QStringLiteral("act")) != QLatin1String("ccx"))
        return SiteReply::notFound();
    const QString code = query.queryItemValue(QStringLiteral("stockCode"), QUrl::FullyDecoded);
    const StockInfo* stock = net::isStockCode(code) ? StockCatalog::find(code) : nullptr;
    const QByteArray reply = stock ? HoldingsReply::render(m_model, *stock, m_model.clock().now())
                                   : QByteArray();
    // An unknown or malformed code still gets status 200, with an empty gb2312 text body.
    return QHttpServerResponse("text/plain; charset=gb2312", reply);
}

// /now-<code>.html
QHttpServerResponse MarketSite::capitalFlow(const QRegularExpressionMatch& path) const
{
    const QString code = path.captured(1);
    // This path carries no market prefix, so only the code's form and the catalog are checked.
    const StockInfo* stock = net::isStockCode(code) ? StockCatalog::find(code) : nullptr;
    if (!stock)
        return SiteReply::notFound();
    return SiteReply::gbkPage(CapitalFlowPage::render(m_model, *stock, m_model.clock().now()));
}

// /newchart/min/n/<sh|sz><code>.gif
QHttpServerResponse MarketSite::minuteChart(const QRegularExpressionMatch& path) const
{
    const QString code = path.captured(2);
    const StockInfo* stock = onItsMarket(path.captured(1), code) ? StockCatalog::find(code) : nullptr;
    if (!stock)
        return SiteReply::notFound();
    // The raw GIF bytes are returned with an image content type and no charset.
    return QHttpServerResponse("image/gif",
                               MinuteChartPicture::render(m_model, *stock, m_model.clock().now()));
}

} // namespace market
