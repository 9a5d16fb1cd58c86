/*
 * Puts the information pages of the simulated sites on an HttpHost. registerOn hands the host
 * lambdas that hold `this`, so the object must outlive any call the host makes to them. Each
 * handler works the same way: it turns the request's code into a catalog stock with stockOf, reads
 * the time from the model's clock, and asks a board, feed or wire for the item. A missing stock or
 * item gives SiteReply::notFound; a found page is sent as GBK HTML through SiteReply::gbkPage.
 */
#include "market/infosite.h"

#include "app/clock.h"
#include "market/articlepage.h"
#include "market/companyfeed.h"
#include "market/companypage.h"
#include "market/forumboard.h"
#include "market/forumtopicpage.h"
#include "market/marketmodel.h"
#include "market/newsflashpage.h"
#include "market/newswire.h"
#include "market/noticeboard.h"
#include "market/noticelistpage.h"
#include "market/sitereply.h"
#include "market/stockcommentpage.h"
#include "net/market.h"
#include "web/httphost.h"

#include <QUrlQuery>

namespace market {

namespace {

// A stock by the code a request names; the market prefix, when the path has one, must be its own.
const StockInfo* stockOf(const QString& code, const QString& marketPrefix = {})
{
    // A null prefix, the default, skips the market check. Paths that capture a prefix pass it, and
    // a code whose own prefix differs gets nullptr, just like an unknown code.
    if (!net::isStockCode(code) || (!marketPrefix.isNull() && net::marketPrefix(code) != marketPrefix))
        return nullptr;
    return StockCatalog::find(code);
}

const StockInfo* stockOfQuery(const QHttpServerRequest& request, const QString& key)
{
    // The value is read fully decoded, so percent-escaped digits are checked as plain digits.
    return stockOf(QUrlQuery(request.url()).queryItemValue(key, QUrl::FullyDecoded));
}

QHttpServerResponse article(const QString& title, const QString& byline, const QStringList& paragraphs)
{
    return SiteReply::gbkPage(ArticlePage::render(title, byline, paragraphs));
}

} // namespace

InfoSite::InfoSite(const MarketModel& model) : m_model(model) {}

void InfoSite::registerOn(web::HttpHost& host)
{
    // `matching` registers pages that need only the path match, and `exact` registers pages that
    // need the request. The pointer to member lets one helper serve every page of its kind.
    auto matching = [&](const char* pattern, QHttpServerResponse (InfoSite::*page)(const QRegularExpressionMatch&) const) {
        host.getMatching(QString::fromLatin1(pattern),
                         [this, page](const QHttpServerRequest&, const QRegularExpressionMatch& m) { return (this->*page)(m); });
    };
    auto exact = [&](const char* path, QHttpServerResponse (InfoSite::*page)(const QHttpServerRequest&) const) {
        host.get(QString::fromLatin1(path), [this, page](const QHttpServerRequest& r) { return (this->*page)(r); });
    };
    // The code group here accepts any text without '/'. stockOf rejects anything that is not a
    // known code, which becomes a 404.
    matching("/topic,([^/]*)\\.html", &InfoSite::forumTopic);
    matching("/news,([0-9]{6}),([0-9]{1,12})\\.html", &InfoSite::forumPost);
    matching("/user,([0-9]{1,9})\\.html", &InfoSite::forumUser);
    // Registered directly because this page needs both the request (for its base) and the match.
    // Its code group is looser than companyItem's six digits, so the check is again left to
    // stockOf.
    host.getMatching(QStringLiteral("/realstock/company/([a-z]{2})([^/]*)/nc\\.shtml"),
                     [this](const QHttpServerRequest& r, const QRegularExpressionMatch& m) { return companyPage(r, m); });
    matching("/realstock/company/([a-z]{2})([0-9]{6})/(news|report)/([0-9]{1,12})\\.shtml", &InfoSite::companyItem);
    exact("/Notice/Notice_List.aspx", &InfoSite::noticeList);
    matching("/Notice/([0-9]{6})/([0-9]{1,12})\\.html", &InfoSite::noticePage);
    exact("/data/qgqp.asp", &InfoSite::stockComment);
    exact("/news/cgszb.html", &InfoSite::newsFlash);
    matching("/news/a/([0-9]{12})\\.html", &InfoSite::newsArticle);
}

// /topic,<code>.html
QHttpServerResponse InfoSite::forumTopic(const QRegularExpressionMatch& path) const
{
    const StockInfo* stock = stockOf(path.captured(1));
    if (!stock)
        return SiteReply::notFound();
    return SiteReply::gbkPage(ForumTopicPage::render(m_model, *stock, m_model.clock().now()));
}

// /news,<code>,<id>.html
QHttpServerResponse InfoSite::forumPost(const QRegularExpressionMatch& path) const
{
    const StockInfo* stock = stockOf(path.captured(1));
    const QDateTime now = m_model.clock().now();
    // Without a stock no lookup is made. A post can only exist when the stock does, so `stock->`
    // below follows a check.
    const auto post = stock ? ForumBoard::find(m_model, *stock, path.captured(2).toLongLong(), now) : std::nullopt;
    if (!post)
        return SiteReply::notFound();
    return article(post->title,
                   QStringLiteral("%1吧  作者：%2  发表于%3  点击%4  回复%5")
                       .arg(stock->name, post->author, post->posted.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            QString::number(ForumBoard::clicksAt(*post, now)),
                            QString::number(ForumBoard::repliesAt(*post, now))),
                   {post->body});
}

// /user,<id>.html
QHttpServerResponse InfoSite::forumUser(const QRegularExpressionMatch& path) const
{
    // At most nine digits always fit in an int. An unknown id gives an empty name and so a 404.
    const QString name = ForumBoard::authorName(path.captured(1).toInt());
    if (name.isEmpty())
        return SiteReply::notFound();
    return article(name, QStringLiteral("股吧用户"), {QStringLiteral("这位股友还没有填写个人简介。")});
}

// /realstock/company/<sh|sz><code>/nc.shtml
QHttpServerResponse InfoSite::companyPage(const QHttpServerRequest& request, const QRegularExpressionMatch& path) const
{
    const StockInfo* stock = stockOf(path.captured(2), path.captured(1));
    if (!stock)
        return SiteReply::notFound();
    return SiteReply::gbkPage(CompanyPage::render(m_model, *stock, m_model.clock().now(), SiteReply::baseOf(request)));
}

// /realstock/company/<sh|sz><code>/<news|report>/<id>.shtml
QHttpServerResponse InfoSite::companyItem(const QRegularExpressionMatch& path) const
{
    const StockInfo* stock = stockOf(path.captured(2), path.captured(1));
    const QDateTime now = m_model.clock().now();
    const qint64 id = path.captured(4).toLongLong();
    std::optional<CompanyItem> item;
    // The pattern allows only "news" or "report", so anything that is not "news" is a report.
    if (stock)
        item = path.captured(3) == QLatin1String("news") ? CompanyFeed::findNews(m_model, *stock, id, now)
                                                         : CompanyFeed::findReport(m_model, *stock, id, now);
    if (!item)
        return SiteReply::notFound();
    return article(item->title, item->source + QStringLiteral("  ") + item->day.toString(QStringLiteral("yyyy年M月d日")),
                   item->paragraphs);
}

// /Notice/Notice_List.aspx?code=<code>&date=&type=
QHttpServerResponse InfoSite::noticeList(const QHttpServerRequest& request) const
{
    const StockInfo* stock = stockOfQuery(request, QStringLiteral("code"));
    if (!stock)
        return SiteReply::notFound();
    // The announcement list and announcement pages are looked up by today's date; the other pages
    // use the current instant.
    return SiteReply::gbkPage(NoticeListPage::render(m_model, *stock, m_model.clock().today()));
}

// /Notice/<code>/<id>.html
QHttpServerResponse InfoSite::noticePage(const QRegularExpressionMatch& path) const
{
    const StockInfo* stock = stockOf(path.captured(1));
    // As in forumPost, a missing stock skips the lookup and ends in a 404.
    const auto notice = stock ? NoticeBoard::find(m_model, *stock, path.captured(2).toLongLong(), m_model.clock().today())
                              : std::nullopt;
    if (!notice)
        return SiteReply::notFound();
    return article(notice->title, notice->day.toString(QStringLiteral("yyyy-MM-dd")), notice->paragraphs);
}

// /data/qgqp.asp?zqdm=<code>
QHttpServerResponse InfoSite::stockComment(const QHttpServerRequest& request) const
{
    const StockInfo* stock = stockOfQuery(request, QStringLiteral("zqdm"));
    if (!stock)
        return SiteReply::notFound();
    return SiteReply::gbkPage(StockCommentPage::render(m_model, *stock, m_model.clock().now()));
}

// /news/cgszb.html
QHttpServerResponse InfoSite::newsFlash(const QHttpServerRequest& request) const
{
    return SiteReply::gbkPage(NewsFlashPage::render(m_model, m_model.clock().now(), SiteReply::baseOf(request)));
}

// /news/a/<yyyyMMddHHmm>.html
QHttpServerResponse InfoSite::newsArticle(const QRegularExpressionMatch& path) const
{
    // The twelve-digit capture goes to NewsWire::find as text, and an unknown stamp gives a 404.
    const auto headline = NewsWire::find(m_model, path.captured(1), m_model.clock().now());
    if (!headline)
        return SiteReply::notFound();
    return article(headline->title, headline->at.toString(QStringLiteral("yyyy-MM-dd HH:mm")), headline->paragraphs);
}

} // namespace market
