/*
 * Turns the recommendation list into the rows of its window and builds the service addresses the
 * window uses. It also loads the service's list into the run's list. Rows are rebuilt from the
 * list on demand and keep no state of their own.
 */
#include "community/recommendationboard.h"

#include "analytics/holdings.h"
#include "community/recommendationlist.h"
#include "net/browseropener.h"
#include "net/loader.h"
#include "net/pagetext.h"

namespace community {

namespace {

constexpr int rowLeft = 1;
constexpr int firstRowTop = 120;
// Row i sits at top 120 + 20·i; for example, the fourth row (i = 3) is at 120 + 60 = 180.
constexpr int rowHeight = 20;
constexpr int rowWidthMargin = 10;

} // namespace

std::vector<RecommendationRow> recommendationRows(const RecommendationList& list, int windowWidth)
{
    std::vector<RecommendationRow> rows;
    // A list shorter than rowsShown gives that many rows, and an empty list gives none.
    const int count = std::min(list.size(), rowsShown);
    for (int i = 0; i < count; ++i) {
        const QString text = QLatin1Char(' ') + list.ips()[i] + QLatin1Char(' ') + list.stocks()[i]
                             + QLatin1String("   ") + list.reasons()[i];
        rows.push_back({text,
                        list.reasons()[i] + QStringLiteral("【推荐时间：") + list.times()[i]
                            + QStringLiteral("】"),
                        analytics::codeInBrackets(text),
                        QRect(rowLeft, firstRowTop + i * rowHeight, windowWidth - rowWidthMargin,
                              rowHeight)});
    }
    return rows;
}

QString recommendationListAddress(const QString& serviceBase)
{
    return serviceBase + QStringLiteral("/gpjgshow.asp");
}

QString allRecommendationsAddress(const QString& serviceBase)
{
    return serviceBase + QStringLiteral("/jg.asp");
}

bool openAllRecommendations(net::BrowserOpener& opener, const QString& serviceBase)
{
    return net::openInBrowser(opener, allRecommendationsAddress(serviceBase));
}

QString adStripAddress(const QString& serviceBase)
{
    return serviceBase + QStringLiteral("/gpcgad.html");
}

int loadRecommendations(net::HttpClient& client, const QString& serviceBase,
                        RecommendationList& list)
{
    // runLoader wraps both the fetch and the parse, so a failure in either one ends the load
    // before merge runs and leaves the list unchanged.
    const std::vector<RecommendationRecord> records = net::runLoader(client, [&] {
        return parseRecommendations(net::fetchText(client, recommendationListAddress(serviceBase)));
    });
    return list.merge(records);
}

} // namespace community
