#pragma once

#include "market/marketmodel.h"

#include <QDate>
#include <QString>

#include <vector>

namespace market {

// A closed trading day looked back on, as the newsletters tell it: the indices' closes, the
// strongest and weakest stocks and where the main-force money went.
class DayReview final {
public:
    static constexpr int kMovers = 3;

    DayReview(const MarketModel& model, const QDate& day);

    const QDate& day() const { return m_day; }
    // "上证指数收报3123.45点，上涨0.52%；深证成指收报…"
    QString indexSummary() const;
    // The day's movers and money as a table of the panel pages.
    QString moversTable() const;
    // The stocks with the most main-force money flowing in, most first.
    const std::vector<const StockInfo*>& inflowLeaders() const { return m_inflow; }

private:
    struct Mover {
        const StockInfo* stock = nullptr;
        DayClose close;
        double mainNet = 0;
    };

    QDate m_day;
    IndexQuote m_shanghai;
    IndexQuote m_shenzhen;
    std::vector<Mover> m_stocks; // strongest first
    std::vector<const StockInfo*> m_inflow;
};

} // namespace market
