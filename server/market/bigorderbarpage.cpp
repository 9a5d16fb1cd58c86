#include "market/bigorderbarpage.h"

#include "market/chartobjectpage.h"
#include "market/tradesizes.h"

namespace market {

namespace {

constexpr int kWindowSeconds = 1800;

// 手 to 万股, to the nearest.
qint64 tenThousandShares(qint64 lots)
{
    return (lots + 50) / 100;
}

} // namespace

QString BigOrderBarPage::render(const MarketModel& model, const StockInfo& stock,
                                const QDateTime& now)
{
    const SessionPoint point = TradingCalendar::pointAt(now);
    const int windows = TradingCalendar::periodsCompleteAt(point.second, kWindowSeconds);
    std::vector<qint64> buy(std::size_t(windows), 0);
    std::vector<qint64> sell(std::size_t(windows), 0);
    if (windows > 0) {
        const DayPath& path = model.dayPath(stock, point.day);
        for (int second = 0; second <= point.second; ++second) {
            const Tick& tick = path.at(second);
            const int window = TradingCalendar::periodOf(second, kWindowSeconds);
            if (window < windows && TradeSizes::isBigOrder(tick))
                (tick.sell ? sell : buy)[std::size_t(window)] += tick.lots;
        }
    }
    for (std::size_t i = 0; i < buy.size(); ++i) {
        buy[i] = tenThousandShares(buy[i]);
        sell[i] = tenThousandShares(sell[i]);
    }
    ChartObjectPage::Parameters parameters;
    if (windows > 0)
        parameters.push_back({QStringLiteral("bg_colour"), QStringLiteral("#FFFFFF")});
    parameters.push_back({QStringLiteral("values"), ChartObjectPage::list(buy)});
    parameters.push_back({QStringLiteral("values_2"), ChartObjectPage::list(sell)});
    if (windows > 0) {
        std::vector<qint64> both = buy;
        both.insert(both.end(), sell.begin(), sell.end());
        parameters.push_back({QStringLiteral("y_max"), QString::number(ChartObjectPage::scaleTop(both))});
    }
    return ChartObjectPage::render(QStringLiteral("今日每半小时大单统计"),
                                   stock.name + QStringLiteral("大单成交"), parameters);
}

} // namespace market
