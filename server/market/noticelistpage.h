#pragma once

#include "market/marketmodel.h"

#include <QDate>
#include <QString>

namespace market {

// The data site's announcement list of a stock (GBK once encoded): a table whose header row comes
// first, its time cell reading "公告时间", then one row per announcement, newest first
// (NoticeBoard::listedOn):
//
//   <tr><td><span class="caption"><a href="CODE/ID.html">TITLE</a></span></td>
//   <td><span class="time">yyyy-MM-dd</span></td></tr>
//
// The links are relative to "/Notice/".
class NoticeListPage final {
public:
    static QString render(const MarketModel& model, const StockInfo& stock, const QDate& today);
};

} // namespace market
