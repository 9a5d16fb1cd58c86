/*
 * Renders a stock's company page. It lists the news from CompanyFeed::newsAt and then, for a
 * covered stock, the reports from reportsAt. Each row links under the stock's folder, prefixed
 * with the request's base.
 */
#include "market/companypage.h"

#include "market/companyfeed.h"
#include "net/market.h"

namespace market {

namespace {

QString newsRow(const QString& folder, const CompanyItem& item)
{
    // The escaped title fills both the title attribute and the link text; the date shows month and
    // day only.
    return QStringLiteral("<li><span class=\"date\">%1</span><span><a href=\"%2news/%3.shtml\" title=\"%4\" "
                          "target=\"_blank\">%4</a></span></li>\r\n")
        .arg(item.day.toString(QStringLiteral("MM-dd")), folder, QString::number(item.id),
             item.title.toHtmlEscaped());
}

QString reportRow(const QString& folder, const CompanyItem& item)
{
    return QStringLiteral("<li><a title=\"%1\" target=\"_blank\" href=\"%2report/%3.shtml\">%1</a>"
                          "<span>%4</span></li>\r\n")
        .arg(item.title.toHtmlEscaped(), folder, QString::number(item.id),
             item.day.toString(QStringLiteral("MM-dd")));
}

} // namespace

QString CompanyPage::folderOf(const StockInfo& stock)
{
    // The folder ends in '/', so newsRow, reportRow and the nc.shtml link append their file names
    // directly.
    return QStringLiteral("/realstock/company/") + net::marketPrefix(stock.code) + stock.code + QLatin1Char('/');
}

QString CompanyPage::render(const MarketModel& model, const StockInfo& stock, const QDateTime& now,
                            const QString& base)
{
    const QString folder = base + folderOf(stock);
    QString page = QStringLiteral("<html>\r\n<head>\r\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                                  "<title>%1(%2)公司资讯</title>\r\n</head>\r\n<body>\r\n<h1>%1(%2)</h1>\r\n"
                                  "<div class=\"tit\">[<a href=\"%3nc.shtml\">公司资讯</a>]</div>\r\n<ul>\r\n")
                       .arg(stock.name, stock.code, folder);
    for (const CompanyItem& item : CompanyFeed::newsAt(model, stock, now))
        page += newsRow(folder, item);
    page += QStringLiteral("</ul>\r\n");
    // The report heading is written for any covered stock, even when reportsAt finds no report and
    // the list stays empty.
    if (CompanyFeed::coveredByAnalysts(model, stock)) {
        page += QStringLiteral("<div class=\"tit\"><span>研究报告</span></div>\r\n<ul>\r\n");
        for (const CompanyItem& item : CompanyFeed::reportsAt(model, stock, now))
            page += reportRow(folder, item);
        page += QStringLiteral("</ul>\r\n");
    }
    return page + QStringLiteral("</body>\r\n</html>\r\n");
}

} // namespace market
