#pragma once

#include "market/marketmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace market {

// The finance portal's day page, "/a/yyyyMMdd/": the market of that day once it has closed; a
// weekend or holiday says the market rested, a day not yet closed says nothing is out yet,
// and a day over a month back that it is archived.
class YesterdayFinancePage final {
public:
    static constexpr int kKeptDays = 31;

    static QString render(const MarketModel& model, const QDate& day, const QDateTime& now);
};

} // namespace market
