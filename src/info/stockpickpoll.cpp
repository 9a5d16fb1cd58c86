/*
 * Builds the picks request, merges each answer into the run's picks with the count of appended
 * picks deciding whether the window shows, and lays out the picks as grid rows.
 */
#include "info/stockpickpoll.h"

#include <QUrl>

namespace info {

QString stockPicksAddress(const QString& serviceBase, const QString& installationId)
{
    return serviceBase + QStringLiteral("/gpsfjgshow.asp?userid=")
         + QString::fromLatin1(QUrl::toPercentEncoding(installationId));
}

bool stockPicksFetchDue(bool windowShowing)
{
    return !windowShowing;
}

PicksOutcome takeStockPicksAnswer(std::vector<StockPick>& picks, QStringView page, PicksTrigger trigger)
{
    const int appended = mergeStockPicks(picks, parseStockPicks(page));
    return {appended, trigger == PicksTrigger::Button || appended > 0};
}

std::vector<QStringList> stockPicksGrid(const std::vector<StockPick>& picks)
{
    std::vector<QStringList> rows;
    // Two extra rows: the header and the trailing blank row.
    rows.reserve(picks.size() + 2);
    rows.push_back(picktexts::gridHeader);
    int number = 0;
    for (const StockPick& pick : picks)
        rows.push_back({QString::number(++number), pick.code, pick.name, pick.date, pick.time});
    // The blank row has as many empty cells as the header has columns, five.
    rows.push_back(QStringList(picktexts::gridHeader.size()));
    return rows;
}

} // namespace info
