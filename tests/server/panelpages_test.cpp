// The pages of the client's web panels, served in this process on a frozen clock: each answers
// as a GBK page without scripts and shows the market model's figures. Then every simulated page
// and the own service side by side on the real lantuo-server, as sites.ini "all=" points the
// client at it.
#include "info/companynews.h"
#include "market/companyfeed.h"
#include "market/fundflow.h"
#include "market/wording.h"
#include "net/pagetext.h"
#include "server/rawclient.h"
#include "server/servicetestkit.h"
#include "server/sitefixture.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using market::MarketModel;
using market::StockQuote;
using testsupport::PrintTo;

// Every panel page is read at this one frozen instant.
const QDateTime kMorning(QDate(2026, 12, 10), QTime(10, 31));

// Dereferences quoteAt for each catalog stock, so every stock must have a quote at `now`.
std::vector<StockQuote> quotesAt(const MarketModel& model, const QDateTime& now)
{
    std::vector<StockQuote> all;
    for (const market::StockInfo& s : market::StockCatalog::stocks())
        all.push_back(*model.quoteAt(s.code, now));
    return all;
}

// std::max_element returns the first of equal maxima, so ties go to the stock that comes earlier
// in the catalog.
StockQuote most(const MarketModel& model, const QDateTime& now, const std::function<double(const StockQuote&)>& key)
{
    const auto all = quotesAt(model, now);
    return *std::max_element(all.begin(), all.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

QString price(double yuan)
{
    // Two decimals, e.g. 35.5 becomes "35.50".
    return QString::number(yuan, 'f', 2);
}

// What a page must show, from the model at the instant.
using Expected = std::function<QStringList(const MarketModel&, const QDateTime&)>;

struct PanelCase {
    // Used as the test's name through CaseName.
    const char* name;
    QString path;
    Expected expected;
};

// The stock with the highest change percent: its name and last price.
QStringList strongest(const MarketModel& m, const QDateTime& now)
{
    const StockQuote q = most(m, now, [](const StockQuote& q) { return q.changePercent(); });
    return {q.stock->name, price(q.last)};
}

QStringList weakest(const MarketModel& m, const QDateTime& now)
{
    // The key is negated, so the maximum picks the lowest change.
    const StockQuote q = most(m, now, [](const StockQuote& q) { return -q.changePercent(); });
    return {q.stock->name, price(q.last)};
}

QStringList mostInflow(const MarketModel& m, const QDateTime& now)
{
    // The stock with the largest main net inflow, with the amount in Wording::money's format.
    const StockQuote q = most(m, now, [&](const StockQuote& q) { return market::FundFlow::of(m, *q.stock, now).mainNet(); });
    return {q.stock->name, market::Wording::money(market::FundFlow::of(m, *q.stock, now).mainNet())};
}

QStringList yesterday(const MarketModel& m, const QDateTime&)
{
    // The Shanghai and Shenzhen index closes at 15:00 on 9 December, the previous market day.
    const QDateTime close(QDate(2026, 12, 9), QTime(15, 0));
    return {price(m.indexAt(market::IndexId::Shanghai, close).last), price(m.indexAt(market::IndexId::Shenzhen, close).last)};
}

QStringList newestReport(const MarketModel& m, const QDateTime& now)
{
    market::CompanyItem newest;
    for (const market::StockInfo& s : market::StockCatalog::stocks()) {
        // The front report counts as the stock's newest; only a strictly later day replaces the
        // one kept, so ties keep the earlier stock.
        const auto reports = market::CompanyFeed::reportsAt(m, s, now);
        if (!reports.empty() && (!newest.day.isValid() || reports.front().day > newest.day))
            newest = reports.front();
    }
    return {newest.title};
}

class PanelPagesTest : public servertest::SiteFixture, public ::testing::WithParamInterface<PanelCase> {};

// Every page: no script tag, no absolute http or https link, and each expected text present.
TEST_P(PanelPagesTest, ShowsTheModelsFiguresInAPlainGbkPage)
{
    const PanelCase& c = GetParam();
    const QString body = page(c.path, kMorning);
    EXPECT_FALSE(body.contains(QLatin1String("<script"), Qt::CaseInsensitive));
    EXPECT_FALSE(body.contains(QLatin1String("http://")) || body.contains(QLatin1String("https://")))
        << "nothing fetched from elsewhere";
    for (const QString& text : c.expected(model, kMorning))
        EXPECT_TRUE(body.contains(text)) << qPrintable(text);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelPagesTest,
    ::testing::Values(
        PanelCase{"stock_pool_1", QStringLiteral("/dxdf/admin/gb2312/StockList_1.asp"), strongest},
        PanelCase{"stock_pool_2", QStringLiteral("/dxdf/admin/gb2312/StockList_2.asp"), mostInflow},
        PanelCase{"market_fund_flow", QStringLiteral("/dpzj"), mostInflow},
        PanelCase{"sector_fund_flow", QStringLiteral("/bkzj"),
                  [](const MarketModel& m, const QDateTime& now) {
                      // The strongest stock's sector and its name.
                      const StockQuote q = most(m, now, [](const StockQuote& q) { return q.changePercent(); });
                      return QStringList{q.stock->sector, q.stock->name};
                  }},
        PanelCase{"rankings", QStringLiteral("/sjps/sz.html"),
                  [](const MarketModel& m, const QDateTime& now) { return strongest(m, now) + weakest(m, now); }},
        PanelCase{"fund_query", QStringLiteral("/ggcx/index.asp?dm=600036"),
                  [](const MarketModel& m, const QDateTime& now) {
                      return QStringList{QStringLiteral("招商银行"), price(m.quoteAt(QStringLiteral("600036"), now)->last)};
                  }},
        PanelCase{"fund_query_without_a_known_code", QStringLiteral("/ggcx/index.asp?dm=%3Cscript%3E"),
                  [](const MarketModel&, const QDateTime&) { return QStringList{QStringLiteral("请输入正确的六位股票代码")}; }},
        PanelCase{"ChiNext", QStringLiteral("/cyb"),
                  [](const MarketModel& m, const QDateTime& now) {
                      return QStringList{QStringLiteral("宁德时代"), price(m.quoteAt(QStringLiteral("300750"), now)->last)};
                  }},
        PanelCase{"private_fund_letter", QStringLiteral("/nc/"),
                  [](const MarketModel& m, const QDateTime& now) {
                      // Yesterday's closes, plus the band markup at a fixed height.
                      return yesterday(m, now) << QStringLiteral("<div class=\"band\" style=\"height:158px\">");
                  }},
        PanelCase{"yesterdays_finance", QStringLiteral("/a/20261209/"), yesterday},
        PanelCase{"weekend_finance", QStringLiteral("/a/20261206/"),
                  [](const MarketModel&, const QDateTime&) { return QStringList{QStringLiteral("休市")}; }},
        PanelCase{"finance_archived", QStringLiteral("/a/20250101/"),
                  [](const MarketModel&, const QDateTime&) { return QStringList{QStringLiteral("已归档")}; }},
        PanelCase{"finance_not_out_yet", QStringLiteral("/a/20261210/"),
                  [](const MarketModel&, const QDateTime&) { return QStringList{QStringLiteral("尚未整理")}; }},
        PanelCase{"insider_letter", QStringLiteral("/sfqy/default.html"), yesterday},
        PanelCase{"institution_letter", QStringLiteral("/djm/jgnc/view.asp"), newestReport}),
    testsupport::CaseName());

class DayPageTest : public servertest::SiteFixture {};

TEST_F(DayPageTest, DatesThatAreNoDayAreNotFound)
{
    // These paths are not real days: 32 December, 30 February, month 13 with day 00, seven and
    // nine digits, and letters.
    for (const char* path : {"/a/20261232/", "/a/20260230/", "/a/20261300/", "/a/2026121/", "/a/202612100/", "/a/abcdefgh/"})
        EXPECT_EQ(fetch(QString::fromLatin1(path), kMorning).status, 404) << path;
}

// --- every site on one server -----------------------------------------------------------------

class OneServerTest : public ::testing::Test {
protected:
    // The real binary with the market sites, frozen at the same 10:31 instant.
    static void SetUpTestSuite()
    {
        servertest::SharedServer::startShared({QStringLiteral("--market"), QStringLiteral("--at"),
                                               QStringLiteral("2026-12-10 10:31:00"), QStringLiteral("--frozen")});
    }
    static void TearDownTestSuite() { servertest::SharedServer::stopShared(); }
};

TEST_F(OneServerTest, EveryPathAnswersBesideTheOwnService)
{
    const quint16 port = servertest::SharedServer::server().port();
    for (const char* path :
         {"/topic,600036.html", "/realstock/company/sh600036/nc.shtml", "/realstock/company/sz000001/nc.shtml",
          "/Notice/Notice_List.aspx?code=600036&date=&type=", "/data/qgqp.asp?zqdm=600036", "/news/cgszb.html",
          "/dxdf/admin/gb2312/StockList_1.asp", "/dxdf/admin/gb2312/StockList_2.asp", "/dpzj", "/bkzj", "/sjps/sz.html",
          "/ggcx/index.asp?dm=600036", "/cyb", "/nc/", "/a/20261209/", "/sfqy/default.html", "/djm/jgnc/view.asp",
          "/EM_Quote2007/default.aspx", "/now-600036.html", "/nwes.asp", "/gpgetnews.asp", "/gpreadall.asp",
          "/gpsfjgshow.asp?userid=12345", "/notice.html"}) {
        // Sends a plain GET through a raw socket; each path must answer 200 with a body that
        // decodes as GBK without throwing.
        const servertest::RawReply reply = servertest::rawRequest(port, servertest::plainGet(path));
        EXPECT_EQ(reply.status, 200) << path;
        EXPECT_NO_THROW(net::decodePage(reply.body, net::Encoding::Gbk)) << path;
    }
}

// The company page writes its links with the address the request was sent to: a Host header
// that is no plain host leaves the links relative instead of carrying markup into the page.
TEST_F(OneServerTest, AHostileHostNeverReachesThePage)
{
    const quint16 port = servertest::SharedServer::server().port();
    const servertest::RawReply reply = servertest::rawRequest(
        port, "GET /realstock/company/sh600036/nc.shtml HTTP/1.1\r\nHost: a\"><script>x</script>\r\n"
              "Connection: close\r\n\r\n");
    // Status 0 means no reply came back; a refusal of the request is also accepted.
    if (reply.status == 0)
        return; // refused outright is fine too
    ASSERT_EQ(reply.status, 200);
    EXPECT_FALSE(reply.body.contains("<script"));
    // Read with the client's company news reader: the rumour must still have a title, and its
    // relative link leaves nothing to open.
    const info::CompanyNews news = info::readCompanyNews(net::decodePage(reply.body, net::Encoding::Gbk));
    EXPECT_FALSE(news.rumour.title.isEmpty());
    EXPECT_FALSE(news.rumour.openable) << "relative links: nothing to open";
}

} // namespace
