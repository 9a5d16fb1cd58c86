/*
 * Writes the letter from a DayReview of the last closed trading day. It has a dated heading, the
 * index summary, the movers table and a line naming the top inflow stock, all inside a page framed
 * by the kBandHeight band.
 */
#include "market/privatefundletterpage.h"

#include "market/dayreview.h"
#include "market/panelpage.h"

namespace market {

QString PrivateFundLetterPage::render(const MarketModel& model, const QDateTime& now)
{
    const DayReview review(model, TradingCalendar::lastClosedDay(now));
    // front() requires inflowLeaders to be non-empty.
    const StockInfo& first = *review.inflowLeaders().front();
    const QString content =
        PanelPage::heading(QStringLiteral("私募密函：%1收盘点评").arg(review.day().toString(QStringLiteral("M月d日"))))
        + PanelPage::paragraph(review.indexSummary()) + review.moversTable()
        + PanelPage::paragraph(QStringLiteral("主力资金当日最青睐%1(%2)，私募人士认为短线资金仍在寻找方向，"
                                              "建议控制仓位，关注资金持续流入的品种。")
                                   .arg(first.name, first.code))
        + PanelPage::paragraph(QStringLiteral("以上内容仅供参考，据此操作风险自负。"));
    return PanelPage::render({QStringLiteral("私募密函"), 927, kBandHeight, QStringLiteral("私募密函 · 每日收盘内参")},
                             content);
}

} // namespace market
