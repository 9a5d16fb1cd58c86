#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The market data site's ChiNext page: the board's stocks (codes beginning "300") with their
// quotes and money flow so far, strongest first, under a line that sums the board up.
class ChiNextPage final {
public:
    static QString render(const MarketModel& model, const QDateTime& now);
};

} // namespace market
