/*
 * Generates headlines deterministically from the model's seed, and stores nothing: every call
 * recomputes. timesOf draws a day's publishing minutes from a stream keyed by the seed and the
 * day. headlineAt draws each headline's kind and wording from a second stream keyed by the seed
 * and the exact second, so the same instant always yields the same text. listedAt walks back
 * through the days collecting headlines already out. find rebuilds one headline from its minute
 * id, but only after checking that the minute is one of that day's drawn times.
 */
#include "market/newswire.h"

#include "market/noisestream.h"
#include "market/wording.h"

#include <cmath>

namespace market {

namespace {

// These purpose values keep the time stream and the wording stream apart, even when the other key
// parts coincide.
enum Purpose : quint64 { Times = 61, Words = 62 };
const QString kIdFormat = QStringLiteral("yyyyMMddHHmm");

QString points(double level)
{
    return QString::number(level, 'f', 2) + QStringLiteral("点");
}

Headline indexNews(const MarketModel& model, const QDateTime& at, bool trading)
{
    const IndexQuote sh = model.indexAt(IndexId::Shanghai, at);
    const IndexQuote sz = model.indexAt(IndexId::Shenzhen, at);
    const QString when = trading ? QStringLiteral("盘中") : QStringLiteral("收盘");
    // The title uses only the Shanghai index. The body adds Shenzhen, plus the Shanghai count of
    // rising and falling stocks.
    Headline h{at, {}, QStringLiteral("沪指%1%2，报%3").arg(when, Wording::move(sh.changePercent()), points(sh.last)), {}};
    h.paragraphs << QStringLiteral("%1，上证指数报%2，%3；深证成指报%4，%5。")
                        .arg(at.toString(QStringLiteral("H:mm")), points(sh.last), Wording::move(sh.changePercent()),
                             points(sz.last), Wording::move(sz.changePercent()))
                 << QStringLiteral("沪市%1家上涨，%2家下跌。").arg(sh.rising).arg(sh.falling);
    return h;
}

Headline stockNews(const MarketModel& model, const QDateTime& at, bool trading, NoiseStream& noise)
{
    const auto& stocks = StockCatalog::stocks();
    // The index runs from 0 to the last catalog position, so the draw always names a catalog
    // stock.
    const StockInfo& stock = stocks[std::size_t(noise.inRange(0, int(stocks.size()) - 1))];
    const StockQuote q = *model.quoteAt(stock.code, at);
    const QString price = QString::number(q.last, 'f', 2);
    const QString title = trading ? QStringLiteral("%1盘中%2，现报%3元").arg(stock.name, Wording::move(q.changePercent()), price)
                                  : QStringLiteral("%1收盘%2，报%3元").arg(stock.name, Wording::move(q.changePercent()), price);
    Headline h{at, {}, title, {}};
    h.paragraphs << QStringLiteral("%1(%2)最新价%3元，今日最高%4元，最低%5元，成交额%6元。")
                        .arg(stock.name, stock.code, price, QString::number(q.high, 'f', 2),
                             QString::number(q.low, 'f', 2), Wording::money(q.amount));
    return h;
}

Headline generalNews(const QDateTime& at, NoiseStream& noise)
{
    const QString pattern = Wording::pick({"央行今日开展%1亿元7天期逆回购操作", "%2家上市公司发布业绩预告，过半预喜",
                                           "北向资金净买入%3亿元", "证监会：持续推进资本市场高水平制度型开放",
                                           "本周共有%2只新股申购，关注打新节奏"},
                                          noise);
    // All three values are drawn whatever pattern was picked, so the stream advances the same way
    // for every pattern. The first value is a multiple of 10 drawn through inRange(10, 300). The
    // third is a two-decimal figure made of an integer draw plus uniform().
    const QStringList values{QString::number(noise.inRange(10, 300) * 10), QString::number(noise.inRange(3, 60)),
                             QString::number(noise.inRange(5, 120) + noise.uniform(), 'f', 2)};
    const QString title = Wording::fill(pattern, values);
    return {at, {}, title, {title + QStringLiteral("。"), QStringLiteral("（本文仅供参考，不构成投资建议）")}};
}

Headline headlineAt(const MarketModel& model, const QDateTime& at)
{
    NoiseStream noise(NoiseStream::key({model.seed(), Words, quint64(at.toSecsSinceEpoch())}));
    const bool trading = TradingCalendar::isTrading(at);
    // Kinds 2 and 3 both fall through to general news, so general news takes two of the four
    // possible values.
    const int kind = noise.inRange(0, 3);
    Headline h = kind == 0 ? indexNews(model, at, trading)
               : kind == 1 ? stockNews(model, at, trading, noise)
                           : generalNews(at, noise);
    // The minute is a unique id because timesOf steps at least 7 minutes between headlines.
    h.id = at.toString(kIdFormat);
    return h;
}

} // namespace

std::vector<QDateTime> NewsWire::timesOf(const MarketModel& model, const QDate& day)
{
    NoiseStream noise(NoiseStream::key({model.seed(), Times, quint64(day.toJulianDay())}));
    std::vector<QDateTime> times;
    // The first headline lands between 7:00 and 7:14, and each next one comes 7 to 15 minutes
    // later, up to 22:00. For example, a start of 425 with steps of 10 gives 7:05, 7:15 and 7:25.
    for (int minute = 7 * 60 + noise.inRange(0, 14); minute <= 22 * 60; minute += noise.inRange(7, 15))
        times.push_back(QDateTime(day, QTime(minute / 60, minute % 60)));
    return times;
}

std::vector<Headline> NewsWire::listedAt(const MarketModel& model, const QDateTime& now)
{
    std::vector<Headline> listed;
    // Starts at now's day and steps one day back per pass, reading each day's times newest first.
    // Times after now are skipped, so later headlines of today never show. The loop stops once
    // kListed headlines are gathered.
    for (QDate day = now.date(); int(listed.size()) < kListed; day = day.addDays(-1)) {
        const std::vector<QDateTime> times = timesOf(model, day);
        for (auto it = times.rbegin(); it != times.rend() && int(listed.size()) < kListed; ++it) {
            if (*it <= now)
                listed.push_back(headlineAt(model, *it));
        }
    }
    return listed;
}

std::optional<Headline> NewsWire::find(const MarketModel& model, const QString& id, const QDateTime& now)
{
    const QDateTime at = QDateTime::fromString(id, kIdFormat);
    // Rejects ids that do not parse, that are still in the future, or that are more than kKeptDays
    // days old. This bounds how far back a lookup rebuilds.
    if (!at.isValid() || at > now || at.date().daysTo(now.date()) > kKeptDays)
        return std::nullopt;
    // Only a minute actually drawn for that day is a headline; any other well-formed id finds
    // nothing.
    for (const QDateTime& time : timesOf(model, at.date())) {
        if (time == at)
            return headlineAt(model, at);
    }
    return std::nullopt;
}

} // namespace market
