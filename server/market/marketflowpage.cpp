/*
 * Renders the market fund flow page. One pass over every quote at the instant adds each stock's
 * FundFlow to its exchange's total and keeps the pair for ranking. The exchange totals and their
 * sum fill the first table. The stocks ranked by main-force net inflow fill the second. PanelPage
 * frames both.
 */
#include "market/marketflowpage.h"

#include "market/fundflow.h"
#include "market/markettables.h"
#include "market/panelpage.h"

#include <algorithm>

namespace market {

QString MarketFlowPage::render(const MarketModel& model, const QDateTime& now)
{
    FundFlow shanghai;
    FundFlow shenzhen;
    std::vector<std::pair<FundFlow, StockQuote>> stocks;
    for (const StockQuote& q : MarketTables::quotes(model, now)) {
        const FundFlow flow = FundFlow::of(model, *q.stock, now);
        (StockCatalog::belongsTo(*q.stock, IndexId::Shanghai) ? shanghai : shenzhen).add(flow);
        stocks.push_back({flow, q});
    }
    // Copying first lets Shenzhen be added without changing the Shanghai row.
    FundFlow both = shanghai;
    both.add(shenzhen);

    std::vector<QStringList> markets;
    for (const auto& [name, flow] : {std::pair{QStringLiteral("沪市"), shanghai}, std::pair{QStringLiteral("深市"), shenzhen},
                                     std::pair{QStringLiteral("两市合计"), both}})
        markets.push_back(QStringList{name} << MarketTables::flowCells(flow));

    // The sort is stable, so equal main-force inflows keep catalog order. With fewer than
    // kTopStocks stocks, all of them are listed.
    std::stable_sort(stocks.begin(), stocks.end(),
                     [](const auto& a, const auto& b) { return a.first.mainNet() > b.first.mainNet(); });
    std::vector<QStringList> leaders;
    for (std::size_t i = 0; i < stocks.size() && int(i) < kTopStocks; ++i)
        leaders.push_back(MarketTables::quoteCells(stocks[i].second) << MarketTables::flowCells(stocks[i].first));

    const QString content = PanelPage::paragraph(MarketTables::asOf(now))
        + PanelPage::table(QStringList{QStringLiteral("市场")} << MarketTables::flowHeadings(), markets)
        + PanelPage::heading(QStringLiteral("主力资金流入前十"))
        + PanelPage::table(MarketTables::quoteHeadings() << MarketTables::flowHeadings(), leaders);
    return PanelPage::render({QStringLiteral("大盘资金流向"), 929, 0, {}}, content);
}

} // namespace market
