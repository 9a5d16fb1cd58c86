#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The company data site's comment page of a stock (GBK once encoded). The comment stands in the
// cell of width 156:
//
//   <td width="156">&nbsp;<font color="#000080">COMMENT</font></td>
//
// The comment reads the stock's day so far and its last five closed trading days.
class StockCommentPage final {
public:
    static QString render(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
    static QString comment(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
};

} // namespace market
