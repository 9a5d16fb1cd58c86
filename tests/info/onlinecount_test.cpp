// The online count: the service's number between its body marker and "</body>", and when the
// Timer2 tick reads it.
#include "info/onlinecount.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testsupport::PrintTo;

TEST(OnlineCountTest, AddressesAndASavedPage)
{
    // Startup reads two pages; the recurring count reads only the second one.
    EXPECT_EQ(info::startupCountAddresses(u"http://svc.example"_s),
              (QStringList{u"http://svc.example/gpall.asp"_s, u"http://svc.example/gpreadall.asp"_s}));
    EXPECT_EQ(info::onlineCountAddress(u"http://svc.example"_s), u"http://svc.example/gpreadall.asp"_s);
    EXPECT_EQ(info::readOnlineCount(testsupport::fixturePage(u"service/gpreadall.htm"_s)), u"128"_s);
}

struct ReadCase {
    const char* name;
    QString page;
    std::optional<QString> count;
};

class OnlineCountReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(OnlineCountReadTest, TheTrimmedTextBetweenTheMarkers)
{
    EXPECT_EQ(info::readOnlineCount(GetParam().page), GetParam().count);
}

// The marker the count follows.
const QString marker = u"<body text=\"#000000\">"_s;

// The reader takes the first "</body>" after a marker, then the last marker before that end. It
// returns the trimmed text between them, so later counts are ignored and an earlier "</body>" is
// skipped. With no marker or no end there is no count. An empty span gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Pages, OnlineCountReadTest,
    ::testing::Values(
        ReadCase{"AnEmptyPage", QString(), std::nullopt},
        ReadCase{"WithoutTheMarker", u"<body>12</body>"_s, std::nullopt},
        ReadCase{"WithoutTheBodyEnd", marker + u"12"_s, std::nullopt},
        ReadCase{"ACount", marker + u"\t 12 \r\n</body>"_s, u"12"_s},
        ReadCase{"AnEmptyCount", marker + u"</body>"_s, QString()},
        ReadCase{"TheLastMarkerBeforeTheEnd", marker + u"1"_s + marker + u"2</body>"_s, u"2"_s},
        ReadCase{"ABodyEndBeforeTheMarkerDoesNotCount", u"</body>"_s + marker + u"3</body>"_s, u"3"_s},
        ReadCase{"OnlyTheFirstCount", marker + u"4</body>"_s + marker + u"5</body>"_s, u"4"_s},
        // Not a number: the label shows it as plain text.
        ReadCase{"MarkupStaysText", marker + u"<b>6</b></body>"_s, u"<b>6</b>"_s}),
    testsupport::CaseName());

struct DueCase {
    const char* name;
    int ticks;
    bool due;
};

class OnlineCountDueTest : public ::testing::TestWithParam<DueCase> {};

// The due ticks are 10 and 20, not 1, 9 or 11.
TEST_P(OnlineCountDueTest, EveryTenthTimer2Tick)
{
    EXPECT_EQ(info::onlineCountDue(GetParam().ticks), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, OnlineCountDueTest,
    ::testing::Values(DueCase{"TheFirstTick", 1, false}, DueCase{"TheNinthTick", 9, false},
                      DueCase{"TheTenthTick", 10, true}, DueCase{"TheEleventhTick", 11, false},
                      DueCase{"TheTwentiethTick", 20, true}),
    testsupport::CaseName());

TEST(OnlineCountTest, Texts)
{
    EXPECT_EQ(info::onlineCountCaption(), u"在线人数"_s);
    EXPECT_EQ(info::onlineCountInitialText(), u"0"_s);
    EXPECT_EQ(info::onlineRefreshText(), u"刷 新"_s);
    EXPECT_EQ(info::onlineRefreshFailedText(), u"刷新失败，请稍后再试!"_s);
}

} // namespace
