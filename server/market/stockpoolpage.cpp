/*
 * Renders the stock-pool panel. Pool 2 ranks every quoted stock by main-force net inflow and adds
 * that amount as a signed extra column; any other pool number ranks by the day's change percent.
 * Both lists stop at kRows and go through the same cell, table and panel helpers.
 */
#include "market/stockpoolpage.h"

#include "market/fundflow.h"
#include "market/markettables.h"
#include "market/panelpage.h"
#include "market/wording.h"

namespace market {

namespace {

std::vector<QStringList> strongest(const MarketModel& model, const QDateTime& now)
{
    std::vector<QStringList> rows;
    for (const StockQuote& q : MarketTables::top(MarketTables::quotes(model, now), StockPoolPage::kRows,
                                                 [](const StockQuote& q) { return q.changePercent(); }))
        rows.push_back(MarketTables::quoteCells(q));
    return rows;
}

std::vector<QStringList> mostInflow(const MarketModel& model, const QDateTime& now)
{
    std::vector<std::pair<double, QStringList>> ranked;
    for (const StockQuote& q : MarketTables::quotes(model, now)) {
        const double main = FundFlow::of(model, *q.stock, now).mainNet();
        ranked.push_back({main, MarketTables::quoteCells(q) << PanelPage::signedCell(Wording::money(main), main)});
    }
    // stable_sort keeps the quote order among stocks with equal inflow, so ties list the same way
    // on every render; the descending order puts the largest inflow first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < ranked.size() && int(i) < StockPoolPage::kRows; ++i)
        rows.push_back(ranked[i].second);
    return rows;
}

} // namespace

QString StockPoolPage::render(const MarketModel& model, const QDateTime& now, int pool)
{
    QStringList headings = MarketTables::quoteHeadings();
    if (pool == 2)
        headings << QStringLiteral("主力净流入");
    const QString title = pool == 2 ? QStringLiteral("股票池2：主力资金流入") : QStringLiteral("股票池1：今日强势股");
    const QString content = PanelPage::table(headings, pool == 2 ? mostInflow(model, now) : strongest(model, now));
    // The title carries the render time, for example "（14:05）".
    return PanelPage::render({title + now.toString(QStringLiteral("（HH:mm）")), 515, 0, {}}, content);
}

} // namespace market
