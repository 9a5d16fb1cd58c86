/*
 * Drives three document sources for the current stock's big-order pages and reads the bodies they
 * return. load asks each source for the address built from the site, the code and the page kind.
 * Each source's bodyRead signal lands in its own reader. The reader first checks the address
 * against the current stock's address, then parses the body, overwrites the shared big-order lists
 * and emits the chart signals. bindSteps hooks the loads into the first-show, lookup and Timer2
 * step tables, so the readers rely on m_state.currentCode naming the stock whose pages are wanted.
 */
#include "ui/main/analytics/bigorderpages.h"

#include "app/clock.h"
#include "app/mainstate.h"
#include "app/maintables.h"
#include "app/tradinghours.h"
#include "net/documentsource.h"

namespace ui::main {

using analytics::BigOrderPage;

BigOrderPages::BigOrderPages(net::DocumentSource& singleBar, net::DocumentSource& singleBarDay,
                             net::DocumentSource& singlePie, const QString& site,
                             const app::MainState& state, const app::Clock& clock,
                             analytics::BigOrderLists& lists, QObject* parent)
    : QObject(parent),
      m_singleBar(singleBar),
      m_singleBarDay(singleBarDay),
      m_singlePie(singlePie),
      m_site(site),
      m_state(state),
      m_clock(clock),
      m_lists(lists)
{
    // These connections are made once here, so every body a source reads later goes through the
    // matching reader, including bodies of loads started for an earlier stock.
    connect(&m_singleBar, &net::DocumentSource::bodyRead, this, &BigOrderPages::readSingleBar);
    connect(&m_singleBarDay, &net::DocumentSource::bodyRead, this, &BigOrderPages::readSingleBarDay);
    connect(&m_singlePie, &net::DocumentSource::bodyRead, this, &BigOrderPages::readSinglePie);
}

void BigOrderPages::bindSteps(app::MainTables& tables)
{
    // All three sources are the resources of the first-show and lookup steps, which also load the
    // daily page.
    const net::Resources all = {&m_singleBar, &m_singleBarDay, &m_singlePie};
    const auto loadAll = [this] {
        // Before any stock is chosen, the first-show and lookup steps load nothing.
        if (!m_state.currentCode.isEmpty())
            load(m_state.currentCode, true);
    };
    tables.firstShow.bind(app::firstshow::bigOrderPages, all, loadAll);
    tables.lookup.bind(app::lookup::bigOrderPages, all, loadAll);
    // Reloaded only while a load is not on its way: a new load would cut the one in flight.
    tables.timers.steps(app::MainTimer::Timer2)
        .bind(app::ticks::bigOrderReload, {&m_singleBar, &m_singlePie}, [this] {
            // Only the two intraday pages reload here, since withDaily is false; the five-day
            // lists stay as the last stock load left them.
            if (app::inBigOrderReloadWindow(m_clock.timeOfDay()))
                load(m_state.currentCode, false);
        });
}

void BigOrderPages::load(const QString& code, bool withDaily)
{
    // The same address function gives ofCurrentStock the address it compares against, so a loaded
    // body matches only if the code is still current.
    m_singleBar.load(analytics::bigOrderPageAddress(m_site, code, BigOrderPage::SingleBar));
    if (withDaily)
        m_singleBarDay.load(analytics::bigOrderPageAddress(m_site, code, BigOrderPage::SingleBarDay));
    m_singlePie.load(analytics::bigOrderPageAddress(m_site, code, BigOrderPage::SinglePie));
}

bool BigOrderPages::ofCurrentStock(const QString& address, BigOrderPage page) const
{
    // The address is built from the code current now, so a page requested for stock A that
    // completes after the switch to B fails this test and is dropped.
    return address == analytics::bigOrderPageAddress(m_site, m_state.currentCode, page);
}

void BigOrderPages::readSingleBar(const QString& address, const QString& body)
{
    if (!ofCurrentStock(address, BigOrderPage::SingleBar))
        return;
    const analytics::SingleBarRead read = analytics::readSingleBar(body);
    // The lists are replaced, not merged, and before the signal, so anything reacting to
    // singleBarRead already sees the new lists.
    m_lists.halfHourBuy = read.buy;
    m_lists.halfHourSell = read.sell;
    // This fires whether or not the page had data, so a listener learns the page arrived even when
    // the chart is left unchanged.
    emit singleBarRead();
    // A page without its data yet leaves the chart as it is.
    if (!read.noDataYet)
        emit halfHourChartRead(analytics::halfHourChart(read.buy, read.sell, m_state.currentName,
                                                        m_state.currentCode));
}

void BigOrderPages::readSingleBarDay(const QString& address, const QString& body)
{
    if (!ofCurrentStock(address, BigOrderPage::SingleBarDay))
        return;
    const analytics::SingleBarDayRead read = analytics::readSingleBarDay(body);
    // All three daily lists are replaced from one read, and the five-day chart is built from those
    // same values with the current name and code.
    m_lists.dailyBuy = read.buy;
    m_lists.dailySell = read.sell;
    m_lists.dailyLabels = read.labels;
    emit fiveDayChartRead(analytics::fiveDayChart(read.buy, read.sell, read.labels,
                                                  m_state.currentName, m_state.currentCode));
}

void BigOrderPages::readSinglePie(const QString& address, const QString& body)
{
    if (!ofCurrentStock(address, BigOrderPage::SinglePie))
        return;
    // The pie page only fills the lists; no signal follows, so nothing is told that the pie values
    // changed.
    const analytics::SinglePieRead read = analytics::readSinglePie(body);
    m_lists.pieValues = read.values;
    m_lists.pieColours = read.colours;
}

} // namespace ui::main
