#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

namespace market {

// The finance site's company page of a stock (GBK once encoded). Its news section follows the
// header "[<a …>公司资讯</a>]"; each item, newest first:
//
//   <li><span class="date">MM-dd</span><span><a href="BASE/realstock/company/<sh|sz>CODE/news/ID.shtml"
//       title="TITLE" target="_blank">TITLE</a></span></li>
//
// For a stock the analysts cover, the research report section follows "<span>研究报告</span>":
//
//   <li><a title="TITLE" target="_blank" href="BASE/…/report/ID.shtml">TITLE</a><span>MM-dd</span></li>
//
// BASE is the site's own address as the request named it (SiteReply::baseOf).
class CompanyPage final {
public:
    static QString render(const MarketModel& model, const StockInfo& stock, const QDateTime& now,
                          const QString& base);
    // "/realstock/company/<sh|sz>CODE/"
    static QString folderOf(const StockInfo& stock);
};

} // namespace market
