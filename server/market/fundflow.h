#pragma once

#include "market/marketmodel.h"

#include <QDateTime>

#include <array>

namespace market {

// A stock's net money flow by investor class (散户, 中户, 大户, 主力, as TradeSizes tells them
// apart), 元 bought less 元 sold, over its trades of a day up to an instant.
struct FundFlow {
    std::array<double, 4> net{};
    double amount = 0; // the turnover counted

    // 大户 and 主力 together: the money the market data pages call the main force.
    double mainNet() const { return net[2] + net[3]; }
    void add(const FundFlow& other)
    {
        for (std::size_t i = 0; i < net.size(); ++i)
            net[i] += other.net[i];
        amount += other.amount;
    }

    static FundFlow of(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
    // The whole of a trading day.
    static FundFlow ofDay(const MarketModel& model, const StockInfo& stock, const QDate& day);
};

} // namespace market
