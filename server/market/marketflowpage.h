#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The market data site's market fund flow: the day's money flow by class for Shanghai,
// Shenzhen and both together, and the ten stocks drawing the most main-force money.
class MarketFlowPage final {
public:
    static constexpr int kTopStocks = 10;

    static QString render(const MarketModel& model, const QDateTime& now);
};

} // namespace market
