// The web panels of the main window: the stock-pool box and its tabs, the newsletter and
// after-hours panels, the tool-bar commands and the tray's yesterday's-finance item. What each
// control shows, hides and tells which browser to load, read back without waiting for pages.
#include "shellfixture.h"

#include "support/namedcase.h"
#include "ui/main/info/forumbox.h"
#include "ui/main/toolbarstrip.h"
#include "ui/mainwindow.h"
#include "ui/splashwindow.h"
#include "ui/widgets/labelcolours.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;
using app::MainCommand;
using testsupport::PrintTo;

const QString poolOne = u"/dxdf/admin/gb2312/StockList_1.asp"_s;
const QString poolTwo = u"/dxdf/admin/gb2312/StockList_2.asp"_s;

// Fixture for every test here: each test builds a fresh splash form and main window over its own
// shell objects, so no state carries from one test to the next. Controls are found by object name,
// and the window stays unshown unless a test calls show().
class PanelControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The splash form is built first because the window's constructor takes it as an argument.
        splash = std::make_unique<ui::TForm12>();
        window = std::make_unique<ui::TForm1>(objects.services(), *splash, false);
    }

    // findChild searches all descendants by object name and returns nullptr when no widget of that
    // name and type exists. The tests rely on this to check that a browser has not been made yet.
    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return window->findChild<T*>(name);
    }

    // Dereferences without a null check, so it is only for widgets that exist from construction. A
    // missing name crashes the test instead of failing it.
    bool hidden(const QString& name) const { return child(name)->isHidden(); }

    // Gives an empty QUrl when the browser has not been made. A comparison against an expected
    // page then fails instead of crashing.
    QUrl urlOf(const QString& browser) const
    {
        const auto* view = child<QWebEngineView>(browser);
        return view ? view->url() : QUrl();
    }

    // Builds the expected address through the same market object the window was given, so the
    // tests follow whatever base address the shell objects hold.
    QUrl page(const QString& path) const { return QUrl(objects.market.url(path)); }

    // A left click on a tab as the user gives it: the release inside the label.
    void clickTab(const QString& name)
    {
        QWidget* tab = child(name);
        // A failed ASSERT here returns only from this helper. Google Test still records the fatal
        // failure, but the calling test carries on.
        ASSERT_NE(tab, nullptr) << name.toStdString();
        // The centre of the tab, in its own coordinates; the global position is mapped from the
        // same point, so both agree.
        const QPointF inside(tab->width() / 2.0, tab->height() / 2.0);
        // The press carries LeftButton as the held button, while the release carries NoButton,
        // since no button is held once it is let go.
        QMouseEvent press(QEvent::MouseButtonPress, inside, tab->mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, tab->mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers synchronously, so the tab's handler has run by the time clickTab
        // returns.
        QCoreApplication::sendEvent(tab, &press);
        QCoreApplication::sendEvent(tab, &release);
    }

    void clickButton(const QString& name)
    {
        auto* button = child<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }

    // Clicks the tool bar's own button, the same path a user's click takes, rather than calling
    // the command directly.
    void clickTool(MainCommand command) { window->toolBar().button(command).click(); }

    // Whether each named widget of the window is hidden: the dashboard as the user sees it.
    std::map<QString, bool> visibilityOfNamedWidgets() const
    {
        // Unnamed widgets are skipped because they cannot be matched between two snapshots. Names
        // starting with qt_ are widgets Qt makes for itself. The two panels are left out because
        // the back tests check them on their own. A repeated name keeps the last widget found.
        std::map<QString, bool> shown;
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && w->objectName() != u"Panel16"_s
                && w->objectName() != u"GroupBox8"_s && !w->objectName().startsWith(u"qt_"_s))
                shown[w->objectName()] = w->isHidden();
        return shown;
    }

    // Members are destroyed in reverse order, so the window goes before the splash and before the
    // shell objects it was built from.
    uitest::ShellObjects objects;
    std::unique_ptr<ui::TForm12> splash;
    std::unique_ptr<ui::TForm1> window;
};

// Read straight after construction, with no show. Among siblings, Qt paints later children above
// earlier ones, so GroupBox7 coming after GroupBox1 in rightColumn's children puts the pool box in
// front.
TEST_F(PanelControlsTest, StartsWithBothBoxesShownThePoolInFrontAndBothPanelsHidden)
{
    EXPECT_FALSE(hidden(u"GroupBox1"_s));
    EXPECT_FALSE(hidden(u"GroupBox7"_s));
    const QObjectList& order = child(u"rightColumn"_s)->children();
    EXPECT_GT(order.indexOf(child(u"GroupBox7"_s)), order.indexOf(child(u"GroupBox1"_s)));
    EXPECT_EQ(child<QGroupBox>(u"GroupBox7"_s)->title(), u"今日股票池（据此操作风险自负）"_s);
    EXPECT_EQ(child(u"GroupBox7"_s)->geometry(), QRect(6, 43, 521, 165));
    // The browser's geometry is relative to its parent. Translating it by the box's position puts
    // it into the box's parent coordinates, where it must lie wholly inside the box.
    EXPECT_TRUE(child(u"GroupBox7"_s)->geometry().contains(child(u"WebBrowser7"_s)->geometry()
                                                               .translated(child(u"GroupBox7"_s)->pos())));
    EXPECT_TRUE(hidden(u"Panel16"_s));
    EXPECT_TRUE(hidden(u"GroupBox8"_s));
    // The panels' browsers are made when a page first goes there.
    EXPECT_EQ(child(u"WebBrowser8"_s), nullptr);
    EXPECT_EQ(child(u"WebBrowser9"_s), nullptr);
}

TEST_F(PanelControlsTest, PanelsStandAtTheirPlacesWithTheirButtonsAndTexts)
{
    EXPECT_EQ(child(u"Panel16"_s)->geometry(), QRect(0, 56, 929, 546));
    EXPECT_EQ(child(u"GroupBox8"_s)->geometry(), QRect(0, 55, 930, 546));
    EXPECT_EQ(child<QGroupBox>(u"GroupBox8"_s)->title(), QString());
    EXPECT_EQ(child(u"newsletterFrame"_s)->geometry(), QRect(0, 45, 929, 500));
    EXPECT_EQ(child(u"afterHoursFrame"_s)->geometry(), QRect(0, 38, 929, 508));

    struct Button {
        const char* name;
        const char* text;
        // A left of -1 skips the exact geometry check. Text, font, clipping and the height limit
        // are still checked.
        int left; // -1: free
    };
    const Button buttons[] = {
        {"Button1", "私募密函", 8},   {"Button2", "昨日财经", 96},     {"Button3", "恒富内参", 183},
        {"Button5", "机构内参", 272}, {"Button4", "返回", 361},        {"BitBtn1", "大盘资金流向", -1},
        {"BitBtn2", "板块资金流向", -1}, {"BitBtn3", "沪深排行榜", -1}, {"BitBtn5", "资金查询", -1},
        {"BitBtn6", "创业板", -1},    {"BitBtn4", "返回", -1},
    };
    for (const Button& b : buttons) {
        const auto* button = child<QPushButton>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text)) << b.name;
        if (b.left >= 0) {
            EXPECT_EQ(button->geometry(), QRect(b.left, 10, 75, 25)) << b.name;
        }
        // Above the frame, and the caption not clipped.
        EXPECT_LE(button->geometry().bottom(), b.left >= 0 ? 45 : 38) << b.name;
        // The caption's advance plus 8 pixels must fit in the width, leaving room beside the text.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width()) << b.name;
        EXPECT_EQ(button->font().families().value(0), u"SimSun"_s) << b.name;
    }
    const auto* institution = child<QPushButton>(u"Button5"_s);
    EXPECT_EQ(institution->palette().color(QPalette::ButtonText), QColor(Qt::yellow));
    EXPECT_TRUE(institution->font().bold());

    auto* title = child<QLabel>(u"newsletterTitle"_s);
    EXPECT_EQ(title->text(), u"私募密函"_s);
    EXPECT_EQ(title->pos(), QPoint(464, 14));
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_EQ(ui::textColour(*title), QColor(Qt::red));

    // The note beside the after-hours buttons, each piece in its colour and whole.
    struct Note {
        const char* text;
        QColor colour;
        bool bold;
    };
    const QWidget* panel = child(u"GroupBox8"_s);
    const QWidget* lastButton = child(u"BitBtn4"_s);
    for (const Note& n : {Note{"个股一周涨5-10%的规律：", Qt::blue, true},
                          Note{"一、特大资金流入靠前，且流入量在千万资金以上", Qt::black, false},
                          Note{"二、该股当日涨跌幅不超过2%，最好是跌幅在1%内", Qt::black, false},
                          Note{"（大盘股除外）", Qt::red, false}}) {
        const QLabel* found = nullptr;
        // Every label under GroupBox8 is searched by its exact text. If two share a text, the last
        // one found is checked.
        for (const QLabel* label : panel->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(n.text))
                found = label;
        ASSERT_NE(found, nullptr) << n.text;
        EXPECT_EQ(ui::textColour(*found), n.colour) << n.text;
        EXPECT_EQ(found->font().bold(), n.bold) << n.text;
        // Each note must start right of BitBtn4's right edge, stay inside the panel's width and
        // end above the frame at 38.
        EXPECT_GT(found->x(), lastButton->geometry().right()) << n.text;
        EXPECT_LE(found->geometry().right(), panel->width()) << n.text;
        EXPECT_LE(found->geometry().bottom(), 38) << n.text;
        EXPECT_LE(found->fontMetrics().horizontalAdvance(found->text()), found->width()) << n.text;
    }
}

TEST_F(PanelControlsTest, FirstShowLoadsPoolPageOne)
{
    window->show();
    // Showing the window starts it up. The test waits until the splash is hidden and aborts if it
    // never is.
    ASSERT_TRUE(uitest::processEventsUntil([this] { return splash->isHidden(); }));
    EXPECT_EQ(urlOf(u"WebBrowser7"_s), page(poolOne));
    EXPECT_FALSE(hidden(u"GroupBox1"_s));
    EXPECT_FALSE(hidden(u"GroupBox7"_s));
}

struct TabCase {
    const char* name;
    const char* tab;
    bool poolShown;
    // poolShown tells which box must be in front after the tab is clicked.
    QString path; // empty: the pool page stays as it was
};

class PoolTabTest : public PanelControlsTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(PoolTabTest, SwitchesTheBoxesAndLoadsItsPool)
{
    const TabCase& c = GetParam();
    // From the other state, so every switch shows.
    clickTab(c.poolShown ? u"Label47"_s : u"Label51"_s);
    // Recorded after the prelude, so the forum case checks that Label47 leaves pool one's page in
    // the browser.
    const QUrl before = urlOf(u"WebBrowser7"_s);
    clickTab(QString::fromLatin1(c.tab));
    EXPECT_EQ(hidden(u"GroupBox7"_s), !c.poolShown);
    EXPECT_EQ(hidden(u"GroupBox1"_s), c.poolShown);
    EXPECT_EQ(urlOf(u"WebBrowser7"_s), c.path.isEmpty() ? before : page(c.path));
    // Tabs never hand an address to the default browser; the opener's list stays empty.
    EXPECT_TRUE(objects.opener.opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tabs, PoolTabTest,
                         ::testing::Values(TabCase{"PoolOne", "Label51", true, poolOne},
                                           TabCase{"PoolTwo", "Label46", true, poolTwo},
                                           TabCase{"Forum", "Label47", false, QString()}),
                         testsupport::CaseName());

TEST_F(PanelControlsTest, ForumTabAfterPoolTwoBringsTheGridBackUnchanged)
{
    auto* forum = child<ui::main::ForumBox>(u"GroupBox1"_s);
    // Fills the forum grid for one code so there is content to compare after the switch.
    forum->getgbdata(u"600036"_s);
    forum->appendToGrid();
    auto* grid = child<QAbstractItemView>(u"StringGrid1"_s);
    // Flattens every cell row by row, so any change to the content or its order shows up as a
    // difference.
    const auto cells = [grid] {
        QStringList texts;
        const QAbstractItemModel& model = *grid->model();
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                texts << model.index(r, c).data().toString();
        return texts;
    };
    const QStringList before = cells();
    // At least two rows are needed so that row 1 exists for the selection, which must also survive
    // hiding and showing the box.
    ASSERT_GT(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(1, 1));

    clickTab(u"Label46"_s);
    EXPECT_TRUE(hidden(u"GroupBox1"_s));
    clickTab(u"Label47"_s);

    EXPECT_FALSE(hidden(u"GroupBox1"_s));
    EXPECT_TRUE(hidden(u"GroupBox7"_s));
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

struct NewsletterCase {
    const char* name;
    const char* button;
    // Top and height of WebBrowser9 inside the panel. In every case top plus height is 500, the
    // newsletter frame's height; for example -158 + 658 = 500 puts the browser's bottom at the
    // frame's bottom.
    int top;
    int height;
    QString path;
};

class NewsletterButtonTest : public PanelControlsTest,
                             public ::testing::WithParamInterface<NewsletterCase> {};

// The clock stands on Monday 5 January 2026: yesterday's finance is the 4th.
TEST_P(NewsletterButtonTest, PlacesTheBrowserAndLoadsItsPage)
{
    const NewsletterCase& c = GetParam();
    // Opens the newsletter panel first, as a user must before its buttons can be reached.
    clickTool(MainCommand::PrivateFundLetter);
    // Another page first, so the button's own placing shows.
    clickButton(c.button == std::string("Button1") ? u"Button2"_s : u"Button1"_s);
    clickButton(QString::fromLatin1(c.button));

    const QWidget* browser = child(u"WebBrowser9"_s);
    ASSERT_NE(browser, nullptr);
    // Width 927 at x 1 leaves one pixel on each side of the 929-wide frame.
    EXPECT_EQ(browser->geometry(), QRect(1, c.top, 927, c.height));
    EXPECT_EQ(urlOf(u"WebBrowser9"_s), page(c.path));
    EXPECT_FALSE(hidden(u"Panel16"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NewsletterButtonTest,
    ::testing::Values(NewsletterCase{"PrivateFund", "Button1", -158, 658, u"/nc/"_s},
                      NewsletterCase{"YesterdaysFinance", "Button2", 2, 498, u"/a/20260104/"_s},
                      NewsletterCase{"Insider", "Button3", 2, 498, u"/sfqy/default.html"_s},
                      NewsletterCase{"Institution", "Button5", 2, 498, u"/djm/jgnc/view.asp"_s}),
    testsupport::CaseName());

TEST_F(PanelControlsTest, PrivateFundToolButtonOpensThePanelAtThePrivateFundPage)
{
    clickTool(MainCommand::PrivateFundLetter);
    EXPECT_FALSE(hidden(u"Panel16"_s));
    EXPECT_TRUE(hidden(u"GroupBox8"_s));
    ASSERT_NE(child(u"WebBrowser9"_s), nullptr);
    // The tool button alone gives the same placing and page as Button1.
    EXPECT_EQ(child(u"WebBrowser9"_s)->geometry(), QRect(1, -158, 927, 658));
    EXPECT_EQ(urlOf(u"WebBrowser9"_s), page(u"/nc/"_s));
    // The after-hours panel's browser is not made for it.
    EXPECT_EQ(child(u"WebBrowser8"_s), nullptr);
}

struct AfterHoursCase {
    const char* name;
    const char* button;
    QString path;
};

class AfterHoursButtonTest : public PanelControlsTest,
                             public ::testing::WithParamInterface<AfterHoursCase> {};

TEST_P(AfterHoursButtonTest, LoadsItsPage)
{
    const AfterHoursCase& c = GetParam();
    // The code is set before the panel opens, so the FundQuery case builds its address with
    // dm=600036.
    window->state().currentCode = u"600036"_s;
    clickTool(MainCommand::AfterHoursPicks);
    EXPECT_FALSE(hidden(u"GroupBox8"_s));
    // Opening the panel loads the market-flow page, the same one BitBtn1 loads.
    EXPECT_EQ(urlOf(u"WebBrowser8"_s), page(u"/dpzj"_s));
    // Goes to the rankings page first so each case's click changes the page. For the Rankings case
    // the repeated click must keep it.
    clickButton(u"BitBtn3"_s);
    clickButton(QString::fromLatin1(c.button));
    EXPECT_EQ(urlOf(u"WebBrowser8"_s), page(c.path));
    // The browser fills the after-hours frame, 929 by 508.
    EXPECT_EQ(child(u"WebBrowser8"_s)->geometry(), QRect(0, 0, 929, 508));
    EXPECT_FALSE(hidden(u"GroupBox8"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, AfterHoursButtonTest,
    ::testing::Values(AfterHoursCase{"MarketFlow", "BitBtn1", u"/dpzj"_s},
                      AfterHoursCase{"SectorFlow", "BitBtn2", u"/bkzj"_s},
                      AfterHoursCase{"Rankings", "BitBtn3", u"/sjps/sz.html"_s},
                      AfterHoursCase{"FundQuery", "BitBtn5", u"/ggcx/index.asp?dm=600036"_s},
                      AfterHoursCase{"ChiNext", "BitBtn6", u"/cyb"_s}),
    testsupport::CaseName());

TEST_F(PanelControlsTest, FundQueryUsesTheCodeShownAtTheClick)
{
    clickTool(MainCommand::AfterHoursPicks);
    // Set after the panel is open: the code is read at each click, not when the panel opens.
    window->state().currentCode = u"600036"_s;
    clickButton(u"BitBtn5"_s);
    EXPECT_EQ(urlOf(u"WebBrowser8"_s), page(u"/ggcx/index.asp?dm=600036"_s));
    window->state().currentCode = u"000001"_s;
    clickButton(u"BitBtn5"_s);
    EXPECT_EQ(urlOf(u"WebBrowser8"_s), page(u"/ggcx/index.asp?dm=000001"_s));
}

// Opening one panel hides the other, and each browser keeps or reloads its page independently.
TEST_F(PanelControlsTest, TheToolButtonsExcludeEachOtherAndEachPanelKeepsItsPage)
{
    clickTool(MainCommand::PrivateFundLetter);
    clickButton(u"Button3"_s);
    clickTool(MainCommand::AfterHoursPicks);
    EXPECT_TRUE(hidden(u"Panel16"_s));
    EXPECT_FALSE(hidden(u"GroupBox8"_s));
    // A hidden browser keeps its last page.
    EXPECT_EQ(urlOf(u"WebBrowser9"_s), page(u"/sfqy/default.html"_s));

    clickButton(u"BitBtn2"_s);
    clickTool(MainCommand::PrivateFundLetter);
    EXPECT_FALSE(hidden(u"Panel16"_s));
    EXPECT_TRUE(hidden(u"GroupBox8"_s));
    EXPECT_EQ(urlOf(u"WebBrowser8"_s), page(u"/bkzj"_s));
    // Opening the panel again loads the tool button's page anew.
    EXPECT_EQ(urlOf(u"WebBrowser9"_s), page(u"/nc/"_s));
}

struct BackCase {
    const char* name;
    MainCommand opener;
    const char* back;
    // panel is the widget the opener command must show before the back button is clicked.
    const char* panel;
};

class BackButtonTest : public PanelControlsTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackButtonTest, HidesOnlyItsPanelAndLeavesTheDashboardAsItWas)
{
    const BackCase& c = GetParam();
    // Leaves the dashboard in a non-default state, with the forum box hidden, that the back button
    // must not undo.
    clickTab(u"Label46"_s); // the pool box in front of a hidden forum box
    const QUrl pool = urlOf(u"WebBrowser7"_s);
    // The snapshot is taken before any panel opens, so it holds neither panel browser.
    const auto dashboard = visibilityOfNamedWidgets();

    clickTool(c.opener);
    ASSERT_FALSE(hidden(QString::fromLatin1(c.panel)));
    clickButton(QString::fromLatin1(c.back));

    EXPECT_TRUE(hidden(u"Panel16"_s));
    EXPECT_TRUE(hidden(u"GroupBox8"_s));
    auto after = visibilityOfNamedWidgets();
    // The browser the panel made is new; everything that was there is as it was.
    after.erase(u"WebBrowser8"_s);
    after.erase(u"WebBrowser9"_s);
    EXPECT_EQ(after, dashboard);
    EXPECT_EQ(urlOf(u"WebBrowser7"_s), pool);
}

INSTANTIATE_TEST_SUITE_P(Panels, BackButtonTest,
                         ::testing::Values(BackCase{"Newsletter", MainCommand::PrivateFundLetter, "Button4", "Panel16"},
                                           BackCase{"AfterHours", MainCommand::AfterHoursPicks, "BitBtn4", "GroupBox8"}),
                         testsupport::CaseName());

// Button4 belongs to the newsletter panel and is clicked while that panel is hidden, so the
// after-hours panel must stay shown.
TEST_F(PanelControlsTest, BackInOnePanelLeavesTheOtherAlone)
{
    clickTool(MainCommand::AfterHoursPicks);
    clickButton(u"Button4"_s); // the newsletter panel's, hidden already
    EXPECT_FALSE(hidden(u"GroupBox8"_s));
}

struct DesktopCase {
    const char* name;
    MainCommand command;
    // The date the clock is frozen at for the click. path is the address the opener must receive.
    QDate today;
    QString path;
};

class DesktopLinkTest : public PanelControlsTest, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(DesktopLinkTest, OpensTheAddressOfTheMomentInTheDefaultBrowser)
{
    const DesktopCase& c = GetParam();
    // Set after the window was made: the date is read at the click.
    objects.clock.freezeAt(QDateTime(c.today, QTime(0, 0, 5)));
    window->actions().action(c.command).trigger();
    // Exactly one address is opened, and neither panel is shown by these commands.
    EXPECT_EQ(objects.opener.opened, QStringList{objects.market.url(c.path)});
    EXPECT_TRUE(hidden(u"Panel16"_s));
    EXPECT_TRUE(hidden(u"GroupBox8"_s));
}

// The yesterday cases cross a month end, a leap day, a year end and a plain mid-month date. The
// contact case does not depend on the date.
INSTANTIATE_TEST_SUITE_P(
    Links, DesktopLinkTest,
    ::testing::Values(
        DesktopCase{"YesterdayOnFirstMarch", MainCommand::YesterdayFinance, QDate(2027, 3, 1), u"/a/20270228/"_s},
        DesktopCase{"YesterdayOnFirstMarchOfALeapYear", MainCommand::YesterdayFinance, QDate(2028, 3, 1),
                    u"/a/20280229/"_s},
        DesktopCase{"YesterdayOnNewYearsDay", MainCommand::YesterdayFinance, QDate(2027, 1, 1), u"/a/20261231/"_s},
        DesktopCase{"YesterdayMidMonth", MainCommand::YesterdayFinance, QDate(2027, 10, 11), u"/a/20271010/"_s},
        DesktopCase{"ContactAuthor", MainCommand::ContactAuthor, QDate(2027, 3, 1), u"/author.html"_s}),
    testsupport::CaseName());

TEST_F(PanelControlsTest, ContactAuthorIsTheToolButtonsCommand)
{
    // The tool button has the same effect as triggering the ContactAuthor action.
    window->toolBar().button(MainCommand::ContactAuthor).click();
    EXPECT_EQ(objects.opener.opened, QStringList{objects.market.url(u"/author.html"_s)});
}

// Addresses that are not http or https, configured for every panel page and link: the panels
// still switch, but nothing is loaded or opened.
TEST_F(PanelControlsTest, NonWebAddressesAreNeverLoadedOrOpened)
{
    // Set after the window is built, so the checks below hold only if each address is read when it
    // is used.
    objects.sites.stockPoolSite = u"file://"_s;
    objects.sites.privateFundLetterSite = u"javascript:alert(1)//"_s;
    objects.sites.qqFinanceSite = u"ftp://127.0.0.1"_s;
    objects.sites.insiderLetterSite = u"file:///etc"_s;
    objects.sites.institutionLetterSite = u"data:text/html,x"_s;
    objects.sites.marketDataSite = u"file://localhost"_s;
    objects.sites.authorContact = u"file:///etc/passwd"_s;

    window->show();
    ASSERT_TRUE(uitest::processEventsUntil([this] { return splash->isHidden(); }));
    // Both pool tabs are clicked after the first show, so each pool page is asked for at least
    // once.
    for (const char* tab : {"Label51", "Label46"})
        clickTab(QString::fromLatin1(tab));
    clickTool(MainCommand::PrivateFundLetter);
    EXPECT_FALSE(hidden(u"Panel16"_s));
    for (const char* button : {"Button1", "Button2", "Button3", "Button5"})
        clickButton(QString::fromLatin1(button));
    clickTool(MainCommand::AfterHoursPicks);
    EXPECT_FALSE(hidden(u"GroupBox8"_s));
    for (const char* button : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn5", "BitBtn6"})
        clickButton(QString::fromLatin1(button));
    clickTool(MainCommand::ContactAuthor);
    window->actions().action(MainCommand::YesterdayFinance).trigger();

    // An empty URL means the pool browser never loaded anything, not even at the first show.
    EXPECT_EQ(urlOf(u"WebBrowser7"_s), QUrl());
    // Both panel browsers are made only when a page first goes there, so neither exists after
    // every load is refused.
    EXPECT_EQ(child(u"WebBrowser8"_s), nullptr);
    EXPECT_EQ(child(u"WebBrowser9"_s), nullptr);
    // Neither the contact command nor the yesterday action handed an address to the default
    // browser.
    EXPECT_TRUE(objects.opener.opened.isEmpty());
}

} // namespace
