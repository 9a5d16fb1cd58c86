#include "market/bigorderpiepage.h"

#include "market/chartobjectpage.h"
#include "market/tradesizes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace market {

namespace {

// Whole percents of the amounts, summing to exactly 100 unless everything is 0: each share
// rounded down, the points left over going to the largest remainders (an earlier one on a tie).
std::vector<qint64> percents(const std::vector<double>& amounts)
{
    std::vector<qint64> whole(amounts.size(), 0);
    const double total = std::accumulate(amounts.begin(), amounts.end(), 0.0);
    if (!(total > 0))
        return whole;
    std::vector<double> remainder(amounts.size(), 0.0);
    qint64 given = 0;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const double share = amounts[i] / total * 100.0;
        whole[i] = qint64(std::floor(share));
        remainder[i] = share - double(whole[i]);
        given += whole[i];
    }
    std::vector<std::size_t> order(amounts.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainder[a] > remainder[b]; });
    for (std::size_t i = 0; given < 100 && i < order.size(); ++i, ++given)
        ++whole[order[i]];
    return whole;
}

} // namespace

QString BigOrderPiePage::render(const MarketModel& model, const StockInfo& stock,
                                const QDateTime& now)
{
    const SessionPoint point = TradingCalendar::pointAt(now);
    std::vector<double> amounts(kSlices, 0.0);
    if (point.second != kBeforeOpen) {
        const DayPath& path = model.dayPath(stock, point.day);
        for (int second = 0; second <= point.second; ++second) {
            const Tick& tick = path.at(second);
            const int slice = (tick.sell ? TradeSizes::kPieClasses : 0) + TradeSizes::pieClass(tick);
            amounts[std::size_t(slice)] += TradeSizes::amount(tick);
        }
    }
    const std::vector<qint64> slices = percents(amounts);
    const double bought = std::accumulate(amounts.begin(), amounts.begin() + TradeSizes::kPieClasses, 0.0);
    const double sold = std::accumulate(amounts.begin() + TradeSizes::kPieClasses, amounts.end(), 0.0);
    const std::vector<qint64> sides = percents({bought, sold});
    return ChartObjectPage::render(
        QStringLiteral("今日大单成交分布"), stock.name + QStringLiteral("成交分布"),
        {{QStringLiteral("values"), ChartObjectPage::list(slices)},
         {QStringLiteral("colours"),
          QStringLiteral("#FF6666,#FF3333,#CC3333,#990000,#99FF00,#00CC33,#009966,#336600")},
         {QStringLiteral("tool_tip"), QStringLiteral("#val#%")},
         {QStringLiteral("values"), ChartObjectPage::list(sides)}});
}

} // namespace market
