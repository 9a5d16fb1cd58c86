/*
 * Collects one closed day's figures at construction: both indices at 15:00, and each catalogue
 * stock's close and main-force net inflow. The stocks are kept in two orders, by change for
 * moversTable and by inflow for inflowLeaders. indexSummary and moversTable only format what the
 * constructor stored.
 */
#include "market/dayreview.h"

#include "market/fundflow.h"
#include "market/panelpage.h"
#include "market/wording.h"

#include <algorithm>

namespace market {

DayReview::DayReview(const MarketModel& model, const QDate& day)
    : m_day(day),
      m_shanghai(model.indexAt(IndexId::Shanghai, QDateTime(day, QTime(15, 0)))),
      m_shenzhen(model.indexAt(IndexId::Shenzhen, QDateTime(day, QTime(15, 0))))
{
    const qint64 number = TradingCalendar::dayNumber(day);
    // The pointers refer to the catalogue's entries, not to copies.
    for (const StockInfo& stock : StockCatalog::stocks())
        m_stocks.push_back({&stock, model.dayClose(stock, number), FundFlow::ofDay(model, stock, day).mainNet()});
    std::vector<Mover> byMoney = m_stocks;
    // Both sorts are stable, so stocks with equal values keep catalogue order and ties come out
    // the same on every build.
    std::stable_sort(byMoney.begin(), byMoney.end(), [](const Mover& a, const Mover& b) { return a.mainNet > b.mainNet; });
    for (const Mover& m : byMoney)
        m_inflow.push_back(m.stock);
    std::stable_sort(m_stocks.begin(), m_stocks.end(), [](const Mover& a, const Mover& b) {
        return a.close.changePercent() > b.close.changePercent();
    });
}

QString DayReview::indexSummary() const
{
    // The rising and falling counts come from the Shanghai quote only.
    return QStringLiteral("%1，上证指数收报%2点，%3；深证成指收报%4点，%5。沪市%6家上涨，%7家下跌。")
        .arg(m_day.toString(QStringLiteral("yyyy年M月d日")), QString::number(m_shanghai.last, 'f', 2),
             Wording::move(m_shanghai.changePercent()), QString::number(m_shenzhen.last, 'f', 2),
             Wording::move(m_shenzhen.changePercent()), QString::number(m_shanghai.rising),
             QString::number(m_shanghai.falling));
}

QString DayReview::moversTable() const
{
    std::vector<QStringList> rows;
    auto row = [&](const QString& kind, const Mover& m) {
        const double pct = m.close.changePercent();
        rows.push_back({kind, m.stock->code, PanelPage::escaped(m.stock->name), PanelPage::price(m.close.close),
                        PanelPage::signedCell(Wording::signedPercent(pct), pct),
                        PanelPage::signedCell(Wording::money(m.mainNet), m.mainNet)});
    };
    // This needs at least kMovers stocks. The leaders come from the front and the laggards from
    // the back, weakest first; with fewer than twice kMovers stocks the two groups share rows.
    for (int i = 0; i < kMovers; ++i)
        row(QStringLiteral("领涨"), m_stocks[std::size_t(i)]);
    for (int i = 0; i < kMovers; ++i)
        row(QStringLiteral("领跌"), m_stocks[m_stocks.size() - 1 - std::size_t(i)]);
    return PanelPage::table({QStringLiteral("类别"), QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("收盘价"),
                             QStringLiteral("涨跌幅"), QStringLiteral("主力净流入")},
                            rows);
}

} // namespace market
