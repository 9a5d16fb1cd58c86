/*
 * Builds three ranking tables from one snapshot of all quotes at the instant. Each is picked by
 * MarketTables::top with a different key: change, negated change and turnover.
 */
#include "market/rankingpage.h"

#include "market/markettables.h"
#include "market/panelpage.h"
#include "market/wording.h"

namespace market {

namespace {

QString ranking(const QString& title, const std::vector<StockQuote>& quotes)
{
    std::vector<QStringList> rows;
    // Places count from 1, in the order top returns the quotes.
    int place = 0;
    for (const StockQuote& q : quotes)
        rows.push_back(QStringList{QString::number(++place)} << MarketTables::quoteCells(q) << Wording::money(q.amount));
    return PanelPage::heading(title)
         + PanelPage::table(QStringList{QStringLiteral("排名")} << MarketTables::quoteHeadings() << QStringLiteral("成交额"),
                            rows);
}

} // namespace

QString RankingPage::render(const MarketModel& model, const QDateTime& now)
{
    const std::vector<StockQuote> all = MarketTables::quotes(model, now);
    // The fallers list reuses top with the change negated, so the same ordering that picks the
    // largest gains picks the largest falls.
    const QString content = PanelPage::paragraph(MarketTables::asOf(now))
        + ranking(QStringLiteral("涨幅榜"), MarketTables::top(all, kRows, [](const StockQuote& q) { return q.changePercent(); }))
        + ranking(QStringLiteral("跌幅榜"), MarketTables::top(all, kRows, [](const StockQuote& q) { return -q.changePercent(); }))
        + ranking(QStringLiteral("成交额榜"), MarketTables::top(all, kRows, [](const StockQuote& q) { return q.amount; }));
    return PanelPage::render({QStringLiteral("沪深排行榜"), 929, 0, {}}, content);
}

} // namespace market
