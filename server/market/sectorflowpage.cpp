/*
 * Groups the quotes at the instant by their stock's sector. For each sector it sums the fund flow
 * and the change percents and tracks the strongest stock. It then renders one row per sector,
 * ordered by main net inflow, largest first.
 */
#include "market/sectorflowpage.h"

#include "market/fundflow.h"
#include "market/markettables.h"
#include "market/panelpage.h"
#include "market/wording.h"

#include <algorithm>
#include <map>

namespace market {

namespace {

// flow sums the sector's FundFlow values, changeSum its change percents, stocks counts its
// members, and leader holds the best mover so far.
struct Sector {
    QString name;
    FundFlow flow;
    double changeSum = 0;
    int stocks = 0;
    StockQuote leader;
};

std::vector<Sector> sectorsAt(const MarketModel& model, const QDateTime& now)
{
    // The map keys on name, so sectors start in name order, and stable_sort keeps that order among
    // equal inflows.
    std::map<QString, Sector> byName;
    for (const StockQuote& q : MarketTables::quotes(model, now)) {
        Sector& s = byName[q.stock->sector];
        s.name = q.stock->sector;
        s.flow.add(FundFlow::of(model, *q.stock, now));
        s.changeSum += q.changePercent();
        // The first stock always becomes leader, so every sector has one. Later stocks replace it
        // only on a strictly higher change, so ties keep the earlier stock.
        if (s.stocks++ == 0 || q.changePercent() > s.leader.changePercent())
            s.leader = q;
    }
    std::vector<Sector> sectors;
    for (auto& [name, sector] : byName)
        sectors.push_back(std::move(sector));
    std::stable_sort(sectors.begin(), sectors.end(),
                     [](const Sector& a, const Sector& b) { return a.flow.mainNet() > b.flow.mainNet(); });
    return sectors;
}

} // namespace

QString SectorFlowPage::render(const MarketModel& model, const QDateTime& now)
{
    std::vector<QStringList> rows;
    for (const Sector& s : sectorsAt(model, now)) {
        // stocks is at least 1, because a sector exists only once a stock was added. For example,
        // changes of 2% and -1% average to 0.5%.
        const double average = s.changeSum / s.stocks;
        rows.push_back(QStringList{PanelPage::escaped(s.name), PanelPage::signedCell(Wording::signedPercent(average), average)}
                       << MarketTables::flowCells(s.flow)
                       << PanelPage::escaped(s.leader.stock->name));
    }
    const QStringList headings = QStringList{QStringLiteral("板块"), QStringLiteral("平均涨跌幅")}
                               << MarketTables::flowHeadings() << QStringLiteral("领涨股");
    return PanelPage::render({QStringLiteral("板块资金流向"), 929, 0, {}},
                             PanelPage::paragraph(MarketTables::asOf(now)) + PanelPage::table(headings, rows));
}

} // namespace market
