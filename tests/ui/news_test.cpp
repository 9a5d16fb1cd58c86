// The online count, the news flash line, the digest window and the selected stocks, against the
// own service and the news site served in the test process, with the clock frozen.
#include "shellfixture.h"
#include "stockcorefixture.h"

#include "app/placement.h"
#include "support/namedcase.h"
#include "ui/main/info/newsstrip.h"
#include "ui/main/quotes/onlinecountbox.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/linklabel.h"
#include "ui/windowset.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLabel>
#include <QScreen>
#include <QStringEncoder>
#include <QTableWidget>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::PrintTo;

using app::MainCommand;
using app::MainTimer;

// The paths the in-process service answers for the count, the news page, the digest and the picks.
const QString countPath = QStringLiteral("/gpreadall.asp");
const QString newsPath = QStringLiteral("/news/cgszb.html");
const QString digestPath = QStringLiteral("/gpgetnews.asp");
const QString picksPath = QStringLiteral("/gpsfjgshow.asp");

// The own service's envelope around a payload.
QString envelope(const QString& payload)
{
    // Wraps a payload in the same page the service sends, so the parsers see real replies.
    return QStringLiteral("<html><body bgcolor=\"#FFFFFF\" text=\"#000000\">%1</body></html>").arg(payload);
}

// The news site's stock news page with one headline on top.
QString newsPage(const QString& link, const QString& title)
{
    // The first headline is the one that counts; the second is a fixed older item below it.
    return QStringLiteral("<ul><li><span>12-13 09:31</span><a href=\"%1\" title=\"%2\" target=\"_blank\">%2</a></li>"
                          "<li><span>12-13 09:02</span><a href=\"http://news.example/old.html\" title=\"旧闻\" "
                          "target=\"_blank\">旧闻</a></li></ul>")
        .arg(link, title);
}

// Builds one pick record: the code, "&1", the name, "&2" followed by a fixed day, "&3", the time,
// then "&4" to end it.
QString pick(const char* code, const char* name, const char* time)
{
    return QString::fromUtf8(code) + QStringLiteral("&1") + QString::fromUtf8(name) + QStringLiteral("&22026-1-5&3")
         + QString::fromUtf8(time) + QStringLiteral("&4");
}

QByteArray gbk(const QString& text)
{
    // The service's replies are GBK, so test data is encoded the same way before it is compared or
    // sent.
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// The whole window set against the in-process service, every main timer stopped so each test
// ticks them itself.
class NewsTest : public ::testing::Test {
protected:
    // The routes are served before the window set is built, because building it runs the first
    // show, which already reads them.
    void SetUp() override
    {
        servePicks({});
        serveNews(QStringLiteral("http://news.example/a1.html"), QStringLiteral("沪指收涨"));
        serveDigest(QString());
        set = std::make_unique<ui::WindowSet>(objects.services());
        // Stops the listed main timers so each test fires them itself, one tick at a time.
        for (MainTimer id : {MainTimer::Timer1, MainTimer::Timer2, MainTimer::Timer4, MainTimer::Timer5,
                             MainTimer::Timer6, MainTimer::Timer7, MainTimer::Timer9})
            timers().stop(id);
        // Clears the requests made during the first show, so counts in the tests start from zero.
        http().clearRequests();
    }

    testsupport::HttpFixture& http() { return objects.market.http(); }
    app::MainTimers& timers() { return set->mainWindow.timers(); }
    int requests(const QString& path) { return http().requestCount(path); }

    // Throws instead of returning null, so a missing name fails the test with that name rather
    // than crashing.
    template <typename T = QLabel>
    T& child(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(std::string("no child ") + name);
        return *found;
    }
    QLabel& mainLabel(const char* name) { return child(set->mainWindow, name); }
    QAction& action(MainCommand command) { return set->mainWindow.actions().action(command); }

    void serveCount(const QString& count) { http().serveGbk(countPath, envelope(count)); }
    void serveNews(const QString& link, const QString& title) { http().serveGbk(newsPath, newsPage(link, title)); }
    void serveDigest(const QString& payload) { http().serveGbk(digestPath, envelope(payload)); }
    void servePicks(const QStringList& picks)
    {
        // Records the userid query item of each request, then replies with the picks joined by
        // CRLF inside the envelope.
        http().serve(picksPath, [this, picks](const QHttpServerRequest& request, QHttpServerResponder& responder) {
            userIds << QUrlQuery(request.url()).queryItemValue(QStringLiteral("userid"));
            responder.write(gbk(envelope(picks.join(QStringLiteral("\r\n")))), "text/html; charset=GBK");
        });
    }

    // The grid's rows as texts, the header first.
    QList<QStringList> gridRows()
    {
        // Empty cells read as empty strings, so a blank row compares equal to QStringList(5).
        const QTableWidget& grid = set->selectedStocks.grid();
        QList<QStringList> rows;
        QStringList header;
        for (int c = 0; c < grid.columnCount(); ++c)
            header << grid.horizontalHeaderItem(c)->text();
        rows << header;
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid.columnCount(); ++c)
                row << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
            rows << row;
        }
        return rows;
    }

    uitest::ShellObjects objects;
    std::unique_ptr<ui::WindowSet> set;
    QStringList userIds;
};

// ---- online count -----------------------------------------------------------------------------

TEST_F(NewsTest, EveryTableNameIsBoundOnceTheWindowsExist)
{
    // Once the whole window set exists, the names the main window alone leaves open are bound too.
    EXPECT_EQ(set->mainWindow.tables().unboundNames(), QStringList());
}

TEST_F(NewsTest, FirstShowReadsTheOnlineCount)
{
    EXPECT_EQ(mainLabel("Label16").text(), QStringLiteral("在线人数"));
    EXPECT_EQ(mainLabel("Label11").text(), QStringLiteral("刷 新"));
    EXPECT_EQ(mainLabel("Label20").text(), QStringLiteral("128"));
    EXPECT_EQ(ui::textColour(mainLabel("Label20")), QColor(255, 0, 0));
    EXPECT_EQ(mainLabel("Label20").font().pixelSize(), 20);
    EXPECT_TRUE(mainLabel("Label20").font().bold());
    EXPECT_EQ(mainLabel("Label11").cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(mainLabel("Label11").font().underline());
    // The first show's read counts as one minute tick.
    EXPECT_EQ(set->mainWindow.onlineCount().minuteTicks(), 1);
}

TEST(OnlineCountStartTest, FailedReadEndsTheRestOfTheFirstShowSilently)
{
    uitest::ShellObjects objects;
    // The count route fails before the window set is built, so the first show's own read is the
    // one that fails.
    objects.market.http().serveStatus(countPath, 500);
    ui::WindowSet set(objects.services());

    // A failed first read leaves Label20 at "0".
    EXPECT_EQ(set.mainWindow.findChild<QLabel*>(QStringLiteral("Label20"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(set.mainWindow.firstShowDone());
    // The timers of the first show's later steps stay off.
    EXPECT_FALSE(set.mainWindow.timers().isActive(MainTimer::Timer1));
    EXPECT_FALSE(set.mainWindow.timers().isActive(MainTimer::Timer5));
    EXPECT_FALSE(set.mainWindow.timers().isActive(MainTimer::Timer7));
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
    EXPECT_EQ(objects.market.http().requestCount(QStringLiteral("/gpall.asp")), 1);
}

TEST_F(NewsTest, EveryTenthMinuteTickReadsTheCount)
{
    serveCount(QStringLiteral("256"));
    // Ticks 1 to 9 move the tick count from 1 to 10 without reading; the tenth tick reads the
    // count and brings it to 11.
    for (int tick = 1; tick <= 9; ++tick)
        ASSERT_TRUE(timers().fire(MainTimer::Timer2));
    EXPECT_EQ(requests(countPath), 0);
    EXPECT_EQ(mainLabel("Label20").text(), QStringLiteral("128"));

    ASSERT_TRUE(timers().fire(MainTimer::Timer2));

    EXPECT_EQ(requests(countPath), 1);
    EXPECT_EQ(mainLabel("Label20").text(), QStringLiteral("256"));
    EXPECT_EQ(set->mainWindow.onlineCount().minuteTicks(), 11);
    EXPECT_TRUE(timers().isActive(MainTimer::Timer2));
}

struct CountTickCase {
    const char* name;
    int status;            // of the count's reply
    const char* payload;   // inside the envelope
    const char* shown;     // Label20 afterwards
    bool tickCompleted;
    int ticksAfter;        // minuteTicks after the tenth tick
};

class CountTickTest : public NewsTest, public ::testing::WithParamInterface<CountTickCase> {};

// The tenth tick: a failure keeps Label20 and ends the tick before the count of ticks grows; a
// page without a count keeps Label20 too, but the tick goes on.
TEST_P(CountTickTest, TenthTick)
{
    const CountTickCase& c = GetParam();
    for (int tick = 1; tick <= 9; ++tick)
        ASSERT_TRUE(timers().fire(MainTimer::Timer2));
    // A 200 case serves its payload raw, with no envelope, because each payload brings its own
    // markup.
    if (c.status == 200)
        http().serveGbk(countPath, QString::fromUtf8(c.payload));
    else
        http().serveStatus(countPath, c.status);

    // fire() reports whether the tick ran to its end; a server error ends it early.
    EXPECT_EQ(timers().fire(MainTimer::Timer2), c.tickCompleted);

    EXPECT_EQ(mainLabel("Label20").text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(set->mainWindow.onlineCount().minuteTicks(), c.ticksAfter);
    EXPECT_TRUE(timers().isActive(MainTimer::Timer2));
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
}

// The count case trims the spaces around " 77 ". The server error leaves minuteTicks at 10,
// because that tick ends before it is counted.
INSTANTIATE_TEST_SUITE_P(
    Replies, CountTickTest,
    ::testing::Values(CountTickCase{"count", 200, "<body bgcolor=\"#FFFFFF\" text=\"#000000\"> 77 </body>", "77", true, 11},
                      CountTickCase{"noCount", 200, "<html>busy</html>", "128", true, 11},
                      CountTickCase{"serverError", 500, "", "128", false, 10}),
    testsupport::CaseName());

TEST_F(NewsTest, RefreshClickReadsTheCountAndReportsAFailure)
{
    auto& refresh = child<ui::LinkLabel>(set->mainWindow, "Label11");
    serveCount(QStringLiteral("300"));
    // Emits the link label's clicked signal directly, as a click would.
    emit refresh.clicked();
    EXPECT_EQ(mainLabel("Label20").text(), QStringLiteral("300"));
    EXPECT_TRUE(objects.prompter.errors.isEmpty());

    http().serveStatus(countPath, 503);
    emit refresh.clicked();
    EXPECT_EQ(mainLabel("Label20").text(), QStringLiteral("300"));
    // Unlike the timer tick, a failed click shows one error to the user.
    EXPECT_EQ(objects.prompter.errors, QStringList{QStringLiteral("刷新失败，请稍后再试!")});
    // Clicks do not count as minute ticks.
    EXPECT_EQ(set->mainWindow.onlineCount().minuteTicks(), 1);
}

// ---- news flash -------------------------------------------------------------------------------

TEST_F(NewsTest, WithoutAStockTheNewsTickDoesNothing)
{
    // With no current stock, the news tick makes no request at all.
    set->mainWindow.state().currentName.clear();

    EXPECT_TRUE(timers().fire(MainTimer::Timer5));

    EXPECT_EQ(requests(newsPath), 0);
    EXPECT_EQ(requests(picksPath), 0);
    EXPECT_EQ(set->mainWindow.newsStrip().flash().tickCount, 0);
    EXPECT_TRUE(timers().isActive(MainTimer::Timer5));
}

// The first tick with a stock reads the news, then every twentieth; the picks every tick. The
// same headline later leaves the line as it was, time and all; a new one replaces it.
TEST_F(NewsTest, NewsEveryTwentiethTickAndOnlyANewLinkChangesTheLine)
{
    // The first tick with a stock reads the news and stamps the line with the clock's current
    // time.
    ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    EXPECT_EQ(mainLabel("Label48").text(), QStringLiteral("快讯(10:00:00)沪指收涨"));
    EXPECT_TRUE(mainLabel("Label48").toolTip().contains(QStringLiteral("沪指收涨")));
    EXPECT_TRUE(mainLabel("Image19").isVisible());
    EXPECT_FALSE(mainLabel("Image1").isVisible());

    // Advances the clock ten minutes and serves the same link with a new title. Ticks 2 to 20 read
    // only the picks, and tick 21 reads the news again.
    objects.clock.advance(10 * 60 * 1000);
    serveNews(QStringLiteral("http://news.example/a1.html"), QStringLiteral("沪指收涨（更新）"));
    for (int tick = 2; tick <= 20; ++tick)
        ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    EXPECT_EQ(requests(newsPath), 1);
    ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    EXPECT_EQ(requests(newsPath), 2);
    // The picks are read on every one of the 21 ticks.
    EXPECT_EQ(requests(picksPath), 21);
    // The link is the same, so title and time stay as they were.
    EXPECT_EQ(mainLabel("Label48").text(), QStringLiteral("快讯(10:00:00)沪指收涨"));

    // The markup title must later appear as written, tags and all.
    serveNews(QStringLiteral("http://news.example/a2.html"), QStringLiteral("<b>深成指</b>走强"));
    // News reads fall on ticks 1, 21 and 41, so tick 41 makes the third read and brings the new
    // link with the advanced time.
    for (int tick = 22; tick <= 41; ++tick)
        ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    EXPECT_EQ(requests(newsPath), 3);
    EXPECT_EQ(mainLabel("Label48").text(), QStringLiteral("快讯(10:10:00)<b>深成指</b>走强"));
    EXPECT_EQ(set->mainWindow.newsStrip().flash().tickCount, 41);
}

TEST_F(NewsTest, NewsFailureCountsTheTickAndSkipsThePicks)
{
    http().serveStatus(newsPath, 500);

    // The failed news read ends the tick before the picks are read.
    EXPECT_FALSE(timers().fire(MainTimer::Timer5));

    EXPECT_EQ(set->mainWindow.newsStrip().flash().tickCount, 1);
    EXPECT_EQ(requests(picksPath), 0);
    EXPECT_EQ(mainLabel("Label48").text(), QStringLiteral("快讯(正在搜索......)"));
    EXPECT_TRUE(timers().isActive(MainTimer::Timer5));

    // The failed tick still counted, so this is the second tick. It reads only the picks; the one
    // news request is the failed read.
    ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    EXPECT_EQ(requests(newsPath), 1);
    EXPECT_EQ(requests(picksPath), 1);
}

struct NewsClickCase {
    const char* name;
    const char* link;
    bool opens;
};

class NewsClickTest : public NewsTest, public ::testing::WithParamInterface<NewsClickCase> {};

// A click marks the headline read; only an http or https link goes to the browser.
TEST_P(NewsClickTest, ClickMarksReadAndOpensOnlyWebLinks)
{
    auto& strip = set->mainWindow.newsStrip();
    // Clicking before any headline has arrived opens nothing.
    strip.Label48Click();
    EXPECT_TRUE(objects.opener.opened.isEmpty());

    serveNews(QString::fromUtf8(GetParam().link), QStringLiteral("标题"));
    ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    // Image19 showing marks an unread headline.
    ASSERT_TRUE(mainLabel("Image19").isVisible());

    strip.Label48Click();

    EXPECT_EQ(objects.opener.opened,
              GetParam().opens ? QStringList{QString::fromUtf8(GetParam().link)} : QStringList());
    // The click marks the headline read whether or not the link opened, swapping Image19 for
    // Image1.
    EXPECT_FALSE(mainLabel("Image19").isVisible());
    EXPECT_TRUE(mainLabel("Image1").isVisible());
}

// The file and javascript links end in .html too, so the scheme alone decides what opens.
INSTANTIATE_TEST_SUITE_P(Links, NewsClickTest,
                         ::testing::Values(NewsClickCase{"http", "http://news.example/a9.html", true},
                                           NewsClickCase{"https", "https://news.example/a9.html", true},
                                           NewsClickCase{"file", "file:///etc/hosts.html", false},
                                           NewsClickCase{"script", "javascript:alert(1).html", false}),
                         testsupport::CaseName());

TEST_F(NewsTest, LineTurnsRedUnderThePointer)
{
    QLabel& line = mainLabel("Label48");
    // Navy on white normally, white on red while the pointer is over the line.
    EXPECT_EQ(ui::textColour(line), QColor(0, 0, 128));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&line, &enter);
    EXPECT_EQ(ui::cellGround(line), QColor(255, 0, 0));
    EXPECT_EQ(ui::textColour(line), QColor(255, 255, 255));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&line, &leave);
    EXPECT_EQ(ui::cellGround(line), QColor(255, 255, 255));
    EXPECT_EQ(ui::textColour(line), QColor(0, 0, 128));
}

// ---- digest -----------------------------------------------------------------------------------

const QString firstDigest = QStringLiteral("沪深两市今日放量上涨，券商板块领涨。&1今日收评&2a&3b&4");

TEST_F(NewsTest, NewDigestPopsUpAtTheBottomRightAndWritesTheFile)
{
    serveDigest(firstDigest);

    ASSERT_TRUE(timers().fire(MainTimer::Timer9));

    ui::TForm21& digest = set->digest;
    ASSERT_TRUE(digest.isVisible());
    EXPECT_EQ(digest.titleLabel().text(), QStringLiteral("今日收评"));
    const QRect workArea = digest.screen()->availableGeometry();
    // The frame's top-left must equal the bottom-right placement of a frame that size within the
    // screen's available area.
    EXPECT_EQ(digest.frameGeometry().topLeft(),
              app::inBottomRightCorner(workArea, digest.frameGeometry().size()));
    QFile file(objects.dataDir.filePath(QStringLiteral("gpnews.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds only the text before "&1", followed by CRLF and encoded as GBK.
    EXPECT_EQ(file.readAll(), gbk(QStringLiteral("沪深两市今日放量上涨，券商板块领涨。\r\n")));
    EXPECT_TRUE(digest.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(timers().isActive(MainTimer::Timer9));
}

// A digest payload and whether it should show the window again.
struct DigestCase {
    const char* name;
    const char* payload;
    bool popsUp;
};

class DigestAgainTest : public NewsTest, public ::testing::WithParamInterface<DigestCase> {};

// After the first record was shown and the window closed: only a record whose text or title
// differs pops it up again.
TEST_P(DigestAgainTest, PopsUpOnlyForANewRecord)
{
    // Shows the first record and closes the window, so that any later showing comes from the
    // second read.
    serveDigest(firstDigest);
    ASSERT_TRUE(timers().fire(MainTimer::Timer9));
    set->digest.close();
    serveDigest(QString::fromUtf8(GetParam().payload));

    ASSERT_TRUE(timers().fire(MainTimer::Timer9));

    EXPECT_EQ(set->digest.isVisible(), GetParam().popsUp);
}

// Only the text before "&1" and the title between "&1" and "&2" are compared, so changing the
// later fields alone shows nothing. An empty reply or empty fields show nothing either.
INSTANTIATE_TEST_SUITE_P(
    Records, DigestAgainTest,
    ::testing::Values(DigestCase{"sameTextAndTitle", "沪深两市今日放量上涨，券商板块领涨。&1今日收评&2c&3d&4", false},
                      DigestCase{"sameTextOtherTitle", "沪深两市今日放量上涨，券商板块领涨。&1午间快评&2a&3b&4", true},
                      DigestCase{"otherText", "两市缩量整理。&1今日收评&2a&3b&4", true},
                      DigestCase{"noRecord", "", false},
                      DigestCase{"emptyFields", "&1&2&3&4", false}),
    testsupport::CaseName());

TEST_F(NewsTest, MutedDigestIsNotReadUntilTheTrayItemIsChosen)
{
    // The mute box and the tray's NewsNotice item mirror each other's state.
    QCheckBox& box = set->digest.muteBox();
    QAction& trayItem = action(MainCommand::NewsNotice);
    ASSERT_TRUE(trayItem.isChecked());
    serveDigest(firstDigest);

    box.click();
    EXPECT_FALSE(trayItem.isChecked());
    ASSERT_TRUE(timers().fire(MainTimer::Timer9));
    // While muted, the Timer9 tick does not even request the digest.
    EXPECT_EQ(requests(digestPath), 0);
    EXPECT_FALSE(set->digest.isVisible());

    // Choosing the tray item unmutes and unticks the box.
    trayItem.trigger();
    EXPECT_TRUE(trayItem.isChecked());
    EXPECT_FALSE(box.isChecked());
    ASSERT_TRUE(timers().fire(MainTimer::Timer9));
    EXPECT_EQ(requests(digestPath), 1);
    EXPECT_TRUE(set->digest.isVisible());

    // Unticking the box unmutes too.
    box.click();
    box.click();
    EXPECT_TRUE(trayItem.isChecked());
    EXPECT_FALSE(set->digest.mute().muted);
}

// "独家信息" shows the window on demand, muted or not, with the last title when nothing changed;
// pressed while it shows it does nothing, and a failed read leaves it hidden.
TEST_F(NewsTest, ExclusiveInfoShowsTheDigestOnDemand)
{
    serveDigest(firstDigest);
    ASSERT_TRUE(timers().fire(MainTimer::Timer9));
    set->digest.close();
    set->digest.muteBox().click();

    action(MainCommand::ExclusiveInfo).trigger();
    EXPECT_TRUE(set->digest.isVisible());
    EXPECT_EQ(set->digest.titleLabel().text(), QStringLiteral("今日收评"));
    // Two requests: the tick's earlier read and this command's read, made even though the digest
    // is muted.
    EXPECT_EQ(requests(digestPath), 2);

    action(MainCommand::ExclusiveInfo).trigger();
    // Pressed while the window shows, the command makes no request.
    EXPECT_EQ(requests(digestPath), 2);

    set->digest.close();
    http().serveStatus(digestPath, 500);
    action(MainCommand::ExclusiveInfo).trigger();
    EXPECT_FALSE(set->digest.isVisible());
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
}

TEST_F(NewsTest, DigestLinksOpenTheFileAndTheServicePage)
{
    serveDigest(firstDigest);
    ASSERT_TRUE(timers().fire(MainTimer::Timer9));

    // Label2 opens the service page and leaves the window open; Label1 opens the written file and
    // hides the window.
    emit child<ui::LinkLabel>(set->digest, "Label2").clicked();
    EXPECT_EQ(objects.opener.opened, QStringList{objects.market.url(QStringLiteral("/nwes.asp"))});
    EXPECT_TRUE(set->digest.isVisible());

    emit child<ui::LinkLabel>(set->digest, "Label1").clicked();
    EXPECT_EQ(objects.opener.openedFiles, QStringList{objects.dataDir.filePath(QStringLiteral("gpnews.txt"))});
    EXPECT_FALSE(set->digest.isVisible());
}

// ---- selected stocks --------------------------------------------------------------------------

const QString pick1 = pick("600036", "招商银行", "10:30:00");
const QString pick2 = pick("000001", "平安银行", "11:00:00");
const QString pick3 = pick("000002", "万科Ａ", "13:15:00");

// The same picks read again do not show the window. One new pick shows it, with the new pick as
// the last filled row.
TEST_F(NewsTest, SamePicksPopUpOnceAndANewPickAgainAsTheLastRow)
{
    servePicks({pick1, pick2});
    ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    ASSERT_TRUE(set->selectedStocks.isVisible());
    set->selectedStocks.close();

    ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    EXPECT_FALSE(set->selectedStocks.isVisible());

    servePicks({pick1, pick2, pick3});
    ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    ASSERT_TRUE(set->selectedStocks.isVisible());
    const QList<QStringList> rows = gridRows();
    // Five rows: the header, three picks and one blank row.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[3], (QStringList{"3", "000002", "万科Ａ", "2026-1-5", "13:15:00"}));
    EXPECT_EQ(rows[4], QStringList(5));

    // While the window shows, the ticks leave the picks alone.
    ASSERT_TRUE(timers().fire(MainTimer::Timer5));
    // Four ticks but three requests: the tick that came while the window was showing skipped the
    // read.
    EXPECT_EQ(requests(picksPath), 3);
    // Every request names this installation by the id kept in the data folder.
    QFile idFile(objects.dataDir.filePath(QStringLiteral("gpuserid.dat")));
    ASSERT_TRUE(idFile.open(QIODevice::ReadOnly));
    const QString id = QString::fromLatin1(idFile.readAll()).trimmed();
    EXPECT_FALSE(id.isEmpty());
    // Each of the three requests sent the same stored id.
    EXPECT_EQ(userIds, QStringList(3, id));
}

TEST_F(NewsTest, TwoPicksMakeFourGridRows)
{
    servePicks({pick1, pick2});

    action(MainCommand::SelectedStocks).trigger();

    ui::TForm20& window = set->selectedStocks;
    ASSERT_TRUE(window.isVisible());
    // Two picks give the header, two numbered rows and one blank row.
    EXPECT_EQ(gridRows(), (QList<QStringList>{{"", "股票代码", "股票名称", "推荐日期", "推荐时间"},
                                              {"1", "600036", "招商银行", "2026-1-5", "10:30:00"},
                                              {"2", "000001", "平安银行", "2026-1-5", "11:00:00"},
                                              QStringList(5)}));
    QTableWidget& grid = window.grid();
    EXPECT_EQ(grid.geometry(), QRect(8, 8, 369, 177));
    QList<int> widths;
    for (int c = 0; c < grid.columnCount(); ++c)
        widths << grid.columnWidth(c);
    EXPECT_EQ(widths, (QList<int>{34, 78, 77, 79, 78}));
    EXPECT_EQ(grid.rowHeight(0), 16);
    EXPECT_EQ(grid.item(0, 2)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("精选个股"));
}

TEST_F(NewsTest, ButtonWhileShowingDoesNothingAndAfterClosingShowsAllPicks)
{
    servePicks({pick1, pick2});
    action(MainCommand::SelectedStocks).trigger();
    ASSERT_TRUE(set->selectedStocks.isVisible());

    // Pressed while the window shows, the command makes no new request.
    action(MainCommand::SelectedStocks).trigger();
    EXPECT_EQ(requests(picksPath), 1);

    set->selectedStocks.close();
    EXPECT_TRUE(set->selectedStocks.isHidden());
    servePicks({});
    action(MainCommand::SelectedStocks).trigger();
    EXPECT_EQ(requests(picksPath), 2);
    ASSERT_TRUE(set->selectedStocks.isVisible());
    // gridRows counts the header, so four means three rows under it.
    EXPECT_EQ(gridRows().size(), 4);
}

TEST_F(NewsTest, ButtonFailureShowsTheErrorAndLeavesTheWindowHidden)
{
    http().serveStatus(picksPath, 500);

    action(MainCommand::SelectedStocks).trigger();

    EXPECT_FALSE(set->selectedStocks.isVisible());
    // Unlike a tick, a failed command shows exactly one error message.
    ASSERT_EQ(objects.prompter.errors.size(), 1);
    EXPECT_FALSE(objects.prompter.errors.front().isEmpty());
}

// ---- busy clients -----------------------------------------------------------------------------

// A command given while a tick waits for the same client waits for it and then runs; a tick that
// comes while a command waits leaves that client alone. Nothing in flight is refused or cut.
TEST_F(NewsTest, CommandsAndTicksWaitForTheClientTheyShare)
{
    // Captures warnings for the whole test; any refusal logged by the gates fails it at the end.
    const uitest::WarningLog warnings;
    serveDigest(firstDigest);
    ASSERT_TRUE(timers().fire(MainTimer::Timer9));
    set->digest.close();

    // "独家信息" while Timer9's read of the same record waits on the digest window's client.
    bool interrupted = false;
    // std::exchange returns the old false only on the first call. The command is therefore
    // triggered once, from inside the pending reply of Timer9's read.
    http().serve(digestPath, [&](const QHttpServerRequest&, QHttpServerResponder& responder) {
        if (!std::exchange(interrupted, true))
            action(MainCommand::ExclusiveInfo).trigger();
        responder.write(gbk(envelope(firstDigest)), "text/html; charset=GBK");
    });
    ASSERT_TRUE(timers().fire(MainTimer::Timer9));
    EXPECT_TRUE(interrupted);
    // Right after the tick the window is still hidden, and the command is waiting at its gate for
    // the shared client.
    EXPECT_FALSE(set->digest.isVisible());
    EXPECT_TRUE(set->mainWindow.gates().waiting(QStringLiteral("ToolButton17Click")));
    ASSERT_TRUE(uitest::processEventsUntil([this] { return set->digest.isVisible(); }));
    // Three requests: the first tick, the second tick, and the waiting command's own read once the
    // client was free.
    EXPECT_EQ(requests(digestPath), 3);

    // A news tick while "精选个股" waits for IdHTTP4: neither the news nor the picks are asked for.
    bool tickCompleted = false;
    // Fires the news tick while the command's picks request is still unanswered; the tick
    // completes without asking for news or picks.
    http().serve(picksPath, [&](const QHttpServerRequest&, QHttpServerResponder& responder) {
        tickCompleted = timers().fire(MainTimer::Timer5);
        responder.write(gbk(envelope(pick1)), "text/html; charset=GBK");
    });
    action(MainCommand::SelectedStocks).trigger();
    EXPECT_TRUE(tickCompleted);
    EXPECT_EQ(requests(newsPath), 0);
    // The single picks request is the command's own.
    EXPECT_EQ(requests(picksPath), 1);
    EXPECT_TRUE(set->selectedStocks.isVisible());
    EXPECT_TRUE(timers().isActive(MainTimer::Timer5));

    EXPECT_TRUE(warnings.refusals().isEmpty()) << warnings.refusals().join(u'\n').toStdString();
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
}

} // namespace
