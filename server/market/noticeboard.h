#pragma once

#include "market/marketmodel.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace market {

// One company announcement.
struct Notice {
    qint64 id = 0; // the Julian number of its day × 10 + its place in the day
    QDate day;
    QString title;  // as the exchange lists it; some carry "NAME(CODE):" in front
    QStringList paragraphs;
};

// The announcements of every stock, drawn from the seed: on about one trading day in six a
// company publishes one or two, out from the start of their day.
class NoticeBoard final {
public:
    static constexpr int kListed = 20;

    static std::vector<Notice> noticesOf(const MarketModel& model, const StockInfo& stock, const QDate& day);
    // The latest announcements up to the day, newest first.
    static std::vector<Notice> listedOn(const MarketModel& model, const StockInfo& stock, const QDate& day);
    static std::optional<Notice> find(const MarketModel& model, const StockInfo& stock, qint64 id,
                                      const QDate& today);
};

} // namespace market
