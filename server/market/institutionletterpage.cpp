/*
 * Builds the institution letter page. Each catalog stock's first report from CompanyFeed at the
 * instant is paired with that stock. The pairs are ordered by report day, newest first, and the
 * first kRows become table rows inside the panel page frame.
 */
#include "market/institutionletterpage.h"

#include "market/companyfeed.h"
#include "market/panelpage.h"

#include <algorithm>

namespace market {

QString InstitutionLetterPage::render(const MarketModel& model, const QDateTime& now)
{
    std::vector<std::pair<CompanyItem, const StockInfo*>> latest;
    for (const StockInfo& stock : StockCatalog::stocks()) {
        // A stock with no report at this instant is left out, so the table can have fewer than
        // kRows rows, or none.
        std::vector<CompanyItem> reports = CompanyFeed::reportsAt(model, stock, now);
        if (!reports.empty())
            latest.push_back({reports.front(), &stock});
    }
    // The sort is stable, so reports of the same day keep catalog order and the listing stays the
    // same between requests.
    std::stable_sort(latest.begin(), latest.end(), [](const auto& a, const auto& b) { return a.first.day > b.first.day; });
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < latest.size() && int(i) < kRows; ++i) {
        const auto& [report, stock] = latest[i];
        rows.push_back({report.day.toString(QStringLiteral("yyyy-MM-dd")), stock->code, PanelPage::escaped(stock->name),
                        PanelPage::escaped(report.source), PanelPage::escaped(report.title)});
    }
    const QString content = PanelPage::paragraph(QStringLiteral("各大券商最新研究观点汇总，仅供参考。"))
                          + PanelPage::table({QStringLiteral("日期"), QStringLiteral("代码"), QStringLiteral("名称"),
                                              QStringLiteral("机构"), QStringLiteral("报告")},
                                             rows);
    return PanelPage::render({QStringLiteral("机构内参"), 927, 0, {}}, content);
}

} // namespace market
