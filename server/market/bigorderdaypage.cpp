#include "market/bigorderdaypage.h"

#include "market/chartobjectpage.h"
#include "market/tradesizes.h"

#include <QStringList>

#include <algorithm>

namespace market {

namespace {

struct DayVolume {
    qint64 buyShares = 0;
    qint64 sellShares = 0;
};

DayVolume bigOrdersOf(const MarketModel& model, const StockInfo& stock, const QDate& day)
{
    const DayPath& path = model.dayPath(stock, day);
    DayVolume volume;
    for (int second = 0; second <= kSessionSeconds; ++second) {
        const Tick& tick = path.at(second);
        if (TradeSizes::isBigOrder(tick))
            (tick.sell ? volume.sellShares : volume.buyShares) += qint64(tick.lots) * 100;
    }
    return volume;
}

} // namespace

QString BigOrderDayPage::render(const MarketModel& model, const StockInfo& stock,
                                const QDateTime& now)
{
    std::vector<QDate> days;
    for (QDate day = TradingCalendar::lastClosedDay(now); int(days.size()) < kDays;
         day = TradingCalendar::previousTradingDay(day))
        days.push_back(day);
    std::reverse(days.begin(), days.end());

    std::vector<qint64> buy;
    std::vector<qint64> sell;
    QStringList labels;
    for (const QDate& day : days) {
        const DayVolume volume = bigOrdersOf(model, stock, day);
        buy.push_back(volume.buyShares);
        sell.push_back(volume.sellShares);
        labels << QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
    }
    std::vector<qint64> both = buy;
    both.insert(both.end(), sell.begin(), sell.end());
    return ChartObjectPage::render(
        QStringLiteral("近10日大单统计"), stock.name + QStringLiteral("大单成交"),
        {{QStringLiteral("values"), ChartObjectPage::list(buy)},
         {QStringLiteral("values_2"), ChartObjectPage::list(sell)},
         {QStringLiteral("x_labels"), labels.join(QLatin1Char(','))},
         {QStringLiteral("y_max"), QString::number(ChartObjectPage::scaleTop(both))}});
}

} // namespace market
