#pragma once

#include "market/marketmodel.h"

#include <QByteArray>
#include <QDateTime>

namespace market {

// The chart-image site's minute chart of a stock: a GIF picture, 545 × 300 pixels, white, with
// a light grid (a column per trading hour), the previous close as a dashed line across the
// price area, the day's price line so far in blue, scaled evenly about the previous close, and
// each minute's volume as a thin bar in the bottom quarter, red for a minute that closed up,
// green for one that closed down.
class MinuteChartPicture final {
public:
    static constexpr int kWidth = 545;
    static constexpr int kHeight = 300;

    static QByteArray render(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
};

} // namespace market
