/*
 * Builds the news page's HTML from NewsWire::listedAt at the given instant, with one list item per
 * headline in the order that call returns. The headline title is HTML-escaped, while the base, id
 * and time go in as they are.
 */
#include "market/newsflashpage.h"

#include "market/newswire.h"

namespace market {

QString NewsFlashPage::render(const MarketModel& model, const QDateTime& now, const QString& base)
{
    QString page = QStringLiteral("<html>\r\n<head>\r\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                                  "<title>操盘必读_股市直播</title>\r\n</head>\r\n<body>\r\n<h1>股市直播</h1>\r\n"
                                  "<ul class=\"newlist\">\r\n");
    for (const Headline& h : NewsWire::listedAt(model, now)) {
        // The %4 marker appears twice, and the multi-argument arg fills every occurrence, so the
        // escaped title serves as both the tooltip and the link text.
        page += QStringLiteral("<li><span>%1</span><a href=\"%2/news/a/%3.html\" title=\"%4\" target=\"_blank\">"
                               "%4</a></li>\r\n")
                    .arg(h.at.toString(QStringLiteral("MM-dd HH:mm")), base, h.id, h.title.toHtmlEscaped());
    }
    return page + QStringLiteral("</ul>\r\n</body>\r\n</html>\r\n");
}

} // namespace market
