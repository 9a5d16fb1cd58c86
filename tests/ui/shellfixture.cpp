/*
 * Serves every remote page the UI tests reach from one in-process HTTP server, and gives the tests
 * helpers that aim the application at it. MarketFixture's constructor registers each path once:
 * static pages get fixed bodies, and the holdings, quote, information and index pages get
 * handlers. Those handlers read the fixture's hashes and strings when a request arrives, so
 * setQuote, setHoldings, setInfoPage and setIndexRecords change the next reply without registering
 * anything again. The quote, information and index handlers count each request and run the
 * matching during… hook before they build the reply, so a test can act while the client waits and
 * can even alter that reply. sitesAt points app::Sites at the server, ShellObjects builds the
 * market before deriving its sites, and processEventsUntil spins the event loop until a condition
 * holds.
 */
#include "shellfixture.h"

#include "support/fixturepage.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace uitest {

namespace {

const QString quoteFeedPath = QStringLiteral("/EM_Quote2007/optional.aspx");
const QString indexPagePath = QStringLiteral("/EM_Quote2007/default.aspx");

} // namespace

// m_base is copied once from the server, so base(), url() and the address helpers still answer
// after goDown has destroyed the server.
MarketFixture::MarketFixture() : m_http(std::make_unique<testsupport::HttpFixture>())
{
    m_base = m_http->base();
    setRunStatus(QStringLiteral("8"));
    // Each quote string starts with the code and name and ends with a comma; serveQuoteFeed puts
    // "1," in front of it when it answers.
    setQuote(QStringLiteral("000001"),
             QStringLiteral("000001,平安银行,10.09,-0.39%,-0.04,10.09,713,10.10,2144,384241,"
                            "38904.28,10.09,10.13,10.19,10.06,-126,126,"));
    setQuote(QStringLiteral("600036"),
             QStringLiteral("600036,招商银行,30.47,0.85%,0.26,30.46,179,30.47,2586,325795,"
                            "98956.18,30.39,30.21,30.55,30.14,84,84,"));
    // The reply is looked up per request by the stockCode query item, so setHoldings and
    // dropHoldings act on the next request. An unknown code, or an empty one when the item is
    // missing, gets a bare 404.
    m_http->serve(QStringLiteral("/Themes/2009/ccfx/LoadData.aspx"),
                  [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
                      const QString code = QUrlQuery(request.url()).queryItemValue(QStringLiteral("stockCode"));
                      if (m_holdings.contains(code))
                          responder.write(m_holdings.value(code), "text/plain");
                      else
                          responder.write(QHttpServerResponder::StatusCode::NotFound);
                  });
    // Only these two codes get per-code routes here; no path for any other code is registered.
    for (const QString& code : {QStringLiteral("000001"), QStringLiteral("600036")}) {
        // Both codes get the same holdings reply, read from one fixture file.
        setHoldings(code, fixtureFile(QStringLiteral("holdings/ccx-600036.txt")));
        serveAnalyticsPages(code);
        setInfoPage(InfoPage::Forum, code, fixtureFile(QStringLiteral("info/forum-%1.html").arg(code)));
        // The file name carries the market prefix: 600036 → info/company-sh600036.shtml and 000001
        // → info/company-sz000001.shtml. This is the same first-digit rule as marketOf, which is
        // declared only further down the file.
        setInfoPage(InfoPage::Company, code,
                    fixtureFile(QStringLiteral("info/company-%1%2.shtml")
                                    .arg(code.startsWith(u'6') ? QStringLiteral("sh") : QStringLiteral("sz"), code)));
        setInfoPage(InfoPage::Notices, code, fixtureFile(QStringLiteral("info/notices-%1.htm").arg(code)));
        setInfoPage(InfoPage::Comment, code, fixtureFile(QStringLiteral("info/comment-%1.htm").arg(code)));
    }
    serveInfoPages();
    // The first record's change is negative and the second's positive, which gives the two index
    // colours the ticker test expects.
    setIndexRecords(QStringLiteral(
        "<div>上证指数,3112.85,-6.29,-0.20%,13845348.40,5,11,2,3119.14,3117.02,3119.38,3108.96,</div>"
        "<div>深证成指,9994.62,11.16,0.11%,24736005.99,8,9,1,9983.46,9991.74,10008.06,9974.98,</div>"));
    serveQuoteFeed();
    // The users online the first show reads.
    m_http->serveGbk(QStringLiteral("/gpall.asp"), QStringLiteral("<body>ok</body>"));
    m_http->serveGbk(QStringLiteral("/gpreadall.asp"),
                     QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">128</body>"));
    // This goes through the public setter, so a test's own setChannels call serves the same path
    // in the same frame.
    setChannels(defaultChannels(m_base));
    // One clip is read once and served under each /tv/ path that defaultChannels gives an address.
    const QByteArray clip = fixtureFile(QStringLiteral("video/clip.ts"));
    for (const QString& channel : {QStringLiteral("finance"), QStringLiteral("shanghai"),
                                   QStringLiteral("shenzhen"), QStringLiteral("news")})
        m_http->serveBytes(QStringLiteral("/tv/") + channel, clip, "video/mp2t");
    // The count and duringIndexRequest come before m_indexRecords is read, so a hook that calls
    // setIndexRecords changes this very reply.
    m_http->serve(indexPagePath, [this](const QHttpServerRequest&, QHttpServerResponder& responder) {
        ++m_indexRequests;
        if (duringIndexRequest)
            duringIndexRequest();
        const QByteArray page =
            QStringLiteral("<html><body>%1</body></html>").arg(m_indexRecords).toUtf8();
        // The answer goes out later from the event loop, as a slow site's would.
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        // The handler returns before the timer fires, so the responder is moved into a shared
        // owner. With m_lateAnswers as the timer's context, goDown deletes that object and the
        // pending write never runs.
        QTimer::singleShot(0, m_lateAnswers.get(), [held, page] {
            held->write(page, "text/html; charset=utf-8");
        });
    });
}

void MarketFixture::setChannels(const std::vector<video::ChannelRecord>& channels)
{
    // The list sits in the same GBK body frame as the status and user-count replies;
    // video::channelListPayload formats the records.
    m_http->serveGbk(QStringLiteral("/gp1gettvdata.asp"),
                     QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")
                         + video::channelListPayload(channels) + QStringLiteral("</body>"));
}

std::vector<video::ChannelRecord> MarketFixture::defaultChannels(const QString& base)
{
    // Only the caption is decoded as UTF-8; category, group and level are digit strings taken as
    // Latin-1.
    const auto record = [](const char* caption, const QString& address, const char* category,
                           const char* group, const char* level) {
        return video::ChannelRecord{QString::fromUtf8(caption), address, QString::fromLatin1(category),
                                    QString::fromLatin1(group), QString::fromLatin1(level)};
    };
    // There are seven records. The three without an address have category 0 twice and category 1,
    // group 12, level 0 once, and two level-1 records share that group 12. The four with an
    // address point at the /tv/ paths the constructor serves.
    return {record("财经频道", {}, "0", "1", "0"),
            record("新闻频道", {}, "0", "2", "0"),
            record("财经直播", base + QStringLiteral("/tv/finance"), "1", "11", "0"),
            record("地方财经", {}, "1", "12", "0"),
            record("上海财经", base + QStringLiteral("/tv/shanghai"), "1", "12", "1"),
            record("深圳财经", base + QStringLiteral("/tv/shenzhen"), "1", "12", "1"),
            record("新闻直播", base + QStringLiteral("/tv/news"), "2", "21", "0")};
}

void MarketFixture::setRunStatus(const QString& runStatus)
{
    // With runStatus "8" the body reads 1||<base>/download.html&28||<base>/notice.html&2. The
    // multi-argument arg fills %1, %2 and %3 in one pass, so the literal "&2" before %2 stays and
    // the status follows it directly.
    m_http->serveGbk(QStringLiteral("/gplogin.asp"),
                     QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">1||%1&2%2||%3&2</body>")
                         .arg(pageAddress(m_base), runStatus, noticeAddress(m_base)));
}

QByteArray MarketFixture::fixtureFile(const QString& name)
{
    return testsupport::fixtureBytes(name);
}

namespace {

// A first character of '6' gives sh; anything else, the empty code included, gives sz. So 600036 →
// sh and 000001 → sz.
QString marketOf(const QString& code)
{
    return code.startsWith(u'6') ? QStringLiteral("sh") : QStringLiteral("sz");
}

// The smallest GIF there is: one white pixel.
const QByteArray onePixelGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

} // namespace

void MarketFixture::serveAnalyticsPages(const QString& code)
{
    // The three big-order bodies come from shared files, so both codes serve identical pages under
    // their own /stock/<market>/<code>/ paths.
    for (const char* page : {"single-bar.htm", "single-barDay.htm", "single-pie.htm"})
        setBigOrderPage(code, QString::fromLatin1(page), fixtureFile(QStringLiteral("bigorder/") + QLatin1String(page)));
    // The same capital-flow file serves both codes.
    setCapitalFlowPage(code, fixtureFile(QStringLiteral("capitalflow/now-600036.html")));
    setMinuteChart(code, onePixelGif);
}

// The forum and company pages have a path per stock, the announcement and comment pages carry
// the code in their query.
void MarketFixture::serveInfoPages()
{
    // Forum and company routes exist only for these two codes. A setInfoPage for a third code is
    // therefore reachable only through the notices and comment routes, which take any code.
    for (const QString& code : {QStringLiteral("000001"), QStringLiteral("600036")}) {
        m_http->serve(QStringLiteral("/topic,%1.html").arg(code),
                      [this, code](const QHttpServerRequest&, QHttpServerResponder& responder) {
                          answerInfoPage(InfoPage::Forum, code, responder);
                      });
        m_http->serve(QStringLiteral("/realstock/company/%1%2/nc.shtml").arg(marketOf(code), code),
                      [this, code](const QHttpServerRequest&, QHttpServerResponder& responder) {
                          answerInfoPage(InfoPage::Company, code, responder);
                      });
    }
    m_http->serve(QStringLiteral("/Notice/Notice_List.aspx"),
                  [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
                      // A missing query item yields the empty code, which is counted and, with no
                      // page stored under it, answered with 404.
                      answerInfoPage(InfoPage::Notices,
                                     QUrlQuery(request.url()).queryItemValue(QStringLiteral("code")),
                                     responder);
                  });
    m_http->serve(QStringLiteral("/data/qgqp.asp"),
                  [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
                      answerInfoPage(InfoPage::Comment,
                                     QUrlQuery(request.url()).queryItemValue(QStringLiteral("zqdm")),
                                     responder);
                  });
}

void MarketFixture::answerInfoPage(InfoPage page, const QString& code, QHttpServerResponder& responder)
{
    // Counting and the hook come before the lookup, so 404 answers are counted too, and a hook
    // that calls setInfoPage or dropInfoPage decides this very reply.
    ++m_infoRequests[page][code];
    if (duringInfoRequest)
        duringInfoRequest(page, code);
    // operator[] inserts an empty hash for a page kind never set, which then answers 404 for every
    // code.
    const QHash<QString, QByteArray>& pages = m_infoPages[page];
    const auto found = pages.constFind(code);
    if (found == pages.cend())
        responder.write(QHttpServerResponder::StatusCode::NotFound);
    else
        responder.write(*found, "text/html; charset=GBK");
}

void MarketFixture::setInfoPage(InfoPage page, const QString& code, const QByteArray& body)
{
    m_infoPages[page].insert(code, body);
}

void MarketFixture::dropInfoPage(InfoPage page, const QString& code)
{
    m_infoPages[page].remove(code);
}

int MarketFixture::infoRequests(InfoPage page, const QString& code) const
{
    // find keeps this const and inserts nothing; a page or code never requested reads 0.
    const auto found = m_infoRequests.find(page);
    return found == m_infoRequests.end() ? 0 : found->second.value(code);
}

void MarketFixture::setBigOrderPage(const QString& code, const QString& page, const QByteArray& body)
{
    // Example: 600036 with single-bar.htm → /stock/sh/600036/single-bar.htm.
    m_http->serveBytes(QStringLiteral("/stock/%1/%2/%3").arg(marketOf(code), code, page), body,
                       "text/html; charset=GBK");
}

void MarketFixture::setCapitalFlowPage(const QString& code, const QByteArray& body)
{
    // There is no market prefix here: 600036 → /now-600036.html.
    m_http->serveBytes(QStringLiteral("/now-%1.html").arg(code), body, "text/html; charset=GBK");
}

void MarketFixture::setMinuteChart(const QString& code, const QByteArray& picture)
{
    // Example: 000001 → /newchart/min/n/sz000001.gif.
    m_http->serveBytes(QStringLiteral("/newchart/min/n/%1%2.gif").arg(marketOf(code), code), picture,
                       "image/gif");
}

void MarketFixture::serveQuoteFeed()
{
    m_http->serve(quoteFeedPath, [this](const QHttpServerRequest& request,
                                        QHttpServerResponder& responder) {
        // A missing fav item counts under the empty code and gets the empty record.
        const QString code = QUrlQuery(request.url()).queryItemValue(QStringLiteral("fav"));
        ++m_quoteRequests[code];
        if (duringQuoteRequest)
            duringQuoteRequest(code);
        // A code the feed does not know gets an empty record.
        const QString body = QStringLiteral("var quote_zhou=\"1,%1\";").arg(m_quotes.value(code));
        // The body is built after the hook, so setQuote inside duringQuoteRequest changes this
        // reply. 600036 gives var quote_zhou="1,600036,…,84,"; while 600999 gives var
        // quote_zhou="";.
        responder.write(m_quotes.contains(code) ? body.toUtf8() : QByteArray("var quote_zhou=\"\";"),
                        "text/html; charset=utf-8");
    });
}

int MarketFixture::quoteRequests(const QString& code) const
{
    return m_quoteRequests.value(code);
}

int MarketFixture::indexRequests() const
{
    return m_indexRequests;
}

app::Sites sitesAt(const QString& base)
{
    // Starting from defaults keeps any field not listed below. Each listed site becomes the bare
    // base, so the server tells sites apart only by path.
    app::Sites sites = app::Sites::defaults();
    for (QString* site :
         {&sites.serviceBase, &sites.quoteSite, &sites.bigOrderSite, &sites.holdingsSite,
          &sites.capitalFlowSite, &sites.chartImageSite, &sites.forumSite, &sites.sinaFinanceSite,
          &sites.noticeSite, &sites.p5wSite, &sites.eastmoneyNewsSite, &sites.jrjStockSite,
          &sites.jrjForumSite, &sites.privateFundLetterSite, &sites.qqFinanceSite,
          &sites.insiderLetterSite, &sites.institutionLetterSite, &sites.marketDataSite,
          &sites.stockPoolSite})
        *site = base;
    // These page keys become full addresses under the base; the status test compares the opener's
    // record against faultPage.
    sites.faultPage = base + QStringLiteral("/fault.html");
    sites.authorContact = base + QStringLiteral("/author.html");
    sites.phoneServiceHome = base + QStringLiteral("/phone.html");
    // The status test expects the fault message to end with this number.
    sites.authorQQ = QStringLiteral("10001");
    return sites;
}

// market is declared before sites in ShellObjects, so it is already built and its base known when
// sitesAt runs. This initializer replaces the header's default.
ShellObjects::ShellObjects() : sites(sitesAt(market.base()))
{
    // The tick tests pair this same date with their own times. At 10:00, as in the thursdayMorning
    // dashboard case, a lookup makes no one-off quote or index load.
    clock.freezeAt(QDateTime(QDate(2026, 1, 5), QTime(10, 0, 0)));
}

// done() is checked before each pass and once more at the end, so a condition met during the last
// pass still counts; with a patience of 0, no events run. Each pass hands processEvents a 20 ms
// limit before the elapsed time is checked again.
bool processEventsUntil(const std::function<bool()>& done, int patienceMsecs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < patienceMsecs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

} // namespace uitest
