/*
 * Builds the daily letter from the DayReview of the last closed day. It walks the inflow leaders
 * in their given order and keeps up to kPicks whose change that day is within 2 % either way,
 * numbering them from 1. When none qualify, a hold-cash line takes the place of the list. The
 * index summary comes before the picks and the movers table after them.
 */
#include "market/insiderletterpage.h"

#include "market/dayreview.h"
#include "market/panelpage.h"
#include "market/wording.h"

#include <cmath>

namespace market {

QString InsiderLetterPage::render(const MarketModel& model, const QDateTime& now)
{
    const DayReview review(model, TradingCalendar::lastClosedDay(now));
    const qint64 number = TradingCalendar::dayNumber(review.day());
    QString picks;
    int count = 0;
    for (const StockInfo* stock : review.inflowLeaders()) {
        const double pct = model.dayClose(*stock, number).changePercent();
        // The loop uses `continue` rather than `break`, so leaders after the quota are skipped one
        // by one. A change of exactly ±2.0 is kept. With leaders at +5.1, −1.3 and +2.0, the picks
        // are the second and third, numbered 1 and 2.
        if (count == kPicks || std::abs(pct) > 2.0)
            continue;
        ++count;
        // `count` goes up before it is printed, so numbering starts at 1 and `count` ends as the
        // number of picks.
        picks += PanelPage::paragraph(QStringLiteral("%1、%2(%3)：主力资金流入居前，当日%4，符合低位吸筹特征，可逢低关注。")
                                          .arg(QString::number(count), stock->name, stock->code, Wording::move(pct)));
    }
    if (count == 0)
        picks = PanelPage::paragraph(QStringLiteral("今日没有符合条件的个股，建议持币观望。"));
    const QString content = PanelPage::paragraph(review.indexSummary()) + PanelPage::heading(QStringLiteral("今日关注"))
                          + picks + review.moversTable()
                          + PanelPage::paragraph(QStringLiteral("内参仅供参考，据此操作风险自负。"));
    return PanelPage::render({QStringLiteral("恒富内参 %1").arg(now.toString(QStringLiteral("yyyy-MM-dd"))), 927, 0, {}},
                             content);
}

} // namespace market
