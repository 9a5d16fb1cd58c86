// Posting a recommendation to a service in the test process: the form as GBK bytes, the reply's
// three outcomes with their boxes, and the failure path.
#include "community/recommendationpost.h"
#include "net/silentabort.h"
#include "support/httpfixture.h"
#include "support/namedcase.h"
#include "support/recorders.h"

#include <QHttpServerResponder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using community::PostOutcome;
using testsupport::PrintTo;

// The three constructor values go into the form in order as gpdm, gpmc and tjly, as the body test
// below shows with the same code and name.
const community::RecommendationPost zhaoshang{u"600036"_s, u"招商银行"_s, u"业绩稳健"_s};

// One reply the service gives at /gpjg.asp, the outcome postRecommendation must return for it, and
// the exact texts the prompter must record as error boxes and as message boxes.
struct ReplyCase {
    const char* name;
    QString reply;
    PostOutcome outcome;
    QStringList errors;
    QStringList messages;
};

class PostReplyTest : public ::testing::TestWithParam<ReplyCase> {};

// Each run serves the case's reply as GBK, posts the shared recommendation once, and checks the
// outcome and both box lists. The last check pins the window rule: every outcome closes the window
// except NoAnswer.
TEST_P(PostReplyTest, OutcomeAndItsBox)
{
    const ReplyCase& c = GetParam();
    testsupport::HttpFixture service;
    service.serveGbk(u"/gpjg.asp"_s, c.reply);
    net::HttpClient client(u"TForm16.IdHTTP1"_s);
    testsupport::RecordingPrompter prompter;
    EXPECT_EQ(community::postRecommendation(client, service.base(), zhaoshang, prompter), c.outcome);
    EXPECT_EQ(prompter.errors, c.errors);
    EXPECT_EQ(prompter.messages, c.messages);
    EXPECT_EQ(community::closesWindow(c.outcome), c.outcome != PostOutcome::NoAnswer);
}

// The error box for the limit outcome.
const QString limit = u"今日您荐股的次数超过2次，提交失败!"_s;
// The message box for success; it is a message, not an error.
const QString thanks = u"本次您的荐股操作成功，感谢您的参与！"_s;

// LimitBeforeSuccess shows that a reply holding both the limit word and the success word counts as
// LimitReached, so the limit is tested first. Neither and Empty both give NoAnswer with no box at
// all.
INSTANTIATE_TEST_SUITE_P(
    Replies, PostReplyTest,
    ::testing::Values(
        ReplyCase{"Success", u"<body text=\"#000000\">荐股成功</body>"_s, PostOutcome::Posted, {}, {thanks}},
        ReplyCase{"Limit", u"<body text=\"#000000\">今日荐股次数超过2次</body>"_s, PostOutcome::LimitReached, {limit}, {}},
        ReplyCase{"LimitBeforeSuccess", u"超过 成功"_s, PostOutcome::LimitReached, {limit}, {}},
        ReplyCase{"Neither", u"<body text=\"#000000\">稍后</body>"_s, PostOutcome::NoAnswer, {}, {}},
        ReplyCase{"Empty", QString(), PostOutcome::NoAnswer, {}, {}}),
    testsupport::CaseName());

// The reason mixes the ASCII signs <, space, & and = with two Chinese characters. This checks that
// reserved characters are percent-encoded, including space as %20 rather than +, and that Chinese
// text is sent as GBK bytes.
TEST(RecommendationPostTest, SendsTheThreeFieldsInOrderAsGbkPercentEncoded)
{
    testsupport::HttpFixture service;
    service.serveGbk(u"/gpjg.asp"_s, u"成功"_s);
    net::HttpClient client(u"TForm16.IdHTTP1"_s);
    testsupport::RecordingPrompter prompter;
    community::postRecommendation(client, service.base(),
                                  {u"600036"_s, u"招商银行"_s, u"PE<10 & 好=买"_s}, prompter);
    const auto request = service.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, u"/gpjg.asp"_s);
    EXPECT_EQ(request->header("Content-Type"), "application/x-www-form-urlencoded");
    // 招商银行 and 好 in GBK: D5D0 C9CC D2F8 D0D0, BAC3.
    EXPECT_EQ(request->body, "gpdm=600036&gpmc=%D5%D0%C9%CC%D2%F8%D0%D0&tjly=PE%3C10%20%26%20%BA%C3%3D%C2%F2");
    // After the post, the client is left with the longer read timeout meant for posting.
    EXPECT_EQ(client.readTimeout(), net::HttpClient::postReadTimeoutMsecs);
}

// The serve function prepares the fixture so that the post fails in one specific way.
struct FailureCase {
    const char* name;
    std::function<void(testsupport::HttpFixture&)> serve;
};

class PostFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Every failure must end the same way: one network-fault error box, no message box, and a
// SilentAbort thrown out of postRecommendation.
TEST_P(PostFailureTest, NetworkFaultBoxAndSilentAbort)
{
    testsupport::HttpFixture service;
    GetParam().serve(service);
    net::HttpClient client(u"TForm16.IdHTTP1"_s);
    testsupport::RecordingPrompter prompter;
    EXPECT_THROW(community::postRecommendation(client, service.base(), zhaoshang, prompter), net::SilentAbort);
    EXPECT_EQ(prompter.errors, QStringList{u"网络故障，请稍后再试"_s});
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The failures are a 400 status, a path the fixture never serves, and a reply whose bytes end
// partway through a GBK character. Undecodable text is therefore treated like a network fault.
INSTANTIATE_TEST_SUITE_P(
    Failures, PostFailureTest,
    ::testing::Values(
        FailureCase{"Refused", [](testsupport::HttpFixture& s) { s.serveStatus(u"/gpjg.asp"_s, 400); }},
        FailureCase{"NoSuchPath", [](testsupport::HttpFixture&) {}},
        // "成功" in GBK followed by the first byte of a character cut short.
        FailureCase{"NotGbk", [](testsupport::HttpFixture& s) { s.serveBytes(u"/gpjg.asp"_s, "\xB3\xC9\xB9\xA6\xB3"); }}),
    testsupport::CaseName());

TEST(RecommendationConfirmTest, ARefusalSendsNothingAndAGoodEntryPosts)
{
    testsupport::HttpFixture service;
    service.serveGbk(u"/gpjg.asp"_s, u"成功"_s);
    net::HttpClient client(u"TForm16.IdHTTP1"_s);
    testsupport::RecordingPrompter prompter;
    community::RecommendationEntry entry;
    entry.setCode(u"600036"_s);
    entry.lookedUp(u"600036"_s, u"招商银行"_s);
    // A reason of one space is refused like an empty one.
    entry.setReason(u" "_s);

    const community::Confirmation refused = community::confirmRecommendation(entry, client, service.base(), prompter);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->focus, community::EntryField::Reason);
    EXPECT_FALSE(refused.closesWindow());
    EXPECT_EQ(prompter.errors, QStringList{u"必须输入荐股理由!"_s});
    // The refusal is decided before any request, so the service sees none.
    EXPECT_EQ(service.requestCount(u"/gpjg.asp"_s), 0);

    entry.setReason(u"业绩稳健"_s);
    const community::Confirmation posted = community::confirmRecommendation(entry, client, service.base(), prompter);
    EXPECT_FALSE(posted.refusal);
    EXPECT_EQ(posted.outcome, PostOutcome::Posted);
    EXPECT_TRUE(posted.closesWindow());
    EXPECT_EQ(service.requestCount(u"/gpjg.asp"_s), 1);
}

} // namespace
