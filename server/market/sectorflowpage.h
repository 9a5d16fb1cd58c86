#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The market data site's sector fund flow: one row per industry of the catalog, the most
// main-force money first, with the sector's average move and its strongest stock.
class SectorFlowPage final {
public:
    static QString render(const MarketModel& model, const QDateTime& now);
};

} // namespace market
