/*
 * Builds the HTML topic list of one stock's forum. render writes a header with the stock's name
 * and code, adds one row for each post that ForumBoard::listedAt gives for the instant, and then
 * closes the page. Every row asks ForumBoard for clicks, replies and last reply time at the same
 * `now`, so all the counts belong to the one moment rendered.
 */
#include "market/forumtopicpage.h"

#include "market/forumboard.h"

namespace market {

namespace {

QString stamp(const QDateTime& at)
{
    // The year is left out: a post at 09:45 on 7 March shows as 03-07 09:45.
    return at.toString(QStringLiteral("MM-dd HH:mm"));
}

QString authorCell(const ForumThread& post)
{
    // An authorId of 0 gets no profile link and shows as plain escaped text. Any other id links to
    // user,<id>.html, the path InfoSite::forumUser serves.
    if (post.authorId == 0)
        return post.author.toHtmlEscaped();
    return QStringLiteral("<a href=\"user,%1.html\">%2</a>").arg(post.authorId).arg(post.author.toHtmlEscaped());
}

QString row(const StockInfo& stock, const ForumThread& post, const QDateTime& now)
{
    // All eight values go in through multi-argument arg calls, which fill the placeholders in one
    // pass. A title that contains "%1" is escaped and is not filled in again.
    return QStringLiteral("<ul class=\"articleh\">\r\n"
                          "<li class=l1>%1</li><li class=l2>%2</li>\r\n"
                          "<li class=l3><a href=\"news,%3,%4.html\" >%5</a></li>\r\n"
                          "<li class=l4>%6</li><li class=l5>%7</li><li class=l6>%8</li>\r\n</ul>\r\n")
        .arg(QString::number(ForumBoard::clicksAt(post, now)),
             QString::number(ForumBoard::repliesAt(post, now)), stock.code, QString::number(post.id),
             post.title.toHtmlEscaped(), authorCell(post), stamp(post.posted),
             stamp(ForumBoard::lastReplyAt(post, now)));
}

} // namespace

QString ForumTopicPage::render(const MarketModel& model, const StockInfo& stock, const QDateTime& now)
{
    QString page = QStringLiteral("<html>\r\n<head>\r\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                                  "<title>%1(%2)股吧</title>\r\n</head>\r\n<body>\r\n"
                                  "<h1>%1吧</h1>\r\n<div id=\"articlelistnew\">\r\n"
                                  "<div class=\"dheader\"><span>阅读</span><span>评论</span><span>标题</span>"
                                  "<span>作者</span><span>发表日期</span><span>最后更新</span></div>\r\n")
                       .arg(stock.name, stock.code);
    for (const ForumThread& post : ForumBoard::listedAt(model, stock, now))
        page += row(stock, post, now);
    return page + QStringLiteral("</div>\r\n</body>\r\n</html>\r\n");
}

} // namespace market
