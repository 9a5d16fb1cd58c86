/*
 * Adds up one session of a stock's ticks, second by second, into net money per investor class.
 * `of` stops at the present second; `ofDay` runs to the end of the session.
 */
#include "market/fundflow.h"

#include "market/tradesizes.h"

namespace market {

namespace {

FundFlow upTo(const MarketModel& model, const StockInfo& stock, const SessionPoint& point)
{
    FundFlow flow;
    // Before the open no tick has traded, so the flow stays all zeros.
    if (point.second == kBeforeOpen)
        return flow;
    const DayPath& path = model.dayPath(stock, point.day);
    // The bound is inclusive, so the tick at point.second is counted. A sell subtracts its amount
    // from its class and a buy adds it, while `amount` grows either way.
    for (int second = 0; second <= point.second; ++second) {
        const Tick& tick = path.at(second);
        const double amount = TradeSizes::amount(tick);
        flow.net[std::size_t(TradeSizes::investorClass(tick, stock))] += tick.sell ? -amount : amount;
        flow.amount += amount;
    }
    return flow;
}

} // namespace

FundFlow FundFlow::of(const MarketModel& model, const StockInfo& stock, const QDateTime& now)
{
    return upTo(model, stock, TradingCalendar::pointAt(now));
}

FundFlow FundFlow::ofDay(const MarketModel& model, const StockInfo& stock, const QDate& day)
{
    return upTo(model, stock, {day, kSessionSeconds});
}

} // namespace market
