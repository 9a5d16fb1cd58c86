// The stock argument every stock command takes: the code is checked as the lookup checks it and
// the stock's name comes from the quote feed first, as a stock load does. A code that fails
// either is refused before any page of the stock is read.
#include "clifixture.h"
#include "support/namedcase.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

struct StockCase {
    const char* name;
    const char* command;
    const char* code;
    const char* standardError;
};

class CliStockArgumentTest : public CliTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(CliStockArgumentTest, AStockThatCannotBeLookedUpReadsNoPage)
{
    const CliRun r = run(withConfig({QString::fromLatin1(GetParam().command),
                                     QString::fromLatin1(GetParam().code)}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.standardError, QString::fromUtf8(GetParam().standardError) + u'\n');
    for (const testsupport::RecordedRequest& request : server.requests())
        EXPECT_EQ(request.path, u"/EM_Quote2007/optional.aspx"_qs);
}

constexpr const char* unknown = "您输入的股票不存在,请重新输入！";
constexpr const char* notSixDigits = "必须输入六位股票代码!";
constexpr const char* otherMarket = "必须输入沪深股票及创业板代码";

INSTANTIATE_TEST_SUITE_P(
    Codes, CliStockArgumentTest,
    ::testing::Values(StockCase{"BigOrderUnknown", "bigorder", "600999", unknown},
                      StockCase{"FlowUnknown", "flow", "600999", unknown},
                      StockCase{"TenDayUnknown", "tenday", "600999", unknown},
                      StockCase{"CapitalFlowFiveDigits", "capflow", "60003", notSixDigits},
                      StockCase{"HoldingsNotShanghaiOrShenzhen", "holdings", "900001", otherMarket},
                      StockCase{"ForumUnknown", "forum", "600999", unknown},
                      StockCase{"ReportsUnknown", "reports", "600999", unknown},
                      StockCase{"NoticesUnknown", "notices", "600999", unknown},
                      StockCase{"CommentUnknown", "comment", "600999", unknown},
                      StockCase{"ForumFiveDigits", "forum", "60003", notSixDigits},
                      StockCase{"CommentNotShanghaiOrShenzhen", "comment", "900001", otherMarket}),
    testsupport::CaseName());

} // namespace
