/*
 * Generates each stock's forum from a NoiseStream keyed by the seed, the stock code and the
 * calendar day. postsOf rebuilds a whole day's posts on every call, and listedAt and find select
 * from rebuilt days. Replies, clicks and the last reply are not stored; they are computed from a
 * post's age and popularity at the instant asked.
 */
#include "market/forumboard.h"

#include "market/noisestream.h"
#include "market/wording.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace market {

namespace {

enum Purpose : quint64 { Posts = 31 };
// Author ids are this base plus the name's index in kAuthors; authorName reverses the mapping.
constexpr int kFirstAuthorId = 100001;

const std::array<const char*, 24> kAuthors = {
    "股海沉浮", "价值投资者", "韭菜一号", "老股民2008", "短线王", "追涨杀跌", "稳健前行", "红马甲",
    "散户小李", "趋势为王", "长线是金", "波段高手", "观望中", "江南散人", "抄底专业户", "股市新兵",
    "牛市来了", "静待花开", "打板敢死队", "复利人生", "一只小散", "量价分析师", "北向观察", "龙头信仰",
};

// A minute of the day: seven in ten posts fall between 9:15 and 15:30.
int minuteOfPost(NoiseStream& noise)
{
    // The other posts fall anywhere from 7:00 to 23:59, trading hours included.
    if (noise.uniform() < 0.7)
        return noise.inRange(9 * 60 + 15, 15 * 60 + 29);
    return noise.inRange(7 * 60, 23 * 60 + 59);
}

QString titleOf(const StockInfo& stock, const StockQuote& quote, NoiseStream& noise)
{
    const double pct = quote.changePercent();
    const QString price = QString::number(quote.last, 'f', 2);
    // The move is unsigned, so -2.5% and +2.5% both read 2.50%; the pattern's wording carries the
    // direction.
    const QString move = QString::number(std::abs(pct), 'f', 2) + QLatin1Char('%');
    QString pattern;
    // Moves under 1% either way, and any quote before the first trade, take the neutral titles.
    if (quote.traded && pct >= 1.0)
        pattern = Wording::pick({"%1今天涨了%3，还能追吗？", "%1放量上攻，主力进场了",
                                 "%1站上%2元，明天继续看高一线", "恭喜持有%1的朋友", "%1起飞",
                                 "涨%3了，%1这波行情能走多远，大家说说看法"},
                                noise);
    else if (quote.traded && pct <= -1.0)
        pattern = Wording::pick({"%1又跌了%3，要不要割肉", "%1跌到%2元了，抄底还是再等等？",
                                 "%1主力在出货吧", "%1怎么了", "跌%3，%1的利空到底是什么，有没有知道内情的"},
                                noise);
    else
        pattern = Wording::pick({"%1今天横盘，大家怎么看", "请教%1后市", "%1在%2元附近可以加仓吗",
                                 "长期持有%1的来报个到", "%1",
                                 "%1的基本面其实很不错，耐心持有等待价值回归吧",
                                 "关于%1的一点思考"},
                                noise);
    return Wording::fill(pattern, {stock.name, price, move});
}

QString bodyOf(const StockInfo& stock, const StockQuote& quote, const QDateTime& at)
{
    const QString when = at.toString(QStringLiteral("M月d日H:mm"));
    // Before the first trade the body gives only the previous close.
    if (!quote.traded)
        return QStringLiteral("%1，%2开盘前，昨收%3元。大家觉得今天会怎么走？")
            .arg(when, stock.name, QString::number(quote.prevClose, 'f', 2));
    return QStringLiteral("%1，%2现价%3元，较昨收%4，今日最高%5元，最低%6元。仅代表个人观点，不构成投资建议。")
        .arg(when, stock.name, QString::number(quote.last, 'f', 2), Wording::move(quote.changePercent()),
             QString::number(quote.high, 'f', 2), QString::number(quote.low, 'f', 2));
}

int ageMinutes(const ForumThread& thread, const QDateTime& now)
{
    // Age is counted in whole minutes, and is 0 for a post later than the instant.
    return int(std::max<qint64>(0, thread.posted.secsTo(now) / 60));
}

} // namespace

std::vector<ForumThread> ForumBoard::postsOf(const MarketModel& model, const StockInfo& stock,
                                             const QDate& day)
{
    NoiseStream noise(NoiseStream::key({model.seed(), NoiseStream::textKey(stock.code), Posts,
                                        quint64(day.toJulianDay())}));
    // A daily amount of 5e8 with a draw of 4 gives 18 + 5 + 4 = 27 posts, and 9 on a non-trading
    // day.
    int count = 18 + int(stock.dailyAmount / 1e8) + noise.inRange(0, 12);
    if (!TradingCalendar::isTradingDay(day))
        count /= 3;
    // All times are drawn before any post's other fields and then sorted, so ids rise with posting
    // time; changing the order of draws changes every post of the day.
    std::vector<int> seconds;
    for (int i = 0; i < count; ++i)
        seconds.push_back(minuteOfPost(noise) * 60 + noise.inRange(0, 59));
    std::sort(seconds.begin(), seconds.end());

    std::vector<ForumThread> posts;
    for (int i = 0; i < count; ++i) {
        ForumThread post;
        // Ids stay unique only while a day has fewer than 1000 posts; more would run into the next
        // day's ids.
        post.id = day.toJulianDay() * 1000 + i;
        post.posted = QDateTime(day, QTime(0, 0).addSecs(seconds[std::size_t(i)]));
        // The quote at the posting instant decides the title and the body; the dereference needs
        // the model to know the code.
        const StockQuote quote = *model.quoteAt(stock.code, post.posted);
        post.title = titleOf(stock, quote, noise);
        const int author = noise.inRange(0, int(kAuthors.size()) - 1);
        post.author = QString::fromUtf8(kAuthors[std::size_t(author)]);
        // About four posts in ten get a linked author.
        post.authorId = noise.uniform() < 0.4 ? kFirstAuthorId + author : 0;
        post.body = bodyOf(stock, quote, post.posted);
        post.popularity = 0.2 + 2.0 * noise.uniform();
        posts.push_back(std::move(post));
    }
    return posts;
}

std::vector<ForumThread> ForumBoard::listedAt(const MarketModel& model, const StockInfo& stock,
                                              const QDateTime& now)
{
    // The day before is the calendar day, whether or not it was a trading day.
    std::vector<ForumThread> earlier = postsOf(model, stock, now.date().addDays(-1));
    const auto keep = std::min<std::size_t>(earlier.size(), kEarlierPostsListed);
    // Keeps the last kEarlierPostsListed posts by time, so the day's latest: with 27 posts, the 20
    // from the eighth on.
    std::vector<ForumThread> listed(earlier.end() - std::ptrdiff_t(keep), earlier.end());
    for (ForumThread& post : postsOf(model, stock, now.date())) {
        if (post.posted <= now)
            listed.push_back(std::move(post));
    }
    // Both parts are in time order, so one reverse makes the whole list newest first.
    std::reverse(listed.begin(), listed.end());
    return listed;
}

std::optional<ForumThread> ForumBoard::find(const MarketModel& model, const StockInfo& stock,
                                            qint64 id, const QDateTime& now)
{
    const QDate day = QDate::fromJulianDay(id / 1000);
    // Negative ids, invalid days, future days and days more than kKeptDays old are refused before
    // any day is rebuilt.
    if (id < 0 || !day.isValid() || day > now.date() || day.daysTo(now.date()) > kKeptDays)
        return std::nullopt;
    std::vector<ForumThread> posts = postsOf(model, stock, day);
    const auto index = std::size_t(id % 1000);
    if (index >= posts.size() || posts[index].posted > now)
        return std::nullopt;
    return posts[index];
}

int ForumBoard::repliesAt(const ForumThread& thread, const QDateTime& now)
{
    // At 100 minutes old with popularity 1.5, sqrt(100) × 1.5 gives 15 replies; the count is
    // capped at 300.
    return std::min(300, int(std::sqrt(double(ageMinutes(thread, now))) * thread.popularity));
}

int ForumBoard::clicksAt(const ForumThread& thread, const QDateTime& now)
{
    // The same post gets 5 + 15 × 12 + 100 × 1.5 = 335 clicks.
    return 5 + repliesAt(thread, now) * 12 + int(ageMinutes(thread, now) * thread.popularity);
}

QDateTime ForumBoard::lastReplyAt(const ForumThread& thread, const QDateTime& now)
{
    const int replies = repliesAt(thread, now);
    if (replies == 0)
        return thread.posted;
    // Replies thin out: the last one came after about the first tenth of the post's age per reply.
    const qint64 age = thread.posted.secsTo(now);
    // At 6000 seconds old with 15 replies, the last reply is 6000 − 375 = 5625 seconds after
    // posting.
    return thread.posted.addSecs(age - age / (replies + 1));
}

QString ForumBoard::authorName(int authorId)
{
    const int index = authorId - kFirstAuthorId;
    // Id 0, and any id outside the table, gives an empty name.
    if (index < 0 || index >= int(kAuthors.size()))
        return {};
    return QString::fromUtf8(kAuthors[std::size_t(index)]);
}

} // namespace market
