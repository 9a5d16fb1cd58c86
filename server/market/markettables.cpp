/*
 * Provides shared helpers for the market data pages. quotes collects each catalog stock's quote at
 * one instant, and top ranks them. The heading and cell functions produce matching columns, so
 * each table's header list and row lists keep the same length and order.
 */
#include "market/markettables.h"

#include "market/panelpage.h"
#include "market/wording.h"

#include <algorithm>

namespace market {

std::vector<StockQuote> MarketTables::quotes(const MarketModel& model, const QDateTime& now,
                                             const std::function<bool(const StockInfo&)>& filter)
{
    std::vector<StockQuote> all;
    for (const StockInfo& stock : StockCatalog::stocks()) {
        if (!filter || filter(stock))
            all.push_back(*model.quoteAt(stock.code, now));
    }
    return all;
}

std::vector<StockQuote> MarketTables::top(std::vector<StockQuote> quotes, int count,
                                          const std::function<double(const StockQuote&)>& key)
{
    // The sort is stable, so equal keys keep their incoming order, which is catalog order when the
    // input comes from quotes.
    std::stable_sort(quotes.begin(), quotes.end(),
                     [&](const StockQuote& a, const StockQuote& b) { return key(a) > key(b); });
    if (int(quotes.size()) > count)
        quotes.resize(std::size_t(count));
    return quotes;
}

QStringList MarketTables::quoteHeadings()
{
    return {QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("最新价"), QStringLiteral("涨跌幅")};
}

QStringList MarketTables::quoteCells(const StockQuote& quote)
{
    const double pct = quote.changePercent();
    return {quote.stock->code, PanelPage::escaped(quote.stock->name), PanelPage::price(quote.last),
            PanelPage::signedCell(Wording::signedPercent(pct), pct)};
}

QStringList MarketTables::flowHeadings()
{
    return {QStringLiteral("主力净流入"), QStringLiteral("超大单"), QStringLiteral("大单"), QStringLiteral("中单"),
            QStringLiteral("小单"), QStringLiteral("成交额")};
}

QStringList MarketTables::flowCells(const FundFlow& flow)
{
    QStringList cells{PanelPage::signedCell(Wording::money(flow.mainNet()), flow.mainNet())};
    // Walks net from index 3 down to 0 so the cells line up with the headings, from the largest
    // order class to the smallest.
    for (int i = 3; i >= 0; --i)
        cells << PanelPage::signedCell(Wording::money(flow.net[std::size_t(i)]), flow.net[std::size_t(i)]);
    return cells << Wording::money(flow.amount);
}

QString MarketTables::asOf(const QDateTime& now)
{
    return QStringLiteral("数据时间：") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace market
