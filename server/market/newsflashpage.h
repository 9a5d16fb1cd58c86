#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The news site's stock news page (GBK once encoded): the latest headlines, newest first
// (NewsWire::listedAt), one list item each:
//
//   <li><span>MM-dd HH:mm</span><a href="BASE/news/a/ID.html" title="TITLE" target="_blank">TITLE</a></li>
//
// BASE is the site's own address as the request named it (SiteReply::baseOf).
class NewsFlashPage final {
public:
    static QString render(const MarketModel& model, const QDateTime& now, const QString& base);
};

} // namespace market
