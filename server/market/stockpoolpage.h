#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The stock-pool site's two lists, small enough for a 521 × 165 box: pool 1 the day's six
// strongest stocks so far, pool 2 the five with the most main-force money flowing in.
class StockPoolPage final {
public:
    static constexpr int kRows = 5;

    static QString render(const MarketModel& model, const QDateTime& now, int pool);
};

} // namespace market
