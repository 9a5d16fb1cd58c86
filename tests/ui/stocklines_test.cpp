// The stock lines of the main window's right column: the forum grid and the latest post, the
// rumour, report and announcement lines, the stock comment, and the announcement window, against
// the in-process market's pages (tests/fixtures/info). The remembered stock 000001 has a post of
// yesterday and three of today, a rumour, a report, an announcement of today and a comment;
// 600036 has two posts, a rumour, a report, no announcement of today and a comment.
#include "stockcorefixture.h"

#include "support/namedcase.h"
#include "ui/main/info/commentcelldelegate.h"
#include "ui/main/info/commentgridmodel.h"
#include "ui/main/info/forumbox.h"
#include "ui/main/info/latestinfobox.h"
#include "ui/widgets/labelcolours.h"
#include "ui/windowset.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringEncoder>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using testsupport::PrintTo;

using app::MainTimer;
using InfoPage = uitest::MarketFixture::InfoPage;
using uitest::green;
using uitest::red;

const QString firstStock = QStringLiteral("000001");
const QString otherStock = QStringLiteral("600036");
const QColor navy(0, 0, 128);
const QColor white(255, 255, 255);

QByteArray gbk(const QString& text)
{
    QStringEncoder toGbk("GBK");
    return toGbk.encode(text);
}

QByteArray fixture(const char* name)
{
    return uitest::MarketFixture::fixtureFile(QStringLiteral("info/") + QLatin1String(name));
}

struct Post {
    QString href;
    QString title;
    QString date = QStringLiteral("01-05 09:30");
};

// A forum topic page holding the posts, as GBK bytes.
QByteArray forumPage(const std::vector<Post>& posts)
{
    QString page = QStringLiteral("<html><body><ul><li class=l5h>发表日期</li></ul>\n");
    for (const Post& post : posts)
        page += QStringLiteral("<ul><li class=l1>7</li><li class=l2>1</li><li class=l3><a href=\"%1\" >%2"
                               "</a></li><li class=l4>作者</li><li class=l5>%3</li><li class=l6>x</li></ul>\n")
                    .arg(post.href, post.title, post.date);
    return gbk(page + QStringLiteral("</body></html>"));
}

void sendMouse(QWidget& widget, QPoint at, QEvent::Type type)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void click(QWidget& widget, QPoint at)
{
    sendMouse(widget, at, QEvent::MouseButtonPress);
    sendMouse(widget, at, QEvent::MouseButtonRelease);
}

void click(QWidget& widget)
{
    click(widget, widget.rect().center());
}

void clickCell(QTableView& grid, int row, int column)
{
    click(*grid.viewport(), grid.visualRect(grid.model()->index(row, column)).center());
}

void pressKey(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

void hover(QWidget& widget)
{
    const QPointF inside(2, 2);
    QEnterEvent enter(inside, inside, widget.mapToGlobal(inside));
    QCoreApplication::sendEvent(&widget, &enter);
}

void leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}

int selectedRow(const QTableView& grid)
{
    const QModelIndexList rows = grid.selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

class StockLinesTest : public uitest::StockCoreTest {
protected:
    QTableView& forumGrid() const
    {
        return *window->findChild<QTableView*>(QStringLiteral("StringGrid1"));
    }
    int forumRows() const { return forumGrid().model()->rowCount(); }
    QString forumCell(int row, int column) const
    {
        return forumGrid().model()->index(row, column).data().toString();
    }
    QColor rowGround(int row) const
    {
        return forumGrid().model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
    }
    QWidget& picture(const char* name) const
    {
        return *window->findChild<QWidget*>(QString::fromLatin1(name));
    }
    int requests(InfoPage page, const QString& code = firstStock) const
    {
        return objects.market.infoRequests(page, code);
    }
    QString forumLink(const char* href) const
    {
        return objects.market.url(QStringLiteral("/") + QLatin1String(href));
    }
    QStringList& opened() { return objects.opener.opened; }

    // Every line of the stock information box and the comment box, by name.
    QStringList lineTexts() const
    {
        QStringList texts;
        for (const char* name : {"Label36", "Label39", "Label15", "Label45", "Label9", "Label10"})
            texts << label(name).text();
        return texts;
    }
};

// The load of the remembered stock at the first show fills every line; a click on a line opens
// its item.
TEST_F(StockLinesTest, FirstShowFillsEveryLineOfTheStock)
{
    start();

    EXPECT_EQ(lineTexts(), (QStringList{QStringLiteral("平安银行公告称拟发行二级资本债券..."),
                                        QStringLiteral("平安银行：零售转型见效，维持买入评级"),
                                        QStringLiteral("今日有公告,点击查看最新公告"),
                                        QStringLiteral("平安银行早盘放量上攻"),
                                        QStringLiteral("平安银行"),
                                        QStringLiteral(" 短线有望延续反弹，可适当关注 ")}));
    EXPECT_TRUE(label("Label36").toolTip().contains(QStringLiteral("平安银行公告称拟发行二级资本债券不超过三百亿元")));
    EXPECT_EQ(ui::textColour(label("Label15")), red);
    EXPECT_FALSE(picture("Image3").isHidden());
    EXPECT_FALSE(picture("Image13").isHidden());
    EXPECT_EQ(label("Label19").text(), QStringLiteral("最新于:10:00:00"));
    EXPECT_FALSE(label("Label19").isHidden());
    EXPECT_EQ(boxTitle("GroupBox6"), QStringLiteral("平安银行(000001)个股最新信息"));
    EXPECT_EQ(boxTitle("GroupBox1"), QStringLiteral("网民对(平安银行)的最新热评（所有数据仅供参考）"));
    for (InfoPage page : {InfoPage::Forum, InfoPage::Company, InfoPage::Notices, InfoPage::Comment})
        EXPECT_EQ(requests(page), 1);

    // Today's three posts in page order, the author of a link only its text, a title with markup
    // as it stands; then the blank row, selected.
    ASSERT_EQ(forumRows(), 4);
    EXPECT_EQ((QStringList{forumCell(0, 0), forumCell(0, 1), forumCell(0, 2), forumCell(0, 3)}),
              (QStringList{"1", "平安银行早盘放量上攻", "1200/30", "老股民张三"}));
    EXPECT_EQ(forumCell(1, 1), QStringLiteral("<b>利好</b>消息"));
    EXPECT_EQ(forumCell(1, 3), QStringLiteral("散户小李"));
    EXPECT_EQ(forumCell(2, 0), QStringLiteral("3"));
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(forumCell(3, column), QString());
    EXPECT_EQ(selectedRow(forumGrid()), 3);

    click(label("Label36"));
    click(label("Label39"));
    click(label("Label45"));
    EXPECT_EQ(opened(),
              (QStringList{"http://finance.example/stock/s/2026-01-05/doc-ikpa0001.shtml",
                           "http://stock.example/go.php/vReport_Show/kind/search/rptid/900000001/index.phtml",
                           forumLink("news,000001,3001.html")}));
    // The click on the latest post puts its badge and time away.
    EXPECT_TRUE(picture("Image13").isHidden());
    EXPECT_TRUE(label("Label19").isHidden());
}

// The load stops at its first failing loader, in the order of importance: what comes after
// stays empty and is not even fetched.
struct OrderCase {
    const char* name;
    std::function<void(uitest::MarketFixture&)> breakPage;
    int companyRequests;
    int commentRequests;
    int noticeRequests;
    int forumRequests;
};

class DashboardOrderTest : public StockLinesTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DashboardOrderTest, FirstFailureEndsTheLoad)
{
    const OrderCase& c = GetParam();
    c.breakPage(objects.market);

    start();

    EXPECT_EQ(requests(InfoPage::Company), c.companyRequests);
    EXPECT_EQ(requests(InfoPage::Comment), c.commentRequests);
    EXPECT_EQ(requests(InfoPage::Notices), c.noticeRequests);
    EXPECT_EQ(requests(InfoPage::Forum), c.forumRequests);
    if (c.companyRequests == 0) {
        EXPECT_EQ(label("Label36").text(), QString());
        EXPECT_EQ(label("Label39").text(), QString());
    }
    if (c.noticeRequests == 0) {
        // The announcement line as the window starts: the stock's caption is never set.
        EXPECT_EQ(label("Label15").text(), QStringLiteral("公告："));
        EXPECT_EQ(ui::textColour(label("Label15")), green);
        EXPECT_EQ(boxTitle("GroupBox6"), QStringLiteral("个股最新信息"));
    }
    if (c.forumRequests == 0) {
        EXPECT_EQ(label("Label45").text(), QString());
        EXPECT_EQ(forumRows(), 1);
        EXPECT_EQ(boxTitle("GroupBox1"),
                  QStringLiteral("网民对该股的最新热评（所有数据来自于各大股票论坛，仅供参考）"));
    }
    EXPECT_TRUE(picture("Image3").isHidden());
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Loaders, DashboardOrderTest,
    ::testing::Values(
        OrderCase{"holdingsFail", [](uitest::MarketFixture& m) { m.dropHoldings(firstStock); }, 0, 0, 0, 0},
        OrderCase{"companyPageFails",
                  [](uitest::MarketFixture& m) { m.dropInfoPage(InfoPage::Company, firstStock); }, 1, 0, 0, 0},
        OrderCase{"commentPageFails",
                  [](uitest::MarketFixture& m) { m.dropInfoPage(InfoPage::Comment, firstStock); }, 1, 1, 0, 0},
        OrderCase{"noticeDateUnreadable",
                  [](uitest::MarketFixture& m) {
                      m.setInfoPage(InfoPage::Notices, firstStock, fixture("notices-bad-date.htm"));
                  },
                  1, 1, 1, 0}),
    testsupport::CaseName());

// The failure texts of the comment box; a comment page without a comment leaves the box empty
// and the load goes on.
struct CommentCase {
    const char* name;
    std::optional<const char*> page; // none: the page answers 404
    const char* stockName;
    const char* comment;
    bool loadGoesOn;
};

class StockCommentTest : public StockLinesTest, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(StockCommentTest, ShowsTheCommentOrWhatWentWrong)
{
    const CommentCase& c = GetParam();
    if (c.page)
        objects.market.setInfoPage(InfoPage::Comment, firstStock, fixture(*c.page));
    else
        objects.market.dropInfoPage(InfoPage::Comment, firstStock);

    start();

    EXPECT_EQ(label("Label9").text(), QString::fromUtf8(c.stockName));
    EXPECT_EQ(label("Label10").text(), QString::fromUtf8(c.comment));
    EXPECT_EQ(requests(InfoPage::Notices), c.loadGoesOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StockCommentTest,
    ::testing::Values(CommentCase{"comment", "comment-000001.htm", "平安银行", " 短线有望延续反弹，可适当关注 ", true},
                      CommentCase{"noComment", "comment-bare.htm", "", "", true},
                      CommentCase{"pageFails", std::nullopt, "获取失败", "获取数据失败......", false}),
    testsupport::CaseName());

// A line belongs to the stock it was read for: after a change to a stock whose loaders find
// nothing or fail, nothing of the last stock is shown or opened.
struct ChangeCase {
    const char* name;
    std::function<void(uitest::MarketFixture&)> prepare;
    QStringList lines; // Label36, Label39, Label15, Label45, Label9, Label10
    int forumRows;
    qsizetype noticeTitles; // the header's included
};

class StockChangeTest : public StockLinesTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(StockChangeTest, NeverShowsTheLastStocksLines)
{
    const ChangeCase& c = GetParam();
    start();
    ASSERT_EQ(label("Label39").text(), QStringLiteral("平安银行：零售转型见效，维持买入评级"));
    ASSERT_FALSE(picture("Image3").isHidden());
    c.prepare(objects.market);

    lookUp(otherStock);

    ASSERT_EQ(window->state().currentCode, otherStock);
    EXPECT_EQ(lineTexts(), c.lines);
    EXPECT_EQ(label("Label36").toolTip(), QString());
    EXPECT_EQ(forumRows(), c.forumRows);
    EXPECT_TRUE(picture("Image3").isHidden());
    EXPECT_TRUE(picture("Image13").isHidden());
    EXPECT_TRUE(label("Label19").isHidden());
    EXPECT_EQ(window->latestInfoBox().notices().titles.size(), c.noticeTitles);
    for (const char* box : {"GroupBox1", "GroupBox6"})
        EXPECT_FALSE(boxTitle(box).contains(QStringLiteral("平安银行"))) << box;
    for (const char* name : {"Label36", "Label39", "Label45"})
        click(label(name));
    EXPECT_EQ(opened(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Stocks, StockChangeTest,
    ::testing::Values(
        ChangeCase{"pagesWithoutItems",
                   [](uitest::MarketFixture& m) {
                       m.setInfoPage(InfoPage::Company, otherStock, fixture("company-bare.shtml"));
                       m.setInfoPage(InfoPage::Comment, otherStock, fixture("comment-bare.htm"));
                       m.setInfoPage(InfoPage::Forum, otherStock, forumPage({}));
                   },
                   {"", "", "今日无公告,点击查看历史公告", "今日尚无留言", "", ""}, 1, 3},
        ChangeCase{"holdingsFail", [](uitest::MarketFixture& m) { m.dropHoldings(otherStock); },
                   {"", "", "", "", "", ""}, 1, 0},
        ChangeCase{"companyPageFails",
                   [](uitest::MarketFixture& m) { m.dropInfoPage(InfoPage::Company, otherStock); },
                   {"", "", "", "", "", ""}, 1, 0}),
    testsupport::CaseName());

// The other stock's own lines replace the first one's.
TEST_F(StockLinesTest, StockChangeShowsTheNewStocksLines)
{
    start();
    lookUp(otherStock);

    EXPECT_EQ(lineTexts(), (QStringList{QStringLiteral("招商银行董事会审议通过年度利润分..."),
                                        QStringLiteral("招商银行：零售业务稳健，资产质量保持优异"),
                                        QStringLiteral("今日无公告,点击查看历史公告"),
                                        QStringLiteral("招行年报超预期，明天高开？"),
                                        QStringLiteral("招商银行"),
                                        QStringLiteral("资金持续流入，中线看好")}));
    EXPECT_EQ(ui::textColour(label("Label15")), navy);
    EXPECT_TRUE(picture("Image3").isHidden());
    EXPECT_EQ(boxTitle("GroupBox6"), QStringLiteral("招商银行(600036)个股最新信息"));
    EXPECT_EQ(forumRows(), 3);
    EXPECT_EQ(forumCell(0, 1), QStringLiteral("招行年报超预期，明天高开？"));
}

// The same posts seen at every tick of Timer2 show once; after each append the blank last row is
// selected and nothing is opened.
TEST_F(StockLinesTest, RepeatedRefreshesShowEachPostOnce)
{
    start();

    for (int tick = 0; tick < 10; ++tick)
        EXPECT_TRUE(window->timers().fire(MainTimer::Timer2));

    EXPECT_EQ(requests(InfoPage::Forum), 11);
    EXPECT_EQ(forumRows(), 4);
    EXPECT_EQ(selectedRow(forumGrid()), 3);
    EXPECT_EQ(opened(), QStringList());
    EXPECT_TRUE(window->timers().isActive(MainTimer::Timer2));
}

// A press on a row (also on the row already selected) and a keyboard move open the post and turn
// the row read; the blank row opens nothing. Another stock's rows start unread.
TEST_F(StockLinesTest, OpeningAPostTurnsItsRowRead)
{
    start();
    QTableView& grid = forumGrid();
    const QColor unread = ui::main::CommentGridModel::unreadGround();
    const QColor read = ui::main::CommentGridModel::readGround();
    ASSERT_EQ(rowGround(0), unread);

    clickCell(grid, 0, 1);
    EXPECT_EQ(opened(), QStringList{forumLink("news,000001,3001.html")});
    EXPECT_EQ(rowGround(0), read);
    EXPECT_EQ(selectedRow(grid), 0);

    clickCell(grid, 0, 1);
    pressKey(grid, Qt::Key_Down);
    EXPECT_EQ(opened(), (QStringList{forumLink("news,000001,3001.html"), forumLink("news,000001,3001.html"),
                                     forumLink("news,000001,3002.html")}));
    EXPECT_EQ(rowGround(1), read);
    EXPECT_EQ(rowGround(2), unread);

    clickCell(grid, 3, 1);
    EXPECT_EQ(opened().size(), 3);
    EXPECT_EQ(rowGround(3), unread);

    // The tick's append selects the blank row again without opening anything; read stays read.
    window->timers().fire(MainTimer::Timer2);
    EXPECT_EQ(selectedRow(grid), 3);
    EXPECT_EQ(opened().size(), 3);
    EXPECT_EQ(rowGround(0), read);

    lookUp(otherStock);
    lookUp(firstStock);
    ASSERT_EQ(forumRows(), 4);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rowGround(row), unread) << row;
    EXPECT_EQ(opened().size(), 3);
}

// The delegate paints the selected row navy on sky blue, the others on their read ground.
TEST_F(StockLinesTest, GridPaintsReadUnreadAndSelectedRows)
{
    start();
    QTableView& grid = forumGrid();
    grid.raise();
    clickCell(grid, 0, 1);
    clickCell(grid, 1, 1);
    grid.repaint();
    const QImage shot = grid.grab().toImage();
    const auto groundOf = [&](int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, 0));
        const QPoint corner = grid.viewport()->mapTo(&grid, cell.topLeft() + QPoint(2, 2));
        return shot.pixelColor(corner * shot.devicePixelRatio());
    };
    EXPECT_EQ(groundOf(0), ui::main::CommentGridModel::readGround());
    EXPECT_EQ(groundOf(1), ui::main::CommentCellDelegate::selectedGround());
    EXPECT_EQ(groundOf(2), ui::main::CommentGridModel::unreadGround());
    EXPECT_EQ(groundOf(3), ui::main::CommentGridModel::unreadGround());
}

// The latest-comment line shows the first post found for the stock, then the last one each
// later refresh adds; a refresh that adds nothing leaves it.
TEST_F(StockLinesTest, LatestCommentFirstThenLastAdded)
{
    objects.market.setInfoPage(InfoPage::Forum, firstStock, forumPage({}));
    start();
    EXPECT_EQ(label("Label45").text(), QStringLiteral("今日尚无留言"));
    EXPECT_TRUE(picture("Image13").isHidden());
    click(label("Label45"));
    EXPECT_EQ(opened(), QStringList());

    const Post first{QStringLiteral("a.html"), QStringLiteral("第一帖")};
    const Post second{QStringLiteral("b.html"), QStringLiteral("第二帖")};
    const Post third{QStringLiteral("c.html"), QStringLiteral("第三帖")};
    const auto tickWith = [this](const std::vector<Post>& posts) {
        objects.market.setInfoPage(InfoPage::Forum, firstStock, forumPage(posts));
        objects.clock.advance(60000);
        window->timers().fire(MainTimer::Timer2);
    };

    tickWith({first, second});
    EXPECT_EQ(label("Label45").text(), QStringLiteral("第一帖"));
    EXPECT_EQ(label("Label19").text(), QStringLiteral("最新于:10:01:00"));
    EXPECT_FALSE(picture("Image13").isHidden());

    tickWith({first, second, third});
    EXPECT_EQ(label("Label45").text(), QStringLiteral("第三帖"));
    EXPECT_EQ(label("Label19").text(), QStringLiteral("最新于:10:02:00"));

    tickWith({first, second, third});
    EXPECT_EQ(label("Label45").text(), QStringLiteral("第三帖"));
    EXPECT_EQ(label("Label19").text(), QStringLiteral("最新于:10:02:00"));
    EXPECT_EQ(forumRows(), 4);

    click(label("Label45"));
    EXPECT_EQ(opened(), QStringList{forumLink("c.html")});
}

struct TitleCase {
    const char* name;
    const char* title;
    const char* caption;
};

class LatestCommentTitleTest : public StockLinesTest, public ::testing::WithParamInterface<TitleCase> {};

// Sixteen characters show whole, seventeen are cut to sixteen and "..."; the tool tip holds the
// whole title, markup and all, as text.
TEST_P(LatestCommentTitleTest, CaptionCutAtSixteenCharacters)
{
    const TitleCase& c = GetParam();
    const QString title = QString::fromUtf8(c.title);
    objects.market.setInfoPage(InfoPage::Forum, firstStock, forumPage({{QStringLiteral("t.html"), title}}));

    start();

    const QLabel& line = label("Label45");
    EXPECT_EQ(line.text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(line.textFormat(), Qt::PlainText);
    EXPECT_TRUE(line.toolTip().contains(title.toHtmlEscaped())) << line.toolTip().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Titles, LatestCommentTitleTest,
    ::testing::Values(TitleCase{"sixteen", "一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六"},
                      TitleCase{"seventeen", "一二三四五六七八九十一二三四五六七",
                                "一二三四五六七八九十一二三四五六..."},
                      TitleCase{"markup", "<img src=x>利好", "<img src=x>利好"}),
    testsupport::CaseName());

// A failed read of the forum: while nothing is kept the line says so; the rows already read
// stay, and the append of that tick is skipped.
TEST_F(StockLinesTest, ForumFailureSkipsTheAppendOfItsTick)
{
    objects.market.dropInfoPage(InfoPage::Forum, firstStock);
    start();
    EXPECT_EQ(label("Label45").text(), QStringLiteral("读取数据出错,或今日无新帖"));
    EXPECT_EQ(forumRows(), 1);
    // The rest of the load still ran up to the forum.
    EXPECT_EQ(boxTitle("GroupBox1"), QStringLiteral("网民对(平安银行)的最新热评（所有数据仅供参考）"));

    // Rows read outside a tick wait for the next append.
    objects.market.setInfoPage(InfoPage::Forum, firstStock, fixture("forum-000001.html"));
    window->forumBox().getgbdata(firstStock);
    EXPECT_EQ(label("Label45").text(), QStringLiteral("平安银行早盘放量上攻"));
    ASSERT_EQ(forumRows(), 1);

    objects.market.dropInfoPage(InfoPage::Forum, firstStock);
    EXPECT_FALSE(window->timers().fire(MainTimer::Timer2));
    EXPECT_EQ(forumRows(), 1);
    EXPECT_EQ(label("Label45").text(), QStringLiteral("平安银行早盘放量上攻"));
    EXPECT_TRUE(window->timers().isActive(MainTimer::Timer2));

    objects.market.setInfoPage(InfoPage::Forum, firstStock, fixture("forum-000001.html"));
    EXPECT_TRUE(window->timers().fire(MainTimer::Timer2));
    EXPECT_EQ(forumRows(), 4);
}

// Timer2 reads the forum at any hour and on any day, unless the window sits in the tray; the
// append runs in the tray too.
struct RefreshCase {
    const char* name;
    QDateTime at;
    bool inTray;
    int fetches;
};

class ForumRefreshTest : public StockLinesTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(ForumRefreshTest, FetchesUnlessInTheTrayAndAlwaysAppends)
{
    const RefreshCase& c = GetParam();
    objects.clock.freezeAt(c.at);
    objects.market.setInfoPage(InfoPage::Forum, firstStock,
                               forumPage({{QStringLiteral("a.html"), QStringLiteral("早帖"), c.at.toString(u"MM-dd 09:00")}}));
    start();
    ASSERT_EQ(forumRows(), 2);
    objects.market.setInfoPage(
        InfoPage::Forum, firstStock,
        forumPage({{QStringLiteral("a.html"), QStringLiteral("早帖"), c.at.toString(u"MM-dd 09:00")},
                   {QStringLiteral("b.html"), QStringLiteral("新帖"), c.at.toString(u"MM-dd 09:30")}}));
    if (c.inTray) {
        // Read before the window went to the tray, not yet in the grid.
        window->forumBox().getgbdata(firstStock);
        window->state().inTray = true;
    }
    const int before = requests(InfoPage::Forum);

    EXPECT_TRUE(window->timers().fire(MainTimer::Timer2));

    EXPECT_EQ(requests(InfoPage::Forum) - before, c.fetches);
    EXPECT_EQ(forumRows(), 3);
    EXPECT_EQ(forumCell(1, 1), QStringLiteral("新帖"));
    EXPECT_EQ(selectedRow(forumGrid()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, ForumRefreshTest,
    ::testing::Values(RefreshCase{"tradingHours", QDateTime(QDate(2026, 1, 5), QTime(10, 0)), false, 1},
                      RefreshCase{"evening", QDateTime(QDate(2026, 1, 5), QTime(21, 30)), false, 1},
                      RefreshCase{"saturday", QDateTime(QDate(2026, 1, 10), QTime(11, 0)), false, 1},
                      RefreshCase{"inTray", QDateTime(QDate(2026, 1, 5), QTime(10, 0)), true, 0}),
    testsupport::CaseName());

// The announcement line: red with the badge when a row is dated today, navy without it
// otherwise; under the pointer white on red, and navy on white once it leaves, also after red.
struct NoticeCase {
    const char* name;
    const char* page;
    const char* text;
    QColor colour;
    bool badge;
};

class NoticeLineTest : public StockLinesTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeLineTest, ColourAndBadgeFollowTodaysAnnouncement)
{
    const NoticeCase& c = GetParam();
    objects.market.setInfoPage(InfoPage::Notices, firstStock, fixture(c.page));
    start();

    QLabel& line = label("Label15");
    EXPECT_EQ(line.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(ui::textColour(line), c.colour);
    EXPECT_EQ(!picture("Image3").isHidden(), c.badge);
    EXPECT_EQ(line.size(), QSize(189, 16));

    hover(line);
    EXPECT_EQ(ui::cellGround(line), red);
    EXPECT_EQ(ui::textColour(line), white);
    leave(line);
    EXPECT_EQ(ui::cellGround(line), white);
    EXPECT_EQ(ui::textColour(line), navy);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, NoticeLineTest,
    ::testing::Values(NoticeCase{"announcedToday", "notices-000001.htm", "今日有公告,点击查看最新公告", red, true},
                      NoticeCase{"nothingToday", "notices-600036.htm", "今日无公告,点击查看历史公告", navy, false}),
    testsupport::CaseName());

// The lines stand where the window's design puts them, in their fonts and sizes.
TEST_F(StockLinesTest, LinesStandAtTheirPlaces)
{
    build();
    struct Place {
        const char* name;
        QPoint at;
    };
    for (const Place& p : {Place{"Label36", {18, 41}}, Place{"Label39", {18, 85}}, Place{"Label15", {18, 129}},
                           Place{"Label45", {19, 172}}, Place{"Image3", {195, 130}}, Place{"Image13", {92, 157}},
                           Place{"Label19", {117, 155}}, Place{"Label9", {5, 21}}, Place{"Label10", {70, 22}}})
        EXPECT_EQ(picture(p.name).pos(), p.at) << p.name;
    EXPECT_EQ(label("Label15").text(), QStringLiteral("公告："));
    EXPECT_EQ(ui::textColour(label("Label15")), green);
    EXPECT_TRUE(label("Label15").font().underline());
    EXPECT_EQ(label("Label36").font().pixelSize(), 12);
    EXPECT_EQ(label("Label36").cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label("Label9").size(), QSize(60, 17));
    EXPECT_EQ(ui::textColour(label("Label9")), red);
    EXPECT_EQ(label("Label10").size(), QSize(213, 12));
    EXPECT_TRUE(label("Label10").font().bold());
    EXPECT_EQ(ui::textColour(label("Label10")), navy);
    EXPECT_EQ(boxTitle("GroupBox2"), QStringLiteral("个股评论（数据来自千股千评,仅供参考）"));
    EXPECT_EQ(boxTitle("GroupBox3"), QStringLiteral("资金流向（数据来自千股千评,仅供参考）"));
    EXPECT_TRUE(label("Label14").isHidden());
    for (const char* name : {"Image3", "Image13", "Label19"})
        EXPECT_TRUE(picture(name).isHidden()) << name;

    QTableView& grid = forumGrid();
    EXPECT_EQ(grid.geometry(), QRect(4, 14, 515, 150));
    EXPECT_EQ((std::vector<int>{grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2), grid.columnWidth(3)}),
              (std::vector<int>{21, 330, 61, 82}));
    EXPECT_EQ(grid.rowHeight(0), 20);
    EXPECT_EQ(grid.font().pixelSize(), 12);
}

// The announcement window opened from the line, with every window of the program.
class AnnouncementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set = std::make_unique<ui::WindowSet>(objects.services());
        ASSERT_TRUE(uitest::processEventsUntil([this] { return set->splash.isHidden(); }));
    }

    QLabel& noticeLine() const { return *set->mainWindow.findChild<QLabel*>(QStringLiteral("Label15")); }
    QTableView& grid() const { return *set->announcements.findChild<QTableView*>(QStringLiteral("StringGrid1")); }
    QString cell(int row, int column) const { return grid().model()->index(row, column).data().toString(); }

    uitest::ShellObjects objects;
    std::unique_ptr<ui::WindowSet> set;
};

TEST_F(AnnouncementsTest, LineOpensTheWindowWhichHoldsTheMainWindowUntilClosed)
{
    ui::TForm2& window = set->announcements;
    QWidget* badge = set->mainWindow.findChild<QWidget*>(QStringLiteral("Image3"));
    ASSERT_FALSE(badge->isHidden());

    click(noticeLine());

    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(set->mainWindow.isEnabled());
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("平安银行(000001) 的所有公告"));
    EXPECT_EQ(window.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(),
              QStringLiteral("平安银行(000001) 的所有公告（数据来自沪深证券交易所）单击查看公告内容"));
    // The header row of the page is never shown; three rows numbered from 1, then a blank one.
    ASSERT_EQ(grid().model()->rowCount(), 4);
    EXPECT_EQ((QStringList{cell(0, 0), cell(0, 1), cell(0, 2)}),
              (QStringList{"1", "第十二届董事会决议公告", "2026-01-05"}));
    EXPECT_EQ(cell(1, 1), QStringLiteral("平安银行:关于二级资本债券发行完毕的公告"));
    EXPECT_EQ((QStringList{cell(2, 0), cell(2, 1)}), (QStringList{"3", "关于(A股)分红派息实施的公告"}));
    EXPECT_EQ((QStringList{cell(3, 0), cell(3, 1), cell(3, 2)}), (QStringList{"", "", ""}));
    QStringList headers;
    for (int column = 0; column < 3; ++column)
        headers << grid().model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"", "公告内容", "发布日期"}));

    clickCell(grid(), 3, 1);
    EXPECT_EQ(objects.opener.opened, QStringList());
    clickCell(grid(), 1, 2);
    EXPECT_EQ(objects.opener.opened,
              QStringList{objects.market.url(QStringLiteral("/Notice/000001/AN202512300002.html"))});

    window.close();
    EXPECT_TRUE(window.isHidden());
    EXPECT_TRUE(set->mainWindow.isEnabled());
    // Closing only hides: the rows stay until the next opening.
    EXPECT_EQ(grid().model()->rowCount(), 4);
}

TEST_F(AnnouncementsTest, WithoutAStockNameTheLineOpensNothing)
{
    set->mainWindow.state().currentName.clear();

    click(noticeLine());

    EXPECT_TRUE(set->announcements.isHidden());
    EXPECT_TRUE(set->mainWindow.isEnabled());
    EXPECT_FALSE(set->mainWindow.findChild<QWidget*>(QStringLiteral("Image3"))->isHidden());
}

TEST_F(AnnouncementsTest, WindowKeepsItsShape)
{
    const ui::TForm2& window = set->announcements;
    EXPECT_EQ(window.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->geometry(), QRect(2, 8, 711, 305));
    EXPECT_EQ(grid().geometry(), QRect(1, 16, 704, 286));
    EXPECT_EQ((std::vector<int>{grid().columnWidth(0), grid().columnWidth(1), grid().columnWidth(2)}),
              (std::vector<int>{34, 546, 100}));
    EXPECT_EQ(grid().rowHeight(0), 16);
    EXPECT_EQ(grid().font().pixelSize(), 14);
}

} // namespace
