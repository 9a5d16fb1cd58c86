#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The market data site's Shanghai and Shenzhen rankings: the day's ten strongest and ten
// weakest stocks so far and the ten with the largest turnover.
class RankingPage final {
public:
    static constexpr int kRows = 10;

    static QString render(const MarketModel& model, const QDateTime& now);
};

} // namespace market
