#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace market {

// An item of a company's news or one of its research reports.
struct CompanyItem {
    qint64 id = 0; // the Julian number of its day
    QDate day;
    QString title;
    QString source;
    QStringList paragraphs;
};

// What the finance site writes about a company, drawn from the seed and the closes: a news item
// about each trading day's close, published at 15:30, and for about two stocks in three a
// research report now and then, published at 8:00.
class CompanyFeed final {
public:
    static constexpr int kNewsListed = 6;
    static constexpr int kReportsListed = 3;

    // Newest first.
    static std::vector<CompanyItem> newsAt(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
    static std::vector<CompanyItem> reportsAt(const MarketModel& model, const StockInfo& stock, const QDateTime& now);
    static bool coveredByAnalysts(const MarketModel& model, const StockInfo& stock);
    // An item listed at the instant, by id.
    static std::optional<CompanyItem> findNews(const MarketModel& model, const StockInfo& stock,
                                               qint64 id, const QDateTime& now);
    static std::optional<CompanyItem> findReport(const MarketModel& model, const StockInfo& stock,
                                                 qint64 id, const QDateTime& now);
};

} // namespace market
