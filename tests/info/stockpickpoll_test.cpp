// The selected-stocks window: its request, what successive answers do to the run's picks and to
// the window, and the grid it fills.
#include "info/stockpickpoll.h"
#include "support/namedcase.h"
#include "support/servedpage.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using info::PicksOutcome;
using info::PicksTrigger;
using info::StockPick;
using testsupport::PrintTo;

// Tests the pure helpers behind the selected-stocks window. stockPicksAddress must add the
// installation id to the service base as one percent-encoded query value. takeStockPicksAnswer is
// fed a sequence of served pages against one picks vector that carries over between steps, so each
// run case checks both the outcome of every step and the list left at the end. stockPicksFetchDue
// and stockPicksGrid are checked directly. record and answer build pages in the service's
// field-mark format, so the parser meets picks whose fields are known in advance.
struct AddressCase {
    const char* name;
    QString serviceBase;
    QString installationId;
    QString address;
};

class StockPicksAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(StockPicksAddressTest, CarriesTheInstallationId)
{
    const AddressCase& c = GetParam();
    EXPECT_EQ(info::stockPicksAddress(c.serviceBase, c.installationId), c.address);
}

// In the second case the id holds '&' and '=', and the expected address carries them as %26 and
// %3D, so the id cannot start a second query parameter.
INSTANTIATE_TEST_SUITE_P(
    Addresses, StockPicksAddressTest,
    ::testing::Values(
        AddressCase{"Digits", u"http://127.0.0.1:8856"_s, u"4711000012345678"_s,
                    u"http://127.0.0.1:8856/gpsfjgshow.asp?userid=4711000012345678"_s},
        AddressCase{"AnythingElseStaysOneValue", u"http://svc.test"_s, u"1&a=b"_s,
                    u"http://svc.test/gpsfjgshow.asp?userid=1%26a%3Db"_s}),
    testsupport::CaseName());

// Fixed picks shared by the run cases and the grid cases.
const StockPick zhaoshang{u"600036"_s, u"招商银行"_s, u"2024-5-10"_s, u"10:30:00"_s};
const StockPick ningde{u"300750"_s, u"宁德时代"_s, u"2024-5-10"_s, u"14:00:00"_s};
const StockPick pingan{u"000001"_s, u"平安银行"_s, u"2024-5-11"_s, u"09:45:00"_s};

// A pick as the service writes it: the record's marks around the fields.
QString record(const StockPick& p)
{
    // Each field is followed by its numbered mark, so the marks alone carry the field boundaries:
    // moving characters across a mark changes the fields but leaves the joined text the same.
    return p.code + u"&1"_s + p.name + u"&2"_s + p.date + u"&3"_s + p.time + u"&4"_s;
}

// One record per line, each ended by CRLF; an empty list gives a served page with an empty
// payload.
QString answer(std::initializer_list<StockPick> picks)
{
    QString payload;
    for (const StockPick& p : picks)
        payload += record(p) + u"\r\n"_s;
    return testsupport::servedPage(payload);
}

// One request of the run: who asked, what the service answered, what the window does.
struct Step {
    PicksTrigger trigger;
    QString page;
    // Compared as a pair such as {2, true}: in the cases the first value matches the number of
    // picks added to the run's list and the second whether the window shows.
    PicksOutcome outcome;
};

struct RunCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<StockPick> picksAfter;
};

class StockPicksRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(StockPicksRunTest, ShowsTheWindowWhenItShould)
{
    // picks starts empty and is passed to every step, so each step sees what the earlier ones
    // added; n numbers the step in failure messages.
    std::vector<StockPick> picks;
    int n = 0;
    for (const Step& step : GetParam().steps) {
        EXPECT_EQ(info::takeStockPicksAnswer(picks, step.page, step.trigger), step.outcome) << "step " << ++n;
    }
    EXPECT_EQ(picks, GetParam().picksAfter);
}

// A Tick shows the window only when a step adds picks, while a Button shows it even when nothing
// is new, as the cases below require.
const auto Tick = PicksTrigger::Tick;
const auto Button = PicksTrigger::Button;

// In ANewPickPopsUpAgainAsTheLastRow the answer lists pingan first, yet the expected list ends
// with it, so new picks are appended and not placed in the answer's order. In
// FieldsSplitDifferentlyAreAlreadySeen the fields join to the same text as zhaoshang's
// (600036招商银行2024-5-1010:30:00), and the outcome is {0, false}. The last case's page holds a
// record with only the &1 and &4 marks, which adds no pick.
INSTANTIATE_TEST_SUITE_P(
    Runs, StockPicksRunTest,
    ::testing::Values(
        RunCase{"TheSameListPopsUpOnce",
                {{Tick, answer({zhaoshang, ningde}), {2, true}},
                 {Tick, answer({zhaoshang, ningde}), {0, false}},
                 {Tick, answer({zhaoshang, ningde}), {0, false}}},
                {zhaoshang, ningde}},
        RunCase{"ANewPickPopsUpAgainAsTheLastRow",
                {{Tick, answer({zhaoshang, ningde}), {2, true}},
                 {Tick, answer({pingan, zhaoshang, ningde}), {1, true}}},
                {zhaoshang, ningde, pingan}},
        RunCase{"FieldsSplitDifferentlyAreAlreadySeen",
                {{Tick, answer({zhaoshang}), {1, true}},
                 {Tick, answer({{u"6000"_s, u"36招商银行"_s, u"2024-5-1"_s, u"010:30:00"_s}}), {0, false}}},
                {zhaoshang}},
        RunCase{"TheButtonShowsEvenWhenNothingIsNew",
                {{Tick, answer({zhaoshang}), {1, true}},
                 {Button, answer({}), {0, true}},
                 {Button, answer({zhaoshang}), {0, true}}},
                {zhaoshang}},
        RunCase{"AnEmptyServiceShowsNothingOnTheTick",
                {{Tick, answer({}), {0, false}}, {Tick, testsupport::servedPage(u"600036&1招商银行&4"_s), {0, false}}},
                {}}),
    testsupport::CaseName());

TEST(StockPicksFetchTest, NothingIsFetchedWhileTheWindowShows)
{
    // The argument is whether the window is showing; a fetch is due only when it is not.
    EXPECT_FALSE(info::stockPicksFetchDue(true));
    EXPECT_TRUE(info::stockPicksFetchDue(false));
}

struct GridCase {
    const char* name;
    std::vector<StockPick> picks;
    std::vector<QStringList> rows;
};

class StockPicksGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(StockPicksGridTest, HeaderNumberedPicksAndOneBlankRow)
{
    EXPECT_EQ(info::stockPicksGrid(GetParam().picks), GetParam().rows);
}

// The header's first cell is empty, above the column that numbers picks from 1; blank is five
// empty cells and closes the grid even when there are no picks.
const QStringList header{QString(), u"股票代码"_s, u"股票名称"_s, u"推荐日期"_s, u"推荐时间"_s};
const QStringList blank{QString(), QString(), QString(), QString(), QString()};

INSTANTIATE_TEST_SUITE_P(
    Grids, StockPicksGridTest,
    ::testing::Values(
        GridCase{"NoPicks", {}, {header, blank}},
        GridCase{"TwoPicks",
                 {zhaoshang, ningde},
                 {header,
                  {u"1"_s, u"600036"_s, u"招商银行"_s, u"2024-5-10"_s, u"10:30:00"_s},
                  {u"2"_s, u"300750"_s, u"宁德时代"_s, u"2024-5-10"_s, u"14:00:00"_s},
                  blank}}),
    testsupport::CaseName());

} // namespace
