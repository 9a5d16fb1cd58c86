#pragma once

#include "market/daypath.h"
#include "market/stockcatalog.h"

namespace market {

// How the outside sites size a second's trade by its amount (lots × 100 × price, 元).
class TradeSizes final {
public:
    // A big order: one trade of more than 500 000 元.
    static constexpr double kBigOrderYuan = 500000;
    // The order-size classes of the big-order pie, by amount: below 50万, 50万-200万,
    // 200万-500万 and above.
    static constexpr int kPieClasses = 4;
    // The investor classes of the capital-flow page: 散户, 中户, 大户, 主力. They are told apart
    // against the stock's usual trade (its usual day's amount over the seconds of a session):
    // fixed amounts would leave a class empty all day for a cheap, busy stock and another for
    // an expensive one.
    static constexpr int kInvestorClasses = 4;

    static double amount(const Tick& tick);
    static bool isBigOrder(const Tick& tick);
    static int pieClass(const Tick& tick);
    static int investorClass(const Tick& tick, const StockInfo& stock);
};

} // namespace market
