// lantuo-cli recommendations and recommend against a quote feed and a service in the test process.
#include "clifixture.h"

#include <QJsonArray>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Qt::StringLiterals;

class CliCommunityCommandsTest : public CliTest {
protected:
    // Request counts on the post and on the feed. Refusal tests use them to show the program
    // stopped before reaching the network.
    int posts() const { return server.requestCount(u"/gpjg.asp"_s); }
    int lookups() const { return server.requestCount(u"/EM_Quote2007/optional.aspx"_s); }
};

TEST_F(CliCommunityCommandsTest, RecommendationsAreTheFourListsAsStored)
{
    // Each record is delimited by the $a0 to $a4 markers, so the two records give each of the four
    // lists two entries in page order.
    server.serveGbk(u"/gpjgshow.asp"_s,
                    u"<html><body bgcolor=\"#FFFFFF\" text=\"#000000\">"
                    "$a0123.123.123.1$a1招商银行(600036)$a2<b>低估</b>$a32024-05-10 10:30:00$a4\r\n"
                    "$a010.1.2.3$a1*ST海润(600401)$a2博反弹$a32024-05-10 10:31:00$a4</body></html>"_s);
    const CliRun r = run(withConfig({u"recommendations"_s}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    // Entries keep their padding and are not trimmed. The IP entries are 16 characters wide: the
    // first has 13 characters plus 3 blanks. The stock entries are 16 GBK bytes wide: the first
    // has 8 bytes of name plus 8, and the second has 15 bytes plus one blank.
    EXPECT_EQ(r.json[u"ips"_s].toArray(), (QJsonArray{u"123.123.123.1   "_s, u"10.1.2.3        "_s}));
    EXPECT_EQ(r.json[u"stocks"_s].toArray(), (QJsonArray{u"招商银行(600036)"_s, u"*ST海润(600401) "_s}));
    // Markup in a reason comes through unchanged.
    EXPECT_EQ(r.json[u"reasons"_s].toArray(), (QJsonArray{u"<b>低估</b>"_s, u"博反弹"_s}));
    EXPECT_EQ(r.json[u"times"_s].toArray(), (QJsonArray{u"2024-05-10 10:30:00"_s, u"2024-05-10 10:31:00"_s}));

    // Serving the same path again replaces the earlier answer. A 503 makes the command exit 2 with
    // nothing on standard output.
    server.serveStatus(u"/gpjgshow.asp"_s, 503);
    const CliRun down = run(withConfig({u"recommendations"_s}));
    EXPECT_EQ(down.exitCode, 2);
    EXPECT_TRUE(down.standardOutput.isEmpty());
}

TEST_F(CliCommunityCommandsTest, ASuccessfulPostPrintsTheMessageAndWhatWasSent)
{
    server.serveGbk(u"/gpjg.asp"_s, u"<body text=\"#000000\">荐股成功</body>"_s);
    // The reason holds a tab and angle brackets. This checks that the tab is sent and printed as a
    // blank and that the brackets are percent-encoded in the body.
    const CliRun r = run(withConfig({u"recommend"_s, u"600036"_s, u"低估\t<值得>持有"_s}));
    ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    // The message is the program's own success text, not the server's body. The name comes from
    // the feed record for the code.
    EXPECT_EQ(r.json[u"message"_s].toString(), u"本次您的荐股操作成功，感谢您的参与！"_s);
    EXPECT_EQ(r.json[u"name"_s].toString(), u"招商银行"_s);
    EXPECT_EQ(r.json[u"reason"_s].toString(), u"低估 <值得>持有"_s);
    // 招商银行, 低估, 值得, 持有 in GBK; the tab went as a blank.
    EXPECT_EQ(server.lastRequest()->body,
              "gpdm=600036&gpmc=%D5%D0%C9%CC%D2%F8%D0%D0&tjly=%B5%CD%B9%C0%20%3C%D6%B5%B5%C3%3E%B3%D6%D3%D0");
}

struct RefusalCase {
    const char* name;
    QString code;
    QString reason;
    // Set when the post should answer with these bytes; empty when it should answer with a 503
    // instead.
    std::optional<QByteArray> reply; // the post's answer (GBK); nothing: the service fails
    // True serves a 503 on the feed, so the stock lookup itself fails.
    bool feedDown;
    QString message;
    // Whether the case gets as far as the post. Refusals raised earlier must leave posts() at 0.
    bool posted;
};

class CliRecommendRefusalTest : public CliCommunityCommandsTest,
                                public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliRecommendRefusalTest, StopsAtTheFirstMessage)
{
    const RefusalCase& c = GetParam();
    // The post route is answered even in cases meant to refuse earlier. A wrong post is therefore
    // counted by posts() instead of failing for some other reason.
    if (c.reply)
        server.serveBytes(u"/gpjg.asp"_s, *c.reply);
    else
        server.serveStatus(u"/gpjg.asp"_s, 503);
    if (c.feedDown)
        server.serveStatus(u"/EM_Quote2007/optional.aspx"_s, 503);
    const CliRun r = run(withConfig({u"recommend"_s, c.code, c.reason}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.standardError.trimmed(), c.message);
    EXPECT_TRUE(r.standardOutput.isEmpty());
    EXPECT_EQ(posts(), c.posted ? 1 : 0);
}

QByteArray gbk(const QString& text)
{
    // Encodes with Qt's GBK encoder, so replies arrive in the service's encoding.
    return QStringEncoder("GBK").encode(text);
}

// A reply that contains 成功, for cases that must refuse before any post is made.
const QByteArray posted = gbk(u"荐股成功"_s);

INSTANTIATE_TEST_SUITE_P(
    Refusals, CliRecommendRefusalTest,
    ::testing::Values(
        RefusalCase{"FiveDigits", u"60003"_s, u"r"_s, posted, false, u"必须输入六位股票代码!"_s, false},
        RefusalCase{"NotDigits", u"60003a"_s, u"r"_s, posted, false, u"必须输入六位股票代码!"_s, false},
        RefusalCase{"UnknownCode", u"600037"_s, u"r"_s, posted, false, u"输入的股票代码不存在，请重新输入!"_s, false},
        RefusalCase{"FeedDown", u"600036"_s, u"r"_s, posted, true, u"获取股票信息失败，请检查网络!"_s, false},
        RefusalCase{"BlankReason", u"600036"_s, u" \t "_s, posted, false, u"必须输入荐股理由!"_s, false},
        RefusalCase{"ReasonPastSixtyBytes", u"600036"_s, QString(31, u'好'), posted, false,
                    u"推荐理由（最多30个字）"_s, false},
        RefusalCase{"Limit", u"600036"_s, u"r"_s, gbk(u"今日荐股次数超过2次"_s), false,
                    u"今日您荐股的次数超过2次，提交失败!"_s, true},
        RefusalCase{"NeitherWord", u"600036"_s, u"r"_s, gbk(u"稍后再试"_s), false,
                    u"the service answered neither 成功 nor 超过"_s, true},
        RefusalCase{"PostFails", u"600036"_s, u"r"_s, std::nullopt, false, u"网络故障，请稍后再试"_s, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliCommunityCommandsTest, RecommendWantsACodeAndAReason)
{
    const CliRun r = run(withConfig({u"recommend"_s, u"600036"_s}));
    // Exit code 64 marks a usage error. The missing reason is caught before any feed lookup.
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_EQ(lookups(), 0);
}

} // namespace
