// The web panels: the yesterday's-finance path and what every panel control opens at a moment.
#include "info/webpanels.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Qt::StringLiterals;
using info::BrowserFrame;
using info::PanelAction;
using info::PanelBrowser;
using info::Visibility;
using testsupport::PrintTo;

// Tests the pure functions behind the web panels. yesterdayPath turns a date into the path of the
// previous calendar day. webPanelAction maps a control name, the configured sites, the current
// stock code and a moment to a PanelAction: which browser opens which address, in which frame, and
// how the newsletter, after-hours and stock-pool panels change visibility. controlCases builds the
// expected action for every control at two moments; it feeds both the per-control test and the
// check that webPanelActions lists exactly those controls in that order. Further suites pin
// midnight, addresses whose scheme is not http or https, and the encoding of the stock code.
struct YesterdayCase {
    const char* name;
    QDate today;
    QString path;
};

class YesterdayPathTest : public ::testing::TestWithParam<YesterdayCase> {};

TEST_P(YesterdayPathTest, NamesThePreviousCalendarDay)
{
    EXPECT_EQ(info::yesterdayPath(GetParam().today), GetParam().path);
}

// Each case steps back across a month, leap-February, or year boundary; the path is /a/ plus the
// day as yyyyMMdd plus a slash, zero-padded as the tenth-of-October case shows, and an invalid
// date gives an empty path.
INSTANTIATE_TEST_SUITE_P(
    Dates, YesterdayPathTest,
    ::testing::Values(
        YesterdayCase{"FirstMarchLeapYear", QDate(2024, 3, 1), u"/a/20240229/"_s},
        YesterdayCase{"FirstMarchCommonYear", QDate(2023, 3, 1), u"/a/20230228/"_s},
        YesterdayCase{"FirstJanuary", QDate(2027, 1, 1), u"/a/20261231/"_s},
        YesterdayCase{"FirstMayAfterThirtyDays", QDate(2027, 5, 1), u"/a/20270430/"_s},
        YesterdayCase{"FifteenthMarch", QDate(2027, 3, 15), u"/a/20270314/"_s},
        YesterdayCase{"EleventhOctober", QDate(2027, 10, 11), u"/a/20271010/"_s},
        YesterdayCase{"TenthOctober", QDate(2027, 10, 10), u"/a/20271009/"_s},
        YesterdayCase{"InvalidDate", QDate(), QString()}),
    testsupport::CaseName());

// Every site on its own host, so a page taken from the wrong site shows.
app::Sites testSites()
{
    // Starts from the defaults and gives each site the panels use its own host, so an address
    // built from the wrong field cannot equal the expected one.
    app::Sites s = app::Sites::defaults();
    s.privateFundLetterSite = u"http://fund.test"_s;
    s.qqFinanceSite = u"https://qq.test"_s;
    s.insiderLetterSite = u"http://insider.test"_s;
    s.institutionLetterSite = u"http://institution.test:8080"_s;
    s.marketDataSite = u"http://market.test"_s;
    s.stockPoolSite = u"http://pool.test"_s;
    s.authorContact = u"http://author.test/contact.html"_s;
    return s;
}

// Monday 1 March 2027 and Saturday 1 January 2028.
const QDateTime weekday(QDate(2027, 3, 1), QTime(10, 0, 0));
// The weekend moment carries seconds and milliseconds, so the yesterday pages must depend on its
// date alone.
const QDateTime weekend(QDate(2028, 1, 1), QTime(21, 30, 15, 500));

// The three visibilities default to Keep in the order newsletter, after-hours, pool, so each call
// names only the panels its control changes.
PanelAction action(const char* control, const char* caption, PanelBrowser browser, QString address,
                   std::optional<BrowserFrame> frame = std::nullopt, Visibility newsletter = Visibility::Keep,
                   Visibility afterHours = Visibility::Keep, Visibility pool = Visibility::Keep)
{
    return {QString::fromUtf8(control), QString::fromUtf8(caption), browser, std::move(address), frame,
            newsletter, afterHours, pool};
}

// Compared by value only: the private-fund pages expect their own frame, the other newsletter
// pages expect wholePage, and controls of other browsers expect no frame.
constexpr BrowserFrame privateFund{-158, 658};
constexpr BrowserFrame wholePage{2, 498};
constexpr auto K = Visibility::Keep;
constexpr auto S = Visibility::Show;
constexpr auto H = Visibility::Hide;

struct ControlCase {
    const char* name;
    QDateTime at;
    PanelAction expected;
};

// All controls at both moments; only the yesterday's-finance pages depend on the date.
std::vector<ControlCase> controlCases()
{
    std::vector<ControlCase> cases;
    const std::pair<const char*, QDateTime> moments[] = {{"Weekday", weekday}, {"Weekend", weekend}};
    for (const auto& [moment, at] : moments) {
        // The qq site plus the previous day's path: a moment on the first of a month gives the
        // month before's last day, and one on the first of January gives the previous year's last
        // day.
        const QString yesterday = at == weekday ? u"https://qq.test/a/20270228/"_s : u"https://qq.test/a/20271231/"_s;
        // ToolButton13 and ToolButton14 each show their own panel and hide the other; the Return
        // buttons hide theirs with no browser and no address; Label51 and Label46 show the pool;
        // the other controls only load a page. The order of this array is also the order
        // webPanelActions must list them in.
        const PanelAction actions[] = {
            action("ToolButton13", "私募密函", PanelBrowser::Newsletter, u"http://fund.test/nc/"_s, privateFund, S, H),
            action("Button1", "私募密函", PanelBrowser::Newsletter, u"http://fund.test/nc/"_s, privateFund),
            action("Button2", "昨日财经", PanelBrowser::Newsletter, yesterday, wholePage),
            action("Button3", "恒富内参", PanelBrowser::Newsletter, u"http://insider.test/sfqy/default.html"_s, wholePage),
            action("Button5", "机构内参", PanelBrowser::Newsletter, u"http://institution.test:8080/djm/jgnc/view.asp"_s,
                   wholePage),
            action("Button4", "返回", PanelBrowser::None, QString(), std::nullopt, H),
            action("ToolButton14", "盘后选股", PanelBrowser::AfterHours, u"http://market.test/dpzj"_s, std::nullopt, H, S),
            action("BitBtn1", "大盘资金流向", PanelBrowser::AfterHours, u"http://market.test/dpzj"_s),
            action("BitBtn2", "板块资金流向", PanelBrowser::AfterHours, u"http://market.test/bkzj"_s),
            action("BitBtn3", "沪深排行榜", PanelBrowser::AfterHours, u"http://market.test/sjps/sz.html"_s),
            action("BitBtn5", "资金查询", PanelBrowser::AfterHours, u"http://market.test/ggcx/index.asp?dm=600036"_s),
            action("BitBtn6", "创业板", PanelBrowser::AfterHours, u"http://market.test/cyb"_s),
            action("BitBtn4", "返回", PanelBrowser::None, QString(), std::nullopt, K, H),
            action("Label51", "股票池1", PanelBrowser::StockPool, u"http://pool.test/dxdf/admin/gb2312/StockList_1.asp"_s,
                   std::nullopt, K, K, S),
            action("Label46", "股票池2", PanelBrowser::StockPool, u"http://pool.test/dxdf/admin/gb2312/StockList_2.asp"_s,
                   std::nullopt, K, K, S),
            action("Label47", "股民论坛", PanelBrowser::None, QString(), std::nullopt, K, K, H),
            action("firstShow", "", PanelBrowser::StockPool, u"http://pool.test/dxdf/admin/gb2312/StockList_1.asp"_s),
            action("ToolButton16", "联系作者", PanelBrowser::Desktop, u"http://author.test/contact.html"_s),
            action("N16", "昨日财经大全", PanelBrowser::Desktop, yesterday),
        };
        for (const PanelAction& a : actions) {
            // The case name must outlive the test: keep it in a static pool.
            static std::set<std::string> names;
            // Control plus moment, for example Button2Weekday. controlCases runs twice, once for
            // the suite and once for ListsEveryControlOnce; set::insert then returns the existing
            // element, and set nodes never move, so each c_str pointer stays valid.
            const std::string name = a.control.toStdString() + moment;
            cases.push_back({names.insert(name).first->c_str(), at, a});
        }
    }
    return cases;
}

class PanelControlTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(PanelControlTest, OpensItsPageAndSwitchesThePanels)
{
    const ControlCase& c = GetParam();
    // Only the control name is taken from the expected action; sites, code and moment are fixed,
    // so caption, browser, address, frame and all three visibilities must match.
    EXPECT_EQ(info::webPanelAction(c.expected.control, testSites(), u"600036"_s, c.at), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Controls, PanelControlTest, ::testing::ValuesIn(controlCases()), testsupport::CaseName());

TEST(WebPanelActionsTest, ListsEveryControlOnce)
{
    std::vector<QString> listed;
    for (const PanelAction& a : info::webPanelActions(testSites(), u"600036"_s, weekday))
        listed.push_back(a.control);
    std::vector<QString> expected;
    // Only the weekday cases are kept, so expected names each control once, in array order; a
    // control that is not listed, such as Button6, gives nullopt.
    for (const ControlCase& c : controlCases()) {
        if (c.at == weekday)
            expected.push_back(c.expected.control);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(info::webPanelAction(u"Button6", testSites(), u"600036"_s, weekday), std::nullopt);
}

// The date is the moment's calendar day, whatever its milliseconds.
struct MidnightCase {
    const char* name;
    QDateTime at;
    QString address;
};

class YesterdayAtMidnightTest : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(YesterdayAtMidnightTest, TheTrayItemFollowsTheCalendarDay)
{
    // The tray item is asked with an empty code; at 23:59:59.999 it still names the day before the
    // moment's date, and at 00:00:00.000 it already names the date just ended.
    const auto tray = info::webPanelAction(u"N16", testSites(), QString(), GetParam().at);
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->address, GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Seconds, YesterdayAtMidnightTest,
    ::testing::Values(
        MidnightCase{"LastSecondOfFebruaryStart", QDateTime(QDate(2027, 2, 28), QTime(23, 59, 59, 0)), u"https://qq.test/a/20270227/"_s},
        MidnightCase{"LastSecondOfFebruaryEnd", QDateTime(QDate(2027, 2, 28), QTime(23, 59, 59, 999)), u"https://qq.test/a/20270227/"_s},
        MidnightCase{"FirstSecondOfMarchStart", QDateTime(QDate(2027, 3, 1), QTime(0, 0, 0, 0)), u"https://qq.test/a/20270228/"_s},
        MidnightCase{"FirstSecondOfMarchEnd", QDateTime(QDate(2027, 3, 1), QTime(0, 0, 0, 999)), u"https://qq.test/a/20270228/"_s}),
    testsupport::CaseName());

// A configured site or link that is not http or https opens nothing; the panels still switch.
struct UnsafeCase {
    const char* name;
    // Pointer to the Sites member to overwrite, so one case type covers every configured site.
    QString app::Sites::*field;
    QString value;
    const char* control;
};

class UnsafeAddressTest : public ::testing::TestWithParam<UnsafeCase> {};

TEST_P(UnsafeAddressTest, OpensNothing)
{
    const UnsafeCase& c = GetParam();
    app::Sites sites = testSites();
    // Only the chosen field changes; the second call asks for the same control with the untouched
    // test sites.
    sites.*c.field = c.value;
    const auto got = info::webPanelAction(QString::fromLatin1(c.control), sites, u"600036"_s, weekday);
    const auto safe = info::webPanelAction(QString::fromLatin1(c.control), testSites(), u"600036"_s, weekday);
    ASSERT_TRUE(got && safe);
    EXPECT_EQ(got->address, QString());
    // Copying the refused action and putting back the normal address lets one comparison cover
    // caption, browser, frame and every visibility.
    PanelAction rest = *got;
    rest.address = safe->address;
    EXPECT_EQ(rest, *safe) << "everything but the address stays";
}

// Each case pairs a field with a control whose address is built from it: N16 from the qq site,
// Label46 from the pool site, ToolButton16 from the contact link.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UnsafeAddressTest,
    ::testing::Values(
        UnsafeCase{"ScriptSite", &app::Sites::privateFundLetterSite, u"javascript:alert(1)//"_s, "ToolButton13"},
        UnsafeCase{"FileSite", &app::Sites::qqFinanceSite, u"file://"_s, "N16"},
        UnsafeCase{"EmptySite", &app::Sites::marketDataSite, QString(), "ToolButton14"},
        UnsafeCase{"FtpPool", &app::Sites::stockPoolSite, u"ftp://pool.test"_s, "Label46"},
        UnsafeCase{"FileContact", &app::Sites::authorContact, u"file:///etc/passwd"_s, "ToolButton16"},
        UnsafeCase{"SchemeLessContact", &app::Sites::authorContact, u"author.test/contact.html"_s, "ToolButton16"}),
    testsupport::CaseName());

// "资金查询" asks about the stock shown at the click; the code is one query value.
struct CodeCase {
    const char* name;
    QString code;
    QString address;
};

class FundQueryTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FundQueryTest, CarriesTheCurrentCode)
{
    const auto query = info::webPanelAction(u"BitBtn5", testSites(), GetParam().code, weekday);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->address, GetParam().address);
}

// The code goes after dm= as one percent-encoded value: an empty code leaves dm= with nothing
// after it, and '&', '=' and '#' become %26, %3D and %23, so the code cannot add parameters or a
// fragment.
INSTANTIATE_TEST_SUITE_P(
    Codes, FundQueryTest,
    ::testing::Values(
        CodeCase{"Shenzhen", u"000001"_s, u"http://market.test/ggcx/index.asp?dm=000001"_s},
        CodeCase{"NoStockYet", QString(), u"http://market.test/ggcx/index.asp?dm="_s},
        CodeCase{"OddTextStaysOneValue", u"1&x=2#y"_s, u"http://market.test/ggcx/index.asp?dm=1%26x%3D2%23y"_s}),
    testsupport::CaseName());

} // namespace
