// The company page: the newest rumour and research report cut out of it, and the two lines.
#include "info/companynews.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using info::CompanyNews;
using info::NewsItem;
using info::NewsLineText;
using testsupport::fixturePage;
using testsupport::PrintTo;

// Only the first digit picks the market in these cases: 6 gives sh, while 0 and 3 both give sz.
// The code is appended after the prefix unchanged.
TEST(CompanyNewsTest, TheMarketFollowsTheFirstDigit)
{
    EXPECT_EQ(info::companyPageAddress(u"http://sina.example"_s, u"600036"_s),
              u"http://sina.example/realstock/company/sh600036/nc.shtml"_s);
    EXPECT_EQ(info::companyPageAddress(u"http://sina.example"_s, u"000001"_s),
              u"http://sina.example/realstock/company/sz000001/nc.shtml"_s);
    EXPECT_EQ(info::companyPageAddress(u"http://sina.example"_s, u"300750"_s),
              u"http://sina.example/realstock/company/sz300750/nc.shtml"_s);
}

// The rumour title has 19 characters. The line's caption keeps the first 16 and adds "...", while
// its hint keeps the whole title.
TEST(CompanyNewsTest, TheNewestItemOfEachSectionOfAPage)
{
    const CompanyNews news = info::readCompanyNews(fixturePage(u"sina/nc-sh600036.shtml"_s));
    EXPECT_EQ(news.rumour,
              (NewsItem{u"招商银行董事会审议通过年度利润分配预案"_s,
                        u"http://finance.example/stock/s/2024-03-05/doc-ikftssap1234567.shtml"_s,
                        true}));
    EXPECT_EQ(news.report,
              (NewsItem{u"招商银行：零售业务稳健，资产质量保持优异"_s,
                        u"http://stock.example/go.php/vReport_Show/kind/search/rptid/764000001/index.phtml"_s,
                        true}));
    EXPECT_EQ(info::rumourLineText(news.rumour.title),
              (NewsLineText{u"招商银行董事会审议通过年度利润分..."_s,
                            u"招商银行董事会审议通过年度利润分配预案"_s}));
}

// Both fields of the report stay empty, not only its title, when the page has no report section.
TEST(CompanyNewsTest, APageWithoutReportsGivesAnEmptyReportLine)
{
    // The report line belongs to the stock it was read for: the previous stock's stays nowhere.
    const CompanyNews news = info::readCompanyNews(fixturePage(u"sina/nc-sz000001.shtml"_s));
    EXPECT_EQ(news.rumour.title, u"平安银行公告称拟发行二级资本债券不超过三百亿元"_s);
    EXPECT_TRUE(news.rumour.openable);
    EXPECT_EQ(news.report, NewsItem{});
}

// A page as text and the news expected from it. An empty CompanyNews means neither section
// produced an item.
struct PageCase {
    const char* name;
    QString page;
    CompanyNews news;
};

class CompanyNewsReadTest : public ::testing::TestWithParam<PageCase> {};

// Every case must match the whole CompanyNews, both items with all three fields, so a stray value
// in the other section fails too.
TEST_P(CompanyNewsReadTest, CutsTheFirstItemOfEachSection)
{
    EXPECT_EQ(info::readCompanyNews(GetParam().page), GetParam().news);
}

// The marker that opens the rumour section. An item is searched for only after it.
const QString section = u"[<a href=\"/x\">资讯</a>]"_s;
// The marker that opens the report section.
const QString reports = u"<span>研究报告</span>"_s;
const QString link = u"http://f.example/a.shtml"_s;

// A rumour item is the first anchor after the section marker, up to a closing </a></span>; without
// that end there is no item. Its title is the anchor text, taken raw even when a title attribute
// exists. Its link is trimmed, runs to the last .shtml in the item, and is openable only when it
// is http. A report takes its title from the untrimmed title attribute and its link from href. A
// report without a title is nothing, a relative link is not openable, and once a report link is
// read nothing after it is scanned.
INSTANTIATE_TEST_SUITE_P(
    Pages, CompanyNewsReadTest,
    ::testing::Values(
        PageCase{"AnEmptyPage", QString(), {}},
        PageCase{"NoMarkers", u"<html><body>暂无数据</body></html>"_s, {}},
        PageCase{"AnchorWithTitleAttribute",
                 section + u"<a href=\""_s + link + u"\" title=\"标题\">链接文字</a></span>"_s,
                 {{u"链接文字"_s, link, true}, {}}},
        PageCase{"AnchorWithoutTitleAttribute",
                 section + u"<a href=\""_s + link + u"\">链接文字</a></span>"_s,
                 {{u"链接文字"_s, link, true}, {}}},
        PageCase{"ItemsBeforeTheNewsSectionDoNotCount",
                 u"<a href=\"http://f.example/old.shtml\">旧</a></span>"_s + section
                     + u"<a href=\""_s + link + u"\">新</a></span>"_s,
                 {{u"新"_s, link, true}, {}}},
        PageCase{"OnlyTheFirstItemCounts",
                 section + u"<a href=\""_s + link + u"\">一</a></span><a href=\"http://f.example/b.shtml\">二</a></span>"_s,
                 {{u"一"_s, link, true}, {}}},
        PageCase{"ALaterShtmlInTheItemReplacesTheLink",
                 section + u"<a href=\"http://f.example/a.shtml?from=x.shtml\">一</a></span>"_s,
                 {{u"一"_s, u"http://f.example/a.shtml?from=x.shtml"_s, true}, {}}},
        PageCase{"ALinkIsTrimmed",
                 section + u"<a href=\" http://f.example/a.shtml\">一</a></span>"_s,
                 {{u"一"_s, link, true}, {}}},
        PageCase{"AnItemThatNeverEndsIsNothing",
                 section + u"<a href=\""_s + link + u"\">一</a>"_s, {}},
        PageCase{"AnItemWithoutLinkHasAnEmptyOne", section + u"<a name=\"n\" title=\"一\">一</a></span>"_s,
                 {{u"一"_s, QString(), false}, {}}},
        PageCase{"TitleWithoutAnyTagStaysWhole", section + u"title=\"纯文本</a></span>"_s,
                 {{u"纯文本"_s, QString(), false}, {}}},
        PageCase{"MarkupInTheTitleStaysAsText",
                 section + u"<a href=\""_s + link + u"\"><b>粗</b>体</a></span>"_s,
                 {{u"<b>粗</b>体"_s, link, true}, {}}},
        PageCase{"ARumourLinkThatIsNotHttp",
                 section + u"<a href=\"javascript:alert(1)//.shtml\">一</a></span>"_s,
                 {{u"一"_s, u"javascript:alert(1)//.shtml"_s, false}, {}}},
        PageCase{"AReport",
                 reports + u"<a title=\"研报\" target=\"_blank\" href=\"http://r.example/1.phtml\">研报</a>"_s,
                 {{}, {u"研报"_s, u"http://r.example/1.phtml"_s, true}}},
        PageCase{"AReportTitleIsNotTrimmed",
                 reports + u"<a title=\" 研报 \" target=\"_blank\" href=\"http://r.example/1.phtml\">"_s,
                 {{}, {u" 研报 "_s, u"http://r.example/1.phtml"_s, true}}},
        PageCase{"AReportBeforeItsSectionDoesNotCount",
                 u"<a title=\"早\" target=\"_blank\" href=\"http://r.example/0.phtml\">"_s + reports
                     + u"<a title=\"研报\" target=\"_blank\" href=\"http://r.example/1.phtml\">"_s,
                 {{}, {u"研报"_s, u"http://r.example/1.phtml"_s, true}}},
        PageCase{"AReportWithoutLinkHasAnEmptyOne",
                 reports + u"<a title=\"研报\" target=_blank>研报</a>"_s,
                 {{}, {u"研报"_s, QString(), false}}},
        PageCase{"AReportWithARelativeLinkIsNotOpenable",
                 reports + u"<a title=\"研报\" target=\"_blank\" href=\"/go.php?id=1\">"_s,
                 {{}, {u"研报"_s, u"/go.php?id=1"_s, false}}},
        PageCase{"AReportWithoutTitleIsNothing",
                 reports + u"<a target=\"_blank\" href=\"http://r.example/1.phtml\">"_s, {}},
        PageCase{"TheReportLinkEndsTheScan",
                 reports + u"<a title=\"研报\" target=\"_blank\" href=\"http://r.example/1.phtml\">"_s
                     + section + u"<a href=\""_s + link + u"\">一</a></span>"_s,
                 {{}, {u"研报"_s, u"http://r.example/1.phtml"_s, true}}},
        PageCase{"BothSectionsInPageOrder",
                 section + u"<a href=\""_s + link + u"\" title=\"传\">传言</a></span>"_s + reports
                     + u"<a title=\"研报\" target=\"_blank\" href=\"http://r.example/1.phtml\">"_s,
                 {{u"传言"_s, link, true}, {u"研报"_s, u"http://r.example/1.phtml"_s, true}}},
        // A cut start behind the end marker gives an empty text, never one of negative length.
        PageCase{"ATitleStartPastTheItemEnd", section + u"title=</a></span>"_s, {{QString(), QString(), false}, {}}},
        PageCase{"AReportTitleStartPastItsEnd", reports + u"title=\" target="_s,
                 {{}, {QString(), QString(), false}}}),
    testsupport::CaseName());

// A raw title and the caption and hint that rumourLineText must make of it.
struct LineCase {
    const char* name;
    QString title;
    NewsLineText line;
};

// Caption length counts whole characters, so a character outside the basic plane counts as one.
class RumourLineTest : public ::testing::TestWithParam<LineCase> {};

// Titles of up to 16 characters keep the whole text as caption. Longer ones keep 16 characters and
// add "...". The hint is always the trimmed full title; the caption is never trimmed.
TEST_P(RumourLineTest, SixteenCharactersAtMost)
{
    EXPECT_EQ(info::rumourLineText(GetParam().title), GetParam().line);
}

// In the last case, the 16th character is a surrogate pair. The cut keeps both halves before the
// "...", so the pair is never split.
INSTANTIATE_TEST_SUITE_P(
    Titles, RumourLineTest,
    ::testing::Values(
        LineCase{"Empty", QString(), {}},
        LineCase{"SixteenShowWhole", u"一二三四五六七八九十一二三四五六"_s,
                 {u"一二三四五六七八九十一二三四五六"_s, u"一二三四五六七八九十一二三四五六"_s}},
        LineCase{"SeventeenAreShortened", u"一二三四五六七八九十一二三四五六七"_s,
                 {u"一二三四五六七八九十一二三四五六..."_s, u"一二三四五六七八九十一二三四五六七"_s}},
        LineCase{"TheHintIsTrimmedTheCaptionNot", u" 利好 \r\n"_s, {u" 利好 \r\n"_s, u"利好"_s}},
        LineCase{"ACharacterOutsideTheBasicPlaneIsNeverHalved",
                 u"一二三四五六七八九十一二三四五𠀀七"_s,
                 {u"一二三四五六七八九十一二三四五𠀀..."_s, u"一二三四五六七八九十一二三四五𠀀七"_s}}),
    testsupport::CaseName());

// Unlike rumours, a report title is never shortened: caption and hint both equal the title, even
// past 16 characters.
TEST(ReportLineTest, TheTitleShowsWholeHoweverLong)
{
    const QString title = u"招商银行：零售业务稳健，资产质量保持优异，维持买入评级"_s;
    EXPECT_EQ(info::reportLineText(title), (NewsLineText{title, title}));
    EXPECT_EQ(info::rumourCaption(), u"最新个股传言："_s);
    EXPECT_EQ(info::reportCaption(), u"最新研究报告："_s);
}

} // namespace
