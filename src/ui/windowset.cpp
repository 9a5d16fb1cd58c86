#include "ui/windowset.h"

#include "analytics/bigorderpie.h"
#include "analytics/tendaychart.h"
#include "app/clock.h"
#include "info/newsflash.h"
#include "net/guard.h"
#include "ui/main/analytics/fivedaychartbox.h"
#include "ui/main/analytics/flowmonitorsteps.h"
#include "ui/main/info/latestinfobox.h"
#include "ui/main/quotes/quotepanel.h"
#include "ui/main/analytics/timechartbox.h"
#include "ui/main/mainstatusbar.h"

#include <QLabel>

namespace ui {

WindowSet::WindowSet(const Services& services, bool showAtCreation)
    : splash(showAtCreation), mainWindow(services, splash, showAtCreation),
      announcements(services.browserOpener),
      alertSettings(services, mainWindow.localAlerts()),
      phone(services, mainWindow.localAlerts().database()),
      ticker(services, [this] { return mainWindow.localAlerts().watchList().watchCodes; }),
      recommend(services),
      capitalFlow(services),
      selectedStocks(services, mainWindow.clients().idHttp4, mainWindow.state().installationId),
      digest(services, mainWindow.state().systemDir)
{
    wire();
}

void WindowSet::wire()
{
    // The ticker is made after the main window's first show; the index pages reach it from then
    // on.
    QObject::connect(&mainWindow, &TForm1::indicesRead, &ticker, &TForm15::showIndices);
    ticker.serve(mainWindow.actions().action(app::MainCommand::Ticker));
    QObject::connect(&mainWindow, &TForm1::alertRaised, &mainWindow,
                     [this](const alerts::AlertEvent& event) { showAlert(event); });
    wireAlertSettings();
    wireBigOrders();
    wireNews();
    wireAnnouncements();
    wireRecommendations();
}

// While the settings window is open the engine and the news timer rest, the ticker stops and the
// main window takes no input; a save hands its results to the status bar and the ticker.
void WindowSet::wireAlertSettings()
{
    alertSettings.serve(mainWindow.actions().action(app::MainCommand::AlertSettings));
    QObject::connect(&alertSettings, &TForm3::opening, &mainWindow, [this] {
        mainWindow.timers().hold(app::MainTimer::Timer4);
        mainWindow.timers().hold(app::MainTimer::Timer5);
        ticker.pauseTicking();
        mainWindowHold.hold(alertSettings);
    });
    QObject::connect(&alertSettings, &TForm3::saved, &mainWindow, [this](const QString& status, int count) {
        mainWindow.statusBar().panel(1).setText(status);
        ticker.rebuildRows(count);
        endAlertSettings();
    });
    QObject::connect(&alertSettings, &TForm3::left, &mainWindow, [this] {
        ticker.resumeTicking();
        endAlertSettings();
    });
    QObject::connect(&alertSettings, &TForm3::phoneWindowRequested, &phone, [this] {
        alertSettings.setEnabled(false);
        phone.openFor(alertSettings.phoneOnRecord(), alertSettings.shownNumber());
    });
    QObject::connect(&phone, &TForm4::registered, &alertSettings, &TForm3::numberRegistered);
    QObject::connect(&phone, &TForm4::closed, &alertSettings, [this] { alertSettings.setEnabled(true); });
}

void WindowSet::endAlertSettings()
{
    mainWindowHold.release(alertSettings);
    mainWindow.timers().release(app::MainTimer::Timer4);
    mainWindow.timers().release(app::MainTimer::Timer5);
}

// The big-order windows: the flow popup and the pie follow the flow monitor, the pie and the
// ten-day chart open from their boxes, the capital flow from the quote panel's link. The pie,
// the ten-day chart and the capital flow keep the main window from taking input while open.
void WindowSet::wireBigOrders()
{
    const main::MainActions& actions = mainWindow.actions();
    flowPopup.serve(actions.action(app::MainCommand::FlowNotice));
    pie.serve(actions.action(app::MainCommand::FlowPieNotice));
    main::FlowMonitorSteps& monitor = mainWindow.flowMonitor();
    QObject::connect(&monitor, &main::FlowMonitorSteps::totalsChanged, &flowPopup, &TForm10::showTotals);
    QObject::connect(&monitor, &main::FlowMonitorSteps::windowAnnounced, &flowPopup,
                     [this](const analytics::FlowAnnouncement& announcement) {
                         flowPopup.announce(announcement);
                         if (!pie.isVisible() && !pie.paused())
                             showPie();
                     });
    QObject::connect(&mainWindow.timeChartBox(), &main::TimeChartBox::detailsRequested, &pie,
                     [this] { showPie(); });
    QObject::connect(&pie, &TForm14::closed, &mainWindow, [this] {
        mainWindow.timeChartBox().untickDetails();
        mainWindowHold.release(pie);
    });
    QObject::connect(&mainWindow.fiveDayChartBox(), &main::FiveDayChartBox::tenDaysRequested, &tenDayChart,
                     [this] { showTenDays(); });
    QObject::connect(&tenDayChart, &TForm13::closed, &mainWindow, [this] {
        mainWindow.fiveDayChartBox().untickTenDays();
        mainWindowHold.release(tenDayChart);
    });
    QObject::connect(&mainWindow.quotePanel(), &main::QuotePanel::capitalFlowRequested, &capitalFlow,
                     [this] { showCapitalFlow(); });
    QObject::connect(&capitalFlow, &TForm18::closed, &mainWindow,
                     [this] { mainWindowHold.release(capitalFlow); });
}

// dbshow: today's pie of the main window's stock.
void WindowSet::showPie()
{
    const analytics::BigOrderLists& lists = mainWindow.bigOrders();
    const app::MainState& state = mainWindow.state();
    pie.dbshow(analytics::bigOrderPie(lists.pieValues, lists.pieColours, state.currentName,
                                      state.currentCode, mainWindow.clock().today()));
    mainWindowHold.hold(pie);
}

void WindowSet::showTenDays()
{
    const analytics::BigOrderLists& lists = mainWindow.bigOrders();
    const app::MainState& state = mainWindow.state();
    const std::optional<analytics::TenDayView> view = analytics::tenDayView(
        lists.dailyBuy, lists.dailySell, lists.dailyLabels, state.currentName, state.currentCode);
    // Lists the window cannot show: it stays closed and the box goes back.
    if (!view) {
        mainWindow.fiveDayChartBox().untickTenDays();
        return;
    }
    mainWindowHold.hold(tenDayChart);
    tenDayChart.showDays(*view);
}

void WindowSet::showCapitalFlow()
{
    mainWindowHold.hold(capitalFlow);
    if (!capitalFlow.openFor(mainWindow.state().currentCode))
        mainWindowHold.release(capitalFlow);
}

// The announcement line opens the window of every announcement; the main window takes no input
// until it closes.
void WindowSet::wireAnnouncements()
{
    QObject::connect(&mainWindow.latestInfoBox(), &main::LatestInfoBox::noticesRequested,
                     &announcements, [this] { showAnnouncements(); });
    QObject::connect(&announcements, &TForm2::closed, &mainWindow,
                     [this] { mainWindowHold.release(announcements); });
}

void WindowSet::showAnnouncements()
{
    mainWindowHold.hold(announcements);
    const app::MainState& state = mainWindow.state();
    const bool shown = net::runGuarded([this, &state] {
        announcements.showNotices(mainWindow.latestInfoBox().notices(), state.currentName,
                                  state.currentCode);
    });
    // A window that could not be filled never leaves the main window without input.
    if (!shown || !announcements.isVisible())
        mainWindowHold.release(announcements);
}

void WindowSet::showAlert(const alerts::AlertEvent& event)
{
    if (const auto* broadcast = std::get_if<alerts::Broadcast>(&event)) {
        priceGrid.showBroadcast(*broadcast);
        return;
    }
    const auto& popup = std::get<alerts::AlertPopup>(event);
    switch (popup.kind) {
    case alerts::PopupKind::Limit:
        limitPopup.showAlert(popup);
        break;
    case alerts::PopupKind::RiseFall:
        riseFallPopup.showAlert(popup);
        break;
    case alerts::PopupKind::BigTrade:
        bigTradePopup.showAlert(popup);
        break;
    case alerts::PopupKind::BigOrder:
        bigOrderPopup.showAlert(popup);
        break;
    }
}

// The picks and the digest: their steps in the news timer and the digest timer, their tool
// buttons through the gates of the clients they fetch with, and the digest's tray switch.
void WindowSet::wireNews()
{
    app::MainTimers& timers = mainWindow.timers();
    net::HttpClient& picksClient = mainWindow.clients().idHttp4;
    timers.steps(app::MainTimer::Timer5).bind(app::ticks::selectedStocks, {&picksClient}, [this] {
        const app::MainState& state = mainWindow.state();
        // Only the stock check and the window's state matter here; the news step counted the tick.
        if (info::planNewsTick(state.currentName, state.currentCode, 0, selectedStocks.isVisible()).selectedStocks)
            selectedStocks.pollPicks();
    });
    timers.steps(app::MainTimer::Timer9).bind(app::ticks::digest, {&digest.client()},
                                              [this] { digest.pollDigest(); });

    const main::MainActions& actions = mainWindow.actions();
    app::ResourceGates& gates = mainWindow.gates();
    QObject::connect(&actions.action(app::MainCommand::SelectedStocks), &QAction::triggered, &selectedStocks,
                     [this, &gates, &picksClient] {
                         gates.run(QStringLiteral("ToolButton15Click"), {&picksClient},
                                   [this] { selectedStocks.ToolButton15Click(); });
                     });
    QObject::connect(&actions.action(app::MainCommand::ExclusiveInfo), &QAction::triggered, &digest,
                     [this, &gates] {
                         gates.run(QStringLiteral("ToolButton17Click"), {&digest.client()},
                                   [this] { digest.ToolButton17Click(); });
                     });
    digest.serve(actions.action(app::MainCommand::NewsNotice));
}

// "荐股交流" opens the exchange; the main window takes no input until it closes.
void WindowSet::wireRecommendations()
{
    recommend.serve(mainWindow.actions().action(app::MainCommand::Recommendations), holdingsPopup);
    QObject::connect(&recommend, &TForm16::opened, &mainWindow, [this] { mainWindowHold.hold(recommend); });
    QObject::connect(&recommend, &TForm16::closed, &mainWindow, [this] { mainWindowHold.release(recommend); });
}

} // namespace ui
