/*
 * Renders the ChiNext panel from the board's quotes, ordered by change percent through
 * MarketTables::top. Each quote is joined with its fund flow, and the summary line is built in the
 * same pass.
 */
#include "market/chinextpage.h"

#include "market/fundflow.h"
#include "market/markettables.h"
#include "market/panelpage.h"
#include "market/wording.h"

namespace market {

QString ChiNextPage::render(const MarketModel& model, const QDateTime& now)
{
    std::vector<StockQuote> board = MarketTables::quotes(
        model, now, [](const StockInfo& s) { return s.code.startsWith(QStringLiteral("300")); });
    // Passing the whole board size as the count keeps every stock and only reorders them.
    board = MarketTables::top(board, int(board.size()), [](const StockQuote& q) { return q.changePercent(); });
    int rising = 0;
    FundFlow total;
    std::vector<QStringList> rows;
    for (const StockQuote& q : board) {
        const FundFlow flow = FundFlow::of(model, *q.stock, now);
        total.add(flow);
        // Only a positive change counts as rising; the summary counts every other stock as flat or
        // falling.
        rising += q.change() > 0 ? 1 : 0;
        // Quote cells come before flow cells, matching the heading list built the same way below.
        rows.push_back(MarketTables::quoteCells(q) << MarketTables::flowCells(flow));
    }
    const QString summary = QStringLiteral("创业板%1只股票：%2只上涨，%3只平盘或下跌；成交额%4元，主力净流入%5元。")
                                .arg(board.size()).arg(rising).arg(int(board.size()) - rising)
                                .arg(Wording::money(total.amount), Wording::money(total.mainNet()));
    return PanelPage::render({QStringLiteral("创业板"), 929, 0, {}},
                             PanelPage::paragraph(MarketTables::asOf(now)) + PanelPage::paragraph(summary)
                                 + PanelPage::table(MarketTables::quoteHeadings() << MarketTables::flowHeadings(), rows));
}

} // namespace market
