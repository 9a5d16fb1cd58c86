// The simulated sites' big-order, holdings, capital-flow and minute-chart pages, served in this
// process on a frozen clock and read with the client's own readers: what the client cuts out of
// them must be the market model's trades.
#include "analytics/bigorderpages.h"
#include "analytics/bigorderpie.h"
#include "analytics/capitalflow.h"
#include "analytics/holdings.h"
#include "app/clock.h"
#include "market/marketmodel.h"
#include "market/marketsite.h"
#include "market/stockcatalog.h"
#include "market/tradesizes.h"
#include "market/tradingcalendar.h"
#include "net/pagetext.h"
#include "support/namedcase.h"
#include "web/httphost.h"

#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace {

using testsupport::PrintTo;
using market::kMorningSeconds;
using market::kSessionSeconds;
using market::StockInfo;
using market::Tick;
using market::TradeSizes;
using market::TradingCalendar;

// The trading day most tests read. kThursday.addDays(-1) and kThursday.addDays(1) are also used as
// trading days, the day before and the day after.
const QDate kThursday(2026, 12, 10);
// A weekend day. The pages answer it with the last trading day's complete figures, as the Saturday
// cases expect.
const QDate kSaturday(2026, 12, 12);
// The first trading day after the weekend. Before its opening, the daily pages still end on the
// Friday, kThursday.addDays(1).
const QDate kMonday(2026, 12, 14);

// Builds an instant in local time on a given day. Every clock freeze in these tests goes through
// it.
QDateTime at(const QDate& day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// Status stays 0 when the reply carries no HTTP status, for instance when the ten-second wait
// below runs out.
struct Reply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// A GET that keeps this thread's event loop running, so the site in this process can answer.
Reply get(const QString& url)
{
    // The manager and the event loop live only for this one request. The site answers on this same
    // thread, so nothing else would drive it.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A cap on the wait: a site that never answers ends the loop after ten seconds instead of
    // hanging the test, and the reply is read as it stands.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // Running the loop lets the in-process host accept the connection and write its answer before
    // finished fires.
    loop.exec();
    // The status, header and body are copied out before the reply is released, so the Reply
    // outlives it.
    Reply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 reply->rawHeader("Content-Type"), reply->readAll()};
    reply->deleteLater();
    return result;
}

// The market site alone on a local port, its model on a clock the test sets.
class MarketPagesTest : public ::testing::Test {
protected:
    // The site's routes are registered before the host listens, so the first request already finds
    // them. Port 0 lets the system choose a free port, and listenOn hands back the one it bound.
    MarketPagesTest()
    {
        site.registerOn(host);
        port = host.listenOn(QHostAddress::LocalHost, 0);
    }

    // The clock is frozen before the request goes out. The model was built on this same clock, so
    // the page describes exactly this instant.
    Reply fetch(const QString& path, const QDateTime& instant)
    {
        clock.freezeAt(instant);
        return get(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
    }
    // A page as the client reads it: 200 and GBK.
    QString page(const QString& path, const QDateTime& instant)
    {
        // The status is checked with EXPECT rather than ASSERT, so a wrong status is reported and
        // the body is still decoded for the checks that follow.
        const Reply reply = fetch(path, instant);
        EXPECT_EQ(reply.status, 200) << qPrintable(path);
        return net::decodePage(reply.body, net::Encoding::Gbk);
    }
    // The model's path for a day holds one tick per trading second. The loops read it from 0
    // through kSessionSeconds inclusive.
    const Tick& tick(const StockInfo& stock, const QDate& day, int second) const
    {
        return model.dayPath(stock, day).at(second);
    }

    // Declaration order is construction order: the model needs the clock and the site needs the
    // model, so these members must stay in this order.
    app::Clock clock;
    market::MarketModel model{1, clock};
    market::MarketSite site{model};
    web::HttpHost host;
    quint16 port = 0;
};

// Dereferences the catalog's result directly, so callers pass only codes the catalog holds.
const StockInfo& stock(const char* code)
{
    return *market::StockCatalog::find(QString::fromLatin1(code));
}

// Codes starting with 6 are served under sh and all others under sz. For example, 600036 gives
// /stock/sh/600036/single-bar.htm and 000001 gives /stock/sz/000001/single-bar.htm.
QString bigOrderPath(const StockInfo& stock, const char* page)
{
    return QStringLiteral("/stock/%1/%2/%3.htm")
        .arg(stock.code.startsWith(QLatin1Char('6')) ? QStringLiteral("sh") : QStringLiteral("sz"),
             stock.code, QLatin1String(page));
}

// The half-hour window of a trading second's trade by its clock time: the opening trade up to
// the 10:00:00 trade is 0, …, up to the morning's close at 11:30:00 is 3, the afternoon from
// 13:00:01 up to 13:30:00 is 4, …, up to the close at 15:00:00 is 7.
int halfHourOf(int second)
{
    // The morning and afternoon share one scheme, and only the three inner window ends differ.
    const QTime time = TradingCalendar::timeOfSecond(second);
    const bool morning = second <= kMorningSeconds;
    const QTime ends[3] = {morning ? QTime(10, 0) : QTime(13, 30),
                           morning ? QTime(10, 30) : QTime(14, 0),
                           morning ? QTime(11, 0) : QTime(14, 30)};
    int window = 0;
    // A trade exactly on an end stays in the earlier window. A 10:00:00 trade is not later than
    // 10:00, so it gets 0. A 10:15 trade passes 10:00 but not 10:30, so it gets 1. A 15:00:00
    // trade passes all three afternoon ends and gets 4 + 3 = 7.
    while (window < 3 && time > ends[window])
        ++window;
    return (morning ? 0 : 4) + window;
}

// The end of the trading minute a second's trade falls in: a trade on the full minute closes
// that minute, the opening trade belongs to 9:30-9:31.
QTime minuteEndOf(int second)
{
    const QTime time = TradingCalendar::timeOfSecond(second);
    // Second 0 is the opening trade at 9:30:00. It is excluded here, so it falls through and gets
    // 9:31 like the trades that follow it.
    if (time.second() == 0 && second > 0)
        return time;
    // Otherwise the seconds are dropped and a minute is added. A 9:30:17 trade gives 9:31, and the
    // first afternoon trade at 13:00:01 gives 13:01. The 11:30:00 trade takes the branch above and
    // keeps 11:30.
    return QTime(time.hour(), time.minute()).addSecs(60);
}

// Decimal text of the first count values, matching the string lists that the readers cut out of
// the pages.
QStringList numbersOf(const std::array<qint64, 8>& values, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString::number(values[std::size_t(i)]);
    return texts;
}

// --- single-bar ------------------------------------------------------------------------------

struct HalfHourCase {
    const char* name;
    QDateTime instant;
    // Buy and sell lists are both expected to have this many items.
    int items; // 0: the page says no data yet
};

class MarketPagesHalfHourTest : public MarketPagesTest,
                                public ::testing::WithParamInterface<HalfHourCase> {};

// The item count follows the completed half-hour windows at the frozen instant, not the trades
// seen so far.
TEST_P(MarketPagesHalfHourTest, OneItemPerCompletedWindow)
{
    const HalfHourCase& c = GetParam();
    const QString body = page(bigOrderPath(stock("600036"), "single-bar"), c.instant);
    const analytics::SingleBarRead read = analytics::readSingleBar(body);
    // The reader's no-data flag must agree with an empty result.
    EXPECT_EQ(read.noDataYet, c.items == 0);
    EXPECT_EQ(read.buy.size(), c.items);
    EXPECT_EQ(read.sell.size(), c.items);
    // With no windows complete, the page still carries both value parameters, only empty.
    EXPECT_EQ(body.contains(QLatin1String("values=&values_2=&")), c.items == 0);
}

// At 9:59:59 the first window still lacks its 10:00:00 trade. At 13:00:00 the count stays 4,
// because the afternoon's first trade is at 13:00:01. Evening and Saturday both show all 8
// windows.
INSTANTIATE_TEST_SUITE_P(
    MarketPages, MarketPagesHalfHourTest,
    ::testing::Values(HalfHourCase{"before_the_opening", at(kThursday, 9, 0), 0},
                      HalfHourCase{"at_09_59_59", at(kThursday, 9, 59, 59), 0},
                      HalfHourCase{"at_10_00_00", at(kThursday, 10, 0, 0), 1},
                      HalfHourCase{"at_11_30_00", at(kThursday, 11, 30, 0), 4},
                      HalfHourCase{"at_13_00_00", at(kThursday, 13, 0, 0), 4},
                      HalfHourCase{"at_13_29_59", at(kThursday, 13, 29, 59), 4},
                      HalfHourCase{"at_13_30_00", at(kThursday, 13, 30, 0), 5},
                      HalfHourCase{"at_15_00_00", at(kThursday, 15, 0, 0), 8},
                      HalfHourCase{"evening", at(kThursday, 20, 0, 0), 8},
                      HalfHourCase{"Saturday", at(kSaturday, 10, 0, 0), 8}),
    testsupport::CaseName());

TEST_F(MarketPagesTest, HalfHourItemsAreTheModelsBigOrdersInTenThousandShares)
{
    // Counts every rounded figure over all stocks, so the test cannot pass on pages full of zeros.
    qint64 seen = 0;
    for (const char* code : {"600036", "600519", "300059", "000001"}) {
        const StockInfo& s = stock(code);
        std::array<qint64, 8> buyLots{};
        std::array<qint64, 8> sellLots{};
        // Every trade of the day is replayed from the model and sorted by side into its half-hour
        // window.
        for (int second = 0; second <= kSessionSeconds; ++second) {
            const Tick& t = tick(s, kThursday, second);
            // In yuan, lots × 100 shares × price in fen / 100 comes to lots × fen. For example,
            // 600 lots at 1000 fen is 600,000 yuan, which counts. 400 lots at the same price is
            // 400,000 and does not.
            if (double(t.lots) * 100.0 * t.priceFen / 100.0 > 500000.0)
                (t.sell ? sellLots : buyLots)[std::size_t(halfHourOf(second))] += t.lots;
        }
        std::array<qint64, 8> buy{};
        std::array<qint64, 8> sell{};
        for (std::size_t w = 0; w < 8; ++w) {
            // 100 lots are 10,000 shares, so the page shows lots / 100, rounded half away from
            // zero: 250 lots become 3.
            buy[w] = std::lround(buyLots[w] / 100.0);
            sell[w] = std::lround(sellLots[w] / 100.0);
            seen += buy[w] + sell[w];
        }
        const QString path = bigOrderPath(s, "single-bar");
        const auto close = analytics::readSingleBar(page(path, at(kThursday, 15, 0)));
        EXPECT_EQ(close.buy, numbersOf(buy, 8)) << code;
        EXPECT_EQ(close.sell, numbersOf(sell, 8)) << code;
        // A window's figures are final once it is complete.
        const auto morning = analytics::readSingleBar(page(path, at(kThursday, 10, 31)));
        EXPECT_EQ(morning.buy, numbersOf(buy, 2)) << code;
        EXPECT_EQ(morning.sell, numbersOf(sell, 2)) << code;
    }
    EXPECT_GT(seen, 0);
}

// --- single-barDay ---------------------------------------------------------------------------

struct DailyCase {
    const char* name;
    QDateTime instant;
    // The newest day the page should label, which is its tenth and last item.
    QDate lastDay;
};

class MarketPagesDailyTest : public MarketPagesTest,
                             public ::testing::WithParamInterface<DailyCase> {};

TEST_P(MarketPagesDailyTest, TenClosedTradingDaysOldestFirst)
{
    const DailyCase& c = GetParam();
    const StockInfo& s = stock("000001");
    const analytics::SingleBarDayRead read =
        analytics::readSingleBarDay(page(bigOrderPath(s, "single-barDay"), c.instant));
    // ASSERT rather than EXPECT, because the loops below index all ten entries.
    ASSERT_EQ(read.labels.size(), 10);
    ASSERT_EQ(read.buy.size(), 10);
    ASSERT_EQ(read.sell.size(), 10);
    QDate day = c.lastDay;
    // Walks back from the last label through trading days only, so weekends never appear. A label
    // is the month and day without leading zeros, so the fifth of March would read 3月5日.
    for (qsizetype i = 9; i >= 0; --i, day = TradingCalendar::previousTradingDay(day))
        EXPECT_EQ(read.labels[i], QStringLiteral("%1月%2日").arg(day.month()).arg(day.day()));

    qint64 buyShares = 0;
    qint64 sellShares = 0;
    for (int second = 0; second <= kSessionSeconds; ++second) {
        const Tick& t = tick(s, c.lastDay, second);
        // Same 500,000-yuan threshold as the half-hour page, since lots × fen is the amount in
        // yuan.
        if (double(t.lots) * t.priceFen > 500000.0)
            (t.sell ? sellShares : buyShares) += qint64(t.lots) * 100;
    }
    // Only the newest day is recomputed. The nine older figures are checked just for their count
    // and labels.
    EXPECT_EQ(read.buy.last(), QString::number(buyShares));
    EXPECT_EQ(read.sell.last(), QString::number(sellShares));
    EXPECT_GT(buyShares + sellShares, 0);
}

// One second before the close, the day is not yet closed, so the page ends on the trading day
// before. From 15:00:00 it includes the day itself. On the weekend and before Monday's opening it
// ends on the Friday.
INSTANTIATE_TEST_SUITE_P(
    MarketPages, MarketPagesDailyTest,
    ::testing::Values(DailyCase{"during_the_session", at(kThursday, 14, 59, 59), kThursday.addDays(-1)},
                      DailyCase{"at_the_close", at(kThursday, 15, 0, 0), kThursday},
                      DailyCase{"Saturday", at(kSaturday, 9, 0), kThursday.addDays(1)},
                      DailyCase{"Monday_before_the_opening", at(kMonday, 9, 0), kThursday.addDays(1)}),
    testsupport::CaseName());

// --- single-pie ------------------------------------------------------------------------------

TEST_F(MarketPagesTest, PieSharesAreTheDaysAmountsByOrderSize)
{
    // Amount bounds in yuan. The number of bounds an amount exceeds, 0 to 3, is its size class. A
    // sale adds 4, so 3,000,000 yuan sold exceeds two bounds and lands in slice 6.
    static const double bounds[] = {500000, 2000000, 5000000};
    for (const char* code : {"600036", "600519", "300750", "601988"}) {
        const StockInfo& s = stock(code);
        const QDateTime instant = at(kThursday, 13, 45);
        const analytics::SinglePieRead read =
            analytics::readSinglePie(page(bigOrderPath(s, "single-pie"), instant));
        ASSERT_EQ(read.values.size(), 8) << code;
        EXPECT_EQ(read.colours.join(u','),
                  u"#FF6666,#FF3333,#CC3333,#990000,#99FF00,#00CC33,#009966,#336600"_qs);

        std::array<double, 8> amounts{};
        // The pie covers the day so far, so only the trades up to 13:45's trading second are
        // summed.
        const int now = TradingCalendar::pointAt(instant).second;
        for (int second = 0; second <= now; ++second) {
            const Tick& t = tick(s, kThursday, second);
            const double amount = double(t.lots) * t.priceFen;
            const int size = int(std::count_if(std::begin(bounds), std::end(bounds),
                                               [&](double bound) { return amount > bound; }));
            amounts[std::size_t((t.sell ? 4 : 0) + size)] += amount;
        }
        const double total = std::accumulate(amounts.begin(), amounts.end(), 0.0);
        int sum = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            const int percent = read.values[qsizetype(i)].toInt();
            // The page shows whole percentages, so each is allowed one point from the exact share,
            // while the eight integers must still add up to exactly 100.
            EXPECT_LE(std::abs(percent - amounts[i] / total * 100.0), 1.0) << code << " slice " << i;
            sum += percent;
        }
        EXPECT_EQ(sum, 100) << code;
        // The client's own chart builder must accept the values and colours as read.
        const analytics::PieChart chart =
            analytics::bigOrderPie(read.values, read.colours, s.name, s.code, kThursday);
        EXPECT_TRUE(chart.complete);
    }
}

TEST_F(MarketPagesTest, PieIsAllZeroBeforeTheFirstTrade)
{
    const analytics::SinglePieRead read =
        analytics::readSinglePie(page(bigOrderPath(stock("600036"), "single-pie"), at(kThursday, 9, 29, 59)));
    // Before the first trade there is no amount to share out, and every slice reads 0 instead of
    // failing.
    EXPECT_EQ(read.values, QStringList(8, u"0"_qs));
}

// --- holdings --------------------------------------------------------------------------------

QString holdingsPath(const StockInfo& stock)
{
    // Only act=ccx is served. Other act values get 404, as the address cases check.
    return QStringLiteral("/Themes/2009/ccfx/LoadData.aspx?act=ccx&stockCode=") + stock.code;
}

TEST_F(MarketPagesTest, HoldingsAreThirtyClosedDaysNewestFirst)
{
    const StockInfo& s = stock("600036");
    // At 10:31 the Thursday has not closed, so the newest row is the Wednesday.
    const Reply reply = fetch(holdingsPath(s), at(kThursday, 10, 31));
    ASSERT_EQ(reply.status, 200);
    // Lines end with LF alone, and the last one is terminated too.
    EXPECT_FALSE(reply.body.contains('\r'));
    EXPECT_TRUE(reply.body.endsWith('\n'));
    const analytics::HoldingsLists lists = analytics::readHoldings(QString::fromLatin1(reply.body));
    ASSERT_FALSE(lists.failed);
    ASSERT_EQ(lists.labels.size(), 30);
    // Labels are the day of the month only, newest first, stepping back over trading days.
    QDate day = kThursday.addDays(-1);
    for (qsizetype i = 0; i < 30; ++i, day = TradingCalendar::previousTradingDay(day))
        EXPECT_EQ(lists.labels[i], QString::number(day.day())) << i;

    const analytics::HoldingsChart chart = analytics::holdingsChart(lists);
    EXPECT_TRUE(chart.complete);
    ASSERT_EQ(chart.mainForce.size(), 30u);
    // The chart puts the rows oldest first, so its last point is the newest row, the Wednesday
    // whose label is 9.
    EXPECT_EQ(chart.mainForce.back().label, u"9"_qs); // the newest day is drawn rightmost
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_GT(chart.mainForce[i].value, 0.0);
        EXPECT_GT(chart.retail[i].value, 0.0);
        // Main force and retail are both positive percentages that leave room for a third share
        // below 100.
        EXPECT_LT(chart.mainForce[i].value + chart.retail[i].value, 100.0);
    }
}

TEST_F(MarketPagesTest, HoldingsOfADayDoNotDependOnWhenTheyAreAskedFor)
{
    const StockInfo& s = stock("300750");
    // The body is split on LF, so index i is the reply's i-th day.
    const QList<QByteArray> early = fetch(holdingsPath(s), at(kThursday, 10, 31)).body.split('\n');
    const QList<QByteArray> later = fetch(holdingsPath(s), at(kMonday, 15, 0)).body.split('\n');
    // Monday's reply begins with Monday, Friday and Thursday, then Wednesday as Thursday's began.
    EXPECT_TRUE(later[0].startsWith("2026-12-14 15:00:00,"));
    // Monday 15:00 counts Monday as closed, so its first three rows are Monday, Friday and
    // Thursday. Row 3 then matches the earlier reply's row 0, and row 10 matches row 7.
    EXPECT_EQ(later[3], early[0]);
    EXPECT_EQ(later[10], early[7]);
}

// The holdings follow the price: the main force gains on strong up days and loses on strong
// down days, the retail side the other way; neither jumps from one day to the next.
TEST_F(MarketPagesTest, HoldingsMoveSmoothlyWithTheDaysMove)
{
    // Counts the days whose direction is checked. The final bound ensures the sign checks actually
    // ran.
    int strongDays = 0;
    for (const StockInfo& s : market::StockCatalog::stocks()) {
        // At 16:00 the Thursday is closed, so chart index 29 is the Thursday itself.
        const analytics::HoldingsChart chart = analytics::holdingsChart(analytics::readHoldings(
            QString::fromLatin1(fetch(holdingsPath(s), at(kThursday, 16, 0)).body)));
        ASSERT_EQ(chart.mainForce.size(), 30u);
        QDate day = kThursday;
        // Index i is the day, and i - 1 is the trading day before it. The loop stops at 1, so the
        // unsigned index never wraps.
        for (std::size_t i = 29; i >= 1; --i, day = TradingCalendar::previousTradingDay(day)) {
            const double mainMove = chart.mainForce[i].value - chart.mainForce[i - 1].value;
            const double retailMove = chart.retail[i].value - chart.retail[i - 1].value;
            EXPECT_LT(std::abs(mainMove), 8.0) << qPrintable(s.code) << " " << i;
            EXPECT_LT(std::abs(retailMove), 8.0) << qPrintable(s.code) << " " << i;
            const qint64 number = TradingCalendar::dayNumber(day);
            // Percent change from the close of day number - 1. For example, closes of 1000 and
            // 1035 fen give 3.5, which requires the main force to rise but is still below the
            // 4-point threshold for the retail check.
            const double change =
                (double(model.closeFen(s, number)) / model.closeFen(s, number - 1) - 1.0) * 100.0;
            if (std::abs(change) >= 3.0) {
                ++strongDays;
                EXPECT_EQ(mainMove > 0, change > 0) << qPrintable(s.code) << " " << qPrintable(day.toString());
            }
            if (std::abs(change) >= 4.0) {
                EXPECT_EQ(retailMove < 0, change > 0) << qPrintable(s.code) << " " << qPrintable(day.toString());
            }
        }
    }
    EXPECT_GT(strongDays, 10);
}

// --- capital flow ----------------------------------------------------------------------------

struct FlowRowsCase {
    // Name, frozen instant, expected row count, and the first and last row times. The times stay
    // empty when no rows are expected.
    const char* name;
    QDateTime instant;
    int rows;
    const char* firstTime;
    const char* lastTime;
};

class MarketPagesFlowRowsTest : public MarketPagesTest,
                                public ::testing::WithParamInterface<FlowRowsCase> {};

// One row for each minute that has fully ended, with an empty page still giving a valid view.
TEST_P(MarketPagesFlowRowsTest, OneRowPerCompletedTradingMinute)
{
    const FlowRowsCase& c = GetParam();
    const QString body = page(u"/now-600036.html"_qs, c.instant);
    EXPECT_TRUE(body.contains(u"<title>招商银行(600036)今日资金流向</title>"_qs));
    const analytics::FlowRows rows = analytics::readCapitalFlowPage(body);
    ASSERT_EQ(rows.times.size(), c.rows);
    ASSERT_TRUE(analytics::capitalFlowView(rows).has_value());
    // With zero rows there are no first and last times to compare.
    if (c.rows == 0)
        return;
    EXPECT_EQ(rows.times.first(), QLatin1String(c.firstTime));
    EXPECT_EQ(rows.times.last(), QLatin1String(c.lastTime));
    // The day the page shows: the trading day at or before the instant. On Saturday that is the
    // Friday, and its date precedes the last row's time, followed by CRLF and the cell's end.
    const QDate shown = TradingCalendar::pointAt(c.instant).day;
    EXPECT_TRUE(body.contains(shown.toString(u"yyyy-MM-dd") + u' ' + QLatin1String(c.lastTime)
                              + QStringLiteral("\r\n</td>")));
}

// 10:31:30 gives the 61 minutes from 09:31 through 10:31. Over lunch the 120 morning minutes stay,
// and 13:01 adds the first afternoon minute.
INSTANTIATE_TEST_SUITE_P(
    MarketPages, MarketPagesFlowRowsTest,
    ::testing::Values(FlowRowsCase{"before_the_opening", at(kThursday, 9, 0), 0, "", ""},
                      FlowRowsCase{"at_09_30_59", at(kThursday, 9, 30, 59), 0, "", ""},
                      FlowRowsCase{"at_09_31_00", at(kThursday, 9, 31, 0), 1, "09:31:00", "09:31:00"},
                      FlowRowsCase{"at_10_31_30", at(kThursday, 10, 31, 30), 61, "09:31:00", "10:31:00"},
                      FlowRowsCase{"lunch_break", at(kThursday, 12, 0), 120, "09:31:00", "11:30:00"},
                      FlowRowsCase{"at_13_01_00", at(kThursday, 13, 1), 121, "09:31:00", "13:01:00"},
                      FlowRowsCase{"at_the_close", at(kThursday, 15, 0), 240, "09:31:00", "15:00:00"},
                      FlowRowsCase{"Saturday", at(kSaturday, 11, 0), 240, "09:31:00", "15:00:00"}),
    testsupport::CaseName());

TEST_F(MarketPagesTest, FlowTotalsAreTheModelsBoughtLessSoldLots)
{
    for (const char* code : {"600036", "600519", "000725"}) {
        const StockInfo& s = stock(code);
        const auto view = analytics::capitalFlowView(analytics::readCapitalFlowPage(
            page(QStringLiteral("/now-%1.html").arg(s.code), at(kThursday, 13, 1, 30))));
        ASSERT_TRUE(view.has_value()) << code;
        std::array<qint64, 4> expected{};
        qint64 net = 0;
        // The rows up to 13:01:00: the morning and the afternoon's trades up to 13:01:00.
        for (int second = 0; second <= kMorningSeconds + 60; ++second) {
            const Tick& t = tick(s, kThursday, second);
            // Bought lots count positive and sold lots negative.
            const qint64 lots = t.sell ? -t.lots : t.lots;
            // Each trade adds to one of four totals, chosen by the model's investor class for that
            // trade and stock.
            expected[std::size_t(TradeSizes::investorClass(t, s))] += lots;
            net += lots;
        }
        EXPECT_EQ(view->totals, expected) << code;
        // The four class totals together must equal the net of all trades.
        EXPECT_EQ(std::accumulate(view->totals.begin(), view->totals.end(), qint64(0)), net) << code;
    }
}

// Each row holds its minute's trades, whatever their class, and the price the quote shows at the
// row's time.
TEST_F(MarketPagesTest, FlowRowsAreTheirMinutesTradesAndPrice)
{
    const StockInfo& s = stock("000001");
    const QString body = page(u"/now-000001.html"_qs, at(kThursday, 15, 0));
    const analytics::FlowRows rows = analytics::readCapitalFlowPage(body);
    ASSERT_EQ(rows.times.size(), 240);
    // Keyed by the minute end that each trade closes into, so the keys are the row times.
    std::map<QTime, qint64> netByMinute;
    for (int second = 0; second <= kSessionSeconds; ++second) {
        const Tick& t = tick(s, kThursday, second);
        netByMinute[minuteEndOf(second)] += t.sell ? -t.lots : t.lots;
    }
    // The trades must spread over exactly 240 minutes, one for each row the page shows.
    ASSERT_EQ(netByMinute.size(), 240u);
    for (qsizetype row = 0; row < rows.times.size(); ++row) {
        const QTime time = QTime::fromString(rows.times[row], u"HH:mm:ss");
        qint64 net = 0;
        // A row's minute net is the sum across all investor-class columns at that row.
        for (const QStringList& column : rows.values)
            net += column[row].toLongLong();
        EXPECT_EQ(net, netByMinute[time]) << qPrintable(rows.times[row]);
        // The model's quote at the row's time on that day. Its last price, with two decimals, must
        // sit in the cell right after the time cell.
        const double price = model.quoteAt(s.code, QDateTime(kThursday, time))->last;
        EXPECT_TRUE(body.contains(QStringLiteral("%1\r\n</td>\r\n<td align=\"right\" nowrap=\"nowrap\">%2</td>")
                                      .arg(rows.times[row], QString::number(price, 'f', 2))))
            << qPrintable(rows.times[row]);
    }
}

TEST_F(MarketPagesTest, EveryInvestorClassCarriesFlowInADay)
{
    for (const StockInfo& s : market::StockCatalog::stocks()) {
        const analytics::FlowRows rows = analytics::readCapitalFlowPage(
            page(QStringLiteral("/now-%1.html").arg(s.code), at(kThursday, 15, 0)));
        for (const QStringList& column : rows.values)
            EXPECT_GT(column.size() - column.count(u"0"_qs), 10) << qPrintable(s.code);
    }
}

// --- minute chart ----------------------------------------------------------------------------

QImage minuteChart(const Reply& reply)
{
    // Reports the HTTP checks and still decodes, so a bad reply yields a null image for the size
    // checks to catch.
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "image/gif");
    EXPECT_TRUE(reply.body.startsWith("GIF89a"));
    return QImage::fromData(reply.body, "GIF");
}

bool isBlue(const QImage& image, int x, int y)
{
    // Exact pure blue, so other colours drawn on the chart never count as the price line.
    return image.pixel(x, y) == qRgb(0, 0, 255);
}

// The columns holding the blue price line: first and last, -1 without any.
std::pair<int, int> blueColumns(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // The first blue pixel is enough to mark a column, so the scan moves on to the next
            // column.
            if (isBlue(image, x, y)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// The row of the dashed previous-close line: the one with most pixels of its colour.
int dashedRow(const QImage& image)
{
    // The row with the most pixels of this exact grey wins. On a tie the upper row stays, because
    // the comparison is strict.
    const QRgb dash = qRgb(0x60, 0x60, 0x60);
    int best = -1;
    int bestCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == dash;
        if (count > bestCount) {
            best = y;
            bestCount = count;
        }
    }
    return best;
}

TEST_F(MarketPagesTest, MinuteChartDrawsTheDaySoFarInBlue)
{
    // A stock that did not close at its previous close, so the close has a side to stand on.
    const QDateTime close = at(kThursday, 15, 0);
    // Scans the catalog for a stock whose last price at the close differs from its previous close.
    const auto moved = std::find_if(market::StockCatalog::stocks().begin(),
                                    market::StockCatalog::stocks().end(), [&](const StockInfo& s) {
                                        const auto quote = model.quoteAt(s.code, close);
                                        return quote->last != quote->prevClose;
                                    });
    ASSERT_NE(moved, market::StockCatalog::stocks().end());
    // Same sh or sz prefix rule as the other pages, for example sz000001.gif.
    const QString path = QStringLiteral("/newchart/min/n/%1%2.gif")
                             .arg(moved->code.startsWith(u'6') ? u"sh"_qs : u"sz"_qs, moved->code);
    const QImage morning = minuteChart(fetch(path, at(kThursday, 10, 31)));
    const QImage closed = minuteChart(fetch(path, close));
    ASSERT_EQ(morning.size(), QSize(545, 300));
    ASSERT_EQ(closed.size(), QSize(545, 300));

    // The line starts at the same column at 10:31 and at the close, so only its end moves with
    // time.
    const auto [start, morningEnd] = blueColumns(morning);
    const auto [closedStart, closedEnd] = blueColumns(closed);
    ASSERT_GE(start, 0);
    EXPECT_EQ(closedStart, start);
    // 10:31 is 3660 of the day's 14400 trading seconds.
    EXPECT_NEAR(double(morningEnd - start) / (closedEnd - start), 3660.0 / 14400.0, 0.01);

    // The close stands on its side of the previous close.
    const auto quote = model.quoteAt(moved->code, close);
    const int dash = dashedRow(closed);
    int closeY = -1;
    // Stops at the topmost blue pixel of the last column, taken as the close.
    for (int y = 0; y < closed.height() && closeY < 0; ++y)
        closeY = isBlue(closed, closedEnd, y) ? y : -1;
    // Image rows grow downward, so a close above the previous close has a smaller y than the
    // dashed row.
    EXPECT_EQ(closeY < dash, quote->last > quote->prevClose);
}

TEST_F(MarketPagesTest, MinuteChartBeforeTheOpeningHasNoPriceLine)
{
    // The chart exists before the opening and has its previous-close line, but no price line yet.
    const QImage image = minuteChart(fetch(u"/newchart/min/n/sz000001.gif"_qs, at(kMonday, 9, 10)));
    ASSERT_EQ(image.size(), QSize(545, 300));
    EXPECT_EQ(blueColumns(image).first, -1);
    EXPECT_GE(dashedRow(image), 0);
}

// --- addresses -------------------------------------------------------------------------------

enum class Answer { NotFound, PageWithoutData, EmptyReply };

struct AddressCase {
    const char* name;
    const char* path;
    Answer answer;
};

class MarketPagesAddressTest : public MarketPagesTest,
                               public ::testing::WithParamInterface<AddressCase> {};

TEST_P(MarketPagesAddressTest, CodesOutsideTheCatalogOrOnTheWrongMarket)
{
    // NotFound needs only the status. EmptyReply needs a 200 with no body. PageWithoutData needs a
    // 200 page that names the code but carries none of the chart parameters.
    const AddressCase& c = GetParam();
    const Reply reply = fetch(QLatin1String(c.path), at(kThursday, 10, 31));
    if (c.answer == Answer::NotFound) {
        EXPECT_EQ(reply.status, 404);
        return;
    }
    ASSERT_EQ(reply.status, 200);
    if (c.answer == Answer::EmptyReply) {
        EXPECT_TRUE(reply.body.isEmpty());
        return;
    }
    const QString body = net::decodePage(reply.body, net::Encoding::Gbk);
    for (const char* parameter : {"values=", "values_2=", "x_labels=", "colours="})
        EXPECT_FALSE(body.contains(QLatin1String(parameter))) << parameter;
    EXPECT_TRUE(body.contains(u"600001"_qs));
}

// Well-formed codes that are not in the catalog get a data-less page for the big-order pages and
// an empty reply for holdings, but 404 for capital flow and the chart. A wrong market, a letter,
// or a wrong length gives 404.
INSTANTIATE_TEST_SUITE_P(
    MarketPages, MarketPagesAddressTest,
    ::testing::Values(
        AddressCase{"bar_unknown", "/stock/sh/600001/single-bar.htm", Answer::PageWithoutData},
        AddressCase{"day_unknown", "/stock/sh/600001/single-barDay.htm", Answer::PageWithoutData},
        AddressCase{"pie_unknown", "/stock/sh/600001/single-pie.htm", Answer::PageWithoutData},
        AddressCase{"bar_Shanghai_code_on_sz", "/stock/sz/600036/single-bar.htm", Answer::NotFound},
        AddressCase{"pie_Shenzhen_code_on_sh", "/stock/sh/000001/single-pie.htm", Answer::NotFound},
        AddressCase{"day_other_market", "/stock/bj/600036/single-barDay.htm", Answer::NotFound},
        AddressCase{"bar_letter_in_code", "/stock/sh/60003x/single-bar.htm", Answer::NotFound},
        AddressCase{"day_seven_digits", "/stock/sh/6000360/single-barDay.htm", Answer::NotFound},
        AddressCase{"holdings_unknown", "/Themes/2009/ccfx/LoadData.aspx?act=ccx&stockCode=600001",
                    Answer::EmptyReply},
        AddressCase{"holdings_malformed", "/Themes/2009/ccfx/LoadData.aspx?act=ccx&stockCode=60",
                    Answer::EmptyReply},
        AddressCase{"holdings_other_act", "/Themes/2009/ccfx/LoadData.aspx?act=x&stockCode=600036",
                    Answer::NotFound},
        AddressCase{"flow_unknown", "/now-600001.html", Answer::NotFound},
        AddressCase{"flow_malformed", "/now-60003.html", Answer::NotFound},
        AddressCase{"chart_unknown", "/newchart/min/n/sh600001.gif", Answer::NotFound},
        AddressCase{"chart_wrong_market", "/newchart/min/n/sz600036.gif", Answer::NotFound},
        AddressCase{"chart_no_market", "/newchart/min/n/600036.gif", Answer::NotFound}),
    testsupport::CaseName());

struct ContentTypeCase {
    const char* name;
    const char* path;
    const char* contentType;
};

class MarketPagesContentTypeTest : public MarketPagesTest,
                                   public ::testing::WithParamInterface<ContentTypeCase> {};

TEST_P(MarketPagesContentTypeTest, EachPageSaysWhatItIs)
{
    // Every page answers at 10:31 with its own Content-Type. An unknown code's big-order page
    // still answers as GB2312 HTML.
    const Reply reply = fetch(QLatin1String(GetParam().path), at(kThursday, 10, 31));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, GetParam().contentType);
}

INSTANTIATE_TEST_SUITE_P(
    MarketPages, MarketPagesContentTypeTest,
    ::testing::Values(
        ContentTypeCase{"bar", "/stock/sz/300059/single-bar.htm", "text/html; charset=gb2312"},
        ContentTypeCase{"day", "/stock/sz/300059/single-barDay.htm", "text/html; charset=gb2312"},
        ContentTypeCase{"pie", "/stock/sz/300059/single-pie.htm", "text/html; charset=gb2312"},
        ContentTypeCase{"unknown", "/stock/sz/300001/single-pie.htm", "text/html; charset=gb2312"},
        ContentTypeCase{"holdings", "/Themes/2009/ccfx/LoadData.aspx?act=ccx&stockCode=300059",
                        "text/plain; charset=gb2312"},
        ContentTypeCase{"flow", "/now-300059.html", "text/html; charset=gb2312"},
        ContentTypeCase{"chart", "/newchart/min/n/sz300059.gif", "image/gif"}),
    testsupport::CaseName());

} // namespace
