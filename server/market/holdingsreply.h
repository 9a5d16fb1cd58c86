#pragma once

#include "market/marketmodel.h"

#include <QByteArray>
#include <QDateTime>

namespace market {

// The holdings-analysis site's reply, ASCII text: one line per trading day whose session has
// ended, the newest first, thirty of them, each ended by a line feed alone:
//   yyyy-M-d 15:00:00,MAIN,CLOSE,CHANGE,OTHER,RETAIL
// MAIN and RETAIL are the main force's and the retail investors' holdings in percent with one
// decimal, CLOSE the day's closing price, CHANGE its change in percent, OTHER the percent the two
// leave to everybody else. An unknown code gets an empty reply. The holdings are a level of the
// stock's own, slow drifts and a share that follows the price, so the main force gains on strong
// up days and the retail side loses.
class HoldingsReply final {
public:
    static constexpr int kDays = 30;

    static QByteArray render(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
};

} // namespace market
