// The forum topic list: its rows cut by the row state machine after the column header, the
// publish dates reshaped to year-month-day, the author cell reduced to its text.
#include "info/forumpage.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testsupport::fixturePage;
using info::ForumPost;
using testsupport::PrintTo;

// Expected links are this base, a slash and the row's href, so "news,1,1.html" becomes site +
// "/news,1,1.html".
const QString site = u"http://guba.example"_s;

// Builds one topic row in the page's cell order: l1 and l2 give the counts, joined as "10/2"; l3
// holds the anchor with the title; l4 holds the author; l5 and l6 both carry the raw date.
QString row(const QString& href, const QString& title, const QString& author, const QString& date)
{
    return u"<ul><li class=l1>10</li><li class=l2>2</li><li class=l3><a href=\""_s + href + u"\" >"_s
         + title + u"</a></li><li class=l4>"_s + author + u"</li><li class=l5>"_s + date
         + u"</li><li class=l6>"_s + date + u"</li></ul>\n"_s;
}

// Reading starts only after this column header, which is why the cases below put it in front of
// their rows.
const QString header = u"<ul class=\"head\"><li class=l1h>点击</li><li class=l5h>发表日期</li></ul>\n"_s;

// The topic path wraps the code as "/topic,<code>.html", and the address is the site with that
// path appended.
TEST(ForumPageTest, TopicAddressOfACode)
{
    EXPECT_EQ(info::forumTopicPath(u"600036"_s), u"/topic,600036.html"_s);
    EXPECT_EQ(info::forumTopicAddress(site, u"000001"_s), u"http://guba.example/topic,000001.html"_s);
}

TEST(ForumPageTest, TheRowsOfAPageAfterItsHeader)
{
    // The year argument completes the month-day dates of the rows, so "03-05" cells come back as
    // "2026-3-5".
    const std::vector<ForumPost> posts =
        info::readForumPage(fixturePage(u"forum/topic-600036.html"_s), site, 2026);
    // The pinned notice above the header is not read; a post listed twice is read twice.
    ASSERT_EQ(posts.size(), 6u);
    // A whole post compares title, link, counts, author and date, in that field order.
    EXPECT_EQ(posts[0], (ForumPost{u"招行年报超预期，明天高开？"_s, site + u"/news,600036,1001.html"_s,
                                   u"1523/12"_s, u"股海老王"_s, u"2026-3-5"_s}));
    EXPECT_EQ(posts[1].author, u"散户小李"_s);
    EXPECT_EQ(posts[2].author, u"红名用户"_s);
    EXPECT_EQ(posts[3].date, u"2026-3-4"_s);
    // Markup in a title stays text; showing it as text is the window's part.
    EXPECT_EQ(posts[4].title, u"<font color=red>[推荐]</font>利好<script>x</script>"_s);
    EXPECT_EQ(posts[4].author, u"游客"_s);
    EXPECT_EQ(posts[5].link, posts[0].link);
    EXPECT_EQ(posts[5].counts, u"1530/13"_s);
}

// Each case pairs a page with the exact list of posts it must yield, in page order.
struct PageCase {
    const char* name;
    QString page;
    std::vector<ForumPost> posts;
};

class ForumPageReadTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(ForumPageReadTest, CompleteRowsOnly)
{
    // The whole vector is compared, so an extra, missing or reordered post fails the case.
    EXPECT_EQ(info::readForumPage(GetParam().page, site, 2026), GetParam().posts);
}

// The post expected from plainRow: href "news,1,1.html" joined to the site, counts "10/2" from the
// l1 and l2 cells, and "03-05 10:22" reshaped with 2026 to "2026-3-5".
const ForumPost plain{u"标题"_s, site + u"/news,1,1.html"_s, u"10/2"_s, u"甲"_s, u"2026-3-5"_s};
const QString plainRow = row(u"news,1,1.html"_s, u"标题"_s, u"甲"_s, u"03-05 10:22"_s);

// A row counts once its l5 date cell has been read, even if the page ends at the l6 cell, while a
// second row cut inside its date is dropped. An unquoted href loses one character at each end,
// taken as quotes: "a.html" gives "/.htm". An empty href gives the site plus a slash. Stray
// "</li>" tags between cells change nothing.
INSTANTIATE_TEST_SUITE_P(
    Pages, ForumPageReadTest,
    ::testing::Values(
        PageCase{"AnEmptyPage", QString(), {}},
        PageCase{"APageWithoutTheHeaderAddsNothing", fixturePage(u"forum/topic-missing.html"_s), {}},
        PageCase{"RowsBeforeTheHeaderDoNotCount", plainRow + plainRow, {}},
        PageCase{"OneRow", header + plainRow, {plain}},
        PageCase{"ARowCutShortAfterItsDateCellIsKept", header + plainRow.first(plainRow.indexOf(u"<li class=l6>")),
                 {plain}},
        PageCase{"ARowCutShortBeforeItsDateIsNot", header + plainRow + plainRow.first(plainRow.indexOf(u"03-05")),
                 {plain}},
        PageCase{"AnAnchorAtTheVeryEnd", header + u"<li class=l1>1</li><li class=l2>2</li><a href="_s, {}},
        // A " >" before the anchor of the row never cuts a link from an earlier cell's start.
        PageCase{"AStrayCloseBeforeTheAnchor",
                 header + u"<li class=l1>10</li><li class=l2>2</li><li class=l3 ><a href=\"x.html\" >t</a>"
                          u"</li><li class=l4>甲</li><li class=l5>03-05 10:22</li>"_s,
                 {{u"t"_s, site + u"/x.html"_s, u"10/2"_s, u"甲"_s, u"2026-3-5"_s}}},
        PageCase{"AnHrefWithoutQuotesLosesItsLastCharacterAsTheQuote",
                 header + u"<li class=l1>1</li><li class=l2>2</li><a href=a.html >t</a>"
                          u"<li class=l4>甲</li><li class=l5>03-05 10:22</li>"_s,
                 {{u"t"_s, site + u"/.htm"_s, u"1/2"_s, u"甲"_s, u"2026-3-5"_s}}},
        PageCase{"AnEmptyHref",
                 header + u"<li class=l1>1</li><li class=l2>2</li><a href= >t</a>"
                          u"<li class=l4>甲</li><li class=l5>03-05 10:22</li>"_s,
                 {{u"t"_s, site + u"/"_s, u"1/2"_s, u"甲"_s, u"2026-3-5"_s}}},
        PageCase{"ClosingTagsOutsideACellAreIgnored",
                 header + u"</li></li><li class=l1>1</li></li><li class=l2>2</li><a href=\"a\" >t</a></li>"
                          u"<li class=l4>甲</li></li><li class=l5>03-05 10:22</li>"_s,
                 {{u"t"_s, site + u"/a"_s, u"1/2"_s, u"甲"_s, u"2026-3-5"_s}}}),
    testsupport::CaseName());

// A raw date cell and the text it must become for the year 2026.
struct DateCase {
    const char* name;
    QString cell;
    QString reshaped;
};

class ForumDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ForumDateTest, ReshapedWithTheYear)
{
    // The year is passed in rather than read from the clock, so these results do not depend on the
    // day the test runs.
    EXPECT_EQ(info::reshapeForumDate(GetParam().cell, 2026), GetParam().reshaped);
}

// The output always begins with the year and a dash, followed by the trimmed cell's text before
// the time. Leading zeros of month and day are dropped only in the "MM-dd" form. Other forms are
// not rejected: "2026-03-05 10:22" becomes "2026-2026-3-05", a word stays as it is, and an empty
// cell leaves just "2026-".
INSTANTIATE_TEST_SUITE_P(
    Cells, ForumDateTest,
    ::testing::Values(DateCase{"BothLeadingZerosGo", u"03-05 10:22"_s, u"2026-3-5"_s},
                      DateCase{"NoZeroToDrop", u"12-15 09:00"_s, u"2026-12-15"_s},
                      DateCase{"OnlyTheDaysZero", u"10-05 08:00"_s, u"2026-10-5"_s},
                      DateCase{"OnlyTheMonthsZero", u"01-10 09:00"_s, u"2026-1-10"_s},
                      DateCase{"LineBreaksAroundTheCell", u"\r\n 03-05 10:22 \n"_s, u"2026-3-5"_s},
                      DateCase{"WithoutATime", u"03-05"_s, u"2026-3-5"_s},
                      DateCase{"AFullDateMatchesNoDay", u"2026-03-05 10:22"_s, u"2026-2026-3-05"_s},
                      DateCase{"WordsMatchNoDay", u"昨天 10:22"_s, u"2026-昨天"_s},
                      DateCase{"AnEmptyCell", QString(), u"2026-"_s}),
    testsupport::CaseName());

TEST(ForumDayTest, YearMonthDayWithoutLeadingZeros)
{
    // forumDay writes a QDate with no zero padding, the same shape the reshaped cells take.
    EXPECT_EQ(info::forumDay(QDate(2026, 3, 5)), u"2026-3-5"_s);
    EXPECT_EQ(info::forumDay(QDate(2026, 12, 15)), u"2026-12-15"_s);
}

// A raw l4 cell and the author text expected from it.
struct AuthorCase {
    const char* name;
    QString cell;
    QString author;
};

class ForumAuthorTest : public ::testing::TestWithParam<AuthorCase> {};

TEST_P(ForumAuthorTest, TheTextOfTheCell)
{
    EXPECT_EQ(info::forumAuthor(GetParam().cell), GetParam().author);
}

// A cell with "</a>" keeps only the trimmed text of its innermost link, dropping text before the
// link and tags inside it. "<abbr>" is not taken for a link, and a close without an opening just
// loses the close. Without any "</a>", markup is kept as it is, so "<b>老王</b>" passes through. An
// empty cell yields an empty author.
INSTANTIATE_TEST_SUITE_P(
    Cells, ForumAuthorTest,
    ::testing::Values(
        AuthorCase{"PlainIsTrimmed", u" \t散户小李\r\n"_s, u"散户小李"_s},
        AuthorCase{"OfALinkOnlyItsText", u"<a href=\"http://i.example/77\" target=\"_blank\">股海老王</a>"_s,
                   u"股海老王"_s},
        AuthorCase{"TextBeforeTheLinkIsDropped", u"作者：<a href=\"u\">老王</a>"_s, u"老王"_s},
        AuthorCase{"MarkupInsideTheLinkIsDropped", u"<a href=\"u\"><font color=red>红名</font></a>"_s, u"红名"_s},
        AuthorCase{"OfNestedLinksTheInnermost", u"<a href=\"1\"><a href=\"2\">内层</a></a>"_s, u"内层"_s},
        AuthorCase{"BlanksInsideTheLink", u"<a href=\"u\"> 老王 </a>"_s, u"老王"_s},
        AuthorCase{"AnAbbreviationIsNoLink", u"<abbr>老王</abbr></a>"_s, u"老王"_s},
        AuthorCase{"ACloseWithoutAnOpening", u"老王</a>"_s, u"老王"_s},
        AuthorCase{"MarkupWithoutALinkStays", u"<b>老王</b>"_s, u"<b>老王</b>"_s},
        AuthorCase{"AnEmptyCell", QString(), QString()}),
    testsupport::CaseName());

} // namespace
