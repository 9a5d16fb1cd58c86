#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The big-order site's single-pie page (ChartObjectPage): each order-size class's share of the
// amount traded today so far, whole percent summing to 100 (all 0 before the first trade),
//   values=B1,B2,B3,B4,S1,S2,S3,S4&colours=#FF6666,…,#336600&tool_tip=#val#%&values=BUY,SELL&
// buying below 50万 元, 50万-200万, 200万-500万, above 500万, then selling in the same classes.
// The second values= is the tool tip's buy and sell split; readers take the first.
class BigOrderPiePage final {
public:
    static constexpr int kSlices = 8;

    static QString render(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
};

} // namespace market
