/*
 * Generates a stock's news items and research reports from NoiseStreams keyed by the model's seed,
 * the stock code, a purpose and a day, so the same inputs always give the same text. newsAt and
 * reportsAt walk back over trading days from the last one published at the instant. findNews and
 * findReport rebuild that list and look the id up in it.
 */
#include "market/companyfeed.h"

#include "market/noisestream.h"
#include "market/wording.h"

#include <algorithm>
#include <cmath>

namespace market {

namespace {

// Separate purpose values keep the coverage, report-day and news-text streams apart for the same
// stock and day.
enum Purpose : quint64 { Coverage = 41, ReportDay = 42, NewsWords = 43 };
const QTime kNewsTime(15, 30);
const QTime kReportTime(8, 0);
constexpr int kReportSearchDays = 250;

// The last trading day whose item is out at the instant, published at `time` on its day.
QDate lastPublished(const QDateTime& now, const QTime& time)
{
    QDate day = now.date();
    // Today counts only when it is a trading day and the publish time has passed: at 15:00 the
    // news day is the previous trading day, at 15:30 it is today.
    if (!TradingCalendar::isTradingDay(day) || now.time() < time)
        day = TradingCalendar::previousTradingDay(day);
    return day;
}

CompanyItem newsOf(const MarketModel& model, const StockInfo& stock, const QDate& day)
{
    const DayClose close = model.dayClose(stock, TradingCalendar::dayNumber(day));
    NoiseStream noise(NoiseStream::key({model.seed(), NoiseStream::textKey(stock.code), NewsWords,
                                        quint64(day.toJulianDay())}));
    // At 5% or more a strong-rise title is picked, at -5% or less a falling one, otherwise a
    // neutral one.
    const double pct = close.changePercent();
    const QString price = QString::number(close.close, 'f', 2);
    QString pattern;
    if (pct >= 5)
        pattern = Wording::pick({"%1强势大涨%3，收报%2元", "%1午后发力%3，资金抢筹迹象明显"}, noise);
    else if (pct <= -5)
        pattern = Wording::pick({"%1大跌%3，收报%2元", "%1遭资金抛售%3，市场担忧情绪升温"}, noise);
    else
        pattern = Wording::pick({"%1收报%2元，%3", "%1：%4收盘%3，成交平稳", "%1今日%3，机构称估值仍具吸引力"},
                                noise);
    const QString dayText = day.toString(QStringLiteral("M月d日"));
    // The placeholders are %1 name, %2 close, %3 move text and %4 day. The id is the day's Julian
    // number, so each day has at most one news item.
    CompanyItem item{day.toJulianDay(), day,
                     Wording::fill(pattern, {stock.name, price, Wording::move(pct), dayText}), QStringLiteral("财经快报"), {}};
    // Limit prices are the previous close times 1.1 and 0.9, rounded to the fen: 10.37 gives
    // 1140.7, rounded to 1141, so 11.41, and 933.3, so 9.33.
    item.paragraphs << QStringLiteral("%1，%2(%3)收报%4元，较前一交易日%5。")
                           .arg(dayText, stock.name, stock.code, price, Wording::move(pct))
                    << QStringLiteral("前收盘价%1元，涨停价%2元，跌停价%3元。")
                           .arg(QString::number(close.prevClose, 'f', 2),
                                QString::number(std::round(close.prevClose * 110) / 100, 'f', 2),
                                QString::number(std::round(close.prevClose * 90) / 100, 'f', 2));
    return item;
}

bool hasReport(const MarketModel& model, const StockInfo& stock, qint64 dayNumber)
{
    NoiseStream noise(NoiseStream::key({model.seed(), NoiseStream::textKey(stock.code), ReportDay,
                                        quint64(dayNumber)}));
    // About one trading day in ten has a report.
    return noise.uniform() < 0.1;
}

CompanyItem reportOf(const MarketModel& model, const StockInfo& stock, const QDate& day)
{
    const qint64 number = TradingCalendar::dayNumber(day);
    // The extra key part gives a stream apart from the one hasReport drew from. House, rating,
    // theme and target draw from it in that order, so reordering them changes every report.
    NoiseStream noise(NoiseStream::key({model.seed(), NoiseStream::textKey(stock.code), ReportDay,
                                        quint64(number), 1}));
    const QString house = Wording::pick({"华泰证券", "中金公司", "国泰君安", "招商证券", "广发证券", "中信建投"}, noise);
    const QString rating = Wording::pick({"买入", "增持", "推荐", "中性"}, noise);
    const QString theme = Wording::pick({"业绩稳健增长", "盈利能力持续改善", "行业景气度回升", "估值处于历史低位",
                                         "新业务打开成长空间"}, noise);
    const double base = model.dayClose(stock, number - 1).close;
    // The target lies 10% to 40% above the base: a base of 20.00 gives between 22.00 and 28.00.
    const double target = base * (1.1 + 0.3 * noise.uniform());
    CompanyItem item{day.toJulianDay(), day,
                     QStringLiteral("%1：%2深度报告——%3，给予“%4”评级").arg(house, stock.name, theme, rating),
                     house, {}};
    item.paragraphs << QStringLiteral("%1发布%2(%3)研究报告，认为公司%4。")
                           .arg(house, stock.name, stock.code, theme)
                    << QStringLiteral("以前一交易日收盘价%1元计，给予“%2”评级，目标价%3元。")
                           .arg(QString::number(base, 'f', 2), rating, QString::number(target, 'f', 2))
                    << QStringLiteral("风险提示：市场波动风险，行业政策变化风险。");
    return item;
}

std::optional<CompanyItem> findIn(const std::vector<CompanyItem>& items, qint64 id)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const CompanyItem& i) { return i.id == id; });
    if (found == items.end())
        return std::nullopt;
    return *found;
}

} // namespace

std::vector<CompanyItem> CompanyFeed::newsAt(const MarketModel& model, const StockInfo& stock,
                                             const QDateTime& now)
{
    std::vector<CompanyItem> items;
    // Every trading day has an item, so the list always holds kNewsListed items.
    for (QDate day = lastPublished(now, kNewsTime); int(items.size()) < kNewsListed;
         day = TradingCalendar::previousTradingDay(day))
        items.push_back(newsOf(model, stock, day));
    return items;
}

bool CompanyFeed::coveredByAnalysts(const MarketModel& model, const StockInfo& stock)
{
    NoiseStream noise(NoiseStream::key({model.seed(), NoiseStream::textKey(stock.code), Coverage}));
    // The key holds no day, so coverage is fixed for a given seed and stock.
    return noise.uniform() < 0.7;
}

std::vector<CompanyItem> CompanyFeed::reportsAt(const MarketModel& model, const StockInfo& stock,
                                                const QDateTime& now)
{
    std::vector<CompanyItem> items;
    if (!coveredByAnalysts(model, stock))
        return items;
    QDate day = lastPublished(now, kReportTime);
    // The search stops after kReportSearchDays trading days, so a stock can list fewer than
    // kReportsListed reports, or none.
    for (int n = 0; n < kReportSearchDays && int(items.size()) < kReportsListed; ++n) {
        if (hasReport(model, stock, TradingCalendar::dayNumber(day)))
            items.push_back(reportOf(model, stock, day));
        day = TradingCalendar::previousTradingDay(day);
    }
    return items;
}

std::optional<CompanyItem> CompanyFeed::findNews(const MarketModel& model, const StockInfo& stock,
                                                 qint64 id, const QDateTime& now)
{
    // An item that is past the listed count or not yet published at the instant is not found.
    return findIn(newsAt(model, stock, now), id);
}

std::optional<CompanyItem> CompanyFeed::findReport(const MarketModel& model, const StockInfo& stock,
                                                   qint64 id, const QDateTime& now)
{
    return findIn(reportsAt(model, stock, now), id);
}

} // namespace market
