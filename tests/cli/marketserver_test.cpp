// lantuo-cli bigorder, flow, tenday, capflow and holdings, forum, reports, notices, comment and
// news, and the own service's digest, online count, selected stocks, recommendations and channel
// list, against a real lantuo-server --market whose clock stands at
// Thursday 2026-12-10 10:31:00: every site key points at it.
#include "clifixture.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

// The same moment goes to the server as --at with --frozen and to each stock command as --at, so
// both sides agree on the trading day. The dates below follow from it: it is a Thursday at 10:31,
// so the last closed day is 12月9日 and two half-hour windows have finished.
const QString kMoment = u"2026-12-10 10:31:00"_qs;

// The server binary on a free port with its own data folder, stopped with SIGTERM.
class MarketServer final {
public:
    // Starts the server on port 0 and reads its merged output until the "listening on" line gives
    // the base URL. The loop stops early if the process exits. If it gives up after 15 s, m_base
    // stays empty, and SetUp then fails every test with a message.
    explicit MarketServer(const QString& dataDir)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(LANTUO_SERVER_BIN),
                        {u"--market"_qs, u"--port"_qs, u"0"_qs, u"--data"_qs, dataDir, u"--at"_qs,
                         kMoment, u"--frozen"_qs});
        // Captures the whole URL, including whichever port the server picked, so tests never need
        // to know the port in advance.
        static const QRegularExpression listening(u"listening on (http://127\\.0\\.0\\.1:\\d+)"_qs);
        QByteArray output;
        const QDeadlineTimer deadline(15000);
        // The output is collected into one buffer and the whole buffer is matched again on each
        // pass, so a "listening on" line split across two reads is still found.
        while (m_base.isEmpty() && !deadline.hasExpired()
               && m_process.state() != QProcess::NotRunning) {
            // Waits at most 100 ms per pass, so a process that has already died ends the loop on
            // the next state check instead of after the full deadline.
            m_process.waitForReadyRead(100);
            output += m_process.readAll();
            m_base = listening.match(QString::fromUtf8(output)).captured(1);
        }
    }
    // Sends SIGTERM first so the server can shut down and write its data folder. It falls back to
    // a hard kill after 10 s. A server that has already exited is left alone.
    ~MarketServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    // The object owns a live child process, so a copy or move would leave two owners stopping the
    // same server.
    Q_DISABLE_COPY_MOVE(MarketServer)

    // Empty when the server did not come up.
    QString base() const { return m_base; }

private:
    QProcess m_process;
    // Stays empty until the listening line has been matched; base() hands this to callers as the
    // "did not start" signal.
    QString m_base;
};

class CliMarketServerTest : public CliTest {
protected:
    // One server and one data folder serve the whole suite, so service state such as the day's
    // recommendation count and the online count carries from one test into the next.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_server = std::make_unique<MarketServer>(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        // The server is stopped before its temporary data folder is removed, so the process never
        // runs against a deleted folder.
        s_server.reset();
        s_dir.reset();
    }

    // Every test points the client's config at this run's base URL; all site keys therefore reach
    // the local server.
    void SetUp() override
    {
        ASSERT_FALSE(s_server->base().isEmpty()) << "lantuo-server --market did not start";
        writeConfig(s_server->base());
    }

    // The command for 招商银行 at the server's moment; exit 0 expected.
    QJsonObject runFor(const char* command)
    {
        // Uses EXPECT rather than ASSERT, so a failed run still returns its (possibly empty) JSON
        // and the caller's checks report what is missing.
        const CliRun r = run(withConfig({u"--at"_qs, kMoment, QString::fromLatin1(command), u"600036"_qs}));
        EXPECT_EQ(r.exitCode, 0) << r.standardError.toStdString();
        return r.json;
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::unique_ptr<MarketServer> s_server;
};

std::unique_ptr<QTemporaryDir> CliMarketServerTest::s_dir;
std::unique_ptr<MarketServer> CliMarketServerTest::s_server;

// Items that are not numbers add 0 through toLongLong; for example {"3", "x", "5"} sums to 8.
qint64 sum(const QStringList& items)
{
    qint64 total = 0;
    for (const QString& item : items)
        total += item.toLongLong();
    return total;
}

TEST_F(CliMarketServerTest, BigOrderHasTwoWindowsTenDaysAndAWholePie)
{
    const QJsonObject json = runFor("bigorder");
    EXPECT_EQ(json[u"currentName"_qs].toString(), u"招商银行"_qs);
    EXPECT_FALSE(json[u"noDataYet"_qs].toBool());
    // At 10:31 only 09:30-10:00 and 10:00-10:30 are complete, hence two buy and two sell values.
    EXPECT_EQ(texts(json[u"halfHourBuy"_qs]).size(), 2);
    EXPECT_EQ(texts(json[u"halfHourSell"_qs]).size(), 2);
    const QJsonObject chart1 = json[u"Chart1"_qs].toObject();
    EXPECT_EQ(chart1[u"caption"_qs].toString(), u"招商银行(600036)今日每半小时大单成交分布图"_qs);
    EXPECT_TRUE(chart1[u"complete"_qs].toBool());
    EXPECT_EQ(texts(json[u"dailyLabels"_qs]).size(), 10);
    EXPECT_EQ(texts(json[u"dailyLabels"_qs]).last(), u"12月9日"_qs);
    EXPECT_EQ(texts(json[u"pieValues"_qs]).size(), 8);
    // Eight slices that must add up to exactly 100, so rounding in the server's shares is caught
    // here.
    EXPECT_EQ(sum(texts(json[u"pieValues"_qs])), 100);
}

TEST_F(CliMarketServerTest, FlowTotalsAreTheHalfHourSums)
{
    const QJsonObject json = runFor("flow");
    const qint64 bought = sum(texts(json[u"halfHourBuy"_qs]));
    const qint64 sold = sum(texts(json[u"halfHourSell"_qs]));
    EXPECT_GT(bought + sold, 0);
    const QString totals = json[u"totals"_qs].toObject()[u"text"_qs].toString();
    // The totals line must begin with the two half-hour sums; for example, buys of 3 and 5 must
    // read "今日大单流入:8万股".
    EXPECT_TRUE(totals.startsWith(QStringLiteral("今日大单流入:%1万股 大单流出:%2万股").arg(bought).arg(sold)))
        << totals.toStdString();
    // 10:00-10:30 is the window completed last.
    EXPECT_EQ(json[u"announcement"_qs].toObject()[u"window"_qs].toInt(), 1);
}

TEST_F(CliMarketServerTest, TenDayShowsTheTenClosedDays)
{
    const QJsonObject json = runFor("tenday");
    const QJsonObject chart = json[u"Chart2"_qs].toObject();
    EXPECT_EQ(chart[u"caption"_qs].toString(), u"招商银行(600036)近10日大单成交分布图"_qs);
    // Counting back ten weekdays from 12月9日 (9, 8, 7, 4, 3, 2, 1, 11/30, 27, 26) gives 11月26日 as
    // the oldest label.
    EXPECT_EQ(texts(chart[u"labels"_qs]).first(), u"11月26日"_qs);
    EXPECT_EQ(texts(chart[u"labels"_qs]).last(), u"12月9日"_qs);
    EXPECT_TRUE(json[u"Label1"_qs].toObject()[u"text"_qs].toString().startsWith(u"近10日 大单流入:"_qs));
}

TEST_F(CliMarketServerTest, CapitalFlowHasAMinuteRowEachAndFlowInEveryClass)
{
    const QJsonObject json = runFor("capflow");
    const QStringList times = texts(json[u"times"_qs]);
    // One row per minute from 09:31 to 10:31 inclusive: 60 minutes plus the first row gives 61.
    ASSERT_EQ(times.size(), 61);
    EXPECT_EQ(times.first(), u"09:31:00"_qs);
    EXPECT_EQ(times.last(), u"10:31:00"_qs);
    for (const char* investorClass : {"retail", "medium", "large", "main"}) {
        const QStringList column = texts(json[QString::fromLatin1(investorClass)]);
        // Each class must have more than ten non-zero minutes, so an all-zero column fails.
        EXPECT_GT(column.size() - column.count(u"0"_qs), 10) << investorClass;
    }
    EXPECT_EQ(json[u"Label8"_qs].toObject()[u"text"_qs].toString(), u"所有数据来自互联网，据此操作后果自负"_qs);
}

TEST_F(CliMarketServerTest, HoldingsAreThirtyPointsNewestRightmost)
{
    const QJsonObject json = runFor("holdings");
    EXPECT_TRUE(json[u"complete"_qs].toBool());
    EXPECT_EQ(json[u"GroupBox5"_qs].toString(), u"招商银行-最近30日主力散户持仓对比"_qs);
    const QStringList labels = texts(json[u"labels"_qs]);
    ASSERT_EQ(labels.size(), 30);
    // The rightmost of the 30 labels is the newest day.
    EXPECT_EQ(labels.last(), u"9"_qs);
    EXPECT_EQ(json[u"mainForce"_qs].toArray().size(), 30);
    EXPECT_EQ(json[u"retail"_qs].toArray().size(), 30);
}

// The forum lists today's posts up to the server's moment; the client keeps exactly those.
TEST_F(CliMarketServerTest, ForumKeepsTodaysPostsOnly)
{
    const QJsonObject json = runFor("forum");
    EXPECT_EQ(json[u"day"_qs].toString(), u"2026-12-10"_qs);
    const QJsonArray rows = json[u"rows"_qs].toArray();
    ASSERT_FALSE(rows.isEmpty());
    QStringList links;
    for (const QJsonValue& row : rows) {
        EXPECT_TRUE(row[u"openable"_qs].toBool()) << row[u"link"_qs].toString().toStdString();
        // No author may keep a '<', so markup from the page must not reach the author field.
        EXPECT_FALSE(row[u"author"_qs].toString().contains(u'<'));
        links << row[u"link"_qs].toString();
    }
    // removeDuplicates returns how many entries it removed, so 0 means every link kept is
    // distinct.
    EXPECT_EQ(links.removeDuplicates(), 0);
    // The first post kept is the one the latest-comment line shows first.
    const QJsonObject latest = json[u"Label45"_qs].toObject();
    EXPECT_EQ(latest[u"link"_qs].toString(), links.first());
    EXPECT_EQ(latest[u"hint"_qs].toString(), rows.first()[u"title"_qs].toString());
}

TEST_F(CliMarketServerTest, ReportsCutTheCompanyPagesNewestItems)
{
    const QJsonObject json = runFor("reports");
    const QJsonObject rumour = json[u"rumour"_qs].toObject();
    EXPECT_TRUE(rumour[u"openable"_qs].toBool());
    EXPECT_TRUE(rumour[u"link"_qs].toString().endsWith(u".shtml"_qs));
    EXPECT_FALSE(rumour[u"hint"_qs].toString().isEmpty());
    // The cut caption may be at most 19 characters long.
    EXPECT_LE(rumour[u"caption"_qs].toString().size(), 19);
}

TEST_F(CliMarketServerTest, NoticesListRowsUnderTheHeaderAndTodaysLine)
{
    const QJsonObject json = runFor("notices");
    const QStringList dates = texts(json[u"dates"_qs]);
    ASSERT_FALSE(dates.isEmpty());
    // The first date entry is the column header, padded, hence the trim.
    EXPECT_EQ(dates.first().trimmed(), u"公告时间"_qs);
    // The titles list also starts with a header, so it has exactly one more entry than the rows.
    EXPECT_EQ(json[u"rows"_qs].toArray().size(), texts(json[u"titles"_qs]).size() - 1);
    const QJsonObject line = json[u"Label15"_qs].toObject();
    // Only entries below the header count; any notice dated the moment's day turns the line red
    // and shows the badge.
    const bool today = dates.mid(1).contains(u"2026-12-10"_qs);
    EXPECT_EQ(line[u"colour"_qs].toString(), today ? u"red"_qs : u"navy"_qs);
    EXPECT_EQ(line[u"badge"_qs].toBool(), today);
    EXPECT_EQ(json[u"GroupBox6"_qs].toString(), u"招商银行(600036)个股最新信息"_qs);
}

TEST_F(CliMarketServerTest, CommentNamesTheStock)
{
    const QJsonObject json = runFor("comment");
    EXPECT_EQ(json[u"Label9"_qs].toString(), u"招商银行"_qs);
    EXPECT_FALSE(json[u"Label10"_qs].toString().isEmpty());
}

TEST_F(CliMarketServerTest, NewsShowsTheFirstHeadlineAtTheMoment)
{
    // News takes no stock code; only the moment is passed.
    const CliRun r = run(withConfig({u"--at"_qs, kMoment, u"news"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    const QString title = r.json[u"title"_qs].toString();
    ASSERT_FALSE(title.isEmpty());
    EXPECT_TRUE(r.json[u"link"_qs].toString().endsWith(u".html"_qs));
    // The command's clock starts at the moment and runs on; the server's stands still.
    const QString caption = r.json[u"Label48"_qs][u"caption"_qs].toString();
    // Only hours and minutes are fixed, because the command's clock keeps running after it starts
    // at the moment while the server's clock stays frozen.
    EXPECT_TRUE(caption.startsWith(u"快讯(10:31:"_qs)) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(u')' + title)) << caption.toStdString();
}

// The own service's first content: the welcome digest and two picks of the day it first ran.
TEST_F(CliMarketServerTest, DigestIsTheServicesLatestRecord)
{
    // Runs without --at: the digest's date comes from the server's frozen day, not from the
    // client.
    const CliRun r = run(withConfig({u"digest"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(r.json[u"title"_qs].toString(), u"欢迎使用"_qs);
    EXPECT_TRUE(r.json[u"text"_qs].toString().startsWith(u"欢迎使用岚拓股票情报系统"_qs));
    EXPECT_EQ(r.json[u"extra3"_qs].toString(), u"2026-12-10"_qs);
    EXPECT_TRUE(r.json[u"popsUp"_qs].toBool());
}

TEST_F(CliMarketServerTest, OnlineCountsThisClient)
{
    const CliRun r = run(withConfig({u"online"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    bool number = false;
    // The count is sent as a string. toInt sets number to false for non-numeric text, and at least
    // 1 is expected because this client itself is online.
    EXPECT_GE(r.json[u"count"_qs].toString().toInt(&number), 1);
    EXPECT_TRUE(number) << r.json[u"count"_qs].toString().toStdString();
}

TEST_F(CliMarketServerTest, PicksAreTheServicesSelectedStocks)
{
    // Runs with and without a user id, and both must list the same two picks.
    for (const QStringList& command : {QStringList{u"picks"_qs}, QStringList{u"picks"_qs, u"--userid"_qs, u"7"_qs}}) {
        const CliRun r = run(withConfig(command));
        ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
        QStringList picks;
        for (const QJsonValue& pick : r.json[u"picks"_qs].toArray()) {
            picks << pick[u"code"_qs].toString() + u' ' + pick[u"name"_qs].toString() + u' '
                         + pick[u"date"_qs].toString();
        }
        EXPECT_TRUE(picks.contains(u"600036 招商银行 2026-12-10"_qs)) << picks.join(u", "_qs).toStdString();
        EXPECT_TRUE(picks.contains(u"000001 平安银行 2026-12-10"_qs)) << picks.join(u", "_qs).toStdString();
        // The grid holds two more entries than there are picks.
        EXPECT_EQ(r.json[u"grid"_qs].toArray().size(), picks.size() + 2);
    }
}

// Two recommendations a day from one address, then the service's limit; the list shows both.
TEST_F(CliMarketServerTest, RecommendTwiceThenTheDaysLimit)
{
    // 40 one-byte letters fit well under the field's 60 GBK bytes.
    const QString letters(40, u'a'); // 40 bytes: within the field's 60
    // The tab in the reason comes back as a blank in the list, as checked below.
    const CliRun first = run(withConfig({u"recommend"_qs, u"600036"_qs, u"估值\t偏低"_qs}));
    ASSERT_EQ(first.exitCode, 0) << first.standardError.toStdString();
    EXPECT_EQ(first.json[u"message"_qs].toString(), u"本次您的荐股操作成功，感谢您的参与！"_qs);
    const CliRun second = run(withConfig({u"recommend"_qs, u"000001"_qs, letters}));
    ASSERT_EQ(second.exitCode, 0) << second.standardError.toStdString();

    // The service allows two recommendations per day per address, and every run here comes from
    // 127.0.0.1. A third run in the same suite process is refused with exit 2 and the service's
    // own message.
    const CliRun third = run(withConfig({u"recommend"_qs, u"600036"_qs, u"再来"_qs}));
    EXPECT_EQ(third.exitCode, 2);
    EXPECT_EQ(third.standardError.trimmed(), u"今日您荐股的次数超过2次，提交失败!"_qs);

    const CliRun list = run(withConfig({u"recommendations"_qs}));
    ASSERT_EQ(list.exitCode, 0) << list.standardError.toStdString();
    const QJsonArray reasons = list.json[u"reasons"_qs].toArray();
    EXPECT_TRUE(reasons.contains(u"估值 偏低"_qs));
    EXPECT_TRUE(reasons.contains(letters));
    const QJsonArray stocks = list.json[u"stocks"_qs].toArray();
    EXPECT_TRUE(stocks.contains(u"招商银行(600036)"_qs));
    EXPECT_TRUE(stocks.contains(u"平安银行(000001)"_qs));
    // The address is compared in its padded form: nine characters plus trailing blanks, sixteen in
    // all.
    EXPECT_TRUE(list.json[u"ips"_qs].toArray().contains(u"127.0.0.1       "_qs));
}

// The service's first channel list: two categories, a channel and a group heading with two items
// in the first, two channels in the second (the last a programme that ends), every address one
// of the service's own streams.
TEST_F(CliMarketServerTest, ChannelsAreTheServicesList)
{
    const CliRun r = run(withConfig({u"channels"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    EXPECT_EQ(texts(r.json[u"categoryNames"_qs]), QStringList({u"财经频道"_qs, u"新闻频道"_qs}));
    const QJsonArray menus = r.json[u"menus"_qs].toArray();
    // Two categories plus the recent and favourite menus make four.
    ASSERT_EQ(menus.size(), 4);
    const QJsonArray finance = menus[0][u"items"_qs].toArray();
    ASSERT_EQ(finance.size(), 2);
    EXPECT_EQ(finance[0][u"caption"_qs].toString(), u"财经直播"_qs);
    EXPECT_EQ(finance[1][u"caption"_qs].toString(), u"地方财经"_qs);
    QStringList items;
    for (const QJsonValue& item : finance[1][u"submenu"_qs].toArray())
        items << item[u"caption"_qs].toString();
    EXPECT_EQ(items, QStringList({u"上海财经"_qs, u"深圳财经"_qs}));
    QStringList news;
    for (const QJsonValue& item : menus[1][u"items"_qs].toArray())
        news << item[u"caption"_qs].toString();
    EXPECT_EQ(news, QStringList({u"新闻直播"_qs, u"收盘回顾"_qs}));
    for (const QString& address : texts(r.json[u"channelRecords"_qs][u"addresses"_qs])) {
        // Empty addresses belong to categories and group headings; every other address must be one
        // of this server's /tv/ streams.
        if (!address.isEmpty()) {
            EXPECT_TRUE(address.startsWith(s_server->base() + u"/tv/"_qs)) << address.toStdString();
        }
    }
}

} // namespace
