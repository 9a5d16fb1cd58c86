// The announcement list: its cells read into the three lists, the window's rows, the clicks and
// the announcement line for a given day.
#include "info/notices.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using info::LineColour;
using info::NoticeLine;
using info::NoticeLists;
using info::NoticeRow;
using testsupport::fixturePage;
using testsupport::PrintTo;

// Relative hrefs resolve under site + "/Notice/", so "a.html" becomes the link constant below.
const QString site = u"http://data.example"_s;

TEST(NoticesTest, AddressAndTexts)
{
    // The code goes into the query, with empty date and type parameters.
    EXPECT_EQ(info::noticeListAddress(site, u"600036"_s),
              u"http://data.example/Notice/Notice_List.aspx?code=600036&date=&type="_s);
    EXPECT_EQ(info::stockInfoBoxCaption(u"招商银行"_s, u"600036"_s), u"招商银行(600036)个股最新信息"_s);
    EXPECT_EQ(info::noticeWindowCaption(u"招商银行"_s, u"600036"_s), u"招商银行(600036) 的所有公告"_s);
    EXPECT_EQ(info::noticeGroupCaption(u"招商银行"_s, u"600036"_s),
              u"招商银行(600036) 的所有公告（数据来自沪深证券交易所）单击查看公告内容"_s);
    EXPECT_EQ(info::noticeLineCaption(), u"最新个股公告："_s);
    EXPECT_EQ(info::noticeLineInitialText(), u"公告："_s);
    EXPECT_EQ(info::noticeDefaultWindowTitle(), u"所有公告"_s);
    EXPECT_EQ(info::noticeHeaderTitle(), u"公告内容"_s);
    EXPECT_EQ(info::noticeHeaderDate(), u"发布日期"_s);
}

TEST(NoticesTest, ThreeAnnouncementsBelowTheHeaderGiveThreeRows)
{
    // Four entries each, because the header row of the table is read like any announcement.
    const NoticeLists lists = info::readNoticeList(fixturePage(u"notice/list-600036.htm"_s), site);
    ASSERT_EQ(lists.titles.size(), 4);
    ASSERT_EQ(lists.dates.size(), 4);
    EXPECT_EQ(lists.dates.first(), u"公告时间"_s);
    // noticeRows skips the header entry, numbers rows from 1 and marks http links as openable.
    const std::vector<NoticeRow> rows = info::noticeRows(lists);
    const std::vector<NoticeRow> expected{
        {1, u"第十二届董事会第三十次会议决议公告"_s, u"2024-03-05"_s,
         u"http://data.example/Notice/600036/AN202403051234.html"_s, true},
        {2, u"招商银行:关于召开2023年度业绩说明会的公告"_s, u"2024-3-1"_s,
         u"http://data.example/Notice/600036/AN202403011111.html"_s, true},
        {3, u"关于(A股)可转债转股结果的公告"_s, u"2024-02-20"_s,
         u"http://data.example/Notice/600036/AN202402200001.html"_s, true},
    };
    EXPECT_EQ(rows, expected);
    // The fixture's first date "2024-03-05" matches the 5th despite the zero padding; on the 6th
    // no entry matches.
    EXPECT_EQ(info::noticeLine(lists.dates, QDate(2024, 3, 5)),
              (NoticeLine{u"今日有公告,点击查看最新公告"_s, LineColour::Red, true}));
    EXPECT_EQ(info::noticeLine(lists.dates, QDate(2024, 3, 6)),
              (NoticeLine{u"今日无公告,点击查看历史公告"_s, LineColour::Navy, false}));
}

// A page and the titles, links and dates lists expected from it.
struct ReadCase {
    const char* name;
    QString page;
    NoticeLists lists;
};

class NoticeReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NoticeReadTest, CellsIntoTheThreeLists)
{
    EXPECT_EQ(info::readNoticeList(GetParam().page, site), GetParam().lists);
}

// Wraps inner text in a caption span closed by "</a></span>", the end the reader looks for.
QString caption(const QString& inner)
{
    return u"<span class=\"caption\">"_s + inner + u"</a></span>"_s;
}

// A date cell as the page marks it.
QString time(const QString& date)
{
    return u"<span class=\"time\">"_s + date + u"</span>"_s;
}

const QString link = u"http://data.example/Notice/a.html"_s;

// A title is what follows the first ASCII ")", while a full-width bracket keeps the title whole.
// Titles and dates are not trimmed. A cell without a quoted href adds neither title nor link,
// though its date still counts, so the lists can differ in length. An anchor without href gives
// the bare "/Notice/" link. Dates before the first caption and a caption with no end add nothing.
INSTANTIATE_TEST_SUITE_P(
    Pages, NoticeReadTest,
    ::testing::Values(
        ReadCase{"AnEmptyPage", QString(), {}},
        ReadCase{"NoMarkers", u"<html><body>系统繁忙</body></html>"_s, {}},
        ReadCase{"ACaptionAndItsDate", caption(u"<a href=\"a.html\">年报"_s) + time(u"2024-3-5"_s),
                 {{u"年报"_s}, {link}, {u"2024-3-5"_s}}},
        ReadCase{"TheTitleIsWhatFollowsTheFirstBracket",
                 caption(u"<a href=\"a.html\">招商银行(600036)关于(A股)的公告"_s),
                 {{u"关于(A股)的公告"_s}, {link}, {}}},
        ReadCase{"ATitleEndingInTheBracketIsEmpty", caption(u"<a href=\"a.html\">招商银行(600036)"_s),
                 {{QString()}, {link}, {}}},
        ReadCase{"AFullWidthBracketIsKept", caption(u"<a href=\"a.html\">招商银行（600036）公告"_s),
                 {{u"招商银行（600036）公告"_s}, {link}, {}}},
        ReadCase{"TitlesAndDatesAreNotTrimmed",
                 caption(u"<a href=\"a.html\"> 年报 "_s) + time(u" 2024-3-5 "_s),
                 {{u" 年报 "_s}, {link}, {u" 2024-3-5 "_s}}},
        ReadCase{"ACellWithoutQuoteAndBracketAddsNothingButItsDate",
                 caption(u"<a href=a.html>年报"_s) + time(u"2024-3-5"_s), {{}, {}, {u"2024-3-5"_s}}},
        ReadCase{"ACellNotBeginningWithTheAnchorGivesAnEmptyHref", caption(u"<a x=\"\">年报"_s),
                 {{u"年报"_s}, {u"http://data.example/Notice/"_s}, {}}},
        ReadCase{"DatesBeforeTheFirstCaptionDoNotCount",
                 time(u"2024-1-1"_s) + caption(u"<a href=\"a.html\">年报"_s) + time(u"2024-3-5"_s),
                 {{u"年报"_s}, {link}, {u"2024-3-5"_s}}},
        ReadCase{"ACaptionThatNeverEndsAddsNothing",
                 u"<span class=\"caption\"><a href=\"a.html\">年报"_s, {}},
        ReadCase{"TheHeaderRowComesFirst",
                 caption(u"<a href=\"h.html\">公告标题"_s) + time(u"公告时间"_s)
                     + caption(u"<a href=\"a.html\">年报"_s) + time(u"2024-3-5"_s),
                 {{u"公告标题"_s, u"年报"_s}, {u"http://data.example/Notice/h.html"_s, link},
                  {u"公告时间"_s, u"2024-3-5"_s}}}),
    testsupport::CaseName());

// Already-read lists and the window rows expected from them.
struct RowsCase {
    const char* name;
    NoticeLists lists;
    std::vector<NoticeRow> rows;
};

class NoticeRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(NoticeRowsTest, TheHeaderEntryIsNeverShown)
{
    EXPECT_EQ(info::noticeRows(GetParam().lists), GetParam().rows);
}

// The first entry is always taken as the header and never shown. A title without a date gets an
// empty date, and a non-http link gives a row that cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Lists, NoticeRowsTest,
    ::testing::Values(
        RowsCase{"NoLists", {}, {}},
        RowsCase{"OnlyTheHeader", {{u"公告标题"_s}, {link}, {u"公告时间"_s}}, {}},
        RowsCase{"OneRow", {{u"标题"_s, u"年报"_s}, {link, link}, {u"公告时间"_s, u"2024-3-5"_s}},
                 {{1, u"年报"_s, u"2024-3-5"_s, link, true}}},
        RowsCase{"FewerDatesThanTitlesLeaveTheDateEmpty",
                 {{u"标题"_s, u"年报"_s, u"季报"_s}, {link, link, link}, {u"公告时间"_s}},
                 {{1, u"年报"_s, QString(), link, true}, {2, u"季报"_s, QString(), link, true}}},
        RowsCase{"ALinkThatIsNotHttpIsNotOpenable",
                 {{u"标题"_s, u"年报"_s}, {link, u"ftp://data.example/a"_s}, {}},
                 {{1, u"年报"_s, QString(), u"ftp://data.example/a"_s, false}}}),
    testsupport::CaseName());

// row counts the header as 0 and matches the window's rows; cellText is the text of the clicked
// cell.
struct ClickCase {
    const char* name;
    int row;
    QString cellText;
    std::optional<QString> opened;
};

class NoticeClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(NoticeClickTest, OpensTheRowsLinkOnlyForACellWithText)
{
    // Three entries: the header, one http link, and one file link at row 2.
    const NoticeLists lists{{u"标题"_s, u"年报"_s, u"季报"_s},
                            {link, u"http://data.example/Notice/b.html"_s, u"file:///etc/passwd"_s},
                            {u"公告时间"_s, u"2024-3-5"_s, u"2024-3-4"_s}};
    EXPECT_EQ(info::noticeLinkAt(lists, GetParam().row, GetParam().cellText), GetParam().opened);
}

// A link comes back only for a cell with text, on a row from 1 to the last entry, whose link is
// http. Row 3 is past these three entries, and row 2's file link is refused.
INSTANTIATE_TEST_SUITE_P(
    Cells, NoticeClickTest,
    ::testing::Values(ClickCase{"ARow", 1, u"年报"_s, u"http://data.example/Notice/b.html"_s},
                      ClickCase{"TheNumberColumn", 1, u"1"_s, u"http://data.example/Notice/b.html"_s},
                      ClickCase{"AnEmptyCell", 1, QString(), std::nullopt},
                      ClickCase{"TheHeader", 0, u"公告内容"_s, std::nullopt},
                      ClickCase{"TheBlankLastRow", 3, QString(), std::nullopt},
                      ClickCase{"PastTheLists", 7, u"x"_s, std::nullopt},
                      ClickCase{"ALinkThatIsNotHttp", 2, u"季报"_s, std::nullopt}),
    testsupport::CaseName());

// The day's dates and the line expected; std::nullopt means the dates could not be checked.
struct LineCase {
    const char* name;
    QStringList dates;
    std::optional<NoticeLine> line;
};

class NoticeLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(NoticeLineTest, TodayOnTheFifthOfMarch)
{
    EXPECT_EQ(info::noticeLine(GetParam().dates, QDate(2024, 3, 5)), GetParam().line);
}

const NoticeLine todayLine{u"今日有公告,点击查看最新公告"_s, LineColour::Red, true};
const NoticeLine noneLine{u"今日无公告,点击查看历史公告"_s, LineColour::Navy, false};

// Entries are walked in order, and the trimmed "公告时间" header is skipped. The walk stops at the
// first date equal to the day, so later bad entries are never looked at. Any earlier entry that is
// not a valid trimmed "y-M-d" date fails the whole line: "2024-2-30", "2024/3/5" and an empty
// entry all do. With no matching date, the line says none.
INSTANTIATE_TEST_SUITE_P(
    Dates, NoticeLineTest,
    ::testing::Values(
        LineCase{"NoDates", {}, noneLine},
        LineCase{"OnlyTheHeader", {u"公告时间"_s}, noneLine},
        LineCase{"TheOnlyRowIsToday", {u"公告时间"_s, u"2024-3-5"_s}, todayLine},
        LineCase{"LeadingZerosAreAccepted", {u"公告时间"_s, u"2024-03-05"_s}, todayLine},
        LineCase{"BlanksAroundTheDate", {u"公告时间"_s, u" 2024-3-5\r\n"_s}, todayLine},
        LineCase{"BlanksAroundTheHeader", {u" 公告时间 "_s, u"2024-3-4"_s}, noneLine},
        LineCase{"YesterdayIsNotToday", {u"公告时间"_s, u"2024-3-4"_s}, noneLine},
        LineCase{"TodayFurtherDown", {u"公告时间"_s, u"2024-3-4"_s, u"2024-3-5"_s}, todayLine},
        LineCase{"ADateThatDoesNotConvertFails", {u"公告时间"_s, u"2024-2-30"_s}, std::nullopt},
        LineCase{"AnotherDateFormFails", {u"公告时间"_s, u"2024/3/5"_s}, std::nullopt},
        LineCase{"AnEmptyDateFails", {u"公告时间"_s, QString()}, std::nullopt},
        LineCase{"TheWalkStopsAtToday", {u"2024-3-5"_s, u"不是日期"_s}, todayLine},
        LineCase{"ABadDateBeforeTodayFails", {u"不是日期"_s, u"2024-3-5"_s}, std::nullopt}),
    testsupport::CaseName());

} // namespace
