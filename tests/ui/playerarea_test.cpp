// The television corner of the main window against the in-process service: the channel labels
// addtv makes, the channel menu of a label, a channel started from it playing the fixture's
// two-second clip until the stream ends, a stream that is refused, and the player menu's
// favourites and recent list kept over a restart.
#include "stockcorefixture.h"

#include "support/namedcase.h"
#include "ui/main/video/channelcolumn.h"
#include "ui/main/mainstatusbar.h"
#include "ui/main/video/playerarea.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/videopicture.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

using app::MainTimer;
using testsupport::PrintTo;
using uitest::menuTexts;
using uitest::processEventsUntil;
using uitest::readGbk;
using uitest::writeGbk;
using video::ChannelSource;

// Background a channel label takes while the pointer rests on it or while its menu is open.
const QColor lime(0, 255, 0);
// Background of a channel label at rest.
const QColor white(255, 255, 255);
// Long enough for GStreamer to open, play and end the clip on a loaded machine.
constexpr int streamPatience = 30000;

// Returns the first action of the menu whose text matches exactly, or nullptr when none does;
// submenus are not searched, so a group's items need the group's own menu.
QAction* actionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Every test calls start() before touching the window, so these helpers assume `window` exists and
// its player area is built.
class PlayerAreaTest : public uitest::StockCoreTest {
protected:
    ui::main::PlayerArea& area() const { return window->playerArea(); }
    ui::main::ChannelColumn& column() const { return area().channelColumn(); }
    // Panel 2 of the status bar reads "正在播放:" plus the channel name while playing and is empty on
    // the channel screen.
    QString channelPanel() const { return window->statusBar().panel(2).text(); }

    QStringList labelCaptions() const
    {
        QStringList captions;
        for (const QLabel* label : column().labels())
            captions << label->text();
        return captions;
    }

    // Finds a label by its exact caption; a missing one throws, which Google Test reports as a
    // failure of the running test.
    QLabel& channelLabel(const QString& caption) const
    {
        for (QLabel* label : column().labels())
            if (label->text() == caption)
                return *label;
        throw std::runtime_error("no channel label");
    }

    // A click on the label, then the item of its menu (in a group's submenu when named).
    void choose(const QString& labelCaption, const QString& item, const QString& group = {})
    {
        // Opens the label's menu the way a click would; column().menu() then holds that label's
        // items.
        column().mset(channelLabel(labelCaption));
        QMenu* menu = &column().menu();
        if (!group.isEmpty())
            menu = actionNamed(*menu, group)->menu();
        QAction* action = actionNamed(*menu, item);
        // ASSERT in a void helper returns from the helper only, so the test goes on after a
        // missing item.
        ASSERT_NE(action, nullptr) << qPrintable(item);
        // The popup is closed first, as picking an item closes it, and the action is then fired
        // directly.
        menu->close();
        action->trigger();
    }

    bool channelScreenShown() const
    {
        // The channel screen is all five at once: picture and button panel hidden, notice parked,
        // advertisement strip at x 20 and an empty channel panel.
        return area().picture().isHidden() && area().menuButtonPanel().isHidden() && area().noticeParked()
               && area().adStrip().x() == 20 && channelPanel().isEmpty();
    }

    void expectPlayingLayout(const QString& name) const
    {
        EXPECT_TRUE(area().picture().isVisible());
        EXPECT_TRUE(area().menuButtonPanel().isVisible());
        // While playing, the strip is moved to x -1000, out of the window's view, rather than
        // hidden.
        EXPECT_EQ(area().adStrip().x(), -1000);
        EXPECT_EQ(channelPanel(), QStringLiteral("正在播放:") + name);
    }
};

// ---- the channel list and its labels --------------------------------------------------------

TEST_F(PlayerAreaTest, FirstShowMakesOneLabelPerCategoryThenRecentAndFavourites)
{
    start();

    // One label per category from the fixture's list, then the two fixed ones, always last.
    EXPECT_EQ(labelCaptions(), (QStringList{"财经频道", "新闻频道", "最近观看", "收 藏 夹"}));
    int top = 20;
    for (const QLabel* label : column().labels()) {
        // Labels stack 20 pixels apart from y 20 in a 60×20 column at x 320: 20, 40, 60, 80 for
        // the four labels.
        EXPECT_EQ(label->geometry(), QRect(320, top, 60, 20));
        EXPECT_EQ(ui::cellGround(*label), white);
        top += 20;
    }
    EXPECT_EQ(area().player().playbackState(), QMediaPlayer::StoppedState);
    // Either the full channel screen or the advertisement strip at x 22 passes.
    EXPECT_TRUE(channelScreenShown() || area().adStrip().x() == 22);
}

TEST_F(PlayerAreaTest, ALabelOpensItsCategoryWithEachGroupAsASubmenu)
{
    start();

    column().mset(channelLabel(QStringLiteral("财经频道")));
    QMenu& menu = column().menu();
    // The menu object keeps the name PopupMenu3.
    EXPECT_EQ(menu.objectName(), QStringLiteral("PopupMenu3"));
    EXPECT_EQ(menuTexts(menu), (QStringList{"财经直播", "地方财经"}));
    EXPECT_EQ(menuTexts(*actionNamed(menu, QStringLiteral("地方财经"))->menu()),
              (QStringList{"上海财经", "深圳财经"}));
    // The label stays lime while its menu is open.
    EXPECT_EQ(ui::cellGround(channelLabel(QStringLiteral("财经频道"))), lime);
    menu.close();

    // Empty lists fall through to the categories: an empty menu.
    column().mset(channelLabel(QStringLiteral("最近观看")));
    // With no recent channels, the recent label's menu has no items at all.
    EXPECT_TRUE(column().menu().actions().isEmpty());
    column().menu().close();
}

TEST_F(PlayerAreaTest, TheLabelUnderThePointerIsLimeUntilItLeavesOrThePictureIsCrossed)
{
    start();
    QLabel& label = channelLabel(QStringLiteral("新闻频道"));

    const QPointF inside(2, 2);
    QEnterEvent enter(inside, inside, label.mapToGlobal(inside));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_EQ(ui::cellGround(label), lime);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(ui::cellGround(label), white);

    QCoreApplication::sendEvent(&label, &enter);
    // A move over the area at (50, 200) is below the column of labels, so it must clear the
    // highlight even though no Leave event arrived.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 200), area().mapToGlobal(QPointF(50, 200)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&area(), &move);
    EXPECT_EQ(ui::cellGround(label), white);
}

// A list the service cannot give ends the first show there: no labels, no timers.
TEST_F(PlayerAreaTest, AChannelListThatFailsLeavesTheAreaWithoutLabels)
{
    // A 404 for the channel list is enough to make the first show stop early.
    objects.market.http().serveStatus(QStringLiteral("/gp1gettvdata.asp"), 404);
    start();

    EXPECT_TRUE(column().labels().empty());
    // Timer4 runs only after a list was loaded; see the long-list test, where it is active.
    EXPECT_FALSE(window->timers().isActive(MainTimer::Timer4));
    // The failure is silent: no error box is shown.
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
}

// A list of 10 000 records: every category gets its label, the start-up runs through and a label
// still opens its menu.
TEST_F(PlayerAreaTest, ALongChannelListStillStartsAndOpensItsMenus)
{
    std::vector<video::ChannelRecord> channels;
    // 1000 categories × (1 category record + 9 entries) = 10 000 records; each entry's parent is
    // its category's key and its own key is the category's key followed by the entry digit.
    for (int category = 1; category <= 1000; ++category) {
        const QString key = QString::number(category);
        channels.push_back({QStringLiteral("频道%1").arg(category), {}, QStringLiteral("0"), key, QStringLiteral("0")});
        for (int entry = 1; entry <= 9; ++entry)
            channels.push_back({QStringLiteral("节目%1-%2").arg(category).arg(entry),
                                objects.market.url(QStringLiteral("/tv/news")), key, key + QString::number(entry),
                                QStringLiteral("0")});
    }
    objects.market.setChannels(channels);
    start();

    EXPECT_EQ(area().channelTables().records().size(), 10000);
    // 1000 category labels plus the recent and favourites labels give 1002.
    ASSERT_EQ(column().labels().size(), 1002u);
    EXPECT_TRUE(window->timers().isActive(MainTimer::Timer4));
    column().mset(channelLabel(QStringLiteral("频道1000")));
    // The last category's menu lists its nine entries.
    EXPECT_EQ(column().menu().actions().size(), 9);
    column().menu().close();
}

// ---- playing --------------------------------------------------------------------------------

TEST_F(PlayerAreaTest, AChannelPlaysUntilItsStreamEndsAndTheChannelScreenComesBack)
{
    start();

    // A channel inside a group is reached through the group's submenu.
    choose(QStringLiteral("财经频道"), QStringLiteral("深圳财经"), QStringLiteral("地方财经"));

    expectPlayingLayout(QStringLiteral("深圳财经"));
    EXPECT_FALSE(area().noticeParked());
    // Until the first frames arrive the notice stands at x 18 over the picture.
    EXPECT_EQ(area().notice().x(), 18);
    // Starting a channel records it in the recent list at once, before any frame is shown.
    EXPECT_EQ(window->channels().recentNames, QStringList{QStringLiteral("深圳财经")});
    EXPECT_EQ(window->channels().recentUrls, QStringList{objects.market.url(QStringLiteral("/tv/shenzhen"))});

    // Playing: the notice goes and the pictures come.
    ASSERT_TRUE(processEventsUntil([this] { return area().picture().framesShown() > 5; }, streamPatience));
    EXPECT_TRUE(area().noticeParked());
    expectPlayingLayout(QStringLiteral("深圳财经"));

    // The clip is sent once: its end stops the player, which brings the channel screen back.
    ASSERT_TRUE(processEventsUntil([this] { return channelScreenShown(); }, streamPatience));
    // The stream's end leaves the recent list as it was.
    EXPECT_EQ(window->channels().recentNames, QStringList{QStringLiteral("深圳财经")});
}

TEST_F(PlayerAreaTest, ARefusedStreamBringsBackTheChannelScreen)
{
    std::vector<video::ChannelRecord> channels = uitest::MarketFixture::defaultChannels(objects.market.base());
    // Port 9 answers nothing on this machine: the connection is refused.
    channels.push_back({QStringLiteral("无信号"), QStringLiteral("http://127.0.0.1:9/tv/none"), QStringLiteral("2"),
                        QStringLiteral("22"), QStringLiteral("0")});
    objects.market.setChannels(channels);
    start();

    choose(QStringLiteral("新闻频道"), QStringLiteral("无信号"));
    // A refused stream still shows the playing layout first; the failure arrives later from the
    // player.
    expectPlayingLayout(QStringLiteral("无信号"));

    ASSERT_TRUE(processEventsUntil([this] { return channelScreenShown(); }, streamPatience));
    // The failed stream only brings back the channel screen; the main window stays shown.
    EXPECT_FALSE(window->isHidden());
}

TEST_F(PlayerAreaTest, BackToTheChannelScreenStopsThePlayer)
{
    start();
    choose(QStringLiteral("新闻频道"), QStringLiteral("新闻直播"));
    ASSERT_TRUE(processEventsUntil([this] { return area().picture().framesShown() > 0; }, streamPatience));

    // The player menu's last item returns to the channel list and must stop playback
    // synchronously, as checked right after.
    actionNamed(area().playerMenu(), QStringLiteral("返回到选台画面"))->trigger();

    EXPECT_TRUE(channelScreenShown());
    EXPECT_EQ(area().player().playbackState(), QMediaPlayer::StoppedState);
}

// A second start while one plays: the first stream's end must not take the new one's layout.
TEST_F(PlayerAreaTest, AnotherChannelStartedWhileOnePlaysTakesItsPlace)
{
    start();
    choose(QStringLiteral("新闻频道"), QStringLiteral("新闻直播"));
    ASSERT_TRUE(processEventsUntil([this] { return area().picture().framesShown() > 0; }, streamPatience));

    choose(QStringLiteral("财经频道"), QStringLiteral("财经直播"));
    // Lets queued events from the first stream's stop run before the new layout is checked.
    QCoreApplication::processEvents();

    expectPlayingLayout(QStringLiteral("财经直播"));
    EXPECT_EQ(area().player().source(), QUrl(objects.market.url(QStringLiteral("/tv/finance"))));
    // Recent names keep the order of starting, oldest first.
    EXPECT_EQ(window->channels().recentNames, (QStringList{"新闻直播", "财经直播"}));
}

// ---- favourites and the recent list ---------------------------------------------------------

TEST_F(PlayerAreaTest, FavouritesAddedAndDeletedThroughThePlayerMenu)
{
    // The favourites file holds GBK lines of name&url ended by CRLF; this one gives two entries to
    // start with.
    writeGbk(file("gpnew06857.dat"), QStringLiteral("A台&http://tv.example/a\r\nB台&http://tv.example/b\r\n"));
    start();
    QMenu& deleteMenu = area().favouritesDeleteMenu();
    const QString addItem = QStringLiteral("当前节目添加到收藏夹");
    // A "-" in menuTexts stands for a separator.
    EXPECT_EQ(menuTexts(area().playerMenu()),
              (QStringList{addItem, "删除收藏夹节目", "-", "删除最近观看内容", "-", "返回到选台画面"}));

    // Before any channel was started there is nothing to keep.
    actionNamed(area().playerMenu(), addItem)->trigger();
    EXPECT_EQ(window->channels().favouriteNames, (QStringList{"A台", "B台"}));

    choose(QStringLiteral("财经频道"), QStringLiteral("财经直播"));
    actionNamed(area().playerMenu(), addItem)->trigger();
    // The delete menu lists the new favourite first, though favouriteNames keeps it after the
    // entries from the file (see the checks below).
    EXPECT_EQ(menuTexts(deleteMenu), (QStringList{"财经直播", "A台", "B台", "-", "删除全部"}));
    actionNamed(area().playerMenu(), addItem)->trigger();
    // Adding a favourite a second time shows a message and adds nothing.
    EXPECT_EQ(objects.prompter.messages.last(), QStringLiteral("财经直播已存在,无须再收藏!"));

    actionNamed(deleteMenu, QStringLiteral("A台"))->trigger();
    // Deleting one entry asks first; the prompter's default answer goes ahead.
    EXPECT_EQ(objects.prompter.questions.last(), QStringLiteral("确定要删除\"A台\"吗？"));
    EXPECT_EQ(menuTexts(deleteMenu), (QStringList{"财经直播", "B台", "-", "删除全部"}));
    EXPECT_EQ(window->channels().favouriteNames, (QStringList{"B台", "财经直播"}));

    // The favourites label now lists them and starts one without touching the recent list.
    column().mset(channelLabel(QStringLiteral("收 藏 夹")));
    EXPECT_EQ(menuTexts(column().menu()), (QStringList{"B台", "财经直播"}));
    // Closing the popup keeps its actions, so the next line can still fire one.
    column().menu().close();
    const QStringList recent = window->channels().recentNames;
    actionNamed(column().menu(), QStringLiteral("B台"))->trigger();
    // The favourite's own URL is given to the player unchanged.
    EXPECT_EQ(area().player().source(), QUrl(QStringLiteral("http://tv.example/b")));
    EXPECT_EQ(window->channels().recentNames, recent);

    // Answering no to "删除全部" keeps both favourites.
    objects.prompter.answer = false;
    actionNamed(deleteMenu, QStringLiteral("删除全部"))->trigger();
    EXPECT_EQ(window->channels().favouriteNames.size(), 2);
    objects.prompter.answer = true;
    actionNamed(deleteMenu, QStringLiteral("删除全部"))->trigger();
    // After deleting all, only the separator and "删除全部" remain.
    EXPECT_EQ(menuTexts(deleteMenu), (QStringList{"-", "删除全部"}));
    EXPECT_TRUE(window->channels().favouriteNames.isEmpty());
    EXPECT_EQ(objects.prompter.messages.last(), QStringLiteral("注意:收藏的电视台地址已被全部删除!"));
}

TEST_F(PlayerAreaTest, DeletingTheRecentListStartsTheRingAfresh)
{
    start();
    // The same channel started three times is recorded three times: repeats are not merged.
    for (int i = 0; i < 3; ++i)
        choose(QStringLiteral("新闻频道"), QStringLiteral("新闻直播"));
    EXPECT_EQ(window->channels().recentNames.size(), 3);

    actionNamed(area().playerMenu(), QStringLiteral("删除最近观看内容"))->trigger();
    EXPECT_EQ(objects.prompter.questions.last(), QStringLiteral("确定要删除最近访问过的电视台吗？"));
    EXPECT_TRUE(window->channels().recentNames.isEmpty());

    choose(QStringLiteral("财经频道"), QStringLiteral("财经直播"));
    EXPECT_EQ(window->channels().recentNames, QStringList{QStringLiteral("财经直播")});
    // recentCount restarts from zero when the list is deleted, so the next channel makes it 1.
    EXPECT_EQ(window->channels().recentCount, 1);
}

// The two ways of quitting that must both save the lists.
enum class Exit { CloseBox, TrayMenu };

struct RestartCase {
    const char* name;
    Exit exit;
};

class PlayerRestartTest : public PlayerAreaTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(PlayerRestartTest, RecentAndFavouritesSurviveARestart)
{
    start();
    choose(QStringLiteral("财经频道"), QStringLiteral("上海财经"), QStringLiteral("地方财经"));
    choose(QStringLiteral("新闻频道"), QStringLiteral("新闻直播"));
    actionNamed(area().playerMenu(), QStringLiteral("当前节目添加到收藏夹"))->trigger();

    // The close box and the tray menu's Exit command must each end in an exit request.
    if (GetParam().exit == Exit::CloseBox)
        window->close();
    else
        window->actions().action(app::MainCommand::Exit).trigger();
    ASSERT_TRUE(objects.lifecycle.exitRequested());
    // Dropping window and splash lets the next start() build them anew from what was saved.
    window.reset();
    splash.reset();

    start();
    // The recent list comes back oldest first with its count.
    EXPECT_EQ(window->channels().recentNames, (QStringList{"上海财经", "新闻直播"}));
    EXPECT_EQ(window->channels().recentCount, 2);
    EXPECT_EQ(window->channels().favouriteNames, QStringList{QStringLiteral("新闻直播")});
    // The favourite added before quitting is the only entry after the restart.
    EXPECT_EQ(menuTexts(area().favouritesDeleteMenu()), (QStringList{"新闻直播", "-", "删除全部"}));
    column().mset(channelLabel(QStringLiteral("最近观看")));
    EXPECT_EQ(menuTexts(column().menu()), (QStringList{"上海财经", "新闻直播"}));
    column().menu().close();
}

// One restart run per way of quitting.
INSTANTIATE_TEST_SUITE_P(Exits, PlayerRestartTest,
                         ::testing::Values(RestartCase{"closeBox", Exit::CloseBox},
                                           RestartCase{"trayMenu", Exit::TrayMenu}),
                         testsupport::CaseName());

} // namespace
