#pragma once

#include "market/fundflow.h"
#include "market/marketmodel.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <vector>

namespace market {

// The rows the market data pages build their tables from.
class MarketTables final {
public:
    // Every stock of the market at the instant, those the filter lets through, in catalog order.
    static std::vector<StockQuote> quotes(const MarketModel& model, const QDateTime& now,
                                          const std::function<bool(const StockInfo&)>& filter = {});
    // The first `count` after sorting by the key, largest first.
    static std::vector<StockQuote> top(std::vector<StockQuote> quotes, int count,
                                       const std::function<double(const StockQuote&)>& key);

    static QStringList quoteHeadings(); // 代码 名称 最新价 涨跌幅
    static QStringList quoteCells(const StockQuote& quote);
    static QStringList flowHeadings();  // 主力净流入 超大单(主力) 大单(大户) 中单 小单 成交额
    static QStringList flowCells(const FundFlow& flow);
    // "数据时间：yyyy-MM-dd HH:mm:ss"
    static QString asOf(const QDateTime& now);
};

} // namespace market
