// addtv's tables: the categories, first-level and group entries and the label column, built from
// the channel list as the service sends it, and the loader over real HTTP.
#include "net/httpclient.h"
#include "net/serviceenvelope.h"
#include "net/silentabort.h"
#include "support/httpfixture.h"
#include "support/namedcase.h"
#include "support/servedpage.h"
#include "video/channeltables.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testsupport::PrintTo;
using video::ChannelLabel;
using video::ChannelRecord;
using video::ChannelRecords;
using video::ChannelTables;
using video::GroupEntry;
using video::TopEntry;

// Used only as address fields of the sample records; these tests never request them.
const QString finance = u"http://127.0.0.1:8856/tv/finance"_s;
const QString shanghai = u"http://127.0.0.1:8856/tv/shanghai"_s;
const QString shenzhen = u"http://127.0.0.1:8856/tv/shenzhen"_s;
const QString beijing = u"http://127.0.0.1:8856/tv/beijing"_s;
const QString nine = u"http://127.0.0.1:8856/tv/nine"_s;

// Copies the list into the ChannelRecords container the tables are built from.
ChannelRecords recordsOf(const std::vector<ChannelRecord>& list)
{
    ChannelRecords records;
    for (const ChannelRecord& record : list)
        records.append(record);
    return records;
}

// Two categories of one caption, a category whose level field is not "0", a playable entry, a
// group heading with two items, a heading whose level is not "0" and an item of another category
// with the same group key.
const std::vector<ChannelRecord> sample = {
    {u"财经"_s, QString(), u"0"_s, u"1"_s, u"0"_s},
    {u"体育"_s, QString(), u"0"_s, u"7"_s, u"x"_s},
    {u"财经直播"_s, finance, u"1"_s, u"11"_s, u"0"_s},
    {u"地方"_s, QString(), u"1"_s, u"12"_s, u"0"_s},
    {u"上海"_s, shanghai, u"1"_s, u"12"_s, u"1"_s},
    {u"深圳"_s, shenzhen, u"1"_s, u"12"_s, u"2"_s},
    {u"北京"_s, beijing, u"7"_s, u"12"_s, u"1"_s},
    {u"无址"_s, QString(), u"7"_s, u"70"_s, u"1"_s},
    {u"财经"_s, QString(), u"0"_s, u"9"_s, u"0"_s},
    {u"九台"_s, nine, u"9"_s, u"90"_s, u"0"_s},
};

// categoryNames keeps both 财经 entries in record order. 体育 counts as a category despite its fifth
// field "x", so a third field of "0" alone decides. 无址, with fifth field "1" but no address, lands
// among the top entries. 北京, which has an address, is a group entry even though no heading of
// category 7 has group key 12.
TEST(ChannelTablesTest, SortsTheRecordsIntoCategoriesFirstLevelAndGroupEntries)
{
    const ChannelTables tables(recordsOf(sample));
    EXPECT_EQ(tables.records(), recordsOf(sample));
    EXPECT_EQ(tables.categoryNames(), QStringList({u"财经"_s, u"体育"_s, u"财经"_s}));
    EXPECT_EQ(tables.categoryKeys(), QStringList({u"1"_s, u"7"_s, u"9"_s}));
    EXPECT_EQ(tables.topEntries(), (std::vector<TopEntry>{{u"财经直播"_s, finance, u"1"_s, u"11"_s},
                                                          {u"地方"_s, QString(), u"1"_s, u"12"_s},
                                                          {u"无址"_s, QString(), u"7"_s, u"70"_s},
                                                          {u"九台"_s, nine, u"9"_s, u"90"_s}}));
    // GroupEntry orders its fields caption, category, address, group, level, unlike the records,
    // which put the address second.
    EXPECT_EQ(tables.groupEntries(), (std::vector<GroupEntry>{{u"上海"_s, u"1"_s, shanghai, u"12"_s, u"1"_s},
                                                              {u"深圳"_s, u"1"_s, shenzhen, u"12"_s, u"2"_s},
                                                              {u"北京"_s, u"7"_s, beijing, u"12"_s, u"1"_s}}));
}

// The first category record of a caption decides: 财经 gives 1, not the 9 of its later twin. A
// caption with no category gives nullopt rather than an empty key.
TEST(ChannelTablesTest, TheFirstCategoryOfACaptionGivesTheKey)
{
    const ChannelTables tables(recordsOf(sample));
    EXPECT_EQ(tables.categoryKeyOf(u"财经"_s), u"1"_s);
    EXPECT_EQ(tables.categoryKeyOf(u"体育"_s), u"7"_s);
    EXPECT_EQ(tables.categoryKeyOf(u"没有"_s), std::nullopt);
}

// Items must match both category and group: 北京 shares group key 12 but sits in category 7, so only
// 上海 and 深圳 come back, in record order. The pair (7, 70) gives nothing because 无址 is a top entry.
TEST(ChannelTablesTest, GroupItemsAreThoseOfTheSameCategoryAndGroup)
{
    const ChannelTables tables(recordsOf(sample));
    std::vector<QString> captions;
    for (const GroupEntry* entry : tables.groupItems(u"1"_s, u"12"_s))
        captions.push_back(entry->caption);
    EXPECT_EQ(captions, (std::vector<QString>{u"上海"_s, u"深圳"_s}));
    EXPECT_TRUE(tables.groupItems(u"7"_s, u"70"_s).empty());
}

// Each pair must find only its own record, so however the lookup combines the two keys, it must
// keep them apart.
TEST(ChannelTablesTest, KeysHoldingAnAmpersandDoNotMeetOtherKeys)
{
    // "a" + "b&c" and "a&b" + "c" read alike when joined with "&".
    const ChannelTables tables(recordsOf({{u"甲"_s, u"http://h.test/1"_s, u"a"_s, u"b&c"_s, u"1"_s},
                                          {u"乙"_s, u"http://h.test/2"_s, u"a&b"_s, u"c"_s, u"1"_s}}));
    ASSERT_EQ(tables.groupItems(u"a"_s, u"b&c"_s).size(), 1u);
    EXPECT_EQ(tables.groupItems(u"a"_s, u"b&c"_s).front()->caption, u"甲"_s);
    ASSERT_EQ(tables.groupItems(u"a&b"_s, u"c"_s).size(), 1u);
    EXPECT_EQ(tables.groupItems(u"a&b"_s, u"c"_s).front()->caption, u"乙"_s);
}

// Labels stand at x 320, 60 wide and 20 high, one per category including duplicates, starting at y
// 20 and stepping down by 20. 最近观看 and 收 藏 夹 always follow, so empty tables still give those two,
// at y 20 and 40.
TEST(ChannelTablesTest, TheLabelColumnIsTheCategoriesThenRecentThenFavourites)
{
    const ChannelTables tables(recordsOf(sample));
    EXPECT_EQ(tables.labels(), (std::vector<ChannelLabel>{{u"财经"_s, QRect(320, 20, 60, 20)},
                                                          {u"体育"_s, QRect(320, 40, 60, 20)},
                                                          {u"财经"_s, QRect(320, 60, 60, 20)},
                                                          {u"最近观看"_s, QRect(320, 80, 60, 20)},
                                                          {u"收 藏 夹"_s, QRect(320, 100, 60, 20)}}));
    EXPECT_EQ(ChannelTables().labels(),
              (std::vector<ChannelLabel>{{u"最近观看"_s, QRect(320, 20, 60, 20)}, {u"收 藏 夹"_s, QRect(320, 40, 60, 20)}}));
}

TEST(ChannelTablesTest, TenThousandRecordsInOneCategory)
{
    // 2 500 groups of a heading and three items: the group items are found by their keys, not
    // by walking the whole list for every heading.
    std::vector<ChannelRecord> list = {{u"大类"_s, QString(), u"0"_s, u"1"_s, u"0"_s}};
    // After the category record the list grows by a heading plus up to three items per group. 2499
    // full groups bring it to 9997 records, and group 2499 then gets its heading and two items to
    // reach 10000.
    for (int g = 0; list.size() < 10000; ++g) {
        const QString group = QString::number(g);
        list.push_back({u"组%1"_s.arg(g), QString(), u"1"_s, group, u"0"_s});
        for (int i = 0; i < 3 && list.size() < 10000; ++i)
            list.push_back({u"台%1-%2"_s.arg(g).arg(i), u"http://h.test/%1/%2"_s.arg(g).arg(i), u"1"_s, group, u"1"_s});
    }
    const ChannelTables tables(recordsOf(list));
    // records() gives a signed size, so it is compared with a plain int.
    EXPECT_EQ(tables.records().size(), 10000);
    // The 2500 headings are the top entries; group entries number 2499 × 3 + 2 = 7499.
    EXPECT_EQ(tables.topEntries().size(), 2500u);
    EXPECT_EQ(tables.groupEntries().size(), 7499u);
    EXPECT_EQ(tables.groupItems(u"1"_s, u"1234"_s).size(), 3u);
    EXPECT_EQ(tables.groupItems(u"1"_s, u"2499"_s).size(), 2u);
}

// The service's page over real HTTP, as GBK bytes.
class AddtvTest : public ::testing::Test {
protected:
    // Registers the page at the path the loader asks for, so the loader finds it under
    // server.base().
    void serve(const QString& page) { server.serveGbk(u"/gp1gettvdata.asp"_s, page); }

    testsupport::HttpFixture server;
    net::HttpClient client{u"IdHTTP1"_s};
};

// In the page, "***" ends a record, "&" parts the fields, and each field loses its first
// character. So 影视&1&20&35&40 becomes a category with an empty address, third field "0" and key
// "5". 短's "25" and "351" give category "5" and key "51", and its address 1abcdefghijklmnopq
// becomes abcdefghijklmnopq.
TEST_F(AddtvTest, ReadsTheListAndBuildsTheTables)
{
    // The address fields as sent: 17 characters plain, 18 and 30 with their first 18 one code
    // lower.
    serve(net::envelopePage(u"影视&1&20&35&40***"
                            "短&1abcdefghijklmnopq&25&351&40***"
                            "十八&1abcdefghijklmnopqr&25&352&40***"
                            "三十&1abcdefghijklmnopqrXYZ012345678&25&353&40***"_s));
    const ChannelTables tables = video::addtv(client, server.base());
    // lastRequest confirms the loader asked for that page path on the served host.
    EXPECT_EQ(server.lastRequest()->path, u"/gp1gettvdata.asp"_s);
    EXPECT_EQ(tables.categoryNames(), QStringList({u"影视"_s}));
    EXPECT_EQ(tables.topEntries(), (std::vector<TopEntry>{{u"短"_s, u"abcdefghijklmnopq"_s, u"5"_s, u"51"_s},
                                                          {u"十八"_s, u"bcdefghijklmnopqrs"_s, u"5"_s, u"52"_s},
                                                          {u"三十"_s, u"bcdefghijklmnopqrsXYZ012345678"_s, u"5"_s, u"53"_s}}));
}

// An envelope around nothing yields empty tables, which still hold the two fixed labels.
TEST_F(AddtvTest, AnEmptyListIsNoFailure)
{
    serve(net::envelopePage(QString()));
    const ChannelTables tables = video::addtv(client, server.base());
    EXPECT_EQ(tables.records().size(), 0);
    EXPECT_EQ(tables.labels().size(), 2u);
}

// Each case sets up a bad reply on the fixture before the loader runs.
struct FailureCase {
    const char* name;
    std::function<void(testsupport::HttpFixture&)> serve;
};

class AddtvFailureTest : public AddtvTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AddtvFailureTest, EndsSilently)
{
    GetParam().serve(server);
    // Unlike an empty list, each of these replies must end the load by throwing net::SilentAbort
    // instead of returning tables.
    EXPECT_THROW(video::addtv(client, server.base()), net::SilentAbort);
}

// The cases are a GBK page lacking the envelope marker, a 404 status, and a body that fails GBK
// decoding.
INSTANTIATE_TEST_SUITE_P(
    Replies, AddtvFailureTest,
    ::testing::Values(FailureCase{"NoEnvelopeMarker",
                                  [](auto& s) { s.serveGbk(u"/gp1gettvdata.asp"_s, u"<body>影视&1&20&35&40***</body>"_s); }},
                      FailureCase{"NotFound", [](auto& s) { s.serveStatus(u"/gp1gettvdata.asp"_s, 404); }},
                      FailureCase{"NotGbk", [](auto& s) { s.serveBytes(u"/gp1gettvdata.asp"_s, "\x81\x30\x81\x30"); }}),
    testsupport::CaseName());

} // namespace
