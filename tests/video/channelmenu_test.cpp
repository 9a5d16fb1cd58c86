// The channel menu a label of the column opens.
#include "support/namedcase.h"
#include "video/channelmenu.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testsupport::PrintTo;
using video::ChannelMenuItem;
using video::ChannelRecord;
using video::ChannelSource;

// Copies the list into ChannelRecords and builds ChannelTables from them through its records
// constructor.
video::ChannelTables tablesOf(const std::vector<ChannelRecord>& list)
{
    video::ChannelRecords records;
    for (const ChannelRecord& record : list)
        records.append(record);
    return video::ChannelTables(std::move(records));
}

// Records read caption, address, then three key fields: a third field of "0" marks a category
// keyed by its fourth field, and other records name their category in the third. 财经 has keys 1 and
// 9, and its menu is expected to follow key 1 only, so 九台 under key 9 never shows.
const video::ChannelTables tables = tablesOf({
    {u"财经"_s, QString(), u"0"_s, u"1"_s, u"0"_s},
    {u"体育"_s, QString(), u"0"_s, u"7"_s, u"0"_s},
    {u"财经直播"_s, u"http://h.test/finance"_s, u"1"_s, u"11"_s, u"0"_s},
    {u"地方"_s, QString(), u"1"_s, u"12"_s, u"0"_s},
    {u"上海"_s, u"http://h.test/sh"_s, u"1"_s, u"12"_s, u"1"_s},
    {u"北京"_s, u"http://h.test/bj"_s, u"7"_s, u"12"_s, u"1"_s}, // same group key, other category
    {u"深圳"_s, u"http://h.test/sz"_s, u"1"_s, u"12"_s, u"1"_s},
    {u"财经"_s, QString(), u"0"_s, u"9"_s, u"0"_s},
    {u"九台"_s, u"http://h.test/nine"_s, u"9"_s, u"90"_s, u"0"_s},
    {u"最近观看"_s, QString(), u"0"_s, u"5"_s, u"0"_s}, // a category that bears the recent label's caption
    {u"五台"_s, u"http://h.test/five"_s, u"5"_s, u"50"_s, u"0"_s},
});

// The defaults make a plain category item with no submenu, which is the form a playable entry
// takes in the expected menus.
ChannelMenuItem item(const QString& caption, ChannelSource source = ChannelSource::Category,
                     std::vector<ChannelMenuItem> submenu = {})
{
    return {caption, source, std::move(submenu)};
}

struct MenuCase {
    const char* name;
    QString label;
    QStringList recent;
    QStringList favourites;
    std::vector<ChannelMenuItem> expected;
};

class ChannelMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(ChannelMenuTest, ListsWhatTheLabelOpens)
{
    EXPECT_EQ(video::channelMenu(GetParam().label, tables, GetParam().recent, GetParam().favourites),
              GetParam().expected);
}

// 北京 shares group key 12 but sits in category 7, so 地方's submenu holds only 上海 and 深圳. Duplicates
// in the recent list stay, in order. An empty recent list is expected to fall through to the
// category captioned 最近观看 (key 5, giving 五台). An empty favourites list gives an empty menu, and an
// unknown caption gives none.
INSTANTIATE_TEST_SUITE_P(
    Labels, ChannelMenuTest,
    ::testing::Values(
        MenuCase{"GroupHeadingWithTwoItems", u"财经"_s, {}, {},
                 {item(u"财经直播"_s), item(u"地方"_s, ChannelSource::Category, {item(u"上海"_s), item(u"深圳"_s)})}},
        MenuCase{"ACategoryWithoutEntries", u"体育"_s, {}, {}, {}},
        MenuCase{"Recent", u"最近观看"_s, {u"甲"_s, u"乙"_s, u"甲"_s}, {u"丙"_s},
                 {item(u"甲"_s, ChannelSource::Recent), item(u"乙"_s, ChannelSource::Recent),
                  item(u"甲"_s, ChannelSource::Recent)}},
        MenuCase{"Favourites", u"收 藏 夹"_s, {u"甲"_s}, {u"丙"_s}, {item(u"丙"_s, ChannelSource::Favourites)}},
        MenuCase{"EmptyRecentFallsThroughToTheCategoryOfThatCaption", u"最近观看"_s, {}, {u"丙"_s},
                 {item(u"五台"_s)}},
        MenuCase{"EmptyFavouritesOpenAnEmptyMenu", u"收 藏 夹"_s, {u"甲"_s}, {}, {}},
        MenuCase{"UnknownCaption", u"电影"_s, {}, {}, {}}),
    testsupport::CaseName());

// 3333 groups of a heading and two items under one category: the menu must hold one heading per
// group, and the last heading still carries its own two items.
TEST(ChannelMenuTest, TenThousandRecordsGiveEveryHeadingItsItems)
{
    std::vector<ChannelRecord> list = {{u"大类"_s, QString(), u"0"_s, u"1"_s, u"0"_s}};
    for (int g = 0; g < 3333; ++g) {
        list.push_back({u"组%1"_s.arg(g), QString(), u"1"_s, QString::number(g), u"0"_s});
        list.push_back({u"甲%1"_s.arg(g), u"http://h.test/a%1"_s.arg(g), u"1"_s, QString::number(g), u"1"_s});
        list.push_back({u"乙%1"_s.arg(g), u"http://h.test/b%1"_s.arg(g), u"1"_s, QString::number(g), u"1"_s});
    }
    const std::vector<ChannelMenuItem> menu = video::channelMenu(u"大类"_s, tablesOf(list), {}, {});
    // 3333u keeps the comparison unsigned, as std::vector::size returns size_t.
    ASSERT_EQ(menu.size(), 3333u);
    EXPECT_EQ(menu.back(), item(u"组3332"_s, ChannelSource::Category, {item(u"甲3332"_s), item(u"乙3332"_s)}));
}

TEST(ChannelMenuTest, CaptionsMakeNoAccelerator)
{
    // Qt reads a single & in action text as the mark of a shortcut key, and doubling it shows the
    // & itself; text without & passes through unchanged.
    EXPECT_EQ(video::menuActionText(u"A&B台"_s), u"A&&B台"_s);
    EXPECT_EQ(video::menuActionText(u"央视"_s), u"央视"_s);
}

} // namespace
