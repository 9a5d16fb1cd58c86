#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The big-order site's single-barDay page (ChartObjectPage): the big-order volume of each of the
// last ten trading days whose session has ended (today from 15:00:00 on), oldest first, in
// shares, labelled with the day ("12月9日"):
//   values=BUY,…&values_2=SELL,…&x_labels=M月d日,…&
class BigOrderDayPage final {
public:
    static constexpr int kDays = 10;

    static QString render(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
};

} // namespace market
