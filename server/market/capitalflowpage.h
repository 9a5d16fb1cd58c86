#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The capital-flow site's page of a stock (GBK once encoded, lines ended by CR LF): a table
// with one row per completed trading minute of the day, the first for 9:30-9:31 timed 09:31:00:
//
//   <tr onMouseOver="over()" onMouseOut="out()">
//   <td nowrap="nowrap">yyyy-MM-dd HH:mm:ss CR LF</td>
//   <td align="right" nowrap="nowrap">PRICE</td>         the price at the row's time
//   four cells the same way: the net flow of 散户, 中户, 大户, 主力 in 手 (bought less sold in
//   the minute's trades of that class, see TradeSizes), as <font color="red">N</font> when
//   positive, <font color="green">-N</font> when negative and -- when nothing
//   </tr>
//
// The time cell ends in CR LF: readers drop its last two characters. Before the opening the
// table has its header row only.
class CapitalFlowPage final {
public:
    static QString render(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
};

} // namespace market
