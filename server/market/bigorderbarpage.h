#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The big-order site's single-bar page (ChartObjectPage): today's big-order volume per completed
// half-hour window, 9:30-10:00 … 14:30-15:00, in 万股 rounded to the nearest:
//   values=BUY,…&values_2=SELL,…&
// Before the first window is complete both lists are empty ("values=&values_2=&"), which the
// client reads as no data yet.
class BigOrderBarPage final {
public:
    static QString render(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
};

} // namespace market
