// lantuo-cli forum, reports, notices, comment, news, digest, online, picks and panels against the
// sites' pages (GBK bytes from tests/fixtures) served in the test process.
#include "clifixture.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::fixtureBytes;
using testsupport::PrintTo;

// The request paths the program uses for each page. A test overrides one by serving the same path
// again, and the run then gets the later answer.
const QString forumPath = u"/topic,600036.html"_qs;
const QString companyPath = u"/realstock/company/sh600036/nc.shtml"_qs;
const QString noticePath = u"/Notice/Notice_List.aspx"_qs;
const QString commentPath = u"/data/qgqp.asp"_qs;
const QString newsPath = u"/news/cgszb.html"_qs;
const QString digestPath = u"/gpgetnews.asp"_qs;
// The online command asks for the start count first and the online count second.
const QString startCountPath = u"/gpall.asp"_qs;
const QString onlinePath = u"/gpreadall.asp"_qs;
const QString picksPath = u"/gpsfjgshow.asp"_qs;

class CliInfoTest : public CliTest {
protected:
    CliInfoTest()
    {
        // A second feed record, so the Shenzhen company page and the picks can involve a code
        // other than 600036.
        feedRows.insert(u"000001"_qs, "000001,平安银行,10.50,0.96%,0.10,10.49,80,10.50,60,"
                                      "345678,36300.1,10.60,x,10.70,10.30,45,12,");
        serveFixture(forumPath, u"forum/topic-600036.html"_qs);
        serveFixture(companyPath, u"sina/nc-sh600036.shtml"_qs);
        serveFixture(u"/realstock/company/sz000001/nc.shtml"_qs, u"sina/nc-sz000001.shtml"_qs);
        serveFixture(noticePath, u"notice/list-600036.htm"_qs);
        serveFixture(commentPath, u"p5w/qgqp-600036.htm"_qs);
        serveFixture(newsPath, u"eastmoney/cgszb.html"_qs);
        serveFixture(digestPath, u"service/gpgetnews.htm"_qs);
        server.serveGbk(startCountPath, u"<html><body bgcolor=\"#FFFFFF\" text=\"#000000\">7</body></html>"_qs);
        serveFixture(onlinePath, u"service/gpreadall.htm"_qs);
        // Fields are separated by the &1 to &4 markers. The third line repeats the first, so the
        // output can be checked for dropped duplicates.
        server.serveGbk(picksPath,
                        u"<html><body bgcolor=\"#FFFFFF\" text=\"#000000\">600036&1招商银行&22026-12-10&310:30:00&4\n"
                        u"000001&1平安银行&22026-12-10&311:00:00&4\n"
                        u"600036&1招商银行&22026-12-10&310:30:00&4</body></html>"_qs);
    }

    void serveFixture(const QString& path, const QString& name)
    {
        // Fixture pages are served as their raw GBK bytes, under a gb2312 content type.
        server.serveBytes(path, fixtureBytes(name), "text/html; charset=gb2312");
    }

    CliRun runAt(const QString& at, const QStringList& command)
    {
        // --at fixes the program's clock, so output that depends on the day and time can be
        // repeated.
        return run(withConfig(QStringList{u"--at"_qs, at} + command));
    }
};

struct ForumDayCase {
    const char* name;
    QString at;
    QStringList titles;
    // The expected caption of the latest-comment line.
    QString caption;    // of the latest-comment line
    // The expected discovered text of that line.
    QString discovered; // empty: badge and time hidden
};

class CliForumDayTest : public CliInfoTest, public ::testing::WithParamInterface<ForumDayCase> {};

// The --at day decides which posts are kept; a post seen twice on the page is kept once.
TEST_P(CliForumDayTest, KeepsThePostsOfTheDayGiven)
{
    const ForumDayCase& c = GetParam();
    // Every case reads the same fixture page; only the --at value changes.
    const CliRun r = runAt(c.at, {u"forum"_qs, u"600036"_qs});
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(fieldOf(r.json[u"rows"_qs], "title"), c.titles);
    // The latest-comment line comes as an object with caption, hint, link and discovered fields.
    const QJsonObject latest = r.json[u"Label45"_qs].toObject();
    EXPECT_EQ(latest[u"caption"_qs].toString(), c.caption);
    EXPECT_EQ(latest[u"discovered"_qs].toString(), c.discovered);
}

// The year-later case keeps the same posts as the case with the same month and day, so only month
// and day are compared. The discovered text carries the clock time of --at, not a post's own time:
// identical posts show 10:23:45 in one case and 10:00:00 in the other. Titles are kept with their
// markup, script tag included.
INSTANTIATE_TEST_SUITE_P(
    Days, CliForumDayTest,
    ::testing::Values(
        ForumDayCase{"FifthOfMarch", u"2026-03-05 10:23:45"_qs,
                     {u"招行年报超预期，明天高开？"_qs, u"营收增长百分之八，净利润创新高了"_qs,
                      u"营收增长百分之八，净利润创历史新高"_qs,
                      u"<font color=red>[推荐]</font>利好<script>x</script>"_qs},
                     u"招行年报超预期，明天高开？"_qs, u"最新于:10:23:45"_qs},
        ForumDayCase{"FourthOfMarch", u"2026-03-04 20:00:00"_qs, {u"昨天的帖子"_qs}, u"昨天的帖子"_qs,
                     u"最新于:20:00:00"_qs},
        ForumDayCase{"FifthOfMarchAYearLater", u"2027-03-05 10:00:00"_qs,
                     {u"招行年报超预期，明天高开？"_qs, u"营收增长百分之八，净利润创新高了"_qs,
                      u"营收增长百分之八，净利润创历史新高"_qs,
                      u"<font color=red>[推荐]</font>利好<script>x</script>"_qs},
                     u"招行年报超预期，明天高开？"_qs, u"最新于:10:00:00"_qs},
        ForumDayCase{"NoPostThatDay", u"2026-03-06 09:00:00"_qs, {}, u"今日尚无留言"_qs, QString()}),
    testsupport::CaseName());

TEST_F(CliInfoTest, ForumPrintsTheKeptRowsAndTheLatestLine)
{
    const CliRun r = runAt(u"2026-03-05 10:23:45"_qs, {u"forum"_qs, u"600036"_qs});
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(r.json[u"currentName"_qs].toString(), u"招商银行"_qs);
    // The day is written without zero padding on month or day.
    EXPECT_EQ(r.json[u"day"_qs].toString(), u"2026-3-5"_qs);
    // The group caption embeds the stock name taken from the feed record.
    EXPECT_EQ(r.json[u"GroupBox1"_qs].toString(), u"网民对(招商银行)的最新热评（所有数据仅供参考）"_qs);
    const QJsonArray rows = r.json[u"rows"_qs].toArray();
    ASSERT_EQ(rows.size(), 4);
    // Relative links on the page are made absolute against the server's base address.
    EXPECT_EQ(rows[0][u"link"_qs].toString(), server.base() + u"/news,600036,1001.html"_qs);
    EXPECT_EQ(rows[0][u"counts"_qs].toString(), u"1523/12"_qs);
    EXPECT_EQ(fieldOf(rows, "author"),
              (QStringList{u"股海老王"_qs, u"散户小李"_qs, u"红名用户"_qs, u"游客"_qs}));
    const QJsonObject latest = r.json[u"Label45"_qs].toObject();
    // The hint repeats the first kept row's title, and the link is that row's link.
    EXPECT_EQ(latest[u"hint"_qs].toString(), u"招行年报超预期，明天高开？"_qs);
    EXPECT_EQ(latest[u"link"_qs].toString(), server.base() + u"/news,600036,1001.html"_qs);
}

TEST_F(CliInfoTest, ForumPageWithoutTheTableKeepsNothing)
{
    // A page that loads but has no post table is not a failure. It exits 0 with no rows and an
    // empty link.
    serveFixture(forumPath, u"forum/topic-missing.html"_qs);
    const CliRun r = runAt(u"2026-03-05 10:00:00"_qs, {u"forum"_qs, u"600036"_qs});
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_TRUE(r.json[u"rows"_qs].toArray().isEmpty());
    EXPECT_EQ(r.json[u"Label45"_qs][u"caption"_qs].toString(), u"今日尚无留言"_qs);
    EXPECT_EQ(r.json[u"Label45"_qs][u"link"_qs].toString(), QString());
}

TEST_F(CliInfoTest, ReportsOfAShanghaiAndAShenzhenStock)
{
    // Reports take no --at; nothing in this output depends on the day.
    const CliRun sh = run(withConfig({u"reports"_qs, u"600036"_qs}));
    ASSERT_EQ(sh.exitCode, 0) << sh.standardError.toStdString();
    const QJsonObject rumour = sh.json[u"rumour"_qs].toObject();
    EXPECT_EQ(rumour[u"title"_qs].toString(), u"招商银行董事会审议通过年度利润分配预案"_qs);
    // The caption is the first 16 characters of the 19-character title, followed by three dots;
    // the hint keeps the whole title.
    EXPECT_EQ(rumour[u"caption"_qs].toString(), u"招商银行董事会审议通过年度利润分..."_qs);
    EXPECT_EQ(rumour[u"hint"_qs].toString(), u"招商银行董事会审议通过年度利润分配预案"_qs);
    // Links to other hosts are kept exactly as written on the page.
    EXPECT_EQ(rumour[u"link"_qs].toString(),
              u"http://finance.example/stock/s/2024-03-05/doc-ikftssap1234567.shtml"_qs);
    const QJsonObject report = sh.json[u"report"_qs].toObject();
    // This 20-character caption is not shortened, so the cut applies to the rumour line only.
    EXPECT_EQ(report[u"caption"_qs].toString(), u"招商银行：零售业务稳健，资产质量保持优异"_qs);
    EXPECT_EQ(report[u"hint"_qs].toString(), report[u"caption"_qs].toString());
    EXPECT_EQ(report[u"link"_qs].toString(),
              u"http://stock.example/go.php/vReport_Show/kind/search/rptid/764000001/index.phtml"_qs);

    // The "sz" page: a rumour anchor without a title attribute, and no report section.
    const CliRun sz = run(withConfig({u"reports"_qs, u"000001"_qs}));
    ASSERT_EQ(sz.exitCode, 0) << sz.standardError.toStdString();
    EXPECT_EQ(sz.json[u"currentName"_qs].toString(), u"平安银行"_qs);
    // With no title attribute, the hint is taken from the anchor's text.
    EXPECT_EQ(sz.json[u"rumour"_qs][u"hint"_qs].toString(), u"平安银行公告称拟发行二级资本债券不超过三百亿元"_qs);
    // A page with no report section gives a JSON null, not an empty object.
    EXPECT_TRUE(sz.json[u"report"_qs].isNull());
}

TEST_F(CliInfoTest, NoticesListsTheWindowsRowsAndTodaysLine)
{
    // The --at day matches the first notice's date, which sets the red, badged line.
    const CliRun r = runAt(u"2024-03-05 16:00:00"_qs, {u"notices"_qs, u"600036"_qs});
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(r.json[u"GroupBox6"_qs].toString(), u"招商银行(600036)个股最新信息"_qs);
    EXPECT_EQ(r.json[u"TForm2"_qs].toString(), u"招商银行(600036) 的所有公告"_qs);
    // The header entries stay in the lists as read.
    EXPECT_EQ(texts(r.json[u"titles"_qs]).first(), u"公告标题"_qs);
    // Dates keep the page's own form, including one without zero padding. The header entry makes
    // each list one longer than rows: four dates against three rows.
    EXPECT_EQ(texts(r.json[u"dates"_qs]),
              (QStringList{u"公告时间"_qs, u"2024-03-05"_qs, u"2024-3-1"_qs, u"2024-02-20"_qs}));
    EXPECT_EQ(texts(r.json[u"links"_qs]).size(), 4);
    const QJsonArray rows = r.json[u"rows"_qs].toArray();
    ASSERT_EQ(rows.size(), 3);
    // Row numbers start at 1.
    EXPECT_EQ(rows[0][u"number"_qs].toInt(), 1);
    EXPECT_EQ(fieldOf(rows, "title"),
              (QStringList{u"第十二届董事会第三十次会议决议公告"_qs, u"招商银行:关于召开2023年度业绩说明会的公告"_qs,
                           u"关于(A股)可转债转股结果的公告"_qs}));
    // Notice links are made absolute against the server's base address.
    EXPECT_EQ(rows[2][u"link"_qs].toString(), server.base() + u"/Notice/600036/AN202402200001.html"_qs);
    EXPECT_EQ(rows[2][u"date"_qs].toString(), u"2024-02-20"_qs);
    const QJsonObject line = r.json[u"Label15"_qs].toObject();
    EXPECT_EQ(line[u"text"_qs].toString(), u"今日有公告,点击查看最新公告"_qs);
    EXPECT_EQ(line[u"colour"_qs].toString(), u"red"_qs);
    EXPECT_TRUE(line[u"badge"_qs].toBool());

    // On the next day no notice date matches, so the line switches to navy with no badge.
    const CliRun later = runAt(u"2024-03-06 09:00:00"_qs, {u"notices"_qs, u"600036"_qs});
    ASSERT_EQ(later.exitCode, 0) << later.standardError.toStdString();
    EXPECT_EQ(later.json[u"Label15"_qs][u"text"_qs].toString(), u"今日无公告,点击查看历史公告"_qs);
    EXPECT_EQ(later.json[u"Label15"_qs][u"colour"_qs].toString(), u"navy"_qs);
    EXPECT_FALSE(later.json[u"Label15"_qs][u"badge"_qs].toBool());
}

TEST_F(CliInfoTest, NoticesOfAPageWithoutTheTableHaveNoRows)
{
    // A reachable page without the table gives empty lists and exit 0. A missing page, by
    // contrast, exits 2.
    server.serveGbk(noticePath, u"<html><body>暂无公告</body></html>"_qs);
    const CliRun r = run(withConfig({u"notices"_qs, u"600036"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_TRUE(r.json[u"titles"_qs].toArray().isEmpty());
    EXPECT_TRUE(r.json[u"rows"_qs].toArray().isEmpty());
    EXPECT_EQ(r.json[u"Label15"_qs][u"text"_qs].toString(), u"今日无公告,点击查看历史公告"_qs);
}

TEST_F(CliInfoTest, CommentFillsBothLabels)
{
    const CliRun r = run(withConfig({u"comment"_qs, u"600036"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(r.json[u"Label9"_qs].toString(), u"招商银行"_qs);
    // The blanks around the comment text are kept.
    EXPECT_EQ(r.json[u"Label10"_qs].toString(), u" 短线有望延续反弹，可适当关注 "_qs);

    // A page without the comment cell: nothing of another stock is shown.
    server.serveGbk(commentPath, u"<html><body>无数据</body></html>"_qs);
    const CliRun none = run(withConfig({u"comment"_qs, u"600036"_qs}));
    ASSERT_EQ(none.exitCode, 0) << none.standardError.toStdString();
    // The comment field is null, and both labels are cleared rather than left holding an earlier
    // stock's text.
    EXPECT_TRUE(none.json[u"comment"_qs].isNull());
    EXPECT_EQ(none.json[u"Label9"_qs].toString(), QString());
    EXPECT_EQ(none.json[u"Label10"_qs].toString(), QString());
}

TEST_F(CliInfoTest, NewsShowsTheFirstHeadlineWithTheTimeGiven)
{
    const CliRun r = runAt(u"2026-12-13 09:31:05"_qs, {u"news"_qs});
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(r.json[u"link"_qs].toString(), u"http://news.example/news/1354,20261213123456789.html"_qs);
    EXPECT_EQ(r.json[u"title"_qs].toString(), u"多家券商上调年度盈利预测"_qs);
    const QJsonObject line = r.json[u"Label48"_qs].toObject();
    // The caption puts the --at clock time in parentheses ahead of the headline.
    EXPECT_EQ(line[u"caption"_qs].toString(), u"快讯(09:31:05)多家券商上调年度盈利预测"_qs);
    EXPECT_EQ(line[u"hint"_qs].toString(), u"多家券商上调年度盈利预测"_qs);
    EXPECT_TRUE(line[u"unread"_qs].toBool());

    // A later --at on the same page changes only the time in the caption.
    EXPECT_EQ(runAt(u"2026-12-13 14:00:00"_qs, {u"news"_qs}).json[u"Label48"_qs][u"caption"_qs].toString(),
              u"快讯(14:00:00)多家券商上调年度盈利预测"_qs);

    // An empty list gives a null link, the searching placeholder caption, and unread false.
    server.serveGbk(newsPath, u"<html><body><ul></ul></body></html>"_qs);
    const CliRun empty = run(withConfig({u"news"_qs}));
    ASSERT_EQ(empty.exitCode, 0) << empty.standardError.toStdString();
    EXPECT_TRUE(empty.json[u"link"_qs].isNull());
    EXPECT_EQ(empty.json[u"Label48"_qs][u"caption"_qs].toString(), u"快讯(正在搜索......)"_qs);
    EXPECT_FALSE(empty.json[u"Label48"_qs][u"unread"_qs].toBool());
}

TEST_F(CliInfoTest, DigestPrintsTheRecordsFourFields)
{
    // extra3 and extra4 come back as empty strings, and popsUp is true when the digest has
    // content.
    const CliRun r = run(withConfig({u"digest"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(r.json[u"text"_qs].toString(), u"今日两市成交放量，沪指收涨1.2%，银行、券商领涨。"_qs);
    EXPECT_EQ(r.json[u"title"_qs].toString(), u"今日收评：沪指放量上涨"_qs);
    EXPECT_EQ(r.json[u"extra3"_qs].toString(), QString());
    EXPECT_EQ(r.json[u"extra4"_qs].toString(), QString());
    EXPECT_TRUE(r.json[u"popsUp"_qs].toBool());
    EXPECT_EQ(r.json[u"Label1"_qs].toString(), u"今日收评：沪指放量上涨"_qs);

    // A body with no record turns popsUp off and leaves Label1 null.
    server.serveGbk(digestPath, u"<html><body bgcolor=\"#FFFFFF\" text=\"#000000\"></body></html>"_qs);
    const CliRun none = run(withConfig({u"digest"_qs}));
    ASSERT_EQ(none.exitCode, 0) << none.standardError.toStdString();
    EXPECT_FALSE(none.json[u"popsUp"_qs].toBool());
    EXPECT_TRUE(none.json[u"Label1"_qs].isNull());
}

TEST_F(CliInfoTest, OnlineReadsTheStartCountThenTheOnlineCount)
{
    const CliRun r = run(withConfig({u"online"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    // The count comes from the online fixture page, and Label20 mirrors it.
    EXPECT_EQ(r.json[u"count"_qs].toString(), u"128"_qs);
    EXPECT_EQ(r.json[u"Label20"_qs].toString(), u"128"_qs);
    QStringList paths;
    // The fixture is built fresh for each test, so requests() holds only this test's first run, in
    // the order it was made.
    for (const testsupport::RecordedRequest& request : server.requests())
        paths << request.path;
    EXPECT_EQ(paths, (QStringList{startCountPath, onlinePath}));

    // A page without a count gives a null count, and Label20 falls back to "0".
    server.serveGbk(onlinePath, u"<html><body>忙</body></html>"_qs);
    const CliRun none = run(withConfig({u"online"_qs}));
    ASSERT_EQ(none.exitCode, 0) << none.standardError.toStdString();
    EXPECT_TRUE(none.json[u"count"_qs].isNull());
    EXPECT_EQ(none.json[u"Label20"_qs].toString(), u"0"_qs);
}

TEST_F(CliInfoTest, PicksAskAsThisInstallationOrTheOneGiven)
{
    const CliRun first = run(withConfig({u"picks"_qs}));
    ASSERT_EQ(first.exitCode, 0) << first.standardError.toStdString();
    const QString id = first.json[u"userid"_qs].toString();
    // With no --userid, an id of 16 characters is generated and sent as the only query item.
    EXPECT_EQ(id.size(), 16);
    EXPECT_EQ(server.lastRequest()->query, u"userid="_qs + id);
    // The id is kept in the data folder: the next run asks as the same installation.
    EXPECT_TRUE(QFile::exists(dataFolder() + u"/gpuserid.dat"_qs));
    // The second run reads the stored file and sends the same id.
    EXPECT_EQ(run(withConfig({u"picks"_qs})).json[u"userid"_qs].toString(), id);

    const CliRun other = run(withConfig({u"picks"_qs, u"--userid"_qs, u"42"_qs}));
    ASSERT_EQ(other.exitCode, 0) << other.standardError.toStdString();
    EXPECT_EQ(other.json[u"userid"_qs].toString(), u"42"_qs);
    // A given --userid is sent instead of the stored one.
    EXPECT_EQ(server.lastRequest()->query, u"userid=42"_qs);

    // The repeated pick is shown once; the grid ends in one blank row.
    const QJsonArray picks = other.json[u"picks"_qs].toArray();
    EXPECT_EQ(fieldOf(picks, "code"), (QStringList{u"600036"_qs, u"000001"_qs}));
    EXPECT_EQ(fieldOf(picks, "name"), (QStringList{u"招商银行"_qs, u"平安银行"_qs}));
    EXPECT_EQ(fieldOf(picks, "time"), (QStringList{u"10:30:00"_qs, u"11:00:00"_qs}));
    EXPECT_TRUE(other.json[u"showWindow"_qs].toBool());
    // The grid has a header row, one row per distinct pick, and a final blank row: 1 + 2 + 1 = 4.
    const QJsonArray grid = other.json[u"grid"_qs].toArray();
    ASSERT_EQ(grid.size(), 4);
    // The header's first cell is empty; data rows start with their 1-based number.
    EXPECT_EQ(texts(grid[0]), (QStringList{QString(), u"股票代码"_qs, u"股票名称"_qs, u"推荐日期"_qs, u"推荐时间"_qs}));
    EXPECT_EQ(texts(grid[2]), (QStringList{u"2"_qs, u"000001"_qs, u"平安银行"_qs, u"2026-12-10"_qs, u"11:00:00"_qs}));
    // The last row holds five empty strings.
    EXPECT_EQ(texts(grid[3]), QStringList(5));

    // An id with letters, an empty id, and one of 33 digits are each refused as usage errors with
    // exit 64.
    for (const QString& bad : {u"4a2"_qs, u""_qs, QString(33, u'1')}) {
        const CliRun refused = run(withConfig({u"picks"_qs, u"--userid"_qs, bad}));
        EXPECT_EQ(refused.exitCode, 64) << bad.toStdString();
    }
}

struct FailureCase {
    const char* name;
    QStringList command;
    QString path;              // the page that fails
    // Set to reply with these bytes; empty to reply with a 404 instead.
    QByteArray body;           // its reply; empty: 404
    // The expected standard error without its line end; null when standard error must stay empty.
    const char* standardError; // null: nothing at all
};

class CliInfoFailureTest : public CliInfoTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CliInfoFailureTest, ExitsTwoWithTheLoadersFailureText)
{
    const FailureCase& c = GetParam();
    if (c.body.isEmpty())
        server.serveStatus(c.path, 404);
    else
        server.serveBytes(c.path, c.body);
    const CliRun r = run(withConfig(c.command));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.standardOutput, QString());
    // A message is expected to end in exactly one newline; with none, standard error must be
    // empty.
    const QString expected = c.standardError ? QString::fromUtf8(c.standardError) + u'\n' : QString();
    EXPECT_EQ(r.standardError, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CliInfoFailureTest,
    ::testing::Values(
        FailureCase{"ForumMissing", {u"forum"_qs, u"600036"_qs}, forumPath, {}, "读取数据出错,或今日无新帖"},
        FailureCase{"ForumNotGbk", {u"forum"_qs, u"600036"_qs}, forumPath, "<li class=l1>\xc4", "读取数据出错,或今日无新帖"},
        FailureCase{"ReportsMissing", {u"reports"_qs, u"600036"_qs}, companyPath, {}, nullptr},
        FailureCase{"NoticesMissing", {u"notices"_qs, u"600036"_qs}, noticePath, {}, nullptr},
        FailureCase{"NoticeDateThatIsNoDate", {u"notices"_qs, u"600036"_qs}, noticePath,
                    "<span class=\"caption\"><a href=\"1.html\">t</a></span><span class=\"time\">2024-2-30</span>",
                    nullptr},
        FailureCase{"CommentMissing", {u"comment"_qs, u"600036"_qs}, commentPath, {}, "获取失败\n获取数据失败......"},
        FailureCase{"NewsMissing", {u"news"_qs}, newsPath, {}, nullptr},
        FailureCase{"DigestMissing", {u"digest"_qs}, digestPath, {}, nullptr},
        FailureCase{"StartCountMissing", {u"online"_qs}, startCountPath, {}, nullptr},
        FailureCase{"OnlineCountMissing", {u"online"_qs}, onlinePath, {}, nullptr}),
    testsupport::CaseName());

// The button's failure is the request's own error, as the application's error box shows it.
TEST_F(CliInfoTest, PicksThatCannotBeFetchedFailWithTheRequestsError)
{
    // The error text begins with the request component's prefix; the rest is whatever the request
    // reports.
    server.serveStatus(picksPath, 404);
    const CliRun r = run(withConfig({u"picks"_qs, u"--userid"_qs, u"42"_qs}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.standardOutput, QString());
    EXPECT_TRUE(r.standardError.startsWith(u"IdHTTP4: "_qs)) << r.standardError.toStdString();
}

TEST_F(CliInfoTest, AFailedStartCountReadsNoOnlineCount)
{
    // When the first request fails, the command stops before the second one.
    server.serveStatus(startCountPath, 404);
    EXPECT_EQ(run(withConfig({u"online"_qs})).exitCode, 2);
    EXPECT_EQ(server.requestCount(onlinePath), 0);
}

struct YesterdayCase {
    const char* name;
    QString at;
    QString path;
};

class CliPanelsDayTest : public CliInfoTest, public ::testing::WithParamInterface<YesterdayCase> {};

// The yesterday's-finance pages name the calendar day before the --at day.
TEST_P(CliPanelsDayTest, YesterdaysFinanceNamesThePreviousDay)
{
    const YesterdayCase& c = GetParam();
    const CliRun r = runAt(c.at, {u"panels"_qs});
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    // The path is /a/ followed by the previous day as yyyyMMdd with zero padding.
    EXPECT_EQ(r.json[u"yesterdayPath"_qs].toString(), c.path);
    for (const QJsonValue& control : r.json[u"controls"_qs].toArray()) {
        const QString name = control[u"control"_qs].toString();
        // Button2 and N16 both open the yesterday path, made absolute against the server's base
        // address.
        if (name == u"Button2"_qs || name == u"N16"_qs) {
            EXPECT_EQ(control[u"address"_qs].toString(), server.base() + c.path) << name.toStdString();
        }
    }
}

// The cases cover month starts (including a leap-year February), a year change, and a mid-month
// day. The pair of October cases checks that day 11 gives day 10 and day 10 gives day 9, each
// written with two digits.
INSTANTIATE_TEST_SUITE_P(
    Days, CliPanelsDayTest,
    ::testing::Values(YesterdayCase{"FirstOfMarch", u"2026-03-01 08:00:00"_qs, u"/a/20260228/"_qs},
                      YesterdayCase{"FirstOfMarchInALeapYear", u"2024-03-01 08:00:00"_qs, u"/a/20240229/"_qs},
                      YesterdayCase{"FifteenthOfMarch", u"2026-03-15 08:00:00"_qs, u"/a/20260314/"_qs},
                      YesterdayCase{"EleventhOfOctober", u"2026-10-11 08:00:00"_qs, u"/a/20261010/"_qs},
                      YesterdayCase{"TenthOfOctober", u"2026-10-10 08:00:00"_qs, u"/a/20261009/"_qs},
                      YesterdayCase{"FirstOfJanuary", u"2027-01-01 00:00:00"_qs, u"/a/20261231/"_qs}),
    testsupport::CaseName());

// Every control in order with what it opens and shows; "资金查询" asks about the stock shown.
TEST_F(CliInfoTest, PanelsListEveryControlWithItsPage)
{
    const CliRun r = runAt(u"2026-12-10 16:00:00"_qs, {u"panels"_qs, u"600036"_qs});
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(r.json[u"currentCode"_qs].toString(), u"600036"_qs);
    const QJsonArray controls = r.json[u"controls"_qs].toArray();
    // The controls come in the window's own order, 19 in all, and the indexes below rely on that
    // order.
    EXPECT_EQ(fieldOf(controls, "control"),
              (QStringList{u"ToolButton13"_qs, u"Button1"_qs, u"Button2"_qs, u"Button3"_qs, u"Button5"_qs,
                           u"Button4"_qs, u"ToolButton14"_qs, u"BitBtn1"_qs, u"BitBtn2"_qs, u"BitBtn3"_qs,
                           u"BitBtn5"_qs, u"BitBtn6"_qs, u"BitBtn4"_qs, u"Label51"_qs, u"Label46"_qs,
                           u"Label47"_qs, u"firstShow"_qs, u"ToolButton16"_qs, u"N16"_qs}));
    const QJsonObject privateFund = controls[0].toObject();
    EXPECT_EQ(privateFund[u"caption"_qs].toString(), u"私募密函"_qs);
    EXPECT_EQ(privateFund[u"browser"_qs].toString(), u"newsletter"_qs);
    EXPECT_EQ(privateFund[u"address"_qs].toString(), server.base() + u"/nc/"_qs);
    // The frame's top is negative: -158, with a height of 658.
    EXPECT_EQ(privateFund[u"frame"_qs][u"top"_qs].toInt(), -158);
    EXPECT_EQ(privateFund[u"frame"_qs][u"height"_qs].toInt(), 658);
    EXPECT_EQ(privateFund[u"newsletterPanel"_qs].toString(), u"show"_qs);
    EXPECT_EQ(privateFund[u"afterHoursPanel"_qs].toString(), u"hide"_qs);
    // Index 10 is BitBtn5; its address carries the shown code as the dm query item.
    const QJsonObject fundQuery = controls[10].toObject();
    EXPECT_EQ(fundQuery[u"caption"_qs].toString(), u"资金查询"_qs);
    EXPECT_EQ(fundQuery[u"address"_qs].toString(), server.base() + u"/ggcx/index.asp?dm=600036"_qs);
    // A control that sets no frame gives a JSON null.
    EXPECT_TRUE(fundQuery[u"frame"_qs].isNull());
    // Index 15 is Label47. It opens no browser and hides the stock-pool box.
    const QJsonObject forumTab = controls[15].toObject();
    EXPECT_EQ(forumTab[u"browser"_qs].toString(), u"none"_qs);
    EXPECT_EQ(forumTab[u"address"_qs].toString(), QString());
    EXPECT_EQ(forumTab[u"stockPoolBox"_qs].toString(), u"hide"_qs);
    EXPECT_EQ(controls[16][u"address"_qs].toString(),
              server.base() + u"/dxdf/admin/gb2312/StockList_1.asp"_qs);
    // Index 18 is N16, which opens in the desktop browser.
    EXPECT_EQ(controls[18][u"browser"_qs].toString(), u"desktop"_qs);
    // Nothing is fetched for the panels, not even the stock's name.
    EXPECT_TRUE(server.requests().isEmpty());
}

// Without a code the panels use the stock the client starts with.
TEST_F(CliInfoTest, PanelsWithoutACodeUseTheRememberedStock)
{
    // Runs panels without a code and returns the code the program settled on.
    const auto fundQuery = [this] {
        const CliRun r = run(withConfig({u"panels"_qs}));
        EXPECT_EQ(r.exitCode, 0) << r.standardError.toStdString();
        return r.json[u"currentCode"_qs].toString();
    };
    // With no stored stock file in the data folder, the code falls back to 000001.
    EXPECT_EQ(fundQuery(), u"000001"_qs);
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    QFile stockFile(dataFolder() + u"/gp06856.dat"_qs);
    ASSERT_TRUE(stockFile.open(QIODevice::WriteOnly));
    // The stored code ends in CRLF; the program reads it without the line end.
    stockFile.write("300750\r\n");
    stockFile.close();
    EXPECT_EQ(fundQuery(), u"300750"_qs);
}

// The information refreshes are not held back by the time of day: their rows run at any moment
// and say how often they come.
TEST_F(CliInfoTest, GatesListTheInformationRefreshes)
{
    // One time in the small hours and one in the morning of another day. The rows must look the
    // same at both.
    for (const QString& at : {u"2026-12-12 03:00:00"_qs, u"2026-12-10 10:00:00"_qs}) {
        const CliRun r = runAt(at, {u"gates"_qs});
        ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
        QStringList every;
        for (const QJsonValue& gate : r.json[u"gates"_qs].toArray()) {
            // Only rows with an every text are information refreshes; the others are skipped.
            if (!gate[u"every"_qs].isString())
                continue;
            every << gate[u"every"_qs].toString();
            EXPECT_TRUE(gate[u"runs"_qs].toBool()) << gate[u"work"_qs].toString().toStdString();
        }
        // The four intervals come in list order, in seconds.
        EXPECT_EQ(every, (QStringList{u"60 s"_qs, u"600 s"_qs, u"30 s"_qs, u"30 s"_qs}));
        const QStringList works = fieldOf(r.json[u"gates"_qs], "work");
        // Each refresh must appear exactly once among all the rows' work texts.
        for (const char* prefix : {"Timer2: forum refresh", "Timer5: news flash",
                                   "Timer5: selected-stocks poll", "Timer9: daily digest"}) {
            EXPECT_EQ(std::count_if(works.begin(), works.end(),
                                    [prefix](const QString& work) {
                                        return work.startsWith(QString::fromLatin1(prefix));
                                    }),
                      1)
                << prefix;
        }
    }
}

} // namespace
