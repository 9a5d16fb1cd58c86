#include "market/tradesizes.h"

#include "market/tradingcalendar.h"

#include <array>

namespace market {

namespace {

// The bounds between the classes; a class above a bound starts at more than it. The pie's in 元.
constexpr std::array<double, 3> kPieBounds = {500000, 2000000, 5000000};
// The investor classes' in usual trades. An ordinary trade is 0.25 to 1.45 usual trades through
// the middle of the day, more after the opening and before the close: this leaves roughly a
// fifth of them to 散户, a third each to 中户 and 大户 and a tenth to 主力, with every bigger
// trade and block.
constexpr std::array<double, 3> kInvestorBounds = {0.5, 0.9, 1.3};

int classOf(double amount, const std::array<double, 3>& bounds)
{
    int found = 0;
    while (found < int(bounds.size()) && amount > bounds[std::size_t(found)])
        ++found;
    return found;
}

} // namespace

double TradeSizes::amount(const Tick& tick)
{
    return double(tick.lots) * tick.priceFen; // 手 × 100 shares × fen / 100
}

bool TradeSizes::isBigOrder(const Tick& tick)
{
    return amount(tick) > kBigOrderYuan;
}

int TradeSizes::pieClass(const Tick& tick)
{
    return classOf(amount(tick), kPieBounds);
}

int TradeSizes::investorClass(const Tick& tick, const StockInfo& stock)
{
    const double usualTrade = stock.dailyAmount / kSessionSeconds;
    return classOf(amount(tick) / usualTrade, kInvestorBounds);
}

} // namespace market
