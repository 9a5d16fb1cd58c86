// The recommendation exchange TForm16 in the window set: opening from "荐股交流" against the
// service in the test process, the code lookup through the quote feed, "确定" and its answers,
// and the holdings popup TForm17 beside a hovered row.
#include "stockcorefixture.h"

#include "community/recommendationlist.h"
#include "net/serviceenvelope.h"
#include "support/namedcase.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/plaintext.h"
#include "ui/windowset.h"
#include "app/placement.h"

#include <QAction>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QUrlQuery>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using app::MainTimer;
using community::RecommendationRecord;

const QColor lime(0, 255, 0);

RecommendationRecord numbered(int i)
{
    return {QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("股票%1(6000%2)").arg(i).arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("理由%1").arg(i), QStringLiteral("2026-12-10 10:%1:00").arg(i, 2, 10, QLatin1Char('0'))};
}

// The service's list: a record whose reason is markup first, then numbered ones.
std::vector<RecommendationRecord> listOf(int numberedCount)
{
    std::vector<RecommendationRecord> records = {
        {QStringLiteral("123.123.123.1"), QStringLiteral("招商银行(600036)"), QStringLiteral("<b>低估</b>&amp;"),
         QStringLiteral("2026-12-10 09:30:00")}};
    for (int i = 1; i <= numberedCount; ++i)
        records.push_back(numbered(i));
    return records;
}

class RecommendWindowTest : public ::testing::Test {
public:
    void SetUp() override
    {
        objects.clock.freezeAt(QDateTime(QDate(2026, 12, 10), QTime(10, 30)));
        // The pointer starts away from the window: the rows are entered and left by the tests.
        QCursor::setPos(0, 0);
        http().serve(QStringLiteral("/gpjgshow.asp"), [this](const QHttpServerRequest&, QHttpServerResponder& responder) {
            if (listDown)
                responder.write(QHttpServerResponder::StatusCode::ServiceUnavailable);
            else
                responder.write(QStringEncoder("GBK").encode(listPage), "text/html");
        });
        http().serve(QStringLiteral("/gpjg.asp"), [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
            posts << request.body();
            if (duringPost)
                duringPost();
            if (postDown)
                responder.write(QHttpServerResponder::StatusCode::InternalServerError);
            else
                responder.write(QStringEncoder("GBK").encode(postReply), "text/html");
        });
        http().serveGbk(QStringLiteral("/gpcgad.html"), QStringLiteral("<html><body>ad</body></html>"));
        serveList(listOf(11));
        set = std::make_unique<ui::WindowSet>(objects.services());
        for (MainTimer id : {MainTimer::Timer1, MainTimer::Timer2, MainTimer::Timer4, MainTimer::Timer5,
                             MainTimer::Timer6, MainTimer::Timer7, MainTimer::Timer9})
            set->mainWindow.timers().stop(id);
        ASSERT_TRUE(uitest::processEventsUntil([this] { return !set->mainWindow.bigOrderPagesLoading(); }));
    }

    testsupport::HttpFixture& http() { return objects.market.http(); }
    void serveList(const std::vector<RecommendationRecord>& records)
    {
        listPage = net::envelopePage(community::recommendationsPayload(records));
    }
    void open() { set->mainWindow.actions().action(app::MainCommand::Recommendations).trigger(); }
    ui::TForm16& window() { return set->recommend; }
    QLineEdit& edit(const char* name) { return *window().findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QLabel& nameLabel() { return *window().findChild<QLabel*>(QStringLiteral("Label9")); }
    QPushButton& confirm() { return *window().findChild<QPushButton*>(QStringLiteral("BitBtn1")); }
    // Types the code one digit at a time, as the key presses would.
    void typeCode(const QString& code)
    {
        edit("Edit1").clear();
        for (QChar digit : code)
            edit("Edit1").insert(QString(digit));
        // A lookup waiting for the client runs from the event loop.
        QCoreApplication::processEvents();
    }
    void enter(QLabel& row)
    {
        QEnterEvent event(QPointF(5, 5), row.mapToGlobal(QPointF(5, 5)), row.mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(&row, &event);
    }
    void leave(QLabel& row)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&row, &event);
    }
    // Enters the row and waits until the popup's fetch (and any it queued) is back.
    void hoverAndSettle(QLabel& row)
    {
        enter(row);
        QCoreApplication::processEvents();
        ASSERT_TRUE(uitest::processEventsUntil([this] { return !window().client().busy(); }));
        QCoreApplication::processEvents();
    }
    // The post's three fields, decoded from their GBK percent-encoding.
    QStringList postedFields(int index) const
    {
        QStringList fields;
        for (const QByteArray& pair : posts.at(index).split('&')) {
            const QByteArray value = QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1).replace('+', ' '));
            fields << QString::fromLatin1(pair.left(pair.indexOf('='))) + u'=' + QStringDecoder("GBK").decode(value);
        }
        return fields;
    }

    uitest::ShellObjects objects;
    std::unique_ptr<ui::WindowSet> set;
    QString listPage;
    bool listDown = false;
    QString postReply = QStringLiteral("<html><body>成功</body></html>");
    bool postDown = false;
    QList<QByteArray> posts;
    std::function<void()> duringPost;
};

// "荐股交流" shows the first ten of twelve records, each as plain text with its time in the tool
// tip, centred, with empty fields and the advertisement strip; the main window takes no input
// until the close box, which removes the rows.
TEST_F(RecommendWindowTest, OpensWithTheFirstTenRowsAndClosesBackToTheMainWindow)
{
    open();
    ASSERT_TRUE(window().isVisible());
    EXPECT_FALSE(set->mainWindow.isEnabled());
    EXPECT_EQ(window().pos(), app::centredOn(QGuiApplication::primaryScreen()->geometry(), window().size()));
    ASSERT_EQ(window().rows().size(), 10);
    QLabel& first = *window().rows().at(0);
    EXPECT_EQ(first.text(), QStringLiteral(" 123.123.123.1    招商银行(600036)   <b>低估</b>&amp;"));
    EXPECT_EQ(first.textFormat(), Qt::PlainText);
    EXPECT_EQ(first.toolTip(), ui::plainToolTip(QStringLiteral("<b>低估</b>&amp;【推荐时间：2026-12-10 09:30:00】")));
    EXPECT_EQ(first.geometry(), QRect(1, 120, 456, 20));
    EXPECT_EQ(window().rows().at(9)->text(), QStringLiteral(" 10.0.0.9         股票9(600009)     理由9"));
    EXPECT_EQ(window().rows().at(9)->geometry().top(), 300);
    EXPECT_EQ(first.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(ui::cellGround(first), QColor(Qt::white));
    auto* strip = window().findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->url().toString(), objects.market.url(QStringLiteral("/gpcgad.html")));

    // Opening again while open does nothing.
    open();
    EXPECT_EQ(http().requestCount(QStringLiteral("/gpjgshow.asp")), 1);

    window().close();
    EXPECT_TRUE(window().rows().isEmpty());
    EXPECT_TRUE(set->mainWindow.isEnabled());
    EXPECT_TRUE(objects.prompter.errors.isEmpty());
}

// The second opening reloads the list: one new record stands first; what was typed is gone.
TEST_F(RecommendWindowTest, ASecondOpeningPutsTheNewRecordFirstWithClearedFields)
{
    open();
    typeCode(QStringLiteral("600036"));
    edit("Edit2").setText(QStringLiteral("理由"));
    window().close();

    std::vector<RecommendationRecord> records = listOf(11);
    records.insert(records.begin(), numbered(42));
    serveList(records);
    open();
    ASSERT_EQ(window().rows().size(), 10);
    EXPECT_TRUE(window().rows().at(0)->text().contains(QStringLiteral("股票42(600042)")));
    EXPECT_TRUE(window().rows().at(1)->text().contains(QStringLiteral("招商银行(600036)")));
    // The rows of the first opening are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int rowLabels = 0;
    for (QLabel* label : window().findChildren<QLabel*>())
        rowLabels += label->geometry().top() >= 120 && label->geometry().top() < 330 ? 1 : 0;
    EXPECT_EQ(rowLabels, 10);
    EXPECT_EQ(edit("Edit1").text(), QString());
    EXPECT_EQ(edit("Edit2").text(), QString());
    EXPECT_EQ(nameLabel().text(), QString());
}

// A list the service does not give keeps the window closed, without a box, and the main window
// takes input; a list without the body marker opens the window with no rows.
TEST_F(RecommendWindowTest, AFailedLoadKeepsTheWindowClosedAndAnEmptyOneOpensIt)
{
    listDown = true;
    open();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(set->mainWindow.isEnabled());
    EXPECT_TRUE(objects.prompter.errors.isEmpty());

    listDown = false;
    listPage = QStringLiteral("<html><body>$a01.2.3.4$a1招商银行(600036)$a2r$a3t$a4</body></html>");
    open();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().rows().isEmpty());
}

// Five digits look nothing up; the sixth asks the quote feed and shows the name; a code the feed
// does not know gives its box, an empty name and the focus in the code field. "查看全部荐股内容"
// opens the service's page in the browser.
TEST_F(RecommendWindowTest, SixDigitsLookTheCodeUp)
{
    open();
    typeCode(QStringLiteral("60003"));
    EXPECT_EQ(objects.market.quoteRequests(QStringLiteral("600036")), 0);
    edit("Edit1").insert(QStringLiteral("6"));
    QCoreApplication::processEvents();
    EXPECT_EQ(objects.market.quoteRequests(QStringLiteral("600036")), 1);
    EXPECT_EQ(nameLabel().text(), QStringLiteral("招商银行"));
    EXPECT_EQ(ui::textColour(nameLabel()), QColor(255, 0, 0));

    edit("Edit2").setFocus();
    typeCode(QStringLiteral("600999"));
    EXPECT_EQ(objects.prompter.errors, QStringList{QStringLiteral("输入的股票代码不存在，请重新输入!")});
    EXPECT_EQ(nameLabel().text(), QString());
    EXPECT_EQ(window().focusWidget(), &edit("Edit1"));

    typeCode(QStringLiteral("60003"));
    edit("Edit1").insert(QStringLiteral("x"));
    EXPECT_EQ(edit("Edit1").text(), QStringLiteral("60003")) << "only digits are taken";

    auto* all = window().findChild<QLabel*>(QStringLiteral("Label10"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(all, &press);
    QCoreApplication::sendEvent(all, &release);
    EXPECT_EQ(objects.opener.opened, QStringList{objects.market.url(QStringLiteral("/jg.asp"))});
}

// What the reason field keeps of a paste: at most 60 GBK bytes, one line.
TEST_F(RecommendWindowTest, TheReasonFieldKeepsSixtyBytes)
{
    open();
    QLineEdit& reason = edit("Edit2");
    reason.insert(QString(40, QChar(u'好')));
    EXPECT_EQ(reason.text(), QString(30, QChar(u'好')));
    reason.clear();
    reason.insert(QStringLiteral("a\tb"));
    EXPECT_EQ(reason.text(), QStringLiteral("a b"));
}

struct RefusalCase {
    const char* name;
    const char* code;
    const char* reason;
    const char* message;
    const char* focus;
};

class RecommendRefusalTest : public RecommendWindowTest, public ::testing::WithParamInterface<RefusalCase> {};

// "确定" refuses before sending anything and puts the focus in the field to mend.
TEST_P(RecommendRefusalTest, RefusesAndFocusesTheField)
{
    const RefusalCase& c = GetParam();
    open();
    typeCode(QString::fromUtf8(c.code));
    objects.prompter.errors.clear();
    edit("Edit2").setText(QString::fromUtf8(c.reason));
    const char* other = QByteArray(c.focus) == "Edit1" ? "Edit2" : "Edit1";
    edit(other).setFocus();
    confirm().click();
    EXPECT_EQ(objects.prompter.errors, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(window().focusWidget(), &edit(c.focus));
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_TRUE(window().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RecommendRefusalTest,
    ::testing::Values(RefusalCase{"fiveDigits", "60003", "好股", "必须输入六位股票代码!", "Edit1"},
                      RefusalCase{"unknownCode", "600999", "好股", "必须输入正确的股票代码!", "Edit1"},
                      RefusalCase{"blankReason", "600036", "   ", "必须输入荐股理由!", "Edit2"}),
    testsupport::CaseName());

struct OutcomeCase {
    const char* name;
    const char* reply; // nullptr: the service fails
    const char* error;
    const char* message;
    bool closes;
};

class RecommendOutcomeTest : public RecommendWindowTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The post sends the code, the name looked up and the reason as typed; the answer's box, and
// whether the window closes and gives the main window back.
TEST_P(RecommendOutcomeTest, PostsAndAnswers)
{
    const OutcomeCase& c = GetParam();
    postDown = c.reply == nullptr;
    if (c.reply)
        postReply = QString::fromUtf8(c.reply);
    open();
    typeCode(QStringLiteral("600036"));
    edit("Edit2").setText(QStringLiteral(" 业绩稳健 "));
    confirm().click();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(postedFields(0), (QStringList{QStringLiteral("gpdm=600036"), QStringLiteral("gpmc=招商银行"),
                                           QStringLiteral("tjly= 业绩稳健 ")}));
    EXPECT_EQ(objects.prompter.errors, c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
    EXPECT_EQ(objects.prompter.messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    EXPECT_EQ(window().isVisible(), !c.closes);
    EXPECT_EQ(set->mainWindow.isEnabled(), c.closes);
    EXPECT_EQ(window().rows().isEmpty(), c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RecommendOutcomeTest,
    ::testing::Values(
        OutcomeCase{"limit", "<body>超过</body>", "今日您荐股的次数超过2次，提交失败!", nullptr, true},
        OutcomeCase{"success", "<body>成功</body>", nullptr, "本次您的荐股操作成功，感谢您的参与！", true},
        OutcomeCase{"neither", "<body>ok</body>", nullptr, nullptr, false},
        OutcomeCase{"serviceFails", nullptr, "网络故障，请稍后再试", nullptr, false}),
    testsupport::CaseName());

// A click on "确定" while its post waits for the answer sends nothing more.
TEST_F(RecommendWindowTest, AClickDuringThePostSendsNothing)
{
    postReply = QStringLiteral("<body>ok</body>");
    open();
    typeCode(QStringLiteral("600036"));
    edit("Edit2").setText(QStringLiteral("好"));
    duringPost = [this] { confirm().click(); };
    confirm().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(posts.size(), 1);
}

// Resting on a row turns it lime and shows the stock's holdings beside the window, bottom at the
// pointer; leaving turns it white and hides the popup, and so does a move over the background.
TEST_F(RecommendWindowTest, AHoveredRowShowsTheHoldingsPopupBesideTheWindow)
{
    open();
    // Dragged right and down, so that the popup stands wholly on the screen.
    window().move(500, 300);
    QCoreApplication::processEvents();
    http().clearRequests();
    QLabel& row = *window().rows().at(0);
    QCursor::setPos(row.mapToGlobal(QPoint(5, 10)));
    hoverAndSettle(row);
    EXPECT_EQ(ui::cellGround(row), lime);
    ASSERT_TRUE(set->holdingsPopup.isVisible());
    EXPECT_EQ(set->holdingsPopup.frameGeometry().right() + 1, window().frameGeometry().left());
    EXPECT_EQ(set->holdingsPopup.frameGeometry().bottom() + 1, QCursor::pos().y());
    EXPECT_EQ(http().requestCount(QStringLiteral("/Themes/2009/ccfx/LoadData.aspx")), 1);
    // A move over the row is the row's own: the popup stays.
    QMouseEvent overRow(QEvent::MouseMove, QPointF(50, 10), QPointF(50, 10), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(&row, &overRow);
    EXPECT_TRUE(set->holdingsPopup.isVisible());

    leave(row);
    EXPECT_EQ(ui::cellGround(row), QColor(Qt::white));
    EXPECT_FALSE(set->holdingsPopup.isVisible());

    hoverAndSettle(row);
    ASSERT_TRUE(set->holdingsPopup.isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 350), QPointF(300, 350), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(&window(), &move);
    EXPECT_FALSE(set->holdingsPopup.isVisible());
}

struct DuringFetchCase {
    const char* name;
    // What the pointer or the user does while the row's holdings are fetched.
    std::function<void(RecommendWindowTest&, QLabel& first, QLabel& second)> act;
    bool popupShown;
    QStringList fetched; // the codes whose holdings were asked for, in order
    bool windowOpen = true;
    int listLoads = 1;
};

class HoverFetchTest : public RecommendWindowTest, public ::testing::WithParamInterface<DuringFetchCase> {
protected:
    void runCase()
    {
        open();
        QLabel* first = window().rows().at(0);
        QLabel* second = window().rows().at(1);
        bool acted = false;
        // The site answers only after the act: the client is waiting for the reply meanwhile.
        http().serve(QStringLiteral("/Themes/2009/ccfx/LoadData.aspx"),
                     [this, first, second, &acted](const QHttpServerRequest& request, QHttpServerResponder& responder) {
                         codes << QUrlQuery(request.url()).queryItemValue(QStringLiteral("stockCode"));
                         if (!acted) {
                             acted = true;
                             GetParam().act(*this, *first, *second);
                         }
                         responder.write(uitest::MarketFixture::fixtureFile(QStringLiteral("holdings/ccx-600036.txt")),
                                         "text/plain");
                     });
        hoverAndSettle(*first);
        ASSERT_TRUE(uitest::processEventsUntil([this] { return !window().client().busy(); }));
        QCoreApplication::processEvents();
    }

    QStringList codes;
};

// A leave while the fetch runs hides the popup, and the fetch coming back does not show it; a
// close does the same, and an opening asked for then waits for the fetch; another row entered
// meanwhile is fetched once the client is free. The busy client never refuses a request.
TEST_P(HoverFetchTest, ThePointerMovesWhileTheRowsFetchRuns)
{
    uitest::WarningLog warnings;
    runCase();
    EXPECT_EQ(set->holdingsPopup.isVisible(), GetParam().popupShown);
    EXPECT_EQ(codes, GetParam().fetched);
    EXPECT_EQ(window().isVisible(), GetParam().windowOpen);
    EXPECT_EQ(http().requestCount(QStringLiteral("/gpjgshow.asp")), GetParam().listLoads);
    EXPECT_TRUE(warnings.refusals().isEmpty()) << "no request was refused by the busy client";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, HoverFetchTest,
    ::testing::Values(
        DuringFetchCase{"leaves",
                        [](RecommendWindowTest& t, QLabel& first, QLabel&) { t.leave(first); }, false,
                        {"600036"}},
        DuringFetchCase{"windowCloses",
                        [](RecommendWindowTest& t, QLabel&, QLabel&) { t.window().close(); }, false,
                        {"600036"}, false},
        // The opening waits for the fetch of the last opening to come back, then loads the list.
        DuringFetchCase{"windowClosesAndOpensAgain",
                        [](RecommendWindowTest& t, QLabel&, QLabel&) {
                            t.window().close();
                            t.open();
                        },
                        false, {"600036"}, true, 2},
        DuringFetchCase{"movesToTheNextRow",
                        [](RecommendWindowTest& t, QLabel& first, QLabel& second) {
                            t.leave(first);
                            t.enter(second);
                        },
                        true, {"600036", "600001"}}),
    testsupport::CaseName());

} // namespace
