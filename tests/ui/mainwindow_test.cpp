/*
 * Tests the main window built against the shell fixture's services. It covers the fixed layout,
 * tool bar, status bar, tray menu and shared actions, the first-show step sequence, failing timer
 * handlers, minimising to and restoring from the tray, closing, and the code box's key and paste
 * filtering. MainWindowTest builds a splash and an unshown window, then hooks a before-step
 * callback into the first-show table. That callback records each step name, can fail at a chosen
 * step, and counts how often the last step was reached. Parameterised fixtures derive from it and
 * set failBefore, failSilently or trayAvailable before the show or the build reads them.
 */
#include "shellfixture.h"

#include "app/placement.h"
#include "net/silentabort.h"
#include "support/namedcase.h"
#include "ui/main/mainstatusbar.h"
#include "ui/main/video/playerarea.h"
#include "ui/main/toolbarstrip.h"
#include "ui/mainwindow.h"
#include "ui/splashwindow.h"

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>

namespace {

using testsupport::PrintTo;

using app::MainTimer;

// A splash and a main window that has not been shown yet, so a test can add steps to the
// first show before it runs. A recording step at the end counts how often the sequence ran.
class MainWindowTest : public ::testing::Test {
protected:
    // Every test starts with a freshly built, not yet shown window.
    void SetUp() override { build(); }

    // Kept apart from SetUp so a derived fixture can change the shell objects before the window
    // exists. The splash is made first because the window takes a reference to it.
    void build()
    {
        splash = std::make_unique<ui::TForm12>();
        window = std::make_unique<ui::TForm1>(
            objects.services(), *splash, false);
        // Installed before the first show, so the callback sees every step of the sequence.
        window->tables().firstShow.setBeforeStep([this](const QString& name) {
            // The chosen step fails before it is recorded, so stepsRun ends with the step just
            // before it.
            if (failBefore == name) {
                // In the silent case net::abortSilently is called first; the runtime_error after
                // it is thrown only if that call returns.
                if (failSilently)
                    net::abortSilently();
                throw std::runtime_error("broken step");
            }
            // Recorded as the step begins, before its work runs.
            stepsRun << name;
            // The last step of the table: the sequence got to its end.
            if (name == app::firstshow::flowMonitorTimer)
                ++sequenceRuns;
        });
    }

    // Runs the first show and lets the splash timer fire.
    void showAndSettle()
    {
        // Showing the window starts the first show; the splash's hiding marks that it has run. A
        // failed ASSERT here returns from this helper only, not from the calling test.
        window->show();
        ASSERT_TRUE(uitest::processEventsUntil([this] { return splash->isHidden(); }));
    }

    template <typename T>
    T* child(const char* name) const
    {
        // Searches all descendants by object name and yields nullptr when none matches.
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // The offscreen screen is narrower than the main window, and the platform keeps a window
    // that hangs past the left edge a little further in; the rounding itself is tested with the
    // placement logic.
    void expectCentred() const
    {
        // centredOn gives the expected top-left corner for a window of this size on the primary
        // screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint want = app::centredOn(screen, window->size());
        EXPECT_EQ(window->pos().y(), want.y());
        if (window->width() <= screen.width()) {
            EXPECT_EQ(window->pos().x(), want.x());
        }
    }

    uitest::ShellObjects objects;
    std::unique_ptr<ui::TForm12> splash;
    std::unique_ptr<ui::TForm1> window;
    // Raised only when the flowMonitorTimer step begins, so it stays 0 whenever a failure stops
    // the sequence earlier, and it counts full reruns.
    int sequenceRuns = 0;
    // The first show's steps as they began, and the one made to fail, if any.
    QStringList stepsRun;
    QString failBefore;
    // True by default; FirstShowFailureTest sets it per case before the show.
    bool failSilently = true;
};

TEST_F(MainWindowTest, HasItsCaptionSizeBorderAndFont)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("岚拓股票情报系统V3.3"));
    EXPECT_EQ(window->size(), QSize(931, 628));
    // Equal minimum and maximum sizes pin the window at 931 by 628, so it cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The family list is compared in order, because Qt tries the families from first to last.
    EXPECT_EQ(window->font().families(),
              (QStringList{"SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC"}));
    EXPECT_EQ(window->font().pixelSize(), 14);
}

TEST_F(MainWindowTest, ToolBarHoldsTheButtonsInOrderThenCodeBoxAndIndexBox)
{
    // The expected text and tool tip of each button, left to right; an empty hint means the button
    // must have an empty tool tip.
    struct Button {
        const char* text;
        const char* hint;
    };
    const std::vector<Button> expected = {
        {"提示设置", "设置股价预警及飞信提示设置"},
        {"荐股交流", "网友荐股交流"},
        {"桌面股票", "半透明显示您设置的股票价格变动"},
        {"私募密函", "查看昨日重要财经信息"},
        {"盘后选股", ""},
        {"精选个股", ""},
        {"联系作者", ""},
        {"独家信息", ""},
    };
    const QWidget* bar = child<QWidget>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 931, 55));
    // Only buttons whose object name starts with ToolButton count. Sorting them by x gives their
    // order on screen, whatever order findChildren returns.
    std::vector<QToolButton*> buttons;
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        if (button->objectName().startsWith(QLatin1String("ToolButton")))
            buttons.push_back(button);
    std::sort(buttons.begin(), buttons.end(),
              [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
    // Stops the test before the loop indexes past the shorter list.
    ASSERT_EQ(buttons.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(buttons[i]->toolTip(), QString::fromUtf8(expected[i].hint)) << i;
    }

    const QLineEdit& edit = window->toolBar().codeBox();
    EXPECT_EQ(edit.objectName(), QStringLiteral("Edit1"));
    EXPECT_EQ(edit.maxLength(), 6);
    // The code box must begin to the right of the last button, and the lookup button to the right
    // of the code box.
    EXPECT_GT(edit.x(), buttons.back()->geometry().right());
    EXPECT_EQ(window->toolBar().lookupButton().objectName(), QStringLiteral("Image17"));
    EXPECT_GT(window->toolBar().lookupButton().x(), edit.geometry().right());
    QStringList labels;
    // Collects every label anywhere under the bar, so the caption is found even when it is nested.
    for (const QLabel* label : bar->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("输入股票代码：")));
    EXPECT_EQ(child<QLabel>("Label31")->text(), QStringLiteral("上证:"));
    EXPECT_EQ(child<QLabel>("Label32")->text(), QStringLiteral("深成："));
    EXPECT_EQ(child<QLabel>("Label31")->width(), 231);
}

TEST_F(MainWindowTest, RegionsStandAtTheirPlaces)
{
    // Geometries are relative to each widget's parent, so these fix every region's place inside
    // its own container.
    EXPECT_EQ(child<QWidget>("quotePanel")->geometry(), QRect(0, 56, 400, 177));
    EXPECT_EQ(child<QWidget>("playerArea")->geometry(), QRect(1, 236, 400, 366));
    EXPECT_EQ(child<QWidget>("rightColumn")->geometry().topLeft(), QPoint(400, 24));
    EXPECT_EQ(child<QWidget>("StatusBar1")->geometry(), QRect(0, 600, 931, 28));
    // Only the presence of these web views is checked; their geometry is checked separately where
    // it matters.
    for (const char* name : {"WebBrowser1", "WebBrowser5", "WebBrowser66", "WebBrowser7"})
        EXPECT_NE(child<QWebEngineView>(name), nullptr) << name;
    EXPECT_EQ(child<QGroupBox>("GroupBox1")->geometry(), QRect(6, 43, 520, 165));
    EXPECT_EQ(child<QTableView>("StringGrid1")->parentWidget()->objectName(),
              QStringLiteral("GroupBox1"));
    EXPECT_NE(child<QGroupBox>("GroupBox5"), nullptr);
    EXPECT_NE(child<QWidget>("Chart1"), nullptr);
    EXPECT_EQ(child<QWidget>("Panel6")->geometry(), QRect(285, 319, 84, 22));
    EXPECT_TRUE(child<QWidget>("Panel6")->isHidden());
    EXPECT_EQ(child<QWebEngineView>("WebBrowser66")->geometry(), QRect(22, 21, 296, 32));
    EXPECT_EQ(child<QLabel>("Label48")->text(), QStringLiteral("快讯(正在搜索......)"));
    // The stock-pool box lies in front of the comment box at start.
    const QWidget* column = child<QWidget>("rightColumn");
    // children() lists siblings in stacking order, and raise() moves a child to the end. A higher
    // index therefore means GroupBox7 is drawn above GroupBox1.
    const QObjectList& order = column->children();
    EXPECT_GT(order.indexOf(child<QGroupBox>("GroupBox7")), order.indexOf(child<QGroupBox>("GroupBox1")));
}

TEST_F(MainWindowTest, StatusBarHasFourPanelsTheFirstNamingTheSystem)
{
    EXPECT_EQ(window->statusBar().panel(0).width(), 120);
    EXPECT_EQ(window->statusBar().panel(1).width(), 225);
    EXPECT_EQ(window->statusBar().panel(2).width(), 205);
    // The last panel is held only to a minimum width.
    EXPECT_GE(window->statusBar().panel(3).width(), 50);
    EXPECT_EQ(window->statusBar().panel(0).text(), QStringLiteral("综合股票情报系统V3.3"));
    // Nothing clipped: the title fits its panel.
    const QLabel& first = window->statusBar().panel(0);
    // The text's pixel width in the panel's own font must fit inside its contents rectangle.
    EXPECT_LE(first.fontMetrics().horizontalAdvance(first.text()), first.contentsRect().width());
}

// Pages and the service fill labels later; none of them may be read as markup.
TEST_F(MainWindowTest, EveryLabelShowsPlainText)
{
    // Visits every QLabel in the whole window; the streamed name tells which label fails.
    for (const QLabel* label : window->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(MainWindowTest, FirstShowRunsItsStepsOnce)
{
    // Starting off-centre shows that the first show's centre step is what moves the window.
    window->move(3, 3);
    showAndSettle();

    EXPECT_TRUE(window->firstShowDone());
    EXPECT_EQ(sequenceRuns, 1);
    expectCentred();
    // After a complete first show these four timers run and Timer8 does not.
    for (MainTimer id : {MainTimer::Timer1, MainTimer::Timer4, MainTimer::Timer5, MainTimer::Timer7})
        EXPECT_TRUE(window->timers().isActive(id));
    EXPECT_FALSE(window->timers().isActive(MainTimer::Timer8));
    EXPECT_TRUE(splash->isHidden());

    app::MainClients& clients = window->clients();
    // Three clients get a 6000 read timeout, and the other four keep 0.
    EXPECT_EQ(clients.idHttp1.readTimeout(), 6000);
    EXPECT_EQ(clients.idHttp2.readTimeout(), 6000);
    EXPECT_EQ(clients.idHttp5.readTimeout(), 6000);
    EXPECT_EQ(clients.idHttp3.readTimeout(), 0);
    EXPECT_EQ(clients.idHttp4.readTimeout(), 0);
    EXPECT_EQ(clients.idHttp6.readTimeout(), 0);
    EXPECT_EQ(clients.idHttpgj.readTimeout(), 0);

    EXPECT_EQ(child<QLabel>("playerSubtitle")->text(), QStringLiteral("(今天是2026-1-5)"));
    // The first show parks WebBrowser5 off-screen at x −1000.
    EXPECT_EQ(child<QWebEngineView>("WebBrowser5")->x(), -1000);
    // The ad strip's URL is set asynchronously, so the test waits for it. The wait's result is not
    // checked; if the URL never arrives, the comparison below fails.
    uitest::processEventsUntil([this] { return !child<QWebEngineView>("WebBrowser66")->url().isEmpty(); });
    EXPECT_EQ(child<QWebEngineView>("WebBrowser66")->url(),
              QUrl(objects.market.url(QStringLiteral("/gpcgad.html"))));

    // The three posts of today on the remembered stock's forum page and the blank row under them.
    const QAbstractItemModel* grid = child<QTableView>("StringGrid1")->model();
    EXPECT_EQ(grid->rowCount(), 4);
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->headerData(c, Qt::Horizontal).toString();
    // The first header is empty; the other three name the post's columns.
    EXPECT_EQ(headers, (QStringList{"", "帖子标题", "点击/回复", "作者"}));
    // The prompter records any error shown to the user; none may appear on a normal start.
    EXPECT_TRUE(objects.prompter.errors.isEmpty());

    // A later show only turns the flow monitor back on.
    window->timers().stop(MainTimer::Timer7);
    window->timers().stop(MainTimer::Timer1);
    window->hide();
    window->show();
    // Hiding and showing again must not rerun the sequence; only Timer7 comes back.
    EXPECT_EQ(sequenceRuns, 1);
    EXPECT_TRUE(window->timers().isActive(MainTimer::Timer7));
    EXPECT_FALSE(window->timers().isActive(MainTimer::Timer1));
}

// The step to fail at and whether the failure is silent, plus what should have run before it.
// timeoutsSet holds when readTimeouts ran first; dashboardTimersOn holds when timersOn ran first.
struct FailureCase {
    const char* failBefore;
    bool silent;
    bool timeoutsSet;
    bool dashboardTimersOn;
};

// Names the kind of failure and the step, so each parameterised case reads clearly in the output.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << (c.silent ? "silent abort before " : "exception before ") << c.failBefore;
}

// Combines the window fixture with gtest's parameter access.
class FirstShowFailureTest : public MainWindowTest,
                             public ::testing::WithParamInterface<FailureCase> {};

// A failing step ends the sequence where it stands; the splash still goes and the sequence is
// not tried again.
TEST_P(FirstShowFailureTest, EndsAtTheFailureAndStillRemovesTheSplash)
{
    const FailureCase& c = GetParam();
    // Set before the show, because the before-step callback reads both fields while the first show
    // runs.
    failBefore = QString::fromLatin1(c.failBefore);
    failSilently = c.silent;

    showAndSettle();

    EXPECT_TRUE(window->firstShowDone());
    const QStringList table = window->tables().firstShow.stepNames();
    // mid(0, indexOf(failBefore)) gives the steps ahead of the failing one. For forumGrid at index
    // 1 that is just "centre".
    EXPECT_EQ(stepsRun, table.mid(0, table.indexOf(failBefore)));
    // Stays 0 even when the failure is at flowMonitorTimer itself, because the callback throws
    // before it counts.
    EXPECT_EQ(sequenceRuns, 0);
    EXPECT_TRUE(splash->isHidden());
    EXPECT_TRUE(window->isVisible());
    // Timer7 stays off in every case, since its step is the last one and never completes.
    EXPECT_FALSE(window->timers().isActive(MainTimer::Timer7));
    // The 6000 timeout is set only when the readTimeouts step ran before the failure.
    EXPECT_EQ(window->clients().idHttp1.readTimeout() == 6000, c.timeoutsSet);
    EXPECT_EQ(window->timers().isActive(MainTimer::Timer1), c.dashboardTimersOn);
    EXPECT_EQ(window->timers().isActive(MainTimer::Timer4), c.dashboardTimersOn);
    EXPECT_TRUE(objects.prompter.errors.isEmpty());

    window->hide();
    window->show();
    // A later show does not retry the failed sequence.
    EXPECT_EQ(sequenceRuns, 0);
}

// Checked against the table order: forumGrid comes before readTimeouts and timersOn (neither ran),
// todayCaption lies between them (only timeouts ran), flowMonitorTimer follows both (both ran),
// and an exception at readTimeouts itself leaves both undone.
INSTANTIATE_TEST_SUITE_P(Steps, FirstShowFailureTest,
                         ::testing::Values(FailureCase{"forumGrid", true, false, false},
                                           FailureCase{"todayCaption", true, true, false},
                                           FailureCase{"flowMonitorTimer", true, true, true},
                                           FailureCase{"readTimeouts", false, false, false}));

// The parameter picks a silent abort (true) or a plain exception (false).
class TimerGuardTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

// A handler that ends with a SilentAbort (or any other failure) shows nothing, leaves the
// program running and its timer ticking.
TEST_P(TimerGuardTest, FailingHandlerKeepsItsTimerTicking)
{
    showAndSettle();
    const bool silent = GetParam();
    int runs = 0;
    // Replaces Timer4's before-step hook after the first show; each call counts itself and then
    // fails.
    window->timers().steps(MainTimer::Timer4).setBeforeStep([&runs, silent](const QString&) {
        ++runs;
        if (silent)
            net::abortSilently();
        throw std::logic_error("handler bug");
    });
    // A 1 ms interval makes the three ticks come quickly.
    window->timers().timer(MainTimer::Timer4).setInterval(1);
    window->timers().start(MainTimer::Timer4);
    // Three runs show the timer kept firing after each failure.
    EXPECT_TRUE(uitest::processEventsUntil([&runs] { return runs >= 3; }));
    EXPECT_TRUE(window->timers().isActive(MainTimer::Timer4));
    EXPECT_TRUE(window->isVisible());
    // A failing handler must not ask the program to exit.
    EXPECT_FALSE(objects.lifecycle.exitRequested());
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Failures, TimerGuardTest, ::testing::Values(true, false));

// Sets trayAvailable before building, because the base SetUp would build the window first.
class TrayTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        objects.trayAvailable = GetParam();
        build();
    }
};

TEST_P(TrayTest, MinimiseAndRestoreBringTheWindowBackWithoutRerunningTheStart)
{
    const bool tray = GetParam();
    showAndSettle();
    // Gives state that minimising to the tray should reset (panel 3 text, WebBrowser66 off at x
    // −1000) and state that restoring should repair (Timer7 stopped, window moved off-centre).
    window->statusBar().panel(3).setText(QStringLiteral("x"));
    child<QWidget>("WebBrowser66")->move(-1000, 21);
    window->timers().stop(MainTimer::Timer7);
    window->move(5, 5);

    window->showMinimized();
    QCoreApplication::processEvents();

    EXPECT_EQ(window->inTray(), tray);
    EXPECT_EQ(window->trayIcon().isVisible(), tray);
    if (tray) {
        EXPECT_FALSE(window->isVisible());
        // While in the tray the window is a Qt::Tool window.
        EXPECT_EQ(window->windowType(), Qt::Tool);
        // Minimising to the tray puts WebBrowser66 back at x 20.
        EXPECT_EQ(child<QWidget>("WebBrowser66")->x(), 20);
        EXPECT_TRUE(child<QWidget>("Panel6")->isHidden());
        EXPECT_TRUE(window->statusBar().panel(3).text().isEmpty());
    } else {
        EXPECT_TRUE(window->isMinimized());
    }

    // With a tray, the window comes back through the tray menu's action; without one, through an
    // ordinary restore.
    if (tray)
        window->actions().action(app::MainCommand::ShowMainWindow).trigger();
    else
        window->showNormal();

    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(window->inTray());
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_TRUE(window->timers().isActive(MainTimer::Timer7));
    // Restoring must not rerun the first show.
    EXPECT_EQ(sequenceRuns, 1);
    if (tray) {
        expectCentred();
        // The icon stays; a second minimise adds it again.
        EXPECT_TRUE(window->trayIcon().isVisible());
        window->showMinimized();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->inTray());
        EXPECT_FALSE(window->isVisible());
    }
}

// The start at login ("--tray") and a later start of the program: into the tray once the start-up
// has run, and out again as the tray menu brings it, from the tray or from the task bar.
TEST_P(TrayTest, StartInTheTrayAndComeForwardForALaterStart)
{
    const bool tray = GetParam();
    showAndSettle();
    // Without a tray the window stays visible, so the test minimises it normally to reach the same
    // starting point.
    window->minimiseToTray();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->inTray(), tray);
    EXPECT_EQ(window->isVisible(), !tray);
    EXPECT_EQ(window->trayIcon().isVisible(), tray);
    if (!tray)
        window->showMinimized();
    QCoreApplication::processEvents();

    window->move(5, 5);
    // The same call must bring the window forward from the tray and from the task bar.
    window->showMainWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(window->inTray());
    EXPECT_EQ(window->windowType(), Qt::Window);
    expectCentred();
    EXPECT_TRUE(window->firstShowDone());
}

INSTANTIATE_TEST_SUITE_P(Desktops, TrayTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "withTray" : "withoutTray"; });

// An activation reason and whether it should open the tray menu.
struct ActivationCase {
    QSystemTrayIcon::ActivationReason reason;
    bool opensMenu;
};

// Prints the reason as its integer value.
void PrintTo(const ActivationCase& c, std::ostream* os)
{
    *os << "reason " << int(c.reason);
}

class TrayActivationTest : public MainWindowTest,
                           public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(TrayActivationTest, OnlyALeftOrRightPressOpensTheMenu)
{
    // Emits the icon's signal directly, as the platform would on a click.
    emit window->trayIcon().activated(GetParam().reason);
    EXPECT_EQ(window->trayMenu().isVisible(), GetParam().opensMenu);
    // Closing the menu keeps an open menu from carrying over into the next case.
    window->trayMenu().close();
}

INSTANTIATE_TEST_SUITE_P(Reasons, TrayActivationTest,
                         ::testing::Values(ActivationCase{QSystemTrayIcon::Trigger, true},
                                           ActivationCase{QSystemTrayIcon::Context, true},
                                           ActivationCase{QSystemTrayIcon::DoubleClick, false},
                                           ActivationCase{QSystemTrayIcon::MiddleClick, false},
                                           ActivationCase{QSystemTrayIcon::Unknown, false}));

// The ordered tables: every name bound by the part of the window that owns its work, in the
// order the loads run. The steps of the picks and the digest windows are bound by the window set
// that makes those windows.
TEST_F(MainWindowTest, EveryTableRunsItsStepsInOrderAndEveryNameIsBound)
{
    const app::MainTables& tables = window->tables();
    // Names are given as "TimerN: step"; these two stay unbound until the window set is built.
    EXPECT_EQ(window->tables().unboundNames(), (QStringList{"Timer5: selectedStocks", "Timer9: digest"}));
    // The order is compared exactly, because the steps run in table order.
    EXPECT_EQ(tables.firstShow.stepNames(),
              (QStringList{"centre", "forumGrid", "createbase", "sendbase", "getbase", "getmail", "yzgp",
                           "readTimeouts", "playerSetup", "readtoday", "addtv", "todayCaption", "timersOn",
                           "parkNotice", "adStrip",
                           "stockPool",
                           "bigOrderPages", "dashboardLoad", "flowMonitorTimer"}));
    EXPECT_EQ(tables.dashboardLoad.stepNames(),
              (QStringList{"stockFile", "weekendQuotePanel", "offHoursIndices", "offHoursQuotePanel",
                           "forumReset", "holdingsCaption", "holdings", "rumoursReports",
                           "clearNotices", "stockComment", "notices", "commentCaption", "forum"}));
    EXPECT_EQ(tables.newStock.stepNames(),
              (QStringList{"flowMonitorReset", "clearTimeChart", "clearStockLines"}));
    EXPECT_EQ(tables.lookup.stepNames(), (QStringList{"stopFlowMonitor", "newStockReset", "bigOrderPages",
                                                      "showStockPage", "dashboardLoad", "startFlowMonitor"}));
    EXPECT_EQ(window->timers().steps(MainTimer::Timer1).stepNames(), (QStringList{"indices", "quotePanel"}));
    EXPECT_EQ(window->timers().steps(MainTimer::Timer2).stepNames(),
              (QStringList{"bigOrderReload", "onlineCount", "forumRefresh", "forumGridAppend"}));
    EXPECT_EQ(window->timers().steps(MainTimer::Timer5).stepNames(),
              (QStringList{"newsFlash", "selectedStocks"}));
    EXPECT_EQ(window->timers().steps(MainTimer::Timer9).stepNames(), QStringList{"digest"});
    EXPECT_EQ(window->timers().steps(MainTimer::Timer7).stepNames(), QStringList{"flowMonitor"});
    // The dashboard's loaders name the client they fetch through: the quote loads IdHTTP1, the
    // holdings, rumours, comment and announcements IdHTTP2, the forum IdHTTP5.
    EXPECT_EQ(tables.dashboardLoad.resources(),
              (net::Resources{&window->clients().idHttp1, &window->clients().idHttp2,
                              &window->clients().idHttp5}));
}

// A command offered on the tool bar and in the tray menu is one action in both places, with the
// button's text on the button and the item's in the menu; a checkable one shows its tick in both.
TEST_F(MainWindowTest, ToolBarAndTrayShowTheSameCommand)
{
    // Looks through the tray menu's top-level actions and one level of submenus for the given
    // action object.
    const auto inTray = [this](const QAction* action) {
        QList<QAction*> all = window->trayMenu().actions();
        for (const QAction* line : window->trayMenu().actions())
            if (line->menu())
                all += line->menu()->actions();
        return all.contains(action);
    };
    struct Shared {
        app::MainCommand command;
        const char* button;
        const char* buttonText;
        const char* menuText;
    };
    for (const Shared& c : {Shared{app::MainCommand::AlertSettings, "ToolButton5", "提示设置", "股价提示设置"},
                            Shared{app::MainCommand::Recommendations, "ToolButton11", "荐股交流", "荐股交流"},
                            Shared{app::MainCommand::Ticker, "ToolButton12", "桌面股票", "在桌面显示股价"}}) {
        QAction& action = window->actions().action(c.command);
        QToolButton& button = window->toolBar().button(c.command);
        EXPECT_EQ(button.objectName(), QString::fromLatin1(c.button));
        // The button's default action is the very action in the tray menu, so a trigger from
        // either place runs the same command.
        EXPECT_EQ(button.defaultAction(), &action);
        EXPECT_EQ(button.text(), QString::fromUtf8(c.buttonText));
        EXPECT_EQ(action.text(), QString::fromUtf8(c.menuText));
        EXPECT_TRUE(inTray(&action)) << c.button;
    }
    QAction& ticker = window->actions().action(app::MainCommand::Ticker);
    // Checking the shared action shows the tick on the button too, because the button takes its
    // check state from its default action.
    ticker.setChecked(true);
    EXPECT_TRUE(window->toolBar().button(app::MainCommand::Ticker).isChecked());
    // Asking for a button for a command with no tool bar button, such as Exit, throws
    // std::out_of_range.
    EXPECT_THROW(window->toolBar().button(app::MainCommand::Exit), std::out_of_range);
}

TEST_F(MainWindowTest, TrayMenuHoldsItsItemsInOrder)
{
    QStringList top;
    for (const QAction* action : window->trayMenu().actions())
        top << action->text();
    EXPECT_EQ(top, (QStringList{"显示主窗口", "继续提示", "在桌面显示股价", "荐股交流", "昨日财经大全",
                                "股价提示设置", "退      出"}));

    // The second top-level item holds the notices submenu.
    const QMenu* notices = window->trayMenu().actions().at(1)->menu();
    ASSERT_NE(notices, nullptr);
    QStringList sub;
    for (QAction* action : notices->actions()) {
        sub << action->text();
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isChecked());
        // A click ticks it again; it never takes the tick away.
        action->trigger();
        EXPECT_TRUE(action->isChecked());
    }
    EXPECT_EQ(sub, (QStringList{"实时大单流入流出情况", "实时大单流入流出分布图", "实时知名博客是否提及本股",
                                "实时综合信息"}));
    const QAction& ticker = window->actions().action(app::MainCommand::Ticker);
    EXPECT_TRUE(ticker.isCheckable());
    // The ticker command is checkable but starts unchecked.
    EXPECT_FALSE(ticker.isChecked());
}

// The tray exit writes what the close box writes, so nothing of the run is lost on this way out.
TEST_F(MainWindowTest, ExitFromTheTrayMenuWritesRemovesTheIconAndEndsTheProgram)
{
    objects.trayAvailable = true;
    showAndSettle();
    window->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->trayIcon().isVisible());
    bool wrote = false;
    // Replaces the close-time write with a flag the test can see.
    window->setWriteOnClose([&wrote] { wrote = true; });

    window->actions().action(app::MainCommand::Exit).trigger();

    EXPECT_FALSE(window->trayIcon().isVisible());
    EXPECT_TRUE(objects.lifecycle.exitRequested());
    EXPECT_TRUE(wrote);
}

TEST_F(MainWindowTest, CloseBoxWritesThenEndsTheProgram)
{
    showAndSettle();
    child<QWidget>("WebBrowser66")->move(-1000, 21);
    bool wrote = false;
    // Checking inside the writer shows the write happens before the exit is requested.
    window->setWriteOnClose([&] {
        wrote = true;
        EXPECT_FALSE(objects.lifecycle.exitRequested());
    });

    window->close();

    EXPECT_TRUE(wrote);
    EXPECT_TRUE(objects.lifecycle.exitRequested());
    EXPECT_FALSE(window->trayIcon().isVisible());
    // Closing also puts WebBrowser66 back at x 20.
    EXPECT_EQ(child<QWidget>("WebBrowser66")->x(), 20);
}

TEST_F(MainWindowTest, FailedWriteOnCloseKeepsTheProgramRunning)
{
    showAndSettle();
    // A writer that throws must stop the close.
    window->setWriteOnClose([] { throw std::runtime_error("disk full"); });

    window->close();

    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(objects.lifecycle.exitRequested());
    // The failed write shows no error prompt.
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
}

// A key with the text it carries, and the code box's text before and after the press.
struct KeyCase {
    const char* name;
    Qt::Key key;
    const char* text;
    const char* before;
    const char* after;
};

class CodeBoxKeyTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CodeBoxKeyTest, TakesDigitsAndBackspaceOnly)
{
    QLineEdit& edit = window->toolBar().codeBox();
    // With the cursor at the end, a typed key appends and backspace removes the last character.
    edit.setText(QString::fromLatin1(GetParam().before));
    edit.setCursorPosition(edit.text().size());
    int returns = 0;
    // Counts returnPressed so the test can show Enter and keypad Enter never submit the code.
    QObject::connect(&edit, &QLineEdit::returnPressed, [&returns] { ++returns; });
    // Carries the same text a keyboard would send with that key, and is delivered straight to the
    // edit.
    QKeyEvent press(QEvent::KeyPress, GetParam().key, Qt::NoModifier,
                    QString::fromLatin1(GetParam().text));
    QCoreApplication::sendEvent(&edit, &press);
    EXPECT_EQ(edit.text(), QString::fromLatin1(GetParam().after));
    EXPECT_EQ(returns, 0);
}

// seventhDigit shows the six-character limit refusing a further digit; enter and keypadEnter leave
// the text alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, CodeBoxKeyTest,
    ::testing::Values(KeyCase{"digit", Qt::Key_3, "3", "60", "603"},
                      KeyCase{"letter", Qt::Key_A, "a", "60", "60"},
                      KeyCase{"space", Qt::Key_Space, " ", "60", "60"},
                      KeyCase{"enter", Qt::Key_Return, "\r", "600036", "600036"},
                      KeyCase{"keypadEnter", Qt::Key_Enter, "\r", "600036", "600036"},
                      KeyCase{"backspace", Qt::Key_Backspace, "\b", "600", "60"},
                      KeyCase{"seventhDigit", Qt::Key_1, "1", "600036", "600036"}),
    testsupport::CaseName());

// The clipboard text and what the emptied code box holds after a paste.
struct PasteCase {
    const char* clipboard;
    const char* after;
};

void PrintTo(const PasteCase& c, std::ostream* os)
{
    *os << "paste " << c.clipboard;
}

class CodeBoxPasteTest : public MainWindowTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(CodeBoxPasteTest, PastedTextGetsInOnlyWhenItIsDigits)
{
    // Sets the system clipboard, so paste() goes through the code box's own filter.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().clipboard));
    QLineEdit& edit = window->toolBar().codeBox();
    edit.clear();
    edit.paste();
    EXPECT_EQ(edit.text(), QString::fromUtf8(GetParam().after));
}

// A paste is taken whole or not at all: "60a003" leaves the box empty rather than "60003".
// Full-width digits and spaces are refused as well.
INSTANTIATE_TEST_SUITE_P(Clipboards, CodeBoxPasteTest,
                         ::testing::Values(PasteCase{"60a003", ""}, PasteCase{"600036", "600036"},
                                           PasteCase{"60 036", ""}, PasteCase{"６０００３６", ""}));

} // namespace
