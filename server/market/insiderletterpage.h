#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The insider letter site's daily letter: from the last closed trading day, the stocks with
// main-force money flowing in whose move stayed within 2 % (the rule of thumb the after-hours
// panel shows), then the day's review.
class InsiderLetterPage final {
public:
    static constexpr int kPicks = 3;

    static QString render(const MarketModel& model, const QDateTime& now);
};

} // namespace market
