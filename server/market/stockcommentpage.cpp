/*
 * Builds a stock's one-line comment and wraps it in a small HTML page. comment joins today's move,
 * taken from the model's quote, with a five-day trend taken from closed days, and verdict turns
 * that trend into a fixed phrase. render only formats; every figure in it comes from comment.
 */
#include "market/stockcommentpage.h"

#include "market/wording.h"

namespace market {

namespace {

constexpr int kTrendDays = 5;

// The move over the last five closed trading days, in percent.
double trendPercent(const MarketModel& model, const StockInfo& stock, const QDateTime& now)
{
    // Day numbers count trading days only, so going back kTrendDays - 1 crosses weekends: with
    // last = 100 the span opens at the previous close of day 96 and ends at the close of day 100,
    // which is five daily moves.
    const qint64 last = TradingCalendar::dayNumber(TradingCalendar::lastClosedDay(now));
    const double from = model.dayClose(stock, last - kTrendDays + 1).prevClose;
    const double to = model.dayClose(stock, last).close;
    // A start price of zero gives a flat trend instead of a division by zero.
    return from > 0 ? (to - from) / from * 100.0 : 0.0;
}

// Trend bands in percent: 5 and up; 1 to under 5; strictly between -1 and 1; -5 to -1 with -5 left
// out; -5 and below. A trend of exactly 1.0 reads 走势偏强.
QString verdict(double trend)
{
    if (trend >= 5)
        return QStringLiteral("短线强势，注意追高风险");
    if (trend >= 1)
        return QStringLiteral("走势偏强，可持股观察");
    if (trend > -1)
        return QStringLiteral("横盘整理，方向待选择");
    if (trend > -5)
        return QStringLiteral("走势偏弱，宜观望");
    return QStringLiteral("短线弱势，等待企稳");
}

} // namespace

QString StockCommentPage::comment(const MarketModel& model, const StockInfo& stock, const QDateTime& now)
{
    const StockQuote quote = *model.quoteAt(stock.code, now);
    const double trend = trendPercent(model, stock, now);
    const QString today = quote.traded ? QStringLiteral("今日") + Wording::move(quote.changePercent())
                                       : QStringLiteral("今日未开盘");
    return today + QStringLiteral("，近五日") + Wording::move(trend) + QStringLiteral("，") + verdict(trend);
}

QString StockCommentPage::render(const MarketModel& model, const StockInfo& stock, const QDateTime& now)
{
    // arg with three values fills %1, %2 and %3 in one pass, so a % inside the name is never
    // filled again; %1 is used twice, in the title and in the first cell.
    return QStringLiteral("<html>\r\n<head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                          "<title>%1(%2)千股千评</title>\r\n</head>\r\n<body>\r\n<table>\r\n"
                          "<tr><td width=\"80\">%1</td>\r\n"
                          "<td width=\"156\">&nbsp;<font color=\"#000080\">%3</font></td></tr>\r\n"
                          "</table>\r\n</body>\r\n</html>\r\n")
        .arg(stock.name, stock.code, comment(model, stock, now).toHtmlEscaped());
}

} // namespace market
