#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace net {
class BrowserOpener;
class HttpClient;
} // namespace net

namespace community {

class RecommendationList;

// The window shows at most the first ten records of the list.
inline constexpr int rowsShown = 10;

// One record row of the recommendation window. Its text is plain text: nothing the service sends
// is rendered.
struct RecommendationRow {
    QString text;    // " " + address + " " + stock + "   " + reason, the columns as stored
    QString toolTip; // reason + "【推荐时间：" + time + "】"
    QString code;    // the code in the row's brackets, for the holdings popup
    QRect geometry;  // left 1, from top 120 in steps of 20, the window's width less 10, 20 high
    friend bool operator==(const RecommendationRow&, const RecommendationRow&) = default;
};

std::vector<RecommendationRow> recommendationRows(const RecommendationList& list, int windowWidth);

QString recommendationListAddress(const QString& serviceBase);
// "查看全部荐股内容": the service's page of all recommendations, in the default browser.
QString allRecommendationsAddress(const QString& serviceBase);
bool openAllRecommendations(net::BrowserOpener& opener, const QString& serviceBase);
// The advertisement strip at the bottom of the window.
QString adStripAddress(const QString& serviceBase);

// Loads the service's list into the run's list (new records first after the first load).
// Returns how many records were added. A failed fetch or a reply that is not GBK ends with a
// silent abort and no message: the window does not open, what the list held stays.
int loadRecommendations(net::HttpClient& client, const QString& serviceBase,
                        RecommendationList& list);

} // namespace community
