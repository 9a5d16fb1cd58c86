/*
 * Computes every price of the simulated market from the seed. closeFen gives any day's close
 * directly from slow sine waves plus seeded noise. dayPath builds a stock's whole day of ticks
 * between the previous close and that close, and caches it. quoteOf, indexDay and intradayAt read
 * quotes, index levels and chart points off those cached days. Each cache is cleared whole once it
 * holds kCachedDays entries, which invalidates references handed out earlier. Calls that take no
 * instant read the injected clock.
 */
#include "market/marketmodel.h"

#include "app/clock.h"
#include "market/noisestream.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace market {

namespace {

// This is the size cap for each cache. Reaching it clears the whole map rather than evicting one
// entry.
constexpr std::size_t kCachedDays = 400;
// The distinct purpose tags keep the phase streams and the day-noise stream of one stock under
// different keys.
enum Purpose : quint64 { Phase = 11, DayNoise = 12 };

double yuan(qint32 fen)
{
    return fen / 100.0;
}

} // namespace

MarketModel::MarketModel(quint64 seed, const app::Clock& clock) : m_seed(seed), m_clock(clock) {}

qint32 MarketModel::closeFen(const StockInfo& stock, qint64 dayNumber) const
{
    // A few slow waves plus a little day-to-day noise: the daily move stays well inside the
    // ±10 % limit, and the price never drifts far from its usual level.
    static constexpr double amplitude[] = {0.12, 0.06, 0.03};
    // The wave phases are keyed without the day, so each wave keeps its place in the cycle across
    // days and only the noise is drawn afresh each day. For a 10.00 元 stock the waves shift the
    // log price by at most ±0.21 and the noise by ±0.024, so the close stays between about 791 and
    // 1264 fen.
    static constexpr double period[] = {150.0, 41.0, 13.0};
    const quint64 code = NoiseStream::textKey(stock.code);
    double logPrice = std::log(stock.basePrice * 100.0);
    for (int k = 0; k < 3; ++k) {
        NoiseStream phase(NoiseStream::key({m_seed, code, Phase, quint64(k)}));
        logPrice += amplitude[k]
                  * std::sin(2.0 * std::numbers::pi * dayNumber / period[k]
                             + 2.0 * std::numbers::pi * phase.uniform());
    }
    // Clamping the normal draw to ±2 bounds the day's own noise at ±0.024 in log price.
    NoiseStream noise(NoiseStream::key({m_seed, code, DayNoise, quint64(dayNumber)}));
    logPrice += 0.012 * std::clamp(noise.normal(), -2.0, 2.0);
    // The floor of one fen keeps the logarithms that dayEvents takes of this value finite.
    return std::max<qint32>(1, qint32(std::lround(std::exp(logPrice))));
}

qint32 MarketModel::limitedCloseFen(const StockInfo& stock, qint64 dayNumber, qint32 prevCloseFen) const
{
    // The raw close is pulled onto the nearest limit whenever it falls outside the band that the
    // previous close sets.
    return std::clamp(closeFen(stock, dayNumber), DayPath::limitDown(prevCloseFen),
                      DayPath::limitUp(prevCloseFen));
}

DayClose MarketModel::dayClose(const StockInfo& stock, qint64 dayNumber) const
{
    // The previous close is the raw, unclamped close of the day before, which is the same value
    // dayPath uses. That lets this match the day's path without building it.
    const qint32 prevClose = closeFen(stock, dayNumber - 1);
    return {yuan(prevClose), yuan(limitedCloseFen(stock, dayNumber, prevClose))};
}

DayEvents MarketModel::dayEvents(qint64 dayNumber) const
{
    // Collects one log move per catalog stock, in catalog order, taken from raw closes on both
    // days.
    std::vector<double> moves;
    for (const StockInfo& stock : StockCatalog::stocks()) {
        moves.push_back(std::log(double(closeFen(stock, dayNumber)))
                        - std::log(double(closeFen(stock, dayNumber - 1))));
    }
    return DayEvents(m_seed, dayNumber, moves);
}

const DayPath& MarketModel::dayPath(const StockInfo& stock, const QDate& day) const
{
    const qint64 number = TradingCalendar::dayNumber(day);
    const auto key = std::make_pair(stock.code, number);
    auto found = m_days.find(key);
    if (found != m_days.end())
        return *found->second;
    // Clearing drops every kept day, so any DayPath reference obtained before this call dangles
    // afterward.
    if (m_days.size() >= kCachedDays)
        m_days.clear();
    const qint32 prevClose = closeFen(stock, number - 1);
    const qint32 close = limitedCloseFen(stock, number, prevClose);
    // dayEvents recomputes the moves of every catalog stock, and only this stock's share is passed
    // on to the path.
    auto path = std::make_unique<DayPath>(DayPath::Inputs{m_seed, &stock, number, prevClose, close,
                                                          dayEvents(number).of(stock.code)});
    return *m_days.emplace(key, std::move(path)).first->second;
}

StockQuote MarketModel::quoteOf(const StockInfo& stock, const SessionPoint& point,
                                const QDateTime& at) const
{
    const DayPath& path = dayPath(stock, point.day);
    StockQuote q;
    q.stock = &stock;
    q.at = at;
    q.trading = TradingCalendar::isTrading(at);
    q.prevClose = yuan(path.prevCloseFen());
    q.limitUp = yuan(path.limitUpFen());
    q.limitDown = yuan(path.limitDownFen());
    // Before the opening there is no tick to read. The quote stands at the previous close, with
    // traded left false and the volumes at zero.
    if (point.second == kBeforeOpen) {
        q.last = q.open = q.high = q.low = q.prevClose;
        q.bid = q.ask = q.prevClose;
        return q;
    }
    const Tick& tick = path.at(point.second);
    const Tick& first = path.at(0);
    q.traded = true;
    q.last = yuan(tick.priceFen);
    q.open = yuan(first.priceFen);
    q.high = yuan(tick.highFen);
    q.low = yuan(tick.lowFen);
    q.volumeLots = tick.cumLots;
    q.amount = tick.cumAmount;
    q.lastLots = tick.lots;
    q.lastSell = tick.sell;
    // A buy lifted the offer, a sell hit the bid; the book stands one fen apart.
    const qint32 bidFen = tick.sell ? tick.priceFen : tick.priceFen - 1;
    const qint32 askFen = bidFen + 1;
    // A side that would fall outside the price limits shows 0 with no lots. A sell at limit up
    // hides the ask, and a buy at limit down hides the bid.
    q.bid = bidFen >= path.limitDownFen() ? yuan(bidFen) : 0.0;
    q.ask = askFen <= path.limitUpFen() ? yuan(askFen) : 0.0;
    q.bidLots = q.bid > 0 ? path.bidLotsAt(point.second) : 0;
    q.askLots = q.ask > 0 ? path.askLotsAt(point.second) : 0;
    return q;
}

std::optional<StockQuote> MarketModel::quote(const QString& code) const
{
    return quoteAt(code, m_clock.now());
}

std::optional<StockQuote> MarketModel::quoteAt(const QString& code, const QDateTime& instant) const
{
    const StockInfo* stock = StockCatalog::find(code);
    // An unknown code gives an empty optional rather than a quote.
    if (!stock)
        return std::nullopt;
    // pointAt maps the instant to its trading day and session second, which choose the cached day
    // and the tick.
    return quoteOf(*stock, TradingCalendar::pointAt(instant), instant);
}

const MarketModel::IndexDay& MarketModel::indexDay(IndexId id, const QDate& day) const
{
    const qint64 number = TradingCalendar::dayNumber(day);
    const auto key = std::make_pair(int(id), number);
    auto found = m_indexDays.find(key);
    if (found != m_indexDays.end())
        return *found->second;
    if (m_indexDays.size() >= kCachedDays)
        m_indexDays.clear();

    // The index is the geometric mean of its stocks against their usual levels.
    const IndexInfo& info = StockCatalog::index(id);
    auto result = std::make_unique<IndexDay>();
    // Holds one entry for each second from 0 to kSessionSeconds inclusive, summed in log space
    // across the member stocks.
    result->level.assign(kSessionSeconds + 1, 0.0);
    double prevSum = 0;
    int count = 0;
    for (const StockInfo& stock : StockCatalog::stocks()) {
        if (!StockCatalog::belongsTo(stock, id))
            continue;
        const DayPath& path = dayPath(stock, day);
        const double base = std::log(stock.basePrice * 100.0);
        prevSum += std::log(double(path.prevCloseFen())) - base;
        for (int i = 0; i <= kSessionSeconds; ++i)
            result->level[i] += std::log(double(path.at(i).priceFen)) - base;
        ++count;
    }
    // Example: two members at 1.1 and 0.9 of their base prices, with a base level of 3000, give a
    // mean log of about -0.005 and a level of 2984.96. Every level is rounded to two decimals.
    result->prevClose = std::round(info.baseLevel * std::exp(prevSum / count) * 100.0) / 100.0;
    for (double& level : result->level)
        level = std::round(info.baseLevel * std::exp(level / count) * 100.0) / 100.0;
    return *m_indexDays.emplace(key, std::move(result)).first->second;
}

IndexQuote MarketModel::index(IndexId id) const
{
    return indexAt(id, m_clock.now());
}

IndexQuote MarketModel::indexAt(IndexId id, const QDateTime& instant) const
{
    const IndexInfo& info = StockCatalog::index(id);
    const SessionPoint point = TradingCalendar::pointAt(instant);
    const IndexDay& day = indexDay(id, point.day);
    IndexQuote q;
    q.index = &info;
    q.at = instant;
    q.prevClose = day.prevClose;
    if (point.second == kBeforeOpen) {
        q.last = q.open = q.high = q.low = q.prevClose;
    } else {
        // High and low scan only seconds 0 through the current one, so prices later in the day
        // never show early.
        q.last = day.level[point.second];
        q.open = day.level[0];
        const auto begin = day.level.begin();
        const auto end = begin + point.second + 1;
        q.high = *std::max_element(begin, end);
        q.low = *std::min_element(begin, end);
    }
    for (const StockInfo& stock : StockCatalog::stocks()) {
        if (!StockCatalog::belongsTo(stock, id))
            continue;
        const StockQuote s = quoteOf(stock, point, instant);
        // Each member's amount and lots are multiplied by marketScale. Before the opening every
        // member adds zero and counts as unchanged, because its last equals its previous close.
        q.amount += s.amount * info.marketScale;
        q.volumeLots += qint64(double(s.volumeLots) * info.marketScale);
        if (s.last > s.prevClose)
            ++q.rising;
        else if (s.last < s.prevClose)
            ++q.falling;
        else
            ++q.unchanged;
    }
    return q;
}

std::vector<IntradayPoint> MarketModel::intradayAt(const QString& code, const QDateTime& instant,
                                                   int stepSeconds) const
{
    std::vector<IntradayPoint> points;
    const StockInfo* stock = StockCatalog::find(code);
    const SessionPoint point = TradingCalendar::pointAt(instant);
    // An unknown code, an instant before the opening, or a step of zero or less gives an empty
    // line.
    if (!stock || point.second == kBeforeOpen || stepSeconds <= 0)
        return points;
    const DayPath& path = dayPath(*stock, point.day);
    // The current second is always added as the final point, even when it is not a multiple of the
    // step. Example: a step of 60 at second 150 gives seconds 0, 60, 120 and 150, and at second
    // 120 it gives 0, 60 and 120.
    for (int second = 0;; second += stepSeconds) {
        const int at = std::min(second, point.second);
        const Tick& tick = path.at(at);
        points.push_back({TradingCalendar::timeOfSecond(at), yuan(tick.priceFen), tick.cumLots});
        if (at == point.second)
            break;
    }
    return points;
}

} // namespace market
