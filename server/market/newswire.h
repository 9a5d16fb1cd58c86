#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace market {

struct Headline {
    QDateTime at;
    QString id; // yyyyMMddHHmm: no two headlines share a minute
    QString title;
    QStringList paragraphs;
};

// The news desk's stock headlines, drawn from the seed: from 7:00 to 22:00 every calendar day a
// headline every 7 to 15 minutes, telling what the market model shows at that moment (the
// indices, a stock's move, the market's breadth) or general finance news.
class NewsWire final {
public:
    static constexpr int kListed = 30;
    // How many days back a post or article can still be opened: each old day costs a build.
    static constexpr int kKeptDays = 30;

    // The times of a day's headlines, in order.
    static std::vector<QDateTime> timesOf(const MarketModel& model, const QDate& day);
    // The latest headlines out at the instant, newest first.
    static std::vector<Headline> listedAt(const MarketModel& model, const QDateTime& now);
    // A headline by id, once it is out.
    static std::optional<Headline> find(const MarketModel& model, const QString& id, const QDateTime& now);
};

} // namespace market
