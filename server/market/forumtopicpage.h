#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The forum's topic list of a stock (GBK once encoded): a header row naming the columns, with
// "发表日期" among them, then one row of six cells per post, newest first (ForumBoard::listedAt):
//
//   <li class=l1>CLICKS</li><li class=l2>REPLIES</li>
//   <li class=l3><a href="news,CODE,ID.html" >TITLE</a></li>
//   <li class=l4>AUTHOR</li> or <li class=l4><a href="user,UID.html">AUTHOR</a></li>
//   <li class=l5>MM-dd HH:mm</li><li class=l6>MM-dd HH:mm</li>
//
// l5 is the post's time, l6 the time of its last reply.
class ForumTopicPage final {
public:
    static QString render(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
};

} // namespace market
