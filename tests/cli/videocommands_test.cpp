// lantuo-cli channels against the own service's channel list served in the test process, with
// the recent and favourite channel files in the program's data folder.
#include "clifixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

const QString channelsPath = u"/gp1gettvdata.asp"_qs;

class CliVideoTest : public CliTest {
protected:
    // Records end in "***\r\n" and fields are split by '&'. The expected lists below show how the
    // numeric fields are read: for "上海…&21&312&41" the category is 1, the group is 12 and the
    // level is 1. The "缺标记" record has no mark field and is dropped, so six captions remain from
    // seven records.
    CliVideoTest()
    {
        // A category, a channel whose 30-character address field is scrambled in its first 18
        // characters, a group heading with two items, a second category and a record lacking a
        // mark.
        server.serveGbk(channelsPath,
                        u"<html><body bgcolor=\"#FFFFFF\" text=\"#000000\">"
                        "财经&1&20&31&40***\r\n"
                        "财经直播&1gsso9..016-/-/-097856/tv/finance&21&311&40***\r\n"
                        "地方&1&21&312&40***\r\n"
                        "上海&1gsso9..016-/-/-097856/tv/sh&21&312&41***\r\n"
                        "深圳&1gsso9..016-/-/-097856/tv/sz&21&312&41***\r\n"
                        "缺标记&1&21&313 0***\r\n"
                        "新闻&1&20&32&40***\r\n"
                        "</body></html>"_qs);
    }

    // The file is GBK-encoded, as the client reads it. An ASSERT failure here returns only from
    // this helper; the calling test goes on and checks the output without the file.
    void writeStateFile(const char* name, const QString& text)
    {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QFile file(dataFolder() + u'/' + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringEncoder("GBK").encode(text));
    }
};

TEST_F(CliVideoTest, ChannelsPrintsTheTablesTheLabelsAndTheirMenus)
{
    // This file feeds the recent menu and the next feeds favourites (sources "recent" and
    // "favourites" below). The blank line after the first record adds no item.
    writeStateFile("gpnew06858.dat", u"财经直播&http://127.0.0.1:8856/tv/finance\r\n\r\n"_qs);
    writeStateFile("gpnew06857.dat", u"上海&http://127.0.0.1:8856/tv/sh\r\n"_qs);
    const CliRun r = run(withConfig({u"channels"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();

    const QJsonObject records = r.json[u"channelRecords"_qs].toObject();
    EXPECT_EQ(texts(records[u"captions"_qs]),
              QStringList({u"财经"_qs, u"财经直播"_qs, u"地方"_qs, u"上海"_qs, u"深圳"_qs, u"新闻"_qs}));
    EXPECT_EQ(texts(records[u"addresses"_qs]),
              QStringList({QString(), u"http://127.0.0.1:8856/tv/finance"_qs, QString(), u"http://127.0.0.1:8856/tv/sh"_qs,
                           u"http://127.0.0.1:8856/tv/sz"_qs, QString()}));
    EXPECT_EQ(texts(records[u"categories"_qs]), QStringList({u"0"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"0"_qs}));
    // Groups carry the code without its leading 3: 31 becomes 1, 311 becomes 11, 312 becomes 12.
    EXPECT_EQ(texts(records[u"groups"_qs]), QStringList({u"1"_qs, u"11"_qs, u"12"_qs, u"12"_qs, u"12"_qs, u"2"_qs}));
    EXPECT_EQ(texts(records[u"levels"_qs]), QStringList({u"0"_qs, u"0"_qs, u"0"_qs, u"1"_qs, u"1"_qs, u"0"_qs}));

    EXPECT_EQ(texts(r.json[u"categoryNames"_qs]), QStringList({u"财经"_qs, u"新闻"_qs}));
    EXPECT_EQ(texts(r.json[u"categoryKeys"_qs]), QStringList({u"1"_qs, u"2"_qs}));
    // Top entries are the level-0 channels and headings inside category 1; the level-1 items go to
    // groupEntries.
    EXPECT_EQ(fieldOf(r.json[u"topEntries"_qs], "caption"), QStringList({u"财经直播"_qs, u"地方"_qs}));
    EXPECT_EQ(fieldOf(r.json[u"topEntries"_qs], "address"), QStringList({u"http://127.0.0.1:8856/tv/finance"_qs, QString()}));
    EXPECT_EQ(fieldOf(r.json[u"groupEntries"_qs], "caption"), QStringList({u"上海"_qs, u"深圳"_qs}));
    EXPECT_EQ(fieldOf(r.json[u"groupEntries"_qs], "group"), QStringList({u"12"_qs, u"12"_qs}));

    const QJsonArray labels = r.json[u"labels"_qs].toArray();
    EXPECT_EQ(fieldOf(labels, "caption"), QStringList({u"财经"_qs, u"新闻"_qs, u"最近观看"_qs, u"收 藏 夹"_qs}));
    // The fourth label, the favourites label, is placed at (320, 80).
    EXPECT_EQ(labels.last()[u"left"_qs].toInt(), 320);
    EXPECT_EQ(labels.last()[u"top"_qs].toInt(), 80);

    const QJsonArray menus = r.json[u"menus"_qs].toArray();
    ASSERT_EQ(menus.size(), 4);
    const QJsonArray finance = menus[0][u"items"_qs].toArray();
    EXPECT_EQ(fieldOf(finance, "caption"), QStringList({u"财经直播"_qs, u"地方"_qs}));
    EXPECT_EQ(fieldOf(finance[1][u"submenu"_qs], "caption"), QStringList({u"上海"_qs, u"深圳"_qs}));
    // 新闻 has no channel records, so its menu is empty.
    EXPECT_TRUE(menus[1][u"items"_qs].toArray().isEmpty());
    EXPECT_EQ(fieldOf(menus[2][u"items"_qs], "caption"), QStringList({u"财经直播"_qs}));
    EXPECT_EQ(fieldOf(menus[2][u"items"_qs], "source"), QStringList({u"recent"_qs}));
    EXPECT_EQ(fieldOf(menus[3][u"items"_qs], "caption"), QStringList({u"上海"_qs}));
    EXPECT_EQ(fieldOf(menus[3][u"items"_qs], "source"), QStringList({u"favourites"_qs}));
}

TEST_F(CliVideoTest, WithoutStateFilesTheRecentAndFavouriteMenusAreEmpty)
{
    const CliRun r = run(withConfig({u"channels"_qs}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    const QJsonArray menus = r.json[u"menus"_qs].toArray();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_TRUE(menus[2][u"items"_qs].toArray().isEmpty());
    EXPECT_TRUE(menus[3][u"items"_qs].toArray().isEmpty());
}

TEST_F(CliVideoTest, AListThatIsNoServicePageFailsSilently)
{
    // Each serve replaces the route's reply, so each pass tests one kind of failure: a page
    // lacking the service's opening markup, then an HTTP 500. In both cases the command must exit
    // 2 and print nothing at all.
    for (const auto& serve : std::vector<std::function<void()>>{
             [this] { server.serveGbk(channelsPath, u"<body>财经&1&20&31&40***</body>"_qs); },
             [this] { server.serveStatus(channelsPath, 500); }}) {
        serve();
        const CliRun r = run(withConfig({u"channels"_qs}));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.standardError.isEmpty()) << r.standardError.toStdString();
        EXPECT_TRUE(r.standardOutput.isEmpty());
    }
}

TEST_F(CliVideoTest, ChannelsTakesNoArgument)
{
    // Any extra argument is a usage error with exit 64, before anything is fetched.
    EXPECT_EQ(run(withConfig({u"channels"_qs, u"1"_qs})).exitCode, 64);
}

} // namespace
