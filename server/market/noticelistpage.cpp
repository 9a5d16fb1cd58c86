/*
 * Renders a stock's announcement list as a table: a fixed header row, then one row per
 * NoticeBoard::listedOn result up to today. Each link is built from the stock code and the notice
 * id, and NoticeBoard::find can turn that id back into the notice.
 */
#include "market/noticelistpage.h"

#include "market/noticeboard.h"

namespace market {

namespace {

QString row(const QString& href, const QString& title, const QString& time)
{
    // Only the title is escaped. The href and time are built by callers from codes, numbers and
    // fixed formats.
    return QStringLiteral("<tr><td><span class=\"caption\"><a href=\"%1\">%2</a></span></td>\r\n"
                          "<td><span class=\"time\">%3</span></td></tr>\r\n")
        .arg(href, title.toHtmlEscaped(), time);
}

} // namespace

QString NoticeListPage::render(const MarketModel& model, const StockInfo& stock, const QDate& today)
{
    QString page = QStringLiteral("<html>\r\n<head>\r\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                                  "<title>%1(%2)公司公告</title>\r\n</head>\r\n<body>\r\n<table>\r\n")
                       .arg(stock.name, stock.code);
    page += row(QStringLiteral("#top"), QStringLiteral("公告标题"), QStringLiteral("公告时间"));
    for (const Notice& notice : NoticeBoard::listedOn(model, stock, today))
        page += row(stock.code + QLatin1Char('/') + QString::number(notice.id) + QStringLiteral(".html"),
                    notice.title, notice.day.toString(QStringLiteral("yyyy-MM-dd")));
    return page + QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
}

} // namespace market
