// The recommendation window's fields: what the reason field keeps and sends, the checks of "确定"
// in their order, and the code field's lookup against a quote feed in the test process.
#include "community/recommendationentry.h"
#include "net/httpclient.h"
#include "net/silentabort.h"
#include "support/httpfixture.h"
#include "support/namedcase.h"
#include "support/recorders.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace community {
// Lets gtest print a refusal as its message plus the field that gets focus.
void PrintTo(const EntryRefusal& refusal, std::ostream* os)
{
    *os << refusal.message.toStdString() << (refusal.focus == EntryField::Code ? " (code)" : " (reason)");
}
} // namespace community

namespace {

using namespace Qt::StringLiterals;
using community::EntryField;
using community::EntryRefusal;
using community::RecommendationEntry;
using testsupport::PrintTo;

const QString noReason = u"必须输入荐股理由!"_s;
const QString tooLong = u"推荐理由（最多30个字）"_s;

// typed is the field's text, sent is what would be posted, and refusal is what "确定" says, or none.
struct ReasonCase {
    const char* name;
    QString typed;
    QString sent;
    std::optional<QString> refusal;
};

class ReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonTest, SentFormAndRefusal)
{
    EXPECT_EQ(community::sentReason(GetParam().typed), GetParam().sent);
    EXPECT_EQ(community::reasonRefusal(GetParam().typed), GetParam().refusal);
}

// Every control character becomes one blank; for example, "\t\r\n\x7f" becomes four blanks and is
// still refused as empty. The limit is 60 GBK bytes, not 30 characters: 30 Chinese (60 bytes) and
// 60 letters pass, while 31 Chinese (62) and 61 letters are refused. Text is never trimmed or
// stripped of markup.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ReasonTest,
    ::testing::Values(
        ReasonCase{"Empty", QString(), QString(), noReason},
        ReasonCase{"Blanks", u"   "_s, u"   "_s, noReason},
        ReasonCase{"FullWidthBlanks", u"　　"_s, u"　　"_s, noReason},
        ReasonCase{"ControlCharactersOnly", u"\t\r\n\x7f"_s, u"    "_s, noReason},
        ReasonCase{"NotTrimmed", u"  业绩稳健 "_s, u"  业绩稳健 "_s, std::nullopt},
        ReasonCase{"LineBreaksBecomeBlanks", u"业绩\r\n稳健\x1b[31m"_s, u"业绩  稳健 [31m"_s, std::nullopt},
        ReasonCase{"MarkupIsText", u"<b>PE<10</b> & <img src=x>"_s, u"<b>PE<10</b> & <img src=x>"_s, std::nullopt},
        ReasonCase{"ThirtyChineseCharacters", QString(30, u'好'), QString(30, u'好'), std::nullopt},
        ReasonCase{"ThirtyOneChineseCharacters", QString(31, u'好'), QString(31, u'好'), tooLong},
        ReasonCase{"SixtyLetters", QString(60, u'a'), QString(60, u'a'), std::nullopt},
        ReasonCase{"SixtyOneLetters", QString(61, u'a'), QString(61, u'a'), tooLong},
        ReasonCase{"OutsideGbk", u"涨停\U0001F680"_s, u"涨停\U0001F680"_s,
                   u"the reason holds characters GBK cannot carry"_s}),
    testsupport::CaseName());

struct KeptCase {
    const char* name;
    QString text;
    QString kept;
};

class KeptReasonTest : public ::testing::TestWithParam<KeptCase> {};

// Pasted text is cut to what fits in 60 GBK bytes. 59 letters plus "好" would need 61, so the cut
// falls before "好", and the "b" after it is lost as well. Characters GBK cannot encode are
// dropped.
TEST_P(KeptReasonTest, TheFieldHoldsSixtyBytesOfGbk)
{
    EXPECT_EQ(community::keptReason(GetParam().text), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Pasted, KeptReasonTest,
    ::testing::Values(
        KeptCase{"ShortStaysWhole", u"业绩稳健"_s, u"业绩稳健"_s},
        KeptCase{"ThirtyOneChineseCutToThirty", QString(31, u'好'), QString(30, u'好')},
        // 59 bytes of letters leave no room for a character of two bytes.
        KeptCase{"NoHalfCharacter", QString(59, u'a') + u"好b"_s, QString(59, u'a')},
        KeptCase{"ControlCharactersBecomeBlanks", u"a\tb\nc"_s, u"a b c"_s},
        KeptCase{"OutsideGbkDropped", u"涨\U0001F680停"_s, u"涨停"_s}),
    testsupport::CaseName());

// Each step is what the window does to the entry; the refusal is what "确定" then says.
struct CheckCase {
    const char* name;
    // Replays, in order, what the window does to the entry before "确定" is pressed.
    std::function<void(RecommendationEntry&)> steps;
    std::optional<EntryRefusal> refusal;
};

class ConfirmCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ConfirmCheckTest, FirstRefusalInOrder)
{
    RecommendationEntry entry;
    GetParam().steps(entry);
    // refusal() gives only the first failing check, so each case pins the order of the checks.
    EXPECT_EQ(entry.refusal(), GetParam().refusal);
}

// Both code refusals focus the code field; a reason refusal focuses the reason field.
const EntryRefusal sixDigits{u"必须输入六位股票代码!"_s, EntryField::Code};
const EntryRefusal correctCode{u"必须输入正确的股票代码!"_s, EntryField::Code};

// A code followed by a successful lookup of that same code, which is what makes the name valid for
// it.
void foundZhaoshang(RecommendationEntry& entry)
{
    entry.setCode(u"600036"_s);
    entry.lookedUp(u"600036"_s, u"招商银行"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ConfirmCheckTest,
    ::testing::Values(
        CheckCase{"Nothing", [](RecommendationEntry&) {}, sixDigits},
        CheckCase{"FiveDigitsBeforeTheName",
                  [](RecommendationEntry& e) {
                      foundZhaoshang(e);
                      // The code's length is checked before the name: a looked-up name does not
                      // save a five-digit code.
                      e.setCode(u"60003"_s);
                      e.setReason(u"r"_s);
                  },
                  sixDigits},
        CheckCase{"NotLookedUp", [](RecommendationEntry& e) { e.setCode(u"600036"_s); }, correctCode},
        CheckCase{"UnknownCode",
                  [](RecommendationEntry& e) {
                      foundZhaoshang(e);
                      e.setCode(u"600037"_s);
                      // An empty name from the lookup means the code is unknown.
                      e.lookedUp(u"600037"_s, QString());
                      e.setReason(u"r"_s);
                  },
                  correctCode},
        // A failed lookup leaves the previous stock's name beside the new code: never posted.
        CheckCase{"NameOfAnotherCode",
                  [](RecommendationEntry& e) {
                      foundZhaoshang(e);
                      // The name is still 招商银行 but belongs to 600036, so 000001 is refused.
                      e.setCode(u"000001"_s);
                      e.setReason(u"r"_s);
                  },
                  correctCode},
        CheckCase{"BlankReason",
                  [](RecommendationEntry& e) {
                      foundZhaoshang(e);
                      e.setReason(u"  "_s);
                  },
                  EntryRefusal{noReason, EntryField::Reason}},
        CheckCase{"RetypedDigitKeepsTheName",
                  [](RecommendationEntry& e) {
                      foundZhaoshang(e);
                      e.setCode(u"60003"_s);
                      // Going back to the looked-up code makes the kept name valid again, with no
                      // new lookup.
                      e.setCode(u"600036"_s);
                      e.setReason(u"r"_s);
                  },
                  std::nullopt}),
    testsupport::CaseName());

TEST(RecommendationEntryTest, OnlySixDigitsAskForALookupEveryTime)
{
    RecommendationEntry entry;
    // setCode returns true only for exactly six digits, and it does so again each time, even for a
    // code already looked up. Letters and seven digits return false.
    EXPECT_FALSE(entry.setCode(u"60003"_s));
    EXPECT_TRUE(entry.setCode(u"600036"_s));
    EXPECT_FALSE(entry.setCode(u"60003"_s));
    EXPECT_TRUE(entry.setCode(u"600036"_s)) << "a digit deleted and typed again";
    EXPECT_FALSE(entry.setCode(u"60003a"_s));
    EXPECT_FALSE(entry.setCode(u"6000361"_s));
}

TEST(RecommendationEntryTest, PostsTheCodeTheNameAndTheReasonAsSent)
{
    RecommendationEntry entry;
    foundZhaoshang(entry);
    entry.setReason(u" 低估\n值得<持有> "_s);
    ASSERT_EQ(entry.refusal(), std::nullopt);
    // The post carries the reason in its sent form: the line break becomes a blank, and the outer
    // blanks and the markup stay.
    EXPECT_EQ(entry.post(), (community::RecommendationPost{u"600036"_s, u"招商银行"_s, u" 低估 值得<持有> "_s}));
    // clear() empties the code, the name and the reason.
    entry.clear();
    EXPECT_EQ(entry.code(), QString());
    EXPECT_EQ(entry.name(), QString());
    EXPECT_EQ(entry.reason(), QString());
}

class CodeLookupTest : public ::testing::Test {
protected:
    CodeLookupTest()
    {
        // Only fav=600036 is known; any other code gets an empty quote, and down gives 503.
        feed.serve(u"/EM_Quote2007/optional.aspx"_s,
                   [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
                       if (down) {
                           responder.write(QHttpServerResponder::StatusCode::ServiceUnavailable);
                           return;
                       }
                       const bool known = request.query().queryItemValue(u"fav"_s) == u"600036"_s;
                       responder.write(known ? "var q=\"1,600036,招商银行,12.34,-1.25%,-0.16,\";"
                                             : "var q=\"\";",
                                       "text/html; charset=utf-8");
                   });
    }

    testsupport::HttpFixture feed;
    net::HttpClient client{u"TForm3.IdHTTP1"_s};
    testsupport::RecordingPrompter prompter;
    bool down = false;
};

TEST_F(CodeLookupTest, AKnownCodeShowsItsNameAnUnknownOneIsRefused)
{
    RecommendationEntry entry;
    entry.setCode(u"600036"_s);
    EXPECT_TRUE(community::lookUpCode(entry, client, feed.base(), prompter));
    EXPECT_EQ(entry.name(), u"招商银行"_s);
    EXPECT_TRUE(prompter.errors.isEmpty());

    entry.setCode(u"600037"_s);
    // An unknown code returns false, clears the name and shows one error.
    EXPECT_FALSE(community::lookUpCode(entry, client, feed.base(), prompter));
    EXPECT_EQ(entry.name(), QString());
    EXPECT_EQ(prompter.errors, QStringList{u"输入的股票代码不存在，请重新输入!"_s});
}

TEST_F(CodeLookupTest, AFailedLookupShowsTheSettingsWindowsBoxAndLeavesTheNameShown)
{
    RecommendationEntry entry;
    entry.setCode(u"600036"_s);
    community::lookUpCode(entry, client, feed.base(), prompter);
    down = true;
    entry.setCode(u"000001"_s);
    // The failed lookup shows the network error and then throws SilentAbort. The old name stays
    // beside 000001, so "确定" still refuses it.
    EXPECT_THROW(community::lookUpCode(entry, client, feed.base(), prompter), net::SilentAbort);
    EXPECT_EQ(prompter.errors, QStringList{u"获取股票信息失败，请检查网络!"_s});
    EXPECT_EQ(entry.name(), u"招商银行"_s);
    EXPECT_EQ(entry.refusal()->message, correctCode.message);
}

} // namespace
