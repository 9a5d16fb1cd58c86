/*
 * Registers the panel pages on the HTTP host. Most routes come from a fixed table of paths whose
 * renderers need only the model and the clock's instant; two more routes parse the request first.
 * Every handler reads the clock when the request arrives and encodes the page as GBK through
 * SiteReply. Each request therefore sees the model at its own moment.
 */
#include "market/panelsite.h"

#include "app/clock.h"
#include "market/chinextpage.h"
#include "market/fundquerypage.h"
#include "market/insiderletterpage.h"
#include "market/institutionletterpage.h"
#include "market/marketflowpage.h"
#include "market/marketmodel.h"
#include "market/privatefundletterpage.h"
#include "market/rankingpage.h"
#include "market/sectorflowpage.h"
#include "market/sitereply.h"
#include "market/stockpoolpage.h"
#include "market/yesterdayfinancepage.h"
#include "net/market.h"
#include "web/httphost.h"

#include <QUrlQuery>

#include <functional>
#include <utility>

namespace market {

namespace {

using Renderer = std::function<QString(const MarketModel&, const QDateTime&)>;

// The pages that only need the instant, by path.
const std::vector<std::pair<const char*, Renderer>>& instantPages()
{
    // Built once on first use. The two stock pool paths share one renderer and differ only by the
    // pool number they pass.
    static const std::vector<std::pair<const char*, Renderer>> pages = {
        {"/dxdf/admin/gb2312/StockList_1.asp", [](const auto& m, const auto& t) { return StockPoolPage::render(m, t, 1); }},
        {"/dxdf/admin/gb2312/StockList_2.asp", [](const auto& m, const auto& t) { return StockPoolPage::render(m, t, 2); }},
        {"/dpzj", &MarketFlowPage::render},
        {"/bkzj", &SectorFlowPage::render},
        {"/sjps/sz.html", &RankingPage::render},
        {"/cyb", &ChiNextPage::render},
        {"/nc/", &PrivateFundLetterPage::render},
        {"/sfqy/default.html", &InsiderLetterPage::render},
        {"/djm/jgnc/view.asp", &InstitutionLetterPage::render},
    };
    return pages;
}

} // namespace

PanelSite::PanelSite(const MarketModel& model) : m_model(model) {}

void PanelSite::registerOn(web::HttpHost& host)
{
    for (const auto& [path, render] : instantPages()) {
        // The handler captures this and its own copy of the renderer. Because m_model is a
        // reference, the model and the site must outlive the registered routes.
        host.get(QString::fromLatin1(path), [this, render](const QHttpServerRequest&) {
            return SiteReply::gbkPage(render(m_model, m_model.clock().now()));
        });
    }
    host.get(QStringLiteral("/ggcx/index.asp"), [this](const QHttpServerRequest& r) { return fundQuery(r); });
    // The pattern only requires eight digits; whether they form a real date is checked in dayPage.
    host.getMatching(QStringLiteral("/a/([0-9]{8})/"),
                     [this](const QHttpServerRequest&, const QRegularExpressionMatch& m) { return dayPage(m); });
}

// /ggcx/index.asp?dm=<code>: without a known code, the page that asks for one.
QHttpServerResponse PanelSite::fundQuery(const QHttpServerRequest& request) const
{
    const QString code = QUrlQuery(request.url()).queryItemValue(QStringLiteral("dm"), QUrl::FullyDecoded);
    // Only a code that passes net::isStockCode is looked up. If it fails, or the catalog lacks it,
    // stock is null and the page asks for a code.
    const StockInfo* stock = net::isStockCode(code) ? StockCatalog::find(code) : nullptr;
    return SiteReply::gbkPage(FundQueryPage::render(m_model, stock, m_model.clock().now()));
}

// /a/<yyyyMMdd>/: a date that is not a real day is no page.
QHttpServerResponse PanelSite::dayPage(const QRegularExpressionMatch& path) const
{
    const QDate day = QDate::fromString(path.captured(1), QStringLiteral("yyyyMMdd"));
    // Eight digits that match the route but name no calendar day, such as month 13, give an
    // invalid QDate and so a 404.
    if (!day.isValid())
        return SiteReply::notFound();
    return SiteReply::gbkPage(YesterdayFinancePage::render(m_model, day, m_model.clock().now()));
}

} // namespace market
