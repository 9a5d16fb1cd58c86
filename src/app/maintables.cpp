#include "app/maintables.h"

namespace app {

QStringList firstShowSteps()
{
    using namespace firstshow;
    return {centre,       forumGrid,    createbase,    sendbase,      getbase,
            getmail,      yzgp,         readTimeouts,  playerSetup,   readtoday,
            addtv,        todayCaption, timersOn,      parkNotice,    adStrip,
            stockPool,    bigOrderPages, dashboardLoad, flowMonitorTimer};
}

QStringList dashboardSteps()
{
    using namespace dashboard;
    return {stockFile,      weekendQuotePanel, offHoursIndices, offHoursQuotePanel,
            forumReset,     holdingsCaption,   holdings,        rumoursReports,
            clearNotices,   stockComment,      notices,         commentCaption,
            forum};
}

QStringList newStockSteps()
{
    return {newstock::flowMonitorReset, newstock::clearTimeChart, newstock::clearStockLines};
}

QStringList lookupSteps()
{
    using namespace lookup;
    return {stopFlowMonitor, newStockReset, bigOrderPages, showStockPage, dashboardLoad,
            startFlowMonitor};
}

QStringList timerSteps(MainTimer id)
{
    switch (id) {
    case MainTimer::Timer1:
        // The indices first: a lookup may run during their wait, and the quote panel then
        // shows the new stock.
        return {ticks::indices, ticks::quotePanel};
    case MainTimer::Timer2:
        // The online count every tenth tick, then the forum: read unless the window sits in the
        // tray, and its new rows go to the grid in every case; a failed read skips the append.
        return {ticks::bigOrderReload, ticks::onlineCount, ticks::forumRefresh, ticks::forumGridAppend};
    case MainTimer::Timer4:
        return {ticks::alertEngine};
    case MainTimer::Timer6:
        return {ticks::rearmAlerts};
    case MainTimer::Timer7:
        return {ticks::flowMonitor};
    case MainTimer::Timer8:
        return {ticks::hideSplash};
    case MainTimer::Timer5:
        return {ticks::newsFlash, ticks::selectedStocks};
    case MainTimer::Timer9:
        return {ticks::digest};
    }
    return {};
}

QStringList MainTables::unboundNames() const
{
    QStringList unbound;
    const auto collect = [&unbound](const char* table, const StepSequence& steps) {
        for (const QString& name : steps.unboundNames())
            unbound << QString::fromLatin1(table) + QStringLiteral(": ") + name;
    };
    collect("first show", firstShow);
    collect("dashboard load", dashboardLoad);
    collect("new stock", newStock);
    collect("lookup", lookup);
    for (const MainTimerSetup& setup : mainTimerTable())
        collect(setup.name, timers.steps(setup.id));
    return unbound;
}

} // namespace app
