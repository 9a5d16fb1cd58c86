// Today's forum posts of the current stock: merged across refreshes once each, appended to the
// grid under its header with a blank last row, the latest-comment line, read flags and clicks.
#include "info/forumcomments.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testsupport::fixturePage;
using info::CommentGridRow;
using info::ForumComments;
using info::ForumPost;
using info::LatestCommentLine;
using testsupport::PrintTo;

// The site prefix for every link built from the fixture pages.
const QString site = u"http://guba.example"_s;
// A time on the day the fixture posts are dated. Its time of day appears in the latest-line texts
// as 10:23:45.
const QDateTime fifthOfMarch(QDate(2026, 3, 5), QTime(10, 23, 45));
const QString firstPage = u"forum/topic-600036.html"_s;
const QString laterPage = u"forum/topic-600036-later.html"_s;
const QString missingPage = u"forum/topic-missing.html"_s;

// Gives each number its own title and link, all dated by default on the day the merge tests use as
// today.
ForumPost post(int number, const QString& date = u"2026-3-5"_s)
{
    return {u"帖子%1"_s.arg(number), site + u"/news,1,%1.html"_s.arg(number), u"1/0"_s, u"甲"_s, date};
}

TEST(ForumCommentsTest, CaptionsAndHeader)
{
    EXPECT_EQ(info::commentBoxCaption(u"招商银行"_s), u"网民对(招商银行)的最新热评（所有数据仅供参考）"_s);
    EXPECT_EQ(info::commentBoxIdleCaption(), u"网民对该股的最新热评（所有数据来自于各大股票论坛，仅供参考）"_s);
    EXPECT_EQ(info::commentGridHeader(), (QStringList{QString(), u"帖子标题"_s, u"点击/回复"_s, u"作者"_s}));
}

// The first page yields four posts: one dated the day before and one repeated post are left out.
// The grid gets a header row, the posts numbered from 1, and a blank last row.
TEST(ForumCommentsTest, TenIdenticalRefreshesShowEachPostOnce)
{
    ForumComments comments;
    const QString page = fixturePage(firstPage);
    EXPECT_EQ(comments.refresh(page, site, fifthOfMarch).added, 4); // yesterday's and the repeat stay out
    info::CommentGridAppend first = comments.appendToGrid();
    ASSERT_EQ(first.rows.size(), 4u);
    EXPECT_EQ(first.rows[0], (CommentGridRow{1, u"1"_s, u"招行年报超预期，明天高开？"_s, u"1523/12"_s,
                                             u"股海老王"_s, true}));
    EXPECT_EQ(first.rows[3].number, u"4"_s);
    // 1 header + 4 posts + 1 blank = 6 rows. The selected row 5 is the blank last row, counting
    // from 0.
    EXPECT_EQ(first.rowCount, 6);
    EXPECT_EQ(first.selectedRow, 5);

    // Nine more refreshes of the same page add nothing and append no rows. Row count and selection
    // stay at 6 and 5.
    for (int refresh = 2; refresh <= 10; ++refresh) {
        EXPECT_EQ(comments.refresh(page, site, fifthOfMarch.addSecs(60 * refresh)).added, 0);
        const info::CommentGridAppend again = comments.appendToGrid();
        EXPECT_TRUE(again.rows.empty());
        EXPECT_EQ(again.rowCount, 6);
        EXPECT_EQ(again.selectedRow, 5);
    }
    EXPECT_EQ(comments.commentRows().size(), 4u);

    // The newest post arrives at the top of the page and goes to the bottom of the grid.
    EXPECT_EQ(comments.refresh(fixturePage(laterPage), site, fifthOfMarch.addSecs(700)).added, 1);
    const info::CommentGridAppend later = comments.appendToGrid();
    ASSERT_EQ(later.rows.size(), 1u);
    EXPECT_EQ(later.rows[0], (CommentGridRow{5, u"5"_s, u"尾盘有资金进场"_s, u"5/0"_s, u"短线客"_s, true}));
    // One more post grows the grid to 7 rows. The selection follows the blank row to 6.
    EXPECT_EQ(later.rowCount, 7);
    EXPECT_EQ(later.selectedRow, 6);
}

// The first page holds four posts dated 03-05 and one dated 03-04.
struct DayCase {
    const char* name;
    QDate today;
    int added;
};

// The first page holds four posts dated 03-05 and one dated 03-04. The count shows which of them
// each day keeps.
class ForumTodayTest : public ::testing::TestWithParam<DayCase> {};

// Only month and day are compared: the same date in 2025 still keeps all four posts of 03-05.
TEST_P(ForumTodayTest, OnlyPostsOfTodayAreKept)
{
    ForumComments comments;
    EXPECT_EQ(comments.refresh(fixturePage(firstPage), site, QDateTime(GetParam().today, QTime(9, 0))).added,
              GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(Days, ForumTodayTest,
                         ::testing::Values(DayCase{"TheFifthOfMarch", QDate(2026, 3, 5), 4},
                                           DayCase{"TheDayBefore", QDate(2026, 3, 4), 1},
                                           DayCase{"TheDayAfter", QDate(2026, 3, 6), 0},
                                           DayCase{"TheThirdOfMay", QDate(2026, 5, 3), 0},
                                           DayCase{"TheFifthOfMarchOfAnotherYear", QDate(2025, 3, 5), 4}),
                         testsupport::CaseName());

// Page p holds posts 25p to 25p+49, so each page repeats the last 25 of the one before. Across 200
// pages that gives 200×25+25 = 5025 distinct posts, which must appear once each, in first-seen
// order.
TEST(ForumCommentsTest, ADayOfPostsIsKeptOnceEachInTheOrderFound)
{
    // Pages of fifty posts, each half new: a full day of refreshes.
    ForumComments comments;
    const QDate today(2026, 3, 5);
    for (int page = 0; page < 200; ++page) {
        std::vector<ForumPost> posts;
        for (int i = 0; i < 50; ++i)
            posts.push_back(post(page * 25 + i));
        comments.merge(posts, today);
        comments.appendToGrid();
    }
    const std::vector<info::CommentRow>& rows = comments.commentRows();
    ASSERT_EQ(rows.size(), 200u * 25 + 25);
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i].link, post(int(i)).link);
    // Appending after every merge leaves no row unshown.
    EXPECT_EQ(comments.commentRowsShown(), qsizetype(rows.size()));
}

// A sequence of refreshes and what the last of them does to the latest-comment line.
struct LatestCase {
    const char* name;
    std::vector<QString> pages;
    std::optional<LatestCommentLine> line;
    QString link; // what a click on the line opens
};

class ForumLatestLineTest : public ::testing::TestWithParam<LatestCase> {};

// latest is nullopt when a refresh adds nothing, so the caller leaves the line as it was. The link
// to open survives such a refresh.
TEST_P(ForumLatestLineTest, AfterTheLastRefresh)
{
    ForumComments comments;
    info::ForumRefresh refresh;
    for (const QString& page : GetParam().pages)
        refresh = comments.refresh(fixturePage(page), site, fifthOfMarch);
    EXPECT_EQ(refresh.latest, GetParam().line);
    EXPECT_EQ(comments.latestLinkToOpen().value_or(QString()), GetParam().link);
}

const QString firstLink = site + u"/news,600036,1001.html"_s;
const QString newestLink = site + u"/news,600036,1005.html"_s;
// The line shown when no post of today was found; it has no hint, link or time, and a click opens
// nothing.
const LatestCommentLine noComment{u"今日尚无留言"_s, {}, {}, {}};
const LatestCommentLine firstPost{u"招行年报超预期，明天高开？"_s, u"招行年报超预期，明天高开？"_s, firstLink,
                                  u"最新于:10:23:45"_s};
const LatestCommentLine newestPost{u"尾盘有资金进场"_s, u"尾盘有资金进场"_s, newestLink, u"最新于:10:23:45"_s};

INSTANTIATE_TEST_SUITE_P(
    Refreshes, ForumLatestLineTest,
    ::testing::Values(
        LatestCase{"NoPostOfToday", {missingPage}, noComment, {}},
        LatestCase{"TheFirstFindShowsTheFirstPostAdded", {missingPage, missingPage, firstPage}, firstPost, firstLink},
        LatestCase{"ARefreshAddingNothingChangesNothing", {firstPage, firstPage}, std::nullopt, firstLink},
        LatestCase{"LaterFindsShowTheLastPostAdded", {firstPage, laterPage}, newestPost, newestLink}),
    testsupport::CaseName());

struct CaptionCase {
    const char* name;
    QString title;
    QString caption;
};

class ForumCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ForumCaptionTest, AtMostSixteenCharacters)
{
    EXPECT_EQ(info::latestCommentCaption(GetParam().title), GetParam().caption);
}

// A cut keeps 16 characters and adds "...". A character outside the basic plane counts as one and
// is never split from its pair.
INSTANTIATE_TEST_SUITE_P(
    Titles, ForumCaptionTest,
    ::testing::Values(
        CaptionCase{"SixteenAreShownWhole", u"营收增长百分之八，净利润创新高了"_s, u"营收增长百分之八，净利润创新高了"_s},
        CaptionCase{"SeventeenAreCut", u"营收增长百分之八，净利润创历史新高"_s, u"营收增长百分之八，净利润创历史新..."_s},
        CaptionCase{"Empty", QString(), QString()},
        CaptionCase{"ACharacterOutsideTheBasicPlaneIsOne", u"一二三四五六七八九十一二三四五𠀀"_s,
                    u"一二三四五六七八九十一二三四五𠀀"_s},
        CaptionCase{"AndIsNeverSplit", u"一二三四五六七八九十一二三四五𠀀六"_s,
                    u"一二三四五六七八九十一二三四五𠀀..."_s}),
    testsupport::CaseName());

// The line's time is formatted with two digits for each part, so 9:5:7 shows as 09:05:07.
TEST(ForumCommentsTest, TheLatestLineOfLongTitlesKeepsTheWholeTitleAsHint)
{
    ForumComments comments;
    comments.merge({{u"营收增长百分之八，净利润创历史新高"_s, site + u"/a.html"_s, u"1/2"_s, u"甲"_s,
                     u"2026-3-5"_s}},
                   fifthOfMarch.date());
    const std::optional<LatestCommentLine> line = comments.latestLine(1, QTime(9, 5, 7));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->caption, u"营收增长百分之八，净利润创历史新..."_s);
    EXPECT_EQ(line->hint, u"营收增长百分之八，净利润创历史新高"_s);
    EXPECT_EQ(line->discovered, u"最新于:09:05:07"_s);
}

// A click onto a grid cell after the first page was appended (four rows, blank row 5).
struct SelectCase {
    const char* name;
    int column;
    int row;
    std::optional<QString> opened;
    bool read;
};

class ForumSelectTest : public ::testing::TestWithParam<SelectCase> {};

// After the first page, one more post with no author is merged as row 5, so row 6 is the blank
// last row. A click opens a link only on a cell that holds text in a row with a post, and only
// such a click marks the row read. The header, the blank row, the empty author cell and positions
// outside the grid open nothing.
TEST_P(ForumSelectTest, OpensAndMarksOnlyRowsWithAPost)
{
    ForumComments comments;
    comments.refresh(fixturePage(firstPage), site, fifthOfMarch);
    comments.merge({{u"无作者"_s, site + u"/b.html"_s, u"1/2"_s, QString(), u"2026-3-5"_s}}, fifthOfMarch.date());
    comments.appendToGrid();
    const SelectCase& c = GetParam();
    EXPECT_EQ(comments.selectCell(c.column, c.row), c.opened);
    EXPECT_EQ(comments.isRead(c.row), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ForumSelectTest,
    ::testing::Values(SelectCase{"ATitle", 1, 1, firstLink, true},
                      SelectCase{"TheRowNumber", 0, 3, site + u"/news,600036,1003.html"_s, true},
                      SelectCase{"AnEmptyAuthorCell", 3, 5, std::nullopt, false},
                      SelectCase{"TheHeader", 1, 0, std::nullopt, false},
                      SelectCase{"TheBlankLastRow", 0, 6, std::nullopt, false},
                      SelectCase{"BeyondTheGrid", 1, 99, std::nullopt, false},
                      SelectCase{"ANegativeRow", 1, -1, std::nullopt, false},
                      SelectCase{"AColumnBeyondTheGrid", 7, 1, std::nullopt, false}),
    testsupport::CaseName());

// Read flags are looked up by link, so marking the second post's link flags row 2. A link not in
// the grid flags nothing.
TEST(ForumCommentsTest, ReadFlagsGoByLinkAndAreForgottenWithTheStock)
{
    ForumComments comments;
    comments.refresh(fixturePage(firstPage), site, fifthOfMarch);
    comments.appendToGrid();
    comments.markRead(site + u"/news,600036,1002.html"_s);
    comments.markRead(site + u"/elsewhere.html"_s);
    EXPECT_FALSE(comments.isRead(1));
    EXPECT_TRUE(comments.isRead(2));

    // reset forgets rows, shown count, latest line and link. It also brings back the failure
    // caption until a refresh finds posts.
    comments.reset();
    EXPECT_TRUE(comments.commentRows().empty());
    EXPECT_EQ(comments.commentRowsShown(), 0);
    EXPECT_FALSE(comments.latestCommentFilled());
    EXPECT_TRUE(comments.latestCommentLink().isEmpty()); // the last stock's post is not opened
    EXPECT_EQ(comments.failureCaption(), u"读取数据出错,或今日无新帖"_s);

    // The same page again: every row unread, the first post shown again.
    const info::ForumRefresh again = comments.refresh(fixturePage(firstPage), site, fifthOfMarch);
    EXPECT_EQ(again.added, 4);
    EXPECT_EQ(again.latest, firstPost);
    EXPECT_EQ(comments.appendToGrid().rows.size(), 4u);
    EXPECT_FALSE(comments.isRead(2));
    EXPECT_EQ(comments.failureCaption(), std::nullopt);
}

// With a site that is not http, the rows are still listed but not openable. Neither a cell click
// nor the latest line offers a link.
TEST(ForumCommentsTest, ALinkThatIsNotHttpIsNeverOpened)
{
    for (const QString& badSite : {u"javascript:alert(1)//"_s, u"file:///etc"_s, u"guba.example"_s}) {
        ForumComments comments;
        comments.refresh(fixturePage(firstPage), badSite, fifthOfMarch);
        const info::CommentGridAppend append = comments.appendToGrid();
        ASSERT_EQ(append.rows.size(), 4u) << qPrintable(badSite);
        EXPECT_FALSE(append.rows[0].openable) << qPrintable(badSite);
        EXPECT_EQ(comments.selectCell(1, 1), std::nullopt) << qPrintable(badSite);
        EXPECT_EQ(comments.latestLinkToOpen(), std::nullopt) << qPrintable(badSite);
    }
}

} // namespace
