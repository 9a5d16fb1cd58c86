#pragma once

#include "market/marketmodel.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace market {

// One post of a stock's forum.
struct ForumThread {
    qint64 id = 0;         // unique per stock: the day's Julian number × 1000 + its place in the day
    QDateTime posted;
    QString title;
    QString author;
    int authorId = 0;      // 0: the author is shown as plain text, else as a link to the user page
    QString body;
    double popularity = 0; // how fast clicks and replies come
};

// The investors' forum of every stock, drawn from the seed: some tens of posts a calendar day,
// more for busy stocks, most of them in trading hours, their titles about the stock's price at
// the moment of posting. Clicks and replies grow with a post's age.
class ForumBoard final {
public:
    static constexpr int kEarlierPostsListed = 20;
    // How many days back a post or article can still be opened: each old day costs a build.
    static constexpr int kKeptDays = 30;

    // Every post of a calendar day, by time.
    static std::vector<ForumThread> postsOf(const MarketModel& model, const StockInfo& stock,
                                            const QDate& day);
    // What the topic list shows at the instant, newest first: today's posts so far and the last
    // posts of the day before.
    static std::vector<ForumThread> listedAt(const MarketModel& model, const StockInfo& stock,
                                             const QDateTime& now);
    // A post by id, when it has been posted by the instant.
    static std::optional<ForumThread> find(const MarketModel& model, const StockInfo& stock,
                                           qint64 id, const QDateTime& now);

    static int repliesAt(const ForumThread& thread, const QDateTime& now);
    static int clicksAt(const ForumThread& thread, const QDateTime& now);
    static QDateTime lastReplyAt(const ForumThread& thread, const QDateTime& now);
    // The name behind a user page; empty for an id no author has.
    static QString authorName(int authorId);
};

} // namespace market
