#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The market data site's fund query of one stock: its money flow by class today so far and on
// each of the five trading days before. Without a known stock (nullptr) the page only asks for
// a code.
class FundQueryPage final {
public:
    static constexpr int kEarlierDays = 5;

    static QString render(const MarketModel& model, const StockInfo* stock, const QDateTime& now);
};

} // namespace market
