// The recommendation window's board: the rows it builds from the run's list, the loads that fill
// that list from a service in the test process, and "查看全部荐股内容".
#include "community/recommendationboard.h"
#include "community/recommendationlist.h"
#include "net/httpclient.h"
#include "net/serviceenvelope.h"
#include "net/silentabort.h"
#include "support/httpfixture.h"
#include "support/recorders.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using community::RecommendationList;
using community::RecommendationRecord;

// Rows are 10 pixels narrower than the window: 474 gives row width 464.
constexpr int windowWidth = 474;

RecommendationRecord numbered(int i)
{
    return {u"10.0.0.%1"_s.arg(i), u"股票%1(6000%2)"_s.arg(i).arg(i, 2, 10, QLatin1Char('0')), u"理由%1"_s.arg(i),
            u"2024-05-10 10:%1:00"_s.arg(i, 2, 10, QLatin1Char('0'))};
}

std::vector<RecommendationRecord> numberedRecords(int from, int to)
{
    std::vector<RecommendationRecord> records;
    for (int i = from; i <= to; ++i)
        records.push_back(numbered(i));
    return records;
}

// Records 1 and 1-14 are merged in two loads; only ten rows are built.
TEST(RecommendationRowsTest, TheFirstTenRecordsAsPlainTextRows)
{
    RecommendationList list;
    list.merge({{u"123.123.123.1"_s, u"招商银行(600036)"_s, u"<b>低估</b>"_s, u"2024-05-10 10:30:00"_s}});
    list.merge(numberedRecords(1, 14));
    const std::vector<community::RecommendationRow> rows = community::recommendationRows(list, windowWidth);
    ASSERT_EQ(rows.size(), 10u);
    // The second load's new records came first, in reverse page order.
    EXPECT_EQ(rows[0].code, u"600014"_s);
    // Rows start at y = 120 and step 20 pixels, so row 9 sits at 120 + 9 × 20 = 300.
    EXPECT_EQ(rows[0].geometry, QRect(1, 120, 464, 20));
    EXPECT_EQ(rows[9].geometry, QRect(1, 300, 464, 20));

    RecommendationList one;
    one.merge({{u"123.123.123.1"_s, u"招商银行(600036)"_s, u"<b>低估</b>"_s, u"2024-05-10 10:30:00"_s}});
    // The row text is a leading blank, the address, the stock and the reason. The hint is the
    // reason followed by the time. Markup stays as literal text in both.
    EXPECT_EQ(community::recommendationRows(one, windowWidth),
              (std::vector<community::RecommendationRow>{
                  {u" 123.123.123.1    招商银行(600036)   <b>低估</b>"_s,
                   u"<b>低估</b>【推荐时间：2024-05-10 10:30:00】"_s, u"600036"_s, QRect(1, 120, 464, 20)}}));
    EXPECT_TRUE(community::recommendationRows(RecommendationList(), windowWidth).empty());
}

class RecommendationLoadTest : public ::testing::Test {
protected:
    RecommendationLoadTest()
    {
        // Serves the current page as GBK, or 503 while down is set, so a test can switch the
        // service off between loads.
        service.serve(u"/gpjgshow.asp"_s, [this](const QHttpServerRequest&, QHttpServerResponder& responder) {
            if (down) {
                responder.write(QHttpServerResponder::StatusCode::ServiceUnavailable);
                return;
            }
            responder.write(QStringEncoder("GBK").encode(page), "text/html");
        });
    }

    void serveRecords(const std::vector<RecommendationRecord>& records)
    {
        // Wraps the records the way the service does, so the load parses a real envelope.
        page = net::envelopePage(community::recommendationsPayload(records));
    }

    // Returns how many records were new to the list in this load.
    int load() { return community::loadRecommendations(client, service.base(), list); }

    testsupport::HttpFixture service;
    net::HttpClient client{u"TForm16.IdHTTP1"_s};
    RecommendationList list;
    QString page;
    bool down = false;
};

TEST_F(RecommendationLoadTest, FifteenShowTenTheSameReplyAddsNothingANewRecordComesFirst)
{
    serveRecords(numberedRecords(1, 15));
    EXPECT_EQ(load(), 15);
    EXPECT_EQ(community::recommendationRows(list, windowWidth).size(), 10u);
    EXPECT_EQ(community::recommendationRows(list, windowWidth).front().code, u"600001"_s);

    // The same reply again adds nothing, so merging drops records already held.
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(list.size(), 15);

    std::vector<RecommendationRecord> withNew = numberedRecords(1, 15);
    withNew.insert(withNew.begin(), numbered(16));
    serveRecords(withNew);
    // A single added record counts 1 and becomes the first row.
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(community::recommendationRows(list, windowWidth).front().code, u"600016"_s);
}

TEST_F(RecommendationLoadTest, NoBodyMarkerGivesNoRowsAndAFailedLoadKeepsTheList)
{
    page = u"<html><body>$a01.2.3.4$a1招商银行(600036)$a2r$a3t$a4</body></html>"_s;
    // A page without the body marker yields no records, yet the list is marked loaded.
    EXPECT_EQ(load(), 0);
    EXPECT_TRUE(list.loaded());
    EXPECT_TRUE(community::recommendationRows(list, windowWidth).empty());

    serveRecords(numberedRecords(1, 2));
    load();
    down = true;
    // A 503 throws SilentAbort and leaves the two records from the earlier load in place.
    EXPECT_THROW(load(), net::SilentAbort);
    EXPECT_EQ(list.size(), 2);
}

TEST(RecommendationPagesTest, ViewAllOpensTheServicesPageInTheBrowser)
{
    testsupport::RecordingBrowser browser;
    // Only the http base is opened; the file: base returns false and opens nothing, so the browser
    // saw exactly one address.
    EXPECT_TRUE(community::openAllRecommendations(browser, u"http://127.0.0.1:8080"_s));
    EXPECT_FALSE(community::openAllRecommendations(browser, u"file:///etc"_s));
    EXPECT_EQ(browser.opened, QStringList{u"http://127.0.0.1:8080/jg.asp"_s});
    EXPECT_EQ(community::adStripAddress(u"http://h"_s), u"http://h/gpcgad.html"_s);
}

} // namespace
