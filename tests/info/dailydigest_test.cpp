// The digest window: which record pops it up, the digest file and the mute switch.
#include "info/dailydigest.h"
#include "support/fixturepage.h"
#include "support/namedcase.h"
#include "support/servedpage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Qt::StringLiterals;
using info::DigestMute;
using info::DigestPopup;
using info::DigestRecord;
using testsupport::PrintTo;

// The popup built from the fixture record with no earlier record carries the title and the record
// as read. Its file bytes are the text in GBK followed by CRLF.
TEST(DailyDigestTest, AddressesAndASavedRecord)
{
    EXPECT_EQ(info::digestAddress(u"http://svc.example"_s), u"http://svc.example/gpgetnews.asp"_s);
    EXPECT_EQ(info::digestPageAddress(u"http://svc.example"_s), u"http://svc.example/nwes.asp"_s);

    const DigestRecord read = info::parseDigestRecord(testsupport::fixturePage(u"service/gpgetnews.htm"_s));
    const QString text = u"今日两市成交放量，沪指收涨1.2%，银行、券商领涨。"_s;
    EXPECT_EQ(info::digestPopup({}, read),
              (DigestPopup{u"今日收评：沪指放量上涨"_s, QStringEncoder("GBK").encode(text + u"\r\n"_s), read}));
}

// The expected bytes are the GBK form of the text plus CRLF. An empty text still writes the CRLF.
TEST(DailyDigestTest, TheFileIsOneGbkLine)
{
    EXPECT_EQ(info::digestFileName(), u"gpnews.txt"_s);
    EXPECT_EQ(info::digestFileContent(u"今日"_s), QByteArray("\xbd\xf1\xc8\xd5\r\n"));
    EXPECT_EQ(info::digestFileContent(QString()), QByteArray("\r\n"));
}

// last is the record shown before. page is split at the marks &1 to &4: text, then title, then two
// fields the popup ignores.
struct PopupCase {
    const char* name;
    DigestRecord last;
    QString page; // the payload of the service's reply
    bool pops;
};

class DigestPopupTest : public ::testing::TestWithParam<PopupCase> {};

// A popup must carry the title as read, the file built from the text, and the read record, so the
// caller can keep it as the next last record.
TEST_P(DigestPopupTest, ANewTextOrTitlePopsTheWindowUp)
{
    const PopupCase& c = GetParam();
    const DigestRecord read = info::parseDigestRecord(testsupport::servedPage(c.page));
    const std::optional<DigestPopup> popup = info::digestPopup(c.last, read);
    ASSERT_EQ(popup.has_value(), c.pops);
    if (popup) {
        EXPECT_EQ(popup->title, read.title);
        EXPECT_EQ(popup->file, info::digestFileContent(read.text));
        EXPECT_EQ(popup->record, read);
    }
}

// The record already on screen, matching the first page below field by field.
const DigestRecord shown{u"午间两市震荡"_s, u"午间快评"_s, u"c"_s, u"d"_s};

// Only a changed text or title pops the window; changes in the last two fields do not. A reply
// lacking the fourth mark is still read. A title without text pops, but a record whose text and
// title are empty or blank never does, either at start or after one was shown.
INSTANTIATE_TEST_SUITE_P(
    Records, DigestPopupTest,
    ::testing::Values(
        PopupCase{"TheFirstRecord", {}, u"午间两市震荡&1午间快评&2c&3d&4"_s, true},
        PopupCase{"TheSameRecord", shown, u"午间两市震荡&1午间快评&2c&3d&4"_s, false},
        PopupCase{"OnlyTheTitleDiffers", shown, u"午间两市震荡&1午间速评&2c&3d&4"_s, true},
        PopupCase{"OnlyTheTextDiffers", shown, u"午后两市走强&1午间快评&2c&3d&4"_s, true},
        PopupCase{"OnlyTheUnusedFieldsDiffer", shown, u"午间两市震荡&1午间快评&2x&3y&4"_s, false},
        PopupCase{"WithoutTheFourthMark", shown, u"收盘两市上涨&1收评&2c"_s, true},
        PopupCase{"ATitleWithoutText", {}, u"&1午间快评&2&3&4"_s, true},
        PopupCase{"NoRecordAtStart", {}, QString(), false},
        PopupCase{"AnEmptyRecordAtStart", {}, u" &1 &2c&3d&4"_s, false},
        // After a record was shown, a reply without one does not blank the window and the file.
        PopupCase{"NoRecordLater", shown, QString(), false},
        PopupCase{"AnEmptyRecordLater", shown, u"&1&2&3&4"_s, false}),
    testsupport::CaseName());

// The three user actions that change the mute state, applied in order.
enum class Action { TickBox, UntickBox, ChooseTrayItem };

struct MuteCase {
    const char* name;
    std::vector<Action> actions;
    DigestMute mute;
};

class DigestMuteTest : public ::testing::TestWithParam<MuteCase> {};

// Starting from a default DigestMute, the actions run in sequence. The whole state must match, and
// polling is due exactly when the final state is not muted.
TEST_P(DigestMuteTest, TheBoxAndTheTrayItem)
{
    DigestMute mute;
    for (const Action action : GetParam().actions) {
        switch (action) {
        case Action::TickBox: info::setDigestBox(mute, true); break;
        case Action::UntickBox: info::setDigestBox(mute, false); break;
        case Action::ChooseTrayItem: info::chooseDigestTrayItem(mute); break;
        }
    }
    EXPECT_EQ(mute, GetParam().mute);
    EXPECT_EQ(info::digestPollDue(mute), !GetParam().mute.muted);
}

// The state at start and the state the tray item returns to.
const DigestMute unmuted{false, false, true};
// The state after ticking the box.
const DigestMute muted{true, true, false};

// Choosing the tray item always leads to the unmuted state, whether or not the box was ticked.
// Ticking the box afterwards mutes again.
INSTANTIATE_TEST_SUITE_P(
    Switches, DigestMuteTest,
    ::testing::Values(
        MuteCase{"AtStart", {}, unmuted},
        MuteCase{"BoxTicked", {Action::TickBox}, muted},
        MuteCase{"BoxTickedAndUnticked", {Action::TickBox, Action::UntickBox}, unmuted},
        MuteCase{"BoxTickedThenTrayItem", {Action::TickBox, Action::ChooseTrayItem}, unmuted},
        MuteCase{"TrayItemWhileUnmuted", {Action::ChooseTrayItem}, unmuted},
        MuteCase{"TrayItemThenBoxTickedAgain", {Action::TickBox, Action::ChooseTrayItem, Action::TickBox}, muted}),
    testsupport::CaseName());

TEST(DailyDigestTest, WindowTexts)
{
    EXPECT_EQ(info::digestWindowCaption(), u"今日信息汇总"_s);
    EXPECT_EQ(info::digestAllText(), u"点这里查看全部信息"_s);
    EXPECT_EQ(info::digestMuteText(), u"有新信息不再提示我"_s);
    EXPECT_EQ(info::digestTrayText(), u"实时综合信息"_s);
}

} // namespace
