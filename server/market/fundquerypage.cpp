/*
 * Builds one stock's fund query table. When the stock has traded and today is not yet a closed
 * day, the first row is today so far. Then come kEarlierDays closed days, newest first, each with
 * date, price, change and the flow cells from MarketTables.
 */
#include "market/fundquerypage.h"

#include "market/fundflow.h"
#include "market/markettables.h"
#include "market/panelpage.h"
#include "market/wording.h"

namespace market {

namespace {

QStringList dayRow(const QDate& day, double price, double percent, const FundFlow& flow)
{
    return QStringList{day.toString(QStringLiteral("yyyy-MM-dd")), PanelPage::price(price),
                       PanelPage::signedCell(Wording::signedPercent(percent), percent)}
           << MarketTables::flowCells(flow);
}

} // namespace

QString FundQueryPage::render(const MarketModel& model, const StockInfo* stock, const QDateTime& now)
{
    // Without a stock, the page only asks for a six-digit code.
    if (!stock)
        return PanelPage::render({QStringLiteral("资金查询"), 929, 0, {}},
                                 PanelPage::paragraph(QStringLiteral("请输入正确的六位股票代码。")));
    std::vector<QStringList> rows;
    const StockQuote q = *model.quoteAt(stock->code, now);
    const QDate today = TradingCalendar::pointAt(now).day;
    // Once today is itself the last closed day, the loop below starts at today. Adding it here as
    // well would list it twice.
    if (q.traded && today != TradingCalendar::lastClosedDay(now))
        rows.push_back(dayRow(today, q.last, q.changePercent(), FundFlow::of(model, *stock, now)));
    QDate day = TradingCalendar::lastClosedDay(now);
    // `day` starts at the last closed day and steps back one trading day per row, so with
    // kEarlierDays at 5 the rows cover five closed days.
    for (int n = 0; n < kEarlierDays; ++n, day = TradingCalendar::previousTradingDay(day)) {
        const DayClose close = model.dayClose(*stock, TradingCalendar::dayNumber(day));
        rows.push_back(dayRow(day, close.close, close.changePercent(), FundFlow::ofDay(model, *stock, day)));
    }
    const QStringList headings = QStringList{QStringLiteral("日期"), QStringLiteral("价格"), QStringLiteral("涨跌幅")}
                               << MarketTables::flowHeadings();
    const QString title = QStringLiteral("%1(%2)资金查询").arg(stock->name, stock->code);
    return PanelPage::render({title, 929, 0, {}}, PanelPage::paragraph(MarketTables::asOf(now)) + PanelPage::table(headings, rows));
}

} // namespace market
