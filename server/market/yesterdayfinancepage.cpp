/*
 * Chooses one of four bodies for a day's finance page and wraps it under a dated title. The bodies
 * are: the market rested, not yet out, archived, or the DayReview index summary and movers table
 * followed by the inflow leaders.
 */
#include "market/yesterdayfinancepage.h"

#include "market/dayreview.h"
#include "market/panelpage.h"

namespace market {

namespace {

QString content(const MarketModel& model, const QDate& day, const QDateTime& now)
{
    if (!TradingCalendar::isTradingDay(day) && day <= now.date())
        return PanelPage::paragraph(QStringLiteral("当日为休市日，沪深两市没有交易。"));
    // A future weekend also lands here, because the first test only takes days up to today. On a
    // Wednesday at 10:00, Wednesday itself is still not out.
    if (day > TradingCalendar::lastClosedDay(now) || !TradingCalendar::isTradingDay(day))
        return PanelPage::paragraph(QStringLiteral("当日财经信息尚未整理，请稍后查看。"));
    // Only a month is kept: each older day would cost the whole market's day to build.
    if (day.daysTo(now.date()) > YesterdayFinancePage::kKeptDays)
        return PanelPage::paragraph(QStringLiteral("该日财经信息已归档。"));
    const DayReview review(model, day);
    QString text = PanelPage::paragraph(review.indexSummary()) + review.moversTable();
    // The first kMovers inflow leaders are read by index, so the review is expected to hold at
    // least that many.
    for (int i = 0; i < DayReview::kMovers; ++i) {
        const StockInfo& s = *review.inflowLeaders()[std::size_t(i)];
        text += PanelPage::paragraph(QStringLiteral("资金动向：%1(%2)获主力资金净流入居前。").arg(s.name, s.code));
    }
    return text;
}

} // namespace

QString YesterdayFinancePage::render(const MarketModel& model, const QDate& day, const QDateTime& now)
{
    const QString title = QStringLiteral("昨日财经：%1").arg(day.toString(QStringLiteral("yyyy年M月d日")));
    return PanelPage::render({title, 927, 0, {}}, content(model, day, now));
}

} // namespace market
