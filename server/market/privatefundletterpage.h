#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The private-fund letter site's letter on the last closed trading day. The client shows this
// page from 158 px below its top, so the page opens with a 158 px band and the letter below it.
class PrivateFundLetterPage final {
public:
    static constexpr int kBandHeight = 158;

    static QString render(const MarketModel& model, const QDateTime& now);
};

} // namespace market
