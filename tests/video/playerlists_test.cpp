// The recent ring, the favourites and the deletion submenu, with the questions and messages the
// player's menu shows.
#include "support/namedcase.h"
#include "support/recorders.h"
#include "video/playerlists.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testsupport::PrintTo;
using video::Channel;
using video::ChannelSource;
using video::DeleteMenuItem;
using video::PlayerLists;
using Kind = video::DeleteMenuItem::Kind;

// The address of every test channel: plain http on the loopback host, a form that start accepts as
// playable.
QString urlOf(const QString& name)
{
    return u"http://127.0.0.1:8856/tv/"_s + name;
}

// One playable record per caption, after a group heading that shares the first caption.
video::ChannelRecords recordsNamed(const QStringList& captions)
{
    video::ChannelRecords records;
    // The heading has no address and group key 12, while the playable records use 11, so a start
    // by the first caption has to pass over the heading to reach its address.
    records.append({captions.first(), QString(), u"1"_s, u"12"_s, u"0"_s});
    for (const QString& caption : captions)
        records.append({caption, urlOf(caption), u"1"_s, u"11"_s, u"0"_s});
    return records;
}

// Both ends are inclusive: numbered("台", 1, 3) gives 台1, 台2, 台3.
QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QString::number(i);
    return names;
}

QStringList urlsOf(const QStringList& names)
{
    QStringList urls;
    for (const QString& name : names)
        urls << urlOf(name);
    return urls;
}

// The expected deletion submenu: favourites in the order given, then the separator and 删除全部 only
// when closing is true.
std::vector<DeleteMenuItem> deleteMenuOf(const QStringList& favourites, bool closing = true)
{
    std::vector<DeleteMenuItem> menu;
    for (const QString& name : favourites)
        menu.push_back({Kind::Favourite, name});
    if (closing) {
        menu.push_back({Kind::Separator, u"-"_s});
        menu.push_back({Kind::DeleteAll, u"删除全部"_s});
    }
    return menu;
}

const DeleteMenuItem deleteAll{Kind::DeleteAll, u"删除全部"_s};

// Answers the questions in the order given, then Cancel.
class ScriptedPrompter final : public app::Prompter {
public:
    explicit ScriptedPrompter(std::vector<bool> answers = {}) : m_answers(std::move(answers)) {}
    // Errors and information both land in messages, so a test sees every shown text in order,
    // whatever its kind.
    void error(const QString& text) override { messages.append(text); }
    void inform(const QString& text) override { messages.append(text); }
    bool ask(const QString& text) override
    {
        questions.append(text);
        // The n-th question gets the n-th scripted answer, and any question past the script gets
        // false, so a prompter built with no answers declines everything.
        return questions.size() <= qsizetype(m_answers.size()) && m_answers[size_t(questions.size() - 1)];
    }
    QStringList questions;
    QStringList messages;

private:
    std::vector<bool> m_answers;
};

class PlayerListsTest : public ::testing::Test {
protected:
    // ASSERT inside a void helper returns only from the helper, so a failed start marks the test
    // failed but the test body still runs on.
    void startAll(PlayerLists& player, const QStringList& names)
    {
        for (const QString& name : names)
            ASSERT_TRUE(player.start(ChannelSource::Category, name, records));
    }

    // PlayerLists is built on this object and writes its changes into it, so tests read the recent
    // ring and the favourites straight from lists.
    app::ChannelLists lists;
    // Twenty playable channels, 台1 to 台20, after a heading named 台1.
    video::ChannelRecords records = recordsNamed(numbered(u"台"_s, 1, 20));
};

struct SlotCase {
    const char* name;
    int recentCount;
    int listSize;
    int slot;
};

class RecentSlotTest : public ::testing::TestWithParam<SlotCase> {};

// Below ten starts the slot is the count itself; from ten on it is the count modulo ten. A slot
// past the end of the list is expected to equal the list's size, which means an append: with count
// 16 and one line, 6 lies past the end, so the slot is 1.
TEST_P(RecentSlotTest, AppendsUntilTenThenWritesCountModTen)
{
    EXPECT_EQ(video::recentSlot(GetParam().recentCount, GetParam().listSize), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RecentSlotTest,
    ::testing::Values(SlotCase{"Empty", 0, 0, 0}, SlotCase{"Ninth", 9, 9, 9}, SlotCase{"Eleventh", 10, 10, 0},
                      SlotCase{"Twelfth", 11, 10, 1}, SlotCase{"Twentieth", 19, 10, 9},
                      SlotCase{"TwentyFirst", 20, 10, 0},
                      // A recent file of 16 lines with one channel in them.
                      SlotCase{"SlotBeyondTheList", 16, 1, 1}),
    testsupport::CaseName());

// The first ten starts append 台1 to 台10. The eleventh has count 10 and so slot 0, so 台11 replaces
// 台1 and the count becomes 11.
TEST_F(PlayerListsTest, ElevenStartsOverwriteTheFirst)
{
    PlayerLists player(lists, false);
    startAll(player, numbered(u"台"_s, 1, 11));
    const QStringList expected = QStringList{u"台11"_s} + numbered(u"台"_s, 2, 10);
    EXPECT_EQ(lists.recentNames, expected);
    EXPECT_EQ(lists.recentUrls, urlsOf(expected));
    EXPECT_EQ(lists.recentCount, 11);
    EXPECT_EQ(player.current(), (Channel{u"台11"_s, urlOf(u"台11"_s)}));
}

TEST_F(PlayerListsTest, TheRingGoesOnFromTheLinesReadAtStart)
{
    lists.recentNames = numbered(u"旧"_s, 1, 9);
    lists.recentUrls = urlsOf(lists.recentNames);
    lists.recentCount = 9;
    PlayerLists player(lists, false);
    startAll(player, {u"台1"_s, u"台2"_s, u"台3"_s});
    // The tenth start appends; the eleventh and twelfth write slots 0 and 1.
    EXPECT_EQ(lists.recentNames, QStringList({u"台2"_s, u"台3"_s}) + numbered(u"旧"_s, 3, 9) + QStringList{u"台1"_s});
    EXPECT_EQ(lists.recentCount, 12);
}

// With count 16 and the single 旧1, 台1 to 台4 get slots 6 to 9, each past the end, so they append.
// 台5 to 台9 get slots 0 to 4 and overwrite. 台10 gets slot 5, equal to the size, and appends,
// leaving 台5 to 台10.
TEST_F(PlayerListsTest, ARecentFileWithMoreLinesThanChannelsStillTakesStarts)
{
    lists.recentNames = {u"旧1"_s};
    lists.recentUrls = urlsOf(lists.recentNames);
    lists.recentCount = 16; // blank lines count too
    PlayerLists player(lists, false);
    startAll(player, numbered(u"台"_s, 1, 10));
    // Slots beyond the end of the list are appended; the others are written.
    EXPECT_EQ(lists.recentNames, QStringList({u"台5"_s, u"台6"_s, u"台7"_s, u"台8"_s, u"台9"_s, u"台10"_s}));
    EXPECT_EQ(lists.recentUrls.size(), lists.recentNames.size());
    EXPECT_EQ(lists.recentCount, 26);
}

// Such starts return the chosen channel and make it current, yet neither the recent names nor the
// count change.
TEST_F(PlayerListsTest, StartsFromTheRecentListOrTheFavouritesLeaveTheRingAlone)
{
    lists.recentNames = {u"近"_s};
    lists.recentUrls = {urlOf(u"近"_s)};
    lists.recentCount = 1;
    lists.favouriteNames = {u"藏"_s};
    lists.favouriteUrls = {urlOf(u"藏"_s)};
    PlayerLists player(lists, true);
    EXPECT_EQ(player.start(ChannelSource::Recent, u"近"_s, records), (Channel{u"近"_s, urlOf(u"近"_s)}));
    EXPECT_EQ(player.start(ChannelSource::Favourites, u"藏"_s, records), (Channel{u"藏"_s, urlOf(u"藏"_s)}));
    EXPECT_EQ(player.current(), (Channel{u"藏"_s, urlOf(u"藏"_s)}));
    EXPECT_EQ(lists.recentNames, QStringList({u"近"_s}));
    EXPECT_EQ(lists.recentCount, 1);
}

struct StartCase {
    const char* name;
    ChannelSource source;
    QString caption;
};

class UnplayedStartTest : public PlayerListsTest, public ::testing::WithParamInterface<StartCase> {};

// Every case must return nullopt and leave the current channel and the recent list as the first
// start left them. The file and ftp addresses are expected to be refused as unplayable.
TEST_P(UnplayedStartTest, ChangesNothing)
{
    records.append({u"坏址"_s, u"file:///etc/passwd"_s, u"1"_s, u"11"_s, u"0"_s});
    lists.recentNames = {u"近"_s};
    lists.recentUrls = {u"ftp://h.test/x"_s};
    PlayerLists player(lists, false);
    ASSERT_TRUE(player.start(ChannelSource::Category, u"台1"_s, records));
    EXPECT_EQ(player.start(GetParam().source, GetParam().caption, records), std::nullopt);
    EXPECT_EQ(player.current(), (Channel{u"台1"_s, urlOf(u"台1"_s)}));
    EXPECT_EQ(lists.recentNames, QStringList({u"近"_s, u"台1"_s}));
}

// NoSuchRecent names a channel that exists only in the records, and NoSuchFavourite one that
// exists only in the recent list, so each source is expected to look only in its own list.
INSTANTIATE_TEST_SUITE_P(
    Items, UnplayedStartTest,
    ::testing::Values(StartCase{"NoSuchChannel", ChannelSource::Category, u"没有"_s},
                      StartCase{"NoSuchRecent", ChannelSource::Recent, u"台2"_s},
                      StartCase{"NoSuchFavourite", ChannelSource::Favourites, u"近"_s},
                      StartCase{"ChannelAddressNotPlayable", ChannelSource::Category, u"坏址"_s},
                      StartCase{"RecentAddressNotPlayable", ChannelSource::Recent, u"近"_s}),
    testsupport::CaseName());

// With nothing started there is nothing to add: the call returns false with no message. With true
// passed to the constructor, the submenu holds only its closing pair.
TEST_F(PlayerListsTest, NoFavouriteBeforeAChannelWasStarted)
{
    PlayerLists player(lists, true);
    ScriptedPrompter prompter;
    EXPECT_FALSE(player.addFavourite(prompter));
    EXPECT_TRUE(lists.favouriteNames.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(player.deleteMenu(), deleteMenuOf({}));
}

// The only message is the refusal of the second add, so a successful add shows nothing.
TEST_F(PlayerListsTest, AddingTheSameChannelTwiceIsRefused)
{
    PlayerLists player(lists, false);
    ScriptedPrompter prompter;
    startAll(player, {u"台1"_s});
    EXPECT_TRUE(player.addFavourite(prompter));
    EXPECT_FALSE(player.addFavourite(prompter));
    EXPECT_EQ(prompter.messages, QStringList({u"台1已存在,无须再收藏!"_s}));
    EXPECT_EQ(lists.favouriteNames, QStringList({u"台1"_s}));
    EXPECT_EQ(lists.favouriteUrls, QStringList({urlOf(u"台1"_s)}));
    // Without a favourites file at start the submenu has no "删除全部" all run.
    EXPECT_EQ(player.deleteMenu(), deleteMenuOf({u"台1"_s}, false));
}

// The stored favourites keep A, B and then the new C, while the submenu is expected to show C
// ahead of A and B. Deleting A then leaves B, C stored and C, B in the submenu.
TEST_F(PlayerListsTest, FavouritesAAndBThenCThenDeletingA)
{
    lists.favouriteNames = {u"A"_s, u"B"_s};
    lists.favouriteUrls = urlsOf(lists.favouriteNames);
    records = recordsNamed({u"C"_s});
    PlayerLists player(lists, true);
    ScriptedPrompter prompter({true});
    ASSERT_TRUE(player.start(ChannelSource::Category, u"C"_s, records));
    ASSERT_TRUE(player.addFavourite(prompter));
    EXPECT_EQ(player.deleteMenu(), deleteMenuOf({u"C"_s, u"A"_s, u"B"_s}));

    EXPECT_TRUE(player.deleteFavourite({Kind::Favourite, u"A"_s}, prompter));
    // Each deletion asks once, naming the favourite, and reports once.
    EXPECT_EQ(prompter.questions, QStringList({u"确定要删除\"A\"吗？"_s}));
    EXPECT_EQ(prompter.messages, QStringList({u"注意:\"A\"删除成功!"_s}));
    EXPECT_EQ(player.deleteMenu(), deleteMenuOf({u"C"_s, u"B"_s}));
    EXPECT_EQ(lists.favouriteNames, QStringList({u"B"_s, u"C"_s}));
    EXPECT_EQ(lists.favouriteUrls, urlsOf({u"B"_s, u"C"_s}));
}

// The first A asked about is declined and the second accepted. The stored list loses its third
// entry (address 3) and keeps the first A, so a declined question moves on to the next favourite
// of that name.
TEST_F(PlayerListsTest, CancelAsksForTheNextFavouriteOfTheSameName)
{
    lists.favouriteNames = {u"A"_s, u"B"_s, u"A"_s};
    lists.favouriteUrls = {u"http://h.test/1"_s, u"http://h.test/2"_s, u"http://h.test/3"_s};
    PlayerLists player(lists, true);
    ScriptedPrompter prompter({false, true});
    EXPECT_TRUE(player.deleteFavourite({Kind::Favourite, u"A"_s}, prompter));
    EXPECT_EQ(prompter.questions.size(), 2);
    EXPECT_EQ(lists.favouriteNames, QStringList({u"A"_s, u"B"_s}));
    EXPECT_EQ(lists.favouriteUrls, QStringList({u"http://h.test/1"_s, u"http://h.test/2"_s}));
    EXPECT_EQ(player.deleteMenu(), deleteMenuOf({u"B"_s, u"A"_s}));
}

// The prompter has no answers, so each of the three questions is declined. All three calls return
// false, nothing is reported, and the lists, the count and the submenu stay as loaded.
TEST_F(PlayerListsTest, CancelledDeletionsChangeNothing)
{
    lists.favouriteNames = {u"A"_s};
    lists.favouriteUrls = urlsOf(lists.favouriteNames);
    lists.recentNames = {u"台1"_s};
    lists.recentUrls = urlsOf(lists.recentNames);
    lists.recentCount = 1;
    PlayerLists player(lists, true);
    ScriptedPrompter prompter;
    EXPECT_FALSE(player.deleteFavourite({Kind::Favourite, u"A"_s}, prompter));
    EXPECT_FALSE(player.deleteFavourite(deleteAll, prompter));
    EXPECT_FALSE(player.deleteRecent(prompter));
    EXPECT_EQ(prompter.questions.size(), 3);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(lists.favouriteNames, QStringList({u"A"_s}));
    EXPECT_EQ(lists.recentNames, QStringList({u"台1"_s}));
    EXPECT_EQ(lists.recentCount, 1);
    EXPECT_EQ(player.deleteMenu(), deleteMenuOf({u"A"_s}));
}

// Deleting all empties both stored lists; the submenu keeps its closing pair because the
// constructor was given true.
TEST_F(PlayerListsTest, DeleteAllLeavesOnlyTheSeparatorAndDeleteAll)
{
    lists.favouriteNames = {u"A"_s, u"B"_s};
    lists.favouriteUrls = urlsOf(lists.favouriteNames);
    PlayerLists player(lists, true);
    ScriptedPrompter prompter({true});
    EXPECT_TRUE(player.deleteFavourite(deleteAll, prompter));
    EXPECT_EQ(prompter.questions, QStringList({u"注意:确定要删除全部收藏的电视台地址吗？"_s}));
    EXPECT_EQ(prompter.messages, QStringList({u"注意:收藏的电视台地址已被全部删除!"_s}));
    EXPECT_TRUE(lists.favouriteNames.isEmpty());
    EXPECT_TRUE(lists.favouriteUrls.isEmpty());
    EXPECT_EQ(player.deleteMenu(), deleteMenuOf({}));
    // The favourites label then opens an empty menu.
    EXPECT_TRUE(video::channelMenu(u"收 藏 夹"_s, video::ChannelTables(records), lists.recentNames,
                                   lists.favouriteNames)
                    .empty());
}

// The favourite captioned 删除全部 comes first in the submenu as a Favourite item, and deleting it
// asks the single-favourite question, so items are told apart by kind, not by text.
TEST_F(PlayerListsTest, AFavouriteNamedLikeAMenuItemIsStillAFavourite)
{
    records = recordsNamed({u"删除全部"_s});
    PlayerLists player(lists, true);
    ScriptedPrompter prompter({true});
    ASSERT_TRUE(player.start(ChannelSource::Category, u"删除全部"_s, records));
    ASSERT_TRUE(player.addFavourite(prompter));
    EXPECT_TRUE(player.deleteFavourite(player.deleteMenu().front(), prompter));
    EXPECT_EQ(prompter.questions, QStringList({u"确定要删除\"删除全部\"吗？"_s}));
    EXPECT_EQ(player.deleteMenu(), deleteMenuOf({}));
}

// Thirteen starts fill the ring and overwrite three slots. deleteRecent empties the names, the
// addresses and the count, so the next ten starts append from slot 0 and the count starts again,
// ending at 10.
TEST_F(PlayerListsTest, DeletingTheRecentListRestartsTheRing)
{
    PlayerLists player(lists, false);
    startAll(player, numbered(u"台"_s, 1, 13));
    ScriptedPrompter prompter({true});
    EXPECT_TRUE(player.deleteRecent(prompter));
    EXPECT_EQ(prompter.questions, QStringList({u"确定要删除最近访问过的电视台吗？"_s}));
    EXPECT_EQ(prompter.messages, QStringList({u"最近访问过的电视台删除成功!"_s}));
    EXPECT_TRUE(lists.recentNames.isEmpty());
    EXPECT_TRUE(lists.recentUrls.isEmpty());
    EXPECT_EQ(lists.recentCount, 0);

    startAll(player, numbered(u"台"_s, 11, 20));
    EXPECT_EQ(lists.recentNames, numbered(u"台"_s, 11, 20));
    EXPECT_EQ(lists.recentCount, 10);
}

} // namespace
