// The simulated forum, company page, announcement list and stock comment, served in this process
// on a frozen clock and read with the client's own readers: what the client cuts out of them
// must be what the market's information model put there.
#include "info/companynews.h"
#include "info/forumpage.h"
#include "info/notices.h"
#include "info/stockcomment.h"
#include "market/companyfeed.h"
#include "market/companypage.h"
#include "market/forumboard.h"
#include "market/noticeboard.h"
#include "market/stockcommentpage.h"
#include "net/browseropener.h"
#include "net/pagetext.h"
#include "server/sitefixture.h"
#include "support/namedcase.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using market::StockInfo;
using servertest::stockOf;
using testsupport::PrintTo;

const QDate kThursday(2026, 12, 10);
const QDate kSaturday(2026, 12, 12);

QDateTime at(const QDate& day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

class InfoPagesTest : public servertest::SiteFixture {
protected:
    QString forumSite() const { return base(); }
    // Today's posts as the client keeps them: the rows dated today.
    std::vector<info::ForumPost> todaysPosts(const StockInfo& stock, const QDateTime& now)
    {
        const QString body = page(QStringLiteral("/topic,%1.html").arg(stock.code), now);
        std::vector<info::ForumPost> today;
        for (const info::ForumPost& post : info::readForumPage(body, forumSite(), now.date().year())) {
            if (post.date == info::forumDay(now.date()))
                today.push_back(post);
        }
        return today;
    }
    // The model's posts of the day up to the instant, newest first, as links.
    QStringList modelLinks(const StockInfo& stock, const QDateTime& now) const
    {
        QStringList links;
        for (const market::ForumThread& t : market::ForumBoard::postsOf(model, stock, now.date())) {
            if (t.posted <= now)
                links.prepend(QStringLiteral("%1/news,%2,%3.html").arg(base(), stock.code).arg(t.id));
        }
        return links;
    }
};

QStringList linksOf(const std::vector<info::ForumPost>& posts)
{
    QStringList links;
    for (const info::ForumPost& p : posts)
        links << p.link;
    return links;
}

// --- forum ------------------------------------------------------------------------------------

// A stock's page at an instant.
struct StockCase {
    const char* name;
    const char* code;
    QDateTime now;
};

class ForumTodayTest : public InfoPagesTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(ForumTodayTest, TodaysRowsAreTheModelsPostsSoFarNewestFirst)
{
    const StockCase& c = GetParam();
    const StockInfo& stock = stockOf(c.code);
    const std::vector<info::ForumPost> today = todaysPosts(stock, c.now);
    EXPECT_EQ(linksOf(today), modelLinks(stock, c.now));
    std::vector<market::ForumThread> threads = market::ForumBoard::postsOf(model, stock, c.now.date());
    for (const info::ForumPost& post : today) {
        const auto id = post.link.section(QLatin1Char(','), 2).section(QLatin1Char('.'), 0, 0).toLongLong();
        const market::ForumThread& thread = threads[std::size_t(id % 1000)];
        EXPECT_EQ(post.title, thread.title);
        EXPECT_EQ(post.author, thread.author);
        EXPECT_TRUE(post.title.contains(stock.name)) << qPrintable(post.title);
    }
}

INSTANTIATE_TEST_SUITE_P(
    InfoPages, ForumTodayTest,
    ::testing::Values(StockCase{"busy_stock_at_10_31", "300750", at(kThursday, 10, 31)},
                      StockCase{"quiet_stock_at_10_31", "600000", at(kThursday, 10, 31)},
                      StockCase{"before_dawn", "600036", at(kThursday, 0, 0, 5)},
                      StockCase{"evening", "000001", at(kThursday, 21, 0)},
                      StockCase{"Saturday", "600519", at(kSaturday, 11, 0)}),
    testsupport::CaseName());

TEST_F(InfoPagesTest, ForumGrowsDuringTheDayAndKeepsEarlierDays)
{
    const StockInfo& stock = stockOf("600036");
    const QStringList morning = linksOf(todaysPosts(stock, at(kThursday, 10, 31)));
    const QStringList afternoon = linksOf(todaysPosts(stock, at(kThursday, 14, 0)));
    ASSERT_GE(morning.size(), 5);
    EXPECT_GT(afternoon.size(), morning.size());
    EXPECT_EQ(afternoon.mid(afternoon.size() - morning.size()), morning) << "new posts come on top";
    EXPECT_GE(market::ForumBoard::postsOf(model, stock, kThursday).size(), 20u) << "some tens a day";

    const QString body = page(QStringLiteral("/topic,600036.html"), at(kThursday, 10, 31));
    const auto all = info::readForumPage(body, forumSite(), 2026);
    EXPECT_EQ(all.size(), morning.size() + std::size_t(market::ForumBoard::kEarlierPostsListed));
    EXPECT_EQ(all.back().date, info::forumDay(kThursday.addDays(-1)));
}

TEST_F(InfoPagesTest, ForumRowsVaryAsRealPostsDo)
{
    bool linkedAuthor = false;
    bool plainAuthor = false;
    bool longTitle = false;
    const QDateTime now = at(kThursday, 15, 30);
    for (const char* code : {"600036", "300059", "002594"}) {
        const QString body = page(QStringLiteral("/topic,%1.html").arg(QLatin1String(code)), now);
        linkedAuthor |= body.contains(QLatin1String("<li class=l4><a href="));
        plainAuthor |= body.contains(QRegularExpression(QStringLiteral("<li class=l4>[^<]")));
        for (const info::ForumPost& post : info::readForumPage(body, forumSite(), 2026))
            longTitle |= post.title.size() > 16;
    }
    EXPECT_TRUE(linkedAuthor);
    EXPECT_TRUE(plainAuthor);
    EXPECT_TRUE(longTitle);
}

TEST_F(InfoPagesTest, PostLinksOpenTheirPostsOnceTheyArePosted)
{
    const QDateTime now = at(kThursday, 10, 31);
    const auto today = todaysPosts(stockOf("600036"), now);
    ASSERT_FALSE(today.empty());
    for (const info::ForumPost& post : {today.front(), today.back()}) {
        const QString path = post.link.mid(base().size());
        EXPECT_TRUE(page(path, now).contains(post.title.toHtmlEscaped())) << qPrintable(path);
    }
    const auto later = market::ForumBoard::postsOf(model, stockOf("600036"), kThursday).back();
    ASSERT_GT(later.posted, now);
    EXPECT_EQ(fetch(QStringLiteral("/news,600036,%1.html").arg(later.id), now).status, 404);
}

// --- company page -----------------------------------------------------------------------------

TEST_F(InfoPagesTest, CompanyPageGivesTheModelsNewestItemAndReport)
{
    const QDateTime now = at(kThursday, 10, 31);
    int covered = 0;
    int uncovered = 0;
    for (const StockInfo& stock : market::StockCatalog::stocks()) {
        const QString folder = market::CompanyPage::folderOf(stock);
        const info::CompanyNews news = info::readCompanyNews(page(folder + QStringLiteral("nc.shtml"), now));
        const auto items = market::CompanyFeed::newsAt(model, stock, now);
        EXPECT_EQ(news.rumour.title, items.front().title) << qPrintable(stock.code);
        EXPECT_EQ(news.rumour.link, base() + folder + QStringLiteral("news/%1.shtml").arg(items.front().id));
        EXPECT_TRUE(news.rumour.openable);
        const auto reports = market::CompanyFeed::reportsAt(model, stock, now);
        if (market::CompanyFeed::coveredByAnalysts(model, stock)) {
            ++covered;
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(news.report.title, reports.front().title);
            EXPECT_EQ(news.report.link, base() + folder + QStringLiteral("report/%1.shtml").arg(reports.front().id));
        } else {
            ++uncovered;
            EXPECT_EQ(news.report, info::NewsItem{}) << "no report section, nothing shown";
        }
    }
    EXPECT_GT(covered, 0);
    EXPECT_GT(uncovered, 0);
}

TEST_F(InfoPagesTest, CompanyItemsOpenAndFollowTheCloses)
{
    const StockInfo& stock = stockOf("600036");
    const QDateTime beforeNews = at(kThursday, 15, 29, 59);
    const QDateTime afterNews = at(kThursday, 15, 30);
    const auto before = info::readCompanyNews(page(QStringLiteral("/realstock/company/sh600036/nc.shtml"), beforeNews));
    const auto after = info::readCompanyNews(page(QStringLiteral("/realstock/company/sh600036/nc.shtml"), afterNews));
    EXPECT_NE(before.rumour.link, after.rumour.link) << "the day's item comes out at 15:30";
    const market::DayClose close = model.dayClose(stock, market::TradingCalendar::dayNumber(kThursday));
    EXPECT_DOUBLE_EQ(close.close, model.quoteAt(stock.code, at(kThursday, 15, 0))->last);
    for (const info::NewsItem& item : {after.rumour, after.report}) {
        if (item.link.isEmpty())
            continue;
        EXPECT_TRUE(page(item.link.mid(base().size()), afterNews).contains(item.title.toHtmlEscaped()));
    }
}

// --- announcements ----------------------------------------------------------------------------

TEST_F(InfoPagesTest, NoticeLineIsRedExactlyForAStockWithAnAnnouncementToday)
{
    const QDateTime now = at(kThursday, 10, 31);
    int withToday = 0;
    int withoutToday = 0;
    for (const StockInfo& stock : market::StockCatalog::stocks()) {
        const QString body = page(QStringLiteral("/Notice/Notice_List.aspx?code=%1&date=&type=").arg(stock.code), now);
        const info::NoticeLists lists = info::readNoticeList(body, base());
        const auto listed = market::NoticeBoard::listedOn(model, stock, kThursday);
        ASSERT_EQ(lists.titles.size(), qsizetype(listed.size()) + 1) << qPrintable(stock.code);
        ASSERT_EQ(lists.dates.size(), lists.titles.size());
        EXPECT_EQ(lists.dates.front(), QStringLiteral("公告时间"));
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const QString& title = listed[i].title;
            const qsizetype bracket = title.indexOf(u')');
            EXPECT_EQ(lists.titles[qsizetype(i) + 1], bracket < 0 ? title : title.mid(bracket + 1));
            EXPECT_EQ(lists.dates[qsizetype(i) + 1], listed[i].day.toString(QStringLiteral("yyyy-MM-dd")));
        }
        const bool today = !market::NoticeBoard::noticesOf(model, stock, kThursday).empty();
        (today ? withToday : withoutToday) += 1;
        const auto line = info::noticeLine(lists.dates, kThursday);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->colour == info::LineColour::Red, today) << qPrintable(stock.code);
        if (lists.links.size() > 1) {
            ASSERT_TRUE(net::isOpenableAddress(lists.links[1]));
            EXPECT_EQ(fetch(lists.links[1].mid(base().size()), now).status, 200) << qPrintable(lists.links[1]);
        }
    }
    EXPECT_GT(withToday, 0);
    EXPECT_GT(withoutToday, 0);
}

TEST_F(InfoPagesTest, SomeNoticeTitlesCarryTheCompanyTheClientDrops)
{
    int prefixed = 0;
    for (const StockInfo& stock : market::StockCatalog::stocks()) {
        for (const market::Notice& n : market::NoticeBoard::listedOn(model, stock, kThursday))
            prefixed += n.title.startsWith(stock.name + u'(' + stock.code + u')') ? 1 : 0;
    }
    EXPECT_GT(prefixed, 0);
}

// --- stock comment ----------------------------------------------------------------------------

class StockCommentTest : public InfoPagesTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(StockCommentTest, CommentTellsTheStocksDay)
{
    const StockCase& c = GetParam();
    const StockInfo& stock = stockOf(c.code);
    const auto comment = info::readStockComment(page(QStringLiteral("/data/qgqp.asp?zqdm=%1").arg(stock.code), c.now));
    ASSERT_TRUE(comment.has_value());
    EXPECT_EQ(*comment, market::StockCommentPage::comment(model, stock, c.now));
    const market::StockQuote q = *model.quoteAt(stock.code, c.now);
    if (q.traded) {
        const double pct = std::round(q.changePercent() * 100) / 100;
        const QString figure = pct == 0 ? QStringLiteral("平盘") : QString::number(std::abs(pct), 'f', 2) + u'%';
        EXPECT_TRUE(comment->startsWith(QStringLiteral("今日") + (pct > 0 ? QStringLiteral("上涨") : pct < 0 ? QStringLiteral("下跌") : QString()) + figure))
            << qPrintable(*comment);
    } else {
        EXPECT_TRUE(comment->startsWith(QStringLiteral("今日未开盘"))) << qPrintable(*comment);
    }
}

INSTANTIATE_TEST_SUITE_P(InfoPages, StockCommentTest,
                         ::testing::Values(StockCase{"before_the_opening", "600036", at(kThursday, 9, 0)},
                                           StockCase{"morning", "600036", at(kThursday, 10, 31)},
                                           StockCase{"Shenzhen_afternoon", "000858", at(kThursday, 14, 0)},
                                           StockCase{"ChiNext_close", "300750", at(kThursday, 15, 0)}),
                         testsupport::CaseName());

// --- odd requests -----------------------------------------------------------------------------

struct OddCase {
    const char* name;
    QString path;
};

class OddRequestTest : public InfoPagesTest, public ::testing::WithParamInterface<OddCase> {};

TEST_P(OddRequestTest, IsNotFound)
{
    EXPECT_EQ(fetch(GetParam().path, at(kThursday, 10, 31)).status, 404);
}

const QString kLongCode = QString(5000, u'6');

INSTANTIATE_TEST_SUITE_P(
    InfoPages, OddRequestTest,
    ::testing::Values(OddCase{"forum_code_of_five_digits", QStringLiteral("/topic,60003.html")},
                      OddCase{"forum_code_with_letters", QStringLiteral("/topic,60003a.html")},
                      OddCase{"forum_unknown_code", QStringLiteral("/topic,600001.html")},
                      OddCase{"forum_huge_code", QStringLiteral("/topic,") + kLongCode + QStringLiteral(".html")},
                      OddCase{"post_of_another_day_number", QStringLiteral("/news,600036,999.html")},
                      OddCase{"post_id_past_the_day", QStringLiteral("/news,600036,2461385999.html")},
                      OddCase{"user_unknown", QStringLiteral("/user,7.html")},
                      OddCase{"company_wrong_market", QStringLiteral("/realstock/company/sz600036/nc.shtml")},
                      OddCase{"company_unknown_code", QStringLiteral("/realstock/company/sh609999/nc.shtml")},
                      OddCase{"company_code_too_long", QStringLiteral("/realstock/company/sh6000361/nc.shtml")},
                      OddCase{"company_item_not_listed", QStringLiteral("/realstock/company/sh600036/news/1.shtml")},
                      OddCase{"notices_without_code", QStringLiteral("/Notice/Notice_List.aspx?date=&type=")},
                      OddCase{"notices_markup_code", QStringLiteral("/Notice/Notice_List.aspx?code=%3Cb%3E&date=&type=")},
                      OddCase{"notices_huge_code", QStringLiteral("/Notice/Notice_List.aspx?code=") + kLongCode},
                      OddCase{"notice_not_published", QStringLiteral("/Notice/600036/1.html")},
                      OddCase{"comment_letters", QStringLiteral("/data/qgqp.asp?zqdm=abcdef")},
                      OddCase{"comment_unknown", QStringLiteral("/data/qgqp.asp?zqdm=000000")}),
    testsupport::CaseName());

} // namespace
