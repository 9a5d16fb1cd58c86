#pragma once

// The selected-stocks window's side of the picks: the request's address, what an answer does to
// the picks of the run and whether the window shows, and the grid the window fills. The reader
// of the answer and the merge are in stockpick.h.

#include "info/stockpick.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace info {

namespace picktexts {
inline const QString windowTitle = QStringLiteral("精选个股");
inline const QString toolButton = QStringLiteral("精选个股");
inline const QStringList gridHeader = {QString(), QStringLiteral("股票代码"), QStringLiteral("股票名称"),
                                       QStringLiteral("推荐日期"), QStringLiteral("推荐时间")};
} // namespace picktexts

// Who asks for the picks: the tool button "精选个股" or the 30-second news tick.
enum class PicksTrigger { Button, Tick };

// serviceBase + "/gpsfjgshow.asp?userid=" + the installation id (percent-encoded as a query value).
QString stockPicksAddress(const QString& serviceBase, const QString& installationId);

// Neither the button nor the tick fetches while the window is showing.
bool stockPicksFetchDue(bool windowShowing);

struct PicksOutcome {
    int appended = 0;        // picks not seen before, now at the end of the run's picks
    bool showWindow = false; // the button always shows; the tick only when something is new
    friend bool operator==(const PicksOutcome&, const PicksOutcome&) = default;
};

// Reads a fetched answer into the picks of the run and decides whether the window shows.
PicksOutcome takeStockPicksAnswer(std::vector<StockPick>& picks, QStringView page, PicksTrigger trigger);

// The rows of the window's grid: the header, each pick numbered from 1, and one blank row at the end.
std::vector<QStringList> stockPicksGrid(const std::vector<StockPick>& picks);

} // namespace info
