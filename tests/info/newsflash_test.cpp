// The news flash: the first headline of the news page, the Timer5 tick's plan, the line and a
// click on it.
#include "info/newsflash.h"
#include "info/companynews.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Qt::StringLiterals;
using info::NewsFlash;
using info::NewsFlashLine;
using info::NewsHeadline;
using testsupport::fixturePage;
using testsupport::PrintTo;

TEST(NewsFlashPageTest, AddressAndASavedPage)
{
    // The address is the base with "/news/cgszb.html" appended.
    EXPECT_EQ(info::newsFlashAddress(u"http://news.example"_s),
              u"http://news.example/news/cgszb.html"_s);
    // The page's links and titles ahead of the list (style sheet, navigation) do not count.
    EXPECT_EQ(info::readNewsFlash(fixturePage(u"eastmoney/cgszb.html"_s)),
              (NewsHeadline{u"http://news.example/news/1354,20261213123456789.html"_s,
                            u"多家券商上调年度盈利预测"_s}));
}

// A page and the headline expected from it; std::nullopt means the page yields no headline.
struct ReadCase {
    const char* name;
    QString page;
    std::optional<NewsHeadline> item;
};

class NewsFlashReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NewsFlashReadTest, TheFirstItemOfTheList)
{
    EXPECT_EQ(info::readNewsFlash(GetParam().page), GetParam().item);
}

// The list item with its time span must come before the anchor; without it the anchor is not read,
// as the "WithoutTheListItem" case shows.
const QString li = u"<li><span>12-13 09:31</span>"_s;

// The link runs from the href's quote to the last ".html" before the title, so a query ending in
// "b.html" stays inside the link. An ".html" placed before the href cuts nothing. A link cut short
// yields nothing. A missing title and an empty title both give an empty string. A title end marker
// found before any link stops the reading with no headline.
INSTANTIATE_TEST_SUITE_P(
    Pages, NewsFlashReadTest,
    ::testing::Values(
        ReadCase{"AnEmptyPage", QString(), std::nullopt},
        ReadCase{"WithoutTheListItem",
                 u"<a href=\"http://n.example/a.html\" title=\"标题\" target=\"_blank\">"_s, std::nullopt},
        ReadCase{"AnItem", li + u"<a href=\"http://n.example/a.html\" title=\"标题\" target=\"_blank\">"_s,
                 NewsHeadline{u"http://n.example/a.html"_s, u"标题"_s}},
        // Blanks, a relative address and the title's blanks are kept as the page has them.
        ReadCase{"TheLinkKeptAsItStands",
                 li + u"<a href=\" /a b.html\" title=\" 标题 \" target=\"_blank\">"_s,
                 NewsHeadline{u" /a b.html"_s, u" 标题 "_s}},
        ReadCase{"OnlyTheFirstItem",
                 li + u"<a href=\"http://n.example/1.html\" title=\"一\" target=\"_blank\"></li>"_s + li
                     + u"<a href=\"http://n.example/2.html\" title=\"二\" target=\"_blank\">"_s,
                 NewsHeadline{u"http://n.example/1.html"_s, u"一"_s}},
        ReadCase{"TheLastHtmlBeforeTheTitleEndsTheLink",
                 li + u"<a href=\"http://n.example/a.html?from=b.html\" title=\"t\" target=\"_blank\">"_s,
                 NewsHeadline{u"http://n.example/a.html?from=b.html"_s, u"t"_s}},
        ReadCase{"AnHtmlBeforeAnyHrefCutsNothing",
                 li + u"index.html<a href=\"http://n.example/a.html\" title=\"t\" target=\"_blank\">"_s,
                 NewsHeadline{u"http://n.example/a.html"_s, u"t"_s}},
        ReadCase{"ALinkCutShort", li + u"<a href=\"http://n.example/a"_s, std::nullopt},
        ReadCase{"ALinkWithoutATitle", li + u"<a href=\"http://n.example/a.html\">标题</a>"_s,
                 NewsHeadline{u"http://n.example/a.html"_s, QString()}},
        // The title's end right after its start: an empty title, never a negative length.
        ReadCase{"AnEmptyTitle", li + u"<a href=\"http://n.example/a.html\" title=\" target=\"_blank\">"_s,
                 NewsHeadline{u"http://n.example/a.html"_s, QString()}},
        ReadCase{"ATitleEndBeforeAnyLinkEndsTheReading",
                 li + u"<b class=\"x\" target=\"_blank\"><a href=\"http://n.example/a.html\" title=\"t\" target"_s,
                 std::nullopt}),
    testsupport::CaseName());

// Inputs of one Timer5 tick and the three-flag plan expected from it.
struct PlanCase {
    const char* name;
    QString currentName;
    QString currentCode;
    int ticks;
    bool selectedStocksShowing;
    info::NewsTickPlan plan;
};

class NewsTickPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(NewsTickPlanTest, WhatATickDoes)
{
    const PlanCase& c = GetParam();
    EXPECT_EQ(info::planNewsTick(c.currentName, c.currentCode, c.ticks, c.selectedStocksShowing),
              c.plan);
}

// With an empty name or code, every flag is false. With a stock, the first flag is always set and
// the second is set on tick counts 0, 20 and 40 but not 1 or 19. The third flag is cleared only
// while the selected-stocks window shows.
INSTANTIATE_TEST_SUITE_P(
    Ticks, NewsTickPlanTest,
    ::testing::Values(
        PlanCase{"NoStockName", QString(), u"600036"_s, 0, false, {}},
        PlanCase{"NoStockCode", u"招商银行"_s, QString(), 0, false, {}},
        PlanCase{"TheFirstTickWithAStock", u"招商银行"_s, u"600036"_s, 0, false, {true, true, true}},
        PlanCase{"TheSecondTick", u"招商银行"_s, u"600036"_s, 1, false, {true, false, true}},
        PlanCase{"TheTickBeforeTenMinutes", u"招商银行"_s, u"600036"_s, 19, false, {true, false, true}},
        PlanCase{"TenMinutesLater", u"招商银行"_s, u"600036"_s, 20, false, {true, true, true}},
        PlanCase{"TwentyMinutesLater", u"招商银行"_s, u"600036"_s, 40, false, {true, true, true}},
        // The selected-stocks window open: the news flash still refreshes.
        PlanCase{"SelectedStocksShowing", u"招商银行"_s, u"600036"_s, 20, true, {true, true, false}}),
    testsupport::CaseName());

// Makes a day time on a fixed date; the line shows only the clock part to the second, so
// 9:31:05.999 appears as "09:31:05".
app::DayTime at(int hour, int minute, int second, int msec)
{
    return app::dayTimeOf(QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second, msec)));
}

TEST(NewsFlashLineTest, ANewHeadlineAndTheSameOneLater)
{
    NewsFlash flash;
    // A fresh flash shows the searching caption with an empty title and is not marked unread.
    EXPECT_EQ(flash.line, (NewsFlashLine{u"快讯(正在搜索......)"_s, QString(), false}));

    const NewsHeadline first{u"http://n.example/1.html"_s, u"银行板块走强"_s};
    // A link different from the stored one returns true and rebuilds the line as prefix, bracketed
    // time and title, marked unread; tickCount stays 0.
    EXPECT_TRUE(info::applyNewsItem(flash, first, at(9, 31, 5, 999)));
    const NewsFlash shown{u"http://n.example/1.html"_s, 0,
                          {u"快讯(09:31:05)银行板块走强"_s, u"银行板块走强"_s, true}};
    EXPECT_EQ(flash, shown);

    // Ten minutes later: the same link leaves caption, time and icon as they were, even with
    // another title; a page without an item changes nothing either.
    EXPECT_FALSE(info::applyNewsItem(flash, NewsHeadline{first.link, u"改过的标题"_s}, at(9, 41, 5, 0)));
    EXPECT_FALSE(info::applyNewsItem(flash, std::nullopt, at(9, 51, 5, 0)));
    EXPECT_EQ(flash, shown);

    const NewsHeadline second{u"http://n.example/2.html"_s, u"券商午后拉升"_s};
    // A different link replaces the shown headline again, with the new time and title.
    EXPECT_TRUE(info::applyNewsItem(flash, second, at(13, 0, 0, 0)));
    EXPECT_EQ(flash.latestLink, second.link);
    EXPECT_EQ(flash.line, (NewsFlashLine{u"快讯(13:00:00)券商午后拉升"_s, u"券商午后拉升"_s, true}));
}

// The headline and the company page's item are two types, each compared by its own fields, and
// both can be used in one file (the line and the stock box are filled side by side).
TEST(NewsFlashLineTest, TheHeadlineIsNotTheCompanyPagesItem)
{
    const NewsHeadline headline{u"http://n.example/1.html"_s, u"标题"_s};
    EXPECT_NE(headline, (NewsHeadline{headline.link, u"另一个标题"_s}));
    const info::NewsItem item{u"标题"_s, u"http://n.example/1.html"_s, true};
    EXPECT_NE(item, (info::NewsItem{item.title, item.link, false}));
}

TEST(NewsFlashLineTest, ThePageWithoutAnItemAtStartKeepsSearching)
{
    NewsFlash flash;
    // An empty page reads as no headline, and applying that leaves the flash equal to a default
    // one.
    EXPECT_FALSE(info::applyNewsItem(flash, info::readNewsFlash(u"<html></html>"_s), at(9, 0, 0, 0)));
    EXPECT_EQ(flash, NewsFlash());
}

TEST(NewsFlashLineTest, EveryTickThatRanCounts)
{
    NewsFlash flash;
    // Each call only increments tickCount; the line keeps its searching text.
    info::countNewsTick(flash);
    info::countNewsTick(flash);
    EXPECT_EQ(flash.tickCount, 2);
    EXPECT_EQ(flash.line, NewsFlash::searchingLine());
}

// The link the flash holds before the click and the click result expected for it.
struct ClickCase {
    const char* name;
    QString link;
    info::NewsClick click;
};

class NewsFlashClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(NewsFlashClickTest, OpensOnlyWebAddressesAndMarksTheHeadlineRead)
{
    const ClickCase& c = GetParam();
    NewsFlash flash;
    // The headline must be applied first, since a click reads the link stored in the flash.
    info::applyNewsItem(flash, NewsHeadline{c.link, u"标题"_s}, at(10, 0, 0, 0));
    EXPECT_EQ(info::clickNewsFlash(flash), c.click);
    EXPECT_FALSE(flash.line.unread);
    EXPECT_EQ(flash.latestLink, c.link); // a click never changes the link
}

// With no headline, the click result is all default. http and https links come back as the address
// to open. Relative, file and javascript links set the first member but give no address.
INSTANTIATE_TEST_SUITE_P(
    Links, NewsFlashClickTest,
    ::testing::Values(
        ClickCase{"BeforeTheFirstHeadline", QString(), {}},
        ClickCase{"AWebAddress", u"http://n.example/1.html"_s, {true, u"http://n.example/1.html"_s}},
        ClickCase{"ASecureAddress", u"https://n.example/1.html"_s, {true, u"https://n.example/1.html"_s}},
        ClickCase{"ARelativeAddress", u"/news/1.html"_s, {true, std::nullopt}},
        ClickCase{"AFileAddress", u"file:///etc/passwd.html"_s, {true, std::nullopt}},
        ClickCase{"AScript", u"javascript:alert(1)//.html"_s, {true, std::nullopt}}),
    testsupport::CaseName());

} // namespace
