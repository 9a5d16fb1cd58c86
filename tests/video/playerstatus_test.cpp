// The player's states as status texts, and what each text does to the player area.
#include "support/namedcase.h"
#include "video/playerstatus.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testsupport::PrintTo;
using video::PlayerState;
using video::StatusReaction;

// Checks the fixed text for each of the four states. It also checks that playingCaption puts the
// playing text, a colon and the channel name together, so "财经直播" becomes "正在播放:财经直播".
TEST(PlayerStatusTest, EachStateHasItsText)
{
    EXPECT_EQ(video::playerStatusText(PlayerState::Loading), u"正在连接"_s);
    EXPECT_EQ(video::playerStatusText(PlayerState::Buffering), u"缓冲"_s);
    EXPECT_EQ(video::playerStatusText(PlayerState::Playing), u"正在播放"_s);
    EXPECT_EQ(video::playerStatusText(PlayerState::Stopped), u"已停止"_s);
    EXPECT_EQ(video::playingCaption(u"财经直播"_s), u"正在播放:财经直播"_s);
}

// Each row gives the status text and the noticeParked flag that go to statusReaction, and the
// whole StatusReaction expected back. Fields a row does not name in its designated initializer
// keep their defaults. The name becomes the test name through CaseName.
struct ReactionCase {
    const char* name;
    QString text;
    bool noticeParked;
    StatusReaction expected;
};

class StatusReactionTest : public ::testing::TestWithParam<ReactionCase> {};

TEST_P(StatusReactionTest, FollowsTheText)
{
    // The whole reaction is compared at once, so one call must set every field correctly.
    EXPECT_EQ(video::statusReaction(GetParam().text, GetParam().noticeParked), GetParam().expected);
}

// Connecting or buffering text shows the notice only while it is parked, even when the text just
// contains the word, as in "正在缓冲 45%". Playing parks the notice. Only the exact stopped text also
// brings back the channel screen, so "已停止播放" and any unrelated text change nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, StatusReactionTest,
    ::testing::Values(ReactionCase{"ConnectingShowsTheParkedNotice", u"正在连接"_s, true, {.showNotice = true}},
                      ReactionCase{"ConnectingWithTheNoticeShown", u"正在连接"_s, false, {}},
                      ReactionCase{"BufferingInALongerText", u"正在缓冲 45%"_s, true, {.showNotice = true}},
                      ReactionCase{"PlayingParksTheNotice", u"正在播放"_s, false, {.parkNotice = true}},
                      ReactionCase{"StoppedBringsBackTheChannelScreen", u"已停止"_s, false,
                                   {.parkNotice = true, .channelScreen = true}},
                      ReactionCase{"StoppedOnlyWhenExact", u"已停止播放"_s, false, {}},
                      ReactionCase{"OtherText", u"准备就绪"_s, true, {}}),
    testsupport::CaseName());

} // namespace
