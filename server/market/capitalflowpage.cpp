/*
 * Builds one stock's capital-flow table page for an instant. minutesOf walks the day's path second
 * by second up to the instant and adds each tick to the bucket of its trading minute. render
 * writes the header row, then one row per completed minute through row and flowCell. Both take the
 * day from TradingCalendar::pointAt(now), so the rows' date matches the path that was read.
 */
#include "market/capitalflowpage.h"

#include "market/figures.h"
#include "market/tradesizes.h"

#include <array>
#include <vector>

namespace market {

namespace {

constexpr int kMinuteSeconds = 60;

struct Minute {
    QTime end;
    double price = 0;                // the last trade's, 元
    // The index is the value TradeSizes::investorClass gives, and row writes the entries in index
    // order, so that class order must match the 散户, 中户, 大户, 主力 heading columns.
    std::array<qint64, 4> netLots{}; // by investor class
};

QString flowCell(qint64 lots)
{
    // Zero lots keep the placeholder; a negative count carries its own minus sign, so -12 becomes
    // <font color="green">-12</font>.
    QString value = QStringLiteral("--");
    if (lots > 0)
        value = QStringLiteral("<font color=\"red\">%1</font>").arg(lots);
    else if (lots < 0)
        value = QStringLiteral("<font color=\"green\">%1</font>").arg(lots);
    return QStringLiteral("<td align=\"right\" nowrap=\"nowrap\">") + value
         + QStringLiteral("</td>\r\n");
}

QString row(const QDate& day, const Minute& minute)
{
    QString text = QStringLiteral("<tr onMouseOver=\"over()\" onMouseOut=\"out()\">\r\n"
                                  "<td nowrap=\"nowrap\">%1 %2\r\n</td>\r\n"
                                  "<td align=\"right\" nowrap=\"nowrap\">%3</td>\r\n")
                       .arg(day.toString(QStringLiteral("yyyy-MM-dd")),
                            minute.end.toString(QStringLiteral("HH:mm:ss")),
                            figures::price(minute.price));
    for (qint64 lots : minute.netLots)
        text += flowCell(lots);
    return text + QStringLiteral("</tr>\r\n");
}

// The completed minutes of the day shown at the instant.
std::vector<Minute> minutesOf(const MarketModel& model, const StockInfo& stock, const QDateTime& now)
{
    const SessionPoint point = TradingCalendar::pointAt(now);
    const int complete = TradingCalendar::periodsCompleteAt(point.second, kMinuteSeconds);
    std::vector<Minute> minutes(static_cast<std::size_t>(complete));
    // Before the first minute completes, the path is not read at all and the vector is empty.
    if (complete == 0)
        return minutes;
    const DayPath& path = model.dayPath(stock, point.day);
    // Every second up to and including the instant is read; each later second overwrites the
    // minute's price, so it ends as the price of the minute's last second.
    for (int second = 0; second <= point.second; ++second) {
        const int index = TradingCalendar::periodOf(second, kMinuteSeconds);
        // Seconds of the minute still under way are skipped, so a partial minute never shows as a
        // row.
        if (index >= complete)
            continue;
        const Tick& tick = path.at(second);
        Minute& minute = minutes[std::size_t(index)];
        minute.price = tick.priceFen / 100.0;
        // A selling tick subtracts its lots and a buying one adds them: 30 lots bought and 12 sold
        // in one class give +18.
        minute.netLots[std::size_t(TradeSizes::investorClass(tick, stock))] += tick.sell ? -tick.lots
                                                                                  : tick.lots;
    }
    // End times come from the period index alone, so every completed minute gets its end time
    // whatever ticks it held.
    for (int index = 0; index < complete; ++index)
        minutes[std::size_t(index)].end = TradingCalendar::timeOfSecond(
            TradingCalendar::periodEnd(index, kMinuteSeconds));
    return minutes;
}

} // namespace

QString CapitalFlowPage::render(const MarketModel& model, const StockInfo& stock,
                                const QDateTime& now)
{
    const QDate day = TradingCalendar::pointAt(now).day;
    QString page = QStringLiteral("<html>\r\n<head>\r\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=gb2312\">\r\n<title>%1(%2)今日资金流向</title>\r\n"
                                  "</head>\r\n<body>\r\n<table>\r\n"
                                  "<tr><th>时间</th><th>价格</th><th>散户</th><th>中户</th>"
                                  "<th>大户</th><th>主力</th></tr>\r\n")
                       .arg(stock.name, stock.code);
    for (const Minute& minute : minutesOf(model, stock, now))
        page += row(day, minute);
    return page + QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
}

} // namespace market
